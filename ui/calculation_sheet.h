#pragma once

// The schedule's calculation sheet (计算书): what an engineer hands over
// with the design, on A4 landscape. A title and the date; the table, entries
// and results and each row's messages as the window shows them
// (design::ShownRow), its rows on as many pages as they need, the header
// repeated on each; the most unfavourable run and its resistance
// (design::ShownSummary); the schedule's settings; and the model's constants
// (calc/duct_model.h: the wall's roughness, the air's density and
// viscosity, the Colebrook–White friction equation).
//
// The sheet computes the schedule itself (ComputeSchedule), so its digits
// are the window's and the core's. Its text is drawn in the program's Song
// face (AR PL UMing on Linux, SimSun on Windows), embedded in the PDF by
// QPdfWriter, so that it reads on any machine.

#include "schedule/schedule.h"

#include <QString>

#include <optional>

class QPagedPaintDevice;
class QWidget;

namespace ui {

// The sheet drawn on `device` (a QPdfWriter or a QPrinter), its page
// layout set to A4 landscape first. `documentName`: the file's name shown
// in the title (未命名 when never saved).
void DrawCalculationSheet(const duct::schedule::TSchedule& schedule, const QString& documentName,
                          char decimalSeparator, QPagedPaintDevice& device);

// The sheet as a PDF at `path` (QPdfWriter, written through QSaveFile).
// On failure, the message to show (the path cannot be written).
std::optional<QString> WriteCalculationSheet(const duct::schedule::TSchedule& schedule,
                                             const QString& documentName, char decimalSeparator,
                                             const QString& path);

// 导出PDF: asks for the file (QFileDialog, "<documentName>-计算书.pdf"
// suggested beside `folder`), writes it, says so where it fails. Returns
// whether it was written.
bool ExportCalculationSheet(QWidget* parent, const duct::schedule::TSchedule& schedule,
                            const QString& documentName, char decimalSeparator, const QString& folder);

// Whether this build has Qt's print support; the window offers 打印 only then.
bool CanPrintCalculationSheet();

// 打印: the print dialog (QPrintDialog), then the sheet on the printer
// chosen. Does nothing where CanPrintCalculationSheet() is false.
void PrintCalculationSheet(QWidget* parent, const duct::schedule::TSchedule& schedule,
                           const QString& documentName, char decimalSeparator);

}  // namespace ui
