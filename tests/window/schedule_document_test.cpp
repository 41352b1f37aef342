// The schedule window's files: save and open round trips, the question
// before unsaved changes are dropped, a file that cannot be read, the
// recovery of a killed process's schedule, and the calculation sheet's PDF
// read back with pdftotext.

#include "dialog_probe.h"
#include "schedule_files.h"
#include "window_fixture.h"

#include "design/schedule_design.h"
#include "schedule/schedule_csv.h"
#include "ui/calculation_sheet.h"
#include "ui/form_schedule.h"
#include "ui/schedule_document.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLockFile>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QProgressDialog>
#include <QPushButton>
#include <QTimer>
#if QT_CONFIG(process)
#include <QProcess>
#endif

#include <string>
#include <variant>

#if defined(Q_OS_UNIX)
#include <sys/stat.h>
#endif

namespace {

using duct::schedule::TEntry;
using duct::schedule::TSchedule;

const QString kWindowName = ui::Text(duct::design::kScheduleWindowCaption);

TSchedule Read(std::string_view bytes)
{
    auto read = duct::schedule::ReadSchedule(bytes, '.');
    Q_ASSERT(std::holds_alternative<TSchedule>(read));
    return std::get<TSchedule>(std::move(read));
}

QByteArray FileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void WriteFile(const QString& path, std::string_view bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

// `rows` round ducts S1, S2, ..., each 500 mm across and 20 m long, with
// flows 1001, 1002, ... m³/h: a schedule as long as a test needs.
TSchedule RoundDucts(int rows)
{
    TSchedule schedule;
    for (int i = 1; i <= rows; ++i) {
        duct::schedule::TRow row;
        row.entries[TEntry::Id] = QStringLiteral("S%1").arg(i).toStdString();
        row.entries[TEntry::Shape] = "圆形";
        row.entries[TEntry::Diameter] = "500";
        row.entries[TEntry::Flow] = QString::number(1000 + i).toStdString();
        row.entries[TEntry::Length] = "20";
        schedule.rows.push_back(row);
    }
    return schedule;
}

// Presses the button of the next message box whose text is `button`, and
// records the box.
class TAnswer {
public:
    explicit TAnswer(const QString& button)
        : probe_([this, button](QWidget* w) {
              auto* box = qobject_cast<QMessageBox*>(w);
              if (!box) {
                  w->close();
                  return;
              }
              text_ = box->text();
              for (QAbstractButton* b : box->buttons())
                  buttons_ << b->text();
              for (QAbstractButton* b : box->buttons())
                  if (b->text() == button) {
                      b->click();
                      return;
                  }
              box->reject();
          })
    {
    }
    bool fired() const { return probe_.fired(); }
    const QString& text() const { return text_; }
    const QStringList& buttons() const { return buttons_; }

private:
    QString text_;
    QStringList buttons_;
    test::TModalProbe probe_;
};

}  // namespace

class TScheduleDocumentTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        QCoreApplication::setApplicationName(QStringLiteral("DuctCalc"));
        QVERIFY(dir_.isValid());
    }

    // Each test from a clean state: no recovery file, no recent files.
    void init()
    {
        QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + QStringLiteral("/recovery"))
            .removeRecursively();
        ui::TScheduleDocument(nullptr, kWindowName, '.').ClearRecentFiles();
    }

    void saveAndOpenRoundTrip()
    {
        ui::TScheduleDocument document(nullptr, kWindowName, '.');
        QSignalSpy replaced(&document, &ui::TScheduleDocument::scheduleReplaced);
        QCOMPARE(document.Title(), QStringLiteral("未命名 - ") + kWindowName);
        document.schedule() = Read(duct::test::files::kSystemCsv);
        document.schedule().settings.aspectLimit = std::string(1, '3');  // not = "3": GCC 12's false -Wrestrict
        document.schedule().rows[1].entries[TEntry::Note] = "弯头 2 个, \"消声器\"\t=1+1";
        document.MarkChanged();
        QVERIFY(document.modified());
        QCOMPARE(document.Title(), QStringLiteral("未命名* - ") + kWindowName);

        const QString path = dir_.filePath(QStringLiteral("送风 系统.csv"));
        QVERIFY(document.SaveTo(path));
        QVERIFY(!document.modified());
        QCOMPARE(document.filePath(), path);
        QCOMPARE(document.Title(), QStringLiteral("送风 系统.csv - ") + kWindowName);
        QCOMPARE(document.RecentFiles().value(0), path);

        ui::TScheduleDocument opened(nullptr, kWindowName, '.');
        QSignalSpy openedReplaced(&opened, &ui::TScheduleDocument::scheduleReplaced);
        QVERIFY(opened.OpenFile(path));
        QCOMPARE(openedReplaced.count(), 1);
        QVERIFY(opened.schedule() == document.schedule());
        QVERIFY(!opened.modified());
        QCOMPARE(opened.filePath(), path);

        // Saved again over itself: what is read back is the change.
        opened.schedule().rows[0].entries[TEntry::Flow] = "12000";
        opened.MarkChanged();
        QVERIFY(opened.Save());
        ui::TScheduleDocument again(nullptr, kWindowName, '.');
        QVERIFY(again.OpenFile(path));
        QVERIFY(again.schedule() == opened.schedule());
        QCOMPARE(replaced.count(), 0);
    }

    // With the decimal comma of a window under such a locale: the file has
    // the full stop, the schedule in memory the comma.
    void roundTripWithDecimalComma()
    {
        ui::TScheduleDocument document(nullptr, kWindowName, ',');
        document.schedule() = Read(duct::test::files::kSystemCsv);
        document.schedule().rows[0].entries[TEntry::Length] = "12,5";
        document.MarkChanged();
        const QString path = dir_.filePath(QStringLiteral("comma.csv"));
        QVERIFY(document.SaveTo(path));
        QVERIFY(FileBytes(path).contains(",12.5,"));
        ui::TScheduleDocument opened(nullptr, kWindowName, ',');
        QVERIFY(opened.OpenFile(path));
        QVERIFY(opened.schedule() == document.schedule());
    }

    // 另存为 with a name typed without a suffix: saved with the filter's
    // ".csv"; one typed with its own keeps it.
    void saveAsAddsTheSuffix_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("saved");
        QTest::newRow("none") << QStringLiteral("风管 测试一") << QStringLiteral("风管 测试一.csv");
        QTest::newRow("its own") << QStringLiteral("系统.txt") << QStringLiteral("系统.txt");
    }

    void saveAsAddsTheSuffix()
    {
        QFETCH(QString, typed);
        QFETCH(QString, saved);
        ui::TScheduleDocument document(nullptr, kWindowName, '.');
        document.schedule() = Read(duct::test::files::kSystemCsv);
        document.MarkChanged();
        const QString typedPath = dir_.filePath(typed);
        // Qt's own dialog, which takes a name typed as a user would, on
        // Windows too.
        QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
        const auto native = qScopeGuard([] { QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs, false); });
        test::TModalProbe probe([&typedPath](QWidget* w) {
            auto* dialog = qobject_cast<QFileDialog*>(w);
            if (!dialog) {
                w->close();
                return;
            }
            dialog->selectFile(typedPath);
            static_cast<QDialog*>(dialog)->accept();  // as its 保存 button
        });
        QVERIFY(document.Save());
        QVERIFY(probe.fired());
        QCOMPARE(document.filePath(), dir_.filePath(saved));
        QVERIFY(QFile::exists(dir_.filePath(saved)));
    }

    void failedSaveKeepsTheSchedule()
    {
        ui::TScheduleDocument document(nullptr, kWindowName, '.');
        document.schedule() = Read(duct::test::files::kSystemCsv);
        document.MarkChanged();
        test::TDialogProbe probe;
        QVERIFY(!document.SaveTo(dir_.filePath(QStringLiteral("no such folder/a.csv"))));
        QVERIFY(probe.seen().shown);
        QVERIFY(probe.seen().text.contains(QStringLiteral("a.csv")));
        QVERIFY(document.modified());
        QVERIFY(document.filePath().isEmpty());
    }

    void unsavedChangesQuestion_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<bool>("dropped");  // New() went on
        QTest::addColumn<bool>("written");  // the change is in the file
        QTest::newRow("保存") << QStringLiteral("保存") << true << true;
        QTest::newRow("不保存") << QStringLiteral("不保存") << true << false;
        QTest::newRow("取消") << QStringLiteral("取消") << false << false;
    }

    void unsavedChangesQuestion()
    {
        QFETCH(QString, button);
        QFETCH(bool, dropped);
        QFETCH(bool, written);
        const QString path = dir_.filePath(QStringLiteral("question.csv"));
        WriteFile(path, duct::test::files::kSystemCsv);
        ui::TScheduleDocument document(nullptr, kWindowName, '.');
        QVERIFY(document.OpenFile(path));
        const TSchedule saved = document.schedule();
        document.schedule().rows[0].entries[TEntry::Note] = "改过";
        document.MarkChanged();
        const TSchedule changed = document.schedule();

        TAnswer answer(button);
        QCOMPARE(document.New(), dropped);
        QVERIFY(answer.fired());
        QStringList buttons = answer.buttons();  // in the platform's order
        buttons.sort();
        QStringList asked{QStringLiteral("保存"), QStringLiteral("不保存"), QStringLiteral("取消")};
        asked.sort();
        QCOMPARE(buttons, asked);
        QVERIFY(answer.text().contains(QStringLiteral("question.csv")));
        QVERIFY(document.schedule() == (dropped ? TSchedule{} : changed));
        QCOMPARE(document.modified(), !dropped);
        ui::TScheduleDocument reread(nullptr, kWindowName, '.');
        QVERIFY(reread.OpenFile(path));
        QVERIFY(reread.schedule() == (written ? changed : saved));
    }

    void noQuestionWithoutChanges()
    {
        ui::TScheduleDocument document(nullptr, kWindowName, '.');
        document.schedule() = Read(duct::test::files::kSystemCsv);
        test::TDialogProbe probe;
        QVERIFY(document.MayClose());
        QVERIFY(!probe.seen().shown);
    }

    // A malformed file and one that is not there: the message names the
    // file and, for the malformed one, the core's line and column; the open
    // schedule, its file and its changes stay.
    void unreadableFileKeepsTheSchedule_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes");  // empty: no file
        QTest::newRow("unclosed quote") << QStringLiteral("坏.csv") << QByteArray("编号,风量(m3/h)\r\nA,\"100\r\nB,2\r\n");
        QTest::newRow("GBK bytes") << QStringLiteral("gbk.csv") << QByteArray("\xb1\xe0\xba\xc5,flow\r\n");
        QTest::newRow("no file") << QStringLiteral("missing.csv") << QByteArray();
    }

    void unreadableFileKeepsTheSchedule()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        const QString good = dir_.filePath(QStringLiteral("good.csv"));
        WriteFile(good, duct::test::files::kSystemCsv);
        const QString bad = dir_.filePath(name);
        QFile::remove(bad);
        if (!bytes.isEmpty())
            WriteFile(bad, std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));

        ui::TScheduleDocument document(nullptr, kWindowName, '.');
        QVERIFY(document.OpenFile(good));
        const TSchedule before = document.schedule();
        test::TDialogProbe probe;
        QVERIFY(!document.OpenFile(bad));
        QVERIFY(probe.seen().shown);
        QVERIFY2(probe.seen().text.contains(name), qPrintable(probe.seen().text));
        if (!bytes.isEmpty()) {
            const auto read = duct::schedule::ReadSchedule(
                std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())), '.');
            const QString where =
                QString::fromStdString(duct::schedule::FileErrorText(std::get<duct::schedule::TFileError>(read)));
            QVERIFY2(probe.seen().text.contains(where), qPrintable(probe.seen().text));
        }
        QVERIFY(document.schedule() == before);
        QCOMPARE(document.filePath(), good);
        QVERIFY(!document.modified());
    }

#if defined(Q_OS_UNIX)
    // 取消 while a file is read: the schedule open before stays. The file
    // is a FIFO that nothing writes to until then, so the read is still
    // going when the progress dialog comes up.
    void cancelledOpenKeepsTheSchedule()
    {
        const QString good = dir_.filePath(QStringLiteral("before.csv"));
        WriteFile(good, duct::test::files::kSystemCsv);
        const QString fifo = dir_.filePath(QStringLiteral("slow.csv"));
        QVERIFY(::mkfifo(QFile::encodeName(fifo).constData(), 0600) == 0);
        ui::TScheduleDocument document(nullptr, kWindowName, '.');
        QVERIFY(document.OpenFile(good));
        const TSchedule before = document.schedule();

        bool cancelled = false;
        QTimer poll;
        connect(&poll, &QTimer::timeout, this, [&] {
            if (auto* progress = qobject_cast<QProgressDialog*>(QApplication::activeModalWidget());
                progress && progress->isVisible()) {
                poll.stop();
                for (QPushButton* button : progress->findChildren<QPushButton*>())
                    if (button->text() == QStringLiteral("取消"))
                        button->click();
                cancelled = true;
            }
        });
        poll.start(10);
        QTimer::singleShot(20000, &poll, &QTimer::stop);  // no dialog: the test fails below
        QVERIFY(!document.OpenFile(fifo));
        QVERIFY(cancelled);
        QVERIFY(document.schedule() == before);
        QCOMPARE(document.filePath(), good);
        // Let the reading thread end.
        QFile writer(fifo);
        QVERIFY(writer.open(QIODevice::WriteOnly));
        writer.close();
    }
#endif

#if QT_CONFIG(process)
    // A process with a change kept in its recovery file, killed: the next
    // start offers it; 恢复 brings back the change with its file's name,
    // unsaved; 放弃 drops it. While the process runs, its file is not offered.
    void recoveryAfterAKilledProcess_data()
    {
        QTest::addColumn<QString>("button");
        QTest::newRow("恢复") << QStringLiteral("恢复");
        QTest::newRow("放弃") << QStringLiteral("放弃");
    }

    void recoveryAfterAKilledProcess()
    {
        QFETCH(QString, button);
        const QString path = dir_.filePath(QStringLiteral("killed.csv"));
        WriteFile(path, duct::test::files::kSystemCsv);
        const std::string typed = "输入未保存";
        QProcess writer;
        writer.start(QStringLiteral(DUCT_RECOVERY_WRITER), {path, QString::fromStdString(typed)});
        QVERIFY(writer.waitForStarted());
        QVERIFY2(writer.waitForReadyRead(10000), writer.readAllStandardError().constData());
        QCOMPARE(writer.readAllStandardOutput().trimmed(), QByteArray("kept"));

        {
            ui::TScheduleDocument running(nullptr, kWindowName, '.');
            test::TDialogProbe probe;
            QVERIFY(!running.OfferRecovery());
            QVERIFY(!probe.seen().shown);
        }

        writer.kill();  // SIGKILL: nothing of the process runs after it
        QVERIFY(writer.waitForFinished());

        TForm_Schedule form('.', kWindowName);
        ui::TScheduleDocument& document = form.document();
        TAnswer answer(button);
        const bool restore = button == QStringLiteral("恢复");
        QCOMPARE(document.OfferRecovery(), restore);
        QVERIFY(answer.fired());
        QVERIFY(answer.text().contains(QStringLiteral("killed.csv")));
        // When it was kept, as a Chinese date and time, whatever the locale.
        QVERIFY2(answer.text().contains(QRegularExpression(QStringLiteral("（\\d{4}/\\d{1,2}/\\d{1,2} \\d{1,2}:\\d{2}）"))),
                 qPrintable(answer.text()));
        QVERIFY2(!QString(answer.text()).remove(QStringLiteral("killed.csv")).contains(QRegularExpression(QStringLiteral("[A-Za-z]"))),
                 qPrintable(answer.text()));
        if (restore) {
            TSchedule expected = Read(duct::test::files::kSystemCsv);
            expected.rows[0].entries[TEntry::Note] = typed;
            QVERIFY(document.schedule() == expected);
            QVERIFY(document.modified());
            QCOMPARE(document.filePath(), path);
            QVERIFY(QFile::exists(document.RecoveryFilePath()));  // kept again, as this process's
            // Unsaved until saved: an edit and its undo leave the mark.
            QVERIFY(form.windowTitle().startsWith(QStringLiteral("killed.csv*")));
            QVERIFY(form.model().setData(form.model().index(0, ui::TScheduleModel::ColumnOfEntry(TEntry::Note)),
                                         QStringLiteral("再改"), Qt::EditRole));
            form.model().undoStack().undo();
            QVERIFY(document.modified());
            QVERIFY(form.windowTitle().startsWith(QStringLiteral("killed.csv*")));
        }
        // Offered once: restored or dropped, it is gone.
        ui::TScheduleDocument next(nullptr, kWindowName, '.');
        test::TDialogProbe probe;
        QVERIFY(!next.OfferRecovery());
        QVERIFY(!probe.seen().shown);
    }

#endif

    // A session killed whose process id is this process's (an id repeats
    // after a reboot, in a container, under Wine): its files, whether named
    // by that id alone or by more, locked in that id, are this session's to
    // offer and none of its own. A session meanwhile keeps its own changes
    // elsewhere, and its close with 不保存 leaves them; the next offers
    // them.
    void recoveryOfASessionWithThisProcessId_data()
    {
        QTest::addColumn<QString>("suffix");
        QTest::newRow("the id alone") << QString();
        QTest::newRow("the id and more") << QStringLiteral("-before");
    }

    void recoveryOfASessionWithThisProcessId()
    {
        QFETCH(QString, suffix);
        const QString base = RecoveryFolder() + QStringLiteral("/schedule-") +
                             QString::number(QCoreApplication::applicationPid()) + suffix;
        TSchedule typed = Read(duct::test::files::kSystemCsv);
        typed.rows[0].entries[TEntry::Note] = "崩溃前输入";
        const QString path = dir_.filePath(QStringLiteral("同号.csv"));
        WriteFile(path, duct::test::files::kSystemCsv);
        LeaveKilledSession(base, typed, path);
        const QByteArray kept = FileBytes(base + QStringLiteral(".csv"));

        {
            ui::TScheduleDocument meanwhile(nullptr, kWindowName, '.');
            meanwhile.schedule() = Read(duct::test::files::kSystemCsv);
            meanwhile.MarkChanged();
            QVERIFY(meanwhile.RecoveryFilePath() != base + QStringLiteral(".csv"));
            QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(meanwhile.RecoveryFilePath()), 5000);
            TAnswer answer(QStringLiteral("不保存"));
            QVERIFY(meanwhile.MayClose());
        }
        QCOMPARE(FileBytes(base + QStringLiteral(".csv")), kept);
        QVERIFY(QFile::exists(base + QStringLiteral(".path")));

        ui::TScheduleDocument next(nullptr, kWindowName, '.');
        TAnswer answer(QStringLiteral("恢复"));
        QVERIFY(next.OfferRecovery());
        QVERIFY(answer.fired());
        QVERIFY(answer.text().contains(QStringLiteral("同号.csv")));
        QVERIFY(next.schedule() == typed);
        QCOMPARE(next.filePath(), path);
        QVERIFY(next.modified());
        QVERIFY(QFile::exists(next.RecoveryFilePath()));
        QVERIFY(!QFile::exists(base + QStringLiteral(".csv")));
    }

    // DuctCalc --schedule FILE: FILE opened where nothing is restored; after
    // 恢复, a message names FILE as not opened.
    void startWithAFile_data()
    {
        QTest::addColumn<bool>("crashed");
        QTest::newRow("no crash") << false;
        QTest::newRow("crash, 恢复") << true;
    }

    void startWithAFile()
    {
        QFETCH(bool, crashed);
        const QString asked = dir_.filePath(QStringLiteral("所点.csv"));
        WriteFile(asked, duct::test::files::kFaultsCsv);
        if (crashed)
            LeaveKilledSession(RecoveryFolder() + QStringLiteral("/schedule-killed"), Read(duct::test::files::kSystemCsv),
                               {});

        // Answers each box: 恢复 where offered, else 确定; records their texts.
        QStringList texts;
        QTimer answer;
        connect(&answer, &QTimer::timeout, this, [&texts] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box || !box->isVisible())
                return;
            texts << box->text();
            for (const QString& caption : {QStringLiteral("恢复"), QStringLiteral("确定")})
                for (QAbstractButton* button : box->buttons())
                    if (button->text() == caption) {
                        button->click();
                        return;
                    }
        });
        answer.start(10);
        ui::TScheduleDocument document(nullptr, kWindowName, '.');
        document.Start(asked);
        answer.stop();
        if (!crashed) {
            QVERIFY(texts.isEmpty());
            QCOMPARE(document.filePath(), asked);
            return;
        }
        QCOMPARE(texts.size(), 2);
        QVERIFY(texts[0].contains(QStringLiteral("是否恢复")));
        QVERIFY2(texts[1].contains(QStringLiteral("未打开“所点.csv”")), qPrintable(texts[1]));
        QVERIFY(document.schedule() == Read(duct::test::files::kSystemCsv));
    }

    // A change is kept a moment later, and a save or a close removes it.
    void recoveryFileFollowsChanges()
    {
        ui::TScheduleDocument document(nullptr, kWindowName, '.');
        document.schedule() = Read(duct::test::files::kSystemCsv);
        document.MarkChanged();
        QVERIFY(!QFile::exists(document.RecoveryFilePath()));
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(document.RecoveryFilePath()), 5000);
        QVERIFY(Read(FileBytes(document.RecoveryFilePath()).toStdString()) == document.schedule());
        QVERIFY(document.SaveTo(dir_.filePath(QStringLiteral("kept.csv"))));
        QVERIFY(!QFile::exists(document.RecoveryFilePath()));

        document.schedule().rows.pop_back();
        document.MarkChanged();
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(document.RecoveryFilePath()), 5000);
        TAnswer answer(QStringLiteral("不保存"));
        QVERIFY(document.MayClose());
        QVERIFY(!QFile::exists(document.RecoveryFilePath()));
    }

    // 取消 while a long sheet is drawn: a progress dialog offers it, and
    // the file already at the path stays as it was. Long enough to be drawn
    // still when the dialog shows, a moment after it starts, on any machine:
    // 取消 ends it there.
    void calculationSheetCancelled()
    {
        constexpr int kRows = 20'000;
        TSchedule schedule = RoundDucts(kRows);
        const ui::TScheduleModel model(schedule, '.');
        const QString pdf = dir_.filePath(QStringLiteral("cancelled.pdf"));
        WriteFile(pdf, "the sheet before");

        bool cancelled = false;
        QTimer poll;
        connect(&poll, &QTimer::timeout, this, [&] {
            for (QWidget* window : QApplication::topLevelWidgets())
                if (auto* progress = qobject_cast<QProgressDialog*>(window); progress && progress->value() > 0)
                    for (QPushButton* button : progress->findChildren<QPushButton*>())
                        if (button->text() == QStringLiteral("取消")) {
                            poll.stop();
                            button->click();
                            cancelled = true;
                        }
        });
        poll.start(1);
        const ui::TSheetOutcome outcome = ui::WriteCalculationSheet(model, QStringLiteral("long.csv"), pdf);
        poll.stop();
        QVERIFY(cancelled);
        QVERIFY(std::holds_alternative<ui::TSheetCancelled>(outcome));
        QCOMPARE(FileBytes(pdf), QByteArray("the sheet before"));
    }

#if QT_CONFIG(process)
    // The sheet of the checked-in schedules, read back: every row's entries'
    // and results' digits on the row's line, the summary, the settings, the
    // model's constants, and Chinese text as text.
    void calculationSheetReadsBack()
    {
        TSchedule schedule = Read(duct::test::files::kSystemCsv);
        for (const auto& row : Read(duct::test::files::kFaultsCsv).rows)
            schedule.rows.push_back(row);
        const QString pdf = dir_.filePath(QStringLiteral("计算书.pdf"));
        const ui::TScheduleModel model(schedule, '.');
        QVERIFY(std::holds_alternative<ui::TSheetWritten>(ui::WriteCalculationSheet(model, QStringLiteral("system.csv"), pdf)));
        const QString text = PdfText(pdf);
        QVERIFY(text.contains(QStringLiteral("计算书")));
        QVERIFY(text.contains(QStringLiteral("system.csv")));

        const auto computed = duct::schedule::ComputeSchedule(schedule, duct::design::StandardSizes(), '.');
        const auto& outcome = std::get<duct::schedule::TScheduleOutcome>(computed);
        for (std::size_t i = 0; i < schedule.rows.size(); ++i)
            QVERIFY2(NumbersOnALine(text, schedule, outcome, i), qPrintable(QStringLiteral("row %1").arg(i + 1)));
        // A size, chosen or not, on one line: its column is as wide as it.
        for (std::size_t i = 0; i < schedule.rows.size(); ++i) {
            const QString size = QString::fromStdString(
                duct::design::ShownRow(outcome, i, '.').cells[static_cast<std::size_t>(duct::design::TScheduleResult::Size)]);
            QVERIFY2(size.isEmpty() || text.contains(size), qPrintable(QStringLiteral("row %1: %2").arg(i + 1).arg(size)));
        }
        const QString flat = QString(text).remove(QRegularExpression(QStringLiteral("\\s")));
        const QString summary = QString::fromStdString(duct::design::ShownSummary(schedule, outcome, '.'));
        QVERIFY2(flat.contains(QString(summary).remove(QRegularExpression(QStringLiteral("\\s")))), qPrintable(flat));
        for (const auto& setting : duct::design::ScheduleSettings())
            QVERIFY(flat.contains(ui::Text(setting.caption)));
        QVERIFY(flat.contains(QString::number(duct::kWallRoughness, 'g', 12)));
        QVERIFY(flat.contains(QString::number(duct::kAirDensity, 'g', 12)));
        // ν as written by hand, no exponent, read back to its value.
        const auto viscosity = QRegularExpression(QStringLiteral("ν=([0-9.]+)m")).match(flat);
        QVERIFY2(viscosity.hasMatch(), qPrintable(flat));
        QCOMPARE(viscosity.captured(1).toDouble(), duct::kAirViscosity);
        QVERIFY(flat.contains(QStringLiteral("Colebrook")));
        // Each row's messages, which wrap in their cell.
        const QString raw = QString(PdfText(pdf, false)).remove(QRegularExpression(QStringLiteral("\\s")));
        for (std::size_t i = 0; i < schedule.rows.size(); ++i) {
            const QString message = QString::fromStdString(duct::design::ShownRow(outcome, i, '.').cells.back())
                                        .remove(QRegularExpression(QStringLiteral("\\s")));
            QVERIFY2(raw.contains(message), qPrintable(QStringLiteral("row %1: %2").arg(i + 1).arg(message)));
        }

        // Every face embedded.
        QProcess fonts;
        fonts.start(QStringLiteral("pdffonts"), {pdf});
        QVERIFY(fonts.waitForFinished());
        const QStringList fontLines = QString::fromUtf8(fonts.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
        QVERIFY(fontLines.size() > 2);
        for (const QString& line : fontLines.mid(2))
            QVERIFY2(line.contains(QRegularExpression(QStringLiteral("\\byes\\s+(yes|no)\\s+(yes|no)\\s+\\d+"))),
                     qPrintable(line));
    }

    // A schedule longer than a page: A4 landscape pages, each with the
    // table's header.
    void calculationSheetPaginates()
    {
        constexpr int kRows = 150;
        TSchedule schedule = RoundDucts(kRows);
        const QString pdf = dir_.filePath(QStringLiteral("long.pdf"));
        const ui::TScheduleModel model(schedule, '.');
        QVERIFY(std::holds_alternative<ui::TSheetWritten>(ui::WriteCalculationSheet(model, {}, pdf)));
        QProcess info;
        info.start(QStringLiteral("pdfinfo"), {pdf});
        QVERIFY(info.waitForFinished());
        const QString about = QString::fromUtf8(info.readAllStandardOutput());
        const auto pages = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(about);
        QVERIFY(pages.hasMatch());
        const int pageCount = pages.captured(1).toInt();
        QVERIFY(pageCount > 1);
        QVERIFY2(about.contains(QRegularExpression(QStringLiteral("Page size:\\s+84[12](\\.\\d+)? x 595(\\.\\d+)? pts"))),
                 qPrintable(about));
        const QString text = PdfText(pdf);
        const QString caption = ui::Text(duct::design::ColumnOf(duct::design::TScheduleResult::ToFan).caption);
        const QString raw = PdfText(pdf, false).remove(QRegularExpression(QStringLiteral("\\s")));
        QCOMPARE(raw.count(QString(caption).remove(QRegularExpression(QStringLiteral("\\s")))), pageCount);
        for (int page = 1; page <= pageCount; ++page)
            QVERIFY2(raw.contains(QStringLiteral("第%1页共%2页").arg(page).arg(pageCount)), qPrintable(QString::number(page)));
        for (int i = 1; i <= kRows; ++i)
            QVERIFY2(text.contains(QRegularExpression(QStringLiteral("(^|\\s)S%1\\s").arg(i))), qPrintable(QString::number(i)));
    }

    // Text longer than its cell: a note of a page's worth, and a row taller
    // than a page (a 20,000-character note, a 6,000-character id): every
    // character on the sheet, the tall row going on over the pages, its
    // numbers on its first; a shape typed in English whole.
    void calculationSheetKeepsLongText()
    {
        TSchedule schedule = Read(duct::test::files::kSystemCsv);
        QString note;
        for (int i = 1; i <= 14; ++i)
            note += QStringLiteral("第%1处：防火阀一个，吊顶内安装，外包保温。").arg(i);
        schedule.rows[1].entries[TEntry::Note] = note.toStdString();
        schedule.rows[2].entries[TEntry::Shape] = "rectangular";
        duct::schedule::TRow tall = schedule.rows[0];
        tall.entries[TEntry::Id] = std::string(6000, 'Q');
        tall.entries[TEntry::Joins] = schedule.rows[0].entries[TEntry::Id];
        tall.entries[TEntry::Note] = QString(20000, QChar(u'阀')).toStdString();
        schedule.rows.push_back(tall);
        const QString pdf = dir_.filePath(QStringLiteral("long-note.pdf"));
        const ui::TScheduleModel model(schedule, '.');
        QVERIFY(std::holds_alternative<ui::TSheetWritten>(ui::WriteCalculationSheet(model, {}, pdf)));
        const QString raw = PdfText(pdf, false).remove(QRegularExpression(QStringLiteral("\\s")));
        for (int i = 1; i <= 14; ++i)
            QVERIFY2(raw.contains(QStringLiteral("第%1处：防火阀一个，吊顶内安装，外包保温。").arg(i)), qPrintable(QString::number(i)));
        QCOMPARE(raw.count(QChar(u'阀')), 20000 + 14);
        QCOMPARE(raw.count(QLatin1Char('Q')), 6000);
        const QString text = PdfText(pdf);
        QVERIFY(text.contains(QStringLiteral("rectangular")));
        const auto& outcome = model.outcome();
        QVERIFY(NumbersOnALine(text, schedule, outcome, schedule.rows.size() - 1));
    }
#endif

private:
#if QT_CONFIG(process)
    // Whether row `i`'s number cells, entries and results, stand in order
    // on one line of `text` (pdftotext -layout).
    static bool NumbersOnALine(const QString& text, const TSchedule& schedule,
                               const duct::schedule::TScheduleOutcome& outcome, std::size_t i)
    {
        const auto columns = duct::design::ScheduleColumns();
        QStringList numbers;
        const auto shown = duct::design::ShownRow(outcome, i, '.');
        for (std::size_t c = 0; c < columns.size(); ++c) {
            if (!columns[c].numeric)
                continue;
            const std::string cell = c < duct::schedule::kEntryCount ? schedule.rows[i].entries[static_cast<TEntry>(c)]
                                                                      : shown.cells[c - duct::schedule::kEntryCount];
            if (!cell.empty())
                numbers << QRegularExpression::escape(QString::fromStdString(cell));
        }
        const QRegularExpression row(QStringLiteral("(^|\\s)") + numbers.join(QStringLiteral("\\s+.*")) +
                                     QStringLiteral("(\\s|$)"));
        for (const QString& line : text.split(QLatin1Char('\n')))
            if (row.match(line).hasMatch())
                return true;
        return false;
    }
#endif

    static QString RecoveryFolder()
    {
        return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + QStringLiteral("/recovery");
    }

    // What a session killed leaves at `base`: its schedule, the path it had,
    // and its lock, as this process writes one, unheld.
    static void LeaveKilledSession(const QString& base, const TSchedule& schedule, const QString& path)
    {
        QVERIFY(QDir().mkpath(RecoveryFolder()));
        WriteFile(base + QStringLiteral(".csv"),
                  duct::schedule::WriteSchedule(schedule, nullptr, duct::schedule::TFileKind::Csv, '.'));
        WriteFile(base + QStringLiteral(".path"), path.toStdString());
        const QString taken = RecoveryFolder() + QStringLiteral("/taken.lock");
        QLockFile lock(taken);
        QVERIFY(lock.tryLock(0));
        WriteFile(base + QStringLiteral(".lock"), FileBytes(taken).toStdString());
    }

#if QT_CONFIG(process)
    // pdftotext's text: laid out as on the page, or in reading order.
    static QString PdfText(const QString& pdf, bool layout = true)
    {
        QProcess process;
        QStringList arguments{QStringLiteral("-enc"), QStringLiteral("UTF-8"), pdf, QStringLiteral("-")};
        if (layout)
            arguments.prepend(QStringLiteral("-layout"));
        process.start(QStringLiteral("pdftotext"), arguments);
        if (!process.waitForFinished() || process.exitCode() != 0)
            return {};
        return QString::fromUtf8(process.readAllStandardOutput());
    }
#endif

    QTemporaryDir dir_;
};

int main(int argc, char** argv)
{
    return test::RunWindowTests<TScheduleDocumentTest>(argc, argv);
}

#include "schedule_document_test.moc"
