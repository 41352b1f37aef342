#include "design.h"

#include <QCheckBox>
#include <QGuiApplication>
#include <QLabel>
#include <QRadioButton>
#include <QScreen>
#include <QVariant>
#include <QWidget>
#include <algorithm>
#include <cmath>
#include <vector>

namespace ui {

int TDesignScale::operator()(int designPixels) const
{
    return static_cast<int>(std::lround(Exact(designPixels)));
}

QRect TDesignScale::operator()(const QRect& d) const
{
    return {(*this)(d.x()), (*this)(d.y()), (*this)(d.width()), (*this)(d.height())};
}

TDesignScale ScreenDesignScale()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    return TDesignScale(screen ? screen->logicalDotsPerInch() : kDesignDpi);
}

QFont DesignFont(const TDesignScale& scale)
{
    QFont font(QString::fromUtf8(kDesignFontFamily));
    font.setPixelSize(scale(kDesignFontPixels));
    font.setWeight(QFont::Normal);
    // The captions are as wide as their boxes at the design density, so a
    // character height rounded up would widen them past their boxes.
    const double exact = scale.Exact(kDesignFontPixels);
    if (font.pixelSize() > exact)
        font.setStretch(static_cast<int>(std::floor(100 * exact / font.pixelSize())));
    return font;
}

void FitCaptions(QWidget* window)
{
    for (QWidget* w : window->findChildren<QWidget*>()) {
        const bool caption = qobject_cast<QLabel*>(w) || qobject_cast<QCheckBox*>(w) || qobject_cast<QRadioButton*>(w);
        if (caption && w->sizeHint().width() > w->width())
            w->resize(w->sizeHint().width(), w->height());
    }
}

namespace {

int TabIndex(const QWidget* w)
{
    const QVariant v = w->property(kTabIndexProperty);
    return v.isValid() ? v.toInt() : -1;
}

void CollectTabStops(QWidget* parent, std::vector<QWidget*>& out)
{
    std::vector<QWidget*> children;
    for (QWidget* child : parent->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (TabIndex(child) >= 0)
            children.push_back(child);
    }
    std::stable_sort(children.begin(), children.end(),
                     [](const QWidget* x, const QWidget* y) { return TabIndex(x) < TabIndex(y); });
    for (QWidget* child : children) {
        const std::size_t before = out.size();
        CollectTabStops(child, out);
        if (out.size() == before)  // a control, not a container of controls
            out.push_back(child);
    }
}

}  // namespace

void ApplyTabOrder(QWidget* window)
{
    std::vector<QWidget*> order;
    CollectTabStops(window, order);
    for (std::size_t i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);
}

}  // namespace ui
