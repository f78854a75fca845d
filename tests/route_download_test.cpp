#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "cli_program.h"
#include "sim/instrument.h"
#include "support/served_generator.h"
#include "support/sim_gpib_bench.h"

// The same download over every route, run by zep-cli against the simulated
// generator: on a real pseudo-terminal, a loopback socket, through the fake
// NI-488 and VISA libraries loaded by the real dynamic loader. What the
// generator receives is the same byte for byte: on the bus routes the same
// messages (each up to its EOI or END) as on the NI route, on the serial
// routes the same bytes as on the serial line.

namespace {

const std::string kSimVisa = ZEP_BINARY_DIR "/sim/libfg81x-visa-sim.so";

std::vector<std::string> Lines(const std::string& path) {
  std::ifstream in(path);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

std::string FromHex(const std::string& hex) {
  std::string bytes;
  for (std::size_t i = 0; i + 1 < hex.size(); i += 2) bytes.push_back(static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16)));
  return bytes;
}

// The data of the calls file's lines of one call ("name handle hex"), and
// whether each ended a message.
struct Written {
  std::string bytes;
  bool end;
};
std::vector<Written> WrittenBytes(const std::string& calls, const std::string& name, const std::string& endName) {
  std::vector<Written> written;
  for (const std::string& line : Lines(calls)) {
    std::istringstream fields(line);
    std::string call, handle, hex;
    fields >> call >> handle >> hex;
    if (call == name || call == endName) written.push_back({FromHex(hex), call == endName});
  }
  return written;
}

// The NI device's writes: each ends a message while its end mode is on.
std::vector<Written> NiWrites(const std::string& calls) {
  std::vector<Written> written;
  bool eoi = true;
  for (const std::string& line : Lines(calls)) {
    std::istringstream fields(line);
    std::string call, handle, hex;
    fields >> call >> handle >> hex;
    if (call == "ibeot") eoi = hex != "00";
    if (call == "ibwrt") written.push_back({FromHex(hex), eoi});
  }
  return written;
}

std::vector<std::string> Messages(const std::vector<Written>& written) {
  std::vector<std::string> messages;
  std::string message;
  for (const Written& w : written) {
    message += w.bytes;
    if (w.end) messages.push_back(std::exchange(message, {}));
  }
  return messages;
}

std::string Joined(const std::vector<Written>& written) {
  std::string bytes;
  for (const Written& w : written) bytes += w.bytes;
  return bytes;
}

class RouteDownload : public testing::Test {
 protected:
  // A saw over every code: its block holds every byte value.
  void Make(const std::string& points) {
    wave = dir / "wave.wav";
    const ProgramResult made = RunZepCli({"make", "saw", "--points", points, "--periods", "1", "--vpp", "10",
                                          "--rate", "2500000", "-o", wave});
    EXPECT_EQ(made.exitCode, 0) << made.err;
  }
  // zep-cli send over the route the switches name; exit code 0 expected.
  void Send(std::vector<std::string> route, const std::vector<std::pair<std::string, std::string>>& environment = {}) {
    std::vector<std::string> arguments{"send", wave, "--quiet"};
    arguments.insert(arguments.end(), route.begin(), route.end());
    const ProgramResult sent = RunZepCli(arguments, "", environment);
    EXPECT_EQ(sent.exitCode, 0) << sent.err;
  }

  TempDir dir;
  std::string wave;
};

TEST_F(RouteDownload, BusRoutesGiveTheGeneratorTheNiRoutesMessages) {
  Make("16300");
  const std::string niCalls = dir / "ni.calls";
  Send({"--gpib-ni", "FG81X", "--gpib-library", SimNi488Library}, {{"FG81X_SIM_CALLS", niCalls}});
  const std::vector<std::string> reference = Messages(NiWrites(niCalls));
  ASSERT_GE(reference.size(), 5u);
  // The block holds every byte the adapter must escape.
  std::string block;
  for (const std::string& message : reference) {
    if (message.size() > block.size()) block = message;
  }
  for (const char c : {'\r', '\n', '\x1b', '+'}) EXPECT_NE(block.find(c), std::string::npos) << int(c);

  for (const Transport transport : {Transport::Pty, Transport::Tcp}) {
    SCOPED_TRACE(transport == Transport::Tcp ? "adapter over tcp" : "adapter over pty");
    ServedGenerator adapter(transport, Dialect::Prologix);
    Send({"--prologix", adapter.Device()});
    const fg81x::Instrument& generator = adapter.Finish();
    EXPECT_EQ(adapter.Adapter().BusMessages(), reference);
    EXPECT_EQ(generator.LastBlockStatus(), fg81x::BlockStatus::Verified);
  }

  const std::string visaCalls = dir / "visa.calls";
  Send({"--visa", "GPIB0::19::INSTR", "--visa-library", kSimVisa}, {{"FG81X_SIM_CALLS", visaCalls}});
  EXPECT_EQ(Messages(WrittenBytes(visaCalls, "viWrite", "viWrite+end")), reference) << "VISA GPIB";
}

TEST_F(RouteDownload, SerialRoutesGiveTheGeneratorTheSerialLinesBytes) {
  // Short: the serial routes wait until the line has carried the block.
  Make("2000");
  std::string reference;
  {
    ServedGenerator line(Transport::Pty, Dialect::Serial);
    Send({"--serial", line.Device(), "--baud", "19200"});
    reference = line.Finish().SerialBytes();
  }
  ASSERT_GT(reference.size(), 4000u);
  {
    ServedGenerator server(Transport::Tcp, Dialect::Serial);
    Send({"--serial", server.Device(), "--baud", "19200"});
    EXPECT_EQ(server.Finish().SerialBytes(), reference) << "serial over tcp";
  }
  for (const char* resource : {"ASRL/dev/ttyUSB0::INSTR", "TCPIP0::127.0.0.1::4001::SOCKET"}) {
    SCOPED_TRACE(resource);
    const std::string calls = dir / "visa.calls";
    Send({"--visa", resource, "--baud", "19200", "--visa-library", kSimVisa}, {{"FG81X_SIM_CALLS", calls}});
    EXPECT_EQ(Joined(WrittenBytes(calls, "viWrite", "viWrite+end")), reference);
  }
}

}  // namespace
