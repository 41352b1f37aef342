#pragma once

// The schedule as a table for a QTableView: one row a segment, the columns
// those of the description (design::ScheduleColumns()), the entries first,
// then the results. Entry cells are edited; result cells are read only.
//
// The model edits a schedule it does not own (the window's document holds
// it) and keeps its outcome: after a change it recomputes the changed rows
// alone (ComputeSegment) and sums again (SumSchedule), so that a schedule
// of 10,000 rows follows every key. Every edit goes through its undo stack
// (schedule_commands.h); changed() follows each edit, its undo and redo.
//
// What a cell gives a view, by role:
//   Display, Edit      the entry as typed; the result as design::ShownRow
//   ToolTip            the row's message, where it has one
//   AccessibleText     the value, then the row's message: what a screen
//                      reader reads beside the column's caption (headerData)
//   AccessibleDescription  the column's help line
//   Background, Foreground  from the application's palette, so that a dark
//                      or high-contrast theme stays legible: a failed row in
//                      the tooltip's colours, the most unfavourable run on
//                      a tint of the highlight, a flagged row's text in the
//                      link colour
//   Font               italic for a chosen size
//   TextAlignment      numbers to the right
// and the header, by role:
//   Display            the caption, its unit on a second line: "风量\n(m3/h)"
//   AccessibleText     the caption on one line: "风量(m3/h)"
//   ToolTip            the caption and the column's help line
//   AccessibleDescription  the column's help line
// Where the settings are not numbers, nothing is computed: the result cells
// are empty and Summary() gives the settings' message.

#include "design/schedule_design.h"
#include "schedule/schedule.h"
#include "schedule/schedule_csv.h"

#include <QAbstractTableModel>
#include <QModelIndexList>
#include <QUndoStack>

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace ui {

// Rows `row` to `row + count - 1`.
struct TRowRun {
    int row = 0;
    int count = 0;
};

// One entry cell's text.
struct TCellText {
    int row = 0;
    duct::schedule::TEntry entry = duct::schedule::TEntry::Id;
    std::string text;
};

// The edits' names, in the menus and the undo stack's steps; those the
// page's view gives too are the description's (schedule_texts.h).
inline constexpr const char* kEditCellText = "编辑";
inline constexpr const char* kPasteText = "粘贴";
inline constexpr const char* kClearText = "清除";
inline constexpr const char* kSettingsText = "更改设置";

class TScheduleModel : public QAbstractTableModel {
    Q_OBJECT

public:
    TScheduleModel(duct::schedule::TSchedule& schedule, char decimalSeparator, QObject* parent = nullptr);

    // The entry a column edits; none for a result column.
    static std::optional<duct::schedule::TEntry> EntryOf(int column);
    static int ColumnOfEntry(duct::schedule::TEntry entry) { return static_cast<int>(entry); }
    static int ColumnOfResult(duct::design::TScheduleResult result)
    {
        return static_cast<int>(duct::schedule::kEntryCount + static_cast<std::size_t>(result));
    }

    const duct::schedule::TSchedule& schedule() const { return schedule_; }
    const duct::schedule::TScheduleOutcome& outcome() const { return outcome_; }
    bool computed() const { return !settingsError_; }
    char decimalSeparator() const { return separator_; }
    QUndoStack& undoStack() { return undo_; }

    // The line under the table (design::ShownSummary), or the settings' message.
    QString Summary() const;

    // After the whole schedule was replaced (新建, 打开): everything computed
    // again, the undo stack cleared.
    void Reset();

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    // An entry cell's edit, undoable; a result cell's is refused.
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;

    // The edits, each one step of the undo stack.
    // Cells pasted at `at`: the rows from its row on, grown as needed. A
    // block of two rows or more whose first row names an entry column (a
    // caption or English name, FindScheduleColumn) has a header: its
    // columns go to the columns they name, wherever `at` is, and those
    // that name a result or nothing known are left out. Any other block
    // goes to the columns from `at`'s on, the result columns and those past
    // the last left out. Returns the cells it changed (their rectangle).
    QModelIndexList Paste(const QModelIndex& at, const duct::schedule::TCells& cells);
    void Clear(const QModelIndexList& cells);  // entry cells emptied
    void InsertRows(int row, int count);       // empty rows before `row`
    // The rows, in any order, repeats and rows past the end ignored: one
    // step, however many runs of rows they make. {5, 1, 3, 2, 9} of 6 rows
    // -> the runs 1 to 3 and 5 removed, 2 rows left.
    void RemoveRows(std::vector<int> rows);
    void SetSettings(const duct::schedule::TSettings& settings);

    // The cells of `cells`' bounding rectangle as rows of texts, entries as
    // typed and results as shown; cells inside it not in `cells` empty.
    duct::schedule::TCells CellsOf(const QModelIndexList& cells) const;

    // Without undo: what the commands do and undo. Each computes the rows
    // it changed and sums once, whatever it changes, and then signals
    // summaryChanged() and changed() once.
    // The table made `rows` long (empty rows added at the end, or the last
    // ones removed), then the cells set.
    void ApplyCells(std::span<const TCellText> cells, int rows);
    // Runs ascending and apart, as they stand before the removal; returns
    // each run's rows. ApplyInsertRows with the same runs puts them back.
    std::vector<std::vector<duct::schedule::TRow>> ApplyRemoveRows(std::span<const TRowRun> runs);
    // Runs ascending, as they stand after the insertion; each run's rows.
    void ApplyInsertRows(std::span<const TRowRun> runs, std::vector<std::vector<duct::schedule::TRow>> rows);
    void ApplySettings(const duct::schedule::TSettings& settings);

signals:
    void changed();         // any edit, undo or redo
    void summaryChanged();  // the line under the table may say something else

private:
    void ComputeAll();
    void ComputeRow(std::size_t row);
    void Sum();
    void InsertRowsAt(int row, std::vector<duct::schedule::TRow> rows);  // computed, not summed
    std::vector<duct::schedule::TRow> RemoveRowsAt(int row, int count);  // not summed
    void ResultsChanged();
    // None where nothing is computed, or while the sums are not yet those of the rows.
    const duct::design::TScheduleRowShown* Shown(int row) const;
    QString CellText(int row, int column) const;

    duct::schedule::TSchedule& schedule_;
    const char separator_;
    const duct::schedule::TStandardSizes sizes_;
    duct::schedule::TSettingValues values_;
    std::optional<duct::TCalcError> settingsError_;
    duct::schedule::TScheduleOutcome outcome_;
    mutable int cachedRow_ = -1;
    mutable duct::design::TScheduleRowShown cached_;
    QUndoStack undo_;
};

}  // namespace ui
