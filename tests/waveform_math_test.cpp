/*
 * Exercises the waveform math dialog at three levels: the form description, the arithmetic behind
 * one operation, and whole runs of RunWaveformMath on a session. A run is scripted first: the
 * toolkit is told which forms, prompts and message boxes to expect, in the order a user would meet
 * them, and the callback given with a form fills its fields and returns the button that leaves it.
 * Afterwards the session's points are compared with values worked out separately. Runs within one
 * session share its form texts and options, so the second run of a test starts from what the first
 * left behind.
 */
#include "synth/waveform_math.h"
#include "core/text_catalogue.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/synth_rows.h"
#include "core/text_format.h"
#include "synth/math_form.h"
#include "support/test_session.h"

namespace {

constexpr FormId kForm = FormId::WaveformMath;
const Prompt kExpPrompt = PromptOf(PromptId::ExponentB);

// Plays the user: chooses the operator and the operand, types the three
// texts and presses Okay.
std::function<int(Form&)> Okay(int op, int operand, std::string amplitude, std::string start,
                               std::string length) {
  // Everything is captured by copy because the callback runs later, when the form opens, and
  // Okay's own parameters are gone by then. Mirror is not touched here, so it keeps the state the
  // form already had.
  return [=](Form& form) {
    ChooseOption(form, op);
    ChooseOption(form, operand);
    form.state.SetText(MathItemAmplitude, amplitude);
    form.state.SetText(MathItemStart, start);
    form.state.SetText(MathItemLength, length);
    return static_cast<int>(MathItemOkay);
  };
}
// Presses a button without touching the fields.
std::function<int(Form&)> Press(int exit) {
  // The fields stay as the previous form left them, so after a refusal the same bad values meet
  // the checks again.
  return [exit](Form&) { return exit; };
}

std::vector<float> Points(const Waveform& waveform) {
  // The values are copied, so a vector taken before a run still holds the old points after the run
  // has edited the waveform.
  return {waveform.points().begin(), waveform.points().begin() + waveform.pointCount()};
}

TEST(MathForm, FieldsInTheirOrder) {
  const Form form = MakeMathForm();
  const FormDescription& d = form.description;
  EXPECT_EQ(d.id, kForm);
  EXPECT_EQ(d.title, "Waveform Math");
  EXPECT_EQ(d.width, 398);
  EXPECT_EQ(d.height, 288);
  struct Item {
    const char* label;
    FieldKind kind;
    char hotKey;
    int group;
    Box box;
    bool on;
    const char* text;
  };
  constexpr FieldKind O = FieldKind::Option;
  constexpr FieldKind T = FieldKind::TextEntry;
  constexpr FieldKind X = FieldKind::ExitButton;
  // The position in this table is the item index: row i is compared with field i of the
  // description and with state entry i. Moving a row therefore means moving the field, and the
  // screen position plays no part in the order.
  const std::vector<Item> items{
      {"Sine", O, 'S', MathOperandGroup, {278, 60, 23, 20}, false, ""},
      {"Square", O, 'q', MathOperandGroup, {278, 83, 23, 19}, false, ""},
      {"Saw", O, 'w', MathOperandGroup, {278, 105, 23, 20}, false, ""},
      {"Triangle", O, 'T', MathOperandGroup, {278, 128, 23, 21}, false, ""},
      {"Exp", O, 'E', MathOperandGroup, {278, 152, 23, 20}, false, ""},
      {"Length", T, 'L', -1, {300, 222, 40, 20}, false, ""},
      {"Starting Point", T, 'P', -1, {300, 195, 40, 20}, false, "0"},
      {"Okay", X, 'O', -1, {13, 224, 54, 28}, false, ""},
      {"Cancel", X, 'C', -1, {85, 224, 55, 28}, false, ""},
      {"+", O, '+', MathOperatorGroup, {191, 67, 20, 20}, true, ""},
      {"-", O, '-', MathOperatorGroup, {191, 101, 20, 20}, false, ""},
      {"*", O, '*', MathOperatorGroup, {191, 136, 20, 20}, false, ""},
      {"Amplitude", T, 'A', -1, {300, 249, 40, 21}, false, "1.0"},
      {"Mirror", FieldKind::OnOff, 'M', -1, {9, 109, 20, 20}, false, ""},
      {"Constant", O, 'n', MathOperandGroup, {278, 37, 23, 20}, true, ""},
  };
  // This is an ASSERT because the loop indexes d.fields by the rows of the table; a shorter list
  // would be read past its end.
  ASSERT_EQ(d.fields.size(), items.size());
  for (std::size_t i = 0; i < items.size(); ++i) {
    const FormField& f = d.fields[i];
    const Item& want = items[i];
    EXPECT_EQ(f.label, want.label);
    EXPECT_EQ(f.kind, want.kind) << want.label;
    EXPECT_EQ(f.hotKey, want.hotKey) << want.label;
    // The group is compared for options alone. The -1 in the other rows is a filler that no check
    // reads.
    if (want.kind == O) {
      EXPECT_EQ(f.group, want.group) << want.label;
    }
    EXPECT_EQ(f.box.left, want.box.left) << want.label;
    EXPECT_EQ(f.box.top, want.box.top) << want.label;
    EXPECT_EQ(f.box.width, want.box.width) << want.label;
    EXPECT_EQ(f.box.height, want.box.height) << want.label;
    // A group that does not allow none needs one option on from the start, which here are + for
    // the operator and Constant for the operand.
    EXPECT_EQ(form.state.On(i), want.on) << want.label;
    EXPECT_EQ(form.state.Text(i), want.text) << want.label;
    if (want.kind == T) {
      EXPECT_EQ(f.maxLength, 5) << want.label;
    }
  }
  ASSERT_EQ(d.groups.size(), 2u);
  EXPECT_FALSE(d.groups[MathOperandGroup].allowNone);
  EXPECT_FALSE(d.groups[MathOperatorGroup].allowNone);
  ASSERT_EQ(d.texts.size(), 3u);
  EXPECT_EQ(d.texts[0].text, "Waveform");
  EXPECT_EQ(d.texts[1].text, "Points");
  EXPECT_EQ(d.texts[1].x, 346);
  EXPECT_EQ(d.texts[1].y, 242);
  EXPECT_EQ(d.texts[2].text, "Volts");
  EXPECT_EQ(d.texts[2].y, 270);
  ASSERT_EQ(d.lines.size(), 7u);
  EXPECT_EQ(d.lines[6].x1, 162);
  EXPECT_EQ(d.lines[6].y1, 120);
  EXPECT_EQ(d.lines[6].x2, 189);
  EXPECT_EQ(d.lines[6].y2, 145);
}

TEST(MathOperation, PreCheckGoesOnWhenEitherSideStaysInside) {
  struct Case {
    MathOperator op;
    float minVolts, maxVolts;
    OperandBounds bounds;
    bool passes;
  };
  const std::vector<Case> cases{
      {MathOperator::Add, -3.0f, 3.0f, {3.0f, 3.0f}, true},     // low side stays above -5
      {MathOperator::Add, -4.0f, 4.0f, {-5.0f, 5.0f}, false},   // both sides leave
      {MathOperator::Subtract, -4.0f, 4.0f, {-0.5f, 0.5f}, true},
      {MathOperator::Subtract, -4.0f, 4.0f, {2.0f, -2.0f}, false},
      {MathOperator::Multiply, -4.0f, 4.0f, {0.5f, 0.5f}, true},
      {MathOperator::Multiply, -4.0f, 4.0f, {2.0f, 2.0f}, false},
  };
  for (const Case& c : cases) {
    // The first bound is paired with minVolts and the second with maxVolts. Subtracting {2, -2}
    // from -4..4 gives -4 - 2 = -6 and 4 + 2 = 6, so both sides leave and the check fails;
    // crossing the bounds would give -2 and 2 and let it pass. Adding {3, 3} to -3..3 gives 0 and
    // 6: one side inside is enough here, and the later test of each result has to catch the 6.
    EXPECT_EQ(PreCheckPasses(c.op, c.minVolts, c.maxVolts, c.bounds), c.passes)
        << static_cast<int>(c.op) << " " << c.minVolts << ".." << c.maxVolts;
  }
}

// The operand constants are doubles, so a result is rounded to single
// precision once; each case printed one unit off in the fourth decimal when
// they were single precision.
TEST(MathOperation, OperandsKeepDoublePrecisionUntilTheResult) {
  struct Case {
    MathOperator op;
    MathOperand operand;
    float amplitude;
    int length, pointCount;
    double b;
    float point;
    int k;
    const char* printed;
  };
  // The cases sit next to a rounding boundary of the fourth decimal. In the first, 1.25 times the
  // triangle's -0.125 is -0.15625, a tie that rounds to the even digit and prints -0.1562; a
  // slightly larger magnitude would print -0.1563. In the second, the saw gives -3 + 6 * 974 / 999
  // = 2.84984985, nearer to the boundary 2.84985 than one single precision step.
  const std::vector<Case> cases{
      // A 13-point square of 2.5 Vpp times a 0.5 V triangle: exactly -0.15625.
      {MathOperator::Multiply, MathOperand::Triangle, 0.5f, 13, 13, 0.0, 1.25f, 11, "-0.1562"},
      {MathOperator::Add, MathOperand::Saw, 6.0f, 1000, 1000, 0.0, 0.0f, 974, " 2.8498"},
      {MathOperator::Add, MathOperand::Saw, 3.0f, 16300, 16300, 0.0, 0.0f, 4539, "-0.6645"},
      {MathOperator::Add, MathOperand::Exp, 1.0f, 100, 100, -3.0, 0.0f, 18, " 0.5575"},
      {MathOperator::Add, MathOperand::Exp, 2.0f, 1000, 1000, 0.5, 1.0f, 424, " 1.7289"},
  };
  for (const Case& c : cases) {
    const MathShape shape = MakeMathShape(c.operand, c.amplitude, c.length, c.pointCount, c.b);
    // k counts from the start of the operand's range, not of the waveform. For exp with b -3,
    // length 100 and k 18 the value is (exp(-3 * 18 / 99) - exp(-3)) / (1 - exp(-3)), about
    // 0.5575.
    const float result = MathResult(c.op, c.point, OperandValue(shape, c.k));
    EXPECT_EQ(Format("%7.4f", result), c.printed) << static_cast<int>(c.operand) << " k=" << c.k;
  }
}

class WaveformMath : public ::testing::Test {
 protected:
  // The nominal amplitude is 1.5 whatever the points span, so a test can tell an amplitude that
  // was kept from one measured anew.
  void Install(std::vector<float> points) { InstallWaveform(*ts, points, 1.5f); }
  void InstallZeros(int count) { Install(std::vector<float>(count, 0.0f)); }
  // A ramp from -3 V to +3 V.
  void InstallRamp(int count) {
    // The count must be at least 2, since the step divides by count - 1. With 100 points the step
    // is 6 / 99, about 0.061 V.
    std::vector<float> points(count);
    for (int i = 0; i < count; ++i) points[i] = -3.0f + 6.0f * static_cast<float>(i) / (count - 1);
    Install(points);
  }
  TestSession ts;
};

TEST_F(WaveformMath, OperandsOverARange) {
  struct Case {
    const char* name;
    int count;  // of a zero waveform, or of a waveform of 1 V points
    bool ones;
    int op;
    int operand;
    const char* amplitude;
    int start;
    int length;
    std::optional<std::string> b;  // typed at the exp prompt
    // The index is that of the whole waveform, so a case that starts at 5 subtracts 5 itself, and
    // points outside the range must come back with their old value.
    std::function<double(int i)> expected;
  };
  const double e = std::exp(1.0);
  // The amplitude is peak to peak for sine, square, saw and triangle, so "2" swings from -1 to 1,
  // while constant and exp take it as the full height. The square starts low: 0 minus -1 gives the
  // expected +1 in the first half. The saw's slope comes from all 101 points, so at point 50 it
  // has only reached 0. The triangle rises over 5 steps but falls with a divisor of 4.5, ending at
  // 1 - 4 * 2 / 4.5, about -0.78.
  const std::vector<Case> cases{
      {"constant added to 10..14", 1000, false, MathItemAdd, MathItemConstant, "1.0", 10, 5, {},
       [](int i) { return i >= 10 && i < 15 ? 1.0 : 0.0; }},
      {"constant halves the range", 20, true, MathItemMultiply, MathItemConstant, "0.5", 4, 8, {},
       [](int i) { return i >= 4 && i < 12 ? 0.5 : 1.0; }},
      {"square subtracted", 20, false, MathItemSubtract, MathItemSquare, "2", 0, 10, {},
       [](int i) { return i < 5 ? 1.0 : i < 10 ? -1.0 : 0.0; }},
      {"saw follows the whole length", 101, false, MathItemAdd, MathItemSaw, "2", 0, 51, {},
       [](int i) { return i <= 50 ? -1.0 + 0.02 * i : 0.0; }},
      {"triangle with unequal sides", 20, false, MathItemAdd, MathItemTriangle, "2", 0, 10, {},
       [](int i) { return i <= 5 ? -1.0 + 0.4 * i : i < 10 ? 1.0 - (i - 5) * 2.0 / 4.5 : 0.0; }},
      {"sine multiplies", 40, true, MathItemMultiply, MathItemSine, "2", 0, 21, {},
       [](int i) { return i <= 20 ? std::sin(i * 2.0 * 3.14159265359 / 20) : 1.0; }},
      {"exp rising", 30, false, MathItemAdd, MathItemExp, "1.0", 5, 11, "1",
       [e](int i) { return i >= 5 && i <= 15 ? (std::exp((i - 5) / 10.0) - 1.0) / (e - 1.0) : 0.0; }},
      {"exp falling", 30, false, MathItemAdd, MathItemExp, "1.0", 0, 11, "-1",
       [e](int i) { return i <= 10 ? (std::exp(-i / 10.0) - 1.0 / e) / (1.0 - 1.0 / e) : 0.0; }},
      {"exp with b 0 is the constant", 30, false, MathItemAdd, MathItemExp, "2", 0, 10, std::nullopt,
       [](int i) { return i < 10 ? 2.0 : 0.0; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new session for each case keeps the points, texts and options of one case out of the next;
    // the fixture's own session is not used here.
    TestSession fresh;
    InstallWaveform(*fresh, std::vector<float>(c.count, c.ones ? 1.0f : 0.0f), 1.5f);
    fresh.toolkit.ExpectForm(kForm, Okay(c.op, c.operand, c.amplitude, std::to_string(c.start),
                                          std::to_string(c.length)));
    // The prompt for b is scripted for exp alone. Leaving it unanswered, as nullopt does in the
    // last case, has to act like b 0, where the usual formula would divide 0 by 0.
    if (c.operand == MathItemExp) fresh.toolkit.ExpectPrompt(kExpPrompt, c.b);
    RunWaveformMath(*fresh);
    EXPECT_EQ(fresh.toolkit.OpenForms(), 0);
    const std::vector<float> points = Points(fresh.waveform());
    for (int i = 0; i < c.count; ++i) EXPECT_NEAR(points[i], c.expected(i), 1e-5) << "point " << i;
    EXPECT_EQ(fresh.waveform().amplitudeVpp(), 1.5f) << "kept by an applied operation";
  }
}

TEST_F(WaveformMath, FormShowsThePointCountAndKeepsTheOtherTexts) {
  InstallZeros(1000);
  ts.toolkit.ExpectForm(kForm, [](Form& form) {
    EXPECT_EQ(form.state.Text(MathItemLength), "1000");
    EXPECT_EQ(form.state.Text(MathItemStart), "0");
    EXPECT_EQ(form.state.Text(MathItemAmplitude), "1.0");
    // Okay returns a callback, which is called at once here so that the checks above see the form
    // before its fields are overwritten.
    return Okay(MathItemSubtract, MathItemSaw, "0.5", "10", "5")(form);
  });
  RunWaveformMath(*ts);
  ts.toolkit.ExpectForm(kForm, [](Form& form) {
    EXPECT_EQ(form.state.Text(MathItemLength), "1000");
    EXPECT_EQ(form.state.Text(MathItemStart), "10");
    EXPECT_EQ(form.state.Text(MathItemAmplitude), "0.5");
    EXPECT_TRUE(form.state.On(MathItemSubtract));
    EXPECT_TRUE(form.state.On(MathItemSaw));
    EXPECT_FALSE(form.state.On(MathItemConstant));
    return static_cast<int>(MathItemCancel);
  });
  // The kept start no longer fits the full length; Cancel still checks it.
  ts.toolkit.ExpectBox(BoxId::IntegerOutOfRange);
  // No second form is scripted after the box: Cancel reports the bad start but still leaves,
  // unlike Okay, which brings the form back.
  RunWaveformMath(*ts);
}

TEST_F(WaveformMath, BadFieldsAreRefusedAndTheFormRunsAgain) {
  InstallRamp(100);
  const std::vector<float> before = Points(ts.waveform());
  ts.toolkit.ExpectForm(kForm, Okay(MathItemAdd, MathItemSine, "20", "0", "10"))
      .ExpectBox(BoxId::RealOutOfRange)
      .ExpectForm(kForm, Okay(MathItemAdd, MathItemSine, "-10", "0", "10"))  // below 0.01 for a shape
      .ExpectBox(BoxId::RealOutOfRange)
      .ExpectForm(kForm, Okay(MathItemAdd, MathItemSine, "1.0", "91", "10"))  // start past 100 - 10
      .ExpectBox(BoxId::IntegerOutOfRange)
      .ExpectForm(kForm, Okay(MathItemAdd, MathItemSine, "1.0", "0", "1x"))
      .ExpectBox(BoxId::IntegersOnly)
      .ExpectForm(kForm, Okay(MathItemAdd, MathItemConstant, "-10", "0", "101"))  // -10 is a good constant
      .ExpectBox(BoxId::IntegerOutOfRange)
      .ExpectForm(kForm, Press(MathItemCancel))  // the checks also run on Cancel
      .ExpectBox(BoxId::IntegerOutOfRange);
  // One call plays the whole chain, since a refused Okay opens the form again within the same run.
  // The final Cancel still finds the length 101 of the entry before it, hence the second range box
  // in a row.
  RunWaveformMath(*ts);
  EXPECT_EQ(Points(ts.waveform()), before);
  EXPECT_EQ(ts.toolkit.OpenForms(), 0);
}

TEST_F(WaveformMath, EscLeavesTheFormAsCancelDoes) {
  InstallRamp(100);
  const std::vector<float> before = Points(ts.waveform());
  ts.toolkit.ExpectForm(kForm, [](Form& form) {
    // The fields are filled with values that Okay would accept, so unchanged points show that Esc
    // discarded a valid operation rather than a refused one.
    Okay(MathItemAdd, MathItemConstant, "1.0", "0", "100")(form);
    return FormEscaped;
  });
  RunWaveformMath(*ts);
  ts.toolkit.VerifyDone();
  EXPECT_EQ(Points(ts.waveform()), before);
  EXPECT_EQ(ts.toolkit.OpenForms(), 0);
}

TEST_F(WaveformMath, ResultsBeyondFiveVoltsAreRefused) {
  InstallRamp(100);
  const std::vector<float> before = Points(ts.waveform());
  // The ramp plus 3 runs from 0 to 6. Points 0 to 82 stay within 5 V and point 83 is the first
  // beyond it, at about 5.03.
  ts.toolkit.ExpectForm(kForm, Okay(MathItemAdd, MathItemConstant, "3", "0", "100"))  // passes the pre-check
      .ExpectBox(BoxId::VoltageLimitExceeded)
      .ExpectForm(kForm, Okay(MathItemAdd, MathItemSine, "10", "0", "100"))  // both sides leave
      .ExpectBox(BoxId::VoltageLimitAborted)
      .ExpectForm(kForm, Okay(MathItemMultiply, MathItemConstant, "2", "0", "100"))
      .ExpectBox(BoxId::VoltageLimitAborted)
      .ExpectForm(kForm, Press(MathItemCancel));
  RunWaveformMath(*ts);
  // A refusal is all or nothing: results that did fit, such as those of points 0 to 82 in the
  // first attempt, must not remain in the waveform.
  EXPECT_EQ(Points(ts.waveform()), before);
}

TEST_F(WaveformMath, LengthZeroAppliesNothingAndLengthOneNeedsTwoPointsForSineAndExp) {
  InstallRamp(20);
  const std::vector<float> before = Points(ts.waveform());
  // The prompt for b still comes at length 0, although no point will use the answer, so it has to
  // be scripted.
  ts.toolkit.ExpectForm(kForm, Okay(MathItemAdd, MathItemExp, "1.0", "3", "0")).ExpectPrompt(kExpPrompt, "2");
  RunWaveformMath(*ts);
  EXPECT_EQ(Points(ts.waveform()), before);
  EXPECT_EQ(ts.toolkit.OpenForms(), 0);

  // Sine and exp place a point at k / (length - 1), which is 0 / 0 for a single point; the result
  // is refused with the box for a voltage out of limits. The triangle does not need that divisor
  // on its rising side and is applied.
  ts.toolkit.ExpectForm(kForm, Okay(MathItemAdd, MathItemSine, "1.0", "3", "1"))
      .ExpectBox(BoxId::VoltageLimitExceeded)
      .ExpectForm(kForm, Okay(MathItemAdd, MathItemExp, "1.0", "3", "1"))
      .ExpectPrompt(kExpPrompt, "2")
      .ExpectBox(BoxId::VoltageLimitExceeded)
      .ExpectForm(kForm, Okay(MathItemAdd, MathItemTriangle, "1.0", "3", "1"));
  RunWaveformMath(*ts);
  std::vector<float> want = before;
  // At k 0 the triangle is at its lowest, minus half of the 1.0 peak to peak amplitude.
  want[3] -= 0.5f;
  EXPECT_EQ(Points(ts.waveform()), want);
}

TEST_F(WaveformMath, MirrorStaysAfterARefusalAndIsRepeatedAtEachOkay) {
  InstallRamp(100);
  const std::vector<float> before = Points(ts.waveform());
  std::vector<float> negated = before;
  for (float& p : negated) p = -p;
  ts.toolkit
      .ExpectForm(kForm,
                  [](Form& form) {
                    ChooseOption(form, MathItemMirror);
                    return Okay(MathItemAdd, MathItemConstant, "3", "0", "100")(form);
                  })
      .ExpectBox(BoxId::VoltageLimitExceeded)
      .ExpectForm(kForm, Press(MathItemCancel));
  RunWaveformMath(*ts);
  // The refusal takes back the addition but not the negation done before it, and Cancel does not
  // negate again.
  EXPECT_EQ(Points(ts.waveform()), negated);
  // The ramp is symmetric about 0, so its extremes are the same before and after; the comparison
  // of the points is what proves the negation.
  EXPECT_FLOAT_EQ(ts.waveform().minVolts(), -3.0f);
  EXPECT_FLOAT_EQ(ts.waveform().maxVolts(), 3.0f);

  // Mirror is still on: Okay negates back, then the addition is applied.
  ts.toolkit.ExpectForm(kForm, Okay(MathItemAdd, MathItemConstant, "1.0", "0", "10"));
  RunWaveformMath(*ts);
  std::vector<float> want = before;
  // The addition covers the 10 points asked for, whereas Mirror has turned all 100 back.
  for (int i = 0; i < 10; ++i) want[i] += 1.0f;
  EXPECT_EQ(Points(ts.waveform()), want);
}

TEST_F(WaveformMath, NearlyFlatResultBecomesZero) {
  // A DC level of 5 mV, left with Cancel.
  Install(std::vector<float>(50, 0.005f));
  // The level has to arrive as 5 mV DC, outside the 4 mV band that ClampNearZero zeroes, so that
  // the zeros below come from the run itself.
  ASSERT_TRUE(ts.waveform().isDc());
  ts.toolkit.ExpectForm(kForm, Press(MathItemCancel));
  RunWaveformMath(*ts);
  EXPECT_EQ(Points(ts.waveform()), std::vector<float>(50, 0.0f));
  EXPECT_EQ(ts.waveform().amplitudeVpp(), 0.0f);
  EXPECT_EQ(ts.waveform().maxVolts(), 0.0f);
  EXPECT_TRUE(ts->window.traceDrawn);

  // Residue of 6 mV after subtracting a matching constant.
  std::vector<float> points(50);
  // Subtracting 1.0 leaves 0 and 6 mV in turn. Those differ, so the residue would not count as DC
  // unless the points themselves were set to zero.
  for (int i = 0; i < 50; ++i) points[i] = i % 2 ? 1.006f : 1.0f;
  Install(points);
  ts.toolkit.ExpectForm(kForm, Okay(MathItemSubtract, MathItemConstant, "1.0", "0", "50"));
  RunWaveformMath(*ts);
  EXPECT_EQ(Points(ts.waveform()), std::vector<float>(50, 0.0f));
  EXPECT_EQ(ts.waveform().minVolts(), 0.0f);
  EXPECT_EQ(ts.waveform().maxVolts(), 0.0f);
  // All zeros is DC, so a download does not send the codes of an earlier waveform.
  EXPECT_TRUE(ts.waveform().isDc());
}

}  // namespace
