// Thousands of random entries and presses of "计算" through the real main
// window: after each, the window shows exactly what the description's rule
// (duct::design::ShownFor) says for the calculate command's outcome of the
// request the description's kRequestEntries make of the window's entries,
// the entries are as they were typed, and the process's
// memory stays flat. MONKEY_SEED and MONKEY_RUNS change the run.

#include "tests/window/dialog_probe.h"
#include "ui/form_duct.h"
#include "design/shown.h"
#include "tests/window/window_fixture.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include <QMap>

#include <memory>
#include <random>
#include <variant>

namespace {

constexpr int kWarmUpRuns = 300;       // before the memory baseline is taken
constexpr long kMaxGrowthKb = 4096;    // allowed growth of the resident set afterwards
#if defined(__SANITIZE_ADDRESS__)
// AddressSanitizer holds freed memory back in quarantine, so the resident set
// grows regardless; LeakSanitizer checks for leaks in that build instead.
constexpr bool kMemoryIsMeasurable = false;
#else
constexpr bool kMemoryIsMeasurable = true;
#endif

long ResidentKb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    }
    return 0;
}

int EnvInt(const char* name, int fallback)
{
    bool ok = false;
    const int v = qEnvironmentVariableIntValue(name, &ok);
    return ok ? v : fallback;
}

// Texts to type: the fuzz corpus's, the worked examples', sizes from the
// lists, awkward ones.
QStringList TextPool()
{
    QStringList pool{"", " ", "abc", "0", "1", "-1", "0.01", "0.001", "1e400", "1e-400", "1,5", "12.5.1",
                     "+.5", "-.", ".", "5e", "  200  ", "1e300", "1.0000001", "9e307", "\t1", "１２", "120"};
    for (const duct::examples::TWorkedExample& e : duct::examples::WorkedExamples())
        for (const std::string* text : {&e.request.diameterText, &e.request.sideLengthText, &e.request.sideWidthText,
                                        &e.request.flowText, &e.request.segmentText})
            pool << QString::fromStdString(*text);
    QDir corpus(QStringLiteral(DUCT_FUZZ_CORPUS_DIR));
    for (const char* dir : {"parse_number", "run_calculation"}) {
        for (const QFileInfo& f : QDir(corpus.filePath(QString::fromLatin1(dir))).entryInfoList(QDir::Files)) {
            QFile file(f.filePath());
            if (file.open(QIODevice::ReadOnly))
                for (const QByteArray& part : file.readAll().mid(1).split('\n'))
                    pool << QString::fromUtf8(part);
        }
    }
    return pool;
}

// The offscreen platform warns at every message box it lays out; thousands
// of those would hide everything else.
QtMessageHandler previousHandler = nullptr;
void DropLayoutWarnings(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (!message.contains(QLatin1String("propagateSizeHints")))
        previousHandler(type, context, message);
}

}  // namespace

class TestMonkey : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { previousHandler = qInstallMessageHandler(DropLayoutWarnings); }
    void cleanupTestCase() { qInstallMessageHandler(previousHandler); }

    void windowShowsWhatTheCommandGives()
    {
        const auto seed = static_cast<unsigned>(EnvInt("MONKEY_SEED", 20261215));
        const int runs = EnvInt("MONKEY_RUNS", 3000);
        qInfo("seed %u, %d runs", seed, runs);
        std::mt19937 random(seed);
        const QStringList pool = TextPool();
        auto pick = [&] {
            // Mostly texts from the pool, sometimes a random number.
            if (random() % 4 == 0)
                return QString::number(std::uniform_real_distribution<double>(-10, 60000)(random), 'g',
                                       1 + static_cast<int>(random() % 8));
            return pool.at(static_cast<int>(random() % pool.size()));
        };

        test::TWindows windows('.');
        TForm_Duct& form = windows.main;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        auto* calculate = form.findChild<QPushButton*>("Button_H_cal");
        // What the rule may change: the result edits and the mark's label.
        QStringList shownControls = test::ResultEditNames();
        shownControls << ui::Text(duct::design::kMarkLabel);
        auto shown = [&] {
            QMap<QString, QString> texts;
            for (const QString& name : shownControls) {
                if (auto* label = form.findChild<QLabel*>(name))
                    texts[name] = label->text();
                else
                    texts[name] = form.findChild<QLineEdit*>(name)->text();
            }
            return texts;
        };
        const std::string title = test::App().title().toStdString();

        long baseline = 0;
        int textsSeen = 0, messagesSeen = 0;
        for (int run = 0; run < runs; ++run) {
            if (run == kWarmUpRuns)
                baseline = ResidentKb();
            duct::design::TEntries typed;
            for (const duct::design::TRequestEntry& entry : duct::design::kRequestEntries) {
                if (duct::design::IsSwitch(entry.field))
                    typed.emplace(std::string(entry.control), random() % 2 == 0);
                else
                    typed.emplace(std::string(entry.control), pick().toStdString());
            }
            test::Enter(form, typed);

            // The request the description makes of what the window holds.
            const duct::design::TEntries entries = test::Entries(form);
            const duct::TCalcOutcome outcome = duct::RunCalculation(duct::design::RequestFrom(entries), '.');

            const QMap<QString, QString> before = shown();
            const QByteArray where = QStringLiteral("run %1: %2").arg(run).arg(test::Describe(entries)).toUtf8();

            test::TDialogProbe probe;
            QTest::mouseClick(calculate, Qt::LeftButton);
            const test::TDialogSeen& dialog = probe.seen();

            QMap<QString, QString> expectedTexts = before;
            const duct::design::TShown rule = duct::design::ShownFor(outcome, title);
            if (const auto* texts = std::get_if<duct::design::TShownTexts>(&rule)) {
                ++textsSeen;
                for (const duct::design::TControlText& change : texts->texts)
                    expectedTexts[ui::Text(change.control)] = QString::fromStdString(change.text);
                QVERIFY2(!dialog.shown, where);
            } else {
                ++messagesSeen;
                const auto& message = std::get<duct::design::TShownMessage>(rule);
                QVERIFY2(dialog.shown && dialog.caption == QString::fromStdString(message.caption) &&
                             dialog.text == QString::fromStdString(message.text),
                         where);
            }
            QVERIFY2(shown() == expectedTexts, where);
            QVERIFY2(test::Entries(form) == entries, where);
        }
        qInfo("shown: %d times new texts, %d times a message box", textsSeen, messagesSeen);
        if (kMemoryIsMeasurable && runs > kWarmUpRuns) {
            const long growth = ResidentKb() - baseline;
            qInfo("resident set grew by %ld kB after the warm-up", growth);
            QVERIFY2(growth < kMaxGrowthKb, qPrintable(QString("grew by %1 kB").arg(growth)));
        }
    }
};

int main(int argc, char** argv)
{
    return test::RunWindowTests<TestMonkey>(argc, argv);
}

#include "monkey_test.moc"
