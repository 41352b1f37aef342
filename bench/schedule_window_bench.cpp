// Speed of the schedule window at 10,000 rows, shown on the offscreen
// platform and repainted after each step: a spreadsheet's block of 10,000
// rows pasted (read from the clipboard, mapped by its header, computed,
// summed and the undo step kept), and one cell typed in a table of 10,000
// rows (that row again, the sums, the view's update); half of such a
// table's rows removed; and the calculation sheet of 1,000 and 10,000 rows
// drawn into a PDF.

#include "design/schedule_design.h"
#include "schedule/schedule_csv.h"
#include "ui/application.h"
#include "ui/calculation_sheet.h"
#include "ui/form_schedule.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QItemSelectionModel>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstddef>
#include <string>
#include <variant>

namespace {

using duct::schedule::TEntry;

constexpr std::size_t kRows = 10'000;

// prefix, then n (appended, not added: gcc 12 warns of operator+ on a
// literal at -O3).
std::string Text(const char* prefix, std::size_t n)
{
    std::string text = prefix;
    text += std::to_string(n);
    return text;
}

// A spreadsheet's block: the header of every entry column, then `rows` rows
// of a binary tree of runs, half round and half rectangular.
duct::schedule::TCells Block(std::size_t rows = kRows)
{
    const duct::schedule::TStandardSizes sizes = duct::design::StandardSizes();
    const std::string round = "圆形", rectangular = "矩形";
    duct::schedule::TCells cells(rows + 1, std::vector<std::string>(duct::schedule::kEntryCount));
    for (std::size_t e = 0; e < duct::schedule::kEntryCount; ++e)
        cells[0][e] = duct::design::ColumnOf(TEntry(e)).caption;
    for (std::size_t i = 0; i < rows; ++i) {
        auto& row = cells[i + 1];
        const auto at = [&](TEntry e) -> std::string& { return row[static_cast<std::size_t>(e)]; };
        at(TEntry::Id) = Text("P", i);
        if (i > 0)
            at(TEntry::Joins) = Text("P", (i - 1) / 2);
        at(TEntry::Flow) = Text("", 200 + (i * 7919) % 20000);
        at(TEntry::Length) = Text("", 1 + i % 30);
        at(TEntry::LocalLoss) = Text("0.", i % 10);
        if (i % 2 == 0) {
            at(TEntry::Shape) = round;
            at(TEntry::Diameter) = sizes.diameters[i % sizes.diameters.size()];
        } else {
            at(TEntry::Shape) = rectangular;
            at(TEntry::SideLength) = sizes.sides[i % sizes.sides.size()];
            at(TEntry::SideWidth) = sizes.sides[(i / 3) % sizes.sides.size()];
        }
    }
    return cells;
}

void Empty(TForm_Schedule& form)
{
    form.document().schedule() = {};
    form.model().Reset();
    QCoreApplication::processEvents();
}

// The window shown, holding Block() as 粘贴 gives it, settled.
void ShowBlock(TForm_Schedule& form)
{
    form.show();
    QGuiApplication::clipboard()->setText(QString::fromStdString(duct::schedule::WriteCells(Block(), '\t', '.')));
    Empty(form);
    form.Paste();
    QCoreApplication::processEvents();
}

void BM_PasteRows(benchmark::State& state)
{
    TForm_Schedule form('.', QStringLiteral("bench"));
    form.show();
    QGuiApplication::clipboard()->setText(QString::fromStdString(duct::schedule::WriteCells(Block(), '\t', '.')));
    for (auto _ : state) {
        state.PauseTiming();
        Empty(form);
        form.table().setCurrentIndex({});
        state.ResumeTiming();
        form.Paste();
        QCoreApplication::processEvents();
    }
    if (form.model().rowCount() != static_cast<int>(kRows))
        state.SkipWithError("the paste did not give every row");
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(kRows));
}
BENCHMARK(BM_PasteRows)->Unit(benchmark::kMillisecond);

void BM_EditAtRows(benchmark::State& state)
{
    TForm_Schedule form('.', QStringLiteral("bench"));
    ShowBlock(form);
    const QModelIndex flow = form.model().index(static_cast<int>(kRows / 2),
                                                ui::TScheduleModel::ColumnOfEntry(TEntry::Flow));
    bool odd = false;
    for (auto _ : state) {
        form.model().setData(flow, odd ? QStringLiteral("5000") : QStringLiteral("6000"), Qt::EditRole);
        QCoreApplication::processEvents();
        odd = !odd;
    }
}
BENCHMARK(BM_EditAtRows)->Unit(benchmark::kMillisecond);

void BM_CalculationSheet(benchmark::State& state)
{
    const auto rows = static_cast<std::size_t>(state.range(0));
    TForm_Schedule form('.', QStringLiteral("bench"));
    QGuiApplication::clipboard()->setText(QString::fromStdString(duct::schedule::WriteCells(Block(rows), '\t', '.')));
    form.Paste();
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("sheet.pdf"));
    for (auto _ : state)
        if (!std::holds_alternative<ui::TSheetWritten>(ui::WriteCalculationSheet(form.model(), QStringLiteral("bench"), pdf)))
            state.SkipWithError("the sheet was not written");
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_CalculationSheet)->Arg(1'000)->Arg(10'000)->Unit(benchmark::kMillisecond)->Iterations(1);
// Half the rows of a table of 10,000 selected and removed by 删除行, one
// step; undone, untimed, for the next.
void BM_RemoveHalfTheRows(benchmark::State& state)
{
    TForm_Schedule form('.', QStringLiteral("bench"));
    ShowBlock(form);
    for (auto _ : state) {
        state.PauseTiming();
        // Made again each time: a selection follows the rows it holds.
        const QItemSelection half(form.model().index(0, 0), form.model().index(static_cast<int>(kRows / 2) - 1,
                                                                               form.model().columnCount() - 1));
        form.table().selectionModel()->select(half, QItemSelectionModel::ClearAndSelect);
        state.ResumeTiming();
        form.RemoveRows();
        QCoreApplication::processEvents();
        state.PauseTiming();
        if (form.model().rowCount() != static_cast<int>(kRows / 2))
            state.SkipWithError("the rows were not removed");
        form.model().undoStack().undo();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_RemoveHalfTheRows)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QStandardPaths::setTestModeEnabled(true);  // no recovery file or recent list of the user's
    TApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
