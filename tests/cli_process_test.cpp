// zep-cli's Process switches, measure, and the import's band-limited
// resampling and fit, run as the program.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <numbers>
#include <string>
#include <vector>

#include "cli_program.h"
#include "files/waveform_text.h"
#include "model/waveform.h"

namespace {

std::string WaveFile(const std::vector<float>& volts, float sampleRate = Waveform{}.sampleRate) {
  Waveform settings;
  settings.sampleRate = sampleRate;
  std::string text = FormatHeader(settings, static_cast<int>(volts.size()));
  for (float v : volts) text += FormatPoint(v);
  return text;
}

// The number after "name": in a JSON object.
double JsonValue(const std::string& json, const std::string& name) {
  const std::size_t at = json.find("\"" + name + "\": ");
  if (at == std::string::npos) return NAN;
  return std::stod(json.substr(at + name.size() + 4));
}

TEST(CliProcess, SwitchesApplyInTheirOrder) {
  TempDir dir;
  const std::vector<float> eight = {0, 1, 2, 3, -1, -2, 0.5f, 4};
  // At 1 MHz, so the rate may grow.
  const auto W = [](const std::vector<float>& volts) { return WaveFile(volts, 1e6f); };
  WriteText(dir / "eight.wav", W(eight));
  WriteText(dir / "small.wav", WaveFile({0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f}));
  struct Case {
    std::vector<std::string> switches;
    std::string expected;
  };
  const std::vector<Case> cases = {
      {{"--repeat", "2"}, W({0, 1, 2, 3, -1, -2, 0.5f, 4, 0, 1, 2, 3, -1, -2, 0.5f, 4})},
      {{"--insert", dir / "small.wav:2"},
       W({0, 1, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 2, 3, -1, -2, 0.5f, 4})},
      {{"--insert", dir / "small.wav"},
       W({0, 1, 2, 3, -1, -2, 0.5f, 4, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f})},
      {{"--remove-dc"}, W({-0.9375f, 0.0625f, 1.0625f, 2.0625f, -1.9375f, -2.9375f, -0.4375f, 3.0625f})},
      {{"--normalise"}, W({0, 1.25f, 2.5f, 3.75f, -1.25f, -2.5f, 0.625f, 5})},
      // Upside down within -2 .. 4.
      {{"--invert"}, W({2, 1, 0, -1, 3, 4, 1.5f, -2})},
      {{"--invert", "--mirror"}, W({-2, -1, -0.0f, 1, -3, -4, -1.5f, 2})},
      // Up and down again by the DFT: the record as it was, its Nyquist line
      // split and joined again.
      {{"--resample", "16:keep-rate", "--resample", "8:keep-rate"}, W(eight)},
      // 2.5 times the points over the same time: the rate follows (the
      // header is checked below).
      {{"--resample", "20"}, ""},
  };
  for (const Case& c : cases) {
    std::vector<std::string> arguments = {"edit", dir / "eight.wav"};
    arguments.insert(arguments.end(), c.switches.begin(), c.switches.end());
    const ProgramResult result = RunZepCli(arguments);
    ASSERT_EQ(result.exitCode, 0) << c.switches[0] << ": " << result.err;
    if (c.expected.empty()) {
      EXPECT_EQ(result.out.rfind("20\r\n2500000.0000\r\n", 0), 0u) << result.out;
      continue;
    }
    EXPECT_EQ(result.out, c.expected) << c.switches[0];
  }
}

TEST(CliProcess, BadValuesAreRefusedAndNothingIsWritten) {
  TempDir dir;
  ASSERT_EQ(RunZepCli({"make", "sine", "--points", "1000", "--periods", "5", "--vpp", "2", "-o", dir / "s.wav"}).exitCode,
            0);
  struct Case {
    std::vector<std::string> switches;
    int exitCode;
    std::string err;
  };
  const std::vector<Case> cases = {
      {{"--resample", "7"}, 1, "--resample 7: Note: Values outside permited range. Please try again"},
      {{"--resample", "16301:keep-rate"}, 1, "--resample 16301:keep-rate: Note: Values outside permited range."},
      {{"--filter", "lowpass:20M"}, 1,
       "--filter lowpass:20M: Note: A corner must lie above 0 Hz and below half the sampling frequency (20000000 Hz)."},
      {{"--filter", "bandpass:10k-5k:2"}, 1, "The upper corner must lie above the lower one."},
      {{"--noise", "gauss:-0.05"}, 1, "--noise gauss:-0.05: Note: Value outside permited range."},
      {{"--noise", "uniform:3"}, 1, "--noise uniform:3: Error: This operation will exceed the maximum voltages allowed."},
      {{"--repeat", "17"}, 1, "--repeat 17: Note: Values outside permited range."},
      {{"--insert", dir / "s.wav"}, 1, "s.wav holds 1000 points: with the 16000 here they pass 16300 points."},
      {{"--filter", "notch:1k"}, 2, "unknown filter notch (lowpass, highpass, bandpass or smooth)"},
      {{"--filter", "lowpass:ten"}, 2, "--filter lowpass:ten: ten is no frequency"},
      {{"--noise", "pink:0.1"}, 2, "unknown noise pink (gauss or uniform)"},
      {{"--resample", "100:sideways"}, 2, "--resample 100:sideways: unexpected sideways"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> arguments = {"edit", dir / "s.wav", "-o", dir / "out.wav"};
    if (c.switches[0] == "--insert") arguments.insert(arguments.end(), {"--repeat", "16"});
    arguments.insert(arguments.end(), c.switches.begin(), c.switches.end());
    const ProgramResult result = RunZepCli(arguments);
    EXPECT_EQ(result.exitCode, c.exitCode) << c.switches[0] << ": " << result.err;
    EXPECT_NE(result.err.find(c.err), std::string::npos) << result.err;
    EXPECT_FALSE(std::filesystem::exists(dir / "out.wav")) << c.switches[0];
  }
}

TEST(CliProcess, NoiseOfASeedIsTheSameOnEveryRunWithItsRms) {
  TempDir dir;
  ASSERT_EQ(RunZepCli({"make", "formula", "--points", "16300", "--expr", "0", "-o", dir / "zero.wav"}).exitCode, 0);
  const ProgramResult first = RunZepCli({"edit", dir / "zero.wav", "--noise", "gauss:0.05:1234"});
  const ProgramResult again = RunZepCli({"edit", dir / "zero.wav", "--noise", "gauss:0.05:1234"});
  const ProgramResult other = RunZepCli({"edit", dir / "zero.wav", "--noise", "gauss:0.05:1235"});
  ASSERT_EQ(first.exitCode, 0) << first.err;
  EXPECT_EQ(first.out, again.out);
  EXPECT_NE(first.out, other.out);
  WriteText(dir / "noise.wav", first.out);
  const ProgramResult measured = RunZepCli({"measure", dir / "noise.wav", "--json"});
  ASSERT_EQ(measured.exitCode, 0) << measured.err;
  EXPECT_NEAR(JsonValue(measured.out, "rms"), 0.05, 0.05 * 0.025) << measured.out;
  EXPECT_NEAR(JsonValue(measured.out, "mean"), 0.0, 0.002) << measured.out;
}

TEST(CliProcess, APeriodicLowPassKeepsTheHarmonicBelowItsCornerAndRemovesTheOneAbove) {
  TempDir dir;
  // 1000 points at 40 MHz: harmonic k at 40 k kHz; 2 and 100 (80 kHz, 4 MHz).
  ASSERT_EQ(RunZepCli({"make", "formula", "--points", "1000", "--expr", "sin(2*pi*2*x) + 0.5*sin(2*pi*100*x)", "-o",
                       dir / "two.wav"})
                .exitCode,
            0);
  const ProgramResult filtered = RunZepCli({"edit", dir / "two.wav", "--filter", "lowpass:400k:6", "-o", dir / "f.wav"});
  ASSERT_EQ(filtered.exitCode, 0) << filtered.err;
  const ProgramResult measured = RunZepCli({"measure", dir / "f.wav", "--json"});
  EXPECT_NEAR(JsonValue(measured.out, "rms"), std::sqrt(0.5), 1e-3) << measured.out;
  EXPECT_NEAR(JsonValue(measured.out, "frequency_hz"), 80e3, 1e-6) << measured.out;
}

TEST(CliMeasure, KnownAnswersAsTextAndJson) {
  TempDir dir;
  ASSERT_EQ(RunZepCli({"make", "square", "--points", "1000", "--periods", "4", "--vpp", "2", "-o", dir / "sq.wav"}).exitCode,
            0);
  const ProgramResult text = RunZepCli({"measure", dir / "sq.wav"});
  ASSERT_EQ(text.exitCode, 0) << text.err;
  EXPECT_EQ(text.out,
            "Vpp         2.0000 V\n"
            "Min         -1.0000 V\n"
            "Max         1.0000 V\n"
            "Mean (DC)   0.0000 V\n"
            "RMS         1.0000 V\n"
            "AC RMS      1.0000 V\n"
            "Crest       1.0000\n"
            "Duration    25.000 µs\n"
            "Period      6.250 µs\n"
            "Frequency   160.000 kHz\n"
            "Rise 10-90  20.000 ns\n"
            "Fall 90-10  20.000 ns\n"
            "Duty        50.00 %\n");
  const ProgramResult json = RunZepCli({"measure", dir / "sq.wav", "--json"});
  EXPECT_EQ(JsonValue(json.out, "points"), 1000);
  EXPECT_EQ(JsonValue(json.out, "duty_cycle"), 0.5);
  EXPECT_EQ(JsonValue(json.out, "frequency_hz"), 160e3);
  EXPECT_EQ(RunZepCli({"measure"}).exitCode, 2);
}

TEST(CliImport, ACaptureOfTwentyThousandRowsIsResampledAndFitted) {
  TempDir dir;
  std::string capture = "time,volts\n";
  for (int i = 0; i < 20000; ++i) {
    char line[64];
    std::snprintf(line, sizeof line, "%.7e,%.6f\n", i * 1e-7, 6.0 * std::sin(2.0 * std::numbers::pi * 7.0 * i / 19999.0));
    capture += line;
  }
  WriteText(dir / "cap.csv", capture);
  const ProgramResult refused = RunZepCli({"import", dir / "cap.csv", "--resample", "16300", "-o", dir / "r.wav"});
  EXPECT_EQ(refused.exitCode, 1);
  EXPECT_NE(refused.err.find("V is outside -5 .. 5 V"), std::string::npos) << refused.err;
  EXPECT_FALSE(std::filesystem::exists(dir / "r.wav"));

  const ProgramResult fitted = RunZepCli({"import", dir / "cap.csv", "--resample", "16300", "--fit", "-o", dir / "f.wav"});
  ASSERT_EQ(fitted.exitCode, 0) << fitted.err;
  const ProgramResult measured = RunZepCli({"measure", dir / "f.wav", "--json"});
  EXPECT_EQ(JsonValue(measured.out, "points"), 16300);
  EXPECT_NEAR(JsonValue(measured.out, "max"), 5.0, 1e-4) << measured.out;
  EXPECT_NEAR(JsonValue(measured.out, "min"), -5.0, 1e-3) << measured.out;
  // The sampling frequency: 16299 intervals over the capture's 1.9999 ms.
  EXPECT_NEAR(JsonValue(measured.out, "duration_s"), 16300 / (16299 / 1.9999e-3), 1e-9) << measured.out;
  EXPECT_NEAR(JsonValue(measured.out, "rms"), 5.0 / std::sqrt(2.0), 2e-3) << measured.out;

  EXPECT_EQ(RunZepCli({"import", dir / "cap.csv", "--resample", "16300", "--points", "100"}).exitCode, 2);
}

}  // namespace
