#pragma once

// The schedule's calculation sheet (计算书): what an engineer hands over
// with the design, on A4 landscape. A title and the date; the table, entries
// and results and each row's messages as the window shows them
// (design::ShownRow), its rows on as many pages as they need, the header
// repeated on each, "第 n 页 共 m 页" at each page's foot; the most
// unfavourable run and its resistance
// (design::ShownSummary); the schedule's settings; and the model's constants
// (calc/duct_model.h: the wall's roughness, the air's density and
// viscosity, the Colebrook–White friction equation).
//
// The sheet shows what the window's model computed (TScheduleModel), so its
// digits are the window's and the core's, and nothing is computed again.
// Its text is drawn in the program's Song face (AR PL UMing on Linux,
// SimSun on Windows), embedded in the PDF by QPdfWriter, so that it reads
// on any machine. A cell of one line in Latin or Chinese, as most are, is
// drawn as a run of the face's glyphs with no text layout; any other is laid
// out once (QTextLayout), measured and drawn from that layout. Every cell's
// text is on the sheet whole: the columns are as wide as what they hold
// allows, a text wider than its cell wraps (a long word too), and a row
// taller than a page goes on over the next, each of its cells where it
// stopped. The sheet is laid out once to count its pages, then drawn. The table's
// rules are a line a row and a line a column a page, not a box a cell. A
// sheet of 10,000 rows takes a second or two, under a progress dialog with
// 取消.

#include "ui/schedule_model.h"

#include <QString>

#include <variant>

class QWidget;

namespace ui {

// How writing the sheet ended: written, 取消 pressed (nothing written, a
// file at the path left as it was), or the message to show (the path
// cannot be written).
struct TSheetWritten {};
struct TSheetCancelled {};
struct TSheetFailed {
    QString message;
};
using TSheetOutcome = std::variant<TSheetWritten, TSheetCancelled, TSheetFailed>;

// The sheet of `model`'s schedule as a PDF at `path`, A4 landscape.
// `documentName`: the file's name shown in the title (未命名 when never
// saved). Drawn into memory (QPdfWriter) while a
// progress dialog over `parent` (shown after a moment) offers 取消, then
// written whole through QSaveFile.
TSheetOutcome WriteCalculationSheet(const TScheduleModel& model, const QString& documentName, const QString& path,
                                    QWidget* parent = nullptr);

// 导出PDF: asks for the file (QFileDialog, "<documentName>-计算书.pdf"
// suggested beside `folder`), writes it, says so where it fails. Returns
// whether it was written.
bool ExportCalculationSheet(QWidget* parent, const TScheduleModel& model, const QString& documentName,
                            const QString& folder);

// Whether this build has Qt's print support; the window offers 打印 only then.
bool CanPrintCalculationSheet();

// 打印: the print dialog (QPrintDialog), then the sheet on the printer
// chosen, with the same progress dialog; 取消 aborts the print job. Does
// nothing where CanPrintCalculationSheet() is false.
void PrintCalculationSheet(QWidget* parent, const TScheduleModel& model, const QString& documentName);

}  // namespace ui
