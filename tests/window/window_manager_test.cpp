// The windows as a window manager sees them, on X11 (run under xvfb-run with
// the xcb platform): this test starts openbox on the display first, as a
// desktop would have it, with tests/window/openbox_rc.xml. The help window is a
// dialog transient for the main window, so that it stays above it and goes
// with it; the windows are centred on the screen with their frames, also when
// the window manager starts after the window shows; the schedule window
// opens within the work area and takes each keyboard's Ctrl++ from the X
// server, which go to a cell's editor while it is open. CTest runs the placing tests again on a screen smaller than the
// windows at 144 dpi, where their title bars must stay on screen.

#include "tests/window/dialog_probe.h"
#include "tests/window/window_fixture.h"
#include "ui/form_schedule.h"

#include <QProcess>
#include <QTest>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <thread>

// Last: Xlib's macros would clash with Qt's names.
#include "testing/x11/x11_window.h"

namespace {

constexpr auto kWindowManagerWait = std::chrono::seconds(10);
constexpr auto kPoll = std::chrono::milliseconds(20);
// Long enough for a window that would move on its own to have moved.
constexpr auto kSettle = std::chrono::milliseconds(500);

// openbox on the display, from before the application connects to it until
// the test ends.
class TWindowManager {
public:
    TWindowManager() : display_(XOpenDisplay(nullptr))
    {
        if (!display_)
            qFatal("no X display: run under xvfb-run");
        Start();
    }
    ~TWindowManager()
    {
        Stop();
        XCloseDisplay(display_);
    }
    TWindowManager(const TWindowManager&) = delete;
    TWindowManager& operator=(const TWindowManager&) = delete;

    Display* display() const { return display_; }

    // Starts openbox and waits until it has taken the display, windows
    // already shown included, and frames the windows mapped after. Once it
    // has taken the display it may still drop a request to map a window,
    // which then never shows, until it has started: a probe window of ours
    // asks again until it is framed.
    void Start()
    {
        pid_ = fork();
        if (pid_ == 0) {
            execlp("openbox", "openbox", "--config-file", DUCT_OPENBOX_RC, static_cast<char*>(nullptr));
            _exit(127);
        }
        const auto until = std::chrono::steady_clock::now() + kWindowManagerWait;
        const auto wait = [&] {
            if (std::chrono::steady_clock::now() > until)
                qFatal("openbox did not take the display");
            std::this_thread::sleep_for(kPoll);
        };
        while (!x11::WindowManagerRuns(display_))
            wait();
        const Window probe = XCreateSimpleWindow(display_, DefaultRootWindow(display_), 0, 0, 1, 1, 0, 0, 0);
        do {
            XMapWindow(display_, probe);
            XSync(display_, False);
            wait();
        } while (!x11::Managed(display_, probe));
        XDestroyWindow(display_, probe);
        XSync(display_, False);
    }

    void Stop()
    {
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
        XSync(display_, False);
    }

private:
    Display* display_;
    pid_t pid_ = -1;
};

TWindowManager* windowManager = nullptr;

Display* X() { return windowManager->display(); }

// Whether a frame stands where a window is placed on one axis of the work
// area: centred where it fits, else from the area's edge on; to a pixel.
bool PlacedOnAxis(int frameStart, int frameLength, int areaStart, int areaLength)
{
    if (frameLength > areaLength)
        return std::abs(frameStart - areaStart) <= 1;
    return std::abs(2 * frameStart + frameLength - (2 * areaStart + areaLength)) <= 2;
}

// Waits until the window's frame stands centred on the work area, or where
// it does not fit, from the area's top left on.
bool PlacedWithItsFrame(const QWidget& window)
{
    const Window id = window.winId();
    const x11::TRect area = x11::WorkArea(X());
    x11::TRect frame;
    const auto placed = [&] {
        XSync(X(), False);
        frame = x11::FrameGeometry(X(), id);
        return frame.height > window.height() && PlacedOnAxis(frame.x, frame.width, area.x, area.width) &&
               PlacedOnAxis(frame.y, frame.height, area.y, area.height);
    };
    if (QTest::qWaitFor(placed))
        return true;
    qWarning("%s: frame at (%d, %d), %d x %d in a work area at (%d, %d), %d x %d",
             qPrintable(window.objectName()), frame.x, frame.y, frame.width, frame.height, area.x, area.y,
             area.width, area.height);
    return false;
}

}  // namespace

class TestWindowManager : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<test::TWindows> windows_;

private slots:
    void init() { windows_ = std::make_unique<test::TWindows>('.'); }

    void cleanup() { windows_.reset(); }

    void helpIsADialogOfTheMainWindow()
    {
        windows_->main.show();
        QVERIFY(QTest::qWaitForWindowExposed(&windows_->main));
        TForm_help1& help = windows_->help;
        Window owner = 0;
        std::vector<std::string> types;
        test::TModalProbe probe([&](QWidget*) {
            if (QTest::qWaitForWindowExposed(&help)) {
                XSync(X(), False);
                owner = x11::TransientFor(X(), help.winId());
                types = x11::WindowTypes(X(), help.winId());
            }
            help.close();
        });
        QTest::mouseClick(windows_->main.findChild<QPushButton*>("Button_H_help"), Qt::LeftButton);
        QVERIFY(probe.fired());
        QCOMPARE(owner, windows_->main.winId());
        QVERIFY(!types.empty());
        QCOMPARE(types.front(), std::string("_NET_WM_WINDOW_TYPE_DIALOG"));
    }

    void mainWindowCentredWithItsFrame_data()
    {
        QTest::addColumn<bool>("windowManagerLater");
        QTest::newRow("framed as it shows -> centred") << false;
        // As a program started with the desktop may find it: the window
        // manager frames the window where it stands, so Qt sees no move.
        QTest::newRow("framed by a window manager started after it -> centred") << true;
    }

    void mainWindowCentredWithItsFrame()
    {
        QFETCH(bool, windowManagerLater);
        TForm_Duct& window = windows_->main;
        if (windowManagerLater)
            windowManager->Stop();
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        if (windowManagerLater)
            windowManager->Start();
        QVERIFY(PlacedWithItsFrame(window));
    }

    void helpWindowCentredWithItsFrame()
    {
        windows_->main.show();
        QVERIFY(QTest::qWaitForWindowExposed(&windows_->main));
        TForm_help1& help = windows_->help;
        bool placed = false;
        test::TModalProbe probe([&](QWidget*) {
            placed = QTest::qWaitForWindowExposed(&help) && PlacedWithItsFrame(help);
            help.close();
        });
        QTest::mouseClick(windows_->main.findChild<QPushButton*>("Button_H_help"), Qt::LeftButton);
        QVERIFY(probe.fired());
        QVERIFY(placed);
    }

    // The schedule window opens with its frame within the work area, so
    // that the summary under its table is on screen.
    void scheduleWindowWithinTheWorkArea()
    {
        TForm_Schedule schedule('.', test::App().title());
        schedule.show();
        QVERIFY(QTest::qWaitForWindowExposed(&schedule));
        const x11::TRect area = x11::WorkArea(X());
        x11::TRect frame;
        const auto within = [&] {
            XSync(X(), False);
            frame = x11::FrameGeometry(X(), schedule.winId());
            return frame.height > schedule.height() && frame.x >= area.x && frame.y >= area.y &&
                   frame.x + frame.width <= area.x + area.width && frame.y + frame.height <= area.y + area.height;
        };
        QVERIFY2(QTest::qWaitFor(within), qPrintable(QString("frame at (%1, %2), %3 x %4 in a work area of %5 x %6")
                                                         .arg(frame.x).arg(frame.y).arg(frame.width)
                                                         .arg(frame.height).arg(area.width).arg(area.height)));
    }

    // 插入行 by Ctrl++ as the X server gives each keyboard's way of typing
    // it to the schedule window: the keypad's +, the main keyboard's
    // Shift+=, and = without Shift, as spreadsheets take them.
    void scheduleRowInsertedByEveryCtrlPlus_data()
    {
        QTest::addColumn<QString>("keys");  // as xdotool names them
        QTest::newRow("Ctrl and the keypad's +") << "ctrl+KP_Add";
        QTest::newRow("Ctrl+Shift+= on the main keyboard") << "ctrl+shift+equal";
        QTest::newRow("Ctrl+= on the main keyboard") << "ctrl+equal";
    }

    void scheduleRowInsertedByEveryCtrlPlus()
    {
        QFETCH(QString, keys);
        TForm_Schedule schedule('.', test::App().title());
        schedule.show();
        QVERIFY(QTest::qWaitForWindowActive(&schedule));
        const int rows = schedule.model().rowCount();
        QCOMPARE(QProcess::execute("xdotool", {"key", "--clearmodifiers", keys}), 0);
        QTRY_COMPARE(schedule.model().rowCount(), rows + 1);
    }

    // While a cell is edited, the X server's keys of 插入行 and 删除行 go to
    // the editor: "77" typed in B's 风量, such a key, Enter -> B holds 77,
    // and the rows are A, B, C still.
    void scheduleRowKeysWhileEditing_data()
    {
        QTest::addColumn<QString>("keys");  // as xdotool names them
        QTest::newRow("Ctrl+-") << "ctrl+minus";
        QTest::newRow("Ctrl and the keypad's +") << "ctrl+KP_Add";
        QTest::newRow("Ctrl+Shift+= on the main keyboard") << "ctrl+shift+equal";
        QTest::newRow("Ctrl+= on the main keyboard") << "ctrl+equal";
        QTest::newRow("Insert") << "Insert";
    }

    void scheduleRowKeysWhileEditing()
    {
        QFETCH(QString, keys);
        using duct::schedule::TEntry;
        TForm_Schedule schedule('.', test::App().title());
        for (const char* id : {"A", "B", "C"}) {
            duct::schedule::TRow row;
            row.entries[TEntry::Id] = id;
            schedule.document().schedule().rows.push_back(row);
        }
        schedule.model().Reset();
        schedule.show();
        QVERIFY(QTest::qWaitForWindowActive(&schedule));
        const QModelIndex flow = schedule.model().index(1, ui::TScheduleModel::ColumnOfEntry(TEntry::Flow));
        schedule.table().setCurrentIndex(flow);
        schedule.table().setFocus();
        QCOMPARE(QProcess::execute("xdotool", {"type", "77"}), 0);
        QCOMPARE(QProcess::execute("xdotool", {"key", "--clearmodifiers", keys}), 0);
        QCOMPARE(QProcess::execute("xdotool", {"key", "Return"}), 0);
        QTRY_COMPARE(schedule.table().currentIndex().row(), 2);  // Enter came
        QCOMPARE(flow.data().toString(), QString("77"));
        QCOMPARE(schedule.model().rowCount(), 3);
    }

    // Centred when the program shows it, the window stays where the user
    // put it when it is restored after a minimise.
    void restoredWhereTheUserLeftIt()
    {
        TForm_Duct& window = windows_->main;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const Window main = window.winId();
        XSync(X(), False);
        const x11::TRect centred = x11::FrameGeometry(X(), main);
        const x11::TRect moved{centred.x / 2, centred.y / 2, centred.width, centred.height};
        x11::MoveFrame(X(), main, moved.x, moved.y);
        const auto at = [&](const x11::TRect& place) {
            XSync(X(), False);
            const x11::TRect frame = x11::FrameGeometry(X(), main);
            return frame.x == place.x && frame.y == place.y;
        };
        QTRY_VERIFY(at(moved));

        window.showMinimized();
        QTRY_VERIFY(!window.windowHandle()->isExposed());
        window.showNormal();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QTest::qWait(kSettle.count());
        QVERIFY2(at(moved), "the window moved when restored");
    }
};

int main(int argc, char** argv)
{
    TWindowManager openbox;
    windowManager = &openbox;
    return test::RunWindowTests<TestWindowManager>(argc, argv);
}

#include "window_manager_test.moc"
