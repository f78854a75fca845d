#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli_program.h"
#include "core/text_format.h"
#include "files/csv_waveform.h"

// Scope captures and spreadsheets read as waveforms.

namespace {

// ZEP_SOURCE_DIR has to expand to a string literal, because it is joined to the path by literal
// concatenation.
const std::string kFixtures = ZEP_SOURCE_DIR "/tests/fixtures/csv/";

TEST(CsvCapture, RealWorldLayoutsLoadWithTheirFrequency) {
  struct Case {
    const char* fixture;
    CsvOptions options;
    std::size_t rows;
    double firstVolts;
    double lastVolts;
    double sampleRate;
  };
  const std::vector<Case> cases{
      {"two_header_lines.csv", {}, 12, 0.0, -1.0, 1e6},
      // Settings beside the first five rows, which are data all the same.
      {"five_columns_metadata.csv", {}, 12, 0.08, 0.96, 1e6},
      {"semicolon_decimal_comma.csv", {.decimalComma = true}, 10, -1.25, 3.25, 2000},
  };
  for (const Case& c : cases) {
    // A point count of 0 keeps the rows as they are, which is why the number of volts can be
    // compared with the rows of the file.
    const CsvWaveform imported = ImportCsv(ReadText(kFixtures + c.fixture), c.options, 0);
    ASSERT_EQ(imported.error, "") << c.fixture;
    ASSERT_EQ(imported.volts.size(), c.rows) << c.fixture;
    EXPECT_NEAR(imported.volts.front(), c.firstVolts, 1e-6) << c.fixture;
    EXPECT_NEAR(imported.volts.back(), c.lastVolts, 1e-6) << c.fixture;
    EXPECT_NEAR(imported.sampleRate, c.sampleRate, c.sampleRate * 1e-9) << c.fixture;
  }
}

TEST(CsvCapture, ColumnsCommentsAndQuotes) {
  struct Case {
    const char* text;
    CsvOptions options;
    std::vector<double> volts;
    std::vector<double> times;
  };
  const std::vector<Case> cases{
      {"# saved by hand\n\"t\",\"v\"\n\"0\",\"1.5\"\n# a remark\n\"1\",\"+2\"\n", {}, {1.5, 2}, {0, 1}},
      // A column with empty fields is no data column.
      {"t,mark,v\n0,1,1\n1,,2\n", {}, {1, 2}, {0, 1}},
      {"0,3,1\n1,4,2\n", {.timeColumn = 1, .valueColumn = 3}, {1, 2}, {0, 1}},
      {"0,3,1\n1,4,2\n", {.timeColumn = 1}, {3, 4}, {0, 1}},
      {"0,3,1\n1,4,2\n", {.timeColumn = 2}, {1, 2}, {3, 4}},
      {"0,4,1\n1,3,2\n", {.valueColumn = 3}, {1, 2}, {0, 1}},
      {"0;1,5\n1;-2,25\n", {.decimalComma = true}, {1.5, -2.25}, {0, 1}},
      {"\"a;b\",0,1\n,1,2\n", {}, {1, 2}, {0, 1}},
      {"1,5\n-2,25\n", {.decimalComma = true}, {1.5, -2.25}, {}},
      // Columns of text beside the two named are skipped.
      {"\"Date\",\"t\",\"v\"\n\"2026-12-24\",0,1\n\"2026-12-25\",1,2\n", {.timeColumn = 2, .valueColumn = 3}, {1, 2}, {0, 1}},
      {"0,\"a, b\",1\n1,\"c\",2\n", {.timeColumn = 1, .valueColumn = 3}, {1, 2}, {0, 1}},
      // A line break inside quotes belongs to its field.
      {"\"time\nin s\",\"volts\r\nin V\"\n0,1\n1,2\n", {}, {1, 2}, {0, 1}},
      // A quote that nothing closes quotes nothing.
      {"\"capture\n0,1\n1,2\n", {}, {1, 2}, {0, 1}},
      // Lines ended by CR alone, or by all three kinds.
      {"t,v\r0,1\r1,2\r", {}, {1, 2}, {0, 1}},
      {"t,v\r0,1\n1,2\r\n2,3", {}, {1, 2, 3}, {0, 1, 2}},
  };
  for (const Case& c : cases) {
    const CsvSamples samples = ReadCsvSamples(c.text, c.options);
    ASSERT_EQ(samples.error, "") << c.text;
    EXPECT_EQ(samples.volts, c.volts) << c.text;
    EXPECT_EQ(samples.times, c.times) << c.text;
  }
}

TEST(CsvCapture, RefusalsNameTheLine) {
  struct Case {
    const char* text;
    CsvOptions options;
    const char* error;
  };
  const std::vector<Case> cases{
      {"0.5\n0,5\n0.7\n", {}, "line 2: 2 fields, where line 1 has 1"},
      {"t,v\n0,1\n1,2\n1,3\n", {}, "line 4: the time 1 does not rise above the time before"},
      {"0,1\n1,0x1F\n", {}, "line 2: '0x1F' is hexadecimal; only decimal numbers are read"},
      {"0x10\n0x20\n", {}, "line 1: '0x10' is hexadecimal; only decimal numbers are read"},
      {"0,1\n1,2\n2,n/a\n", {}, "line 3: 'n/a' is not a number"},
      {"0,1\n1,2\n", {.valueColumn = 3}, "line 1: no column 3 (the line has 2)"},
      // Beside a semicolon a comma is no separator but a decimal comma.
      {"0,000;1,5\n0,001;2,5\n", {}, "no row of numbers (decimal commas are read only when asked for)"},
      {"t;v\n0;0,5\n1;0,6\n", {}, "no row of numbers (decimal commas are read only when asked for)"},
      {"t;v\n0;1\n1;0,5\n", {}, "line 3: '0,5' is not a number (decimal commas are read only when asked for)"},
      {"0.5;1.5\n", {.decimalComma = true}, "no row of numbers"},
      // An empty field never moves the volts to another column.
      {"t,v\n0,0.5\n1,0.7\n2,\n3,0.8\n", {}, "line 4: column 2 is empty"},
      {"0.7,\n0.8,0.1\n0.9,0.2\n", {}, "line 1: column 2 is empty"},
      {"0,1\n1,\n", {.timeColumn = 1}, "line 2: column 2 is empty"},
      {",1\n1,2\n", {.valueColumn = 2}, "line 1: column 1 is empty"},
      {"0,1\n1,\n", {.timeColumn = 1, .valueColumn = 2}, "line 2: column 2 is empty"},
      {"0,1\n,2\n", {.timeColumn = 1, .valueColumn = 2}, "line 2: column 1 is empty"},
      // The line of a record is the one it starts on.
      {"\"a\nb\",v\n0,1\n1,x\n", {}, "line 4: 'x' is not a number"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ReadCsvSamples(c.text, c.options).error, c.error) << c.text;
  }
}

// Sample numbers for times take the interval the header gives.
TEST(CsvCapture, AnIndexColumnTakesTheHeadersInterval) {
  struct Case {
    const char* text;
    double sampleRate;
  };
  const Case cases[] = {
      // A line of names over a line of values.
      {"X,CH1,Start,Increment,\nSequence,Volt,-6.000000e-03,2.000000e-06\n0,0.1,,\n1,0.2,,\n2,0.3,,\n3,0.4,,\n"
       "4,0.5,,\n5,0.6,,\n6,0.7,,\n7,0.8,,\n",
       5e5},
      // The number beside the name, a colon after it.
      {"Sample Interval:,0.001\nindex,volts\n0,0\n1,1\n2,2\n3,3\n4,4\n5,3\n6,2\n7,1\n", 1000},
      // The values on the first row of numbers.
      {"n,v,increment\n1,0.1,4e-6\n2,0.2,\n3,0.3,\n4,0.4,\n5,0.5,\n6,0.6,\n7,0.7,\n8,0.8,\n", 2.5e5},
      // Times that are no index keep their seconds.
      {"Increment,0.5\nt,v\n0,0\n1,1\n2,2\n3,3\n4,4\n5,3\n6,2\n7.5,1\n", 7 / 7.5},
      // No interval given: one sample a second.
      {"n,v\n0,0\n1,1\n2,2\n3,3\n4,4\n5,3\n6,2\n7,1\n", 1},
  };
  for (const Case& c : cases) {
    const CsvWaveform imported = ImportCsv(c.text, {}, 0);
    ASSERT_EQ(imported.error, "") << c.text;
    EXPECT_NEAR(imported.sampleRate, c.sampleRate, c.sampleRate * 1e-9) << c.text;
  }
}

// The largest capture read: a refusal at the row or field past it.
TEST(CsvCapture, RowsAndFieldsPastTheLimitsAreRefused) {
  std::string rows;
  for (std::size_t i = 0; i <= MaxCsvRows; ++i) rows += "1\n";
  EXPECT_EQ(ReadCsvSamples(rows, {}).error, "line 10000001: more than 10000000 rows, the most a capture may have");
  rows.resize(rows.size() - 2);
  EXPECT_EQ(ReadCsvSamples(rows, {}).volts.size(), MaxCsvRows);
  const std::string wide = "x\n" + std::string(MaxCsvFields, ',') + "1\n";
  EXPECT_EQ(ReadCsvSamples(wide, {}).error, "line 2: more than 10000 fields, the most a row may have");
}

TEST(CsvCapture, AFrequencyAbove40MHzIsRefusedWithThePointsThatFit) {
  std::string capture = "time,volts\n";
  for (int i = 0; i < 2500; ++i) capture += Format("%.12g", i * 1e-9) + ",0.1\n";
  const CsvWaveform refused = ImportCsv(capture, {}, 0);
  EXPECT_EQ(refused.error, "the sampling frequency would be 1000000000 Hz, above 40 MHz");
  // The capture lasts 2.499e-6 s. At 40 MHz that is 99.96 sample steps, so 99 whole steps and
  // therefore 100 points fit; 99 / 2.499e-6 is about 39.6 MHz, just under the limit.
  EXPECT_EQ(refused.fittingPoints, 100);
  const CsvWaveform fitted = ImportCsv(capture, {}, 100);
  ASSERT_EQ(fitted.error, "");
  EXPECT_NEAR(fitted.sampleRate, 99 / 2.499e-6, 1e-3);
}

TEST(CliImport, AnExportedWaveformComesBackWithItsFrequency) {
  TempDir dir;
  const std::string wave =
      RunZepCli({"make", "sine", "--points", "1000", "--periods", "3", "--vpp", "7.5", "--rate", "1000000"}).out;
  WriteText(dir / "wave.wav", wave);
  ASSERT_EQ(RunZepCli({"export", dir / "wave.wav", "-o", dir / "wave.csv"}).exitCode, 0);
  const ProgramResult imported = RunZepCli({"import", dir / "wave.csv"});
  ASSERT_EQ(imported.exitCode, 0) << imported.err;
  // The first 20 characters are the point count and the frequency, each with its CR LF: 6 + 14.
  EXPECT_EQ(imported.out.substr(0, 20), "1000\r\n1000000.0000\r\n");
  EXPECT_EQ(imported.out, wave);
}

TEST(CliImport, AFastCaptureIsRefusedWithPointsSuggested) {
  TempDir dir;
  std::string capture;
  for (int i = 0; i < 2500; ++i) capture += Format("%.12g", i * 1e-9) + ",0.1\n";
  WriteText(dir / "fast.csv", capture);
  const ProgramResult refused = RunZepCli({"import", dir / "fast.csv"});
  EXPECT_EQ(refused.exitCode, 1);
  EXPECT_EQ(refused.err, "zep-cli: " + (dir / "fast.csv") +
                             ": the sampling frequency would be 1000000000 Hz, above 40 MHz;"
                             " take at most 100 points with --points\n");
  EXPECT_EQ(RunZepCli({"import", dir / "fast.csv", "--points", "100"}).exitCode, 0);
}

}  // namespace
