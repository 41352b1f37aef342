#pragma once

// The schedule window (风管水力计算表): the schedule as a table that edits
// like a spreadsheet, recomputed on every change, the most unfavourable run
// under it, the schedule's settings, and the menus 文件, 编辑 and 帮助.
//
// Editing, in the table (TScheduleTable):
//   typing starts an edit of the current cell; F2 edits it in place; Esc
//   cancels the edit; Enter ends it and moves down; Tab and Shift+Tab move
//   on and back, the edit ended; Delete clears the selected cells;
//   插入行 (Ctrl++, Ctrl+=, Insert) puts empty rows before the selected ones
//   (the current one where none is selected), 删除行 (Ctrl+-) removes them
//   and keeps the current cell in the row now at their place; while a cell
//   is edited, Delete, Insert, Ctrl+- and Ctrl++ are the editor's keys and
//   change no rows, as in a spreadsheet; Ctrl+Z, Ctrl+Y undo and redo
//   every edit; Ctrl+C copies the selection, results included, as
//   tab-separated text; Ctrl+V pastes a spreadsheet's block at the current
//   cell (TScheduleModel::Paste). The right button gives the same actions.

#include "ui/schedule_document.h"
#include "ui/schedule_model.h"

#include <QMainWindow>
#include <QTableView>

#include <string>
#include <vector>

class QAction;
class QLabel;
class QLineEdit;
class QMenu;

namespace ui {

// The table: Enter moves down, as in a spreadsheet, whether a cell is being
// edited or not; Tab moves on without editing the next cell; F2 keeps the
// text; Enter or Down past the last row adds one.
class TScheduleTable : public QTableView {
    Q_OBJECT

public:
    explicit TScheduleTable(QWidget* parent = nullptr);

signals:
    // A cell's editor took the focus, or gave it up: while it has it, the
    // keys are the editor's.
    void editingChanged(bool editing);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;  // of the cells' editors

private:
    void MoveDown();
    bool editing_ = false;
};

}  // namespace ui

class TForm_Schedule : public QMainWindow {
    Q_OBJECT

public:
    // decimalSeparator: the user locale's, for the entries and the results;
    // applicationTitle: the error box's caption.
    TForm_Schedule(char decimalSeparator, const QString& applicationTitle, QWidget* parent = nullptr);

    ui::TScheduleDocument& document() { return document_; }
    ui::TScheduleModel& model() { return model_; }
    ui::TScheduleTable& table() { return *table_; }
    QLabel& summary() { return *summary_; }
    QLineEdit& settingEdit(std::size_t setting) { return *settingEdits_[setting]; }
    QLabel& settingDefault(std::size_t setting) { return *settingDefaults_[setting]; }  // beside its box

    void Copy();
    void Paste();
    void ClearSelection();
    void InsertRows();
    void RemoveRows();
    void ShowHelp();

    // The help's text, shown in the help window (TForm_help1), UTF-8 line by
    // line: each column's caption and line, the settings', the sizing rule
    // and the balance rule.
    static std::vector<std::string> HelpLines();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    // How many rows the window shows at its start where the screen has room.
    static constexpr int kRowsAtStart = 15;
    // How many of a schedule's first rows the columns' widths are fitted to.
    static constexpr int kRowsMeasured = 100;

    int FitColumns();  // the columns' widths, summed
    // The window wide enough for the whole table, within the work area of
    // its screen; where the table is wider, the whole work area.
    void FitToScreen(int columnsWidth);
    void MakeMenus();
    // The selection's rows, else the current cell's.
    std::vector<int> RowsToChange() const;
    void ShowSettings();
    void SettingEdited();
    void ShowRecentFiles();
    QList<QAction*> editActions_;

    const QString applicationTitle_;
    ui::TScheduleDocument document_;
    ui::TScheduleModel model_;
    ui::TScheduleTable* table_;
    QLabel* summary_;
    std::vector<QLineEdit*> settingEdits_;
    std::vector<QLabel*> settingDefaults_;
    QMenu* recentMenu_ = nullptr;
};
