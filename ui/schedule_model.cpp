/*
 * Adapts the schedule to Qt's table model. Entry columns show and edit the schedule's texts;
 * result columns show computed segments and sums, with the shown results cached one row at a time.
 * Each edit (setData, Paste, Clear, InsertRows, RemoveRows, SetSettings) becomes an undo command
 * pushed onto undo_. The commands call back into the Apply functions, which change the rows,
 * recompute what changed and signal the views. outcome_.segments stays index for index with the
 * rows, except under a settings error, when outcome_ is empty and no results show. Reset must
 * follow any replacement of the schedule, because the cache and the undo steps refer to the old
 * rows.
 */
#include "ui/schedule_model.h"

#include "design/schedule_texts.h"
#include "ui/schedule_commands.h"
#include "ui/screen_scale.h"

#include <QColor>
#include <QFont>
#include <QGuiApplication>
#include <QPalette>

#include <algorithm>
#include <utility>

namespace ui {

namespace {

using duct::design::TScheduleResult;
using duct::schedule::TEntry;

const duct::design::TScheduleColumn& ColumnAt(int column)
{
    // Indexes the core's column table unchecked; callers keep `column` within ColumnCount().
    return duct::design::ScheduleColumns()[static_cast<std::size_t>(column)];
}

int ColumnCount() { return static_cast<int>(duct::design::ScheduleColumns().size()); }

// The caption as the header draws it: its unit on a line of its own, so
// that a column is as narrow as its name or its digits. "风量(m3/h)" ->
// "风量\n(m3/h)"; "编号" as it is.
QString HeaderCaption(const duct::design::TScheduleColumn& column)
{
    QString caption = Text(column.caption);
    // Only a column with a unit is split, at its last parenthesis, and never at position 0, which
    // would leave an empty first line.
    const qsizetype unit = column.unit.empty() ? -1 : caption.lastIndexOf(QLatin1Char('('));
    if (unit > 0)
        caption.insert(unit, QLatin1Char('\n'));
    return caption;
}

// The most unfavourable run's rows: a quarter of the highlight over the
// base, under the ordinary text.
QColor CriticalTint(const QPalette& palette)
{
    const QColor base = palette.color(QPalette::Base);
    const QColor mark = palette.color(QPalette::Highlight);
    // With a white base and a highlight of (0, 120, 215): (765 + 0) / 4 = 191, (765 + 120) / 4 =
    // 221, (765 + 215) / 4 = 245, a pale tint of the highlight.
    return QColor((3 * base.red() + mark.red()) / 4, (3 * base.green() + mark.green()) / 4,
                  (3 * base.blue() + mark.blue()) / 4);
}

}  // namespace

TScheduleModel::TScheduleModel(duct::schedule::TSchedule& schedule, char decimalSeparator, QObject* parent)
    : QAbstractTableModel(parent), schedule_(schedule), separator_(decimalSeparator),
      sizes_(duct::design::StandardSizes())
{
    ComputeAll();
}

std::optional<TEntry> TScheduleModel::EntryOf(int column)
{
    if (column < 0 || column >= ColumnCount())
        return std::nullopt;
    // A column is an entry column when its source names a TEntry; every other column shows a
    // computed result and cannot be edited.
    if (const auto* entry = std::get_if<TEntry>(&ColumnAt(column).source))
        return *entry;
    return std::nullopt;
}

QString TScheduleModel::Summary() const
{
    // A settings error stands for the whole summary, since nothing was computed without valid
    // settings.
    if (settingsError_)
        return QString::fromStdString(settingsError_->message);
    return QString::fromStdString(duct::design::ShownSummary(schedule_, outcome_, separator_));
}

void TScheduleModel::Reset()
{
    beginResetModel();
    ComputeAll();
    endResetModel();
    // The stack's steps refer to the row and cell positions of the previous schedule, so they
    // cannot be kept.
    undo_.clear();
    emit summaryChanged();
}

void TScheduleModel::ComputeAll()
{
    // The cached row holds the old results, so it is dropped before anything is recomputed.
    cachedRow_ = -1;
    const auto values = duct::schedule::SettingValues(schedule_.settings, separator_);
    if (const auto* error = std::get_if<duct::TCalcError>(&values)) {
        settingsError_ = *error;
        // With empty segments and sums, Shown returns null, and every result cell is empty until
        // the settings compute.
        outcome_ = {};
        return;
    }
    settingsError_.reset();
    values_ = std::get<duct::schedule::TSettingValues>(values);
    outcome_.segments.clear();
    outcome_.segments.reserve(schedule_.rows.size());
    // One segment per row, in row order, which keeps outcome_.segments index for index with
    // schedule_.rows.
    for (const duct::schedule::TRow& row : schedule_.rows)
        outcome_.segments.push_back(duct::schedule::ComputeSegment(row, values_, sizes_, separator_));
    Sum();
}

void TScheduleModel::ComputeRow(std::size_t row)
{
    if (!settingsError_)
        outcome_.segments[row] = duct::schedule::ComputeSegment(schedule_.rows[row], values_, sizes_, separator_);
}

void TScheduleModel::Sum()
{
    // New sums may change every row's shown results, so the cached row is stale too.
    cachedRow_ = -1;
    if (!settingsError_)
        outcome_.sums = duct::schedule::SumSchedule(schedule_, outcome_.segments, values_);
}

// A change anywhere may change the sums of every row, and so their marks.
void TScheduleModel::ResultsChanged()
{
    // An empty table has no valid index to name, so only the summary signals go out.
    if (!schedule_.rows.empty())
        emit dataChanged(index(0, 0), index(rowCount() - 1, ColumnCount() - 1));
    emit summaryChanged();
    // changed() is what the attached document listens to for its modified mark and its recovery
    // write.
    emit changed();
}

const duct::design::TScheduleRowShown* TScheduleModel::Shown(int row) const
{
    // Between the signals of a change of several runs of rows, the sums
    // are those of another table until the one sum at its end.
    if (settingsError_ || outcome_.sums.rows.size() != schedule_.rows.size())
        return nullptr;
    // A view asks for a row's cells one after another, each for several roles.
    if (cachedRow_ != row) {
        // With cachedRow_ at 3, asking for row 3 again returns cached_ as it is; asking for row 4
        // rebuilds it and moves the cache to 4.
        cached_ = duct::design::ShownRow(outcome_, static_cast<std::size_t>(row), separator_);
        cachedRow_ = row;
    }
    return &cached_;
}

int TScheduleModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(schedule_.rows.size());
}

int TScheduleModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : ColumnCount(); }

QString TScheduleModel::CellText(int row, int column) const
{
    if (const auto entry = EntryOf(column))
        return QString::fromStdString(schedule_.rows[static_cast<std::size_t>(row)].entries[*entry]);
    const duct::design::TScheduleRowShown* shown = Shown(row);
    if (!shown)
        return {};
    // Result columns follow the kEntryCount entry columns, so column kEntryCount reads cells[0].
    return QString::fromStdString(shown->cells[static_cast<std::size_t>(column) - duct::schedule::kEntryCount]);
}

QVariant TScheduleModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    const int row = index.row();
    const int column = index.column();
    const duct::design::TScheduleRowShown* shown = nullptr;
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        return CellText(row, column);
    case Qt::ToolTipRole:
    case Qt::AccessibleTextRole: {
        // The message column's text for this row, which becomes the tooltip of every cell in the
        // row.
        const QString message = CellText(row, ColumnOfResult(TScheduleResult::Message));
        // A tooltip that looks like markup is shown as markup, and a message
        // may name a typed text: it is given escaped, as a paragraph.
        if (role == Qt::ToolTipRole)
            return message.isEmpty() ? QVariant() : QVariant(QStringLiteral("<p>") + message.toHtmlEscaped() + "</p>");
        const QString value = CellText(row, column);
        if (message.isEmpty() || column == ColumnOfResult(TScheduleResult::Message))
            return value;
        // Assistive tools get the cell's value followed by the row's message, unless the cell is
        // the message itself.
        return value + Text(duct::design::kMessageSeparator) + message;
    }
    case Qt::AccessibleDescriptionRole:
        return Text(ColumnAt(column).help);
    case Qt::TextAlignmentRole:
        return ColumnAt(column).numeric ? QVariant(Qt::AlignRight | Qt::AlignVCenter)
                                        : QVariant(Qt::AlignLeft | Qt::AlignVCenter);
    case Qt::BackgroundRole:
    case Qt::ForegroundRole: {
        shown = Shown(row);
        if (!shown)
            return {};
        const QPalette palette = QGuiApplication::palette();
        const bool background = role == Qt::BackgroundRole;
        // A failed row takes the tooltip colours for both roles, ahead of the critical tint and
        // the flagged colour.
        if (shown->failed)
            return palette.color(background ? QPalette::ToolTipBase : QPalette::ToolTipText);
        if (background)
            return shown->critical ? QVariant(CriticalTint(palette)) : QVariant();
        return shown->flagged ? QVariant(palette.color(QPalette::Link)) : QVariant();
    }
    case Qt::FontRole: {
        shown = Shown(row);
        // Only the size column of a row marked chosen is drawn italic.
        if (!shown || !shown->chosen || column != ColumnOfResult(TScheduleResult::Size))
            return {};
        QFont font;
        font.setItalic(true);
        return font;
    }
    default:
        return {};
    }
}

QVariant TScheduleModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Vertical)
        return role == Qt::DisplayRole ? QVariant(section + 1) : QVariant();
    if (section < 0 || section >= ColumnCount())
        return {};
    const duct::design::TScheduleColumn& column = ColumnAt(section);
    switch (role) {
    case Qt::DisplayRole:
        return HeaderCaption(column);
    case Qt::AccessibleTextRole:
        return Text(column.caption);
    case Qt::ToolTipRole:
        return Text(column.caption) + QStringLiteral("：") + Text(column.help);
    case Qt::AccessibleDescriptionRole:
        return Text(column.help);
    default:
        return {};
    }
}

Qt::ItemFlags TScheduleModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    const Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    // Only entry columns accept edits; result columns stay selectable so that they can be copied.
    return EntryOf(index.column()) ? flags | Qt::ItemIsEditable : flags;
}

bool TScheduleModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    const auto entry = EntryOf(index.column());
    if (!index.isValid() || role != Qt::EditRole || !entry)
        return false;
    std::string text = value.toString().toStdString();
    if (text == schedule_.rows[static_cast<std::size_t>(index.row())].entries[*entry])
        return true;  // an edit that changes nothing is no step to undo
    // The stack runs the command's redo at once, which writes the text through ApplyCells; passing
    // the current row count keeps the table's size.
    undo_.push(new TSetCellsCommand(*this, {{index.row(), *entry, std::move(text)}}, rowCount(),
                                    QString::fromUtf8(kEditCellText)));
    return true;
}

QModelIndexList TScheduleModel::Paste(const QModelIndex& at, const duct::schedule::TCells& cells)
{
    if (cells.empty())
        return {};
    // An invalid index pastes below the last row, growing the table.
    const int firstRow = at.isValid() ? at.row() : rowCount();
    // Each pasted column's column, -1 where it is left out.
    std::vector<int> targets;
    // When the first line is a header, columns are matched by caption, and that line itself is not
    // pasted.
    const bool header = duct::schedule::PasteHeader(cells).has_value();
    std::size_t width = 0;
    for (const auto& line : cells)
        width = std::max(width, line.size());
    for (std::size_t i = 0; i < width; ++i) {
        int target = -1;
        if (header) {
            if (i < cells.front().size())
                if (const auto* column = duct::design::FindScheduleColumn(cells.front()[i]))
                    target = static_cast<int>(column - duct::design::ScheduleColumns().data());
        } else {
            // Without a header, the pasted columns land side by side from the current column: in a
            // paste at column 2, pasted column 3 goes to column 5.
            target = (at.isValid() ? at.column() : 0) + static_cast<int>(i);
        }
        // Columns beyond the table, result columns and unmatched captions are all dropped as -1.
        targets.push_back(EntryOf(target) ? target : -1);
    }

    std::vector<TCellText> texts;
    QModelIndexList changed;
    const std::size_t first = header ? 1 : 0;
    int lastRow = firstRow;
    for (std::size_t line = first; line < cells.size(); ++line) {
        // Pasted lines fill consecutive rows from firstRow; a header line takes no row.
        const int row = firstRow + static_cast<int>(line - first);
        lastRow = row;
        for (std::size_t i = 0; i < cells[line].size(); ++i) {
            if (targets[i] < 0)
                continue;
            texts.push_back({row, *EntryOf(targets[i]), cells[line][i]});
        }
    }
    // No texts and no rows to add make no undo step; a paste of only dropped columns past the last
    // row still grows the table.
    if (texts.empty() && lastRow < rowCount())
        return {};
    // The command grows the table to lastRow + 1 rows where that is more: pasting 3 lines at row 5
    // of a 6-row table makes 8 rows.
    undo_.push(new TSetCellsCommand(*this, texts, lastRow + 1, QString::fromUtf8(kPasteText)));
    int left = ColumnCount();
    int right = -1;
    // left and right span the target columns, so the returned indexes cover the whole rectangle
    // the paste touched, including dropped columns between them.
    for (const int target : targets)
        if (target >= 0) {
            left = std::min(left, target);
            right = std::max(right, target);
        }
    for (int row = firstRow; row <= lastRow; ++row)
        for (int column = left; column <= right; ++column)
            changed << index(row, column);
    return changed;
}

void TScheduleModel::Clear(const QModelIndexList& cells)
{
    std::vector<TCellText> texts;
    for (const QModelIndex& cell : cells)
        if (const auto entry = EntryOf(cell.column()))
            if (!schedule_.rows[static_cast<std::size_t>(cell.row())].entries[*entry].empty())
                texts.push_back({cell.row(), *entry, {}});
    if (!texts.empty())
        undo_.push(new TSetCellsCommand(*this, std::move(texts), rowCount(), QString::fromUtf8(kClearText)));
}

void TScheduleModel::InsertRows(int row, int count)
{
    if (count > 0)
        undo_.push(new TInsertRowsCommand(*this, {std::clamp(row, 0, rowCount()), count},
                                          Text(duct::design::kInsertRowsCommand)));
}

void TScheduleModel::RemoveRows(std::vector<int> rows)
{
    // Out-of-range and duplicate rows are dropped and the rest sorted, since the command's runs
    // must be ascending and apart.
    std::erase_if(rows, [this](int row) { return row < 0 || row >= rowCount(); });
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    std::vector<TRowRun> runs;
    // Rows {3, 4, 7, 8, 9} become the runs {3, 2} and {7, 3}.
    for (const int row : rows)
        if (!runs.empty() && runs.back().row + runs.back().count == row)
            ++runs.back().count;
        else
            runs.push_back({row, 1});
    if (!runs.empty())
        undo_.push(new TRemoveRowsCommand(*this, std::move(runs), Text(duct::design::kRemoveRowsCommand)));
}

void TScheduleModel::SetSettings(const duct::schedule::TSettings& settings)
{
    if (settings != schedule_.settings)
        undo_.push(new TSetSettingsCommand(*this, settings, QString::fromUtf8(kSettingsText)));
}

duct::schedule::TCells TScheduleModel::CellsOf(const QModelIndexList& cells) const
{
    if (cells.isEmpty())
        return {};
    // The bounding rectangle of the selection; cells inside it that are not selected stay empty
    // strings.
    int top = rowCount(), bottom = -1, left = ColumnCount(), right = -1;
    for (const QModelIndex& cell : cells) {
        top = std::min(top, cell.row());
        bottom = std::max(bottom, cell.row());
        left = std::min(left, cell.column());
        right = std::max(right, cell.column());
    }
    duct::schedule::TCells texts(static_cast<std::size_t>(bottom - top + 1),
                                 std::vector<std::string>(static_cast<std::size_t>(right - left + 1)));
    for (const QModelIndex& cell : cells)
        texts[static_cast<std::size_t>(cell.row() - top)][static_cast<std::size_t>(cell.column() - left)] =
            CellText(cell.row(), cell.column()).toStdString();
    return texts;
}

void TScheduleModel::ApplyCells(std::span<const TCellText> cells, int rows)
{
    const int now = rowCount();
    // The row count is set first, so every cell's row exists before its text is written; an undo
    // shrinks the table back to its size before the paste.
    if (rows > now)
        InsertRowsAt(now, std::vector<duct::schedule::TRow>(static_cast<std::size_t>(rows - now)));
    else if (rows < now)
        RemoveRowsAt(rows, now - rows);
    std::vector<std::size_t> changed;
    for (const TCellText& cell : cells) {
        schedule_.rows[static_cast<std::size_t>(cell.row)].entries[cell.entry] = cell.text;
        changed.push_back(static_cast<std::size_t>(cell.row));
    }
    // Each changed row is recomputed once, however many of its cells changed; the sums then follow
    // for all rows.
    std::sort(changed.begin(), changed.end());
    changed.erase(std::unique(changed.begin(), changed.end()), changed.end());
    for (const std::size_t row : changed)
        ComputeRow(row);
    Sum();
    ResultsChanged();
}

std::vector<std::vector<duct::schedule::TRow>> TScheduleModel::ApplyRemoveRows(std::span<const TRowRun> runs)
{
    // From the last run up, so that each run's rows stand where they stood.
    std::vector<std::vector<duct::schedule::TRow>> removed(runs.size());
    // Removing runs {3, 2} and {7, 3} from the top would shift rows 7 to 9 up to 5 to 7; removing
    // the last run first keeps every run's position valid.
    for (std::size_t i = runs.size(); i-- > 0;)
        removed[i] = RemoveRowsAt(runs[i].row, runs[i].count);
    Sum();
    ResultsChanged();
    return removed;
}

void TScheduleModel::ApplyInsertRows(std::span<const TRowRun> runs,
                                     std::vector<std::vector<duct::schedule::TRow>> rows)
{
    // Ascending order, the reverse of removal, so each run lands at its recorded row with the
    // earlier runs already back in place.
    for (std::size_t i = 0; i < runs.size(); ++i)
        InsertRowsAt(runs[i].row, std::move(rows[i]));
    Sum();
    ResultsChanged();
}

void TScheduleModel::InsertRowsAt(int row, std::vector<duct::schedule::TRow> rows)
{
    if (rows.empty())
        return;
    const auto at = static_cast<std::ptrdiff_t>(row);
    // The begin and end calls bracket the change so that attached views update their rows; the
    // rows move in between.
    beginInsertRows({}, row, row + static_cast<int>(rows.size()) - 1);
    cachedRow_ = -1;
    // Segments are kept in step with the rows only while outcome_ holds them; under a settings
    // error it is empty.
    if (!settingsError_) {
        std::vector<duct::schedule::TSegmentOutcome> segments;
        segments.reserve(rows.size());
        for (const duct::schedule::TRow& added : rows)
            segments.push_back(duct::schedule::ComputeSegment(added, values_, sizes_, separator_));
        outcome_.segments.insert(outcome_.segments.begin() + at, std::make_move_iterator(segments.begin()),
                                 std::make_move_iterator(segments.end()));
    }
    schedule_.rows.insert(schedule_.rows.begin() + at, std::make_move_iterator(rows.begin()),
                          std::make_move_iterator(rows.end()));
    endInsertRows();
}

std::vector<duct::schedule::TRow> TScheduleModel::RemoveRowsAt(int row, int count)
{
    if (count <= 0)
        return {};
    // The rows are moved out and returned, so an undo can put them back unchanged.
    const auto first = schedule_.rows.begin() + row;
    beginRemoveRows({}, row, row + count - 1);
    cachedRow_ = -1;
    std::vector<duct::schedule::TRow> removed(std::make_move_iterator(first),
                                              std::make_move_iterator(first + count));
    schedule_.rows.erase(first, first + count);
    if (!settingsError_)
        outcome_.segments.erase(outcome_.segments.begin() + row, outcome_.segments.begin() + row + count);
    endRemoveRows();
    return removed;
}

void TScheduleModel::ApplySettings(const duct::schedule::TSettings& settings)
{
    // A new aspect limit changes duct sizes and so every segment; recovering from a settings error
    // needs the segments built from scratch.
    const bool sizing = settings.aspectLimit != schedule_.settings.aspectLimit || settingsError_;
    schedule_.settings = settings;
    const auto values = duct::schedule::SettingValues(schedule_.settings, separator_);
    // New settings that do not compute also go through ComputeAll, which records the error and
    // empties the results.
    if (sizing || std::holds_alternative<duct::TCalcError>(values)) {
        ComputeAll();
    } else {
        // Only the imbalance limit changed: the segments stand, the sums change.
        values_ = std::get<duct::schedule::TSettingValues>(values);
        Sum();
    }
    ResultsChanged();
}

}  // namespace ui
