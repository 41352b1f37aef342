#include "ui/control_style.h"

#include "ui/screen_scale.h"

#include <QApplication>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QStyleOption>
#include <memory>

namespace ui {

namespace {

// Between a check box's or radio button's indicator and its caption.
constexpr int kCaptionGapDesign = 4;  // design pixels

// The platform's style, but for what the windows are designed against:
// - Group boxes as Qt's Windows style draws and measures them, with the frame
//   line through the middle of the title, clear of the controls placed just
//   below it. (Fusion draws it below the title, across them.)
// - Check boxes and radio buttons as wide as what they paint: the indicator,
//   the gap and the caption up to its last visible character. The design
//   gives them no room for more, and cuts the two trailing blanks of
//   "矩形管  " off.
class TControlStyle : public QProxyStyle {
    Q_OBJECT

public:
    TControlStyle(const QString& platformStyle, const TScreenScale& scale)
        : QProxyStyle(platformStyle),
          groupBoxStyle_(QStyleFactory::create(QStringLiteral("Windows"))),
          captionGap_(scale(kCaptionGapDesign))
    {
    }

    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                            const QWidget* widget) const override
    {
        if (control == CC_GroupBox)
            groupBoxStyle_->drawComplexControl(control, option, painter, widget);
        else
            QProxyStyle::drawComplexControl(control, option, painter, widget);
    }

    QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl part,
                         const QWidget* widget) const override
    {
        if (control == CC_GroupBox)
            return groupBoxStyle_->subControlRect(control, option, part, widget);
        return QProxyStyle::subControlRect(control, option, part, widget);
    }

    int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override
    {
        if (metric == PM_CheckBoxLabelSpacing || metric == PM_RadioButtonLabelSpacing)
            return captionGap_;
        return QProxyStyle::pixelMetric(metric, option, widget);
    }

    QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& contents,
                           const QWidget* widget) const override
    {
        QSize size = QProxyStyle::sizeFromContents(type, option, contents, widget);
        const auto* button = qstyleoption_cast<const QStyleOptionButton*>(option);
        if (button && (type == CT_CheckBox || type == CT_RadioButton)) {
            QString caption = button->text;
            while (caption.endsWith(QLatin1Char(' ')))
                caption.chop(1);
            const PixelMetric indicator = type == CT_CheckBox ? PM_IndicatorWidth : PM_ExclusiveIndicatorWidth;
            size.setWidth(pixelMetric(indicator, option, widget) + captionGap_ +
                          button->fontMetrics.horizontalAdvance(caption));
        }
        return size;
    }

private:
    const std::unique_ptr<QStyle> groupBoxStyle_;
    const int captionGap_;
};

}  // namespace

void InstallControlStyle()
{
    QApplication::setStyle(new TControlStyle(QApplication::style()->name(), PrimaryScreenScale()));
}

}  // namespace ui

#include "control_style.moc"
