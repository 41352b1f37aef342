#include "ui/form_schedule.h"

#include "design/schedule_design.h"
#include "schedule/schedule_csv.h"
#include "ui/calculation_sheet.h"
#include "ui/screen_scale.h"
#include "ui/stop_message.h"

#include <QAction>
#include <QClipboard>
#include <QCloseEvent>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QVBoxLayout>

#include <algorithm>
#include <set>

namespace ui {

TScheduleTable::TScheduleTable(QWidget* parent) : QTableView(parent)
{
    setEditTriggers(DoubleClicked | EditKeyPressed | AnyKeyPressed);
    setSelectionMode(ExtendedSelection);
    setTabKeyNavigation(true);
}

void TScheduleTable::MoveDown()
{
    // Past the last row, or in an empty table, a row is added to type in,
    // as a spreadsheet has one there (an undoable 插入行).
    auto* schedule = qobject_cast<TScheduleModel*>(model());
    const QModelIndex current = currentIndex();
    const int row = current.isValid() ? current.row() + 1 : 0;
    if (schedule && row >= schedule->rowCount())
        schedule->InsertRows(schedule->rowCount(), 1);
    const QModelIndex below = model()->index(row, current.isValid() ? current.column() : 0);
    if (below.isValid())
        setCurrentIndex(below);
}

void TScheduleTable::keyPressEvent(QKeyEvent* event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    const bool down = event->key() == Qt::Key_Down && event->modifiers() == Qt::NoModifier &&
                      (!currentIndex().isValid() || currentIndex().row() == model()->rowCount() - 1);
    if ((enter || down) && state() != EditingState) {
        MoveDown();
        event->accept();
        return;
    }
    QTableView::keyPressEvent(event);
}

void TScheduleTable::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint)
{
    // The delegate ends an edit by Enter with SubmitModelCache, by Tab and
    // Shift+Tab with EditNextItem and EditPreviousItem, which would edit
    // the next cell: a spreadsheet only moves there.
    switch (hint) {
    case QAbstractItemDelegate::EditNextItem:
    case QAbstractItemDelegate::EditPreviousItem: {
        QTableView::closeEditor(editor, QAbstractItemDelegate::NoHint);
        const QModelIndex next =
            moveCursor(hint == QAbstractItemDelegate::EditNextItem ? MoveNext : MovePrevious, Qt::NoModifier);
        if (next.isValid())
            setCurrentIndex(next);
        break;
    }
    case QAbstractItemDelegate::SubmitModelCache:
        QTableView::closeEditor(editor, hint);
        MoveDown();
        break;
    default:
        QTableView::closeEditor(editor, hint);
    }
}

bool TScheduleTable::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event)
{
    if (!QTableView::edit(index, trigger, event))
        return false;
    // F2 edits in place: the text kept, the cursor at its end (typing
    // replaces it, as the view selects it all).
    if (trigger == EditKeyPressed)
        if (auto* line = qobject_cast<QLineEdit*>(indexWidget(index)))
            line->end(false);
    return true;
}

}  // namespace ui

namespace {

using ui::Text;

// The rows that `cells` touch, ascending.
std::vector<int> RowsOf(const QModelIndexList& cells)
{
    std::set<int> rows;
    for (const QModelIndex& cell : cells)
        rows.insert(cell.row());
    return {rows.begin(), rows.end()};
}

}  // namespace

TForm_Schedule::TForm_Schedule(char decimalSeparator, const QString& applicationTitle, QWidget* parent)
    : QMainWindow(parent),
      applicationTitle_(applicationTitle),
      document_(this, Text(duct::design::kScheduleWindowCaption), decimalSeparator),
      model_(document_.schedule(), decimalSeparator),
      table_(new ui::TScheduleTable),
      summary_(new QLabel)
{
    setObjectName(QStringLiteral("Form_Schedule"));
    // Its own menu entry's, by which Wayland matches the window to it:
    // named before the window is first shown.
    QGuiApplication::setDesktopFileName(QStringLiteral(DUCT_SCHEDULE_APP_ID));
    setWindowTitle(document_.Title());
    connect(&document_, &ui::TScheduleDocument::titleChanged, this, &QWidget::setWindowTitle);
    connect(&document_, &ui::TScheduleDocument::scheduleReplaced, this, [this] {
        model_.Reset();
        ShowSettings();
    });
    document_.Attach(model_);
    connect(&model_, &ui::TScheduleModel::summaryChanged, this, [this] { summary_->setText(model_.Summary()); });

    table_->setObjectName(QStringLiteral("Table_Schedule"));
    table_->setModel(&model_);
    table_->setAccessibleName(Text(duct::design::kScheduleWindowCaption));
    const int digit = table_->fontMetrics().horizontalAdvance(QLatin1Char('0'));
    const int padding = 2 * table_->style()->pixelMetric(QStyle::PM_FocusFrameHMargin) + digit;
    const auto columns = duct::design::ScheduleColumns();
    for (std::size_t i = 0; i < columns.size(); ++i)
        table_->setColumnWidth(static_cast<int>(i), columns[i].widthChars * digit + padding);

    summary_->setObjectName(QStringLiteral("Label_Summary"));
    summary_->setWordWrap(true);
    summary_->setTextFormat(Qt::PlainText);  // 编号 are the user's text
    summary_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    summary_->setText(model_.Summary());

    auto* settings = new QHBoxLayout;
    for (const duct::design::TScheduleSetting& setting : duct::design::ScheduleSettings()) {
        auto* label = new QLabel(Text(setting.caption) + QLatin1Char(':'));
        auto* edit = new QLineEdit;
        edit->setObjectName(QStringLiteral("Edit_") + Text(setting.key));
        edit->setPlaceholderText(QString::number(setting.defaultValue));
        edit->setToolTip(Text(setting.help));
        edit->setAccessibleName(Text(setting.caption));
        edit->setAccessibleDescription(Text(setting.help));
        label->setBuddy(edit);
        connect(edit, &QLineEdit::editingFinished, this, &TForm_Schedule::SettingEdited);
        settings->addWidget(label);
        settings->addWidget(edit);
        settingEdits_.push_back(edit);
    }
    settings->addStretch();
    connect(&model_, &ui::TScheduleModel::changed, this, &TForm_Schedule::ShowSettings);

    auto* central = new QWidget;
    auto* layout = new QVBoxLayout(central);
    layout->addWidget(table_, 1);
    layout->addWidget(summary_);
    layout->addLayout(settings);
    setCentralWidget(central);
    MakeMenus();
    ShowSettings();

    const ui::TScreenScale scale = ui::PrimaryScreenScale();
    resize(scale(1100), scale(600));
    table_->setCurrentIndex(model_.index(0, 0));
    table_->setFocus();
}

namespace {

// A file action's keys: the platform's own for `standard`, then each of
// `usual` it lacks (Windows and X11 have no 另存为 key, Windows no 退出
// key). Each once: Qt takes a key an action has twice as ambiguous and
// does nothing (Ctrl+Q on X11, where it is the platform's 退出).
QList<QKeySequence> FileKeys(QKeySequence::StandardKey standard, const QList<QKeySequence>& usual = {})
{
    QList<QKeySequence> keys;
    for (const QKeySequence& key : QKeySequence::keyBindings(standard) + usual)
        if (!key.isEmpty() && !keys.contains(key))
            keys << key;
    return keys;
}

}  // namespace

void TForm_Schedule::MakeMenus()
{
    const auto add = [this](QMenu* menu, const char* caption, auto slot, QList<QKeySequence> keys = {}) {
        QAction* action = menu->addAction(QString::fromUtf8(caption));
        action->setShortcuts(keys);
        connect(action, &QAction::triggered, this, slot);
        return action;
    };

    QMenu* file = menuBar()->addMenu(QStringLiteral("文件(&F)"));
    add(file, "新建", [this] { document_.New(); }, FileKeys(QKeySequence::New));
    add(file, "打开…", [this] { document_.Open(); }, FileKeys(QKeySequence::Open));
    recentMenu_ = file->addMenu(QStringLiteral("最近打开"));
    connect(recentMenu_, &QMenu::aboutToShow, this, &TForm_Schedule::ShowRecentFiles);
    add(file, "保存", [this] { document_.Save(); }, FileKeys(QKeySequence::Save));
    add(file, "另存为…", [this] { document_.SaveAs(); },
        FileKeys(QKeySequence::SaveAs, {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S)}));
    file->addSeparator();
    // Empty where never saved: the sheet names it so itself.
    const auto documentName = [this] { return QFileInfo(document_.filePath()).completeBaseName(); };
    add(file, "导出PDF…", [this, documentName] {
        ui::ExportCalculationSheet(this, model_, documentName(), QFileInfo(document_.filePath()).absolutePath());
    });
    if (ui::CanPrintCalculationSheet())
        add(file, "打印…", [this, documentName] {
            ui::PrintCalculationSheet(this, model_, documentName());
        }, FileKeys(QKeySequence::Print));
    file->addSeparator();
    add(file, "退出", &QWidget::close, FileKeys(QKeySequence::Quit, {QKeySequence(Qt::CTRL | Qt::Key_Q)}));

    QMenu* edit = menuBar()->addMenu(QStringLiteral("编辑(&E)"));
    QAction* undo = model_.undoStack().createUndoAction(this, QStringLiteral("撤销"));
    undo->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Z)});
    QAction* redo = model_.undoStack().createRedoAction(this, QStringLiteral("重做"));
    redo->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
    edit->addAction(undo);
    edit->addAction(redo);
    editActions_ = {undo, redo, edit->addSeparator()};
    editActions_ << add(edit, "复制", &TForm_Schedule::Copy, {QKeySequence::Copy})
                 << add(edit, "粘贴", &TForm_Schedule::Paste, {QKeySequence::Paste})
                 << add(edit, ui::kClearText, &TForm_Schedule::ClearSelection, {QKeySequence(Qt::Key_Delete)});
    editActions_ << edit->addSeparator();
    editActions_ << add(edit, ui::kInsertRowsText, &TForm_Schedule::InsertRows,
                        {QKeySequence(Qt::CTRL | Qt::Key_Plus), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Equal),
                         QKeySequence(Qt::Key_Insert)})
                 << add(edit, ui::kRemoveRowsText, &TForm_Schedule::RemoveRows, {QKeySequence(Qt::CTRL | Qt::Key_Minus)});
    table_->setContextMenuPolicy(Qt::ActionsContextMenu);
    table_->addActions(editActions_);

    QMenu* help = menuBar()->addMenu(QStringLiteral("帮助(&H)"));
    add(help, "帮助", &TForm_Schedule::ShowHelp, {QKeySequence::HelpContents});
}

void TForm_Schedule::ShowRecentFiles()
{
    recentMenu_->clear();
    const QStringList files = document_.RecentFiles();
    for (const QString& path : files)
        connect(recentMenu_->addAction(path), &QAction::triggered, this, [this, path] { document_.OpenFile(path); });
    if (files.isEmpty())
        recentMenu_->addAction(QStringLiteral("（无）"))->setEnabled(false);
}

void TForm_Schedule::ShowSettings()
{
    const auto settings = duct::design::ScheduleSettings();
    for (std::size_t i = 0; i < settings.size(); ++i) {
        const QString text = QString::fromStdString(document_.schedule().settings.*settings[i].text);
        if (settingEdits_[i]->text() != text)
            settingEdits_[i]->setText(text);
    }
}

void TForm_Schedule::SettingEdited()
{
    duct::schedule::TSettings values = document_.schedule().settings;
    const auto settings = duct::design::ScheduleSettings();
    for (std::size_t i = 0; i < settings.size(); ++i)
        values.*settings[i].text = settingEdits_[i]->text().toStdString();
    model_.SetSettings(values);
}

void TForm_Schedule::Copy()
{
    const QModelIndexList cells = table_->selectionModel()->selectedIndexes();
    if (cells.isEmpty())
        return;
    QGuiApplication::clipboard()->setText(QString::fromStdString(
        duct::schedule::WriteCells(model_.CellsOf(cells), '\t', model_.decimalSeparator())));
}

void TForm_Schedule::Paste()
{
    const std::string text = QGuiApplication::clipboard()->text().toStdString();
    const auto cells = duct::schedule::ReadCells(text, '\t');
    if (const auto* error = std::get_if<duct::schedule::TFileError>(&cells)) {
        ui::ShowStopMessage(this, applicationTitle_, QString::fromStdString(duct::schedule::FileErrorText(*error)));
        return;
    }
    const QModelIndexList changed = model_.Paste(table_->currentIndex(), std::get<duct::schedule::TCells>(cells));
    if (changed.isEmpty())
        return;
    QItemSelection selection(changed.front(), changed.back());
    table_->selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
}

void TForm_Schedule::ClearSelection() { model_.Clear(table_->selectionModel()->selectedIndexes()); }

void TForm_Schedule::InsertRows()
{
    const std::vector<int> rows = RowsOf(table_->selectionModel()->selectedIndexes());
    const int at = rows.empty() ? model_.rowCount() : rows.front();
    model_.InsertRows(at, std::max<int>(1, static_cast<int>(rows.size())));
    table_->setCurrentIndex(model_.index(at, std::max(0, table_->currentIndex().column())));
}

void TForm_Schedule::RemoveRows()
{
    const std::vector<int> rows = RowsOf(table_->selectionModel()->selectedIndexes());
    if (rows.empty())
        return;
    // One step to undo, however many runs of rows the selection holds.
    model_.undoStack().beginMacro(QString::fromUtf8(ui::kRemoveRowsText));
    for (auto row = rows.rbegin(); row != rows.rend(); ++row)
        model_.RemoveRows(*row, 1);
    model_.undoStack().endMacro();
}

QString TForm_Schedule::HelpText()
{
    QString text;
    for (const duct::design::TScheduleColumn& column : duct::design::ScheduleColumns())
        text += Text(column.caption) + QStringLiteral("：") + Text(column.help) + QLatin1Char('\n');
    text += QLatin1Char('\n');
    for (const duct::design::TScheduleSetting& setting : duct::design::ScheduleSettings())
        text += Text(setting.caption) + QStringLiteral("：") + Text(setting.help) + QStringLiteral("，默认 ") +
                QString::number(setting.defaultValue) + QLatin1Char('\n');
    text += QLatin1Char('\n') + Text(duct::design::kSizingHelp) + QStringLiteral("\n\n") +
            Text(duct::design::kBalanceHelp) + QLatin1Char('\n');
    return text;
}

void TForm_Schedule::ShowHelp()
{
    QDialog dialog(this);
    dialog.setWindowTitle(QStringLiteral("帮助 - ") + Text(duct::design::kScheduleWindowCaption));
    auto* layout = new QVBoxLayout(&dialog);
    auto* text = new QPlainTextEdit(HelpText());
    text->setReadOnly(true);
    text->setAccessibleName(QStringLiteral("帮助"));
    layout->addWidget(text);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close);
    connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    layout->addWidget(buttons);
    const ui::TScreenScale scale = ui::PrimaryScreenScale();
    dialog.resize(scale(640), scale(480));
    dialog.exec();
}

void TForm_Schedule::closeEvent(QCloseEvent* event)
{
    if (document_.MayClose())
        event->accept();
    else
        event->ignore();
}
