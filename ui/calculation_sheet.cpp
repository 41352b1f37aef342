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
#include <QLocale>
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
constexpr qreal kUnwrappedEm = 8.0;          // a cell's text narrower than this, in its font's heights, never wraps
constexpr qreal kWidestShareEm = 40.0;       // of a long text's width, the most that claims the page's room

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
    // As written by hand, with no exponent: 0.00001506, not 1.506e-05.
    const auto number = [](double value) { return QLocale::c().toString(value, 'f', QLocale::FloatingPointShortest); };
    QStringList constants;
    for (const auto& c : duct::design::ModelConstants())
        constants << QStringLiteral("%1 %2 = %3 %4").arg(Text(c.caption), Text(c.symbol), number(c.value), Text(c.unit));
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
    // `drawing`: false to lay the sheet out only, counting its pages;
    // `pages`: the count, for the footer (0: not known, none drawn).
    TSheetPainter(QPagedPaintDevice& device, QPainter& painter, bool drawing, int pages)
        : device_(device),
          painter_(painter),
          drawing_(drawing),
          pages_(pages),
          page_(painter.viewport()),
          cellFont_(SheetFont(kTablePoints), &device),
          headerFont_(SheetFont(kTablePoints, true), &device),
          footerFont_(SheetFont(kTextPoints), &device)
    {
        const QFontMetricsF metrics(cellFont_, &device);
        lineHeight_ = metrics.height();
        padding_ = lineHeight_ * kCellPaddingEm;
        rule_ = kRuleWidthPoints * device_.logicalDpiY() / 72.0;
        // The page's number below the body.
        bottom_ = page_.bottom() - QFontMetricsF(footerFont_, &device).height() - padding_;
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

    int page() const { return pageNumber_; }

    // The columns' widths from what they hold: each as wide as its widest
    // text where the page has room, else as its widest short text (which
    // then never wraps: a number, a size "630×500（选型）", a shape "round")
    // and the caption's widest part, the room left shared by how much more
    // each would take.
    void FitColumns(const std::vector<QStringList>& rows)
    {
        const auto& all = ScheduleColumns();
        const QFontMetricsF headerMetrics(headerFont_, &device_);
        const qreal unwrapped = kUnwrappedEm * lineHeight_;
        const qreal widest = kWidestShareEm * lineHeight_;
        std::vector<qreal> least(all.size()), most(all.size());
        for (std::size_t c = 0; c < all.size(); ++c) {
            const QString caption = Text(all[c].caption);
            // A caption wraps before its unit: "限定流速" over "(m/s)".
            const qsizetype unit = caption.indexOf(QLatin1Char('('));
            least[c] = unit < 0 ? headerMetrics.horizontalAdvance(caption)
                                : std::max(headerMetrics.horizontalAdvance(caption.left(unit)),
                                           headerMetrics.horizontalAdvance(caption.mid(unit)));
            most[c] = headerMetrics.horizontalAdvance(caption);
        }
        const QFontMetricsF metrics(cellFont_, &device_);
        for (const QStringList& row : rows)
            for (qsizetype c = 0; c < row.size(); ++c) {
                if (row[c].isEmpty())
                    continue;
                const qreal width = TextWidth(row[c], metrics, widest);
                least[c] = std::max(least[c], std::min(width, unwrapped));
                most[c] = std::max(most[c], std::min(width, widest));
            }
        qreal leastSum = 0, mostSum = 0;
        for (std::size_t c = 0; c < all.size(); ++c) {
            least[c] += 2 * padding_ + rule_;
            most[c] = std::max(most[c] + 2 * padding_ + rule_, least[c]);
            leastSum += least[c];
            mostSum += most[c];
        }
        qreal x = page_.left();
        for (std::size_t c = 0; c < all.size(); ++c) {
            qreal width;
            if (mostSum <= page_.width())
                width = most[c] * page_.width() / mostSum;
            else if (leastSum < page_.width())
                width = least[c] + (page_.width() - leastSum) * (most[c] - least[c]) / (mostSum - leastSum);
            else
                width = least[c] * page_.width() / leastSum;  // too many wide texts: they wrap anywhere
            columns_.push_back({x, width});
            x += width;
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
            if (y_ + box.height() > bottom_)
                NewPage(false);
            if (drawing_)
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

    // The last page's number.
    void Finish() { Footer(); }

private:
    struct TColumn {
        qreal x;
        qreal width;
    };

    static constexpr std::size_t kProgressRows = 50;

    static QTextOption CellOption(Qt::Alignment align)
    {
        QTextOption option(align);
        // A word wider than its cell (a long id) wraps too, rather than run
        // out of it.
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        return option;
    }

    // `text`'s width on one line, or `limit` where it is wider.
    qreal TextWidth(const QString& text, const QFontMetricsF& metrics, qreal limit) const
    {
        if (text.size() * lineHeight_ > 4 * limit)  // no face has glyphs a quarter of its height
            return limit;
        const QList<quint32> glyphs = rawFont_.glyphIndexesForString(text);
        if (glyphs.size() == text.size() && !glyphs.contains(0) && !text.contains(QLatin1Char('\n'))) {
            qreal x = 0;
            for (const QPointF& advance : rawFont_.advancesForGlyphIndexes(glyphs))
                x += advance.x();
            return std::min(x, limit);
        }
        qreal x = 0;
        for (const QString& line : text.split(QLatin1Char('\n')))
            x = std::max(x, metrics.horizontalAdvance(line));
        return std::min(x, limit);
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
        if (isHeader)
            headerHeight_ = height;
        if (!isHeader && height > bottom_ - page_.top() - headerHeight_) {
            SplitRow(cells, asRun, layouts);  // taller than a page
            return;
        }
        if (y_ + height > bottom_) {
            NewPage(true);
            if (isHeader)
                return;  // the new page began with it
        }
        if (drawing_) {
            painter_.setPen(QPen(Qt::black, rule_));
            painter_.drawLine(QPointF(page_.left(), y_), QPointF(columns_.back().x + columns_.back().width, y_));
            for (int c = 0; c < cells.size(); ++c) {
                const QPointF at(columns_[c].x + padding_, y_ + padding_ + (textHeight - heights[c]) / 2);
                if (asRun[c])
                    painter_.drawGlyphRun(at, runs_[c]);
                else
                    layouts[c]->draw(&painter_, at);
            }
        }
        y_ += height;
    }

    // A row taller than a page's body, laid out in `layouts` (or one line
    // each where `asRun`): from here on as many pages as it takes, each
    // cell's lines going on where they stopped, every cell's start on the
    // first.
    void SplitRow(const QStringList& cells, const std::vector<char>& asRun,
                  const std::vector<std::unique_ptr<QTextLayout>>& layouts)
    {
        std::vector<int> next(static_cast<std::size_t>(cells.size()), 0);  // each layout's next line
        for (bool first = true;; first = false) {
            if (y_ + lineHeight_ + 2 * padding_ > bottom_)
                NewPage(true);
            const qreal room = bottom_ - y_ - 2 * padding_;
            qreal used = lineHeight_;
            bool more = false;
            for (int c = 0; c < cells.size(); ++c) {
                const QPointF at(columns_[c].x + padding_, y_ + padding_);
                if (asRun[c]) {
                    if (first && drawing_)
                        painter_.drawGlyphRun(at, runs_[c]);
                    continue;
                }
                QTextLayout& layout = *layouts[c];
                if (next[c] >= layout.lineCount())
                    continue;
                const qreal top = layout.lineAt(next[c]).y();
                for (; next[c] < layout.lineCount(); ++next[c]) {
                    const QTextLine line = layout.lineAt(next[c]);
                    const qreal end = line.y() + line.height() - top;
                    if (end > room)
                        break;
                    if (drawing_)
                        line.draw(&painter_, at - QPointF(0, top));
                    used = std::max(used, end);
                }
                more = more || next[c] < layout.lineCount();
            }
            if (drawing_) {
                painter_.setPen(QPen(Qt::black, rule_));
                painter_.drawLine(QPointF(page_.left(), y_), QPointF(columns_.back().x + columns_.back().width, y_));
            }
            y_ += used + 2 * padding_;
            if (!more)
                return;
            NewPage(true);
        }
    }

    // The table's column rules and its last line on this page, from where
    // it began on it.
    void CloseGrid()
    {
        if (!drawing_)
            return;
        painter_.setPen(QPen(Qt::black, rule_));
        const qreal right = columns_.back().x + columns_.back().width;
        painter_.drawLine(QPointF(page_.left(), y_), QPointF(right, y_));
        for (const TColumn& column : columns_)
            painter_.drawLine(QPointF(column.x, tableTop_), QPointF(column.x, y_));
        painter_.drawLine(QPointF(right, tableTop_), QPointF(right, y_));
    }

    // "第 n 页 共 m 页" at the page's foot, where the count is known.
    void Footer()
    {
        if (!drawing_ || pages_ == 0)
            return;
        painter_.setFont(footerFont_);
        painter_.drawText(QRectF(page_.left(), bottom_ + padding_, page_.width(), page_.bottom() - bottom_ - padding_),
                          Qt::AlignHCenter | Qt::AlignBottom,
                          QStringLiteral("第 %1 页 共 %2 页").arg(pageNumber_).arg(pages_));
    }

    void NewPage(bool repeatHeader)
    {
        if (inTable_)
            CloseGrid();
        Footer();
        if (drawing_)
            device_.newPage();
        ++pageNumber_;
        y_ = page_.top();
        tableTop_ = y_;
        if (repeatHeader && inTable_)
            Row(header_, true);
    }

    QPagedPaintDevice& device_;
    QPainter& painter_;
    bool drawing_;
    int pages_;
    int pageNumber_ = 1;
    QRectF page_;
    QFont cellFont_;
    QFont headerFont_;
    QFont footerFont_;
    qreal bottom_ = 0;        // of the body, above the page's number
    qreal headerHeight_ = 0;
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
    // Laid out once to count the pages, for "共 m 页", then drawn; the
    // progress goes over both.
    int pages = 0;
    for (const bool drawing : {false, true}) {
        TSheetPainter sheet(device, painter, drawing, pages);
        sheet.FitColumns(texts.rows);
        sheet.Paragraphs({kSheetTitle}, SheetFont(kTitlePoints, true));
        sheet.Paragraphs({QStringLiteral("文件：%1　　%2%3")
                              .arg(texts.documentName, Text(duct::design::kSheetDateCaption),
                                   QDate::currentDate().toString(Qt::ISODate))},
                         SheetFont(kTextPoints));
        const std::size_t before = drawing ? texts.rows.size() : 0;
        const TSheetProgress pass = [&](std::size_t rows) { return !progress || progress(before + rows); };
        if (!sheet.Table(texts.rows, pass))
            return false;
        sheet.Paragraphs({texts.summary}, SheetFont(kTextPoints, true));
        sheet.Paragraphs(texts.closing, SheetFont(kTextPoints));
        sheet.Finish();
        pages = sheet.page();
    }
    return true;
}

// A progress dialog over `parent` for a sheet of `rows` rows, shown only
// where drawing takes a moment, and what Draw tells it.
class TSheetProgressDialog {
public:
    TSheetProgressDialog(QWidget* parent, std::size_t rows)
        : dialog_(QStringLiteral("正在生成计算书…"), QStringLiteral("取消"), 0, static_cast<int>(2 * rows), parent)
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
