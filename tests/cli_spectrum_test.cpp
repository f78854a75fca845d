// zep-cli spectrum: the lines as CSV, the readouts as JSON, the pane as
// PNG, and its refusals, from the real program on real files.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <sstream>
#include <string>
#include <vector>

#include "cli_program.h"
#include "support/file_fixture.h"

namespace {

// A waveform file of a 4 Vpp sine of 5 periods in 1000 points at 1 MHz,
// periodic to the point (the record repeats without a seam).
std::string SineFile(const TempDir& dir) {
  std::string text = "1000\n1000000.000000\n0\n1000.000000\n";
  for (int i = 0; i < 1000; ++i) {
    char line[32];
    std::snprintf(line, sizeof line, "%.6f\n", 2.0 * std::sin(2.0 * std::numbers::pi * 5 * i / 1000));
    text += line;
  }
  const std::string path = dir / "sine.wav";
  WriteText(path, text);
  return path;
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

TEST(CliSpectrum, WritesTheLinesAsCsvAndTheReadoutsAsJson) {
  TempDir dir;
  const std::string wave = SineFile(dir);
  const ProgramResult csv = RunProgram(ZepCli, {"spectrum", wave});
  ASSERT_EQ(csv.exitCode, 0) << csv.err;
  const std::vector<std::string> lines = Lines(csv.out);
  ASSERT_EQ(lines.size(), 502u);
  EXPECT_EQ(lines[0], "frequency,dBV");
  EXPECT_EQ(lines[6], "5000,3.0103");
  EXPECT_EQ(lines[501].substr(0, 7), "500000,");

  const ProgramResult json = RunProgram(ZepCli, {"spectrum", "--json", wave});
  ASSERT_EQ(json.exitCode, 0) << json.err;
  EXPECT_NE(json.out.find("\"source\":\"composed\",\"window\":\"rectangular\",\"lines\":501,\"lineSpacing\":1000,"),
            std::string::npos)
      << json.out;
  EXPECT_NE(json.out.find("\"fundamental\":{\"line\":5,\"frequency\":5000,\"dBV\":3.0103}"), std::string::npos)
      << json.out;

  // As played, the codes' rounding brings harmonics up from nothing.
  const ProgramResult played = RunProgram(ZepCli, {"spectrum", "--played", "--json", "-o", dir / "played.csv", wave});
  ASSERT_EQ(played.exitCode, 0) << played.err;
  const auto thd = [](const std::string& text) {
    const size_t at = text.find("\"thdDb\":");
    return at == std::string::npos ? 0.0 : std::stod(text.substr(at + 8));
  };
  EXPECT_LT(thd(json.out), -100.0);
  EXPECT_GT(thd(played.out), -100.0);
  EXPECT_EQ(Lines(ReadText(dir / "played.csv")).size(), 502u);
}

TEST(CliSpectrum, DrawsThePaneAsPng) {
  TempDir dir;
  const std::string wave = SineFile(dir);
  const ProgramResult result = RunProgram(ZepCli, {"spectrum", "--window", "flat-top", "-o", dir / "pane.png", wave});
  ASSERT_EQ(result.exitCode, 0) << result.err;
  EXPECT_EQ(ReadText(dir / "pane.png").substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
}

TEST(CliSpectrum, RefusesWhatItCannotUseAndWritesNothing) {
  TempDir dir;
  const std::string wave = SineFile(dir);
  struct Case {
    std::vector<std::string> arguments;
    int exitCode;
    std::string message;
  };
  const Case cases[] = {
      {{"spectrum", "--window", "hanning", "-o", dir / "out.csv", wave},
       2,
       "zep-cli spectrum: --window needs rectangular, hann, blackman-harris or flat-top, not \"hanning\"\n"},
      {{"spectrum", "-o", dir / "out.txt", wave},
       2,
       "zep-cli spectrum: -o needs a name ending in .csv or .png (\"-\": CSV on standard output)\n"},
      {{"spectrum"}, 2, "zep-cli spectrum: needs one FILE\n"},
      {{"spectrum", "-o", dir / "out.csv", dir / "missing.wav"}, 1, "missing.wav"},
  };
  for (const Case& c : cases) {
    const ProgramResult result = RunProgram(ZepCli, c.arguments);
    EXPECT_EQ(result.exitCode, c.exitCode) << c.arguments.back();
    EXPECT_NE(result.err.find(c.message), std::string::npos) << result.err;
    EXPECT_EQ(result.out, "");
  }
  EXPECT_FALSE(std::filesystem::exists(dir / "out.csv"));
  EXPECT_FALSE(std::filesystem::exists(dir / "out.txt"));
}

}  // namespace
