#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "files/csv_waveform.h"
#include "cli_program.h"
#include "files/waveform_text.h"
#include "model/waveform.h"

// Waveforms from and to comma-separated values.

namespace {

TEST(CsvSamples, ReadsOneOrTwoColumnsWithAnOptionalHeader) {
  struct Case {
    std::string text;
    CsvOptions options;
    std::vector<double> volts;
    std::vector<double> times;
    std::string error;
  };
  const std::vector<Case> cases{
      {"volts\n1\n-2.5\n\n3e-1\n", {}, {1, -2.5, 0.3}, {}, ""},
      {"\xEF\xBB\xBF"
       "1\n2\n",
       {},
       {1, 2},
       {},
       ""},
      {"time,volts\r\n0,1\r\n0.5,2\r\n", {}, {1, 2}, {0, 0.5}, ""},
      {"0;1;4\n1;2;5\n", {.valueColumn = 3}, {4, 5}, {0, 1}, ""},
      {"0\t1\n1\t2\n", {.valueColumn = 1}, {0, 1}, {}, ""},
      {"1\n2\nx\n", {}, {}, {}, "line 3: 'x' is not a number"},
      {"a\nb\n", {}, {}, {}, "no row of numbers"},
      {"1\n\n5.5\n", {}, {}, {}, "line 3: 5.5 V is outside -5 .. 5 V"},
      {"1\n-7\n5.5\n", {.clip = true}, {1, -5, 5}, {}, ""},
      {"0,1\n1\n", {}, {}, {}, "line 2: 1 fields, where line 1 has 2"},
      {"1\nnan\n", {}, {}, {}, "line 2: 'nan' is not a number"},
  };
  for (const Case& c : cases) {
    const CsvSamples samples = ReadCsvSamples(c.text, c.options);
    EXPECT_EQ(samples.error, c.error) << c.text;
    if (!c.error.empty()) continue;
    EXPECT_EQ(samples.volts, c.volts) << c.text;
    EXPECT_EQ(samples.times, c.times) << c.text;
  }
}

TEST(CsvSamples, ResamplesLinearlyInTimeOrInSampleNumber) {
  const CsvSamples byIndex = ResampleLinear({{0, 1, 2}, {}, ""}, 5);
  EXPECT_EQ(byIndex.volts, (std::vector<double>{0, 0.5, 1, 1.5, 2}));
  // Samples at uneven times: the line through them, at even times.
  const CsvSamples byTime = ResampleLinear({{0, 1, -1}, {0, 1, 3}, ""}, 4);
  EXPECT_EQ(byTime.volts, (std::vector<double>{0, 1, 0, -1}));
  EXPECT_EQ(byTime.times, (std::vector<double>{0, 1, 2, 3}));
  EXPECT_EQ(ResampleLinear({{0, 1, 2}, {0, 2, 2}, ""}, 8).error, "the times do not increase");
  EXPECT_EQ(ResampleLinear({{1}, {}, ""}, 8).error, "resampling needs at least two samples");
}

// The waveform file the editor writes for these volts, with its settings
// as they are at start.
std::string WaveformFile(const std::vector<float>& volts, float sampleRate = Waveform{}.sampleRate) {
  Waveform settings;
  settings.sampleRate = sampleRate;
  std::string text = FormatHeader(settings, static_cast<int>(volts.size()));
  for (float v : volts) text += FormatPoint(v);
  return text;
}

TEST(CliImport, HeaderTwoColumnsAndResampling) {
  TempDir dir;
  WriteText(dir / "one.csv", "volts\n0\n0.5\n1\n1.5\n2\n2.5\n3\n-3.25\n");
  const ProgramResult one = RunZepCli({"import", dir / "one.csv"});
  ASSERT_EQ(one.exitCode, 0) << one.err;
  EXPECT_EQ(one.out, WaveformFile({0, 0.5f, 1, 1.5f, 2, 2.5f, 3, -3.25f}));

  WriteText(dir / "two.csv", "t,v\n0,0\n1,1\n3,-1\n");
  const ProgramResult two = RunZepCli({"import", dir / "two.csv", "--points", "9", "-o", dir / "two.wav"});
  ASSERT_EQ(two.exitCode, 0) << two.err;
  EXPECT_EQ(ReadText(dir / "two.wav"), WaveformFile({0, 0.375f, 0.75f, 0.875f, 0.5f, 0.125f, -0.25f, -0.625f, -1}, 8.0f / 3));
}

TEST(CliImport, OutOfRangeValuesAreRefusedByLineOrClipped) {
  TempDir dir;
  WriteText(dir / "wide.csv", "0\n1\n2\n6\n2\n1\n0\n-1\n");
  const ProgramResult refused = RunZepCli({"import", dir / "wide.csv", "-o", dir / "wide.wav"});
  EXPECT_EQ(refused.exitCode, 1);
  EXPECT_EQ(refused.err, "zep-cli: " + (dir / "wide.csv") + ": line 4: 6 V is outside -5 .. 5 V\n");
  EXPECT_FALSE(std::filesystem::exists(dir / "wide.wav"));

  const ProgramResult clipped = RunZepCli({"import", dir / "wide.csv", "--clip"});
  ASSERT_EQ(clipped.exitCode, 0) << clipped.err;
  EXPECT_EQ(clipped.out, WaveformFile({0, 1, 2, 5, 2, 1, 0, -1}));

  WriteText(dir / "short.csv", "1\n2\n3\n");
  const ProgramResult tooFew = RunZepCli({"import", dir / "short.csv"});
  EXPECT_EQ(tooFew.exitCode, 1);
  EXPECT_EQ(tooFew.err,
            "zep-cli: " + (dir / "short.csv") + ": 3 values: Invalid Number of Points value. Min= 8, Max= 16300.\n");
}

// An endless source is read up to the largest capture and refused, for an
// import and for a paste alike.
TEST(CliImport, AnEndlessFileStopsAtTheLargestCapture) {
  const std::string refusal = "zep-cli: /dev/zero: larger than 1 GiB, the largest capture read\n";
  const ProgramResult imported = RunZepCli({"import", "/dev/zero"});
  EXPECT_EQ(imported.exitCode, 1);
  EXPECT_EQ(imported.err, refusal);
  const ProgramResult pasted =
      RunZepCli({"make", "sine", "--points", "100", "--periods", "1", "--vpp", "1", "--paste", "/dev/zero"});
  EXPECT_EQ(pasted.exitCode, 1);
  EXPECT_EQ(pasted.err, refusal);
  EXPECT_EQ(pasted.out, "");
}

// The bytes of a text in UTF-16 after their byte-order mark: the text's
// characters are ASCII, with '~' for U+00B5.
std::string Utf16(const std::string& text, bool bigEndian) {
  std::string bytes = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
  for (const char c : text) {
    const char low = c == '~' ? '\xB5' : c;
    bytes += bigEndian ? std::string{'\0', low} : std::string{low, '\0'};
  }
  return bytes;
}

// A file with a UTF-16 byte-order mark, either way round, reads as its text.
TEST(CliImport, Utf16FilesAreRead) {
  const std::string text = "\"Zeit (~s)\",Volts\r\n0,0\r\n1,0.5\r\n2,1\r\n3,1.5\r\n4,2\r\n5,2.5\r\n6,3\r\n7,-3.25\r\n";
  TempDir dir;
  for (const bool bigEndian : {false, true}) {
    WriteText(dir / "capture.csv", Utf16(text, bigEndian));
    const ProgramResult imported = RunZepCli({"import", dir / "capture.csv"});
    ASSERT_EQ(imported.exitCode, 0) << imported.err;
    EXPECT_EQ(imported.out, WaveformFile({0, 0.5f, 1, 1.5f, 2, 2.5f, 3, -3.25f}, 1.0f));
  }
  WriteText(dir / "odd.csv", "\xFF\xFE" "0\0\n");
  const ProgramResult odd = RunZepCli({"import", dir / "odd.csv"});
  EXPECT_EQ(odd.exitCode, 1);
  EXPECT_EQ(odd.err, "zep-cli: " + (dir / "odd.csv") + ": not valid UTF-16\n");
}

TEST(CsvText, LinesAreWhatPrintfWritesInTheCLocale) {
  // Halfway ties at the fourth decimal, signed zeros, tiny and huge values,
  // and rates whose times need nine digits or an exponent.
  const std::vector<float> points{0.0f, -0.0f, 0.00005f, -0.00005f, 1.23455f, -4.99995f, 5.0f, 1e-7f, -3.4e38f, 10.0f};
  for (const double rate : {1.0, 3.0, 0.001, 40000000.0, 1234567.891}) {
    std::string expected = "time,volts\n";
    for (std::size_t i = 0; i < points.size(); ++i) {
      char line[128];
      std::snprintf(line, sizeof line, "%.9g,%.4f\n", static_cast<double>(i) / rate, static_cast<double>(points[i]));
      expected += line;
    }
    EXPECT_EQ(FormatCsv(points.data(), static_cast<int>(points.size()), rate), expected) << rate;
  }
}

TEST(CliExport, WritesTimeAndVoltsThatImportReadsBack) {
  TempDir dir;
  const std::string wave =
      RunZepCli({"make", "sine", "--points", "50", "--periods", "2", "--vpp", "3", "--rate", "1000"}).out;
  WriteText(dir / "wave.wav", wave);
  const ProgramResult exported = RunZepCli({"export", dir / "wave.wav", "-o", dir / "wave.csv"});
  ASSERT_EQ(exported.exitCode, 0) << exported.err;
  const std::string csv = ReadText(dir / "wave.csv");
  EXPECT_EQ(csv.substr(0, 39), "time,volts\n0,0.0000\n0.001,0.3807\n0.002,");
  const ProgramResult imported = RunZepCli({"import", dir / "wave.csv", "--rate", "1000"});
  EXPECT_EQ(imported.out, wave);
}

}  // namespace
