#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "cli/command_line_toolkit.h"
#include "cli/stream_os.h"
#include "app/menu_table.h"
#include "app/session.h"
#include "link/link_result.h"
#include "link/wire_trace.h"
#include "platform/blank_graphics.h"
#include "platform/canvas.h"
#include "platform/any_serial_device.h"
#include "platform/ni488.h"
#include "platform/visa.h"
#include "platform/posix_serial_device.h"
#include "platform/private_store.h"

// One command of the editor with the answers to everything it asks: a
// command of the menu, whose every box is a refusal, or a command on the
// generator link, whose result tells success from failure.
struct Step {
  std::vector<PromptAnswer> prompts;
  std::vector<FormAnswer> forms;
  // The file the command's file chooser is to pick, if it has one.
  std::string chosenFile;
  std::function<void(Session&)> command;
  std::function<LinkResult(Session&)> linkCommand = {};
  // The rows the command's table is given, if it shows one.
  std::vector<TableAnswer> tables = {};
  // The file whose text is on the clipboard for the command, if it pastes.
  std::string clipboardFile = {};
};

// zep-cli's exit code for a link command's result: 0 when done, else 1.
int ExitCodeOf(const LinkResult& result);

// A command that is one pick from the editor's menu bar: the item of that
// name. A command the editor greys out now is refused unless evenIfGreyed.
std::function<void(Session&)> MenuCommand(MenuItemId id, bool evenIfGreyed = false);

// The editor's session without a screen or a user: the answering toolkit, a
// screen to draw on (a blank one, where drawing costs nothing, unless the
// picture is kept for a plot: what is drawn decides nothing), the machine's
// files (with "-" for the
// standard streams), a POSIX serial device (tcp://HOST:PORT names reach a
// serial device server) and the NI-488 loader. A refusal, and a link command
// that failed, print "zep-cli: " and the message (each box's) on standard
// error and end the program with exit code 1 (130 when SIGINT stopped the
// work); with quiet off, the boxes of a link command that went through go to
// standard error too, and progress bars when standard error is a terminal.
class CliRun {
 public:
  // A run whose picture nobody sees.
  explicit CliRun(bool quiet);
  // A run that keeps its picture: drawn on a width x height canvas, its
  // texts by text.
  CliRun(bool quiet, int width, int height, TextRenderer& text);

  // The size of the screen nobody sees: a quarter of the editor's start
  // size each way.
  static constexpr int kUnseenWidth = 160;
  static constexpr int kUnseenHeight = 120;
  CliRun(const CliRun&) = delete;
  CliRun& operator=(const CliRun&) = delete;

  // Queues the step's answers and runs its command; a question left over
  // afterwards is refused as well.
  void Run(const Step& step);
  void Run(const std::vector<Step>& steps);
  // Traces every exchange on the link into the file at path from now on;
  // a file that cannot be opened is refused, and a step after which the
  // trace could not be written ends the run as a failure.
  void TraceTo(const std::string& path);

  CommandLineToolkit toolkit;
  // The kept picture; 0 x 0 in a run whose picture nobody sees.
  Canvas canvas;
  BlankGraphics blank;
  StreamOs os;
  PosixSerialDevice localSerial;
  AnySerialDevice serial{localSerial};
  Ni488 ni488;
  Visa visa;
  std::unique_ptr<WireTrace> trace;
  // What a block cut short still owes is kept here for the next program.
  PrivateStore records{PrivateStore::UserDirectory()};
  Session session;

 private:
  // Before the program goes on or ends: what a block cut short still owes
  // the generator goes out, as far as the line takes it within its wire time
  // and a few seconds more, with the time left shown; a signal gives the
  // wait up. What is left stays kept for the next program.
  void SettleOwed();
  CliRun(bool quiet, int width, int height, TextRenderer* text);
  // Ends the link command: its boxes reported when it went through, else
  // written as refusals and the program ended (CliExit).
  void Finish(const LinkResult& result);
  // Why the trace could not be written, as a refusal; empty while it could.
  std::string TraceFailure() const;

  std::string tracePath_;
};

// How a refusal ends zep-cli's run: thrown once the message is out, caught
// in main(), which returns the exit code, so the run's objects close what
// they hold on the way. Not a std::exception: no handler for those stops it.
struct CliExit {
  int code;
};

// Prints the message as a refusal and ends the program (throws CliExit):
// exit code 130 when SIGINT stopped the work, else 1. With a failure handler set, the handler
// takes the message instead and throws, so that a program embedding the
// engine goes on; so it does for a link command that failed (linkFailed),
// with the messages of its boxes on lines of their own.
[[noreturn]] void Fail(const std::string& message);
using FailureHandler = void (*)(const std::string& message, bool linkFailed);
void SetFailureHandler(FailureHandler handler);

// File / Open of the waveform file at path ("-": standard input).
Step OpenStep(const std::string& path);
// File / Save to path ("-": standard output); an existing file is replaced.
Step SaveStep(const std::string& path);
