#pragma once

#include <stdlib.h>
#include <unistd.h>

#include <optional>
#include <string>
#include <vector>

#include "support/background_program.h"
#include "support/file_fixture.h"

// Debian's ser2net serving one line on a port of 127.0.0.1, as Debian ships
// it: a new connection takes the line from the one before (kickolduser).
// accepter: "tcp" for raw mode, "telnet(rfc2217),tcp" for a telnet serial
// server; settings: the line's speed, parity, data and stop bits
// ("9600n82"), which an RFC 2217 client may change.
class Ser2net {
 public:
  static constexpr const char* kProgram = "/usr/sbin/ser2net";

  // Whether the tests may go without it; ./test installs it and asks for
  // every program the tests use (ZEP_REQUIRE_TEST_PROGRAMS).
  static bool Installed() { return access(kProgram, X_OK) == 0; }
  static bool Required() { return getenv("ZEP_REQUIRE_TEST_PROGRAMS") != nullptr; }

  // Port 0: ser2net takes a free port itself.
  Ser2net(const std::string& line, const TempDir& dir, const std::string& accepter = "tcp",
          const std::string& settings = "9600n82")
      : output_(dir / "ser2net.out") {
    WriteText(dir / "ser2net.yaml", "%YAML 1.1\n---\nconnection: &fg81x\n"
                                    "    accepter: " + accepter + ",127.0.0.1,0\n"
                                    "    connector: serialdev," + line + "," + settings + ",local\n"
                                    "    options:\n      kickolduser: true\n");
    // -u: no lock file in /var/lock, which a line of another test could
    // share a name with.
    server_.emplace(std::vector<std::string>{kProgram, "-n", "-u", "-c", dir / "ser2net.yaml", "-P", dir / "pid"},
                    output_);
  }
  bool Listens() { return WaitFor([&] { return (port_ = ListeningPort(server_->Pid())) != 0; }); }
  // 127.0.0.1:PORT
  std::string HostPort() const { return "127.0.0.1:" + std::to_string(port_); }
  std::string Address() const { return "tcp://" + HostPort(); }
  // What it wrote on its standard output and error.
  std::string Output() const { return ReadText(output_); }

 private:
  std::string output_;
  int port_ = 0;
  std::optional<Background> server_;
};
