#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "app/file_rows.h"
#include "core/text_catalogue.h"
#include "cli_program.h"
#include "files/waveform_file.h"
#include "support/sim_serial_link.h"

// Every file the commands write at full scale loads back: each shape and
// each math operand at 10 Vpp (an exponential spans 0 .. 10 V, mirrored with
// a DC segment 15 V), made and saved by zep-cli, opened in the editor, saved
// again to the same bytes, and sent to the simulated generator, which takes
// the block.

namespace {

struct Case {
  const char* name;
  std::vector<std::string> make;  // zep-cli's arguments before -o
};

// The math cases: a flat 0 V (or 1 V for the product) wave and the operand.
std::vector<std::string> MathOn(const char* level, const char* operation) {
  return {"make", "sine", "--points", "1000", "--periods", "3", "--vpp", "1", "--dc", level, "--math", operation};
}

const Case kCases[] = {
    {"Sine", {"make", "sine", "--points", "1000", "--periods", "3", "--vpp", "10"}},
    {"Square", {"make", "square", "--points", "1000", "--periods", "3", "--vpp", "10"}},
    {"Saw", {"make", "saw", "--points", "1000", "--periods", "3", "--vpp", "10"}},
    {"Triangle", {"make", "triangle", "--points", "1000", "--periods", "3", "--vpp", "10"}},
    {"RisingExponentialZeroToTenVolts", {"make", "exponential", "--points", "1000", "--vpp", "10", "--b", "3"}},
    {"FallingExponential", {"make", "exponential", "--points", "1000", "--vpp", "10", "--b", "-3"}},
    {"MirroredExponentialWithDcMinusTenToFiveVolts",
     {"make", "exponential", "--points", "1000", "--vpp", "10", "--b", "3", "--mirror", "--dc", "0:100:5"}},
    {"StronglyDampedSine", {"make", "damped-sine", "--points", "1000", "--periods", "5", "--vpp", "10", "--b", "-8"}},
    {"Pulse", {"make", "pulse", "--points", "1000", "--vpp", "10", "--transitions", "100,500"}},
    {"MathConstant", MathOn("0:1000:0", "add:constant:5")},
    {"MathSine", MathOn("0:1000:0", "sub:sine:10")},
    {"MathSquare", MathOn("0:1000:0", "sub:square:10")},
    {"MathSaw", MathOn("0:1000:0", "sub:saw:10")},
    {"MathTriangle", MathOn("0:1000:0", "sub:triangle:10")},
    {"MathExp", MathOn("0:1000:0", "sub:exp:5:b=2")},
    {"MathProduct", MathOn("0:1000:1", "mul:sine:10")},
};

// In the test listing: the case's name, not its bytes.
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class FullScaleRoundTrip : public testing::TestWithParam<Case> {};

TEST_P(FullScaleRoundTrip, SavesLoadsAndSends) {
  const Case& c = GetParam();
  TempDir dir;
  const std::string made = dir / "made.wav";
  std::vector<std::string> arguments = c.make;
  arguments.insert(arguments.end(), {"-q", "-o", made});
  const ProgramResult result = RunZepCli(arguments);
  ASSERT_EQ(result.exitCode, 0) << result.err;

  RealClockSession s;
  SimSerialLink link(s.session);
  OpenInEditor(s.toolkit, s.session, made);
  ASSERT_EQ(s.session.waveform.pointCount(), 1000);
  const std::string again = dir / "again.wav";
  s.toolkit.ExpectPrompt(PromptId::SavePath, again);
  SaveWaveformFile(s.session, s.session.waveform.pointCount());
  EXPECT_EQ(ReadText(again), ReadText(made));
  DispatchCommand(s.session, MenuItemId::SendWaveform);
  s.toolkit.VerifyDone();
  const fg81x::Instrument& generator = link.Finish();
  EXPECT_EQ(generator.LastBlockStatus(), fg81x::BlockStatus::Verified);
  EXPECT_EQ(generator.Waveform().size(), 1000u);
}

INSTANTIATE_TEST_SUITE_P(EveryShapeAndOperand, FullScaleRoundTrip, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

}  // namespace
