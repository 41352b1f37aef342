#pragma once

// The schedule's edits as steps of an undo stack (QUndoStack): each does its
// change through the model's Apply functions and undoes it exactly, so that
// undo gives back every text as it was, the rows a paste added removed.

#include "ui/schedule_model.h"

#include <QUndoCommand>

#include <vector>

namespace ui {

// Cells set (typed, pasted, cleared): the table grown first to `rows` rows
// where it has fewer.
class TSetCellsCommand : public QUndoCommand {
public:
    TSetCellsCommand(TScheduleModel& model, std::vector<TCellText> cells, int rows, const QString& text);
    void redo() override;
    void undo() override;

private:
    TScheduleModel& model_;
    std::vector<TCellText> after_;
    std::vector<TCellText> before_;  // of the cells in rows that were there
    int rowsBefore_;
    int rowsAfter_;
};

class TInsertRowsCommand : public QUndoCommand {
public:
    TInsertRowsCommand(TScheduleModel& model, TRowRun run, const QString& text);
    void redo() override;
    void undo() override;

private:
    TScheduleModel& model_;
    TRowRun run_;
};

// Runs of rows removed, ascending and apart, in one step.
class TRemoveRowsCommand : public QUndoCommand {
public:
    TRemoveRowsCommand(TScheduleModel& model, std::vector<TRowRun> runs, const QString& text);
    void redo() override;
    void undo() override;

private:
    TScheduleModel& model_;
    std::vector<TRowRun> runs_;
    std::vector<std::vector<duct::schedule::TRow>> removed_;
};

class TSetSettingsCommand : public QUndoCommand {
public:
    TSetSettingsCommand(TScheduleModel& model, duct::schedule::TSettings settings, const QString& text);
    void redo() override;
    void undo() override;

private:
    TScheduleModel& model_;
    duct::schedule::TSettings after_;
    duct::schedule::TSettings before_;
};

}  // namespace ui
