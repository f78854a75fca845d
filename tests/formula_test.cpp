/*
 * Tests formulas at three levels: EvaluateFormula called directly, the Formula command on a
 * session, and zep-cli's make and edit. The direct tests compare computed points and error texts,
 * and hold the threaded evaluation to the result of a single thread. The command tests queue the
 * forms and boxes first, then run MakeFormula and look at the session's waveform. The zep-cli
 * tests read the volts back from the program's output, where the same limits and refusals must
 * show.
 */
#include "synth/formula.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <numbers>
#include <sstream>
#include <string>
#include <vector>

#include "cli_program.h"
#include "core/text_format.h"
#include "support/test_session.h"
#include "app/synth_rows.h"
#include "synth/formula_form.h"

// Waveforms from expressions: the evaluator, and the Formula command.

namespace {

FormulaResult Evaluate(const std::string& expression, int count, double rate = 1.0,
                       const std::vector<float>& current = {}, int start = 0, int length = -1) {
  // A negative length means the rest of the waveform: a count of 8 from start 5 gives 3 points.
  return EvaluateFormula({expression, count, rate, current, start, length < 0 ? count - start : length});
}

TEST(Formula, VariablesConstantsAndFunctions) {
  struct Case {
    const char* expression;
    std::vector<float> expected;  // for 4 points at 1000 Hz, v = 1, 2 (then 0)
  };
  // With 4 points at 1000 Hz, x is i / 4 and stops short of 1, n is 4 and t is i / 1000 seconds.
  // The present waveform has two points, so v is 0 from the third on. Halves round away from zero:
  // round(2.5) is 3.
  const std::vector<Case> cases{
      {"x", {0, 0.25f, 0.5f, 0.75f}},
      {"i + n", {4, 5, 6, 7}},
      {"t * 1000", {0, 1, 2, 3}},
      {"v", {1, 2, 0, 0}},
      {"pi - e", {static_cast<float>(std::numbers::pi - std::numbers::e)}},
      {"log(e) + log10(100) + exp(0)", {4}},
      {"atan2(1, 1) * 4 / pi", {1}},
      {"floor(-1.5) + ceil(1.2) + round(2.5)", {-2 + 2 + 3}},
      {"sign(-3) + abs(-2) + sqrt(9) + min(4, 1) + max(1, 5)", {-1 + 2 + 3 + 1 + 5}},
      {"sinh(0) + cosh(0) + tanh(0) + asin(0) + acos(1) + atan(0) + tan(0) + cos(0) + sin(0)", {2}},
      // One period per unit of u, each shape sampled at 0, 1/4, 1/2, 3/4.
      {"square(x)", {1, 1, -1, -1}},
      {"saw(x)", {-1, -0.5f, 0, 0.5f}},
      {"tri(x)", {-1, 0, 1, 0}},
      {"pulse(x, 0.25)", {1, -1, -1, -1}},
      {"square(x + 1) - square(x - 3)", {0, 0, 0, 0}},  // frac of negative and shifted u
  };
  for (const Case& c : cases) {
    const FormulaResult result = Evaluate(c.expression, 4, 1000.0, {1, 2});
    ASSERT_EQ(result.error, "") << c.expression;
    // Only the points listed are compared; a constant expression lists just the first.
    for (std::size_t k = 0; k < c.expected.size(); ++k) {
      EXPECT_NEAR(result.values[k], c.expected[k], 1e-6) << c.expression << " at " << k;
    }
  }
}

TEST(Formula, RangeEvaluatesOnlyItsPointsWithTheirOwnIndices) {
  const FormulaResult result = Evaluate("i * 10 + v", 8, 1.0, {0, 1, 2, 3, 4, 5, 6, 7}, 5, 2);
  ASSERT_EQ(result.error, "");
  // Indices count from the start of the waveform, not of the range, and v is read at the same
  // index: 5 * 10 + 5 and 6 * 10 + 6. The result holds the two points of the range alone.
  EXPECT_EQ(result.values, (std::vector<float>{55, 66}));
}

TEST(Formula, RefusalsNameThePositionOrThePoint) {
  struct Case {
    const char* expression;
    const char* expected;  // found in the error
  };
  // The point named is the first that fails: log(3 - i) is finite up to point 2 and takes the log
  // of 0 at point 3. 1e39 is finite in double precision but above the largest float, about 3.4e38,
  // so the test for a finite number must apply to the value as stored.
  const std::vector<Case> cases{
      {"1 + * 2", "position 4"},
      {"sin(x", "position"},
      {"foo(x)", "foo"},
      {"", "Expression is empty."},
      {"log(3 - i)", "Point 3 is not a finite number."},     // -inf
      {"sqrt(i - 6)", "Point 0 is not a finite number."},    // NaN
      {"1e39", "Point 0 is not a finite number."},           // beyond single precision
  };
  for (const Case& c : cases) {
    const FormulaResult result = Evaluate(c.expression, 8);
    EXPECT_NE(result.error.find(c.expected), std::string::npos) << c.expression << ": " << result.error;
    // A refusal returns no values at all, not even those of the points before the bad one.
    EXPECT_TRUE(result.values.empty()) << c.expression;
  }
}

// The points and refusals of threads sharing the work are those of one
// thread evaluating the points in order, bit for bit: over whole waveforms
// and ranges of them, with every variable, with assignments (to a point's
// own variable, and to n, which carries from point to point), and with the
// refusals early, late and in the last point.
TEST(Formula, ThreadsGiveTheValuesAndRefusalsOfOneThreadInOrder) {
  struct Case {
    const char* expression;
    const char* refusal;  // over the whole waveform
  };
  // The refused point follows from the expression. For 1e39*x, x is i / 16300, and the product
  // passes the largest float, about 3.4028e38, once i exceeds 5546.6, so point 5547 is named. A
  // thread that meets a later bad point first must not get its own number reported.
  const std::vector<Case> cases{
      {"sin(2*pi*3*x)*exp(-4*x)", ""},
      {"0.5*sin(2*pi*7*x)*exp(-3*x) + 0.2*square(50*x) + 0.1*pulse(t*1000, 0.3) + v/4", ""},
      {"tri(i/100) + saw(t*50) - i/n + (x < 0.5 ? -x*0 : v)", ""},
      {"x = x*2, sin(x) + x", ""},
      {"n = n + 1, sin(n)", ""},
      {"(i > 7000) * (n = n + 1) + x", ""},
      {"1/(i-3000)", "Point 3000 is not a finite number."},
      {"log(10000-i)", "Point 10000 is not a finite number."},
      {"sqrt(x-0.7)", "Point 0 is not a finite number."},
      {"1e39*x", "Point 5547 is not a finite number."},
      {"i > 4500 ? 1/0 : x", "Point 4501 is not a finite number."},
      {"1/(i-16299)", "Point 16299 is not a finite number."},
      {"sin(", "Unexpected end of expression at position 5"},
      {"foo(x)", "foo"},
      {"1 + * 2", "position 4"},
      {"", "Expression is empty."},
  };
  // Shorter than the 16300 points evaluated, so v turns to 0 at point 5000, in the middle of the
  // work.
  std::vector<float> current(5000);
  for (std::size_t k = 0; k < current.size(); ++k) current[k] = static_cast<float>(k % 7) - 3;
  struct Range {
    int start, length;
  };
  // The second range ends at point 10234, so 1/(i-16299) is not refused there. The table's
  // refusals therefore hold for the whole waveform only; for the range, the single thread's result
  // is the measure.
  for (const Range range : {Range{0, 16300}, Range{1234, 9001}}) {
    for (const Case& c : cases) {
      const FormulaInput input{c.expression, 16300, 48000.0, current, range.start, range.length};
      FormulaInput inOrder = input;
      inOrder.threads = 1;
      const FormulaResult expected = EvaluateFormula(inOrder);
      if (range.start == 0 && *c.refusal) {
        EXPECT_NE(expected.error.find(c.refusal), std::string::npos) << c.expression << ": " << expected.error;
      } else if (range.start == 0) {
        EXPECT_EQ(expected.error, "") << c.expression;
      }
      for (const int threads : {0, 2, 3, 4, 16}) {
        FormulaInput shared = input;
        shared.threads = threads;
        const FormulaResult result = EvaluateFormula(shared);
        const std::string what = Format("%s from %d on %d threads", c.expression, range.start, threads);
        EXPECT_EQ(result.error, expected.error) << what;
        // The sizes must agree before memcmp, which reads as many bytes from both.
        ASSERT_EQ(result.values.size(), expected.values.size()) << what;
        // Comparing bytes also tells -0 from 0, which == would take as equal.
        EXPECT_EQ(std::memcmp(result.values.data(), expected.values.data(), result.values.size() * sizeof(float)), 0)
            << what;
      }
    }
  }
  // n carries from point to point, in order.
  const FormulaResult carried = Evaluate("n = n + 1, n", 16300);
  ASSERT_EQ(carried.error, "");
  // n starts as the count, 16300, and point k gives 16300 + k + 1, so the last point gives 32600.
  // A thread starting its share with a fresh n would give smaller numbers. These whole numbers are
  // exact in a float.
  EXPECT_EQ(carried.values[0], 16301.0f);
  EXPECT_EQ(carried.values[16299], 32600.0f);
}

// The Formula command on a session.
class FormulaCommand : public ::testing::Test {
 protected:
  // Plays the user: fills the form's texts (an empty range leaves the
  // fields empty) and presses Okay.
  static std::function<int(Form&)> Okay(std::string points, std::string expression, std::string amplitude,
                                         bool asComputed, std::string start = "", std::string length = "") {
    // Captures copies, because the form is filled later, when MakeFormula shows it.
    return [=](Form& form) {
      form.state.SetText(FormulaItemPoints, points);
      form.state.SetText(FormulaItemExpression, expression);
      form.state.SetText(FormulaItemAmplitude, amplitude);
      // The option is touched only when it differs from what is asked, so the result does not
      // depend on how the form opens.
      if (form.state.On(FormulaItemAsComputed) != asComputed) ChooseOption(form, FormulaItemAsComputed);
      form.state.SetText(FormulaItemStart, start);
      form.state.SetText(FormulaItemLength, length);
      return static_cast<int>(FormulaItemOkay);
    };
  }
  // Leaves the form as it is and returns the exit: a button's id, or -1 for Esc.
  static std::function<int(Form&)> Press(int exit) {
    return [exit](Form&) { return exit; };
  }
  std::vector<float> Points() {
    // Returned by value, so points taken before a command still show the old volts after it.
    return ts.waveform().points();
  }

  TestSession ts;
};

TEST_F(FormulaCommand, WholeWaveformIsScaledToTheAmplitudeLikeTheSine) {
  // The expression runs from 6 to 8. Scaled to 4 Vpp about zero it runs from -2 to 2, and point 25
  // of 100, at x = 0.25, is the crest.
  ts.toolkit.ExpectForm(FormId::Formula, Okay("100", "sin(2*pi*x) + 7", "4", false));
  MakeFormula(*ts);
  ts.toolkit.VerifyDone();
  const Waveform& w = ts.waveform();
  ASSERT_EQ(w.pointCount(), 100);
  EXPECT_FLOAT_EQ(w.amplitudeVpp(), 4.0f);
  EXPECT_NEAR(w.maxVolts(), 2.0f, 1e-5);
  EXPECT_NEAR(w.minVolts(), -2.0f, 1e-5);
  EXPECT_NEAR(w.points()[25], 2.0f, 1e-5);  // the offset of 7 is scaled away
  EXPECT_TRUE(ts->window.traceDrawn);
  EXPECT_EQ(ts->window.end, 100);
  EXPECT_EQ(ts.toolkit.OpenForms(), 0);
}

TEST_F(FormulaCommand, AsComputedKeepsTheVoltsAndRefusesThoseOutsideTheLimits) {
  // i - 1.5 reaches 4.5 V at point 6 and 5.5 V at point 7, the first one outside the limit. The
  // form then comes back, and i - 3 runs from -3 to 4 V, which gives 7 Vpp. The amplitude is left
  // empty and is not refused.
  ts.toolkit.ExpectForm(FormId::Formula, Okay("8", "i - 1.5", "", true))
      .ExpectBox(BoxOf(BoxId::FormulaPointOutside, {"7", "5.5000"}))
      .ExpectForm(FormId::Formula, Okay("8", "i - 3", "", true));
  MakeFormula(*ts);
  ts.toolkit.VerifyDone();
  EXPECT_EQ(Points(), (std::vector<float>{-3, -2, -1, 0, 1, 2, 3, 4}));
  EXPECT_FLOAT_EQ(ts.waveform().amplitudeVpp(), 7.0f);
  EXPECT_FALSE(ts.waveform().isDc());
}

TEST_F(FormulaCommand, ARangeIsComputedAsItComesAndTheOtherPointsStay) {
  // Ten points of 1 V grow to 12, and points 8 to 10 are computed. Points 8 and 9 give -1 + 4 = 3
  // and -1 + 4.5 = 3.5; point 10 is new, so v is 0 there and it gives 5. Point 11 lies outside the
  // range and stays 0. The amplitude then follows from the volts, 0 to 5.
  InstallWaveform(*ts, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1}, 0.0f);
  // The amplitude is not read for a range: a bad one is no refusal.
  ts.toolkit.ExpectForm(FormId::Formula, [&](Form& form) {
    EXPECT_EQ(form.state.Text(FormulaItemPoints), "10") << "the form offers the present count";
    return Okay("12", "-v + i / 2", "x", false, "8", "3")(form);
  });
  MakeFormula(*ts);
  ts.toolkit.VerifyDone();
  // Points past the old end are 0 V, inside the range and out of it.
  EXPECT_EQ(Points(), (std::vector<float>{1, 1, 1, 1, 1, 1, 1, 1, 3, 3.5f, 5, 0}));
  EXPECT_FLOAT_EQ(ts.waveform().amplitudeVpp(), 5.0f);
}

TEST_F(FormulaCommand, RefusalsLeaveTheWaveformAndAskAgain) {
  InstallWaveform(*ts, {0, 1, 2, 3, 4, 5, 6, 7}, 7.0f);
  const std::vector<float> before = Points();
  // After each refusal the form is shown again, until Cancel ends the command. The texts sit just
  // past their limits: 7 points where 8 are accepted, start 8 where the last index is 7, and start
  // 2 with length 7, which would need 9 points.
  ts.toolkit.ExpectForm(FormId::Formula, Okay("8", "sin(", "2", false))
      .ExpectBox(BoxOf(BoxId::FormulaRefused, {"Unexpected end of expression at position 5"}))
      .ExpectForm(FormId::Formula, Okay("8", "1 / (i - 3)", "2", false))
      .ExpectBox(BoxOf(BoxId::FormulaRefused, {"Point 3 is not a finite number."}))
      .ExpectForm(FormId::Formula, Okay("7", "x", "2", false))
      .ExpectBox(BoxId::IntegerOutOfRange)
      .ExpectForm(FormId::Formula, Okay("8", "x", "2", false, "8"))
      .ExpectBox(BoxId::IntegerOutOfRange)
      .ExpectForm(FormId::Formula, Okay("8", "x", "2", false, "2", "7"))
      .ExpectBox(BoxId::IntegerOutOfRange)
      .ExpectForm(FormId::Formula, Okay("8", "x", "11", false))
      .ExpectBox(BoxId::RealOutOfRange)
      .ExpectForm(FormId::Formula, Press(FormulaItemCancel));
  MakeFormula(*ts);
  ts.toolkit.VerifyDone();
  // Neither the refusals nor the Cancel at the end changed a point, though some expressions had
  // points that could be computed.
  EXPECT_EQ(Points(), before);
  EXPECT_FLOAT_EQ(ts.waveform().amplitudeVpp(), 7.0f);
  EXPECT_TRUE(ts->window.traceDrawn) << "drawn again as it was";
}

TEST_F(FormulaCommand, EscLeavesWithoutAWaveform) {
  // Esc comes back as -1, which is no button's id, and must leave without a waveform just as
  // Cancel does.
  ts.toolkit.ExpectForm(FormId::Formula, Press(-1));
  MakeFormula(*ts);
  ts.toolkit.VerifyDone();
  EXPECT_EQ(ts.waveform().pointCount(), 0);
  EXPECT_FALSE(ts->window.traceDrawn);
}

TEST_F(FormulaCommand, TheTimeFollowsTheSamplingFrequency) {
  // At 4 Hz the points lie a quarter of a second apart, and as computed the volts are the seconds
  // themselves.
  ts.waveform().sampleRate = 4.0f;
  ts.toolkit.ExpectForm(FormId::Formula, Okay("8", "t", "", true));
  MakeFormula(*ts);
  EXPECT_EQ(Points(), (std::vector<float>{0, 0.25f, 0.5f, 0.75f, 1, 1.25f, 1.5f, 1.75f}));
}

}  // namespace

// zep-cli make formula and edit --formula: the same form, from the command line.
namespace {

// The volts of a waveform file's text, its header aside.
std::vector<float> FileVolts(const std::string& text, float* sampleRate = nullptr) {
  // The header is the count, the sampling rate, the source and the trigger rate; the volts follow.
  // Text that does not begin with a number gives no volts, a negative count is taken as 0, and
  // volts missing at the end read as 0.
  std::istringstream in(text);
  int count = 0;
  float rate = 0;
  int source = 0;
  double triggerRate = 0;
  in >> count >> rate >> source >> triggerRate;
  if (sampleRate != nullptr) *sampleRate = rate;
  std::vector<float> volts(static_cast<std::size_t>(std::max(count, 0)));
  for (float& v : volts) in >> v;
  return volts;
}

TEST(CliFormula, MakeAndEditTakeTheFormulaForm) {
  struct Case {
    std::vector<std::string> arguments;
    std::string input;
    std::vector<float> volts;
  };
  // The output of make becomes the input of the edit cases, where "-" stands for the file.
  const std::string ramp = RunZepCli({"make", "formula", "--points", "8", "--expr", "i - 3"}).out;
  // Without --vpp the volts stay as computed; with --vpp 1, i is scaled to -0.5 + i / 7. After the
  // expression for edit come the start and, if given, the length: "v * 2:2:3" doubles points 2 to
  // 4. In "i > 4 ? 1 : 0:5" the first colon belongs to the condition and only the last one marks
  // the start, so points 5 to 7 are computed.
  const std::vector<Case> cases{
      {{"make", "formula", "--points", "8", "--expr", "i - 3"}, "", {-3, -2, -1, 0, 1, 2, 3, 4}},
      {{"make", "formula", "--points", "8", "--expr", "i", "--vpp", "1"}, "", {-0.5f, -0.3571f, -0.2143f, -0.0714f,
                                                                                0.0714f, 0.2143f, 0.3571f, 0.5f}},
      // t follows the rate given with the formula.
      {{"make", "formula", "--points", "8", "--expr", "t", "--rate", "2"}, "", {0, 0.5f, 1, 1.5f, 2, 2.5f, 3, 3.5f}},
      {{"edit", "-", "--formula", "v * 2:2:3"}, ramp, {-3, -2, -2, 0, 2, 2, 3, 4}},
      {{"edit", "-", "--formula", "i > 4 ? 1 : 0:5"}, ramp, {-3, -2, -1, 0, 1, 1, 1, 1}},
  };
  for (const Case& c : cases) {
    const ProgramResult run = RunZepCli(c.arguments, c.input);
    ASSERT_EQ(run.exitCode, 0) << c.arguments[2] << run.err;
    const std::vector<float> volts = FileVolts(run.out);
    ASSERT_EQ(volts.size(), c.volts.size()) << c.arguments[2];
    for (std::size_t i = 0; i < volts.size(); ++i) EXPECT_NEAR(volts[i], c.volts[i], 1e-4) << c.arguments[2];
  }
}

TEST(CliFormula, RefusalsNameTheSwitchAndWhy) {
  struct Case {
    std::vector<std::string> arguments;
    int exitCode;
    std::string err;
  };
  // Exit code 1 is for a formula that was read and refused, 2 for switches that do not make up a
  // command: --points left out, or --periods, which a formula does not take. Point 5 at exactly 5
  // V is within the limits, so point 6 is the one named. An empty err means the text is not
  // compared.
  const std::vector<Case> cases{
      {{"make", "formula", "--points", "8", "--expr", "1 + * 2"},
       1,
       "zep-cli: --expr 1 + * 2: Note: The formula was refused: Unexpected operator \"*\" found at position 4\n"},
      {{"make", "formula", "--points", "8", "--expr", "i"}, 1, "zep-cli: --expr i: Note: Point 6 is 6.0000 V, outside -5 .. +5 V.\n"},
      {{"make", "formula", "--expr", "i"}, 2, ""},
      {{"make", "formula", "--points", "8", "--expr", "i", "--periods", "2"}, 2, ""},
  };
  for (const Case& c : cases) {
    const ProgramResult run = RunZepCli(c.arguments);
    EXPECT_EQ(run.exitCode, c.exitCode) << c.arguments[5];
    if (!c.err.empty()) {
      EXPECT_EQ(run.err, c.err);
    }
    // A refused command must write nothing here, or a program reading the output would take it for
    // a waveform.
    EXPECT_EQ(run.out, "");
  }
}

}  // namespace
