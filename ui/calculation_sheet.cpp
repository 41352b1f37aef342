#include "ui/calculation_sheet.h"

#include "design/schedule_design.h"
#include "design/schedule_texts.h"
#include "design/window_design.h"
#include "ui/screen_scale.h"

#include <QBuffer>
#include <QDate>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QMessageBox>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>
#include <QStandardPaths>
#include <QTextOption>

#ifdef DUCT_PRINT_SUPPORT
#include <QPrintDialog>
#include <QPrinter>
#endif

#include <algorithm>
#include <string>
#include <variant>
#include <vector>

namespace ui {

namespace {

using duct::design::ScheduleColumns;
using duct::design::TScheduleColumn;

const QString kSheetTitle = QStringLiteral("风管水力计算表 计算书");
const QString kUntitledName = QStringLiteral("未命名");
constexpr int kPdfResolution = 300;          // dots per inch of the sheet's coordinates
constexpr qreal kMarginMm = 12.0;
constexpr qreal kTitlePoints = 14.0;
constexpr qreal kTextPoints = 8.0;
constexpr qreal kTablePoints = 6.5;
constexpr qreal kCellPaddingEm = 0.25;       // of the table's font height, each side of a cell's text
constexpr qreal kRuleWidthPoints = 0.5;

QFont SheetFont(qreal points, bool bold = false)
{
    QFont font(Text(duct::design::kDesignFontFamily));
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

// The model and its constants as the sheet states them, the constants from the description.
QStringList ModelLines()
{
    QStringList constants;
    for (const auto& c : duct::design::ModelConstants())
        constants << QStringLiteral("%1 %2 = %3 %4")
                         .arg(Text(c.caption), Text(c.symbol), QString::number(c.value, 'g', 12), Text(c.unit));
    return {
        QStringLiteral("计算模型：沿程阻力按达西公式，摩擦系数按柯列勃洛克–怀特（Colebrook–White）公式迭代求解；"
                       "局部阻力 Z = Σζ × 动压"),
        constants.join(QStringLiteral("；")),
    };
}

QStringList SettingLines(const duct::schedule::TSchedule& schedule)
{
    QStringList parts;
    for (const auto& setting : duct::design::ScheduleSettings()) {
        const std::string& text = schedule.settings.*setting.text;
        parts << Text(setting.caption) + QStringLiteral("：") +
                     (text.empty() ? QStringLiteral("%1（默认）").arg(QString::number(setting.defaultValue, 'g', 12))
                                   : QString::fromStdString(text));
    }
    return {QStringLiteral("设置：") + parts.join(QStringLiteral("；"))};
}

// Every cell of the table as text, row by row, in the description's order
// of columns.
std::vector<QStringList> TableCells(const duct::schedule::TSchedule& schedule,
                                    const duct::schedule::TScheduleOutcome* outcome, char separator)
{
    std::vector<QStringList> cells;
    cells.reserve(schedule.rows.size());
    for (std::size_t i = 0; i < schedule.rows.size(); ++i) {
        QStringList row;
        for (std::size_t e = 0; e < duct::schedule::kEntryCount; ++e)
            row << QString::fromStdString(schedule.rows[i].entries[static_cast<duct::schedule::TEntry>(e)]);
        if (outcome) {
            for (const std::string& cell : duct::design::ShownRow(*outcome, i, separator).cells)
                row << QString::fromStdString(cell);
        } else {
            for (std::size_t r = 0; r < duct::design::kScheduleResultCount; ++r)
                row << QString();
        }
        cells.push_back(std::move(row));
    }
    return cells;
}

class TSheetPainter {
public:
    TSheetPainter(QPagedPaintDevice& device, QPainter& painter)
        : device_(device),
          painter_(painter),
          page_(painter.viewport()),
          cellMetrics_(SheetFont(kTablePoints), &device),
          headerMetrics_(SheetFont(kTablePoints, true), &device)
    {
        // The columns in proportion to what each needs, across the page.
        qreal chars = 0;
        for (const TScheduleColumn& column : ScheduleColumns())
            chars += column.widthChars;
        qreal x = page_.left();
        for (const TScheduleColumn& column : ScheduleColumns()) {
            const qreal width = page_.width() * column.widthChars / chars;
            columns_.push_back({x, width});
            x += width;
        }
        padding_ = cellMetrics_.height() * kCellPaddingEm;
        rule_ = kRuleWidthPoints * device_.logicalDpiY() / 72.0;
        y_ = page_.top();
    }

    // Lines of running text, each wrapped to the page's width.
    void Paragraphs(const QStringList& lines, const QFont& font)
    {
        painter_.setFont(font);
        for (const QString& line : lines) {
            const QRectF box = Bounds(line, page_.width(), font, Qt::AlignLeft);
            if (y_ + box.height() > page_.bottom())
                NewPage(false);
            painter_.drawText(QRectF(page_.left(), y_, page_.width(), box.height()),
                              Qt::AlignLeft | Qt::TextWordWrap, line);
            y_ += box.height() + padding_;
        }
    }

    void Table(const std::vector<QStringList>& rows)
    {
        QStringList header;
        for (const TScheduleColumn& column : ScheduleColumns())
            header << Text(column.caption);
        header_ = header;
        inTable_ = true;
        Row(header_, true);
        for (const QStringList& row : rows)
            Row(row, false);
        inTable_ = false;
        y_ += padding_;
    }

    int pages() const { return pages_; }

private:
    struct TColumn {
        qreal x;
        qreal width;
    };

    QRectF Bounds(const QString& text, qreal width, const QFont& font, Qt::Alignment align) const
    {
        const QFontMetricsF metrics(font, &device_);
        return metrics.boundingRect(QRectF(0, 0, width, 1e9), static_cast<int>(align) | Qt::TextWordWrap, text);
    }

    // Whether a cell's text fits on one line: most do, and a line needs no
    // wrapping, which costs far more.
    bool FitsOnALine(const QString& text, qreal width, const QFontMetricsF& metrics) const
    {
        return !text.contains(QLatin1Char('\n')) && metrics.horizontalAdvance(text) <= width;
    }

    qreal RowHeight(const QStringList& cells, const QFont& font, const QFontMetricsF& metrics) const
    {
        qreal height = metrics.height();
        for (int c = 0; c < cells.size(); ++c) {
            const qreal width = columns_[c].width - 2 * padding_;
            if (!FitsOnALine(cells[c], width, metrics))
                height = std::max(height, Bounds(cells[c], width, font, Qt::AlignLeft).height());
        }
        return height + 2 * padding_;
    }

    void Row(const QStringList& cells, bool isHeader)
    {
        const QFont font = SheetFont(kTablePoints, isHeader);
        const QFontMetricsF& metrics = isHeader ? headerMetrics_ : cellMetrics_;
        const qreal height = RowHeight(cells, font, metrics);
        if (y_ + height > page_.bottom()) {
            NewPage(true);
            if (isHeader)
                return;  // the new page began with it
        }
        painter_.setFont(font);
        painter_.setPen(QPen(Qt::black, rule_));
        const auto& all = ScheduleColumns();
        for (int c = 0; c < cells.size(); ++c) {
            const QRectF cell(columns_[c].x, y_, columns_[c].width, height);
            painter_.drawRect(cell);
            const Qt::Alignment align =
                isHeader ? Qt::AlignHCenter : (all[static_cast<std::size_t>(c)].numeric ? Qt::AlignRight : Qt::AlignLeft);
            const QRectF inside = cell.adjusted(padding_, padding_, -padding_, -padding_);
            const int flags = static_cast<int>(align | Qt::AlignVCenter) |
                              (FitsOnALine(cells[c], inside.width(), metrics) ? 0 : Qt::TextWordWrap);
            painter_.drawText(inside, flags, cells[c]);
        }
        y_ += height;
    }

    void NewPage(bool repeatHeader)
    {
        device_.newPage();
        ++pages_;
        y_ = page_.top();
        if (repeatHeader && inTable_)
            Row(header_, true);
    }

    QPagedPaintDevice& device_;
    QPainter& painter_;
    QRectF page_;
    QFontMetricsF cellMetrics_;
    QFontMetricsF headerMetrics_;
    std::vector<TColumn> columns_;
    qreal padding_ = 0;
    qreal rule_ = 0;
    qreal y_ = 0;
    QStringList header_;
    bool inTable_ = false;
    int pages_ = 1;
};

}  // namespace

void DrawCalculationSheet(const duct::schedule::TSchedule& schedule, const QString& documentName,
                          char decimalSeparator, QPagedPaintDevice& device)
{
    device.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape,
                                     QMarginsF(kMarginMm, kMarginMm, kMarginMm, kMarginMm), QPageLayout::Millimeter));
    const auto computed = duct::schedule::ComputeSchedule(schedule, duct::design::StandardSizes(), decimalSeparator);
    const auto* outcome = std::get_if<duct::schedule::TScheduleOutcome>(&computed);

    QPainter painter(&device);
    TSheetPainter sheet(device, painter);
    sheet.Paragraphs({kSheetTitle}, SheetFont(kTitlePoints, true));
    sheet.Paragraphs({QStringLiteral("文件：%1　　%2%3")
                          .arg(documentName.isEmpty() ? kUntitledName : documentName,
                               Text(duct::design::kSheetDateCaption), QDate::currentDate().toString(Qt::ISODate))},
                     SheetFont(kTextPoints));
    sheet.Table(TableCells(schedule, outcome, decimalSeparator));
    const QString summary =
        outcome ? QString::fromStdString(duct::design::ShownSummary(schedule, *outcome, decimalSeparator))
                : QStringLiteral("设置有误，未计算：") +
                      QString::fromStdString(std::get<duct::TCalcError>(computed).message);
    sheet.Paragraphs({summary}, SheetFont(kTextPoints, true));
    sheet.Paragraphs(SettingLines(schedule) + ModelLines(), SheetFont(kTextPoints));
}

std::optional<QString> WriteCalculationSheet(const duct::schedule::TSchedule& schedule, const QString& documentName,
                                             char decimalSeparator, const QString& path)
{
    // Drawn into memory, then written whole: a failed write leaves no half sheet.
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setResolution(kPdfResolution);
        writer.setTitle(kSheetTitle + QStringLiteral(" - ") + (documentName.isEmpty() ? kUntitledName : documentName));
        writer.setCreator(QStringLiteral("DuctCalc"));
        DrawCalculationSheet(schedule, documentName, decimalSeparator, writer);
    }
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(buffer.data()) != buffer.data().size() || !file.commit())
        return file.errorString();
    return std::nullopt;
}

bool ExportCalculationSheet(QWidget* parent, const duct::schedule::TSchedule& schedule, const QString& documentName,
                            char decimalSeparator, const QString& folder)
{
    const QString name = documentName.isEmpty() ? kUntitledName : QFileInfo(documentName).completeBaseName();
    const QString start = (folder.isEmpty() ? QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)
                                            : folder) +
                          QLatin1Char('/') + name + QStringLiteral("-计算书.pdf");
    const QString path =
        QFileDialog::getSaveFileName(parent, QStringLiteral("导出PDF"), start, QStringLiteral("PDF 文件 (*.pdf)"));
    if (path.isEmpty())
        return false;
    if (const auto error = WriteCalculationSheet(schedule, documentName, decimalSeparator, path)) {
        QMessageBox box(QMessageBox::Warning, QStringLiteral("导出PDF"),
                        QStringLiteral("无法写入“%1”：%2").arg(QFileInfo(path).fileName(), *error), QMessageBox::NoButton,
                        parent);
        box.setTextFormat(Qt::PlainText);
        box.setDefaultButton(box.addButton(QStringLiteral("确定"), QMessageBox::AcceptRole));
        box.exec();
        return false;
    }
    return true;
}

bool CanPrintCalculationSheet()
{
#ifdef DUCT_PRINT_SUPPORT
    return true;
#else
    return false;
#endif
}

void PrintCalculationSheet([[maybe_unused]] QWidget* parent, [[maybe_unused]] const duct::schedule::TSchedule& schedule,
                           [[maybe_unused]] const QString& documentName, [[maybe_unused]] char decimalSeparator)
{
#ifdef DUCT_PRINT_SUPPORT
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(kSheetTitle);
    QPrintDialog dialog(&printer, parent);
    dialog.setWindowTitle(QStringLiteral("打印"));
    if (dialog.exec() == QDialog::Accepted)
        DrawCalculationSheet(schedule, documentName, decimalSeparator, printer);
#endif
}

}  // namespace ui
