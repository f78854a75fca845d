#pragma once

#include <functional>
#include <string>
#include <vector>

#include "cli/command_line_toolkit.h"
#include "cli/stream_os.h"
#include "core/session.h"
#include "platform/canvas.h"
#include "platform/any_serial_device.h"
#include "platform/ni488.h"
#include "platform/posix_serial_device.h"

// One command of the editor with the answers to everything it asks.
struct Step {
  std::vector<PromptAnswer> prompts;
  std::vector<FormAnswer> forms;
  // The file the command's file chooser is to pick, if it has one.
  std::string chosenFile;
  std::function<void(Session&)> command;
};

// A command that is one pick from the editor's menu bar: the entry and the
// item with these texts (blanks around them aside); an empty item for an
// entry without pull-down. A command the editor greys out now is refused
// unless evenIfGreyed.
std::function<void(Session&)> MenuCommand(const std::string& entry, const std::string& item,
                                          bool evenIfGreyed = false);

// The editor's session without a screen or a user: the answering toolkit, a
// canvas of the editor's start size, the machine's files (with "-" for the
// standard streams), a POSIX serial device (tcp://HOST:PORT names reach a
// serial device server) and the NI-488 loader. A refusal
// prints "zep-cli: " and its message on standard error and ends the program
// with exit code 1 (130 when SIGINT stopped the work); with quiet off,
// information goes to standard error too, and progress bars when standard
// error is a terminal.
class CliRun {
 public:
  // text: what draws the canvas's texts; none needed unless the plot is kept.
  explicit CliRun(bool quiet, int width = 640, int height = 480, TextRenderer* text = nullptr);
  CliRun(const CliRun&) = delete;
  CliRun& operator=(const CliRun&) = delete;

  // Queues the step's answers and runs its command; a question left over
  // afterwards is refused as well.
  void Run(const Step& step);
  void Run(const std::vector<Step>& steps);

  CommandLineToolkit toolkit;
  Canvas canvas;
  StreamOs os;
  PosixSerialDevice localSerial;
  AnySerialDevice serial{localSerial};
  Ni488 ni488;
  Session session;
};

// Prints the message as a refusal and ends the program: exit code 130 when
// SIGINT stopped the work, else 1.
[[noreturn]] void Fail(const std::string& message);

// File / Open of the waveform file at path ("-": standard input).
Step OpenStep(const std::string& path);
// File / Save to path ("-": standard output); an existing file is replaced.
Step SaveStep(const std::string& path);
