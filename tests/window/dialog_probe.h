#pragma once

// Answers the next modal window a test opens: a test creates a probe before
// the action that opens the window, the probe waits for it to appear, acts on
// it, and so lets the action's exec() return.

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

#include <functional>
#include <memory>

namespace test {

class TModalProbe {
public:
    // `act` gets the modal window, and must close it.
    explicit TModalProbe(std::function<void(QWidget*)> act) : state_(std::make_shared<TState>())
    {
        state_->act = std::move(act);
        Poll(state_, 0);
    }
    ~TModalProbe() { state_->stopped = true; }
    TModalProbe(const TModalProbe&) = delete;
    TModalProbe& operator=(const TModalProbe&) = delete;

    bool fired() const { return state_->fired; }

private:
    struct TState {
        std::function<void(QWidget*)> act;
        bool fired = false;
        bool stopped = false;  // the probe is gone: stop looking
    };

    static constexpr int kPollMs = 10;
    static constexpr int kPolls = 100;

    static void Poll(std::shared_ptr<TState> state, int attempt)
    {
        // The first look comes as soon as events run: inside the dialog's own
        // event loop when the action opened one.
        QTimer::singleShot(attempt == 0 ? 0 : kPollMs, [state, attempt] {
            if (state->stopped || state->fired)
                return;
            QWidget* modal = QApplication::activeModalWidget();
            if (!modal || !modal->isVisible()) {
                if (attempt < kPolls)
                    Poll(state, attempt + 1);
                return;
            }
            state->fired = true;
            state->act(modal);
        });
    }

    std::shared_ptr<TState> state_;
};

struct TDialogSeen {
    bool shown = false;
    QString caption;
    QString text;
    Qt::TextFormat textFormat = Qt::AutoText;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QStringList buttons;
    bool modal = false;
    bool centred = false;  // on its screen
};

// Records what the next message box shows and presses its button.
class TDialogProbe {
public:
    TDialogProbe()
        : seen_(std::make_shared<TDialogSeen>()), probe_([seen = seen_](QWidget* w) { Record(*seen, w); })
    {
    }

    const TDialogSeen& seen() const { return *seen_; }

private:
    static void Record(TDialogSeen& seen, QWidget* w)
    {
        auto* box = qobject_cast<QMessageBox*>(w);
        if (!box) {
            w->close();
            return;
        }
        seen.shown = true;
        seen.caption = box->windowTitle();
        seen.text = box->text();
        seen.textFormat = box->textFormat();
        seen.icon = box->icon();
        seen.modal = box->isModal();
        // By its frame: what the user sees centred, title bar included.
        const QPoint offset = box->frameGeometry().center() - box->screen()->availableGeometry().center();
        seen.centred = offset.manhattanLength() <= 2;
        for (QAbstractButton* b : box->buttons())
            seen.buttons << b->text();
        box->buttons().value(0)->click();
    }

    std::shared_ptr<TDialogSeen> seen_;
    TModalProbe probe_;
};

}  // namespace test
