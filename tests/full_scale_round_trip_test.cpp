/*
 * Runs a table of argument lists through one loop that takes each waveform from the command line
 * to a file, into an editor session, out to a second file and over a simulated serial link. The
 * two files are compared as text, and the simulated instrument is then asked what it received.
 * Each turn has its own session and link but shares the temporary directory.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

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
  const char* what;
  std::vector<std::string> make;  // zep-cli's arguments before -o
};

// The math cases first flatten a 1 Vpp sine to 0 V over all 1000 points with --dc, so that the
// result is the operand alone, at full scale. The product starts from 1 V instead, since
// multiplying 0 V would leave nothing of the operand.
const Case kCases[] = {
    {"sine", {"make", "sine", "--points", "1000", "--periods", "3", "--vpp", "10"}},
    {"square", {"make", "square", "--points", "1000", "--periods", "3", "--vpp", "10"}},
    {"saw", {"make", "saw", "--points", "1000", "--periods", "3", "--vpp", "10"}},
    {"triangle", {"make", "triangle", "--points", "1000", "--periods", "3", "--vpp", "10"}},
    {"rising exponential, 0 .. 10 V", {"make", "exponential", "--points", "1000", "--vpp", "10", "--b", "3"}},
    {"falling exponential", {"make", "exponential", "--points", "1000", "--vpp", "10", "--b", "-3"}},
    {"mirrored exponential with a DC segment, -10 .. 5 V",
     {"make", "exponential", "--points", "1000", "--vpp", "10", "--b", "3", "--mirror", "--dc", "0:100:5"}},
    {"strongly damped sine",
     {"make", "damped-sine", "--points", "1000", "--periods", "5", "--vpp", "10", "--b", "-8"}},
    {"pulse", {"make", "pulse", "--points", "1000", "--vpp", "10", "--transitions", "100,500"}},
    {"math constant", {"make", "sine", "--points", "1000", "--periods", "3", "--vpp", "1", "--dc", "0:1000:0",
                       "--math", "add:constant:5"}},
    {"math sine", {"make", "sine", "--points", "1000", "--periods", "3", "--vpp", "1", "--dc", "0:1000:0", "--math",
                   "sub:sine:10"}},
    {"math square", {"make", "sine", "--points", "1000", "--periods", "3", "--vpp", "1", "--dc", "0:1000:0",
                     "--math", "sub:square:10"}},
    {"math saw", {"make", "sine", "--points", "1000", "--periods", "3", "--vpp", "1", "--dc", "0:1000:0", "--math",
                  "sub:saw:10"}},
    {"math triangle", {"make", "sine", "--points", "1000", "--periods", "3", "--vpp", "1", "--dc", "0:1000:0",
                       "--math", "sub:triangle:10"}},
    {"math exp", {"make", "sine", "--points", "1000", "--periods", "3", "--vpp", "1", "--dc", "0:1000:0", "--math",
                  "sub:exp:5:b=2"}},
    {"math product", {"make", "sine", "--points", "1000", "--periods", "3", "--vpp", "1", "--dc", "0:1000:1",
                      "--math", "mul:sine:10"}},
};

TEST(FullScaleRoundTrip, EveryShapeAndOperandSavesLoadsAndSends) {
  TempDir dir;
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    const std::string made = dir / "made.wav";
    // A copy, because the table is constant and the output path is known only here.
    std::vector<std::string> arguments = c.make;
    arguments.insert(arguments.end(), {"-q", "-o", made});
    const ProgramResult result = RunZepCli(arguments);
    ASSERT_EQ(result.exitCode, 0) << result.err;

    // A new session for each case, so that no points or queued prompts carry over. It is declared
    // before the link, which works on it and is therefore destroyed first.
    RealClockSession s;
    SimSerialLink link(s.session);
    OpenInEditor(s.toolkit, s.session, made);
    // Stops at a failed load, which would make the save and send below meaningless.
    ASSERT_EQ(s.session.waveform.pointCount(), 1000);
    const std::string again = dir / "again.wav";
    s.toolkit.ExpectPrompt("Enter Filename to be saved:", again);
    SaveWaveformFile(s.session, s.session.waveform.pointCount());
    EXPECT_EQ(ReadText(again), ReadText(made));
    DispatchCommand(s.session, MenuItemId::SendWaveform);
    s.toolkit.VerifyDone();
    // The instrument is reached through Finish, so its status and points are read only after the
    // send command has run.
    const fg81x::Instrument& generator = link.Finish();
    EXPECT_EQ(generator.LastBlockStatus(), fg81x::BlockStatus::Verified);
    EXPECT_EQ(generator.Waveform().size(), 1000u);
    // Each case saves under this same name, and only the filename prompt is queued, so the file
    // must not exist when the next case saves.
    std::filesystem::remove(again);
  }
}

}  // namespace
