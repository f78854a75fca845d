// fg81x-sim: a simulated FG812/FG817 generator on a pseudo-terminal or a
// TCP socket, on its own serial port or behind a simulated GPIB controller,
// for trying the editor (zep --com2 DEVICE) without an instrument.

#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <set>
#include <string>

#include "core/program_info.h"
#include "sim/instrument.h"
#include "sim/prologix_peer.h"
#include "sim/pty_server.h"
#include "sim/received_waveform.h"
#include "sim/stream_peer.h"
#include "sim/tcp_server.h"

namespace {

std::atomic<bool> stopRequested{false};

void RequestStop(int) { stopRequested = true; }

constexpr const char* kUsage =
    "Usage: fg81x-sim --pty|--tcp PORT|--device PATH [--prologix [--address N]]\n"
    "                 [--link PATH] [--baud N] [--model 812|817] [--fault MODE]\n"
    "                 [--log FILE] [--save FILE]\n"
    "\n"
    "Serves a simulated FG81X generator on a new pseudo-terminal, a TCP port\n"
    "of 127.0.0.1 or a device that exists, and prints the device name to open\n"
    "(tcp://127.0.0.1:PORT for a port). Runs until interrupted, or until the\n"
    "far end closes the device.\n"
    "\n"
    "  --pty          serve the RS-232 dialect on a pseudo-terminal\n"
    "  --tcp PORT     serve it on a TCP port instead, as a serial device server\n"
    "                 (0: a free port)\n"
    "  --device PATH  serve it on this device instead (a serial port, or a\n"
    "                 pseudo-terminal made by socat for ser2net or socat chains),\n"
    "                 in raw mode, 8N2\n"
    "  --prologix     be a Prologix-compatible GPIB controller instead, with the\n"
    "                 generator on its bus\n"
    "  --address N    the generator's bus address behind it (default 19)\n"
    "  --link PATH    also make PATH a symbolic link to the pseudo-terminal\n"
    "  --baud N       take bytes no faster than N baud, 8N2 (default: no limit);\n"
    "                 a --device terminal is also set to that speed\n"
    "  --model M      812 (default) or 817\n"
    "  --fault MODE   no-reply: never answer; reply-0: refuse every waveform;\n"
    "                 no-ready-reply: wait for a waveform without saying so;\n"
    "                 long-reply: pad replies to 100 characters;\n"
    "                 blank-line-before-reply: send an empty line first;\n"
    "                 cts-off: stop taking bytes once a waveform block is due;\n"
    "                 hangup-mid-block: close the line early in a block (its first 512 bytes);\n"
    "                 stall-mid-block: stop taking bytes there for 5 seconds\n"
    "  --log FILE     write every command received to FILE, one per line\n"
    "  --save FILE    write each waveform received to FILE as a waveform file\n"
    "                 (volts from its codes, amplitude and offset; rewritten\n"
    "                 when trigger settings follow)\n"
    "  -h, --help     show this text\n"
    "  --version      show the program's version\n";

struct SimOptions {
  bool help = false;
  bool version = false;
  bool pty = false;
  int tcpPort = -1;
  std::string device;
  bool prologix = false;
  int address = 19;
  std::string link;
  int baud = 0;
  fg81x::InstrumentOptions instrument;
  std::string logPath;
  std::string savePath;
};

// Empty when the arguments were understood, else what is wrong.
std::string ParseArguments(int argc, char** argv, SimOptions& options) {
  bool addressGiven = false;
  for (int i = 1; i < argc; ++i) {
    const std::string argument = argv[i];
    if (argument == "--pty") {
      options.pty = true;
      continue;
    }
    if (argument == "--prologix") {
      options.prologix = true;
      continue;
    }
    if (argument == "--help" || argument == "-h") {
      options.help = true;
      return "";
    }
    if (argument == "--version") {
      options.version = true;
      return "";
    }
    static const std::set<std::string> kValueSwitches{"--link",    "--log",   "--save",  "--baud",  "--tcp",
                                                      "--address", "--model", "--fault", "--device"};
    if (!kValueSwitches.contains(argument)) return "unknown switch " + argument;
    if (i + 1 >= argc) return argument + " needs a value";
    const std::string value = argv[++i];
    char* end = nullptr;
    const long number = std::strtol(value.c_str(), &end, 10);
    const bool isNumber = !value.empty() && *end == '\0';
    if (argument == "--link") {
      options.link = value;
    } else if (argument == "--device") {
      if (value.empty()) return "--device needs a path";
      options.device = value;
    } else if (argument == "--log") {
      options.logPath = value;
    } else if (argument == "--save") {
      options.savePath = value;
    } else if (argument == "--baud") {
      if (!isNumber || number < 1 || number > 4000000) return "--baud needs a positive number";
      options.baud = static_cast<int>(number);
    } else if (argument == "--tcp") {
      if (!isNumber || number < 0 || number > 65535) return "--tcp needs a port number 0 to 65535";
      options.tcpPort = static_cast<int>(number);
    } else if (argument == "--address") {
      if (!isNumber || number < 0 || number > 30) return "--address must be 0 to 30";
      addressGiven = true;
      options.address = static_cast<int>(number);
    } else if (argument == "--model") {
      if (!isNumber || (number != 812 && number != 817)) return "--model must be 812 or 817";
      options.instrument.model = static_cast<int>(number);
    } else if (argument == "--fault") {
      const std::optional<fg81x::Fault> fault = fg81x::ParseFault(value);
      if (!fault) return "unknown fault mode " + value;
      options.instrument.fault = *fault;
    }
  }
  if (options.pty + (options.tcpPort >= 0) + !options.device.empty() != 1) {
    return "one of --pty, --tcp PORT and --device PATH is required";
  }
  if (!options.link.empty() && !options.pty) return "--link needs --pty";
  if (addressGiven && !options.prologix) return "--address needs --prologix";
  std::error_code unused;
  if (std::filesystem::is_directory(options.savePath, unused)) return "--save needs a file, not the directory " + options.savePath;
  return "";
}

bool IsLinkTo(const std::string& path, const std::string& target) {
  char buffer[PATH_MAX];
  const ssize_t n = readlink(path.c_str(), buffer, sizeof buffer);
  return n >= 0 && std::string(buffer, static_cast<std::size_t>(n)) == target;
}

// Makes path a symbolic link to the device. A symbolic link already there
// (left by an earlier run) is replaced; anything else is left alone.
std::string LinkDevice(const std::string& path, const std::string& device) {
  struct stat existing {};
  if (lstat(path.c_str(), &existing) == 0) {
    if (!S_ISLNK(existing.st_mode)) return "exists and is not a symbolic link";
    if (unlink(path.c_str()) != 0) return std::strerror(errno);
  }
  if (symlink(device.c_str(), path.c_str()) != 0) return std::strerror(errno);
  return "";
}

}  // namespace

int main(int argc, char** argv) {
  SimOptions options;
  const std::string error = ParseArguments(argc, argv, options);
  if (!error.empty()) {
    std::cerr << "fg81x-sim: " << error << "\nTry 'fg81x-sim --help'.\n";
    return 2;
  }
  if (options.help) return WriteStandardOutput("fg81x-sim", kUsage);
  if (options.version) return WriteStandardOutput("fg81x-sim", VersionLine("fg81x-sim"));

  // The generator ends its GPIB replies with a line feed alone.
  if (options.prologix) options.instrument.replyTerminator.assign(1, '\n');
  fg81x::Instrument instrument(options.instrument);
  fg81x::SerialPeer serialPeer(instrument);
  fg81x::PrologixPeer prologixPeer(instrument, options.address);
  fg81x::StreamPeer& peer = options.prologix ? static_cast<fg81x::StreamPeer&>(prologixPeer) : serialPeer;
  std::optional<fg81x::PtyServer> pty;
  std::optional<fg81x::TcpServer> tcp;
  std::string openError;
  if (options.pty) {
    openError = pty.emplace(peer, options.baud).Open();
  } else if (!options.device.empty()) {
    openError = pty.emplace(peer, options.baud).Attach(options.device);
  } else {
    openError = tcp.emplace(peer, options.baud).Open(options.tcpPort);
  }
  if (!openError.empty()) {
    std::cerr << "fg81x-sim: " << openError << "\n";
    return 1;
  }
  const std::string device = pty ? pty->DeviceName() : tcp->DeviceName();
  if (!options.link.empty()) {
    const std::string linkError = LinkDevice(options.link, device);
    if (!linkError.empty()) {
      std::cerr << "fg81x-sim: " << options.link << ": " << linkError << "\n";
      return 1;
    }
  }

  std::ofstream log;
  if (!options.logPath.empty()) {
    log.open(options.logPath, std::ios::out | std::ios::trunc | std::ios::binary);
    if (!log) {
      std::cerr << "fg81x-sim: cannot write " << options.logPath << "\n";
      return 1;
    }
  }
  std::optional<fg81x::WaveformFileWriter> saver;
  const auto reportSaveError = [&] {
    if (!saver->Error().empty()) std::cerr << "fg81x-sim: " << saver->Error() << "\n";
  };
  if (!options.savePath.empty()) {
    saver.emplace(options.savePath);
    instrument.onWaveformLoaded = [&](const fg81x::Instrument& loaded) {
      saver->Loaded(loaded);
      reportSaveError();
    };
  }
  std::size_t logged = 0;
  const auto afterReceive = [&](const fg81x::Instrument& received) {
    if (saver) {
      saver->Received(received);
      reportSaveError();
    }
    if (!log.is_open()) return;
    for (; logged < received.Log().size(); ++logged) log << received.Log()[logged] << '\n';
    log.flush();
  };

  std::signal(SIGINT, RequestStop);
  std::signal(SIGTERM, RequestStop);
  std::cout << device << std::endl;

  if (pty) {
    pty->afterReceive = afterReceive;
    pty->Serve(stopRequested);
  } else {
    tcp->afterReceive = afterReceive;
    tcp->Serve(stopRequested);
  }
  if (instrument.HungUp()) std::cerr << "fg81x-sim: line hung up in the middle of a block\n";
  if (!options.link.empty() && IsLinkTo(options.link, device)) unlink(options.link.c_str());
  return 0;
}
