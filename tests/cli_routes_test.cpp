/*
 * Checks the port list and the sending of waveforms by running zep-cli as a child process against
 * a simulated generator served on a pseudo-terminal or a TCP socket. The generator's Device() text
 * is what --serial is given, and Finish() hands over what was received once the program has ended.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli_program.h"
#include "sim/instrument.h"
#include "support/served_generator.h"

// zep-cli on each route to the simulated generator, and its list of ports.

namespace {

TEST(CliPorts, ListsComOneAndTwoFirstThenTheMachinesPorts) {
  const ProgramResult listed = RunZepCli({"ports"});
  ASSERT_EQ(listed.exitCode, 0) << listed.err;
  // Searching backwards from position 0 can only match at the start; whatever ports follow depend
  // on the machine.
  EXPECT_EQ(listed.out.rfind("/dev/ttyS0  COM1\n/dev/ttyS1  COM2\n", 0), 0u) << listed.out;
  EXPECT_EQ(listed.err, "");
  EXPECT_EQ(RunZepCli({"ports", "extra"}).exitCode, 2);
}

TEST(CliSerialOverTcp, SendPutsTheSameBytesOnTheSocketAsOnTheSerialLine) {
  TempDir dir;
  const std::string wave = dir / "wave.wav";
  ASSERT_EQ(RunZepCli({"make", "sine", "--points", "1000", "--periods", "2", "--vpp", "4", "--rate", "100000", "-o", wave}).exitCode, 0);
  std::vector<std::string> bytes;
  for (const bool overTcp : {false, true}) {
    SCOPED_TRACE(overTcp ? "tcp" : "pty");
    ServedGenerator generator(overTcp ? Transport::Tcp : Transport::Pty, Dialect::Serial);
    const ProgramResult sent = RunZepCli({"send", wave, "--serial", generator.Device(), "--quiet"});
    EXPECT_EQ(sent.exitCode, 0) << sent.err;
    const fg81x::Instrument& received = generator.Finish();
    EXPECT_EQ(received.LastBlockStatus(), fg81x::BlockStatus::Verified);
    // Kept by value, as the generator ends with each turn of the loop.
    bytes.push_back(received.SerialBytes());
  }
  EXPECT_EQ(bytes[0], bytes[1]);
}

TEST(CliSerialOverTcp, ARefusedConnectionIsAClearErrorAndExitsOne) {
  std::string device;
  {
    // The inner scope ends the server, so its address remains known but nothing answers there.
    ServedGenerator gone(Transport::Tcp, Dialect::Serial);
    device = gone.Device();
  }
  const ProgramResult sent = RunZepCli({"idn", "--serial", device});
  EXPECT_EQ(sent.exitCode, 1);
  EXPECT_NE(sent.err.find("Connection refused"), std::string::npos) << sent.err;
}

}  // namespace
