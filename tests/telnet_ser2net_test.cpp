#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <string>

#include "platform/telnet_serial_device.h"
#include "cli_program.h"
#include "sim/instrument.h"
#include "sim/sim_process.h"
#include "support/device_line.h"
#include "support/ser2net_server.h"
#include "support/temp_dir.h"

// The telnet serial line, and zep-cli on its route, against Debian's ser2net
// in its telnet(rfc2217) mode, with the simulated generator on the
// pseudo-terminal behind it.

namespace {

const std::string kSimulator = std::string(ZEP_BINARY_DIR) + "/sim/fg81x-sim";

#define SKIP_WITHOUT_SER2NET()                                          \
  if (!Ser2net::Installed()) {                                          \
    if (Ser2net::Required()) FAIL() << "ser2net is not installed";      \
    GTEST_SKIP() << "ser2net is not installed (apt-get install ser2net)"; \
  }

TEST(TelnetSer2net, SetsTheLineBehindTheServer) {
  SKIP_WITHOUT_SER2NET();
  TempDir dir;
  fg81x::SimProcess sim;
  ASSERT_EQ(sim.Start(kSimulator, {"--log", dir / "log"}), "");
  // ser2net's own settings for the line: 2400 baud, one stop bit, no flow
  // control; the client sets it to 19200 baud 8N2 with RTS/CTS.
  Ser2net server(sim.DeviceName(), dir, "telnet(rfc2217),tcp", "2400n81");
  ASSERT_TRUE(server.Listens()) << server.Output();
  TelnetSerialDevice device;
  ASSERT_EQ(device.Open("rfc2217://" + server.HostPort() + "?baud=19200", 9600), "") << server.Output();
  EXPECT_EQ(device.Line().baud, 19200u);

  const int line = open(sim.DeviceName().c_str(), O_RDONLY | O_NOCTTY | O_NONBLOCK);
  ASSERT_GE(line, 0);
  termios settings{};
  ASSERT_EQ(tcgetattr(line, &settings), 0);
  close(line);
  EXPECT_EQ(cfgetospeed(&settings), B19200);
  EXPECT_EQ(settings.c_cflag & CSIZE, static_cast<tcflag_t>(CS8));
  EXPECT_EQ(settings.c_cflag & PARENB, 0u);
  EXPECT_NE(settings.c_cflag & CSTOPB, 0u);
  EXPECT_NE(settings.c_cflag & CRTSCTS, 0u);

  const std::string ask = "*IDN?\n";
  ASSERT_EQ(device.Write(ask.data(), ask.size(), 1000), static_cast<long>(ask.size()));
  EXPECT_EQ(ReadLine(device, 3000), fg81x::Instrument().Identity() + "\r\n");
}

TEST(TelnetSer2net, ZepCliAsksAndSendsThroughTheServer) {
  SKIP_WITHOUT_SER2NET();
  TempDir dir;
  // A sine's negative codes: its block holds many 0xFF bytes.
  const std::string wave = dir / "wave.wav";
  const ProgramResult made =
      RunZepCli({"make", "sine", "--points", "1000", "--periods", "1", "--vpp", "2", "-o", wave});
  ASSERT_EQ(made.exitCode, 0) << made.err;
  // What the generator makes of it when it comes straight over its port.
  {
    fg81x::SimProcess direct;
    ASSERT_EQ(direct.Start(kSimulator, {"--save", dir / "direct.wav"}), "");
    const ProgramResult sent = RunZepCli({"send", wave, "--serial", direct.DeviceName(), "--quiet"});
    ASSERT_EQ(sent.exitCode, 0) << sent.err;
    direct.Stop();
  }

  fg81x::SimProcess sim;
  ASSERT_EQ(sim.Start(kSimulator, {"--baud", "9600", "--log", dir / "log", "--save", dir / "received.wav"}), "");
  Ser2net server(sim.DeviceName(), dir, "telnet(rfc2217),tcp", "2400n81");
  ASSERT_TRUE(server.Listens()) << server.Output();
  const std::string resource = "rfc2217://" + server.HostPort();

  const ProgramResult asked = RunZepCli({"idn", "--link", resource});
  EXPECT_EQ(asked.exitCode, 0) << asked.err << server.Output();
  EXPECT_EQ(asked.out, fg81x::Instrument().Identity() + "\n");

  const ProgramResult sent = RunZepCli({"send", wave, "--link", resource, "--quiet", "--trace", dir / "trace"});
  EXPECT_EQ(sent.exitCode, 0) << sent.err << server.Output();
  EXPECT_NE(ReadText(dir / "trace").find("to rfc2217 block 2002 bytes"), std::string::npos) << ReadText(dir / "trace");
  // The command after the block is on the line too: the generator took the
  // block whole (a 0xFF lost or added would have it still reading).
  EXPECT_TRUE(WaitFor([&] { return ReadText(dir / "log").find("LDWF?0,1000\nFUNC5\n") != std::string::npos; }))
      << ReadText(dir / "log");
  EXPECT_EQ(ReadText(dir / "received.wav"), ReadText(dir / "direct.wav"));
}

TEST(TelnetSer2net, ARefusedConnectionIsAClearErrorAndExitsOne) {
  const ProgramResult asked = RunZepCli({"idn", "--link", "rfc2217://127.0.0.1:1"});
  EXPECT_EQ(asked.exitCode, 1);
  EXPECT_NE(asked.err.find("Connection refused"), std::string::npos) << asked.err;
}

}  // namespace
