#include "app/link_rows.h"
#include "core/text_catalogue.h"
#include "link/ascii_transfer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "support/file_fixture.h"
#include "support/sim_gpib_link.h"
#include "support/sim_serial_link.h"

// Command files: their words, and what reaches the simulated generator.

namespace {

const Prompt kPatternPrompt = PromptOf(PromptId::FilePattern);

TEST(CommandWords, WhiteSpaceOfAnyKindSeparatesWords) {
  struct Case {
    std::string text;
    std::vector<std::string> words;
  };
  const std::string longWord(400, 'W');
  const std::vector<Case> cases{
      {"*RST\nFUNC5", {"*RST", "FUNC5"}},
      {"AMPL 1.0VP", {"AMPL", "1.0VP"}},
      {"  FSMP1000\r\n\r\n\tTSRC1\v\fMENA0 ", {"FSMP1000", "TSRC1", "MENA0"}},
      {"", {}},
      {" \t\r\n\v\f", {}},
      {longWord + " X", {longWord, "X"}},  // a long word stays whole
  };
  for (const Case& c : cases) EXPECT_EQ(CommandWords(c.text), c.words) << c.text;
}

class AsciiOverSerial : public testing::Test {
 protected:
  ~AsciiOverSerial() override { s.toolkit.VerifyDone(); }

  // Picks the file through the file selection flow and sends it; an error
  // box with the text given is expected at the end.
  LinkResult SendFile(const std::string& name, const std::string& content,
                      const std::optional<BoxContent>& error = std::nullopt) {
    WriteText(dir / name, content);
    const std::string pattern = dir / "*.asc";
    s.toolkit.ExpectPrompt(kPatternPrompt, pattern)
        .ExpectPicker(pattern, [name](const std::vector<std::string>& names, int&, int& selected) {
          EXPECT_EQ(names, (std::vector<std::string>{"..", name}));
          EXPECT_EQ(selected, 1);
          return PickerExit::Okay;
        });
    if (error) s.toolkit.ExpectBox(*error);
    return AsciiFileRow(s.session);
  }
  // What the toolkit logged from the wait box of the transfer on.
  std::vector<std::string> WaitLog() const {
    const std::vector<std::string>& log = s.toolkit.Log();
    const auto open = std::find(log.begin(), log.end(), WaitOpenLine(WaitId::SendingAscii));
    return std::vector<std::string>(open, log.end());
  }

  TempDir dir;
  RealClockSession s;
};

TEST_F(AsciiOverSerial, EachWordIsOneCommandEndedByOneLineFeed) {
  SimSerialLink link(s.session);
  const std::string longWord = "TRAT" + std::string(396, '1');
  SendFile("setup.asc", "*RST\r\nFUNC5\r\n\r\n  AMPL 1.0VP\n" + longWord + "\n");
  EXPECT_EQ(link.Finish().SerialBytes(), "*RST\nFUNC5\nAMPL\n1.0VP\n" + longWord + "\n");
  EXPECT_EQ(WaitLog(), (std::vector<std::string>{WaitOpenLine(WaitId::SendingAscii), "wait 20%",
                                                 "wait 40%", "wait 60%", "wait 80%", "wait 100%", "wait close"}));
}

TEST_F(AsciiOverSerial, FileOfWhiteSpaceSendsNothing) {
  SimSerialLink link(s.session);
  SendFile("blank.asc", " \r\n\t\r\n");
  EXPECT_EQ(link.Finish().SerialBytes(), "");
  EXPECT_EQ(WaitLog(),
            (std::vector<std::string>{WaitOpenLine(WaitId::SendingAscii), "wait close"}));
}

// A command file past the largest read is refused whole: nothing of it goes
// out, and reading stops there.
TEST_F(AsciiOverSerial, AFileLargerThanTheLargestReadIsRefusedAndNothingGoesOut) {
  SimSerialLink link(s.session);
  std::string content;
  while (content.size() <= MaxCommandFileBytes) content += "FUNC5\n";
  const LinkResult result =
      SendFile("big.asc", content, BoxOf(BoxId::CommandFileTooLarge, {"big.asc"}));
  EXPECT_EQ(result.outcome, LinkOutcome::FileRefused);
  EXPECT_EQ(link.Finish().SerialBytes(), "");
  EXPECT_EQ(WaitLog(), std::vector<std::string>{});
}

// A line that stops taking bytes ends the transfer at the first word it
// does not take: the rest is not tried, and the user is told how many went
// out. (After the load request the generator takes nothing more, and a
// 200 KB word is more than the line's buffers can hold, however fast each
// end runs: a pseudo-terminal queues about 70 KB at most, and the simulator
// reads 4 KB at a time.)
TEST_F(AsciiOverSerial, AStalledLineEndsTheTransferAtTheFirstWordNotSent) {
  SimSerialLink link(s.session, {.fault = fg81x::Fault::CtsOff});
  const std::string longWord(200000, 'A');
  const LinkResult result = SendFile("stall.asc", "LDWF?0,16300\n" + longWord + "\nFUNC5\n",
                                     BoxOf(BoxId::AsciiTransferStopped, {"1", "3"}));
  EXPECT_EQ(result.outcome, LinkOutcome::TimedOut);
  const std::string received = link.Finish().SerialBytes();
  EXPECT_EQ(received.rfind("LDWF?0,16300\n", 0), 0u);
  EXPECT_EQ(received.find("FUNC5"), std::string::npos);
}

TEST(AsciiOverGpib, EachWordIsOneMessageWithoutTerminator) {
  for (GpibRoute route : {NiGpib, CecGpib}) {
    SCOPED_TRACE(route);
    TempDir dir;
    WriteText(dir / "setup.asc", "*RST\r\nAMPL 1.0VP\r\n");
    SimGpibBench bench;
    OpenSimGpibLink(bench, route);
    const std::string pattern = dir / "*.asc";
    bench.test.toolkit.ExpectPrompt(kPatternPrompt, pattern)
        .ExpectPicker(pattern, [](const std::vector<std::string>&, int&, int&) { return PickerExit::Okay; });
    AsciiFileRow(*bench.test);
    EXPECT_EQ(bench.Log(), "*RST\nAMPL\n1.0VP\n");
    bench.test.toolkit.VerifyDone();
  }
}

}  // namespace
