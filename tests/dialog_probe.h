#pragma once

// Answers the next modal dialog a test triggers: records what it shows and
// presses its button, so the test's call to exec() returns.

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

#include <memory>

namespace test {

struct TDialogSeen {
    bool shown = false;
    QString caption;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QStringList buttons;
    bool modal = false;
    bool centred = false;  // on its screen
    bool stopped = false;  // the probe is gone: stop looking
};

class TDialogProbe {
public:
    // Call before the action that opens the dialog.
    TDialogProbe() : seen_(std::make_shared<TDialogSeen>()) { Poll(seen_, 0); }

    ~TDialogProbe() { seen_->stopped = true; }
    TDialogProbe(const TDialogProbe&) = delete;
    TDialogProbe& operator=(const TDialogProbe&) = delete;

    const TDialogSeen& seen() const { return *seen_; }

private:
    static void Poll(std::shared_ptr<TDialogSeen> seen, int attempt)
    {
        QTimer::singleShot(10, [seen, attempt] {
            if (seen->stopped)
                return;
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box) {
                if (attempt < 100)
                    Poll(seen, attempt + 1);
                return;
            }
            seen->shown = true;
            seen->caption = box->windowTitle();
            seen->text = box->text();
            seen->icon = box->icon();
            seen->modal = box->isModal();
            const QPoint offset = box->geometry().center() - box->screen()->availableGeometry().center();
            seen->centred = offset.manhattanLength() <= 2;
            for (QAbstractButton* b : box->buttons())
                seen->buttons << b->text();
            box->buttons().value(0)->click();
        });
    }

    std::shared_ptr<TDialogSeen> seen_;
};

}  // namespace test
