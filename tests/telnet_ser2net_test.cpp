#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <string>

#include "platform/telnet_serial_device.h"
#include "sim/instrument.h"
#include "sim/sim_process.h"
#include "support/device_line.h"
#include "support/ser2net_server.h"
#include "support/temp_dir.h"

// The telnet serial line against Debian's ser2net in its telnet(rfc2217)
// mode, with the simulated generator on the pseudo-terminal behind it.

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

}  // namespace
