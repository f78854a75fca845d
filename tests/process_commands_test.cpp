// The Process menu and the measurements panel through the command loop, as
// the user picks them: forms and prompts answered in turn, refusals that
// change nothing, and one undo step for each change.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

#include "app/command_loop.h"
#include "app/menu_table.h"
#include "model/history.h"
#include "display/measurement_panel.h"
#include "app/session_view.h"
#include "synth/process_forms.h"
#include "support/test_session.h"

namespace {

const Prompt kRepeatPrompt = PromptOf(PromptId::RepeatCount, 163);

// A drawn 100-point sine of 2 V peak, 4 periods, at 1 MHz.
void InstallSine(TestSession& t) {
  StartUp(*t);
  std::vector<float> points(100);
  for (int i = 0; i < 100; ++i) points[i] = static_cast<float>(2.0 * std::sin(2.0 * std::numbers::pi * 4 * i / 100.0));
  InstallWaveform(*t, points, 4.0f);
  t.waveform().sampleRate = 1e6f;
}

// Fills the texts and options of a form and presses the button.
std::function<int(Form&)> Fill(std::vector<std::pair<int, std::string>> texts, std::vector<int> options, int button) {
  return [=](Form& form) {
    for (const auto& [field, text] : texts) form.state.SetText(field, text);
    for (const int option : options) ChooseOption(form, option);
    return button;
  };
}

TEST(ProcessCommands, BadInputGetsItsMessageAndChangesNothing) {
  struct Case {
    const char* what;
    MenuItemId id;
    std::function<void(ScriptedToolkit&)> interactions;
  };
  const std::vector<Case> cases = {
      {"points below 8", MenuItemId::Resample,
       [](ScriptedToolkit& k) {
         k.ExpectForm(FormId::Resample, Fill({{ResampleItemPoints, "5"}}, {}, ResampleItemOkay))
             .ExpectBox(BoxId::IntegerOutOfRange)
             .ExpectForm(FormId::Resample, Fill({}, {}, ResampleItemCancel));
       }},
      {"points above 16300", MenuItemId::Resample,
       [](ScriptedToolkit& k) {
         k.ExpectForm(FormId::Resample, Fill({{ResampleItemPoints, "16301"}}, {}, ResampleItemOkay))
             .ExpectBox(BoxId::IntegerOutOfRange)
             .ExpectForm(FormId::Resample, Fill({}, {}, ResampleItemCancel));
       }},
      {"a rate beyond 40 MHz", MenuItemId::Resample,
       [](ScriptedToolkit& k) {
         k.ExpectForm(FormId::Resample, Fill({{ResampleItemPoints, "5000"}}, {}, ResampleItemOkay))
             .ExpectBox(BoxOf(BoxId::ResampleRateOutside, {"5e+07"}))
             .ExpectForm(FormId::Resample, Fill({}, {}, ResampleItemCancel));
       }},
      {"a corner at half the sampling frequency", MenuItemId::Filter,
       [](ScriptedToolkit& k) {
         k.ExpectForm(FormId::Filter, Fill({{FilterItemCorner, "500000"}}, {FilterItemLowPass}, FilterItemOkay))
             .ExpectBox(BoxOf(BoxId::FilterCornerOutside, {"500000"}))
             .ExpectForm(FormId::Filter, Fill({}, {}, FilterItemCancel));
       }},
      {"an order of 9", MenuItemId::Filter,
       [](ScriptedToolkit& k) {
         k.ExpectForm(FormId::Filter, Fill({{FilterItemCorner, "1000"}, {FilterItemOrder, "9"}}, {}, FilterItemOkay))
             .ExpectBox(BoxId::IntegerOutOfRange)
             .ExpectForm(FormId::Filter, Fill({}, {}, FilterItemCancel));
       }},
      {"a negative RMS", MenuItemId::AddNoise,
       [](ScriptedToolkit& k) {
         k.ExpectForm(FormId::AddNoise, Fill({{NoiseItemRms, "-0.1"}}, {}, NoiseItemOkay))
             .ExpectBox(BoxId::RealOutOfRange)
             .ExpectForm(FormId::AddNoise, Fill({}, {}, NoiseItemCancel));
       }},
      {"a seed that is no whole number", MenuItemId::AddNoise,
       [](ScriptedToolkit& k) {
         k.ExpectForm(FormId::AddNoise, Fill({{NoiseItemRms, "0.1"}, {NoiseItemSeed, "-3"}}, {}, NoiseItemOkay))
             .ExpectBox(BoxId::SeedNotWhole)
             .ExpectForm(FormId::AddNoise, Fill({}, {}, NoiseItemCancel));
       }},
      {"noise beyond 5 V", MenuItemId::AddNoise,
       [](ScriptedToolkit& k) {
         k.ExpectForm(FormId::AddNoise, Fill({{NoiseItemRms, "4"}}, {NoiseItemUniform}, NoiseItemOkay))
             .ExpectBox(BoxId::VoltageLimitExceeded)
             .ExpectForm(FormId::AddNoise, Fill({}, {}, NoiseItemCancel));
       }},
      {"repeat cancelled", MenuItemId::Repeat, [](ScriptedToolkit& k) { k.ExpectPrompt(kRepeatPrompt, std::nullopt); }},
      {"repeat 200 times", MenuItemId::Repeat,
       [](ScriptedToolkit& k) {
         k.ExpectPrompt(kRepeatPrompt, "200").ExpectBox(BoxId::IntegerOutOfRange).ExpectPrompt(kRepeatPrompt, std::nullopt);
       }},
  };
  for (const Case& c : cases) {
    TestSession t;
    InstallSine(t);
    const WaveformSnapshot before = TakeSnapshot(t.waveform(), t->window);
    Pick(t, c.id, c.interactions);
    EXPECT_EQ(TakeSnapshot(t.waveform(), t->window), before) << c.what;
    EXPECT_FALSE(CanUndo(t->shell.history)) << c.what << ": no undo step for no change";
    EXPECT_TRUE(t->window.traceDrawn) << c.what << ": drawn again";
  }
}

TEST(ProcessCommands, EachChangeIsOneUndoStep) {
  struct Case {
    const char* what;
    MenuItemId id;
    std::function<void(ScriptedToolkit&)> interactions;
    int count;     // after the change
    float rate;    // after the change
  };
  const std::vector<Case> cases = {
      {"resample keeping the duration", MenuItemId::Resample,
       [](ScriptedToolkit& k) {
         k.ExpectForm(FormId::Resample, [](Form& form) {
           EXPECT_EQ(form.state.Text(ResampleItemPoints), "100") << "the form offers the count there is";
           return Fill({{ResampleItemPoints, "250"}}, {}, ResampleItemOkay)(form);
         });
       },
       250, 2.5e6f},
      {"resample keeping the rate, one shot", MenuItemId::Resample,
       [](ScriptedToolkit& k) {
         k.ExpectForm(FormId::Resample, Fill({{ResampleItemPoints, "50"}}, {ResampleItemKeepRate, ResampleItemOneShot},
                                       ResampleItemOkay));
       },
       50, 1e6f},
      {"low-pass", MenuItemId::Filter,
       [](ScriptedToolkit& k) {
         k.ExpectForm(FormId::Filter, Fill({{FilterItemCorner, "20000"}, {FilterItemOrder, "4"}}, {FilterItemLowPass},
                                     FilterItemOkay));
       },
       100, 1e6f},
      {"noise", MenuItemId::AddNoise,
       [](ScriptedToolkit& k) { k.ExpectForm(FormId::AddNoise, Fill({{NoiseItemRms, "0.1"}}, {}, NoiseItemOkay)); }, 100,
       1e6f},
      {"repeat", MenuItemId::Repeat, [](ScriptedToolkit& k) { k.ExpectPrompt(kRepeatPrompt, "3"); }, 300, 1e6f},
      {"normalise", MenuItemId::Normalise, {}, 100, 1e6f},
      {"remove DC", MenuItemId::RemoveDc, {}, 100, 1e6f},
      {"invert", MenuItemId::Invert, {}, 100, 1e6f},
  };
  for (const Case& c : cases) {
    TestSession t;
    InstallSine(t);
    const WaveformSnapshot before = TakeSnapshot(t.waveform(), t->window);
    Pick(t, c.id, c.interactions);
    EXPECT_EQ(t.waveform().pointCount(), c.count) << c.what;
    EXPECT_EQ(t.waveform().sampleRate, c.rate) << c.what;
    EXPECT_NE(t.waveform().points(), before.content.points()) << c.what;
    EXPECT_TRUE(t->window.traceDrawn) << c.what;
    Pick(t, MenuItemId::Undo);
    EXPECT_EQ(TakeSnapshot(t.waveform(), t->window).content, before.content) << c.what << ": undone in one step";
    EXPECT_FALSE(CanUndo(t->shell.history)) << c.what;
  }
}

TEST(ProcessCommands, NormaliseReachesFiveVoltsAndTheResultsKeepTheirExtremes) {
  TestSession t;
  InstallSine(t);
  Pick(t, MenuItemId::Normalise);
  EXPECT_FLOAT_EQ(t.waveform().maxVolts(), 5.0f);
  EXPECT_FLOAT_EQ(t.waveform().minVolts(), -5.0f);
  EXPECT_FLOAT_EQ(t.waveform().amplitudeVpp(), 10.0f);
}

TEST(MeasurementPanel, FollowsTheWaveformAndTheSelection) {
  TestSession t;
  InstallSine(t);
  SessionView view(*t);
  EXPECT_EQ(view.MeasurementReadout(), "") << "hidden at first";
  Pick(t, MenuItemId::Measurements);
  const std::string whole = view.MeasurementReadout();
  // 25 points a period miss the peaks: 2 sin(2 pi 6 / 25) = 1.9961 V.
  EXPECT_EQ(whole.rfind("Whole waveform\nVpp         3.9921 V\nMin         -1.9961 V\n", 0), 0u) << whole;
  EXPECT_NE(whole.find("RMS         1.4142 V\n"), std::string::npos) << whole;
  EXPECT_NE(whole.find("Frequency   40.000 kHz\n"), std::string::npos) << whole;
  EXPECT_NE(whole.find("Duration    100.000 µs\n"), std::string::npos) << whole;
  // A quarter period, rising from 0 V to the peak.
  t->marks.selection = {0, 7};
  const std::string part = view.MeasurementReadout();
  EXPECT_EQ(part.rfind("Selection 0..6\n", 0), 0u) << part;
  EXPECT_NE(part.find("Mean (DC)   1.2"), std::string::npos) << part;
  Pick(t, MenuItemId::Invert);
  t->marks.selection = {};
  EXPECT_NE(view.MeasurementReadout(), whole) << "an edit changes the panel";
  Pick(t, MenuItemId::Measurements);
  EXPECT_EQ(view.MeasurementReadout(), "");
}

}  // namespace

// Run with no waveform (the menu bar greys it out then), Repeat asks
// nothing and changes nothing.
TEST(ProcessCommands, RepeatOfNoWaveformRefusesQuietly) {
  TestSession t;
  ASSERT_EQ(t.waveform().pointCount(), 0);
  const WaveformSnapshot before = TakeSnapshot(t.waveform(), t->window);
  DispatchCommand(*t, MenuItemId::Repeat);
  EXPECT_EQ(TakeSnapshot(t.waveform(), t->window), before);
  EXPECT_FALSE(CanUndo(t->shell.history));
}
