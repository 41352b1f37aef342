/*
 * Implements the schedule's undo steps. Each constructor records what it needs to reverse its
 * change, and redo and undo hand the stored values to the model's Apply functions, which change
 * the table and recompute it. The model pushes these commands onto its QUndoStack, which calls
 * redo() at once. The constructors read the model's current state, so each must be built before
 * its change is made.
 */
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
    // Only cells in rows that already exist have old texts to keep. Cells in rows the command adds
    // vanish on undo, when ApplyCells shrinks the table back to rowsBefore_.
    for (const TCellText& cell : after_)
        if (cell.row < rowsBefore_)
            before_.push_back({cell.row, cell.entry, model.schedule().rows[static_cast<std::size_t>(cell.row)].entries[cell.entry]});
}

void TSetCellsCommand::redo() { model_.ApplyCells(after_, rowsAfter_); }

// The rows the paste added go first; `before_` is of the rows left.
void TSetCellsCommand::undo() { model_.ApplyCells(before_, rowsBefore_); }

TInsertRowsCommand::TInsertRowsCommand(TScheduleModel& model, TRowRun run, const QString& text)
    : QUndoCommand(text), model_(model), run_(run)
{
}

void TInsertRowsCommand::redo()
{
    std::vector<std::vector<duct::schedule::TRow>> rows;
    rows.emplace_back(static_cast<std::size_t>(run_.count));
    model_.ApplyInsertRows({&run_, 1}, std::move(rows));
}

void TInsertRowsCommand::undo() { model_.ApplyRemoveRows({&run_, 1}); }

TRemoveRowsCommand::TRemoveRowsCommand(TScheduleModel& model, std::vector<TRowRun> runs, const QString& text)
    : QUndoCommand(text), model_(model), runs_(std::move(runs))
{
}

void TRemoveRowsCommand::redo() { removed_ = model_.ApplyRemoveRows(runs_); }

void TRemoveRowsCommand::undo() { model_.ApplyInsertRows(runs_, std::move(removed_)); }

TSetSettingsCommand::TSetSettingsCommand(TScheduleModel& model, duct::schedule::TSettings settings,
                                         const QString& text)
    : QUndoCommand(text), model_(model), after_(std::move(settings)), before_(model.schedule().settings)
{
}

void TSetSettingsCommand::redo() { model_.ApplySettings(after_); }

void TSetSettingsCommand::undo() { model_.ApplySettings(before_); }

}  // namespace ui
