/*
 * Runs the trigger-source form, the trigger button and the sample-rate prompt, and checks the
 * exact commands that reach a simulated generator by serial line or by GPIB. Each test queues the
 * forms, prompts and boxes it expects on a scripted toolkit, calls a menu row such as
 * TriggerFormRow, and then compares the recorded bytes and the stored waveform settings. The queue
 * has to be filled before the row runs, because the row takes its answers from it, and VerifyDone
 * then shows that nothing queued was left over. Tests on a plain TestSession look only at what is
 * stored or reported.
 */
#include "app/link_rows.h"
#include "core/text_catalogue.h"
#include "link/generator_settings.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "link/trigger_form.h"
#include "support/sim_gpib_link.h"
#include "support/sim_serial_link.h"
#include "support/test_session.h"

// The setting commands, the trigger-source form and the trigger button, on
// the wire to the simulated generator over a real pseudo-terminal.

namespace {

constexpr FormId kTriggerSource = FormId::TriggerSource;
constexpr FormId kTriggerButton = FormId::TriggerWhenReady;

// Ends every command with a newline, the last one too: {"FUNC5", "TSRC4"} gives "FUNC5\nTSRC4\n".
std::string Lines(const std::vector<std::string>& commands) {
  std::string bytes;
  for (const std::string& command : commands) bytes += command + "\n";
  return bytes;
}

TEST(SettingCommandText, FormatsEachKindsLastCommand) {
  Waveform waveform;
  // Both this rate and the offset below are exact in a float, so the six decimals in the expected
  // text carry no rounding noise.
  waveform.sampleRate = 40000000.0f;
  waveform.offsetVolts = -0.125f;
  struct Case {
    SettingKind kind;
    bool dc;
    std::string text;
  };
  const std::vector<Case> cases{
      {SettingKind::None, false, ""},
      {SettingKind::Amplitude, false, "AMPL2.500000VP"},
      {SettingKind::Amplitude, true, "AMPL0.000000VP"},
      {SettingKind::SampleRate, false, "FSMP40000000.000000"},
      {SettingKind::Offset, false, "OFFS-0.125000"},
      {SettingKind::LineTrigger, false, "TSRC4"},
      {SettingKind::MouseTrigger, false, "TSRC0"},
      {SettingKind::InternalTrigger, false, "TSRC1"},
      {SettingKind::PositiveSlopeTrigger, false, "TSRC2"},
      {SettingKind::NegativeSlopeTrigger, false, "TSRC3"},
      {SettingKind::KeypadTrigger, false, "TSRC0"},
  };
  for (const Case& c : cases) {
    // One waveform serves all cases, so its points are set anew each time. Eight equal points make
    // it DC, and the amplitude command then says 0.000000 although 2.5 is set below.
    waveform.SetPoints(c.dc ? std::vector<float>(8, 1.0f) : std::vector<float>{0, 1, 0, 1, 0, 1, 0, 1},
                       NominalAmplitude::Kept);
    waveform.SetAmplitude(2.5f);
    // Without this check a change in DC detection would show up only as a puzzling amplitude text.
    ASSERT_EQ(waveform.isDc(), c.dc);
    // The kind's number is printed because the text alone does not tell the cases apart: the mouse
    // and keypad triggers both expect TSRC0.
    EXPECT_EQ(SettingCommandText(c.kind, waveform), c.text) << static_cast<int>(c.kind);
  }
}

class TriggerOverSerial : public testing::Test {
 protected:
  // Runs after each test body, even one that an ASSERT ended early, so the tests on this fixture
  // need no VerifyDone for s.
  ~TriggerOverSerial() override { s.toolkit.VerifyDone(); }

  // One Okay of the trigger-source form after choosing a source that is off.
  void ExpectTriggerForm(int choice) {
    // The choice is captured by value: the form runs later, when this function has returned and
    // its parameter is gone.
    s.toolkit.ExpectForm(kTriggerSource, [choice](Form& form) {
      ChooseOption(form, choice);
      return TriggerOkayField;
    });
  }
  void ExpectFound(int model) {
    s.toolkit.ExpectBox(BoxOf(BoxId::ModelFound, {"FG" + std::to_string(model)}));
  }

  RealClockSession s;
};

// The 812 needs MTYP5 and MENA1 between FUNC5 and the source, the 817 does not. With no source the
// 812 gets MENA0 and the 817 TSRC5, both without FUNC5. The internal source is the one that sends
// the rate, and it does so before TSRC1.
TEST_F(TriggerOverSerial, EachSourceSendsItsSequenceToEachModel) {
  struct Case {
    int model;
    int choice;
    std::vector<std::string> commands;
  };
  const std::vector<Case> cases{
      {812, TriggerLine, {"*IDN?", "FUNC5", "MTYP5", "MENA1", "TSRC4"}},
      {817, TriggerLine, {"*IDN?", "FUNC5", "TSRC4"}},
      {812, TriggerInternal, {"*IDN?", "FUNC5", "MTYP5", "MENA1", "TRAT1000.000000", "TSRC1"}},
      {817, TriggerInternal, {"*IDN?", "FUNC5", "TRAT1000.000000", "TSRC1"}},
      {817, TriggerExternalPositive, {"*IDN?", "FUNC5", "TSRC2"}},
      {817, TriggerExternalNegative, {"*IDN?", "FUNC5", "TSRC3"}},
      {817, TriggerKeypad, {"*IDN?", "FUNC5", "TSRC0"}},
      {812, -1, {"*IDN?", "MENA0"}},
      {817, -1, {"*IDN?", "TSRC5"}},
  };
  for (const Case& c : cases) {
    // A session of its own for each case: a model remembered from the case before would keep the
    // ModelFound box from appearing.
    RealClockSession fresh;
    SimSerialLink link(fresh.session, {.model = c.model});
    // Internal is on at first; choosing it again would turn it off.
    fresh.toolkit.ExpectForm(kTriggerSource, [&c](Form& form) {
      // For -1 the internal source is chosen although it is on, which turns it off and leaves
      // none. For TriggerInternal nothing is touched, so it stays on.
      if (c.choice != TriggerInternal) ChooseOption(form, c.choice >= 0 ? c.choice : TriggerInternal);
      return TriggerOkayField;
    });
    fresh.toolkit.ExpectBox(BoxOf(BoxId::ModelFound, {"FG" + std::to_string(c.model)}));
    TriggerFormRow(fresh.session);
    EXPECT_EQ(link.Finish().SerialBytes(), Lines(c.commands)) << c.model << " choice " << c.choice;
    // The row's -1 stands for "none" only in this table; the waveform holds TriggerNone for it.
    EXPECT_EQ(fresh.session.waveform.triggerSource, c.choice >= 0 ? c.choice : TriggerNone);
    fresh.toolkit.VerifyDone();
  }
}

TEST_F(TriggerOverSerial, MouseTriggerButtonSendsATriggerEachPress) {
  SimSerialLink link(s.session, {.model = 812});
  ExpectTriggerForm(TriggerPcMouse);
  ExpectFound(812);
  // The same call of TriggerFormRow opens this second form once the mouse source is sent. The
  // keypad source sends TSRC0 as well but opens no button form.
  s.toolkit.ExpectForm(kTriggerButton, [](Form& form) {
    EXPECT_EQ(form.description.fields[1].kind, FieldKind::ActionButton);
    EXPECT_EQ(form.description.fields[1].label, "TRIGGER!");
    // Each call of the field's action is one press while the form stays open, so two calls must
    // give two *TRG on the wire and a trigger count of 2.
    EXPECT_EQ(form.action(1), 0);
    EXPECT_EQ(form.action(1), 0);
    return 0;  // "DONE"
  });
  TriggerFormRow(s.session);
  const fg81x::Instrument& sim = link.Finish();
  EXPECT_EQ(sim.SerialBytes(), Lines({"*IDN?", "FUNC5", "MTYP5", "MENA1", "TSRC0", "*TRG", "*TRG"}));
  EXPECT_EQ(sim.State().triggerCount, 2);
  EXPECT_EQ(s.toolkit.OpenForms(), 0);
}

TEST_F(TriggerOverSerial, KnownModelIsNotIdentifiedAgain) {
  SimSerialLink link(s.session, {.model = 817});
  ExpectTriggerForm(TriggerLine);
  ExpectFound(817);
  TriggerFormRow(s.session);
  ExpectTriggerForm(TriggerExternalNegative);
  TriggerFormRow(s.session);
  // The second Okay writes *IDN? again, but just one ModelFound box is queued for the two runs: a
  // known model is not announced a second time.
  EXPECT_EQ(link.Finish().SerialBytes(), Lines({"*IDN?", "FUNC5", "TSRC4", "*IDN?", "FUNC5", "TSRC3"}));
}

TEST_F(TriggerOverSerial, SampleRateIsStoredAndSent) {
  SimSerialLink link(s.session);
  const Prompt prompt = PromptOf(PromptId::SampleRate);
  // No value means the prompt was cancelled. The single FSMP line checked below shows that this
  // run sent nothing, and also that sending a rate does not ask for the identity first.
  s.toolkit.ExpectPrompt(prompt, std::nullopt);
  SampleRateRow(s.session);
  s.toolkit.ExpectPrompt(prompt, "2500.5");
  SampleRateRow(s.session);
  EXPECT_EQ(link.Finish().SerialBytes(), "FSMP2500.500000\n");
  EXPECT_FLOAT_EQ(s.session.waveform.sampleRate, 2500.5f);
}

TEST(GeneratorSettings, SampleRateWithoutInterfaceIsOnlyStored) {
  TestSession ts;
  // No box is queued, so the rate has to be stored without any message about the missing
  // interface.
  ts.toolkit.ExpectPrompt(PromptId::SampleRate, "0.5");
  SampleRateRow(*ts);
  EXPECT_FLOAT_EQ(ts->waveform.sampleRate, 0.5f);
  ts.toolkit.VerifyDone();
}

TEST(GeneratorSettings, RateEntryIsCheckedWhateverTheSource) {
  struct Case {
    std::string typed;
    std::optional<double> rate;  // nothing: refused with the note below
    BoxId note;
  };
  // Both limits belong to the range: 0.001 and 10000 pass, 0.0009 and 10000.01 do not. Reading
  // stops at a second point, so "1.2.3" counts as 1.2, while the letter in "1e3" gets a note of
  // its own.
  const BoxId range = BoxId::TriggerRateOutOfRange;
  const std::vector<Case> cases{
      {"0.001", 0.001, BoxId::Unnamed},
      {"10000", 10000.0, BoxId::Unnamed},
      {"1.2.3", 1.2, BoxId::Unnamed},
      {" 5", 5.0, BoxId::Unnamed},
      {"0.0009", std::nullopt, range},
      {"10000.01", std::nullopt, range},
      {"", std::nullopt, range},
      {"1e3", std::nullopt, BoxId::NumericOnly},
  };
  for (const Case& c : cases) {
    TestSession ts;
    ts->link.settings.model = GeneratorModel::FG817;  // known, so nothing is identified
    // A value that no case types, so a refused entry can be seen to leave the old rate alone.
    ts->waveform.triggerRate = 77.0;
    ts.toolkit.ExpectForm(kTriggerSource, [&c](Form& form) {
      ChooseOption(form, TriggerKeypad);
      form.state.SetText(TriggerRateField, c.typed);
      return TriggerOkayField;
    });
    if (!c.rate) {
      ts.toolkit.ExpectBox(c.note, 100, 50);
      // After the note the form comes up again, and only Cancel gets the test out of it.
      ts.toolkit.ExpectForm(kTriggerSource, [](Form&) { return TriggerCancelField; });
    }
    TriggerFormRow(*ts);
    EXPECT_DOUBLE_EQ(ts->waveform.triggerRate, c.rate.value_or(77.0)) << c.typed;
    // The source is taken on Okay, also when the rate is then refused.
    EXPECT_EQ(ts->waveform.triggerSource, TriggerKeypad) << c.typed;
    ts.toolkit.VerifyDone();
  }
}

TEST(GeneratorSettings, CancelAndOtherEndingsChangeNothing) {
  TestSession ts;
  ts->waveform.triggerSource = TriggerLine;
  ts.toolkit.ExpectForm(kTriggerSource, [](Form& form) {
    ChooseOption(form, TriggerExternalPositive);
    return -1;  // Esc runs the form again
  });
  ts.toolkit.ExpectForm(kTriggerSource, [](Form&) { return TriggerCancelField; });
  TriggerFormRow(*ts);
  // The choice made in the form reaches the waveform on Okay only, so Cancel leaves the line
  // source in place.
  EXPECT_EQ(ts->waveform.triggerSource, TriggerLine);
  EXPECT_EQ(ts.toolkit.OpenForms(), 0);
  // The form keeps its choice for the next run.
  EXPECT_TRUE(ts->link.triggerForm.state.On(TriggerExternalPositive));
  ts.toolkit.VerifyDone();
}

TEST(TriggerOverGpib, SequencesAndTheTriggerButtonOnEachRoute) {
  struct Case {
    GpibRoute route;
    int model;
    int choice;  // -1: the choice that is on is turned off, so none is
    std::string log;
  };
  const std::vector<Case> cases{
      {NiGpib, 812, TriggerLine, "*IDN?\nFUNC5\nMTYP5\nMENA1\nTSRC4\n"},
      {NiGpib, 817, -1, "*IDN?\nTSRC5\n"},
      {NiGpib, 817, TriggerPcMouse, "*IDN?\nFUNC5\nTSRC0\n*TRG\n"},
      {CecGpib, 812, -1, "*IDN?\nMENA0\n"},
      {CecGpib, 812, TriggerPcMouse, "*IDN?\nFUNC5\nMTYP5\nMENA1\nTSRC0\n*TRG\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.route) + " " + std::to_string(c.model) + " " + std::to_string(c.choice));
    SimGpibBench bench;
    // Set before the form asks for the identity; the final 1 replaces the value that the previous
    // case left in the environment.
    setenv("FG81X_SIM_MODEL", std::to_string(c.model).c_str(), 1);
    OpenSimGpibLink(bench, c.route);
    ScriptedToolkit& toolkit = bench.test.toolkit;
    toolkit.ExpectForm(kTriggerSource, [&c](Form& form) {
      ChooseOption(form, c.choice >= 0 ? c.choice : TriggerInternal);
      return TriggerOkayField;
    });
    toolkit.ExpectBox(BoxOf(BoxId::ModelFound, {"FG" + std::to_string(c.model)}));
    // Only the mouse source opens the button form. Queued for another source, it would be left
    // over and VerifyDone would fail.
    if (c.choice == TriggerPcMouse) {
      toolkit.ExpectForm(kTriggerButton, [](Form& form) {
        form.action(1);  // "TRIGGER!"
        return 0;        // "DONE"
      });
    }
    TriggerFormRow(*bench.test);
    EXPECT_EQ(bench.Log(), c.log);
    toolkit.VerifyDone();
  }
}

TEST(TriggerOverGpib, EveryNiSettingEndsWithGoToLocal) {
  using Trace = SimCallTrace;
  SimGpibBench bench;
  Trace trace;
  setenv("FG81X_SIM_MODEL", "817", 1);
  OpenSimGpibLink(bench, NiGpib);
  Session& session = *bench.test;
  ScriptedToolkit& toolkit = bench.test.toolkit;
  // No source chosen: kind 0 sends nothing itself, but still ends with ibloc.
  toolkit.ExpectForm(kTriggerSource, [](Form& form) {
    ChooseOption(form, TriggerInternal);
    return TriggerOkayField;
  });
  toolkit.ExpectBox(BoxOf(BoxId::ModelFound, {"FG817"}));
  TriggerFormRow(session);
  // The Local call comes from the setting step with nothing to send. TSRC5 goes out after it and
  // has no Local of its own.
  EXPECT_EQ(trace.Calls(), Trace::Write(1, "*IDN?") + Trace::Local(1) + Trace::Write(1, "TSRC5"));

  toolkit.ExpectForm(kTriggerSource, [](Form& form) {
    ChooseOption(form, TriggerPcMouse);
    return TriggerOkayField;
  });
  toolkit.ExpectForm(kTriggerButton, [](Form& form) {
    form.action(1);
    return 0;
  });
  toolkit.ExpectPrompt(PromptId::SampleRate, "100");
  TriggerFormRow(session);
  SampleRateRow(session);
  EnableLocalRow(session);
  // The trace keeps growing, so the first run's three calls come first. TSRC0 and FSMP are each
  // followed by Local, *TRG is not, and the last Local is EnableLocalRow's.
  EXPECT_EQ(trace.Calls(), Trace::Write(1, "*IDN?") + Trace::Local(1) + Trace::Write(1, "TSRC5") +
                               Trace::Write(1, "*IDN?") + Trace::Write(1, "FUNC5") + Trace::Write(1, "TSRC0") +
                               Trace::Local(1) + Trace::Write(1, "*TRG") + Trace::Write(1, "FSMP100.000000") +
                               Trace::Local(1) + Trace::Local(1));
  toolkit.VerifyDone();
}

TEST(GeneratorSettings, AddressNotSetIsReportedByEachSender) {
  TestSession ts;
  // With -1 as the address each sender has to stop by itself, so the box is expected once for the
  // setting and once more for the button.
  ts->link.settings.address = -1;
  ts.toolkit.ExpectBox(BoxId::AddressNotSet);
  SendSetting(ts->link, ts->toolkit, ts->waveform, SettingKind::LineTrigger);
  ts.toolkit.ExpectBox(BoxId::AddressNotSet);
  EXPECT_EQ(TriggerButtonPressed(ts->link, ts->toolkit).outcome, LinkOutcome::NoAddress);
  ts.toolkit.VerifyDone();
}

}  // namespace
