#include <gtest/gtest.h>
#include <stdlib.h>

#include <atomic>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "link/gpib_adapter.h"
#include "link/visa_channel.h"
#include "platform/any_serial_device.h"
#include "platform/posix_serial_device.h"
#include "sim/instrument.h"
#include "sim/prologix_peer.h"
#include "sim/pty_server.h"
#include "support/clocked_serial_device.h"
#include "support/fake_os.h"
#include "support/file_fixture.h"
#include "support/served_generator.h"

// The GPIB adapter's and VISA's channels against their simulated peers: the
// controller on a real pseudo-terminal and on a loopback socket, and the
// fake VISA library through the real loader.

namespace {

const std::string kSimVisa = ZEP_BINARY_DIR "/sim/libfg81x-visa-sim.so";

// Eight codes and their checksum, holding CR, LF, ESC and '+' among them.
const std::string kBlock = std::string("\x0d\x0a\x1b\x2b", 4) + std::string(12, '\0') + "\x28\x35";

// The adapter's line as the program opens it, on the test clock.
struct AdapterLine {
  PosixSerialDevice posix;
  AnySerialDevice any{posix};
  FakeOs clock;
  ClockedSerialDevice line{any, clock};
  GpibAdapter adapter{line, clock};
};

TEST(GpibAdapterChannel, SetsTheControllerUpAndTheGeneratorGetsTheNiRoutesBytes) {
  for (const bool overTcp : {false, true}) {
    SCOPED_TRACE(overTcp ? "tcp" : "pty");
    ServedGenerator simulated(overTcp ? Transport::Tcp : Transport::Pty, Dialect::Prologix);
    AdapterLine line;
    std::string version;
    ASSERT_EQ(line.adapter.Open(simulated.Device(), 19, version), "");
    EXPECT_EQ(version, fg81x::SimControllerVersion);
    std::string reply;
    EXPECT_EQ(line.adapter.Send("*IDN?"), LineResult::Done);
    EXPECT_EQ(line.adapter.Read(reply), LineResult::Done);
    EXPECT_EQ(reply, fg81x::Instrument().Identity() + "\n");
    EXPECT_EQ(line.adapter.Send("LDWF?0,8"), LineResult::Done);
    EXPECT_EQ(line.adapter.Read(reply), LineResult::Done);
    EXPECT_EQ(reply, "1\n");
    // In two parts: one message all the same.
    EXPECT_EQ(line.adapter.SendPart(kBlock.substr(0, 5), false), LineResult::Done);
    EXPECT_EQ(line.adapter.SendPart(kBlock.substr(5), true), LineResult::Done);
    EXPECT_EQ(line.adapter.Send("AMPL+1.000000VP"), LineResult::Done);
    EXPECT_EQ(line.adapter.GoToLocal(), LineResult::Done);
    line.line.Open("", 0);
    simulated.Finish();
    const fg81x::PrologixPeer& peer = simulated.Adapter();
    EXPECT_EQ(peer.Commands(), (std::vector<std::string>{"ver", "mode 1", "auto 0", "eoi 1", "eos 3", "eot_enable 1",
                                                         "eot_char 4", "addr 19", "read eoi", "read eoi", "loc"}));
    EXPECT_EQ(peer.Generator().Log(), (std::vector<std::string>{"*IDN?", "LDWF?0,8", "AMPL+1.000000VP"}));
    EXPECT_EQ(peer.Generator().LastBlock(), kBlock);
  }
}

TEST(GpibAdapterChannel, NoAnswerToVersionAndNoListenerAreBoundedFailures) {
  // The generator's own serial port answers no "++ver".
  fg81x::Instrument generator;
  fg81x::PtyServer plainPort(generator, 0);
  ASSERT_EQ(plainPort.Open(), "");
  std::atomic<bool> stop{false};
  std::thread serving([&] { plainPort.Serve(stop, 5); });
  AdapterLine line;
  std::string version;
  EXPECT_EQ(line.adapter.Open(plainPort.DeviceName(), 19, version),
            "No GPIB adapter answers on " + plainPort.DeviceName());
  stop = true;
  serving.join();

  // An adapter whose bus has nobody at the address.
  ServedGenerator simulated(Transport::Pty, Dialect::Prologix);
  AdapterLine other;
  ASSERT_EQ(other.adapter.Open(simulated.Device(), 7, version), "");
  std::string reply;
  EXPECT_EQ(other.adapter.Send("*IDN?"), LineResult::Done);
  EXPECT_EQ(other.adapter.Read(reply), LineResult::TimedOut);
  EXPECT_EQ(reply, "");
  EXPECT_EQ(AdapterLine().adapter.Open("/nonexistent/ttyACM9", 19, version).rfind("Cannot open /nonexistent/ttyACM9: ", 0),
            0u);
}

// The calls file the fake VISA library writes, one call a line.
std::vector<std::string> Calls(const std::string& path) {
  std::ifstream in(path);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

TEST(VisaChannelTest, EachKindGetsItsSettingsAndItsDialect) {
  struct Case {
    const char* resource;
    std::vector<std::string> setUp;  // the viSetAttribute calls
    std::string command;             // what viWrite took for "*IDN?"
    std::string reply;
  };
  const std::string identity = fg81x::Instrument().Identity();
  const Case cases[] = {
      {"GPIB0::19::INSTR",
       {"viSetAttribute 2 3fff001a bb8", "viSetAttribute 2 3fff0016 1", "viSetAttribute 2 3fff0038 0"},
       "viWrite+end 2 2a49444e3f",
       identity + "\n"},
      {"ASRL/dev/ttyUSB0::INSTR",
       {"viSetAttribute 2 3fff001a bb8", "viSetAttribute 2 3fff0021 4b00", "viSetAttribute 2 3fff0022 8",
        "viSetAttribute 2 3fff0023 0", "viSetAttribute 2 3fff0024 14", "viSetAttribute 2 3fff0025 2",
        "viSetAttribute 2 3fff00b4 0", "viSetAttribute 2 3fff00b3 2", "viSetAttribute 2 3fff0018 a",
        "viSetAttribute 2 3fff0038 1"},
       "viWrite 2 2a49444e3f0a",
       identity},
      {"TCPIP0::127.0.0.1::4001::SOCKET",
       {"viSetAttribute 2 3fff001a bb8", "viSetAttribute 2 3fff0018 a", "viSetAttribute 2 3fff0038 1"},
       "viWrite 2 2a49444e3f0a",
       identity},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.resource);
    TempDir dir;
    setenv("FG81X_SIM_CALLS", (dir / "calls").c_str(), 1);
    Visa visa;
    ASSERT_TRUE(visa.Load(kSimVisa)) << visa.LoadError();
    VisaChannel channel(visa);
    ASSERT_EQ(channel.Open(c.resource, 19200), "");
    EXPECT_EQ(channel.SendCommand("*IDN?"), ViSuccess);
    std::string reply;
    EXPECT_FALSE(ViFailed(channel.Read(reply)));
    EXPECT_EQ(reply, c.reply);
    EXPECT_EQ(channel.GoToLocal(), ViSuccess);
    std::vector<std::string> expected = c.setUp;
    expected.push_back(c.command);
    if (KindOfVisaResource(c.resource) == VisaResourceKind::Gpib) expected.push_back("viGpibControlREN 2 6");
    EXPECT_EQ(Calls(dir / "calls"), expected);
    unsetenv("FG81X_SIM_CALLS");
  }
}

TEST(VisaChannelTest, ABlockInPartsIsOneMessageWithEndOnItsLastByte) {
  Visa visa;
  ASSERT_TRUE(visa.Load(kSimVisa)) << visa.LoadError();
  VisaChannel channel(visa);
  ASSERT_EQ(channel.Open("GPIB0::19::INSTR", 9600), "");
  std::string block;
  std::int16_t sum = 0;
  for (int i = 0; i < 1000; ++i) {
    const std::int16_t code = static_cast<std::int16_t>(i % 4096 - 2048);
    sum = static_cast<std::int16_t>(sum + code);
    block.push_back(static_cast<char>(code & 0xFF));
    block.push_back(static_cast<char>((code >> 8) & 0xFF));
  }
  block.push_back(static_cast<char>(sum & 0xFF));
  block.push_back(static_cast<char>((sum >> 8) & 0xFF));
  EXPECT_EQ(channel.SendCommand("LDWF?0,1000"), ViSuccess);
  std::string reply;
  EXPECT_EQ(channel.Read(reply), ViSuccess);
  EXPECT_EQ(reply, "1\n");
  EXPECT_EQ(channel.SendPart(block.substr(0, 1000), false), ViSuccess);
  EXPECT_EQ(channel.SendPart(block.substr(1000), true), ViSuccess);
  // The generator took the block and then a whole command after it.
  EXPECT_EQ(channel.SendCommand("*IDN?"), ViSuccess);
  EXPECT_EQ(channel.Read(reply), ViSuccess);
  EXPECT_EQ(reply, fg81x::Instrument().Identity() + "\n");
}

TEST(VisaChannelTest, FailuresAreTheLibrarysWords) {
  struct Case {
    const char* fault;
    const char* resource;
    std::string message;
  };
  const Case cases[] = {
      {"no-device", "GPIB0::19::INSTR",
       "Cannot open GPIB0::19::INSTR: Insufficient location information or the requested device or resource is not "
       "present."},
      {"no-rm", "GPIB0::19::INSTR", "No VISA resource manager: Unknown system error (miscellaneous error)."},
      {"", "NOSUCH::1", "Cannot open NOSUCH::1: Invalid resource reference specified. Parsing error."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fault);
    setenv("FG81X_SIM_FAULT", c.fault, 1);
    Visa visa;
    ASSERT_TRUE(visa.Load(kSimVisa)) << visa.LoadError();
    VisaChannel channel(visa);
    EXPECT_EQ(channel.Open(c.resource, 9600), c.message);
    EXPECT_FALSE(channel.IsOpen());
  }
  unsetenv("FG81X_SIM_FAULT");
  Visa missing;
  VisaChannel channel(missing);
  EXPECT_EQ(channel.Open("GPIB0::19::INSTR", 9600), "no VISA library loaded");
}

}  // namespace
