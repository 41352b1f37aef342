#pragma once

// Any window of the description (design/window_design.h) on the screen, by
// one rule: the window named, captioned and framed as a fixed dialog, and
// each of its controls made as its kind is made in every window, in its
// place, with its caption, list, text and initial state, named for a screen
// reader, in the description's Tab order. What a window does with its
// controls (its buttons' handlers, what it shows) stays the window's own.

#include "design/window_design.h"
#include "ui/screen_scale.h"

#include <QHash>
#include <QString>
#include <QWidget>

#include <string_view>

namespace ui {

class TWindowControls {
public:
    // Makes `design` in `window`, at the primary screen's scale. Ends the
    // program (qFatal) where the description has a control this rule does
    // not make, or names a parent or buddy not made before it.
    TWindowControls(QWidget& window, const duct::design::TWindowDesign& design);

    const TScreenScale& scale() const { return scale_; }

    // The control of that name, where it is a W; nullptr otherwise.
    template <class W>
    W* Find(std::string_view name) const
    {
        return qobject_cast<W*>(controls_.value(Text(name)));
    }

    // The control of that name as a W. Ends the program where the window
    // has no such control: the window and its description disagree.
    template <class W>
    W* Get(std::string_view name) const
    {
        W* control = Find<W>(name);
        if (!control)
            qFatal("%s has no %.*s of that kind", qPrintable(window_.objectName()), static_cast<int>(name.size()),
                   name.data());
        return control;
    }

    // What the window's entries hold, by control name: each choice's checked
    // state, each combo box's and edit's text (UTF-8), as
    // duct::design::RequestFrom reads them.
    duct::design::TEntries Entries() const;

private:
    QWidget* Make(const duct::design::TControl& control);

    QWidget& window_;
    const TScreenScale scale_;
    QHash<QString, QWidget*> controls_;  // by name, the window's own too
};

}  // namespace ui
