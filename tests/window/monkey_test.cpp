// Thousands of random entries and presses of "计算" through the real main
// window: after each, the window shows exactly what the calculate command
// gives for the same request, the entries are as they were typed, and the
// process's memory stays flat. MONKEY_SEED and MONKEY_RUNS change the run.

#include "dialog_probe.h"
#include "form_duct.h"
#include "shell_rules.h"
#include "window_fixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>

#include <memory>
#include <random>
#include <variant>

namespace {

const QString kLabel9Caption = QStringLiteral("方管边宽(mm)");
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

// Texts to type: the fuzz corpus's, sizes from the lists, awkward ones.
QStringList TextPool()
{
    QStringList pool{"", " ", "abc", "0", "1", "-1", "0.01", "0.001", "1e400", "1e-400", "1,5", "12.5.1",
                     "+.5", "-.", ".", "5e", "  200  ", "1e300", "1.0000001", "9e307", "\t1", "１２",
                     "200", "500", "1000", "2000", "120", "100", "5000", "50000", "20", "100"};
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
        auto* round = form.findChild<QRadioButton*>("RadioButton_yuan");
        auto* rect = form.findChild<QRadioButton*>("RadioButton_fang");
        auto* diameter = form.findChild<QComboBox*>("ComboBox_D");
        auto* length = form.findChild<QComboBox*>("ComboBox_L");
        auto* width = form.findChild<QComboBox*>("ComboBox_W");
        auto* flow = form.findChild<QLineEdit*>("Edit_InG");
        auto* segmentOn = form.findChild<QCheckBox*>("CheckBox_L");
        auto* segment = form.findChild<QLineEdit*>("Edit_InL");
        auto* label9 = form.findChild<QLabel*>("Label9");
        auto* calculate = form.findChild<QPushButton*>("Button_H_cal");
        std::vector<QLineEdit*> results;
        for (const QString& name : test::ResultEditNames())
            results.push_back(form.findChild<QLineEdit*>(name));
        auto shown = [&] {
            QStringList texts;
            for (QLineEdit* e : results)
                texts << e->text();
            return texts;
        };
        const QString title = test::App().title();

        long baseline = 0;
        int resultsSeen = 0, stopsSeen = 0, errorsSeen = 0;
        for (int run = 0; run < runs; ++run) {
            if (run == kWarmUpRuns)
                baseline = ResidentKb();
            (random() % 2 ? round : rect)->setChecked(true);
            diameter->setEditText(pick());
            length->setEditText(pick());
            width->setEditText(pick());
            flow->setText(pick());
            segmentOn->setChecked(random() % 2);
            segment->setText(pick());

            duct::TCalcRequest request;
            request.shape = round->isChecked() ? duct::TDuctShape::Round : duct::TDuctShape::Rectangular;
            request.diameterText = diameter->currentText().toStdString();
            request.sideLengthText = length->currentText().toStdString();
            request.sideWidthText = width->currentText().toStdString();
            request.flowText = flow->text().toStdString();
            request.segmentOn = segmentOn->isChecked();
            request.segmentText = segment->text().toStdString();
            const duct::TCalcOutcome expected = duct::RunCalculation(request, '.');

            const QStringList entries{diameter->currentText(), length->currentText(), width->currentText(),
                                      flow->text(), segment->text()};
            const QStringList before = shown();
            const QString label9Before = label9->text();
            const QByteArray where = QStringLiteral("run %1: D '%2' L '%3' W '%4' G '%5' seg %6 '%7'")
                                         .arg(run)
                                         .arg(entries[0], entries[1], entries[2], entries[3])
                                         .arg(request.segmentOn)
                                         .arg(entries[4])
                                         .toUtf8();

            test::TDialogProbe probe;
            QTest::mouseClick(calculate, Qt::LeftButton);
            const test::TDialogSeen& dialog = probe.seen();

            if (const auto* texts = std::get_if<duct::TResultTexts>(&expected)) {
                ++resultsSeen;
                QStringList written;
                for (const duct::TResultField field : duct::kResultFields)
                    written << QString::fromStdString((*texts)[field]);
                QVERIFY2(shown() == written, where);
                QVERIFY2(label9->text() == kLabel9Caption, where);
                QVERIFY2(!dialog.shown, where);
            } else if (const auto* stop = std::get_if<duct::TStop>(&expected)) {
                ++stopsSeen;
                const QString message = QString::fromStdString(stop->message);
                if (stop->kind == duct::TStopKind::NoConvergence) {
                    QVERIFY2(!dialog.shown && label9->text() == message, where);
                } else {
                    QVERIFY2(dialog.shown && dialog.caption == "Error" && dialog.text == message, where);
                    QVERIFY2(label9->text() == label9Before, where);
                }
                QVERIFY2(shown() == before, where);
            } else {
                ++errorsSeen;
                const QString message = QString::fromStdString(std::get<duct::TCalcError>(expected).message);
                QVERIFY2(dialog.shown && dialog.caption == title && dialog.text == ui::ErrorBoxText(message), where);
                QVERIFY2(label9->text() == label9Before, where);
                QVERIFY2(shown() == before, where);
            }
            const QStringList after{diameter->currentText(), length->currentText(), width->currentText(),
                                    flow->text(), segment->text()};
            QVERIFY2(after == entries, where);
        }
        qInfo("outcomes: %d results, %d stops, %d errors", resultsSeen, stopsSeen, errorsSeen);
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
