// The duct schedule's tables, each case worked out by hand: a segment's
// formulas, its problems, sizing, the sums along the runs and the balance
// of parallel branches, what the cells show; and a pseudo-random schedule
// whose every result's bits are one digest on every platform, and whose
// rows show the main window's digits.

#include "calc/calculation.h"
#include "calc/number_text.h"
#include "design/schedule_design.h"
#include "design/window_design.h"
#include "schedule/schedule.h"
#include "schedule/segment_losses.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace duct::schedule {
namespace {

using design::TScheduleResult;

// A row's entries by name; the shape round unless given. Views, so that a
// table of rows is a table of pointers rather than of strings to build.
struct TTexts {
    // Each field is one entry of a row, given by name in designated initializers. Fields left out
    // stay empty, except the shape, which defaults to the round word so that a case only has to
    // name a diameter and a flow.
    std::string_view id{};
    std::string_view joins{};
    // An empty view here is not the default. The "no shape" problem case passes "" explicitly and
    // gets the bad-shape message.
    std::string_view shape = "圆形";
    std::string_view diameter{};
    std::string_view length{};
    std::string_view width{};
    std::string_view flow{};
    std::string_view pipe{};  // 管长
    std::string_view zeta{};
    std::string_view velocity{};
    std::string_view friction{};
};

// Copies each view into the TEntry slot of its name. Watch the two lengths: `length` fills
// SideLength, the rectangle's first side, while `pipe` fills Length, the segment's run length in
// metres.
TRow RowOf(const TTexts& t)
{
    TRow row;
    auto& e = row.entries;
    e[TEntry::Id] = t.id;
    e[TEntry::Joins] = t.joins;
    e[TEntry::Shape] = t.shape;
    e[TEntry::Diameter] = t.diameter;
    e[TEntry::SideLength] = t.length;
    e[TEntry::SideWidth] = t.width;
    e[TEntry::Flow] = t.flow;
    e[TEntry::Length] = t.pipe;
    e[TEntry::LocalLoss] = t.zeta;
    e[TEntry::TargetVelocity] = t.velocity;
    e[TEntry::TargetFriction] = t.friction;
    return row;
}

// Runs the whole schedule against the main window's standard sizes with the given decimal
// separator. ComputeSchedule gives a TCalcError only for the settings; the error is recorded as a
// failure with its message before std::get takes the outcome.
TScheduleOutcome Computed(const TSchedule& schedule, char sep = '.')
{
    auto outcome = ComputeSchedule(schedule, design::StandardSizes(), sep);
    if (const auto* error = std::get_if<TCalcError>(&outcome))
        ADD_FAILURE() << "settings: " << error->message;
    return std::get<TScheduleOutcome>(std::move(outcome));
}

// An empty TSettings gives the default aspect and imbalance limits; the Values test checks that.
// Rows keep their order, so a row's index here is its index in outcome.segments and sums.rows.
TSchedule ScheduleOf(const std::vector<TTexts>& rows, TSettings settings = {})
{
    TSchedule schedule;
    schedule.settings = std::move(settings);
    for (const TTexts& t : rows)
        schedule.rows.push_back(RowOf(t));
    return schedule;
}

// Cells are indexed by the TScheduleResult ordinal. RowsAndSummary asserts that a shown row has
// kScheduleResultCount cells.
std::string Cell(const design::TScheduleRowShown& shown, TScheduleResult result)
{
    return shown.cells[static_cast<std::size_t>(result)];
}

// The main window's result texts may carry blanks around the digits, while the schedule's cells
// are compared bare. Trimmed lets MainWindowsDigits compare the two.
std::string Trim(const std::string& text) { return std::string(Trimmed(text)); }

// The conversion message the main window gives for a text.
std::string ConversionMessage(const std::string& text)
{
    // ParseNumber records its failure in the tracker rather than returning it; here only the
    // message is wanted.
    TFaultTracker faults;
    ParseNumber(text, '.', faults);
    // A text that parses yields the placeholder "(no error)", so a case built on it cannot match
    // any real conversion message by chance.
    return faults.error().value_or(TCalcError{TErrorKind::EConvertError, "(no error)"}).message;
}

// The message RunCalculation gives, or "" for results.
std::string MainWindowMessage(const TCalcRequest& request)
{
    // Either a stop or a calculation error carries the message. Any other outcome is taken as
    // results and gives "".
    const TCalcOutcome outcome = RunCalculation(request, '.');
    if (const auto* stop = std::get_if<TStop>(&outcome))
        return stop->message;
    if (const auto* error = std::get_if<TCalcError>(&outcome))
        return error->message;
    return {};
}

// The segment is switched on with a length of "0". This is the same request MainWindowsDigits
// builds for a row with an empty length, so messages compare like for like.
TCalcRequest RoundRequest(std::string diameter, std::string flow)
{
    TCalcRequest r;
    r.shape = TDuctShape::Round;
    r.diameterText = std::move(diameter);
    r.flowText = std::move(flow);
    r.segmentOn = true;
    r.segmentText = "0";
    return r;
}

// --- A segment's formulas --------------------------------------------------

struct TLossesCase {
    // The name is shown by SCOPED_TRACE when a cell differs.
    const char* name;
    // Sizes are typed in every case, so no case here goes through sizing.
    TTexts row;
    // As rendered: 计算尺寸, v, Pd, R, Rl, Z, ΔP.
    std::array<const char*, 7> shown;
};

// Pd = v*v/2*1.204, Z = Σζ*Pd, ΔP = Rl + Z, from the main window's v, R, Rl
// (7.10, 1.06, 21.17 for round 500 at 5000 over 20 m; 7.01, 3.20 for
// 200x200 at 1000): by hand 7.1019^2/2*1.204 = 30.36, 1.5*30.363 = 45.55,
// 21.172 + 45.545 = 66.72.
const TLossesCase kLossesCases[] = {
    {"round 500, 5000, 20 m, Σζ 1.5", {.diameter = "500", .flow = "5000", .pipe = "20", .zeta = "1.5"},
     {"500", "7.10", "30.36", "1.06", "21.17", "45.55", "66.72"}},
    {"no length, no Σζ: 0 m and 0", {.diameter = "500", .flow = "5000"},
     {"500", "7.10", "30.36", "1.06", "0.00", "0.00", "0.00"}},
    // 7.0144^2/2*1.204 = 29.62; 2*29.619 = 59.24; 10*3.1984 + 59.238 = 91.22.
    {"rect 200x200, 1000, 10 m, Σζ 2", {.shape = "矩形", .length = "200", .width = "200", .flow = "1000",
                                        .pipe = "10", .zeta = "2"},
     {"200×200", "7.01", "29.62", "3.20", "31.98", "59.24", "91.22"}},
    // A tee's branch can recover pressure: Z = -0.5*30.363 = -15.18.
    {"a negative Σζ", {.diameter = "500", .flow = "5000", .pipe = "20", .zeta = "-0.5"},
     {"500", "7.10", "30.36", "1.06", "21.17", "-15.18", "5.99"}},
    {"sizes as typed, without the blanks", {.shape = " rect ", .length = " 200", .width = "200 ", .flow = "1000"},
     {"200×200", "7.01", "29.62", "3.20", "0.00", "0.00", "0.00"}},
};

// Each case is computed alone, as a one-row schedule, and read back through ShownRow. This checks
// the formulas and the two-decimal rendering together.
TEST(ScheduleSegment, Losses)
{
    for (const TLossesCase& c : kLossesCases) {
        SCOPED_TRACE(c.name);
        const TScheduleOutcome outcome = Computed(ScheduleOf({c.row}));
        const design::TScheduleRowShown shown = design::ShownRow(outcome, 0, '.');
        // The order of the `shown` array in each case: shown[i] is compared with the cell of
        // order[i].
        const TScheduleResult order[] = {TScheduleResult::Size,         TScheduleResult::Velocity,
                                         TScheduleResult::VelocityPressure, TScheduleResult::SpecificFriction,
                                         TScheduleResult::FrictionLoss, TScheduleResult::LocalLoss,
                                         TScheduleResult::SegmentLoss};
        for (std::size_t i = 0; i < std::size(order); ++i)
            EXPECT_EQ(Cell(shown, order[i]), c.shown[i]) << "cell " << i;
        // A typed size is never marked as chosen, and none of these rows has a problem.
        EXPECT_FALSE(shown.failed);
        EXPECT_FALSE(shown.chosen);
    }
}

// The order of operations shows in the last bits: for v = 0.3,
// (0.3 * 0.3) / 2 * 1.204 = 0x1.bbd7b2031ceafp-5 (0.05418), while
// 0.3 * 1.204 * 0.3 / 2 gives 0.05417999999999999; Σζ * Pd and Rl + Z are
// one operation each.
TEST(ScheduleSegment, OrderOfOperations)
{
    // The arguments are v, R, Rl and Σζ in that order, as the checks below show: velocity 0.3,
    // specificFriction 2, frictionLoss 3, and a localLoss of 3 × Pd.
    TFaultTracker faults;
    const TSegmentLosses losses = SegmentLosses(0.3, 2.0, 3.0, 3.0, faults);
    EXPECT_FALSE(faults.failed());
    // A hexadecimal literal pins every bit of Pd. A decimal literal could round to a neighbouring
    // double and hide a change in the order of operations.
    const double pd = 0x1.bbd7b2031ceafp-5;
    EXPECT_EQ(losses.velocityPressure, pd);
    // The other order of the same operations lands on a different double, so the check on the line
    // above can tell the two apart.
    EXPECT_NE(pd, 0.05417999999999999);
    EXPECT_EQ(losses.localLoss, 3.0 * pd);
    // Rl + Z with Rl = 3 and Z = 3 × Pd, both computed in one step each, exactly as SegmentLosses
    // must.
    EXPECT_EQ(losses.segmentLoss, 3.0 + 3.0 * pd);
    EXPECT_EQ(losses.velocity, 0.3);
    EXPECT_EQ(losses.specificFriction, 2.0);
    EXPECT_EQ(losses.frictionLoss, 3.0);
}

// Imbalance is (pMax − p) / pMax in percent. 100 and 80 give 20, and 4 and 3 give 25. With no
// resistance at all (0 and 0) it is 0 and no division fault is recorded.
TEST(ScheduleSegment, Arithmetic)
{
    struct Case {
        const char* name;
        double pMax, p, imbalance;
    };
    const Case cases[] = {{"a fifth less", 100, 80, 20}, {"the largest", 100, 100, 0}, {"no resistance", 0, 0, 0},
                          {"a quarter less", 4, 3, 25}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TFaultTracker faults;
        EXPECT_EQ(Imbalance(c.pMax, c.p, faults), c.imbalance);
        EXPECT_FALSE(faults.failed());
    }

    TFaultTracker faults;
    // ToFan adds a segment's ΔP to the sum beyond it: 21.5 + 10.25 = 31.75, exact in binary.
    EXPECT_EQ(ToFan(21.5, 10.25, faults), 31.75);
    EXPECT_FALSE(faults.failed());
    // 1e308 + 1e308 exceeds the largest double, so the tracker records an overflow with the
    // standard arithmetic message.
    ToFan(1e308, 1e308, faults);
    EXPECT_EQ(faults.error(), (TCalcError{TErrorKind::EOverflow, ArithmeticMessage(TErrorKind::EOverflow)}));

    TFaultTracker huge;
    // Σζ = 1e307 times Pd (7.1²/2 × 1.204, about 30.35) is past the double range. The overflow is
    // caught in SegmentLosses itself.
    SegmentLosses(7.1, 1.0, 21.0, 1e307, huge);
    EXPECT_EQ(huge.error(), (TCalcError{TErrorKind::EOverflow, ArithmeticMessage(TErrorKind::EOverflow)}));
}

// --- A segment's problems --------------------------------------------------

struct TProblemCase {
    const char* name;
    TTexts row;
    // Which stage rejected the row: its entries, no size to use, the calculation, or sizing with
    // no standard size.
    TSegmentProblem problem;
    std::string message;
};

// The cases also fix the order of checks. The shape is checked first (even with a bad diameter and
// no flow), then Σζ and the targets, then whether there is a size, and only then the calculation.
TEST(ScheduleSegment, Problems)
{
    // Expected messages come from ConversionMessage and MainWindowMessage where they can, so they
    // follow the main window's wording rather than copying it.
    const TProblemCase cases[] = {
    {"a shape that is neither", {.shape = "方", .diameter = "500", .flow = "5000"}, TSegmentProblem::Entry,
     kBadShapeMessage},
    {"no shape", {.shape = "", .diameter = "500", .flow = "5000"}, TSegmentProblem::Entry, kBadShapeMessage},
    {"the shape before the rest", {.shape = "oval", .diameter = "x", .flow = ""}, TSegmentProblem::Entry,
     kBadShapeMessage},
    {"Σζ not a number", {.diameter = "500", .flow = "5000", .zeta = "1,5"}, TSegmentProblem::Entry,
     ConversionMessage("1,5")},
    {"Σζ before the calculation", {.diameter = "abc", .flow = "5000", .zeta = "x"}, TSegmentProblem::Entry,
     ConversionMessage("x")},
    {"a target not a number, with a typed size", {.diameter = "500", .flow = "5000", .velocity = "fast"},
     TSegmentProblem::Entry, ConversionMessage("fast")},
    {"the target friction", {.diameter = "", .flow = "5000", .velocity = "8", .friction = "1..0"},
     TSegmentProblem::Entry, ConversionMessage("1..0")},
    {"no size, no target", {.flow = "5000"}, TSegmentProblem::NoSize, kNoSizeMessage},
    {"one side, no target", {.shape = "矩形", .length = "500", .flow = "5000"}, TSegmentProblem::NoSize,
     kNoSizeMessage},
    {"no flow: the main window's", {.diameter = "500"}, TSegmentProblem::Calculation, kMissingFlowMessage},
    {"blanks are no empty flow", {.diameter = "500", .flow = "  "}, TSegmentProblem::Calculation,
     ConversionMessage("  ")},
    {"a bad diameter", {.diameter = "5OO", .flow = "5000"}, TSegmentProblem::Calculation, ConversionMessage("5OO")},
    {"a bad length", {.diameter = "500", .flow = "5000", .pipe = "20m"}, TSegmentProblem::Calculation,
     ConversionMessage("20m")},
    {"no convergence", {.diameter = "100", .flow = "0.01"}, TSegmentProblem::Calculation, kNoConvergenceMark},
    {"a zero flow", {.diameter = "500", .flow = "0"}, TSegmentProblem::Calculation,
     ArithmeticMessage(TErrorKind::EZeroDivide)},
    {"sides of 1 mm: no area", {.shape = "矩", .length = "1", .width = "1", .flow = "1"},
     TSegmentProblem::Calculation, ArithmeticMessage(TErrorKind::EInvalidOp)},
    // 5e306 * 30.36 = 1.5e308 and 21.17 more, but 1e307 * 30.36 overflows.
    {"a Σζ too large", {.diameter = "500", .flow = "5000", .zeta = "1e307"}, TSegmentProblem::Calculation,
     ArithmeticMessage(TErrorKind::EOverflow)},
    {"no standard size that slow", {.diameter = "", .flow = "5000", .velocity = "0.1"},
     TSegmentProblem::NoStandardSize, kNoStandardSizeMessage},
    {"sizing, no flow", {.diameter = "", .velocity = "8"}, TSegmentProblem::Calculation, kMissingFlowMessage},
    {"sizing, a bad flow", {.diameter = "", .flow = "abc", .velocity = "8"}, TSegmentProblem::Calculation,
     ConversionMessage("abc")},
    {"sizing, a bad length", {.diameter = "", .flow = "5000", .pipe = "-", .velocity = "8"},
     TSegmentProblem::Calculation, ConversionMessage("-")},
    {"sizing, a bad typed side", {.shape = "矩形", .length = "", .width = "2OO", .flow = "1000", .velocity = "8"},
     TSegmentProblem::Calculation, ConversionMessage("2OO")},
    // Every diameter divides by a zero Reynolds number: the smallest's message.
    {"sizing, no size gives results", {.diameter = "", .flow = "0", .velocity = "8"},
     TSegmentProblem::Calculation, MainWindowMessage(RoundRequest("100", "0"))},
    };
    for (const TProblemCase& c : cases) {
        SCOPED_TRACE(c.name);
        // ComputeSegment is called directly with empty settings. A row's problem depends only on
        // the row, not on the sums across the schedule.
        const TSegmentOutcome outcome = ComputeSegment(RowOf(c.row), {}, design::StandardSizes(), '.');
        ASSERT_TRUE(std::holds_alternative<TSegmentError>(outcome));
        // Problem and message are compared together, so the right message under the wrong stage
        // also fails.
        EXPECT_EQ(std::get<TSegmentError>(outcome), (TSegmentError{c.problem, c.message}));
    }
}

// The shape's words, in any case and with blanks around.
TEST(ScheduleSegment, ShapeWords)
{
    // Each word must be accepted in any ASCII case and with blanks or a tab around it. Both a
    // diameter and two sides are given, so either shape computes and only the shape decides.
    const std::pair<const char*, TDuctShape> words[] = {
        {"圆形", TDuctShape::Round},        {"圆", TDuctShape::Round},          {"round", TDuctShape::Round},
        {" ROUND ", TDuctShape::Round},     {"矩形", TDuctShape::Rectangular}, {"矩", TDuctShape::Rectangular},
        {"Rect", TDuctShape::Rectangular}, {"RECTANGULAR\t", TDuctShape::Rectangular}};
    for (const auto& [word, shape] : words) {
        SCOPED_TRACE(word);
        const TSegmentOutcome outcome = ComputeSegment(
            RowOf({.shape = word, .diameter = "500", .length = "200", .width = "200", .flow = "1000"}), {},
            design::StandardSizes(), '.');
        ASSERT_TRUE(std::holds_alternative<TSegment>(outcome));
        EXPECT_EQ(std::get<TSegment>(outcome).size.shape, shape);
    }
    // Near misses are rejected whole, not matched by prefix: "r", "rectangle", "圆管" and "方形".
    for (const char* word : {"圆管", "rectangle", "r", "方形"}) {
        SCOPED_TRACE(word);
        const TSegmentOutcome outcome =
            ComputeSegment(RowOf({.shape = word, .diameter = "500", .flow = "1000"}), {}, design::StandardSizes(), '.');
        // With a diameter and a flow the round calculation would succeed, so the error can only
        // come from the shape word.
        EXPECT_EQ(outcome, TSegmentOutcome(TSegmentError{TSegmentProblem::Entry, kBadShapeMessage}));
    }
}

// The same separator is used for reading the entries ("20,0", "1,5") and for writing the cells.
// The results are those of the first losses case, with a comma.
TEST(ScheduleSegment, DecimalComma)
{
    const TScheduleOutcome outcome =
        Computed(ScheduleOf({{.diameter = "500", .flow = "5000", .pipe = "20,0", .zeta = "1,5"}}), ',');
    const design::TScheduleRowShown shown = design::ShownRow(outcome, 0, ',');
    EXPECT_EQ(Cell(shown, TScheduleResult::VelocityPressure), "30,36");
    EXPECT_EQ(Cell(shown, TScheduleResult::SegmentLoss), "66,72");
}

// --- Sizing ----------------------------------------------------------------

struct TSizingCase {
    const char* name;
    TTexts row;
    TSettings settings;
    // It ends with kChosenMark when the size was chosen rather than typed.
    const char* size;  // as shown
};

// Velocities by hand: G / (a * b * 3600) with the working sides (nominal
// less 1 mm), or G / (pi/4 * d^2 * 3600); R as the main window shows it.
const TSizingCase kSizingCases[] = {
    // 450: 5000 / (0.7854 * 0.449^2 * 3600) = 8.77 > 8; 500: 7.10.
    {"round, velocity", {.diameter = "", .flow = "5000", .velocity = "8"}, {}, "500（选型）"},
    // R at 500 is 1.06 > 1, at 560 0.60.
    {"round, friction", {.diameter = "", .flow = "5000", .friction = "1"}, {}, "560（选型）"},
    // 500 meets 7.5 m/s and 2 Pa/m both; 450 has 8.77 m/s.
    {"round, both", {.diameter = "", .flow = "5000", .velocity = "7.5", .friction = "2"}, {}, "500（选型）"},
    // Exactly at the target meets it: 450 gives 8.7717236351834309.
    {"round, at the target", {.diameter = "", .flow = "5000", .velocity = "8.7717236351834309"}, {}, "450（选型）"},
    // 500x200: 3000 / (0.499 * 0.199 * 3600) = 8.39; 500x250: 6.71.
    {"length typed", {.shape = "矩形", .length = "500", .flow = "3000", .velocity = "8"}, {}, "500×250（选型）"},
    // x200: 200 10.52, 250 8.41, 320 6.56 m/s.
    {"width typed", {.shape = "矩形", .width = " 200 ", .flow = "1500", .velocity = "8"}, {}, "320×200（选型）"},
    // 500/120 = 4.17 is over 4: 160, though 120 is slow enough.
    {"one side, the aspect limit", {.shape = "矩形", .length = "500", .flow = "100", .velocity = "8"}, {},
     "500×160（选型）"},
    {"one side, a wider limit", {.shape = "矩形", .length = "500", .flow = "100", .velocity = "8"}, {"5", ""},
     "500×120（选型）"},
    // 2000 long: 500 at the least within 4.
    {"one side, the limit from above", {.shape = "矩形", .width = "2000", .flow = "100", .velocity = "8"}, {},
     "500×2000（选型）"},
    // By half-perimeter: 120x120 240 (19.6 m/s), 160x120 280 (14.7), then
    // 200x120 and 160x160 both 320, the smaller area first: 11.73, 10.99.
    {"both blank, a tie: the smaller area", {.shape = "矩形", .flow = "1000", .velocity = "12"}, {},
     "200×120（选型）"},
    {"both blank, a tie: the next", {.shape = "矩形", .flow = "1000", .velocity = "11.5"}, {}, "160×160（选型）"},
    // 200/120 = 1.67 is over 1.5.
    {"both blank, the aspect limit", {.shape = "矩形", .flow = "1000", .velocity = "12"}, {"1.5", ""},
     "160×160（选型）"},
    // Squares only: 160 10.99, 200 7.01.
    {"both blank, squares", {.shape = "矩形", .flow = "1000", .velocity = "8"}, {"1", ""}, "200×200（选型）"},
    // A target beside a typed size is not used.
    {"typed, a target beside", {.diameter = "450", .flow = "5000", .velocity = "8"}, {}, "450"},
};

// A sized row carries no message. Its chosen flag must agree with the mark on the size cell; that
// is how the typed "450" case checks that its target was ignored.
TEST(ScheduleSizing, Chooses)
{
    for (const TSizingCase& c : kSizingCases) {
        SCOPED_TRACE(c.name);
        const TScheduleOutcome outcome = Computed(ScheduleOf({c.row}, c.settings));
        const design::TScheduleRowShown shown = design::ShownRow(outcome, 0, '.');
        EXPECT_EQ(Cell(shown, TScheduleResult::Size), c.size);
        EXPECT_EQ(Cell(shown, TScheduleResult::Message), "");
        EXPECT_EQ(shown.chosen, std::string_view(c.size).ends_with(design::kChosenMark));
    }
}

// A chosen size is computed exactly as if typed; the entries stay blank.
TEST(ScheduleSizing, AsIfTyped)
{
    // Rows come in pairs: 0 is sized by 8 m/s to 500 and 1 types 500 with the same entries; 2 is
    // sized to 200×120 (the tie case above) and 3 types 200×120.
    const TSchedule schedule = ScheduleOf({
        {.diameter = "", .flow = "5000", .pipe = "20", .zeta = "1.5", .velocity = "8"},
        {.diameter = "500", .flow = "5000", .pipe = "20", .zeta = "1.5"},
        {.shape = "矩形", .flow = "1000", .velocity = "12"},
        {.shape = "矩形", .length = "200", .width = "120", .flow = "1000"},
    });
    // The copy shows that ComputeSchedule writes no chosen size back into the entries; the sized
    // rows' size cells stay blank.
    const TSchedule before = schedule;
    const TScheduleOutcome outcome = Computed(schedule);
    EXPECT_EQ(schedule, before);
    for (const std::size_t chosen : {0u, 2u}) {
        SCOPED_TRACE(chosen);
        TSegment sized = std::get<TSegment>(outcome.segments[chosen]);
        const TSegment& typed = std::get<TSegment>(outcome.segments[chosen + 1]);
        EXPECT_TRUE(sized.size.chosen);
        // Only the chosen flag may differ. Everything else in the sized segment, every calculated
        // field and loss, must equal the typed one bit for bit.
        sized.size.chosen = false;
        EXPECT_EQ(sized, typed);
    }
}

TEST(ScheduleSizing, StandardSizesAreTheMainWindows)
{
    const design::TWindowDesign& main = design::MainWindow();
    const TStandardSizes sizes = design::StandardSizes();
    // FindControl's result is dereferenced at once. The combo items are copied into string_views
    // so both lists can be compared as vectors.
    const auto items = [&](std::string_view name) {
        const auto list = design::FindControl(main, name)->items;
        return std::vector<std::string_view>(list.begin(), list.end());
    };
    EXPECT_EQ(std::vector(sizes.diameters.begin(), sizes.diameters.end()), items("ComboBox_D"));
    EXPECT_EQ(std::vector(sizes.sides.begin(), sizes.sides.end()), items("ComboBox_L"));
    // Length and width offer one list, so StandardSizes keeps a single `sides` list for both.
    EXPECT_EQ(items("ComboBox_W"), items("ComboBox_L"));
}

// --- Settings --------------------------------------------------------------

TEST(ScheduleSettings, Values)
{
    struct Case {
        const char* name;
        TSettings settings;
        double aspect, imbalance;
    };
    // TSettings lists the aspect limit first and the imbalance limit second. Empty texts fall back
    // to the defaults, and blanks around a number are ignored.
    const Case good[] = {{"defaults", {}, kDefaultAspectLimit, kDefaultImbalanceLimitPercent},
                         {"both given", {"3", "10"}, 3, 10},
                         {"the least", {"1", "0"}, 1, 0},
                         {"blanks around", {" 2.5 ", "20"}, 2.5, 20}};
    for (const Case& c : good) {
        SCOPED_TRACE(c.name);
        const auto values = SettingValues(c.settings, '.');
        ASSERT_TRUE(std::holds_alternative<TSettingValues>(values));
        EXPECT_EQ(std::get<TSettingValues>(values).aspectLimit, c.aspect);
        EXPECT_EQ(std::get<TSettingValues>(values).imbalanceLimitPercent, c.imbalance);
    }

    struct Bad {
        const char* name;
        TSettings settings;
        std::string message;
    };
    // An aspect limit under 1 and a negative imbalance limit are rejected with the text quoted
    // after the message, while exactly 1 and 0 are accepted. Every failure is reported as a
    // conversion error.
    const Bad bad[] = {{"not a number", {"four", ""}, ConversionMessage("four")},
                       {"the second not a number", {"", "15%"}, ConversionMessage("15%")},
                       {"under 1", {"0.5", ""}, std::string(kAspectLimitMessage) + "'0.5'"},
                       {"negative", {"", "-1"}, std::string(kImbalanceLimitMessage) + "'-1'"}};
    for (const Bad& c : bad) {
        SCOPED_TRACE(c.name);
        const auto values = SettingValues(c.settings, '.');
        ASSERT_TRUE(std::holds_alternative<TCalcError>(values));
        EXPECT_EQ(std::get<TCalcError>(values), (TCalcError{TErrorKind::EConvertError, c.message}));
        // A schedule with these settings and no rows still fails as a whole, so the settings are
        // checked before any row is computed.
        EXPECT_TRUE(
            std::holds_alternative<TCalcError>(ComputeSchedule({c.settings, {}, {}}, design::StandardSizes(), '.')));
    }
}

// --- Sums, runs and balance ------------------------------------------------

// A row for the sums: its 编号, 接至, and its segment's ΔP and flow, or no
// result.
struct TSumRow {
    std::string id;
    std::string joins;
    // Empty means the row's segment failed. SegmentWith turns that into a segment error.
    std::optional<double> loss;
    // Used only by the branch-flow check; most cases leave it at 0.
    double flow = 0.0;
};

struct TRowExpect {
    // The expected ΣP from this row to the fan, empty where the path is cut by a failed row, a
    // link problem or an overflow.
    std::optional<double> toFan{};
    // Set only for rows at a junction, where two or more rows join the same row or the fan itself.
    std::optional<double> imbalance{};
    bool critical = false;
    bool incomplete = false;
    bool over = false;
    bool exceeds = false;
    // `over`, `exceeds` and `link` map to overImbalanceLimit, branchesExceedFlow and link in
    // TRowSums; `joins` is the index of the row that 接至 resolves to.
    TLinkProblem link = TLinkProblem::None;
    std::optional<std::size_t> joins{};
    // When set, the row's fault must be the overflow error with the standard message.
    bool fault = false;
};

struct TSumsCase {
    const char* name;
    std::vector<TSumRow> rows;
    std::vector<TRowExpect> expect;
    // Row indexes where the runs end, in the order of sums.runs. A run ends at each row that no
    // row joins.
    std::vector<std::size_t> runEnds;
    // Critical is stored as an index into runs; the test maps it to that run's end row before
    // comparing.
    std::optional<std::size_t> critical;  // a run's end row
    bool incompleteRuns;
    // Cases without settings use TSettingValues' own defaults. By the comment of the second case,
    // that limit is 15 %.
    TSettingValues settings{};
};

constexpr std::optional<double> kNone = std::nullopt;
constexpr auto kDup = TLinkProblem::DuplicateId;
constexpr auto kUnknown = TLinkProblem::UnknownJoins;
constexpr auto kLoop = TLinkProblem::Loop;

// In the tree the imbalance compares branches, not single rows. B's branch counts as 10 + max(3,
// 4) = 14 against C's 8, giving 600/14 ≈ 42.86 %. The critical run is the complete run with the
// largest ΣP, and on a tie the first in row order.
const TSumsCase kSumsCases[] = {
    {"one row to the fan",
     {{"A", "", 21.5}},
     {{.toFan = 21.5, .critical = true}},
     {0}, 0, false},
    // The fan as the junction: 10 and 8, (10 - 8) / 10 = 20 % over 15.
    {"two to the fan",
     {{"A", "", 10}, {"B", "", 8}},
     {{.toFan = 10, .imbalance = 0, .critical = true}, {.toFan = 8, .imbalance = 20, .over = true}},
     {0, 1}, 0, false},
    // A 5 <- B 10 <- D 3, E 4; A <- C 8. ΣP: A 5, B 15, C 13, D 18, E 19.
    // At A: B's branch 10 + max(3, 4) = 14, C 8: (14 - 8) / 14 = 42.86 %.
    // At B: (4 - 3) / 4 = 25 %. The critical run E, B, A.
    {"a tree",
     {{"A", "", 5}, {"B", "A", 10}, {"C", "A", 8}, {"D", "B", 3}, {"E", "B", 4}},
     {{.toFan = 5, .critical = true},
      {.toFan = 15, .imbalance = 0, .critical = true, .joins = 0},
      {.toFan = 13, .imbalance = 600.0 / 14, .over = true, .joins = 0},
      {.toFan = 18, .imbalance = 25, .over = true, .joins = 1},
      {.toFan = 19, .imbalance = 0, .critical = true, .joins = 1}},
     {2, 3, 4}, 4, false},
    {"a tree, rows in any order, limit 30",
     {{"E", "B", 4}, {"D", "B", 3}, {"C", "A", 8}, {"B", "A", 10}, {"A", "", 5}},
     {{.toFan = 19, .imbalance = 0, .critical = true, .joins = 3},
      {.toFan = 18, .imbalance = 25, .joins = 3},
      {.toFan = 13, .imbalance = 600.0 / 14, .over = true, .joins = 4},
      {.toFan = 15, .imbalance = 0, .critical = true, .joins = 4},
      {.toFan = 5, .critical = true}},
     {0, 1, 2}, 0, false, {.aspectLimit = kDefaultAspectLimit, .imbalanceLimitPercent = 30}},
    // Equal runs: the first by row order.
    {"equal runs",
     {{"A", "", 3}, {"B", "A", 2}, {"C", "A", 2}},
     {{.toFan = 3, .critical = true}, {.toFan = 5, .imbalance = 0, .critical = true, .joins = 0},
      {.toFan = 5, .imbalance = 0, .joins = 0}},
     {1, 2}, 1, false},
    {"no resistance at a junction",
     {{"A", "", 0}, {"B", "", 0}},
     {{.toFan = 0, .imbalance = 0, .critical = true}, {.toFan = 0, .imbalance = 0}},
     {0, 1}, 0, false},
    // 600 + 500 > 1000; 0.1 + 0.2 is 0.3 but for rounding; 1200 > 1000 alone.
    // At the fan: A 1 + 2 = 3, D 2, G 2: (3 - 2) / 3 = 33.3 %.
    {"branches carrying more air",
     {{"A", "", 1, 1000}, {"B", "A", 1, 600}, {"C", "A", 2, 500}, {"D", "", 1, 0.3}, {"E", "D", 1, 0.1},
      {"F", "D", 1, 0.2}, {"G", "", 1, 1000}, {"H", "G", 1, 1200}},
     {{.toFan = 1, .imbalance = 0, .critical = true, .exceeds = true},
      {.toFan = 2, .imbalance = 50, .over = true, .joins = 0},
      {.toFan = 3, .imbalance = 0, .critical = true, .joins = 0},
      {.toFan = 1, .imbalance = 100.0 / 3, .over = true},
      {.toFan = 2, .imbalance = 0, .joins = 3}, {.toFan = 2, .imbalance = 0, .joins = 3},
      {.toFan = 1, .imbalance = 100.0 / 3, .over = true, .exceeds = true},
      {.toFan = 2, .joins = 6}},
     {1, 2, 4, 5, 7}, 2, false},
    // Either A could be meant: both are errors, B (joining the first) has no ΣP.
    {"a duplicate",
     {{"A", "", 5}, {"A", "", 4}, {"B", "A", 3}, {"C", "", 1}},
     {{.link = kDup}, {.link = kDup}, {.incomplete = true, .joins = 0}, {.toFan = 1, .critical = true}},
     {1, 2, 3}, 3, true},
    {"empty ids repeat",
     {{"", "", 5}, {"", "", 4}},
     {{.toFan = 5, .imbalance = 0, .critical = true}, {.toFan = 4, .imbalance = 20, .over = true}},
     {0, 1}, 0, false},
    {"ids and joins without blanks",
     {{" A ", "", 5}, {"B", "A\t", 3}},
     {{.toFan = 5, .critical = true}, {.toFan = 8, .critical = true, .joins = 0}},
     {1}, 1, false},
    {"joins no row",
     {{"A", "", 5}, {"B", "Z", 3}, {"C", "B", 1}, {"D", "A", 2}},
     {{.toFan = 5, .critical = true}, {.link = kUnknown}, {.incomplete = true, .joins = 1},
      {.toFan = 7, .critical = true, .joins = 0}},
     {2, 3}, 3, true},
    // A and B join each other; C leads into the loop; D is the system.
    {"a loop",
     {{"A", "B", 5}, {"B", "A", 3}, {"C", "A", 1}, {"D", "", 2}},
     {{.link = kLoop, .joins = 1}, {.link = kLoop, .joins = 0}, {.incomplete = true, .joins = 0},
      {.toFan = 2, .critical = true}},
     {2, 3}, 3, true},
    {"a row joining itself",
     {{"A", "A", 5}, {"B", "", 2}},
     {{.link = kLoop, .joins = 0}, {.toFan = 2, .critical = true}},
     {1}, 1, true},
    // No run ends on a loop alone, but its rows have no ΣP.
    {"only a loop",
     {{"A", "C", 1}, {"B", "A", 1}, {"C", "B", 1}},
     {{.link = kLoop, .joins = 2}, {.link = kLoop, .joins = 0}, {.link = kLoop, .joins = 1}},
     {}, std::nullopt, true},
    // B has no result: C beyond it has no ΣP, its run (which would be 5 +
    // 9 + ...) is not taken, and the junction at A is not complete.
    {"a run through a failed row",
     {{"A", "", 5}, {"B", "A", kNone}, {"C", "B", 9}, {"D", "A", 1}},
     {{.toFan = 5, .critical = true}, {.joins = 0}, {.incomplete = true, .joins = 1},
      {.toFan = 6, .critical = true, .joins = 0}},
     {2, 3}, 3, true},
    // Nearer the fan: no run is complete, the junction at A is.
    {"a failed row at the fan",
     {{"A", "", kNone}, {"B", "A", 4}, {"C", "A", 3}},
     {{},
      {.imbalance = 0, .incomplete = true, .joins = 0},
      {.imbalance = 25, .incomplete = true, .over = true, .joins = 0}},
     {1, 2}, std::nullopt, true},
    // 1e308 + 1e308 overflows: A's ΣP is a fault, B beyond it incomplete.
    {"an overflow",
     {{"A", "", 1e308}, {"A2", "A", 1e308}, {"B", "A2", 1}},
     {{.toFan = 1e308}, {.joins = 0, .fault = true}, {.incomplete = true, .joins = 1}},
     {2}, std::nullopt, true},
};

// SumSchedule is fed these segments directly, so only segmentLoss and flow are set. A missing loss
// becomes a calculation error whose message does not matter to the sums.
TSegmentOutcome SegmentWith(const TSumRow& row)
{
    if (!row.loss)
        return TSegmentError{TSegmentProblem::Calculation, kMissingFlowMessage};
    TSegment segment;
    segment.losses.segmentLoss = *row.loss;
    segment.flow = row.flow;
    return segment;
}

// The rows hold only 编号 and 接至, so the sums are tested apart from ComputeSegment. Fractions such
// as 600/14 and 100/3 are compared with EXPECT_DOUBLE_EQ, since the code may reach them by another
// order of operations.
TEST(ScheduleSums, RunsAndBalance)
{
    for (const TSumsCase& c : kSumsCases) {
        SCOPED_TRACE(c.name);
        TSchedule schedule;
        std::vector<TSegmentOutcome> segments;
        for (const TSumRow& row : c.rows) {
            schedule.rows.push_back(RowOf({.id = row.id, .joins = row.joins}));
            segments.push_back(SegmentWith(row));
        }
        const TScheduleSums sums = SumSchedule(schedule, segments, c.settings);
        ASSERT_EQ(sums.rows.size(), c.expect.size());
        for (std::size_t r = 0; r < c.expect.size(); ++r) {
            SCOPED_TRACE("row " + std::to_string(r) + " " + c.rows[r].id);
            const TRowSums& got = sums.rows[r];
            const TRowExpect& want = c.expect[r];
            // toFan is compared exactly: these cases add small whole numbers, or 1e308 once, so
            // every sum is exact.
            EXPECT_EQ(got.toFan, want.toFan);
            EXPECT_EQ(got.imbalance.has_value(), want.imbalance.has_value());
            if (got.imbalance && want.imbalance) {
                EXPECT_DOUBLE_EQ(*got.imbalance, *want.imbalance);
            }
            EXPECT_EQ(got.critical, want.critical);
            EXPECT_EQ(got.incomplete, want.incomplete);
            EXPECT_EQ(got.overImbalanceLimit, want.over);
            EXPECT_EQ(got.branchesExceedFlow, want.exceeds);
            EXPECT_EQ(got.link, want.link);
            EXPECT_EQ(got.joins, want.joins);
            EXPECT_EQ(got.fault, want.fault ? std::optional(TCalcError{TErrorKind::EOverflow,
                                                                       ArithmeticMessage(TErrorKind::EOverflow)})
                                            : std::nullopt);
        }
        std::vector<std::size_t> ends;
        for (const TRun& run : sums.runs) {
            ends.push_back(run.end);
            // A run's resistance is its end row's ΣP. That identity holds for every run in every
            // case.
            EXPECT_EQ(run.resistance, sums.rows[run.end].toFan);
        }
        EXPECT_EQ(ends, c.runEnds);
        EXPECT_EQ(sums.critical.has_value(), c.critical.has_value());
        if (sums.critical && c.critical) {
            // sums.critical indexes sums.runs; the expectation names the run's end row instead.
            EXPECT_EQ(sums.runs[*sums.critical].end, *c.critical);
        }
        EXPECT_EQ(sums.incompleteRuns, c.incompleteRuns);
    }
}

// A million rows in one chain, and as one loop: no recursion, no hang.
TEST(ScheduleSums, LongChainAndLongLoop)
{
    // Row r joins r − 1, so the rows form one chain a million long. Walking it by recursion would
    // risk overflowing the stack.
    constexpr std::size_t kRows = 1'000'000;
    TSchedule schedule;
    schedule.rows.resize(kRows);
    for (std::size_t r = 0; r < kRows; ++r) {
        schedule.rows[r].entries[TEntry::Id] = std::to_string(r);
        if (r > 0)
            schedule.rows[r].entries[TEntry::Joins] = std::to_string(r - 1);
    }
    // Each segment adds 1.0. A million additions of 1 stay exact in a double, so the run's
    // resistance compares equal to kRows.
    const std::vector<TSegmentOutcome> segments(kRows, SegmentWith({"", "", 1.0}));
    TScheduleSums sums = SumSchedule(schedule, segments, {});
    ASSERT_EQ(sums.runs.size(), 1u);
    EXPECT_EQ(sums.runs[0].resistance, static_cast<double>(kRows));
    // Row 0 joins the fan, so it lies on the only run, which is critical.
    EXPECT_TRUE(sums.rows.front().critical);
    EXPECT_FALSE(sums.incompleteRuns);

    // Closing the chain into a ring leaves every row joined by another, so no run ends anywhere.
    // The walk must still stop and mark the rows as a loop.
    schedule.rows[0].entries[TEntry::Joins] = std::to_string(kRows - 1);
    sums = SumSchedule(schedule, segments, {});
    EXPECT_TRUE(sums.runs.empty());
    EXPECT_EQ(sums.rows.front().link, TLinkProblem::Loop);
    EXPECT_EQ(sums.rows.back().link, TLinkProblem::Loop);
    EXPECT_TRUE(sums.incompleteRuns);
}

// --- What the cells show ---------------------------------------------------

TEST(ScheduleShown, RowsAndSummary)
{
    // 1 (fan) <- 2 (failed) <- 3; 1 <- 4 (sized) <- 7 (more air than 4);
    // 1 <- 5, 5 (a duplicate); 6 joins no row.
    const TSchedule schedule = ScheduleOf({
        {.id = "1", .diameter = "500", .flow = "5000", .pipe = "20", .zeta = "1.5"},
        {.id = "2", .joins = "1", .diameter = "500", .flow = ""},
        {.id = "3", .joins = "2", .diameter = "500", .flow = "5000"},
        {.id = "4", .joins = "1", .shape = "矩形", .flow = "1000", .pipe = "10", .velocity = "12"},
        {.id = "5", .joins = "1", .diameter = "320", .flow = "900"},
        {.id = "5", .joins = "1", .diameter = "320", .flow = "900"},
        {.id = "6", .joins = "9", .diameter = "320", .flow = "900"},
        {.id = "7", .joins = "4", .diameter = "200", .flow = "1200"},
    });
    // Runs end at the rows no row joins: ids 3, 5, 5, 6 and 7, which makes the five runs the
    // summary counts. Only 7 → 4 → 1 is complete, since 3 passes the failed row 2 and 5 and 6 have
    // link problems.
    const TScheduleOutcome outcome = Computed(schedule);
    const std::string sep(design::kMessageSeparator);

    // failed, chosen and flagged are the row's flags in TScheduleRowShown. The critical cell is
    // non-empty exactly where the row's critical flag is set.
    struct Case {
        std::size_t row;
        std::string size, toFan, imbalance, critical, message;
        bool failed, chosen, flagged;
    };
    // 200x120 at 1000 over 10 m: R 12.176, Rl 121.76, 66.717 + 121.763 =
    // 188.48; 7 adds no length and no Σζ: 0.
    const Case cases[] = {
        {0, "500", "66.72", "", std::string(design::kCriticalMark), "", false, false, false},
        {1, "", "", "", "", kMissingFlowMessage, true, false, false},
        {2, "500", "", "", "", std::string(design::kIncompleteMessage), false, false, true},
        {3, "200×120" + std::string(design::kChosenMark), "188.48", "", std::string(design::kCriticalMark),
         std::string(design::kBranchesExceedFlowMessage), false, true, true},
        {4, "320", "", "", "", std::string(design::kDuplicateIdMessage), true, false, false},
        {5, "320", "", "", "", std::string(design::kDuplicateIdMessage), true, false, false},
        {6, "320", "", "", "", std::string(design::kUnknownJoinsMessage), true, false, false},
        {7, "200", "188.48", "", std::string(design::kCriticalMark), "", false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("row " + std::to_string(c.row));
        const design::TScheduleRowShown shown = design::ShownRow(outcome, c.row, '.');
        // Cell indexes without bounds, so the cell count is asserted before any cell is read.
        ASSERT_EQ(shown.cells.size(), design::kScheduleResultCount);
        EXPECT_EQ(Cell(shown, TScheduleResult::Size), c.size);
        EXPECT_EQ(Cell(shown, TScheduleResult::ToFan), c.toFan);
        EXPECT_EQ(Cell(shown, TScheduleResult::Imbalance), c.imbalance);
        EXPECT_EQ(Cell(shown, TScheduleResult::Critical), c.critical);
        EXPECT_EQ(Cell(shown, TScheduleResult::Message), c.message);
        EXPECT_EQ(shown.failed, c.failed);
        EXPECT_EQ(shown.chosen, c.chosen);
        EXPECT_EQ(shown.critical, !c.critical.empty());
        EXPECT_EQ(shown.flagged, c.flagged);
        // A row with results shows them all, whatever its links.
        const bool computed = std::holds_alternative<TSegment>(outcome.segments[c.row]);
        EXPECT_EQ(Cell(shown, TScheduleResult::SegmentLoss).empty(), !computed);
    }
    EXPECT_EQ(design::ShownSummary(schedule, outcome, '.'),
              "最不利环路：7 → 4 → 1 → 风机，阻力 188.48 Pa；共 5 个环路；部分环路不完整，最不利环路只在完整的环路中选出");
}

// C's ΔP at 1000 mm is tiny beside B's at 200 mm, so C is far over the limit. D's 450 m³/h is more
// than C's 400. The first F fails on its flow and is also a duplicate of the second.
TEST(ScheduleShown, MessagesJoinedInOrder)
{
    // C: 1000 mm beside B's 200 mm, far over the imbalance limit, and D
    // carries more air than C. F twice, one without a flow.
    const TSchedule schedule = ScheduleOf({{.id = "A", .diameter = "500", .flow = "1000", .pipe = "10"},
                                           {.id = "B", .joins = "A", .diameter = "200", .flow = "500", .pipe = "10"},
                                           {.id = "C", .joins = "A", .diameter = "1000", .flow = "400", .pipe = "10"},
                                           {.id = "D", .joins = "C", .diameter = "1000", .flow = "450", .pipe = "10"},
                                           {.id = "F", .diameter = "500", .flow = ""},
                                           {.id = "F", .diameter = "500", .flow = "5000"}});
    const TScheduleOutcome outcome = Computed(schedule);
    const std::string sep(design::kMessageSeparator);
    // Within a cell, the row's calculation message comes before its link message, and the
    // imbalance message before the branch-flow message, joined by kMessageSeparator.
    const std::pair<std::size_t, std::string> messages[] = {
        {0, ""},
        {1, ""},
        {2, std::string(design::kOverImbalanceMessage) + sep + std::string(design::kBranchesExceedFlowMessage)},
        {3, ""},
        {4, kMissingFlowMessage + sep + std::string(design::kDuplicateIdMessage)},
        {5, std::string(design::kDuplicateIdMessage)}};
    for (const auto& [row, message] : messages) {
        SCOPED_TRACE(row);
        EXPECT_EQ(Cell(design::ShownRow(outcome, row, '.'), TScheduleResult::Message), message);
    }
    // B has the larger branch at A, so its imbalance shows as 0.00 rather than blank: a junction
    // row always shows its value.
    EXPECT_EQ(Cell(design::ShownRow(outcome, 1, '.'), TScheduleResult::Imbalance), "0.00");
}

TEST(ScheduleShown, Summaries)
{
    // A and B join each other. C and D both join A, so each ends a run, and both runs pass through
    // the loop.
    const TSchedule loop = ScheduleOf({{.id = "A", .joins = "B", .diameter = "500", .flow = "5000"},
                                       {.id = "B", .joins = "A", .diameter = "500", .flow = "5000"},
                                       {.id = "C", .joins = "A", .diameter = "500", .flow = "5000"},
                                       {.id = "D", .joins = "A", .diameter = "500", .flow = "5000"}});
    EXPECT_EQ(design::ShownSummary(loop, Computed(loop), '.'), "没有完整的环路；共 2 个环路");

    // 21.17 twice: 42.34, the row without 编号 by its place.
    const TSchedule unnamed = ScheduleOf({{.id = "A", .diameter = "500", .flow = "5000", .pipe = "20"},
                                          {.id = "", .joins = "A", .diameter = "500", .flow = "5000", .pipe = "20"}});
    // The row with no 编号 is named by its place counting from 1. The comma separator reaches the
    // summary's resistance, 21.17 + 21.17 = 42.34.
    EXPECT_EQ(design::ShownSummary(unnamed, Computed(unnamed), ','),
              "最不利环路：第 2 行 → A → 风机，阻力 42,34 Pa；共 1 个环路");
    EXPECT_EQ(design::ShownSummary({}, Computed({}), '.'), "没有完整的环路；共 0 个环路");

    // A blank row (a window's new last line) is no segment, no run, and says nothing.
    const TSchedule withBlank = ScheduleOf({{.id = "A", .diameter = "500", .flow = "5000", .pipe = "20"},
                                            {.shape = " "}});
    const TScheduleOutcome blankOutcome = Computed(withBlank);
    EXPECT_EQ(design::ShownSummary(withBlank, blankOutcome, '.'), "最不利环路：A → 风机，阻力 21.17 Pa；共 1 个环路");
    const design::TScheduleRowShown blankRow = design::ShownRow(blankOutcome, 1, '.');
    EXPECT_FALSE(blankRow.failed);
    EXPECT_FALSE(blankRow.flagged);
    EXPECT_EQ(Cell(blankRow, TScheduleResult::Message), "");

    // An override typed in a 编号 is closed after it, not left to turn the line round.
    const TSchedule turned = ScheduleOf({{.id = "\u202EA1", .diameter = "500", .flow = "5000", .pipe = "20"}});
    EXPECT_EQ(design::ShownSummary(turned, Computed(turned), '.'),
              "最不利环路：\u202EA1\u202C → 风机，阻力 21.17 Pa；共 1 个环路");
}

// --- The description's columns ---------------------------------------------

TEST(ScheduleColumns, FoundByEitherName)
{
    // Entry columns come first in TEntry order, then result columns in TScheduleResult order; the
    // ColumnOf checks below rely on that layout.
    const auto columns = design::ScheduleColumns();
    ASSERT_EQ(columns.size(), kEntryCount + design::kScheduleResultCount);
    for (std::size_t i = 0; i < columns.size(); ++i) {
        const design::TScheduleColumn& column = columns[i];
        SCOPED_TRACE(std::string(column.key));
        EXPECT_EQ(design::FindScheduleColumn(column.caption), &column);
        EXPECT_EQ(design::FindScheduleColumn(column.english), &column);
        // Without its unit, as many sheets write it, its name is its own
        // too: no other column's, with or without the unit.
        for (const std::string_view name : {column.caption, column.english}) {
            // The unitless name is everything before the first '('. A name without a unit is the
            // whole name and is looked up again.
            const std::string_view unitless = name.substr(0, name.find('('));
            EXPECT_EQ(design::FindScheduleColumn(unitless), &column) << unitless;
        }
        EXPECT_GT(column.widthChars, 0);
        // Keys and captions must differ exactly. English names must differ even ignoring ASCII
        // case, because the lookup ignores case.
        for (std::size_t j = 0; j < i; ++j) {
            EXPECT_NE(columns[j].key, column.key);
            EXPECT_NE(columns[j].caption, column.caption);
            EXPECT_FALSE(EqualIgnoringAsciiCase(columns[j].english, column.english));
        }
    }
    // ColumnOf must return the very element of ScheduleColumns, compared by address, not an equal
    // copy.
    for (std::size_t e = 0; e < kEntryCount; ++e)
        EXPECT_EQ(&design::ColumnOf(static_cast<TEntry>(e)), &columns[e]);
    for (std::size_t r = 0; r < design::kScheduleResultCount; ++r)
        EXPECT_EQ(&design::ColumnOf(static_cast<TScheduleResult>(r)), &columns[kEntryCount + r]);

    const auto& flow = design::ColumnOf(TEntry::Flow);
    // Lookup ignores surrounding blanks and ASCII case and accepts the name with or without its
    // unit. A different unit, a mere prefix, a unit alone and an empty text match nothing.
    EXPECT_EQ(design::FindScheduleColumn(" 风量(m3/h)\t"), &flow);
    EXPECT_EQ(design::FindScheduleColumn("FLOW (M3/H)"), &flow);
    EXPECT_EQ(design::FindScheduleColumn(" 风量 "), &flow);
    EXPECT_EQ(design::FindScheduleColumn("flow"), &flow);
    EXPECT_EQ(design::FindScheduleColumn("风量(L/s)"), nullptr);  // another unit is no name of it
    EXPECT_EQ(design::FindScheduleColumn("风"), nullptr);
    EXPECT_EQ(design::FindScheduleColumn("(m3/h)"), nullptr);
    EXPECT_EQ(design::FindScheduleColumn(""), nullptr);
}

// --- Every platform's bits, and the main window's digits --------------------

// A fixed generator, the same numbers from every library.
class TSequence {
public:
    // Only integer arithmetic is used, so every library and CPU yields the same sequence from the
    // same seed.
    explicit TSequence(std::uint64_t seed) : state_(seed) {}
    std::uint32_t Next()
    {
        // Unsigned 64-bit arithmetic wraps modulo 2^64 by the language's rules, so the step is
        // defined on every platform.
        state_ = state_ * 6364136223846793005u + 1442695040888963407u;
        // Shifting by 33 keeps the state's top 31 bits, so Next is always below 2^31.
        return static_cast<std::uint32_t>(state_ >> 33);
    }
    // n must be nonzero. RandomSchedule passes i only when i > 0, and otherwise fixed positive
    // counts.
    std::uint32_t Below(std::uint32_t n) { return Next() % n; }
    // A decimal text with `decimals` digits after the point.
    std::string Decimal(std::uint32_t whole, int decimals)
    {
        // The whole part is below `whole`: Decimal(80, 2) gives texts from "0.00" to "79.99", and
        // with 0 decimals there is no point.
        std::string text = std::to_string(Below(whole));
        if (decimals > 0) {
            text += '.';
            for (int i = 0; i < decimals; ++i)
                text += static_cast<char>('0' + Below(10));
        }
        return text;
    }

private:
    std::uint64_t state_;
};

// The seed is fixed and every draw happens in a fixed order, so the schedule is identical on every
// run. Adding, removing or reordering a draw changes every later row, and with them the digest
// SameBits expects.
TSchedule RandomSchedule(std::size_t rows)
{
    TSequence s(20261217);
    const TStandardSizes sizes = design::StandardSizes();
    const std::string_view roundWords[] = {"圆形", "圆", "round", "ROUND"};
    const std::string_view rectWords[] = {"矩形", "矩", "rect", "Rectangular"};
    TSchedule schedule;
    for (std::size_t i = 0; i < rows; ++i) {
        TRow row;
        auto& e = row.entries;
        e[TEntry::Id] = "S" + std::to_string(i);
        // About seven rows in eight after the first join an earlier row. Joins alone therefore
        // never close a loop; loops and ambiguity come from the reused ids below.
        if (i > 0 && s.Below(8) != 0)
            e[TEntry::Joins] = "S" + std::to_string(s.Below(static_cast<std::uint32_t>(i)));
        // About one row in 60 joins a 编号 that no row has.
        if (s.Below(60) == 0)
            e[TEntry::Joins] = "nowhere";
        // About one row in 80 reuses an earlier row's 编号, making a duplicate.
        if (i > 0 && s.Below(80) == 0)
            e[TEntry::Id] = "S" + std::to_string(s.Below(static_cast<std::uint32_t>(i)));
        const bool round = s.Below(2) == 0;
        e[TEntry::Shape] = round ? roundWords[s.Below(4)] : rectWords[s.Below(4)];
        // About one row in 100 gets a shape word the schedule rejects.
        if (s.Below(100) == 0)
            e[TEntry::Shape] = "椭圆";
        // For a side, 7 in 10 draws are standard sizes and 2 in 10 whole millimetres from 80 to
        // 2479. The rest stay blank, which leads to sizing or to no size.
        const auto side = [&] {
            const std::uint32_t pick = s.Below(10);
            if (pick < 7)
                return std::string(sizes.sides[s.Below(static_cast<std::uint32_t>(sizes.sides.size()))]);
            if (pick < 9)
                return std::to_string(80 + s.Below(2400));
            return std::string();
        };
        if (round) {
            const std::uint32_t pick = s.Below(10);
            const auto count = static_cast<std::uint32_t>(sizes.diameters.size());
            // Only the branch chosen by `pick` runs its draw, so the number of draws per row
            // varies with the picks.
            e[TEntry::Diameter] = pick < 7   ? std::string(sizes.diameters[s.Below(count)])
                                  : pick < 9 ? std::to_string(80 + s.Below(2400))
                                             : std::string();
        } else {
            e[TEntry::SideLength] = side();
            e[TEntry::SideWidth] = side();
        }
        // Flows are below 60000 with 0 to 2 decimals. A flow of 0 can be drawn, which gives a
        // division fault.
        e[TEntry::Flow] = s.Decimal(60000, static_cast<int>(s.Below(3)));
        // About one row in 100 replaces the flow with an empty text or one that does not convert.
        if (s.Below(100) == 0)
            e[TEntry::Flow] = s.Below(2) == 0 ? "" : "12a";
        if (s.Below(10) != 0)
            e[TEntry::Length] = s.Decimal(80, static_cast<int>(s.Below(3)));
        if (s.Below(3) != 0)
            e[TEntry::LocalLoss] = s.Decimal(6, 2);
        // Targets are set on about a quarter of rows for velocity and a fifth for friction. They
        // only act where a size is blank.
        if (s.Below(4) == 0)
            e[TEntry::TargetVelocity] = s.Decimal(16, 1);
        if (s.Below(5) == 0)
            e[TEntry::TargetFriction] = s.Decimal(5, 2);
        schedule.rows.push_back(std::move(row));
    }
    return schedule;
}

// Feeds bytes into a 64-bit FNV-1a hash starting from its standard offset basis. Every value is
// fed in a fixed byte order, so the digest does not depend on the machine's endianness.
class TDigest {
public:
    void Bytes(std::string_view bytes)
    {
        for (const char c : bytes) {
            hash_ ^= static_cast<unsigned char>(c);
            hash_ *= 0x100000001b3u;  // FNV-1a
        }
        // Folding in each text's length separates neighbouring texts, so "ab" then "c" hashes
        // differently from "a" then "bc".
        Word(bytes.size());
    }
    void Word(std::uint64_t word)
    {
        for (int i = 0; i < 8; ++i) {
            // Bytes are taken from the least significant up by shifting, not read from memory.
            hash_ ^= (word >> (8 * i)) & 0xffu;
            hash_ *= 0x100000001b3u;
        }
    }
    // The double's bit pattern is hashed, so even a last-bit difference or the sign of a zero
    // changes the digest.
    void Number(double value)
    {
        std::uint64_t bits = 0;  // std::bit_cast, which emscripten's library lacks
        std::memcpy(&bits, &value, sizeof bits);
        Word(bits);
    }
    // Presence is hashed before the value, so an empty index differs from an index of 0.
    void Index(const std::optional<std::size_t>& index)
    {
        Word(index.has_value());
        Word(index.value_or(0));
    }
    void Number(const std::optional<double>& value)
    {
        // An empty value feeds only its flag, which no present value's stream can begin the same
        // way as.
        Word(value.has_value());
        if (value)
            Number(*value);
    }
    std::uint64_t value() const { return hash_; }

private:
    std::uint64_t hash_ = 0xcbf29ce484222325u;
};

// Covers every result the schedule gives: each segment's size texts, chosen flag, all calculated
// fields, losses and flow, or its problem and message. Then each row's sums, the runs, the
// critical run and the incompleteness flag.
std::uint64_t DigestOf(const TScheduleOutcome& outcome)
{
    TDigest d;
    for (const TSegmentOutcome& segment : outcome.segments) {
        if (const auto* s = std::get_if<TSegment>(&segment)) {
            d.Bytes(s->size.diameter);
            d.Bytes(s->size.sideLength);
            d.Bytes(s->size.sideWidth);
            d.Word(s->size.chosen);
            for (const TResultField f : kResultFields)
                d.Number(s->calculation[f]);
            const TSegmentLosses& l = s->losses;
            for (const double v : {l.velocity, l.velocityPressure, l.specificFriction, l.frictionLoss, l.localLoss,
                                   l.segmentLoss, s->flow})
                d.Number(v);
        } else {
            const TSegmentError& e = std::get<TSegmentError>(segment);
            d.Word(static_cast<std::uint64_t>(e.problem));
            d.Bytes(e.message);
        }
    }
    for (const TRowSums& r : outcome.sums.rows) {
        d.Word(static_cast<std::uint64_t>(r.link));
        d.Number(r.toFan);
        d.Number(r.imbalance);
        d.Index(r.joins);
        // The four flags take distinct bits (1, 2, 4, 8), so no two combinations give the same
        // word.
        d.Word(r.overImbalanceLimit + 2u * r.critical + 4u * r.incomplete + 8u * r.branchesExceedFlow);
        // A row without a fault feeds an empty text, which still adds its zero length.
        d.Bytes(r.fault ? r.fault->message : std::string());
    }
    for (const TRun& run : outcome.sums.runs) {
        d.Word(run.end);
        d.Number(run.resistance);
    }
    d.Index(outcome.sums.critical);
    d.Word(outcome.sums.incompleteRuns);
    return d.value();
}

// Large enough that the counts checked in SameBits are reached.
constexpr std::size_t kRandomRows = 400;

// The counts below show that the random schedule reaches typed and sized rows, failures, link
// problems and junctions, so the digest covers all of them. Any change in a result's bits, a
// message, or the sequence of draws changes the expected digest.
TEST(ScheduleEveryPlatform, SameBits)
{
    const TScheduleOutcome outcome = Computed(RandomSchedule(kRandomRows));
    // The schedule is varied: check that it reaches what it should.
    std::size_t computed = 0, chosen = 0, failed = 0, linked = 0, junctions = 0;
    for (std::size_t r = 0; r < kRandomRows; ++r) {
        if (const auto* s = std::get_if<TSegment>(&outcome.segments[r])) {
            ++computed;
            chosen += s->size.chosen;
        } else {
            ++failed;
        }
        // Booleans add as 0 or 1, so these lines count the rows with a link problem and the rows
        // at a junction.
        linked += outcome.sums.rows[r].link != TLinkProblem::None;
        junctions += outcome.sums.rows[r].imbalance.has_value();
    }
    EXPECT_GT(computed, kRandomRows / 2);
    EXPECT_GT(chosen, 10u);
    EXPECT_GT(failed, 10u);
    EXPECT_GT(linked, 5u);
    EXPECT_GT(junctions, 10u);
    EXPECT_EQ(DigestOf(outcome), 13384008779866297945u);
}

// Every row's v, R and Rl are the main window's texts for the same entries
// (the chosen size for a sized row), and a typed row's calculation message
// is the main window's.
TEST(ScheduleEveryPlatform, MainWindowsDigits)
{
    const TSchedule schedule = RandomSchedule(kRandomRows);
    const TScheduleOutcome outcome = Computed(schedule);
    for (std::size_t r = 0; r < kRandomRows; ++r) {
        SCOPED_TRACE("row " + std::to_string(r));
        const auto& e = schedule.rows[r].entries;
        TCalcRequest request;
        request.flowText = e[TEntry::Flow];
        request.segmentOn = true;
        request.segmentText = e[TEntry::Length].empty() ? "0" : e[TEntry::Length];
        if (const auto* s = std::get_if<TSegment>(&outcome.segments[r])) {
            request.shape = s->size.shape;
            request.diameterText = s->size.diameter;
            request.sideLengthText = s->size.sideLength;
            request.sideWidthText = s->size.sideWidth;
            const TCalcOutcome main = RunCalculation(request, '.');
            // Every computed row's size must compute in the main window as well, so any other
            // outcome there fails the test.
            ASSERT_TRUE(std::holds_alternative<TResultTexts>(main));
            const TResultTexts& texts = std::get<TResultTexts>(main);
            const design::TScheduleRowShown shown = design::ShownRow(outcome, r, '.');
            EXPECT_EQ(Cell(shown, TScheduleResult::Velocity), Trim(texts[TResultField::Velocity]));
            EXPECT_EQ(Cell(shown, TScheduleResult::SpecificFriction), Trim(texts[TResultField::SpecificPa]));
            EXPECT_EQ(Cell(shown, TScheduleResult::FrictionLoss), Trim(texts[TResultField::TotalPa]));
            continue;
        }
        const TSegmentError& error = std::get<TSegmentError>(outcome.segments[r]);
        // Only calculation errors of rows with no target are compared. A row with a target goes
        // through sizing, whose message may come from a standard size rather than from the row's
        // own entries.
        if (error.problem != TSegmentProblem::Calculation || !e[TEntry::TargetVelocity].empty() ||
            !e[TEntry::TargetFriction].empty())
            continue;
        // Mirrors the shape words the random schedule uses: "圆形" and "圆" start with 圆, and "round"
        // matches in any ASCII case. Everything else is taken as rectangular; the rejected shape
        // word fails as an entry problem and never reaches here.
        const bool round = e[TEntry::Shape].starts_with("圆") || EqualIgnoringAsciiCase(e[TEntry::Shape], "round");
        request.shape = round ? TDuctShape::Round : TDuctShape::Rectangular;
        request.diameterText = e[TEntry::Diameter];
        request.sideLengthText = e[TEntry::SideLength];
        request.sideWidthText = e[TEntry::SideWidth];
        EXPECT_EQ(error.message, MainWindowMessage(request));
    }
}

}  // namespace
}  // namespace duct::schedule
