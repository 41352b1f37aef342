#include "ui/dialog_window.h"

#include "ui/screen_scale.h"

#include <QDialog>
#include <QPointer>
#include <QScreen>
#include <QShowEvent>
#include <QWindow>
#include <QWidget>
#include <algorithm>

namespace ui {

void MakeDialogStyle(QWidget* window, const QSize& designClientSize, const TScreenScale& scale)
{
    window->setWindowFlags(window->windowType() | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                           Qt::MSWindowsFixedSizeDialogHint);
    window->setFixedSize(scale(designClientSize.width()), scale(designClientSize.height()));
    QPalette face = window->palette();
    face.setColor(QPalette::Window, face.color(QPalette::Button));
    window->setPalette(face);
    window->setFont(DesignFont(scale));
}

int ExecDialogOf(QDialog* dialog, QWidget* owner)
{
    dialog->winId();  // its native window, to hint before it is shown
    dialog->windowHandle()->setTransientParent(owner->window()->windowHandle());
    return dialog->exec();
}

namespace {

// Where a frame `frameLength` long starts on a work-area edge `areaLength`
// long from `areaStart`: centred, or at the start if it does not fit.
int CentredStart(int areaStart, int areaLength, int frameLength)
{
    return areaStart + std::max(0, (areaLength - frameLength) / 2);
}

// Moves a window so that its frame, of the given margins, is centred on its
// screen's work area (see CentreOnScreen). The widget's own frameGeometry()
// is no guide: it keeps the frame Qt knew at the window's last move or
// resize, which under X11 may predate the window manager's.
void MoveToCentre(QWidget* window, const QMargins& frameMargins)
{
    const QScreen* screen = window->screen();
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    const QSize frame = window->size().grownBy(frameMargins);
    const QPoint frameTopLeft(CentredStart(area.x(), area.width(), frame.width()),
                              CentredStart(area.y(), area.height(), frame.height()));
    window->setGeometry(QRect(frameTopLeft + QPoint(frameMargins.left(), frameMargins.top()), window->size()));
}

// Centres a window again once the window manager has shown it in its frame,
// and again while that frame still changes; forgets it when the window hides,
// or once the frame has settled. Until the window shows, Qt may report a
// frame it worked out from a half-made one. A window manager that frames the
// window where it already stands (one started after the program, say) only
// exposes it again: the native window hears of that, the widget does not.
class TCentreWhenFramed : public QObject {
    Q_OBJECT

public:
    TCentreWhenFramed(QWidget* window, QWindow* handle) : QObject(window), window_(window), handle_(handle)
    {
        window->installEventFilter(this);
        handle->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::Hide:
            Forget();
            break;
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::Expose:
            if (handle_ && handle_->isExposed())
                CentreInFrame(handle_->frameMargins());
            break;
        default:
            break;
        }
        return false;
    }

private:
    void CentreInFrame(const QMargins& margins)
    {
        if (margins.isNull())
            return;
        if (margins == centredMargins_) {
            Forget();
        } else {
            centredMargins_ = margins;
            MoveToCentre(window_, margins);
        }
    }

    void Forget()
    {
        window_->removeEventFilter(this);
        if (handle_)
            handle_->removeEventFilter(this);
        deleteLater();
    }

    QWidget* const window_;
    const QPointer<QWindow> handle_;  // the window's native window
    QMargins centredMargins_;         // the frame the window was last centred with
};

}  // namespace

void CentreOnScreen(QWidget* window, const QShowEvent& event)
{
    if (event.spontaneous())
        return;
    QWindow* handle = window->windowHandle();
    // Where the window system frames windows itself, the frame is known
    // before the window shows.
    const QMargins margins = handle ? handle->frameMargins() : QMargins();
    MoveToCentre(window, margins);
    if (handle && margins.isNull() && !window->findChild<TCentreWhenFramed*>(QString(), Qt::FindDirectChildrenOnly))
        new TCentreWhenFramed(window, handle);
}

}  // namespace ui

#include "dialog_window.moc"
