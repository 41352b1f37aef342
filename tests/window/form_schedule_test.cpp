// The schedule window as a user drives it: editing and moving by keys, undo
// of every edit, a spreadsheet's paste through the clipboard, a copy out,
// the marks of its rows, and every digit against the core's and the main
// window's.

#include "design/schedule_design.h"
#include "design/schedule_texts.h"
#include "design/shown.h"
#include "schedule/schedule_csv.h"
#include "tests/window/dialog_probe.h"
#include "tests/window/window_fixture.h"
#include "ui/form_help1.h"
#include "ui/form_schedule.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QScreen>
#include <QScrollBar>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTextDocument>

#include <cmath>
#include <memory>

namespace {

using duct::design::TScheduleResult;
using duct::schedule::TEntry;
using ui::Text;
using ui::TScheduleModel;

int Col(TEntry entry) { return TScheduleModel::ColumnOfEntry(entry); }
int Col(TScheduleResult result) { return TScheduleModel::ColumnOfResult(result); }

// The entry whose description key is `key`.
TEntry EntryOfKey(const QString& key)
{
    for (const duct::design::TScheduleColumn& column : duct::design::ScheduleColumns())
        if (Text(column.key) == key)
            return std::get<TEntry>(column.source);
    qFatal("no entry %s", qPrintable(key));
}

// A row of "key=text" entries, e.g. {"id=A", "flow=5000"}.
duct::schedule::TRow Row(const QStringList& cells)
{
    duct::schedule::TRow row;
    for (const QString& cell : cells) {
        const qsizetype eq = cell.indexOf('=');
        row.entries[EntryOfKey(cell.left(eq))] = cell.mid(eq + 1).toStdString();
    }
    return row;
}

duct::schedule::TSchedule ScheduleOf(const QList<QStringList>& rows)
{
    duct::schedule::TSchedule schedule;
    for (const QStringList& row : rows)
        schedule.rows.push_back(Row(row));
    return schedule;
}

// The core's own outcome of a schedule, with the window's standard sizes.
duct::schedule::TScheduleOutcome CoreOutcome(const duct::schedule::TSchedule& schedule, char separator)
{
    auto outcome = duct::schedule::ComputeSchedule(schedule, duct::design::StandardSizes(), separator);
    return std::get<duct::schedule::TScheduleOutcome>(std::move(outcome));
}

// Whether the model's outcome is the core's for its schedule.
bool AsCore(const TScheduleModel& model)
{
    const duct::schedule::TScheduleOutcome core = CoreOutcome(model.schedule(), model.decimalSeparator());
    return core.segments == model.outcome().segments && core.sums == model.outcome().sums;
}

// The WCAG contrast ratio of two colours: 1 (the same) to 21 (black on white).
double Contrast(const QColor& a, const QColor& b)
{
    const auto luminance = [](const QColor& c) {
        const auto channel = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
        return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
    };
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The strongest contrast a widget draws against its window's background:
// that of its text's darkest or lightest pixels.
double DrawnContrast(QWidget& widget)
{
    const QImage image = widget.grab().toImage();
    const QColor background = widget.palette().color(QPalette::Window);
    double contrast = 1;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            contrast = std::max(contrast, Contrast(image.pixelColor(x, y), background));
    return contrast;
}

// The changes that oneSumAChange makes.
enum class TChange { GrowingPaste, Paste, Clear, Insert, Remove, Settings };

}  // namespace

class TestFormSchedule : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<TForm_Schedule> form_;

    TScheduleModel& Model() { return form_->model(); }
    const duct::schedule::TSchedule& Schedule() { return form_->model().schedule(); }
    QString Cell(int row, int column) { return Model().index(row, column).data().toString(); }

    // The schedule put in the window as 打开 would.
    void Load(const duct::schedule::TSchedule& schedule)
    {
        form_->document().schedule() = schedule;
        Model().Reset();
    }

    // A key to whatever has the focus, as the keyboard sends it.
    static void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(QApplication::focusWidget(), key, modifiers);
    }
    static void Type(const QString& text)
    {
        for (const QChar c : text)
            QTest::keyClicks(QApplication::focusWidget(), QString(c));
    }

    // Puts `palette` on the application when `use`; the guard returned puts
    // back the palette it had before, whether the test passes or not.
    [[nodiscard]] static auto ScopedPalette(bool use, const QPalette& palette)
    {
        const QPalette before = QGuiApplication::palette();
        if (use)
            QApplication::setPalette(palette);
        return qScopeGuard([before] { QApplication::setPalette(before); });
    }

private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    void init()
    {
        QApplication::clipboard()->clear();
        form_ = std::make_unique<TForm_Schedule>('.', test::App().title());
        form_->show();
        QVERIFY(QTest::qWaitForWindowActive(form_.get()));
    }

    void cleanup() { form_.reset(); }

    // From a cell with `before`: keys that start an edit, `typed`, a key
    // that ends it; the cell then holds `after`, the current cell moved by
    // (rows, columns), and undo gives `before` back.
    void editingAndMoving_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<bool>("f2");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("end");
        QTest::addColumn<int>("endModifiers");
        QTest::addColumn<QString>("after");
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("columns");
        const int none = Qt::NoModifier;
        QTest::newRow("typed 5000, Enter -> 5000, a row down") << "" << false << "5000" << int(Qt::Key_Return) << none
                                                             << "5000" << 1 << 0;
        QTest::newRow("typed over 1000, Enter -> 5000") << "1000" << false << "5000" << int(Qt::Key_Enter) << none
                                                      << "5000" << 1 << 0;
        QTest::newRow("typed 5000, Tab -> 5000, a column on") << "" << false << "5000" << int(Qt::Key_Tab) << none
                                                            << "5000" << 0 << 1;
        QTest::newRow("typed 5000, Shift+Tab -> 5000, a column back")
            << "" << false << "5000" << int(Qt::Key_Backtab) << int(Qt::ShiftModifier) << "5000" << 0 << -1;
        QTest::newRow("typed 5000, Esc -> 1000 kept, not moved") << "1000" << false << "5000" << int(Qt::Key_Escape)
                                                               << none << "1000" << 0 << 0;
        QTest::newRow("F2 on 50, typed 00, Enter -> 5000") << "50" << true << "00" << int(Qt::Key_Return) << none
                                                         << "5000" << 1 << 0;
    }

    void editingAndMoving()
    {
        QFETCH(QString, before);
        QFETCH(bool, f2);
        QFETCH(QString, typed);
        QFETCH(int, end);
        QFETCH(int, endModifiers);
        QFETCH(QString, after);
        QFETCH(int, rows);
        QFETCH(int, columns);
        Load(ScheduleOf({{"id=A", "shape=圆形", "diameter=500", "flow=" + before}, {"id=B"}}));
        const QModelIndex start = Model().index(0, Col(TEntry::Flow));
        form_->table().setCurrentIndex(start);
        form_->table().setFocus();
        if (f2)
            Key(Qt::Key_F2);
        Type(typed);
        Key(Qt::Key(end), Qt::KeyboardModifiers(endModifiers));
        QTRY_VERIFY(QApplication::focusWidget() == &form_->table());  // the edit ended
        QCOMPARE(Cell(0, Col(TEntry::Flow)), after);
        QCOMPARE(form_->table().currentIndex().row(), start.row() + rows);
        QCOMPARE(form_->table().currentIndex().column(), start.column() + columns);
        // The row is computed at once, as the core computes it.
        const auto core = CoreOutcome(Schedule(), '.');
        QCOMPARE(Cell(0, Col(TScheduleResult::Velocity)),
                 QString::fromStdString(duct::design::ShownRow(core, 0, '.').cells[1]));
        form_->table().setFocus();
        Key(Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(Cell(0, Col(TEntry::Flow)), before);
        Key(Qt::Key_Y, Qt::ControlModifier);
        QCOMPARE(Cell(0, Col(TEntry::Flow)), after);
    }

    // In an empty table, Down gives a row to type in; Enter past the last
    // row adds the next, each an undoable step.
    void typingFromAnEmptyTable()
    {
        Load({});
        form_->table().setFocus();
        Key(Qt::Key_Down);
        QCOMPARE(Model().rowCount(), 1);
        Type("A");
        Key(Qt::Key_Return);
        QTRY_VERIFY(QApplication::focusWidget() == &form_->table());
        QCOMPARE(Cell(0, Col(TEntry::Id)), QString("A"));
        QCOMPARE(Model().rowCount(), 2);
        QCOMPARE(form_->table().currentIndex(), Model().index(1, Col(TEntry::Id)));
        Key(Qt::Key_Down);
        QCOMPARE(Model().rowCount(), 3);
        while (Model().undoStack().canUndo())
            Model().undoStack().undo();
        QCOMPARE(Model().rowCount(), 0);
    }

    // Tab reaches every cell, the results' too, row after row; Shift+Tab
    // goes back the same way.
    void everyCellByKeyboard()
    {
        Load(ScheduleOf({{"id=A"}, {"id=B"}}));
        form_->table().setCurrentIndex(Model().index(0, 0));
        form_->table().setFocus();
        QList<QModelIndex> visited{form_->table().currentIndex()};
        for (int i = 1; i < 2 * Model().columnCount(); ++i) {
            Key(Qt::Key_Tab);
            visited << form_->table().currentIndex();
        }
        for (int i = 0; i < visited.size(); ++i)
            QCOMPARE(visited[i], Model().index(i / Model().columnCount(), i % Model().columnCount()));
        for (int i = visited.size() - 2; i >= 0; --i) {
            Key(Qt::Key_Backtab, Qt::ShiftModifier);
            QCOMPARE(form_->table().currentIndex(), visited[i]);
        }
    }

    // Each row operation, done by its key, then undone and redone: the
    // schedule after undo is the one before, exactly.
    void rowOperationsUndone_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QStringList>("ids");
        QTest::newRow("Insert on B -> an empty row before B") << 1 << int(Qt::Key_Insert) << int(Qt::NoModifier)
                                                            << QStringList{"A", "", "B", "C"};
        QTest::newRow("Ctrl+= on B -> an empty row before B") << 1 << int(Qt::Key_Equal) << int(Qt::ControlModifier)
                                                            << QStringList{"A", "", "B", "C"};
        QTest::newRow("Ctrl+- on B -> B removed") << 1 << int(Qt::Key_Minus) << int(Qt::ControlModifier)
                                                << QStringList{"A", "C"};
        QTest::newRow("Delete on B's 编号 -> emptied") << 1 << int(Qt::Key_Delete) << int(Qt::NoModifier)
                                                  << QStringList{"A", "", "C"};
    }

    void rowOperationsUndone()
    {
        QFETCH(int, row);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(QStringList, ids);
        Load(ScheduleOf({{"id=A", "flow=1"}, {"id=B", "joins=A", "note=x"}, {"id=C", "joins=A"}}));
        const duct::schedule::TSchedule before = Schedule();
        form_->table().setCurrentIndex(Model().index(row, Col(TEntry::Id)));
        form_->table().setFocus();
        Key(Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QStringList shown;
        for (int r = 0; r < Model().rowCount(); ++r)
            shown << Cell(r, Col(TEntry::Id));
        QCOMPARE(shown, ids);
        const duct::schedule::TSchedule after = Schedule();
        Model().undoStack().undo();
        QVERIFY(Schedule() == before);
        Model().undoStack().redo();
        QVERIFY(Schedule() == after);
    }

    // While a cell is edited, the keys of the row operations and Delete
    // are the editor's, as in a spreadsheet: no row is inserted or
    // removed, nothing typed is lost, and Delete deletes a character. Once
    // the edit ends, the same key does its operation again.
    void rowKeysWhileEditing_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QString>("kept");  // of "77" typed, the cursor between the 7s
        QTest::addColumn<int>("rowsAfter");  // the key once the edit ended
        const int ctrl = Qt::ControlModifier;
        QTest::newRow("Ctrl+- -> 77 kept, no row removed") << int(Qt::Key_Minus) << ctrl << "77" << 2;
        QTest::newRow("Ctrl++ -> 77 kept, no row inserted") << int(Qt::Key_Plus) << ctrl << "77" << 4;
        QTest::newRow("Ctrl and the keypad's + -> 77 kept, no + typed, no row inserted")
            << int(Qt::Key_Plus) << int(Qt::ControlModifier | Qt::KeypadModifier) << "77" << 4;
        QTest::newRow("Ctrl+= -> 77 kept, no row inserted") << int(Qt::Key_Equal) << ctrl << "77" << 4;
        QTest::newRow("Insert -> 77 kept, no row inserted") << int(Qt::Key_Insert) << int(Qt::NoModifier) << "77" << 4;
        QTest::newRow("Delete -> a 7 deleted, no cell cleared") << int(Qt::Key_Delete) << int(Qt::NoModifier) << "7" << 3;
    }

    void rowKeysWhileEditing()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(QString, kept);
        QFETCH(int, rowsAfter);
        Load(ScheduleOf({{"id=A", "flow=1"}, {"id=B", "joins=A", "flow=2"}, {"id=C", "joins=A", "flow=3"}}));
        form_->table().setCurrentIndex(Model().index(1, Col(TEntry::Flow)));
        form_->table().setFocus();
        Type("77");
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        QVERIFY(editor);
        Key(Qt::Key_Left);
        Key(Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QCOMPARE(Model().rowCount(), 3);
        QCOMPARE(QApplication::focusWidget(), editor);  // still editing
        QCOMPARE(editor->text(), kept);
        Key(Qt::Key_Return);
        QTRY_VERIFY(QApplication::focusWidget() == &form_->table());
        QCOMPARE(Cell(1, Col(TEntry::Flow)), kept);
        QCOMPARE(Model().undoStack().count(), 1);  // the edit alone
        form_->table().setCurrentIndex(Model().index(1, Col(TEntry::Flow)));
        Key(Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QCOMPARE(Model().rowCount(), rowsAfter);
        if (key == Qt::Key_Delete)
            QCOMPARE(Cell(1, Col(TEntry::Flow)), QString());
    }

    // 插入行 and 删除行 by key on the current cell, selected or with no
    // selection (as after Tab): the rows' 编号 then, and the current cell,
    // which stays in its column and answers the arrows.
    void rowOperationsAtTheCurrentCell_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<bool>("selected");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QStringList>("ids");
        QTest::addColumn<int>("current");
        const int none = Qt::NoModifier;
        const int ctrl = Qt::ControlModifier;
        QTest::newRow("Insert on B, not selected -> before B") << 1 << false << int(Qt::Key_Insert) << none
                                                             << QStringList{"A", "", "B", "C"} << 1;
        QTest::newRow("Ctrl++ on B, not selected -> before B") << 1 << false << int(Qt::Key_Plus) << ctrl
                                                             << QStringList{"A", "", "B", "C"} << 1;
        QTest::newRow("Ctrl+- on B, not selected -> B removed, on C") << 1 << false << int(Qt::Key_Minus) << ctrl
                                                                     << QStringList{"A", "C"} << 1;
        QTest::newRow("Ctrl+- on B, selected -> B removed, on C") << 1 << true << int(Qt::Key_Minus) << ctrl
                                                                 << QStringList{"A", "C"} << 1;
        QTest::newRow("Ctrl+- on the last row -> on the new last") << 2 << true << int(Qt::Key_Minus) << ctrl
                                                                  << QStringList{"A", "B"} << 1;
    }

    void rowOperationsAtTheCurrentCell()
    {
        QFETCH(int, row);
        QFETCH(bool, selected);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(QStringList, ids);
        QFETCH(int, current);
        Load(ScheduleOf({{"id=A"}, {"id=B", "joins=A"}, {"id=C", "joins=A"}}));
        QItemSelectionModel& selection = *form_->table().selectionModel();
        selection.clearSelection();
        selection.setCurrentIndex(Model().index(row, Col(TEntry::Flow)),
                                  selected ? QItemSelectionModel::ClearAndSelect : QItemSelectionModel::NoUpdate);
        form_->table().setFocus();
        Key(Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QStringList shown;
        for (int r = 0; r < Model().rowCount(); ++r)
            shown << Cell(r, Col(TEntry::Id));
        QCOMPARE(shown, ids);
        QCOMPARE(form_->table().currentIndex(), Model().index(current, Col(TEntry::Flow)));
        QCOMPARE(QApplication::focusWidget(), &form_->table());
        Key(Qt::Key_Up);
        QCOMPARE(form_->table().currentIndex(), Model().index(current - 1, Col(TEntry::Flow)));
    }

    // Each change, its undo and its redo: one step, computed and summed
    // once, the line under the table told once; the table then holds the
    // 编号 given.
    void oneSumAChange_data()
    {
        QTest::addColumn<int>("change");
        QTest::addColumn<QStringList>("ids");
        QTest::newRow("paste that grows the table") << int(TChange::GrowingPaste) << QStringList{"A", "B", "C", "X", "Y", "Z"};
        QTest::newRow("paste inside the table") << int(TChange::Paste) << QStringList{"X", "Y", "Z", "D"};
        QTest::newRow("Delete over two rows") << int(TChange::Clear) << QStringList{"A", "", "", "D"};
        QTest::newRow("插入行 of two rows") << int(TChange::Insert) << QStringList{"A", "", "", "B", "C", "D"};
        QTest::newRow("删除行 of two runs of rows -> one step") << int(TChange::Remove) << QStringList{"B"};
        QTest::newRow("a setting") << int(TChange::Settings) << QStringList{"A", "B", "C", "D"};
    }

    void oneSumAChange()
    {
        QFETCH(int, change);
        QFETCH(QStringList, ids);
        Load(ScheduleOf({{"id=A", "flow=1000"}, {"id=B", "joins=A"}, {"id=C", "joins=A"}, {"id=D", "joins=C"}}));
        const duct::schedule::TSchedule before = Schedule();
        QItemSelectionModel& selection = *form_->table().selectionModel();
        const auto selectRows = [&](int top, int bottom) {
            selection.select(QItemSelection(Model().index(top, 0), Model().index(bottom, Model().columnCount() - 1)),
                             QItemSelectionModel::Select);
        };
        QSignalSpy told(&Model(), &TScheduleModel::summaryChanged);
        switch (TChange(change)) {
        case TChange::GrowingPaste:
        case TChange::Paste:
            QApplication::clipboard()->setText("X\r\nY\r\nZ\r\n");
            form_->table().setCurrentIndex(Model().index(change == int(TChange::GrowingPaste) ? 3 : 0, 0));
            told.clear();
            form_->Paste();
            break;
        case TChange::Clear:
            selectRows(1, 2);
            told.clear();
            form_->ClearSelection();
            break;
        case TChange::Insert:
            selectRows(1, 2);
            form_->InsertRows();
            break;
        case TChange::Remove:
            selectRows(0, 0);
            selectRows(2, 3);
            form_->RemoveRows();
            break;
        case TChange::Settings: {
            duct::schedule::TSettings settings;
            settings.aspectLimit = "3";
            Model().SetSettings(settings);
            break;
        }
        }
        QStringList shown;
        for (int r = 0; r < Model().rowCount(); ++r)
            shown << Cell(r, Col(TEntry::Id));
        QCOMPARE(shown, ids);
        QCOMPARE(Model().undoStack().count(), 1);
        QCOMPARE(told.count(), 1);
        QVERIFY(AsCore(Model()));
        const duct::schedule::TSchedule after = Schedule();
        Model().undoStack().undo();
        QCOMPARE(told.count(), 2);
        QVERIFY(Schedule() == before);
        QVERIFY(AsCore(Model()));
        Model().undoStack().redo();
        QCOMPARE(told.count(), 3);
        QVERIFY(Schedule() == after);
    }

    // A spreadsheet's clipboard pasted at a cell: the entries it leaves,
    // "row:key=text" (others empty), how many rows the table has, and the
    // header's columns it left out, as the message after it names them
    // (none: no message).
    void pasteFromSpreadsheet_data()
    {
        QTest::addColumn<QString>("clipboard");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("column");
        QTest::addColumn<QStringList>("entries");
        QTest::addColumn<int>("rows");
        QTest::addColumn<QStringList>("leftOut");
        QTest::newRow("header, CRLF, trailing newline, a quoted tab -> by name, from the current row")
            << "编号\t风量(m3/h)\t形状\t直径(mm)\t备注\r\nA\t5000\t圆形\t500\t\"a\tb\"\r\nB\t\t\t\t\r\n" << 0
            << Col(TEntry::Note)
            << QStringList{"0:id=A", "0:flow=5000", "0:shape=圆形", "0:diameter=500", "0:note=a\tb", "1:id=B"} << 2
            << QStringList{};
        QTest::newRow("English header in another order, results among it -> entries only")
            << "Flow (m3/h)\tVelocity (m/s)\tid\r\n5000\t7.10\tB\r\n" << 1 << 0
            << QStringList{"1:flow=5000", "1:id=B"} << 2 << QStringList{};
        QTest::newRow("header with a column of the spreadsheet's own (序号) -> that one left out")
            << "序号\t编号\t风量(m3/h)\r\n1\tA\t5000\r\n2\tB\t6000\r\n" << 0 << 0
            << QStringList{"0:id=A", "0:flow=5000", "1:id=B", "1:flow=6000"} << 2 << QStringList{"序号"};
        QTest::newRow("captions without their units, blanks around; one unknown -> by name, that one said")
            << " 编号 \t风量\t直径\t风速\r\nA\t5000\t500\t7\r\n" << 0 << 0
            << QStringList{"0:id=A", "0:flow=5000", "0:diameter=500"} << 2 << QStringList{"风速"};
        QTest::newRow("no header, LF, past the end -> from the current cell, the table grown")
            << "5000\t20\n6000\t30" << 1 << Col(TEntry::Flow)
            << QStringList{"1:flow=5000", "1:length=20", "2:flow=6000", "2:length=30"} << 3 << QStringList{};
        QTest::newRow("no header over the result columns -> those left out")
            << "x\t999\t7.10\r\n" << 0 << Col(TEntry::Note) << QStringList{"0:note=x"} << 2 << QStringList{};
        QTest::newRow("a single 编号 cell -> a text, not a header") << "编号\r\n" << 0 << 0
                                                                   << QStringList{"0:id=编号"} << 2 << QStringList{};
    }

    void pasteFromSpreadsheet()
    {
        QFETCH(QString, clipboard);
        QFETCH(int, row);
        QFETCH(int, column);
        QFETCH(QStringList, entries);
        QFETCH(int, rows);
        QFETCH(QStringList, leftOut);
        Load(ScheduleOf({{}, {}}));
        QApplication::clipboard()->setText(clipboard);
        form_->table().setCurrentIndex(Model().index(row, column));
        form_->table().setFocus();
        QString said;
        test::TModalProbe probe([&said](QWidget* box) {
            if (auto* message = qobject_cast<QMessageBox*>(box))
                said = message->text();
            box->close();
        });
        Key(Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(probe.fired(), !leftOut.isEmpty());
        for (const QString& name : leftOut)
            QVERIFY2(said.contains(name), qPrintable(said));
        QCOMPARE(Model().rowCount(), rows);
        duct::schedule::TSchedule expected;
        expected.rows.assign(static_cast<std::size_t>(rows), {});
        for (const QString& entry : entries) {
            const qsizetype colon = entry.indexOf(':');
            const qsizetype eq = entry.indexOf('=');
            expected.rows[entry.left(colon).toUInt()].entries[EntryOfKey(entry.mid(colon + 1, eq - colon - 1))] =
                entry.mid(eq + 1).toStdString();
        }
        for (std::size_t r = 0; r < expected.rows.size(); ++r)
            for (std::size_t e = 0; e < duct::schedule::kEntryCount; ++e)
                QCOMPARE(Text(Schedule().rows[r].entries[TEntry(e)]), Text(expected.rows[r].entries[TEntry(e)]));
        // One undo takes the whole paste away, the rows it added too.
        Model().undoStack().undo();
        QVERIFY(Schedule() == ScheduleOf({{}, {}}));
    }

    // A cell's editor holds as many characters as a file's cell, and one
    // typed to the full, of Chinese and quotes (each doubled in the file),
    // is saved and opened back whole.
    void longestEntrySavedAndOpened()
    {
        Load(ScheduleOf({{"id=A"}}));
        form_->table().setCurrentIndex(Model().index(0, Col(TEntry::Note)));
        form_->table().setFocus();
        Key(Qt::Key_F2);
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        QVERIFY(editor);
        const int most = static_cast<int>(duct::design::kMaxCellCharacters);
        QCOMPARE(editor->maxLength(), most);
        QString text;
        for (int i = 0; i <= most; ++i)
            text += i % 3 == 2 ? QChar('"') : QChar(u'风');
        editor->setText(text);
        Key(Qt::Key_Return);
        QTRY_VERIFY(QApplication::focusWidget() == &form_->table());
        QCOMPARE(Cell(0, Col(TEntry::Note)), text.left(most));

        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("长.csv"));
        QVERIFY(form_->document().SaveTo(path));
        QString said;
        test::TModalProbe probe([&said](QWidget* box) {
            if (auto* message = qobject_cast<QMessageBox*>(box))
                said = message->text();
            box->close();
        });
        QVERIFY2(form_->document().OpenFile(path), qPrintable(said));
        QCOMPARE(Cell(0, Col(TEntry::Note)), text.left(most));
    }

    // A selection copied out: tab-separated, CRLF, entries as typed and
    // results as shown, a cell not selected empty; read back, the cells the
    // table shows.
    void copyOut()
    {
        Load(ScheduleOf({{"id=A", "shape=圆形", "diameter=500", "flow=5000", "length=20", "note==1+1"},
                         {"id=B", "joins=A", "shape=矩形", "target_velocity=6", "flow=1000"}}));
        QItemSelection selection(Model().index(0, 0), Model().index(1, Model().columnCount() - 1));
        form_->table().selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
        form_->table().selectionModel()->select(Model().index(1, Col(TEntry::Note)), QItemSelectionModel::Deselect);
        form_->table().setFocus();
        Key(Qt::Key_C, Qt::ControlModifier);
        const QString text = QApplication::clipboard()->text();
        QVERIFY(text.endsWith("\r\n"));
        QVERIFY2(text.contains("\t'=1+1\t"), qPrintable(text));  // a formula does not run in the spreadsheet
        const auto cells = duct::schedule::ReadCells(text.toStdString(), '\t');
        const auto& read = std::get<duct::schedule::TCells>(cells);
        QCOMPARE(read.size(), std::size_t{2});
        const auto core = CoreOutcome(Schedule(), '.');
        for (int r = 0; r < 2; ++r) {
            QCOMPARE(read[r].size(), std::size_t(Model().columnCount()));
            for (int c = 0; c < Model().columnCount(); ++c) {
                const auto entry = TScheduleModel::EntryOf(c);
                const std::string expected =
                    r == 1 && entry == TEntry::Note ? std::string()
                    : entry ? Schedule().rows[r].entries[*entry]
                            : duct::design::ShownRow(core, r, '.').cells[c - duct::schedule::kEntryCount];
                QCOMPARE(Text(read[r][c]), Text(expected));
            }
        }
        QVERIFY(!read[1][Col(TScheduleResult::Size)].empty());  // a chosen size, results included
    }

    // Every digit of a row equals the core's (design::ShownRow) and, for
    // the velocity, the specific friction and the friction loss, the main
    // window's for the same segment; a failed row shows the main window's
    // message.
    void digitsAsCoreAndMainWindow_data()
    {
        QTest::addColumn<QString>("example");
        QTest::addColumn<QChar>("separator");
        for (const std::string_view key : {duct::examples::kRound500, duct::examples::kRect200Over10,
                                           duct::examples::kRect2000, duct::examples::kNearlyStill,
                                           duct::examples::kMissingFlow, duct::examples::kNoConvergence,
                                           duct::examples::kBadDiameter})
            for (const char separator : {'.', ','})
                QTest::newRow(qPrintable(Text(key) + " with '" + separator + "' -> the core's and the main window's"))
                    << Text(key) << QChar(separator);
    }

    void digitsAsCoreAndMainWindow()
    {
        QFETCH(QString, example);
        QFETCH(QChar, separator);
        const char sep = separator.toLatin1();
        form_ = std::make_unique<TForm_Schedule>(sep, test::App().title());
        duct::TCalcRequest request = duct::examples::RequestWith(duct::examples::Example(example.toStdString()), sep);
        request.segmentOn = true;  // the schedule's friction loss is the main window's with the segment on
        if (request.segmentText.empty())
            request.segmentText.push_back('0');  // (an assignment of "0" trips GCC 12's -Wrestrict)
        const bool round = request.shape == duct::TDuctShape::Round;
        Load(ScheduleOf({{}}));
        // Typed as a user types them.
        const std::pair<TEntry, std::string> typed[] = {
            {TEntry::Shape, round ? "圆形" : "矩形"}, {TEntry::Diameter, round ? request.diameterText : ""},
            {TEntry::SideLength, round ? "" : request.sideLengthText}, {TEntry::SideWidth, round ? "" : request.sideWidthText},
            {TEntry::Flow, request.flowText}, {TEntry::Length, request.segmentText}};
        for (const auto& [entry, text] : typed)
            QVERIFY(Model().setData(Model().index(0, Col(entry)), Text(text), Qt::EditRole));

        const auto core = duct::design::ShownRow(CoreOutcome(Schedule(), sep), 0, sep);
        for (std::size_t r = 0; r < duct::design::kScheduleResultCount; ++r)
            QCOMPARE(Cell(0, Col(TScheduleResult(r))), Text(core.cells[r]));

        const duct::TCalcOutcome main = duct::RunCalculation(request, sep);
        if (const auto* results = std::get_if<duct::TResultTexts>(&main)) {
            test::TWindows windows(sep);
            test::Enter(windows.main, request);
            QTest::mouseClick(windows.main.findChild<QPushButton*>("Button_H_cal"), Qt::LeftButton);
            const std::pair<TScheduleResult, duct::TResultField> same[] = {
                {TScheduleResult::Velocity, duct::TResultField::Velocity},
                {TScheduleResult::SpecificFriction, duct::TResultField::SpecificPa},
                {TScheduleResult::FrictionLoss, duct::TResultField::TotalPa}};
            for (const auto& [column, field] : same) {
                const auto* edit = windows.main.findChild<QLineEdit*>(Text(duct::design::ResultControl(field)));
                QCOMPARE(Cell(0, Col(column)), edit->text().trimmed());
                QCOMPARE(Cell(0, Col(column)), Text((*results)[field]).trimmed());
            }
        } else {
            const auto* stop = std::get_if<duct::TStop>(&main);
            const std::string message = stop ? stop->message : std::get<duct::TCalcError>(main).message;
            QCOMPARE(Cell(0, Col(TScheduleResult::Message)), Text(message));
        }
    }

    // How a row is marked, for the eye (the palette's colours, italic) and
    // for a screen reader (the message in the cell's text and tooltip),
    // under the light palette Qt gives and a dark one.
    void marks_data()
    {
        QTest::addColumn<bool>("dark");
        QTest::newRow("light palette -> its colours") << false;
        QTest::newRow("dark palette -> its colours") << true;
    }

    void marks()
    {
        QFETCH(bool, dark);
        QPalette darkPalette(QColor(0x30, 0x30, 0x30), QColor(0x20, 0x20, 0x20));
        darkPalette.setColor(QPalette::Text, Qt::white);
        darkPalette.setColor(QPalette::ToolTipBase, QColor(0x50, 0x40, 0x00));
        darkPalette.setColor(QPalette::ToolTipText, QColor(0xff, 0xf0, 0xc0));
        darkPalette.setColor(QPalette::Link, QColor(0x80, 0xc0, 0xff));
        darkPalette.setColor(QPalette::Highlight, QColor(0x40, 0x80, 0xc0));
        const auto restore = ScopedPalette(dark, darkPalette);
        Load(ScheduleOf({{"id=A", "shape=圆形", "diameter=500", "flow=5000", "length=20"},
                         {"id=B", "joins=A", "shape=圆形", "target_velocity=6", "flow=2000", "length=30"},
                         {"id=C", "shape=方", "flow=1000"},
                         {"id=D", "joins=A", "shape=圆形", "diameter=200", "flow=1000", "length=1"},
                         {"id=E", "shape=圆形", "diameter=<b>1</b>", "flow=1"}}));
        const QPalette palette = QGuiApplication::palette();
        const auto shown = [&](int row) { return duct::design::ShownRow(Model().outcome(), row, '.'); };
        QVERIFY(shown(0).critical && shown(1).chosen && shown(2).failed && shown(3).flagged);

        const QModelIndex failed = Model().index(2, Col(TEntry::Id));
        QCOMPARE(failed.data(Qt::BackgroundRole).value<QColor>(), palette.color(QPalette::ToolTipBase));
        QCOMPARE(failed.data(Qt::ForegroundRole).value<QColor>(), palette.color(QPalette::ToolTipText));
        // A tooltip shows its text as text, even one that names a typed text like markup.
        const auto tip = [&](int row) {
            const QString text = Model().index(row, 0).data(Qt::ToolTipRole).toString();
            QTextDocument document;
            if (Qt::mightBeRichText(text))
                document.setHtml(text);
            else
                document.setPlainText(text);
            return document.toPlainText();
        };
        QCOMPARE(tip(2), Text(duct::schedule::kBadShapeMessage));
        QVERIFY2(tip(4).contains("<b>1</b>"), qPrintable(tip(4)));
        QCOMPARE(tip(4), Cell(4, Col(TScheduleResult::Message)));
        QCOMPARE(failed.data(Qt::AccessibleTextRole).toString(),
                 "C" + Text(duct::design::kMessageSeparator) + Text(duct::schedule::kBadShapeMessage));

        const QColor critical = Model().index(0, Col(TEntry::Flow)).data(Qt::BackgroundRole).value<QColor>();
        QVERIFY(critical.isValid() && critical != palette.color(QPalette::Base));
        QCOMPARE(Cell(0, Col(TScheduleResult::Critical)), Text(duct::design::kCriticalMark));
        QVERIFY(!Model().index(3, 0).data(Qt::BackgroundRole).isValid());
        QCOMPARE(Model().index(3, 0).data(Qt::ForegroundRole).value<QColor>(), palette.color(QPalette::Link));

        QVERIFY(Model().index(1, Col(TScheduleResult::Size)).data(Qt::FontRole).value<QFont>().italic());
        QVERIFY(!Model().index(0, Col(TScheduleResult::Size)).data(Qt::FontRole).isValid());
        QVERIFY(!(Model().index(0, Col(TScheduleResult::Velocity)).flags() & Qt::ItemIsEditable));
        QVERIFY(Model().index(0, Col(TEntry::Flow)).flags() & Qt::ItemIsEditable);

        // A screen reader reads the column's caption and the cell's text.
        QAccessibleInterface* table = QAccessible::queryAccessibleInterface(&form_->table());
        QVERIFY(table && table->tableInterface());
        QAccessibleInterface* cell = table->tableInterface()->cellAt(2, Col(TEntry::Id));
        QVERIFY(cell);
        QCOMPARE(cell->text(QAccessible::Name), failed.data(Qt::AccessibleTextRole).toString());
        // (Its column's header as a column description: columnHeaderCells()
        // would hand over header interfaces that nothing deletes.)
        QCOMPARE(table->tableInterface()->columnDescription(Col(TEntry::Id)),
                 Text(duct::design::ColumnOf(TEntry::Id).caption));

        QCOMPARE(form_->summary().text(), Text(duct::design::ShownSummary(Schedule(), Model().outcome(), '.')));
    }

    // The header draws each caption with its unit on a line of its own, in
    // a header two lines high; a screen reader and the tooltip have the
    // caption on one line.
    void headerCaptions()
    {
        const QHeaderView& header = *form_->table().horizontalHeader();
        for (int column = 0; column < Model().columnCount(); ++column) {
            const duct::design::TScheduleColumn& described = duct::design::ScheduleColumns()[column];
            const QString caption = Text(described.caption);
            const QStringList lines = Model().headerData(column, Qt::Horizontal, Qt::DisplayRole).toString().split('\n');
            QCOMPARE(lines.join(QString()), caption);
            if (described.unit.empty())
                QCOMPARE(lines.size(), 1);
            else
                QCOMPARE(lines, QStringList({caption.section('(', 0, 0), '(' + Text(described.unit) + ')'}));
            QCOMPARE(Model().headerData(column, Qt::Horizontal, Qt::AccessibleTextRole).toString(), caption);
            QVERIFY(Model().headerData(column, Qt::Horizontal, Qt::ToolTipRole).toString().startsWith(caption));
        }
        QVERIFY(header.height() >= 2 * header.fontMetrics().lineSpacing());
    }

    // A schedule opened: each cell's place in the table, within its grid
    // lines, as wide as the cell needs, so that no digit is cut off.
    void columnsFitTheirCells()
    {
        const duct::schedule::TSchedule schedule =
            ScheduleOf({{"id=A", "shape=矩形", "side_length=1000", "side_width=500", "flow=10000", "length=12"},
                        {"id=B", "joins=A", "shape=圆形", "target_velocity=8", "flow=4000", "length=10"},
                        {"id=C", "joins=A", "shape=圆形", "diameter=400", "flow=3000", "length=15"}});
        QTemporaryDir folder;
        QFile file(folder.filePath("system.csv"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(QByteArray::fromStdString(
            duct::schedule::WriteSchedule(schedule, nullptr, duct::schedule::TFileKind::Csv, '.')));
        file.close();
        QVERIFY(form_->document().OpenFile(file.fileName()));
        QVERIFY(Schedule() == schedule);
        for (int row = 0; row < Model().rowCount(); ++row)
            for (int column = 0; column < Model().columnCount(); ++column) {
                const QModelIndex cell = Model().index(row, column);
                const QString where = QString("row %1, %2: %3")
                                          .arg(row)
                                          .arg(Text(duct::design::ScheduleColumns()[column].caption), cell.data().toString());
                QVERIFY2(form_->table().visualRect(cell).width() >= form_->table().sizeHintForIndex(cell).width(),
                         qPrintable(where));
            }
    }

    // The window as it opens: within its screen's work area, the summary
    // and the settings in it, each column as wide as its caption; the whole
    // table in it, else the window as large as the work area. CTest runs it
    // again on an 800 x 600 screen, a 1600 x 1200 one at 192 dpi, a 1280 x
    // 800 one and a wide one; on the last two (SCHEDULE_WHOLE_TABLE) the
    // whole table shows, without a scroll.
    void fitsItsScreen()
    {
        QVERIFY(form_->screen()->availableGeometry().contains(form_->frameGeometry()));
        for (QWidget* below : {static_cast<QWidget*>(&form_->summary()), static_cast<QWidget*>(&form_->settingEdit(1))}) {
            const QRect place(below->mapTo(form_.get(), QPoint()), below->size());
            QVERIFY2(below->isVisible() && !place.isEmpty() && form_->rect().contains(place), qPrintable(below->objectName()));
        }
        const QHeaderView& header = *form_->table().horizontalHeader();
        for (int column = 0; column < Model().columnCount(); ++column)
            QVERIFY2(header.sectionSize(column) >= header.sectionSizeHint(column),
                     qPrintable(Model().headerData(column, Qt::Horizontal, Qt::DisplayRole).toString()));
        QVERIFY2(form_->table().horizontalScrollBar()->maximum() == 0 || form_->isMaximized(),
                 "the table's columns scroll, and the window could be larger");
        if (qEnvironmentVariableIsSet("SCHEDULE_WHOLE_TABLE")) {
            QVERIFY(!form_->isMaximized());
            QCOMPARE(form_->table().horizontalScrollBar()->maximum(), 0);
        }
    }

    // The right button gives the 编辑 menu's actions, in its order.
    void contextMenu()
    {
        QCOMPARE(form_->table().contextMenuPolicy(), Qt::ActionsContextMenu);
        QMenu* edit = nullptr;
        for (QAction* menu : form_->menuBar()->actions())
            if (menu->text().startsWith("编辑"))
                edit = menu->menu();
        QVERIFY(edit);
        QStringList inMenu, onTable;
        for (const QAction* action : edit->actions())
            inMenu << action->text();
        for (const QAction* action : form_->table().actions())
            onTable << action->text();
        QCOMPARE(onTable, inMenu);
        QVERIFY(inMenu.contains(Text(duct::design::kInsertRowsCommand)) && inMenu.contains(Text(duct::design::kRemoveRowsCommand)));
    }

    // F1 opens the help in the program's help window, which tells every
    // column, every setting, the sizing rule and the balance rule, as the
    // description words them.
    void help()
    {
        QString shown;
        bool helpWindow = false;
        test::TModalProbe probe([&](QWidget* dialog) {
            helpWindow = qobject_cast<TForm_help1*>(dialog) != nullptr;
            shown = dialog->findChild<QPlainTextEdit*>()->toPlainText();
            dialog->close();
        });
        form_->table().setFocus();
        Key(Qt::Key_F1);
        QVERIFY(probe.fired());
        QVERIFY(helpWindow);
        for (const duct::design::TScheduleColumn& column : duct::design::ScheduleColumns())
            QVERIFY2(shown.contains(Text(column.caption) + "：" + Text(column.help)), column.key.data());
        for (const duct::design::TScheduleSetting& setting : duct::design::ScheduleSettings())
            QVERIFY2(shown.contains(Text(setting.caption) + "：" + Text(setting.help)), setting.key.data());
        QVERIFY(shown.contains(Text(duct::design::kSizingHelp)));
        QVERIFY(shown.contains(Text(duct::design::kBalanceHelp)));
        // The legend of the rows' marks, which names the marks as the cells show them.
        const QString marks = Text(duct::design::ScheduleMarksHelp());
        QVERIFY(shown.contains(marks));
        for (const std::string_view mark : {duct::design::kCriticalMark, duct::design::kChosenMark})
            QVERIFY2(marks.contains(Text(mark)), mark.data());
    }

    // A setting typed is the schedule's and is undone; one that is not a
    // number computes nothing and says so under the table.
    void settings()
    {
        Load(ScheduleOf({{"id=A", "shape=圆形", "diameter=500", "flow=5000", "length=20"},
                         {"id=B", "joins=A", "shape=圆形", "diameter=400", "flow=2000", "length=30"},
                         {"id=C", "joins=A", "shape=圆形", "diameter=200", "flow=1000", "length=1"}}));
        QLineEdit& imbalance = form_->settingEdit(1);
        QVERIFY(duct::design::ShownRow(Model().outcome(), 2, '.').flagged);
        imbalance.setText("100");
        emit imbalance.editingFinished();
        QCOMPARE(Schedule().settings.imbalanceLimit, std::string("100"));
        QVERIFY(!duct::design::ShownRow(Model().outcome(), 2, '.').flagged);
        imbalance.setText("-1");
        emit imbalance.editingFinished();
        QVERIFY(Cell(0, Col(TScheduleResult::Velocity)).isEmpty());
        QVERIFY(form_->summary().text().startsWith(Text(duct::schedule::kImbalanceLimitMessage)));
        Model().undoStack().undo();
        QCOMPARE(imbalance.text(), QString("100"));
        Model().undoStack().undo();
        QCOMPARE(imbalance.text(), QString());
        QVERIFY(duct::design::ShownRow(Model().outcome(), 2, '.').flagged);
    }

    // The title's "*" follows the undo stack: an undo back to what was
    // saved or opened clears it, a redo sets it again.
    void unsavedMarkFollowsUndo()
    {
        const auto marked = [this] { return form_->windowTitle().contains(QLatin1Char('*')); };
        Load(ScheduleOf({{"id=A", "shape=圆形", "diameter=200", "flow=1000", "length=10"}}));
        const QModelIndex flow = Model().index(0, Col(TEntry::Flow));
        QVERIFY(!marked());
        QVERIFY(Model().setData(flow, QStringLiteral("5000"), Qt::EditRole));
        QVERIFY(marked());
        const QString recovery = form_->document().RecoveryFilePath();
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(recovery), 5000);
        Model().undoStack().undo();
        QVERIFY(!marked());
        QVERIFY(!form_->document().modified());
        QVERIFY(!QFile::exists(recovery));  // nothing unsaved to keep
        Model().undoStack().redo();
        QVERIFY(marked());

        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("saved.csv"));
        QVERIFY(form_->document().SaveTo(path));
        QVERIFY(!marked());
        // With the results the window shows, as a spreadsheet reads them.
        QFile saved(path);
        QVERIFY(saved.open(QIODevice::ReadOnly));
        const QString velocity = Cell(0, Col(TScheduleResult::Velocity));
        QVERIFY(!velocity.isEmpty());
        QVERIFY(QString::fromUtf8(saved.readAll()).contains(QLatin1Char(',') + velocity + QLatin1Char(',')));
        Model().undoStack().undo();
        QVERIFY(marked());
        Model().undoStack().redo();
        QVERIFY(!marked());

        QVERIFY(form_->document().OpenFile(path));
        QVERIFY(!marked());
        QVERIFY(Model().setData(flow, QStringLiteral("7000"), Qt::EditRole));
        Model().undoStack().undo();
        QVERIFY(!marked());
    }

    // 最近打开 with unsaved changes asks once, then opens the file.
    void recentFileAsksOnce()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("recent.csv"));
        Load(ScheduleOf({{"id=A", "flow=1000"}}));
        QVERIFY(form_->document().SaveTo(path));
        QVERIFY(Model().setData(Model().index(0, Col(TEntry::Id)), QStringLiteral("改过"), Qt::EditRole));
        QMenu* recent = nullptr;
        for (QMenu* menu : form_->findChildren<QMenu*>())
            if (menu->title() == QStringLiteral("最近打开"))
                recent = menu;
        QVERIFY(recent);
        emit recent->aboutToShow();
        QAction* file = nullptr;
        for (QAction* action : recent->actions())
            if (action->text() == path)
                file = action;
        QVERIFY(file);

        int asked = 0;  // each question answered 不保存
        QTimer answer;
        connect(&answer, &QTimer::timeout, this, [&asked] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box || !box->isVisible())
                return;
            ++asked;
            for (QAbstractButton* button : box->buttons())
                if (button->text() == QStringLiteral("不保存"))
                    button->click();
        });
        answer.start(10);
        file->trigger();
        answer.stop();
        QCOMPARE(asked, 1);
        QCOMPARE(Cell(0, Col(TEntry::Id)), QStringLiteral("A"));
        QVERIFY(!form_->document().modified());
    }

    // The 文件 menu's keys: no action has a key twice, which Qt takes as
    // ambiguous and does nothing on; 另存为 has Ctrl+Shift+S and 退出 Ctrl+Q
    // on every platform; and each key pressed does its action.
    void fileMenuKeys()
    {
        QMenu* file = nullptr;
        for (QAction* menu : form_->menuBar()->actions())
            if (menu->text().startsWith("文件"))
                file = menu->menu();
        QVERIFY(file);
        QMap<QString, QAction*> actions;
        for (QAction* action : file->actions()) {
            if (action->isSeparator() || action->menu())
                continue;
            actions[action->text()] = action;
            const QList<QKeySequence> keys = action->shortcuts();
            for (const QKeySequence& key : keys)
                QVERIFY2(keys.count(key) == 1, qPrintable(action->text() + ": " + key.toString()));
        }
        const QKeySequence saveAs(Qt::CTRL | Qt::SHIFT | Qt::Key_S);
        const QKeySequence quit(Qt::CTRL | Qt::Key_Q);
        QVERIFY(actions.value(QStringLiteral("另存为…")));
        QVERIFY(actions.value(QStringLiteral("退出")));
        QVERIFY(actions[QStringLiteral("另存为…")]->shortcuts().contains(saveAs));
        QVERIFY(actions[QStringLiteral("退出")]->shortcuts().contains(quit));

        for (const auto& [caption, key] : {std::pair{QStringLiteral("另存为…"), saveAs}, std::pair{QStringLiteral("退出"), quit}}) {
            QSignalSpy triggered(actions[caption], &QAction::triggered);
            form_->activateWindow();  // again, after 另存为's file dialog
            QVERIFY(QTest::qWaitForWindowActive(form_.get()));
            test::TModalProbe probe([](QWidget* dialog) { dialog->close(); });
            QTest::keySequence(&form_->table(), key);
            QVERIFY2(triggered.count() == 1, qPrintable(caption));
        }
        QVERIFY(!form_->isVisible());  // 退出, with nothing unsaved
    }

    // The window names its own menu entry, by which Wayland matches it.
    void ownDesktopEntry()
    {
        QCOMPARE(QGuiApplication::desktopFileName(), QStringLiteral(DUCT_SCHEDULE_APP_ID));
    }

    // The settings are reached by the keyboard alone: Ctrl+Tab out of the
    // table, whose Tab stays among its cells, and each box by its label's
    // access key.
    void settingsByKeyboard()
    {
        Load(ScheduleOf({{"id=A"}, {"id=B"}}));
        form_->table().setCurrentIndex(Model().index(0, 0));
        form_->table().setFocus();
        QTRY_VERIFY(QApplication::focusWidget() == &form_->table());
        Key(Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), &form_->table());
        Key(Qt::Key_Tab, Qt::ControlModifier);
        QVERIFY(QApplication::focusWidget() != &form_->table());
        form_->table().setFocus();
        Key(Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
        QVERIFY(QApplication::focusWidget() != &form_->table());
        const auto settings = duct::design::ScheduleSettings();
        for (std::size_t i = 0; i < settings.size(); ++i) {
            form_->table().setFocus();
            const QKeySequence access(Qt::ALT | Qt::Key(QChar(settings[i].english.front()).toUpper().unicode()));
            QTest::keySequence(form_.get(), access);
            QCOMPARE(QApplication::focusWidget(), &form_->settingEdit(i));
        }
    }

    // Each setting's default stands beside its box in the window's text
    // colour, legible (WCAG's 4.5:1) under Qt's light palette and under
    // Breeze Dark's, whose placeholder text is all but unseen; a screen
    // reader is told it with the box.
    void settingDefaultsLegible_data()
    {
        QTest::addColumn<bool>("dark");
        QTest::newRow("light palette") << false;
        QTest::newRow("Breeze Dark, placeholder at 1.1:1") << true;
    }

    void settingDefaultsLegible()
    {
        QFETCH(bool, dark);
        // As KDE's Breeze Dark gives it to the window.
        QPalette breezeDark(QColor(49, 54, 59), QColor(42, 46, 50));
        breezeDark.setColor(QPalette::WindowText, QColor(252, 252, 252));
        breezeDark.setColor(QPalette::Base, QColor(27, 30, 32));
        breezeDark.setColor(QPalette::Text, QColor(252, 252, 252));
        breezeDark.setColor(QPalette::PlaceholderText, QColor(15, 17, 18));
        const auto restore = ScopedPalette(dark, breezeDark);
        QTRY_COMPARE(form_->palette().color(QPalette::Window), QGuiApplication::palette().color(QPalette::Window));
        const auto settings = duct::design::ScheduleSettings();
        for (std::size_t i = 0; i < settings.size(); ++i) {
            const QString byDefault = QString::number(settings[i].defaultValue);
            QLineEdit& edit = form_->settingEdit(i);
            QLabel& shown = form_->settingDefault(i);
            QVERIFY2(shown.isVisible() && shown.text().contains(byDefault), qPrintable(shown.text()));
            // On the box's right, in its row.
            QVERIFY(shown.x() > edit.geometry().right() && shown.y() <= edit.geometry().bottom() &&
                    shown.geometry().bottom() >= edit.y());
            const double contrast = DrawnContrast(shown);
            QVERIFY2(contrast >= 4.5, qPrintable(QString("%1:1").arg(contrast)));
            QVERIFY2(edit.accessibleDescription().contains(byDefault), qPrintable(edit.accessibleDescription()));
        }
    }
};

int main(int argc, char** argv)
{
    return test::RunWindowTests<TestFormSchedule>(argc, argv);
}

#include "form_schedule_test.moc"
