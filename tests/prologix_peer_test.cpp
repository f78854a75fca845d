#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sim/instrument.h"
#include "sim/prologix_peer.h"

// The simulated Prologix-compatible controller, fed bytes as they would
// come down its serial line: what reaches the generator on the bus and what
// comes back.

namespace {

const std::string kEsc(1, '\x1b');
const std::string kSetUp = "++mode 1\n++auto 0\n++eoi 1\n++eos 3\n++eot_enable 1\n++eot_char 4\n++addr 19\n";

struct Case {
  const char* name;
  std::string input;
  std::vector<std::string> commands;  // what the generator took as commands
  std::string output;                 // what came back up the line
  // The messages on the bus, each up to EOI, when they matter.
  std::vector<std::string> bus = {};
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class PrologixPeerCases : public testing::TestWithParam<Case> {};

TEST_P(PrologixPeerCases, BusTrafficAndReplies) {
  const Case& c = GetParam();
  fg81x::InstrumentOptions options;
  options.replyTerminator.assign(1, '\n');
  fg81x::Instrument generator(options);
  fg81x::PrologixPeer peer(generator, 19);
  // Byte by byte, the finest split a line can bring.
  for (const char byte : c.input) peer.Receive(std::string_view(&byte, 1));
  EXPECT_EQ(generator.Log(), c.commands);
  EXPECT_EQ(peer.TakeOutput(), c.output);
  if (!c.bus.empty()) {
    EXPECT_EQ(peer.BusMessages(), c.bus);
  }
}

const std::string kIdentity = fg81x::Instrument().Identity();

INSTANTIATE_TEST_SUITE_P(
    All, PrologixPeerCases,
    testing::Values(
        Case{"Version", "++ver\r\n", {}, std::string(fg81x::SimControllerVersion) + "\r\n"},
        Case{"ReadUntilEoiMarksTheEnd", kSetUp + "*IDN?\n++read eoi\n", {"*IDN?"}, kIdentity + "\n\x04"},
        Case{"ReadAfterWriteByDefault", "++addr 19\n++eos 3\n*IDN?\n", {"*IDN?"}, kIdentity + "\n"},
        Case{"CrLfAfterEachMessageByDefault", "++addr 19\n++auto 0\n*TRG\n", {"*TRG"}, "", {"*TRG\r\n"}},
        Case{"EscapedBytesAreData",
             kSetUp + "A" + kEsc + "+" + kEsc + "+B" + kEsc + "\r" + kEsc + "\n" + kEsc + kEsc + "\n",
             {"A++B", "\x1b"},
             "",
             {"A++B\r\n\x1b"}},
        Case{"AnEscapedPlusPlusIsNoCommand", kSetUp + kEsc + "+" + kEsc + "+ver\n", {"++ver"}, ""},
        Case{"AnotherAddressReachesNobody", kSetUp + "++addr 5\n*IDN?\n++read eoi\n++addr 19\n*TRG\n", {"*TRG"}, ""},
        // Whichever terminator ++eos appends, with EOI or without, the
        // generator takes the command and answers it.
        Case{"TerminatorsOfEos",
             "++auto 0\n++addr 19\n++eos 2\n*TRG\n++eos 0\nMENA0\n++eos 1\n++eoi 0\nFUNC5\n++eos 3\n++eoi 1\nMTYP5\n",
             {"*TRG", "MENA0", "FUNC5", "MTYP5"},
             "",
             {"*TRG\n", "MENA0\r\n", "FUNC5\rMTYP5"}},
        Case{"EveryEosAnswersAQuery",
             "++addr 19\n++eos 0\n*IDN?\n++eos 1\n*IDN?\n++eos 2\n*IDN?\n++eoi 0\n*IDN?\n",
             {"*IDN?", "*IDN?", "*IDN?", "*IDN?"},
             kIdentity + "\n" + kIdentity + "\n" + kIdentity + "\n" + kIdentity + "\n"},
        Case{"WithoutEoiTheMessageDoesNotEnd", kSetUp + "++eoi 0\n*TRG\n*TRG\n++eoi 1\nX\n", {"*TRG*TRGX"}, ""},
        Case{"ClearDropsAHalfMessageAndTheReply", kSetUp + "++eoi 0\nAB\n++clr\n++eoi 1\nC\n++read eoi\n", {"C"}, ""},
        Case{"QueriesOfTheSettings", kSetUp + "++addr\n++eos\n++auto\n++eot_char\n++eot_enable\n++read_tmo_ms\n",
             {}, "19\r\n3\r\n0\r\n4\r\n1\r\n500\r\n"},
        Case{"SettingsOutOfRangeAreIgnored",
             kSetUp + "++read_tmo_ms 3000\n++read_tmo_ms 3001\n++read_tmo_ms\n++eot_char 256\n++eot_char\n++addr 31\n++addr\n",
             {}, "3000\r\n4\r\n19\r\n"},
        // The generator's status byte: 16 (a reply is waiting) until it is read.
        Case{"SerialPoll", kSetUp + "++spoll\n*IDN?\n++spoll\n++spoll 19\n++spoll 5\n++read eoi\n++spoll\n",
             {"*IDN?"}, "0\r\n16\r\n16\r\n" + kIdentity + "\n\x04" + "0\r\n"},
        Case{"StatusByteInDeviceModeOnly", kSetUp + "++status 48\n++status\n++mode 0\n++status 48\n++status\n", {},
             "48\r\n"},
        Case{"ResetRestoresThePowerOnSettings",
             kSetUp + "++read_tmo_ms 50\n++rst\n++addr\n++auto\n++eos\n++eoi\n++eot_enable\n++eot_char\n++mode\n++read_tmo_ms\n",
             {}, "10\r\n1\r\n0\r\n1\r\n0\r\n10\r\n1\r\n500\r\n"},
        Case{"ResetDropsAHalfMessage", kSetUp + "++eoi 0\nAB\n++rst\n++addr 19\n++eos 3\nC\n", {"C"}, ""},
        Case{"DeviceModeSendsNothing", kSetUp + "++mode 0\n*TRG\n", {}, ""}));

TEST(PrologixPeer, ABlockGoesToTheGeneratorWhateverBytesItHolds) {
  fg81x::Instrument generator;
  fg81x::PrologixPeer peer(generator, 19);
  // Eight codes and their sum, little-endian: 0x0A0D and 0x2B1B hold CR,
  // LF, ESC and '+'.
  const std::string block = std::string("\x0d\x0a\x1b\x2b", 4) + std::string(12, '\0') + "\x28\x35";
  std::string escaped;
  for (const char c : block) {
    if (c == '\r' || c == '\n' || c == '\x1b' || c == '+') escaped += kEsc;
    escaped += c;
  }
  peer.Receive(kSetUp + "LDWF?0,8\n++read eoi\n" + escaped + "\n");
  EXPECT_EQ(generator.LastBlock(), block);
  EXPECT_EQ(generator.StrayBytes(), 0u);
}

}  // namespace

namespace {

// ++help lists every command the controller takes, one a line.
TEST(PrologixPeer, HelpListsEveryCommand) {
  fg81x::Instrument generator;
  fg81x::PrologixPeer peer(generator, 19);
  peer.Receive("++help\n");
  const std::string help = peer.TakeOutput();
  for (const char* command : {"addr", "auto", "clr", "eoi", "eos", "eot_enable", "eot_char", "help", "loc", "mode",
                              "read", "read_tmo_ms", "rst", "spoll", "status", "ver"}) {
    EXPECT_NE(help.find("\r\n" + std::string(command) + " "), std::string::npos) << command;
  }
  EXPECT_EQ(help.substr(help.size() - 2), "\r\n");
  EXPECT_TRUE(generator.Log().empty());
}

}  // namespace
