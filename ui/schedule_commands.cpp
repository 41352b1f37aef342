#include "ui/schedule_commands.h"

#include <algorithm>
#include <utility>

namespace ui {

TSetCellsCommand::TSetCellsCommand(TScheduleModel& model, std::vector<TCellText> cells, int rows,
                                   const QString& text)
    : QUndoCommand(text),
      model_(model),
      after_(std::move(cells)),
      rowsBefore_(model.rowCount()),
      rowsAfter_(std::max(rows, model.rowCount()))
{
    for (const TCellText& cell : after_)
        if (cell.row < rowsBefore_)
            before_.push_back({cell.row, cell.entry, model.schedule().rows[static_cast<std::size_t>(cell.row)].entries[cell.entry]});
}

void TSetCellsCommand::redo()
{
    model_.ApplyRowCount(rowsAfter_);
    model_.ApplyCells(after_);
}

void TSetCellsCommand::undo()
{
    model_.ApplyCells(before_);
    model_.ApplyRowCount(rowsBefore_);
}

TInsertRowsCommand::TInsertRowsCommand(TScheduleModel& model, int row, int count, const QString& text)
    : QUndoCommand(text), model_(model), row_(row), count_(count)
{
}

void TInsertRowsCommand::redo() { model_.ApplyInsertRows(row_, std::vector<duct::schedule::TRow>(static_cast<std::size_t>(count_))); }

void TInsertRowsCommand::undo() { model_.ApplyRemoveRows(row_, count_); }

TRemoveRowsCommand::TRemoveRowsCommand(TScheduleModel& model, int row, int count, const QString& text)
    : QUndoCommand(text), model_(model), row_(row), count_(count)
{
}

void TRemoveRowsCommand::redo() { removed_ = model_.ApplyRemoveRows(row_, count_); }

void TRemoveRowsCommand::undo() { model_.ApplyInsertRows(row_, std::move(removed_)); }

TSetSettingsCommand::TSetSettingsCommand(TScheduleModel& model, duct::schedule::TSettings settings,
                                         const QString& text)
    : QUndoCommand(text), model_(model), after_(std::move(settings)), before_(model.schedule().settings)
{
}

void TSetSettingsCommand::redo() { model_.ApplySettings(after_); }

void TSetSettingsCommand::undo() { model_.ApplySettings(before_); }

}  // namespace ui
