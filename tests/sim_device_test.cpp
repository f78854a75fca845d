#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "cli_program.h"
#include "sim/sim_process.h"
#include "support/background_program.h"

// fg81x-sim on a device that exists (--device), at the far end of the
// chains users build with Debian's socat and ser2net: zep-cli reaches it
// through them as through a serial line.

namespace {

namespace fs = std::filesystem;

const std::string kSimulator = std::string(ZEP_BINARY_DIR) + "/sim/fg81x-sim";

// Two pseudo-terminals joined by socat, as far and near ends of a line.
class SocatLine {
 public:
  explicit SocatLine(const TempDir& dir)
      : far_(dir / "far"), near_(dir / "near"),
        socat_({"socat", "pty,link=" + far_ + ",raw,echo=0", "pty,link=" + near_ + ",raw,echo=0"}, dir / "socat.out") {
    EXPECT_TRUE(WaitFor([&] { return fs::exists(far_) && fs::exists(near_); })) << "socat made no line";
  }
  const std::string& Far() const { return far_; }
  const std::string& Near() const { return near_; }
  void Cut() { socat_.Stop(); }

 private:
  std::string far_;
  std::string near_;
  Background socat_;
};

TEST(SimDevice, ZepCliReachesTheGeneratorThroughSocatAndSer2net) {
  const std::string identity = "FG81X,ARBITRARY-GENERATOR,817,SIM,REV1.10\n";
  struct Case {
    const char* what;
    std::vector<std::string> simSwitches;
    bool throughSer2net;
  };
  const Case cases[] = {
      {"its serial port through socat", {}, false},
      {"behind a GPIB controller through socat", {"--prologix"}, false},
      {"its serial port through socat and ser2net", {}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    SocatLine line(dir);
    fg81x::SimProcess sim;
    std::vector<std::string> switches{"--device", line.Far(), "--model", "817", "--log", dir / "log"};
    switches.insert(switches.end(), c.simSwitches.begin(), c.simSwitches.end());
    ASSERT_EQ(sim.Start(kSimulator, switches), "");
    EXPECT_EQ(sim.DeviceName(), line.Far());

    std::string device = line.Near();
    std::optional<Background> ser2net;
    if (c.throughSer2net) {
      // kickolduser, as Debian ships it: a connection takes the line at once
      // from the one before, however slowly that one ends. Port 0: ser2net
      // takes a free port itself.
      WriteText(dir / "ser2net.yaml", "connection: &generator\n  accepter: tcp,127.0.0.1,0\n  connector: serialdev," +
                                          line.Near() + ",9600n82,local\n  options:\n    kickolduser: true\n");
      // -u: no lock file in /var/lock, which a line of another test could
      // share a name with.
      ser2net.emplace(std::vector<std::string>{"ser2net", "-n", "-u", "-c", dir / "ser2net.yaml", "-P", dir / "pid"},
                      dir / "ser2net.out");
      int port = 0;
      ASSERT_TRUE(WaitFor([&] { return (port = ListeningPort(ser2net->Pid())) != 0; })) << ReadText(dir / "ser2net.out");
      device = "tcp://127.0.0.1:" + std::to_string(port);
    }
    std::vector<std::string> route{"--serial", device};
    if (!c.simSwitches.empty()) route = {"--prologix", device, "--address", "19"};
    std::vector<std::string> idn{"idn", "-q"};
    idn.insert(idn.end(), route.begin(), route.end());
    const ProgramResult answer = RunZepCli(idn);
    EXPECT_EQ(answer.exitCode, 0) << answer.err << ReadText(dir / "socat.out") << ReadText(dir / "ser2net.out");
    EXPECT_EQ(answer.out, identity);
    std::vector<std::string> trigger{"trigger", "internal", "--rate", "250", "-q"};
    trigger.insert(trigger.end(), route.begin(), route.end());
    const ProgramResult set = RunZepCli(trigger);
    EXPECT_EQ(set.exitCode, 0) << set.err << ReadText(dir / "socat.out") << ReadText(dir / "ser2net.out");
    // zep-cli ends once its last command is in the line's buffers; socat
    // (and ser2net) may still be carrying it, so the line is cut only once
    // the simulator has logged it.
    const auto logged = [&](const char* command) { return ReadText(dir / "log").find(command) != std::string::npos; };
    EXPECT_TRUE(WaitFor([&] { return logged("TRAT250.000000\n"); })) << ReadText(dir / "log");
    EXPECT_TRUE(logged("*IDN?\n")) << ReadText(dir / "log");
    ser2net.reset();

    // Once the line is cut at its far end, the simulator ends by itself.
    line.Cut();
    EXPECT_TRUE(sim.EndsWithin(10000));
  }
}

TEST(SimDevice, ADeviceThatCannotBeOpenedIsRefused) {
  TempDir dir;
  const ProgramResult run = RunProgram(kSimulator, {"--device", dir / "none"});
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_EQ(run.err, "fg81x-sim: " + dir / "none" + ": No such file or directory\n");
  EXPECT_EQ(run.out, "");
}

}  // namespace
