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
#include <QGlyphRun>
#include <QMessageBox>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QProgressDialog>
#include <QRawFont>
#include <QSaveFile>
#include <QStandardPaths>
#include <QTextLayout>
#include <QTextOption>

#ifdef DUCT_PRINT_SUPPORT
#include <QPrintDialog>
#include <QPrinter>
#endif

#include <algorithm>
#include <cstddef>
#include <functional>
#include <memory>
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
    duct::design::TScheduleRowShown shown;
    for (std::size_t i = 0; i < schedule.rows.size(); ++i) {
        QStringList row;
        row.reserve(static_cast<qsizetype>(ScheduleColumns().size()));
        for (std::size_t e = 0; e < duct::schedule::kEntryCount; ++e)
            row << QString::fromStdString(schedule.rows[i].entries[static_cast<duct::schedule::TEntry>(e)]);
        if (outcome) {
            duct::design::ShowRow(*outcome, i, separator, shown);
            for (const std::string& cell : shown.cells)
                row << QString::fromStdString(cell);
        } else {
            for (std::size_t r = 0; r < duct::design::kScheduleResultCount; ++r)
                row << QString();
        }
        cells.push_back(std::move(row));
    }
    return cells;
}

// Told the rows drawn so far, now and then; returns false to stop.
using TSheetProgress = std::function<bool(std::size_t rowsDrawn)>;

// Everything the sheet shows, taken from the model before anything is
// drawn: a progress dialog lets events run while it is.
struct TSheetTexts {
    QString documentName;
    std::vector<QStringList> rows;
    QString summary;
    QStringList closing;  // the settings and the model's constants
};

TSheetTexts SheetTexts(const TScheduleModel& model, const QString& documentName)
{
    const duct::schedule::TScheduleOutcome* outcome = model.computed() ? &model.outcome() : nullptr;
    return {documentName.isEmpty() ? kUntitledName : documentName,
            TableCells(model.schedule(), outcome, model.decimalSeparator()),
            outcome ? model.Summary() : QStringLiteral("设置有误，未计算：") + model.Summary(),
            SettingLines(model.schedule()) + ModelLines()};
}

class TSheetPainter {
public:
    TSheetPainter(QPagedPaintDevice& device, QPainter& painter)
        : device_(device),
          painter_(painter),
          page_(painter.viewport()),
          cellFont_(SheetFont(kTablePoints), &device),
          headerFont_(SheetFont(kTablePoints, true), &device)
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
        const QFontMetricsF metrics(cellFont_, &device);
        lineHeight_ = metrics.height();
        padding_ = lineHeight_ * kCellPaddingEm;
        rule_ = kRuleWidthPoints * device_.logicalDpiY() / 72.0;
        y_ = page_.top();
        rawFont_ = QRawFont::fromFont(cellFont_);
        runs_.resize(ScheduleColumns().size());
        // One layout a column, each row's text laid out in it again.
        const auto& all = ScheduleColumns();
        for (std::size_t c = 0; c < all.size(); ++c) {
            cells_.push_back(std::make_unique<QTextLayout>());
            cells_.back()->setFont(cellFont_);
            cells_.back()->setTextOption(CellOption(all[c].numeric ? Qt::AlignRight : Qt::AlignLeft));
            headers_.push_back(std::make_unique<QTextLayout>());
            headers_.back()->setFont(headerFont_);
            headers_.back()->setTextOption(CellOption(Qt::AlignHCenter));
        }
    }

    // Lines of running text, each wrapped to the page's width.
    void Paragraphs(const QStringList& lines, const QFont& font)
    {
        painter_.setFont(font);
        const QFontMetricsF metrics(font, &device_);
        for (const QString& line : lines) {
            const QRectF box = metrics.boundingRect(QRectF(0, 0, page_.width(), 1e9),
                                                    Qt::AlignLeft | Qt::TextWordWrap, line);
            if (y_ + box.height() > page_.bottom())
                NewPage(false);
            painter_.drawText(QRectF(page_.left(), y_, page_.width(), box.height()),
                              Qt::AlignLeft | Qt::TextWordWrap, line);
            y_ += box.height() + padding_;
        }
    }

    // The table, told to `progress` every kProgressRows rows; false where
    // it stopped it.
    bool Table(const std::vector<QStringList>& rows, const TSheetProgress& progress)
    {
        for (const TScheduleColumn& column : ScheduleColumns())
            header_ << Text(column.caption);
        inTable_ = true;
        tableTop_ = y_;
        Row(header_, true);
        for (std::size_t i = 0; i < rows.size(); ++i) {
            if (progress && i % kProgressRows == 0 && !progress(i))
                return false;
            Row(rows[i], false);
        }
        CloseGrid();
        inTable_ = false;
        y_ += padding_;
        return true;
    }

private:
    struct TColumn {
        qreal x;
        qreal width;
    };

    static constexpr std::size_t kProgressRows = 50;

    static QTextOption CellOption(Qt::Alignment align)
    {
        QTextOption option(align);
        option.setWrapMode(QTextOption::WordWrap);
        return option;
    }

    // `text` laid out in `layout`, `width` wide; its height.
    static qreal LayOut(QTextLayout& layout, QString text, qreal width)
    {
        text.replace(QLatin1Char('\n'), QChar::LineSeparator);  // a line break typed in a cell
        layout.setText(text);
        layout.beginLayout();
        qreal height = 0;
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(width);
            line.setPosition(QPointF(0, height));
            height += line.height();
        }
        layout.endLayout();
        return height;
    }

    // `text` as one run of glyphs of the table's face, where it needs no
    // shaping: one line that fits in `width`, every character of a script
    // drawn glyph by glyph (Latin, CJK, their punctuation) and in the face.
    // Most cells are so, and go without a text layout's cost.
    bool Glyphs(const QString& text, qreal width, Qt::Alignment align, QGlyphRun& run) const
    {
        for (const QChar c : text) {
            const char16_t u = c.unicode();
            const bool simple = (u >= 0x20 && u < 0x7f) || (u >= 0xa0 && u < 0x300) || (u >= 0x2010 && u < 0x2028) ||
                                (u >= 0x3000 && u < 0x3040) || (u >= 0x4e00 && u < 0xa000) || (u >= 0xff00 && u < 0xfff0);
            if (!simple)
                return false;
        }
        const QList<quint32> glyphs = rawFont_.glyphIndexesForString(text);
        if (glyphs.size() != text.size() || glyphs.contains(0))
            return false;
        const QList<QPointF> advances = rawFont_.advancesForGlyphIndexes(glyphs);
        qreal x = 0;
        QList<QPointF> positions;
        positions.reserve(glyphs.size());
        for (const QPointF& advance : advances) {
            positions << QPointF(x, rawFont_.ascent());
            x += advance.x();
        }
        if (x > width)
            return false;
        const qreal shift = align & Qt::AlignRight ? width - x : align & Qt::AlignHCenter ? (width - x) / 2 : 0;
        for (QPointF& position : positions)
            position.rx() += shift;
        run.setRawFont(rawFont_);
        run.setGlyphIndexes(glyphs);
        run.setPositions(positions);
        return true;
    }

    void Row(const QStringList& cells, bool isHeader)
    {
        auto& layouts = isHeader ? headers_ : cells_;
        const auto& all = ScheduleColumns();
        qreal textHeight = lineHeight_;
        // A run of glyphs where the cell has one, else its layout.
        std::vector<qreal> heights(static_cast<std::size_t>(cells.size()), lineHeight_);
        std::vector<char> asRun(static_cast<std::size_t>(cells.size()), 0);
        for (int c = 0; c < cells.size(); ++c) {
            const qreal width = columns_[c].width - 2 * padding_;
            const Qt::Alignment align = all[static_cast<std::size_t>(c)].numeric ? Qt::AlignRight : Qt::AlignLeft;
            asRun[c] = !isHeader && Glyphs(cells[c], width, align, runs_[c]);
            if (!asRun[c])
                heights[c] = LayOut(*layouts[c], cells[c], width);
            textHeight = std::max(textHeight, heights[c]);
        }
        const qreal height = textHeight + 2 * padding_;
        if (y_ + height > page_.bottom()) {
            NewPage(true);
            if (isHeader)
                return;  // the new page began with it
        }
        painter_.setPen(QPen(Qt::black, rule_));
        painter_.drawLine(QPointF(page_.left(), y_), QPointF(columns_.back().x + columns_.back().width, y_));
        for (int c = 0; c < cells.size(); ++c) {
            const QPointF at(columns_[c].x + padding_, y_ + padding_ + (textHeight - heights[c]) / 2);
            if (asRun[c])
                painter_.drawGlyphRun(at, runs_[c]);
            else
                layouts[c]->draw(&painter_, at);
        }
        y_ += height;
    }

    // The table's column rules and its last line on this page, from where
    // it began on it.
    void CloseGrid()
    {
        painter_.setPen(QPen(Qt::black, rule_));
        const qreal right = columns_.back().x + columns_.back().width;
        painter_.drawLine(QPointF(page_.left(), y_), QPointF(right, y_));
        for (const TColumn& column : columns_)
            painter_.drawLine(QPointF(column.x, tableTop_), QPointF(column.x, y_));
        painter_.drawLine(QPointF(right, tableTop_), QPointF(right, y_));
    }

    void NewPage(bool repeatHeader)
    {
        if (inTable_)
            CloseGrid();
        device_.newPage();
        y_ = page_.top();
        tableTop_ = y_;
        if (repeatHeader && inTable_)
            Row(header_, true);
    }

    QPagedPaintDevice& device_;
    QPainter& painter_;
    QRectF page_;
    QFont cellFont_;
    QFont headerFont_;
    std::vector<TColumn> columns_;
    std::vector<std::unique_ptr<QTextLayout>> cells_;
    std::vector<std::unique_ptr<QTextLayout>> headers_;
    qreal lineHeight_ = 0;
    qreal padding_ = 0;
    qreal rule_ = 0;
    qreal y_ = 0;
    QRawFont rawFont_;
    std::vector<QGlyphRun> runs_;
    qreal tableTop_ = 0;
    QStringList header_;
    bool inTable_ = false;
};

// The sheet drawn on `device` (a QPdfWriter or a QPrinter), its page layout
// set first; false where `progress` stopped it, the sheet unfinished.
bool Draw(const TSheetTexts& texts, QPagedPaintDevice& device, const TSheetProgress& progress)
{
    device.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape,
                                     QMarginsF(kMarginMm, kMarginMm, kMarginMm, kMarginMm), QPageLayout::Millimeter));
    QPainter painter(&device);
    TSheetPainter sheet(device, painter);
    sheet.Paragraphs({kSheetTitle}, SheetFont(kTitlePoints, true));
    sheet.Paragraphs({QStringLiteral("文件：%1　　%2%3")
                          .arg(texts.documentName, Text(duct::design::kSheetDateCaption),
                               QDate::currentDate().toString(Qt::ISODate))},
                     SheetFont(kTextPoints));
    if (!sheet.Table(texts.rows, progress))
        return false;
    sheet.Paragraphs({texts.summary}, SheetFont(kTextPoints, true));
    sheet.Paragraphs(texts.closing, SheetFont(kTextPoints));
    return true;
}

// A progress dialog over `parent` for a sheet of `rows` rows, shown only
// where drawing takes a moment, and what Draw tells it.
class TSheetProgressDialog {
public:
    TSheetProgressDialog(QWidget* parent, std::size_t rows)
        : dialog_(QStringLiteral("正在生成计算书…"), QStringLiteral("取消"), 0, static_cast<int>(rows), parent)
    {
        dialog_.setWindowTitle(kSheetTitle);
        dialog_.setWindowModality(Qt::WindowModal);
        dialog_.setMinimumDuration(kProgressShownAfterMs);
        dialog_.setAutoClose(false);
        dialog_.setValue(0);
    }

    TSheetProgress Progress()
    {
        // A modal dialog's setValue lets events run, 取消 among them.
        return [this](std::size_t rows) {
            dialog_.setValue(static_cast<int>(rows));
            return !dialog_.wasCanceled();
        };
    }

private:
    static constexpr int kProgressShownAfterMs = 300;
    QProgressDialog dialog_;
};

}  // namespace

TSheetOutcome WriteCalculationSheet(const TScheduleModel& model, const QString& documentName, const QString& path,
                                    QWidget* parent)
{
    const TSheetTexts texts = SheetTexts(model, documentName);
    // Drawn into memory, then written whole: a failed write or 取消 leaves
    // no half sheet.
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        TSheetProgressDialog progress(parent, texts.rows.size());
        QPdfWriter writer(&buffer);
        writer.setResolution(kPdfResolution);
        writer.setTitle(kSheetTitle + QStringLiteral(" - ") + texts.documentName);
        writer.setCreator(QStringLiteral("DuctCalc"));
        if (!Draw(texts, writer, progress.Progress()))
            return TSheetCancelled{};
    }
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(buffer.data()) != buffer.data().size() || !file.commit())
        return TSheetFailed{file.errorString()};
    return TSheetWritten{};
}

bool ExportCalculationSheet(QWidget* parent, const TScheduleModel& model, const QString& documentName,
                            const QString& folder)
{
    const QString name = documentName.isEmpty() ? kUntitledName : QFileInfo(documentName).completeBaseName();
    const QString start = (folder.isEmpty() ? QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)
                                            : folder) +
                          QLatin1Char('/') + name + QStringLiteral("-计算书.pdf");
    const QString path =
        QFileDialog::getSaveFileName(parent, QStringLiteral("导出PDF"), start, QStringLiteral("PDF 文件 (*.pdf)"));
    if (path.isEmpty())
        return false;
    const TSheetOutcome outcome = WriteCalculationSheet(model, documentName, path, parent);
    if (const auto* failed = std::get_if<TSheetFailed>(&outcome)) {
        QMessageBox box(QMessageBox::Warning, QStringLiteral("导出PDF"),
                        QStringLiteral("无法写入“%1”：%2").arg(QFileInfo(path).fileName(), failed->message),
                        QMessageBox::NoButton, parent);
        box.setTextFormat(Qt::PlainText);
        box.setDefaultButton(box.addButton(QStringLiteral("确定"), QMessageBox::AcceptRole));
        box.exec();
    }
    return std::holds_alternative<TSheetWritten>(outcome);
}

bool CanPrintCalculationSheet()
{
#ifdef DUCT_PRINT_SUPPORT
    return true;
#else
    return false;
#endif
}

void PrintCalculationSheet([[maybe_unused]] QWidget* parent, [[maybe_unused]] const TScheduleModel& model,
                           [[maybe_unused]] const QString& documentName)
{
#ifdef DUCT_PRINT_SUPPORT
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(kSheetTitle);
    QPrintDialog dialog(&printer, parent);
    dialog.setWindowTitle(QStringLiteral("打印"));
    if (dialog.exec() != QDialog::Accepted)
        return;
    const TSheetTexts texts = SheetTexts(model, documentName);
    TSheetProgressDialog progress(parent, texts.rows.size());
    const TSheetProgress shown = progress.Progress();
    // Aborted while the painter is active, so that nothing is sent.
    Draw(texts, printer, [&](std::size_t rows) {
        if (shown(rows))
            return true;
        printer.abort();
        return false;
    });
#endif
}

}  // namespace ui
