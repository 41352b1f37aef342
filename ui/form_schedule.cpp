#include "ui/form_schedule.h"

#include "design/schedule_design.h"
#include "design/schedule_texts.h"
#include "schedule/schedule_csv.h"
#include "ui/calculation_sheet.h"
#include "ui/dialog_window.h"
#include "ui/form_help1.h"
#include "ui/screen_scale.h"
#include "ui/stop_message.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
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
#include <QScreen>
#include <QVBoxLayout>

#include <algorithm>
#include <string_view>

namespace ui {

TScheduleTable::TScheduleTable(QWidget* parent) : QTableView(parent)
{
    setEditTriggers(DoubleClicked | EditKeyPressed | AnyKeyPressed);
    setSelectionMode(ExtendedSelection);
    setTabKeyNavigation(true);
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        const bool editing = now && viewport()->isAncestorOf(now);
        if (editing != editing_) {
            editing_ = editing;
            emit editingChanged(editing);
        }
    });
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
    // Ctrl+Tab and Ctrl+Shift+Tab leave the table, whose Tab moves between
    // its cells, as in any control that takes Tab for itself.
    const bool tab = event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab;
    if (tab && (event->modifiers() & Qt::ControlModifier)) {
        const bool back = event->key() == Qt::Key_Backtab || (event->modifiers() & Qt::ShiftModifier);
        QWidget::focusNextPrevChild(!back);  // not the view's own, which moves between cells
        event->accept();
        return;
    }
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
    auto* line = qobject_cast<QLineEdit*>(indexWidget(index));
    if (!line)
        return true;
    line->installEventFilter(this);
    // F2 edits in place: the text kept, the cursor at its end (typing
    // replaces it, as the view selects it all).
    line->setMaxLength(static_cast<int>(duct::design::kMaxCellCharacters));  // what a file's cell holds
    if (trigger == EditKeyPressed)
        line->end(false);
    return true;
}

bool TScheduleTable::eventFilter(QObject* watched, QEvent* event)
{
    // Ctrl with a keypad key that types (Ctrl++ on the keypad, 插入行's
    // key) types nothing in a cell, as Ctrl with any other key; Qt's line
    // edit would type its character.
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->modifiers().testFlags(Qt::ControlModifier | Qt::KeypadModifier) && !key->text().isEmpty() &&
            key->text().front().isPrint())
            return true;
    }
    return QTableView::eventFilter(watched, event);
}

}  // namespace ui

namespace {

using ui::Text;

// The rows that the selection touches, ascending, each once; by its
// ranges, not its cells, for a selection of thousands of rows.
std::vector<int> RowsOf(const QItemSelection& selection)
{
    std::vector<int> rows;
    for (const QItemSelectionRange& range : selection)
        for (int row = range.top(); row <= range.bottom(); ++row)
            rows.push_back(row);
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    return rows;
}

// A setting's default as the help and the caption beside its box say it:
// "默认 4".
QString DefaultText(const duct::design::TScheduleSetting& setting)
{
    return QStringLiteral("默认 ") + QString::number(setting.defaultValue);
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
        FitColumns();
        ShowSettings();
    });
    document_.Attach(model_);
    connect(&model_, &ui::TScheduleModel::summaryChanged, this, [this] { summary_->setText(model_.Summary()); });

    table_->setObjectName(QStringLiteral("Table_Schedule"));
    table_->setModel(&model_);
    table_->setAccessibleName(Text(duct::design::kScheduleWindowCaption));
    table_->horizontalHeader()->setStretchLastSection(true);  // the messages take the room left
    const int columnsWidth = FitColumns();

    summary_->setObjectName(QStringLiteral("Label_Summary"));
    summary_->setWordWrap(true);
    summary_->setTextFormat(Qt::PlainText);  // 编号 are the user's text
    summary_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    summary_->setText(model_.Summary());

    auto* settings = new QHBoxLayout;
    for (const duct::design::TScheduleSetting& setting : duct::design::ScheduleSettings()) {
        // Its access key the English name's first letter: 长宽比上限(A), Alt+A.
        auto* label = new QLabel(Text(setting.caption) + QStringLiteral("(&") + QChar(setting.english.front()) +
                                 QStringLiteral("):"));
        auto* edit = new QLineEdit;
        edit->setObjectName(QStringLiteral("Edit_") + Text(setting.key));
        edit->setMaxLength(static_cast<int>(duct::design::kMaxCellCharacters));
        edit->setPlaceholderText(QString::number(setting.defaultValue));
        edit->setToolTip(Text(setting.help));
        edit->setAccessibleName(Text(setting.caption));
        edit->setAccessibleDescription(Text(setting.help) + QStringLiteral("，") + DefaultText(setting));
        label->setBuddy(edit);
        // The default in the window's text colour too: a theme may draw the
        // placeholder all but unseen (Breeze Dark's at 1.1:1).
        auto* byDefault = new QLabel(QStringLiteral("（") + DefaultText(setting) + QStringLiteral("）"));
        byDefault->setObjectName(QStringLiteral("Label_Default_") + Text(setting.key));
        connect(edit, &QLineEdit::editingFinished, this, &TForm_Schedule::SettingEdited);
        settings->addWidget(label);
        settings->addWidget(edit);
        settings->addWidget(byDefault);
        settingEdits_.push_back(edit);
        settingDefaults_.push_back(byDefault);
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

    FitToScreen(columnsWidth);
    table_->setCurrentIndex(model_.index(0, 0));
    table_->setFocus();
}

int TForm_Schedule::FitColumns()
{
    // Each column as wide as its caption or the widest of its first cells,
    // in the table's font on this screen, whichever is wider; a cell's
    // width and the grid's line, which a cell's hint leaves out.
    const int rows = std::min(model_.rowCount(), kRowsMeasured);
    const int grid = table_->showGrid() ? 1 : 0;
    int width = 0;
    for (int column = 0; column < model_.columnCount(); ++column) {
        int fit = table_->horizontalHeader()->sectionSizeHint(column);
        for (int row = 0; row < rows; ++row)
            fit = std::max(fit, table_->sizeHintForIndex(model_.index(row, column)).width() + grid);
        table_->setColumnWidth(column, fit);
        width += fit;
    }
    return width;
}

void TForm_Schedule::FitToScreen(int columnsWidth)
{
    // The whole table's width, and kRowsAtStart rows, over the summary and
    // the settings.
    const int frames = 2 * table_->frameWidth();
    const int scrollBar = table_->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, table_);
    table_->setMinimumSize(table_->verticalHeader()->sizeHint().width() + columnsWidth + scrollBar + frames,
                           table_->horizontalHeader()->sizeHint().height() +
                               kRowsAtStart * table_->verticalHeader()->defaultSectionSize() + scrollBar + frames);
    const QSize wanted = sizeHint();
    table_->setMinimumSize(0, 0);
    // Within the work area of the screen it opens on, with room for a
    // window manager's frame: a title bar and a border around.
    const QRect area = screen()->availableGeometry();
    const int border = style()->pixelMetric(QStyle::PM_DefaultFrameWidth);
    const QSize room =
        area.size().shrunkBy({border, style()->pixelMetric(QStyle::PM_TitleBarHeight) + border, border, border});
    resize(wanted.boundedTo(room));
    // A table wider than that: the window as large as the screen lets it be.
    if (wanted.width() > room.width())
        setWindowState(windowState() | Qt::WindowMaximized);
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
    const auto add = [this](QMenu* menu, std::string_view caption, auto slot, QList<QKeySequence> keys = {}) {
        QAction* action = menu->addAction(Text(caption));
        action->setShortcuts(keys);
        connect(action, &QAction::triggered, this, slot);
        return action;
    };

    QMenu* file = menuBar()->addMenu(QStringLiteral("文件(&F)"));
    add(file, duct::design::kNewCommand, [this] { document_.New(); }, FileKeys(QKeySequence::New));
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
    QAction* undo = model_.undoStack().createUndoAction(this, Text(duct::design::kUndoCommand));
    undo->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Z)});
    QAction* redo = model_.undoStack().createRedoAction(this, Text(duct::design::kRedoCommand));
    redo->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
    edit->addAction(undo);
    edit->addAction(redo);
    editActions_ = {undo, redo, edit->addSeparator()};
    editActions_ << add(edit, "复制", &TForm_Schedule::Copy, {QKeySequence::Copy})
                 << add(edit, "粘贴", &TForm_Schedule::Paste, {QKeySequence::Paste});
    QAction* clear = add(edit, ui::kClearText, &TForm_Schedule::ClearSelection, {QKeySequence(Qt::Key_Delete)});
    editActions_ << clear;
    editActions_ << edit->addSeparator();
    // Ctrl++ as the keypad and the main keyboard's Shift+= type it, and
    // Ctrl+= without Shift, as spreadsheets take them. Not Ctrl+Shift+= as
    // well: the key mappers give that key both as Ctrl+Shift+= and as
    // Ctrl++, and an action matched twice by one key takes it for an
    // ambiguous shortcut and does nothing.
    QAction* insert = add(edit, duct::design::kInsertRowsCommand, &TForm_Schedule::InsertRows,
                          {QKeySequence(Qt::CTRL | Qt::Key_Plus), QKeySequence(Qt::CTRL | Qt::Key_Equal),
                           QKeySequence(Qt::Key_Insert)});
    QAction* remove =
        add(edit, duct::design::kRemoveRowsCommand, &TForm_Schedule::RemoveRows, {QKeySequence(Qt::CTRL | Qt::Key_Minus)});
    editActions_ << insert << remove;
    // While a cell is edited, its keys are the editor's, as in a
    // spreadsheet: Delete, Insert, Ctrl+- and Ctrl++ go to the text, and
    // the menus offer no change of the cells and rows under it.
    for (QAction* action : {clear, insert, remove})
        connect(table_, &ui::TScheduleTable::editingChanged, action,
                [action](bool editing) { action->setEnabled(!editing); });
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
    const auto& pasted = std::get<duct::schedule::TCells>(cells);
    const QModelIndexList changed = model_.Paste(table_->currentIndex(), pasted);
    // What its header does not name is left out: said, not dropped silently.
    if (const auto header = duct::schedule::PasteHeader(pasted); header && !header->unknown.empty())
        ui::ShowStopMessage(this, applicationTitle_,
                            QString::fromStdString(duct::design::UnknownColumnsMessage(pasted.front(), header->unknown)));
    if (changed.isEmpty())
        return;
    QItemSelection selection(changed.front(), changed.back());
    table_->selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
}

void TForm_Schedule::ClearSelection() { model_.Clear(table_->selectionModel()->selectedIndexes()); }

std::vector<int> TForm_Schedule::RowsToChange() const
{
    std::vector<int> rows = RowsOf(table_->selectionModel()->selection());
    if (rows.empty() && table_->currentIndex().isValid())
        rows.push_back(table_->currentIndex().row());
    return rows;
}

void TForm_Schedule::InsertRows()
{
    const std::vector<int> rows = RowsToChange();
    const int at = rows.empty() ? model_.rowCount() : rows.front();
    model_.InsertRows(at, std::max<int>(1, static_cast<int>(rows.size())));
    table_->setCurrentIndex(model_.index(at, std::max(0, table_->currentIndex().column())));
}

void TForm_Schedule::RemoveRows()
{
    const std::vector<int> rows = RowsToChange();
    if (rows.empty())
        return;
    const int column = std::max(0, table_->currentIndex().column());
    model_.RemoveRows(rows);
    // The current cell in the row now at the first one's place, or in the
    // last row, and the table's focus kept: the arrows go on from there.
    const int row = std::min(rows.front(), model_.rowCount() - 1);
    if (row >= 0)
        table_->setCurrentIndex(model_.index(row, column));
    table_->setFocus();
}

std::vector<std::string> TForm_Schedule::HelpLines()
{
    constexpr std::string_view kSaid = "：";
    std::vector<std::string> lines;
    for (const duct::design::TScheduleColumn& column : duct::design::ScheduleColumns())
        lines.push_back(std::string(column.caption).append(kSaid).append(column.help));
    lines.emplace_back();
    for (const duct::design::TScheduleSetting& setting : duct::design::ScheduleSettings())
        lines.push_back(std::string(setting.caption)
                            .append(kSaid)
                            .append(setting.help)
                            .append("，")
                            .append(DefaultText(setting).toStdString()));
    lines.emplace_back();
    lines.emplace_back(duct::design::kSizingHelp);
    lines.emplace_back();
    lines.emplace_back(duct::design::kBalanceHelp);
    lines.emplace_back();
    lines.emplace_back(duct::design::ScheduleMarksHelp());
    return lines;
}

namespace {

// The help window's design with the schedule's help in its text area: the
// program's one help window, made by the one rule.
const duct::design::TWindowDesign& ScheduleHelpWindow()
{
    static const std::vector<std::string> texts = TForm_Schedule::HelpLines();
    static const std::vector<std::string_view> lines(texts.begin(), texts.end());
    static const std::string caption =
        std::string(duct::design::HelpWindow().caption).append(" - ").append(duct::design::kScheduleWindowCaption);
    static const std::vector<duct::design::TControl> controls = [] {
        const duct::design::TWindowDesign& help = duct::design::HelpWindow();
        std::vector<duct::design::TControl> made(help.controls.begin(), help.controls.end());
        for (duct::design::TControl& control : made)
            if (control.kind == duct::design::TControlKind::Memo)
                control.lines = lines;
        return made;
    }();
    // Its own name too, which its controls name as their parent.
    const duct::design::TWindowDesign& help = duct::design::HelpWindow();
    static const duct::design::TWindowDesign design{help.name, caption, help.clientWidth, help.clientHeight, controls};
    return design;
}

}  // namespace

void TForm_Schedule::ShowHelp()
{
    TForm_help1 help(ScheduleHelpWindow(), Text(duct::design::kScheduleWindowCaption), this);
    ui::ExecDialogOf(&help, this);
}

void TForm_Schedule::closeEvent(QCloseEvent* event)
{
    if (document_.MayClose())
        event->accept();
    else
        event->ignore();
}
