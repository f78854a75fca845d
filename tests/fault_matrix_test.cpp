#include <unistd.h>

#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <regex>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "app/link_rows.h"
#include "link/link_form.h"
#include "support/link_choice.h"
#include "app/command_loop.h"
#include "app/menu_table.h"
#include "app/session.h"
#include "core/text_catalogue.h"
#include "link/command_channel.h"
#include "link/dac_scaling.h"
#include "link/gpib_adapter.h"
#include "link/link_factory.h"
#include "link/owed_block.h"
#include "link/trigger_form.h"
#include "platform/canvas.h"
#include "platform/any_serial_device.h"
#include "platform/graphics.h"
#include "platform/posix_serial_device.h"
#include "platform/private_store.h"
#include "platform/visa.h"
#include "sim/instrument.h"
#include "support/answering_toolkit.h"
#include "support/chatty_peer.h"
#include "support/clocked_serial_device.h"
#include "support/file_fixture.h"
#include "support/recording_text.h"
#include "support/sim_gpib_bench.h"
#include "support/served_generator.h"
#include "support/sim_serial_link.h"

// Every misbehaviour of the simulated generator crossed with every command
// that talks to it, over each route: the command ends in bounded time with
// the boxes of the table, the waveform and its settings are as the command
// itself leaves them, nothing (form, wait box, meter) is left open, and once
// the generator is set right and the link set up again the next command goes
// through.

namespace {

// The serial line over a pseudo-terminal and over TCP (a serial device
// server); the GPIB adapter on its pseudo-terminal and on TCP; VISA with a
// GPIB resource and with a serial one.
enum class Route { Serial, Ni, Cec, SerialTcp, Adapter, AdapterTcp, VisaGpib, VisaSerial };

const char* RouteName(Route route) {
  switch (route) {
    case Route::Serial: return "Serial";
    case Route::Ni: return "Ni";
    case Route::Cec: return "Cec";
    case Route::SerialTcp: return "SerialTcp";
    case Route::Adapter: return "Adapter";
    case Route::AdapterTcp: return "AdapterTcp";
    case Route::VisaGpib: return "VisaGpib";
    case Route::VisaSerial: return "VisaSerial";
  }
  return "";
}

const std::string kSimVisa = ZEP_BINARY_DIR "/sim/libfg81x-visa-sim.so";

// The commands that talk to the generator.
enum class Command {
  Download,
  SampleRate,
  TriggerLine,
  TriggerMouse,
  TriggerInternal,
  TriggerPositiveSlope,
  TriggerNegativeSlope,
  TriggerKeypad,
  TriggerNone,
  TriggerButton,
  Identification,
  EnableLocal,
  CommandFile,
};
constexpr int kCommandCount = static_cast<int>(Command::CommandFile) + 1;

const char* const kCommandNames[kCommandCount] = {
    "Download",     "SampleRate",   "TriggerLine",   "TriggerMouse",   "TriggerInternal",
    "TriggerPosSlope", "TriggerNegSlope", "TriggerKeypad", "TriggerNone", "TriggerButton",
    "Identification", "EnableLocal", "CommandFile"};

// The trigger source chosen in the form for a trigger command (TriggerNone
// turns every choice off).
std::int16_t SourceOf(Command command) {
  switch (command) {
    case Command::TriggerLine: return TriggerLine;
    case Command::TriggerMouse:
    case Command::TriggerButton: return TriggerPcMouse;
    case Command::TriggerPositiveSlope: return TriggerExternalPositive;
    case Command::TriggerNegativeSlope: return TriggerExternalNegative;
    case Command::TriggerKeypad: return TriggerKeypad;
    case Command::TriggerNone: return TriggerNone;
    default: return TriggerInternal;
  }
}

bool IsTriggerCommand(Command command) {
  return command >= Command::TriggerLine && command <= Command::Identification;
}

const std::string kIdentity = fg81x::Instrument().Identity();

// Faults that come from the bench rather than from the generator: the user
// cancels the download's wait box at a quarter; a reply nobody read waits
// on the line before the command; another program holds the serial port.
const std::string kUserCancel = "user-cancel";
const std::string kStaleReply = "stale-reply";
const std::string kPortInUse = "port-in-use";
// The program ends after a download the line stalled (the stall of
// stall-mid-block), or one the user cancelled and then insisted on stopping
// at once; the next program opens the same device and finds what the
// block still owes.
const std::string kStallThenExit = "stall-then-exit";
const std::string kCancelTwice = "cancel-twice";
// Junk lines join the replies from the first query on (ChattyPeer).
const std::string kChatter = "chatter";
// The serial device server's line carries 115200 baud, as the address
// says, far less than the socket takes.
const std::string kSlowLine = "slow-line";
constexpr int kSlowLineBaud = 115200;
// The stall of stall-mid-block: long enough for the time limit to end the
// transfer first.
constexpr int kStallMilliseconds = 2500;
// A box as the table gives it: "name|title|text", the name by its number.
std::string Shown(const BoxContent& box) {
  return std::to_string(static_cast<int>(box.id)) + "|" + box.title + "|" + box.text;
}
std::string Shown(BoxId id) { return Shown(BoxOf(id)); }

// The next program's note when it sends what a cut block owed.
const std::string kOwedEnded = Shown(BoxOf(BoxId::OwedBlockEnded, {"<n> bytes of padding"}));

bool IsBenchFault(const std::string& fault) {
  return fault == kUserCancel || fault == kStaleReply || fault == kPortInUse || fault == kChatter ||
         fault == kSlowLine || fault == kCancelTwice;
}

bool EndsTheProgram(const std::string& fault) { return fault == kStallThenExit || fault == kCancelTwice; }

// Faults after which the same generator goes on, without being replaced:
// the next command must work with it as it is.
bool KeepsTheGenerator(const std::string& fault) {
  return fault == kUserCancel || fault == kStaleReply || fault == "stall-mid-block" || fault == "no-ready-reply" ||
         EndsTheProgram(fault);
}
const std::string kCommandFile = "FUNC5 *TRG\n\tTSRC1  AMPL1.0VP\r\n";

struct Pair {
  Route route;
  std::string fault;  // "" for none
  Command command;
  // The boxes shown, "name|title|text" each, the link set-up's first.
  std::vector<std::string> boxes;
};

// Test names carry the route, fault and command; the listing needs no more.
void PrintTo(const Pair& pair, std::ostream* os) { *os << pair.boxes.size() << " boxes"; }

// The generator's own fault behind a fault of the table.
std::string SimulatedFault(const std::string& fault) {
  return fault == kStallThenExit ? "stall-mid-block" : fault;
}

// A session on the answering toolkit, with a waveform of the longest kind
// (more than the line buffers between the two ends of a pseudo-terminal
// hold) and an .asc command file in its current directory.
struct Bench {
  Bench() : canvas(640, 480, Colour::White), session(toolkit, canvas, os) {
    canvas.SetTextRenderer(&text);
    InstallMenuBar(session);
    os.currentDirectory = directory.Path();
    WriteText(directory / "cmds.asc", kCommandFile);
    std::vector<float> points(MaxPoints);
    for (int i = 0; i < MaxPoints; ++i) points[i] = static_cast<float>(std::sin(i * 0.01));
    InstallWaveform(session, points, 2.0f);
    session.link.settings.model = GeneratorModel::FG812;
  }
  AnsweringToolkit toolkit;
  RecordingTextRenderer text;
  Canvas canvas;
  TempDir directory;
  DirectoryOs os;
  Session session;
  // Where the program keeps what a cut block owes, for the faults that end
  // the program.
  TempDir recordsDirectory;
  PrivateStore records{recordsDirectory.Path()};
};

// The session's link to a simulated generator over one route, set up as
// the link settings form does; Connect again replaces the generator.
struct GeneratorLink {
  GeneratorLink(Session& session, FakeOs& os, Route route) : session(session), os(os), route(route) {}
  // The session's link closes while the devices and libraries it uses are
  // still there.
  ~GeneratorLink() { session.link.active.reset(); }

  void Connect(const std::string& fault) {
    const std::optional<fg81x::Fault> simulated = fg81x::ParseFault(SimulatedFault(fault));
    if (route == Route::Serial) {
      // The link holds the devices it was set up on: it goes before them.
      session.link.active.reset();
      holder.reset();
      clocked.reset();
      line.reset();
      fg81x::InstrumentOptions options;
      if (simulated) options.fault = *simulated;
      options.stallMilliseconds = kStallMilliseconds;
      line = std::make_unique<SimSerialLink>(session, options, 0, false);
      clocked = std::make_unique<ClockedSerialDevice>(*session.serial, os);
      session.serial = clocked.get();
      // The link works through the clocked device from its set-up on.
      EXPECT_TRUE(ConnectResourceRow(session, SimSerialLink::Resource).Ok());
      if (fault == kPortInUse) {
        // The other program takes the port first; the link form's Okay
        // then opens it again.
        session.serial->Close();
        holder = std::make_unique<PosixSerialDevice>();
        EXPECT_EQ(holder->Open(session.options.com2Device, 19200), "");
        ConnectLinkRow(session);
      }
      return;
    }
    if (route == Route::SerialTcp || route == Route::Adapter || route == Route::AdapterTcp) {
      ConnectServed(fault);
      return;
    }
    if (route == Route::VisaGpib || route == Route::VisaSerial) {
      setenv("FG81X_SIM_FAULT", IsBenchFault(fault) ? "" : fault.c_str(), 1);
      if (!visa.Loaded()) {
        EXPECT_TRUE(visa.Load(kSimVisa)) << visa.LoadError();
      }
      session.visa = &visa;
      ConnectResourceRow(session, route == Route::VisaGpib ? "visa:GPIB0::19::INSTR?baud=19200"
                                                           : "visa:ASRL/dev/ttyS9::INSTR?baud=19200");
      unsetenv("FG81X_SIM_FAULT");
      return;
    }
    if (!gpib) gpib = std::make_unique<SimGpibBench>();
    gpib->SetFaults(IsBenchFault(fault) ? "" : fault);
    session.ni488 = &gpib->ni488;
    ConnectResourceRow(session, route == Route::Ni ? "ni:FG81X" : "cec:19");
  }

  // A generator served on a socket or behind the simulated adapter.
  void ConnectServed(const std::string& fault) {
    if (session.link.active != nullptr) session.link.active->Close();
    served.reset();
    fg81x::InstrumentOptions options;
    if (const std::optional<fg81x::Fault> simulated = fg81x::ParseFault(SimulatedFault(fault))) {
      options.fault = *simulated;
    }
    options.stallMilliseconds = kStallMilliseconds;
    const bool overTcp = route != Route::Adapter;
    const bool slow = fault == kSlowLine;
    served = std::make_unique<ServedGenerator>(overTcp ? Transport::Tcp : Transport::Pty,
                                               route == Route::SerialTcp ? Dialect::Serial : Dialect::Prologix,
                                               options, slow ? kSlowLineBaud : 0, fault == kChatter);
    session.serial = &clockedAny;
    clockedAny.followsWire = slow;
    if (route == Route::SerialTcp) {
      session.options.com2Device = served->Device() + (slow ? "?baud=" + std::to_string(kSlowLineBaud) : "");
      ConnectResourceRow(session, "serial:COM2?baud=19200");
    } else {
      ConnectResourceRow(session, "prologix:" + served->Device());
    }
  }

  Session& session;
  FakeOs& os;
  Route route;
  std::unique_ptr<SimSerialLink> line;
  std::unique_ptr<ClockedSerialDevice> clocked;
  std::unique_ptr<PosixSerialDevice> holder;  // the other program on the port
  std::unique_ptr<SimGpibBench> gpib;
  std::unique_ptr<ServedGenerator> served;
  PosixSerialDevice posix;
  AnySerialDevice any{posix};
  ClockedSerialDevice clockedAny{any, os};
  Visa visa;
};

// A box's text as the table gives it: the port's device and the process
// that holds it vary from run to run.
std::string Normalized(std::string box, const Session& session) {
  for (const std::string& device :
       {session.options.com2Device, session.link.linkForm.state.Text(LinkItemAdapterDevice)}) {
    for (std::size_t at; !device.empty() && (at = box.find(device)) != std::string::npos;) {
      box.replace(at, device.size(), "<device>");
    }
  }
  const std::string process = "(process " + std::to_string(getpid()) + ")";
  if (const std::size_t at = box.find(process); at != std::string::npos) box.replace(at, process.size(), "(process <pid>)");
  // How much of a cut block is owed depends on how far it went.
  return std::regex_replace(box, std::regex("[0-9]+ bytes of padding"), "<n> bytes of padding");
}

// Sets up the answers a command needs and runs it from the menu.
void RunCommand(Bench& bench, Command command) {
  Session& session = bench.session;
  AnsweringToolkit& toolkit = bench.toolkit;
  toolkit.answerPrompt = [](PromptId id, const std::string&, const std::string& shown) -> std::optional<std::string> {
    if (id == PromptId::SampleRate) return "1000";
    return shown;
  };
  toolkit.runPicker = [](const std::vector<std::string>& names, int&, int& selected) {
    for (std::size_t i = 0; i < names.size(); ++i) {
      if (names[i] == "cmds.asc") selected = static_cast<int>(i);
    }
    return PickerExit::Okay;
  };
  const std::int16_t source = SourceOf(command);
  toolkit.formRuns[FormId::TriggerSource] = [source](Form& form) {
    const int on = OptionOn(form, 0);
    if (source == TriggerNone) {
      if (on >= 0) ChooseOption(form, on);
    } else if (on != source) {
      ChooseOption(form, source);
    }
    return TriggerOkayField;
  };
  const int presses = command == Command::TriggerButton ? 2 : 0;
  toolkit.formRuns[FormId::TriggerWhenReady] = [presses](Form& form) {
    for (int i = 0; i < presses; ++i) form.action(1);
    return 0;
  };
  if (command == Command::Identification) session.link.settings.model = GeneratorModel::None;

  switch (command) {
    case Command::Download: DispatchCommand(session, MenuItemId::SendWaveform); break;
    case Command::SampleRate: DispatchCommand(session, MenuItemId::SampleRate); break;
    case Command::EnableLocal: DispatchCommand(session, MenuItemId::EnableLocal); break;
    case Command::CommandFile: DispatchCommand(session, MenuItemId::SendAscii); break;
    default: DispatchCommand(session, MenuItemId::Trigger); break;
  }
}

// The waveform record as the command itself leaves it, faults or not.
Waveform ExpectedWaveform(const Waveform& before, Command command) {
  Waveform expected = before;
  if (command == Command::Download) {
    expected.offsetVolts = DownloadOffset(before.amplitudeVpp(), before.minVolts());
  }
  if (command == Command::SampleRate) expected.sampleRate = 1000.0f;
  if (IsTriggerCommand(command)) {
    expected.triggerSource = SourceOf(command);
    expected.triggerRate = 1000.0;
  }
  return expected;
}

void ExpectSameWaveform(const Waveform& actual, const Waveform& expected, PlotWindow actualWindow,
                        PlotWindow expectedWindow) {
  EXPECT_TRUE(actual.points() == expected.points()) << "points changed";
  EXPECT_EQ(actual.pointCount(), expected.pointCount());
  EXPECT_EQ(actual.minVolts(), expected.minVolts());
  EXPECT_EQ(actual.maxVolts(), expected.maxVolts());
  EXPECT_EQ(actual.amplitudeVpp(), expected.amplitudeVpp());
  EXPECT_EQ(actual.isDc(), expected.isDc());
  EXPECT_EQ(actual.offsetVolts, expected.offsetVolts);
  EXPECT_EQ(actual.sampleRate, expected.sampleRate);
  EXPECT_EQ(actual.triggerSource, expected.triggerSource);
  EXPECT_EQ(actual.triggerRate, expected.triggerRate);
  EXPECT_EQ(actual.fileName, expected.fileName);
  EXPECT_EQ(actualWindow.first, expectedWindow.first);
  EXPECT_EQ(actualWindow.end, expectedWindow.end);
}

// Runs one pair and returns the boxes shown.
std::vector<std::string> RunPair(const Pair& pair) {
  Bench bench;
  Session& session = bench.session;
  GeneratorLink link(session, bench.os, pair.route);
  if (EndsTheProgram(pair.fault)) session.records = &bench.records;
  link.Connect(pair.fault);
  UpdateMenuStates(session);
  const Waveform before = session.waveform;
  const PlotWindow windowBefore = session.window;

  if (pair.fault == kUserCancel || pair.fault == kCancelTwice) {
    bench.toolkit.cancelWaitBox = [](int percent) { return percent >= 25; };
  }
  if (pair.fault == kCancelTwice) bench.toolkit.abandonWaitBox = [](int) { return true; };
  if (pair.fault == kStaleReply) {
    // A query whose answer nobody read, as a command file may hold.
    SendCommand(session.link, session.toolkit, session.link.settings.address, "*IDN?");
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  const auto start = std::chrono::steady_clock::now();
  RunCommand(bench, pair.command);
  const auto seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  EXPECT_LT(seconds, 20.0) << "the command did not end in bounded time";
  // The download is over once the server's line has carried the block (the
  // simulated line, a thread of this busy process, may lag a little).
  if (pair.fault == kSlowLine && pair.command == Command::Download) {
    EXPECT_TRUE(CarriesWithin(*link.served, 2u * (MaxPoints + 1), std::chrono::milliseconds(500)))
        << "the server still held part of the block after " << seconds << " s";
  }

  ExpectSameWaveform(session.waveform, ExpectedWaveform(before, pair.command), session.window, windowBefore);
  EXPECT_EQ(bench.toolkit.OpenForms(), 0);
  EXPECT_EQ(bench.toolkit.OpenWaitBoxes(), 0);
  EXPECT_EQ(bench.toolkit.OpenMeters(), 0);
  EXPECT_TRUE(bench.toolkit.Misuses().empty()) << bench.toolkit.Misuses().front();
  // The ready flag can only be up or down.
  static_assert(std::is_same_v<decltype(session.link.settings.ready), bool>);
  // The program goes on: the menus follow the link, the screen redraws.
  UpdateMenuStates(session);
  RedrawScreen(session);
  const bool kept = KeepsTheGenerator(pair.fault);
  if (link.line && !kept && pair.fault.empty() && pair.command == Command::Download) {
    EXPECT_EQ(link.line->Finish().LastBlockStatus(), fg81x::BlockStatus::Verified);
  }
  // A program that found the port in use sent nothing.
  if (pair.fault == kPortInUse) {
    EXPECT_EQ(link.line->Finish().SerialBytes(), "");
  }
  std::vector<std::string> boxes;
  for (const BoxContent& box : bench.toolkit.ShownBoxes()) boxes.push_back(Normalized(Shown(box), session));

  // The generator is set right (plugged in again) and the link set up anew,
  // or it goes on as it is: the next command goes through.
  bench.toolkit.ClearBoxes();
  bench.toolkit.cancelWaitBox = nullptr;
  bench.toolkit.abandonWaitBox = nullptr;
  const bool owing = EndsTheProgram(pair.fault) && pair.command == Command::Download;
  if (kept) {
    // Only a block starts the stall; the line takes bytes again once it ends.
    const bool stalled = SimulatedFault(pair.fault) == "stall-mid-block" && pair.command == Command::Download;
    std::this_thread::sleep_for(std::chrono::milliseconds(stalled ? kStallMilliseconds : 0));
  } else {
    link.Connect("");
  }
  const bool serialRoute = pair.route == Route::Serial || pair.route == Route::SerialTcp;
  if (EndsTheProgram(pair.fault)) {
    // The program ends, and the next one opens the same device: it knows
    // only what the store kept.
    SerialChannelOf(session).owedPadding.clear();
    ConnectLinkRow(session);
  }
  RunCommand(bench, Command::Identification);
  std::vector<std::string> recovered;
  for (const BoxContent& box : bench.toolkit.ShownBoxes()) recovered.push_back(Normalized(Shown(box), session));
  // The set-up's note.
  if (!serialRoute && (!kept || EndsTheProgram(pair.fault))) recovered.erase(recovered.begin());
  std::vector<std::string> expected{Shown(BoxOf(BoxId::ModelFound, {"FG812"}))};
  if (owing) expected.insert(expected.begin(), kOwedEnded);
  EXPECT_EQ(recovered, expected) << "after the fault";
  // The generator kept took the block, or a block cut short was ended and
  // refused.
  if (link.line && kept && pair.command == Command::Download) {
    EXPECT_EQ(link.line->Finish().LastBlockStatus(),
              pair.fault == kStaleReply ? fg81x::BlockStatus::Verified : fg81x::BlockStatus::ChecksumError);
  }
  if (link.served && kept && pair.command == Command::Download) {
    EXPECT_EQ(link.served->Finish().LastBlockStatus(),
              pair.fault == kStaleReply ? fg81x::BlockStatus::Verified : fg81x::BlockStatus::ChecksumError);
  }
  return boxes;
}

std::string Joined(const std::vector<std::string>& boxes) {
  std::string text;
  for (const std::string& box : boxes) text += "  \"" + box + "\"\n";
  return text;
}

std::vector<Pair> Table();

class FaultMatrix : public testing::TestWithParam<Pair> {};

TEST_P(FaultMatrix, CommandEndsWithItsMessageAndLosesNothing) {
  const Pair& pair = GetParam();
  const std::vector<std::string> boxes = RunPair(pair);
  EXPECT_EQ(boxes, pair.boxes) << "shown:\n" << Joined(boxes);
}

std::string PairName(const testing::TestParamInfo<Pair>& info) {
  std::string fault = info.param.fault.empty() ? "none" : info.param.fault;
  for (char& c : fault) {
    if (c == '-') c = '_';
  }
  return std::string(RouteName(info.param.route)) + "_" + fault + "_" +
         kCommandNames[static_cast<int>(info.param.command)];
}

INSTANTIATE_TEST_SUITE_P(AllPairs, FaultMatrix, testing::ValuesIn(Table()), PairName);

// The boxes, "name|title|text".
using Boxes = std::vector<std::string>;
const std::string kNiFound = Shown(BoxOf(BoxId::NiDeviceFound, {"FG81X"}));
const std::string kCecFound = Shown(BoxId::CecCardFound);
const std::string kWarning = Shown(BoxId::AsciiUnchecked);
const std::string kFound812 = Shown(BoxOf(BoxId::ModelFound, {"FG812"}));
const std::string kBadIdentity = Shown(BoxOf(BoxId::WrongIdentity, {""}));
const std::string kNotListening = Shown(BoxId::GpibTimeout);
const std::string kStatus1 = Shown(BoxOf(BoxId::CecStatus, {"19", "1"}));
const std::string kIbwrt = Shown(BoxId::NiWriteFailed);
// The command file's first word did not go out.
const std::string kFileStopped = Shown(BoxOf(BoxId::AsciiTransferStopped, {"0", "4"}));
const std::string kCancelled = Shown(BoxId::DownloadCancelled);
// A cancel the user then insisted on stopping at once.
const std::string kInsisted = Shown(BoxOf(BoxId::TransferAbandoned, {"<n> bytes of padding", "<device>"}));
// A block cut short: the line stalled or failed, or the far end closed it.
const std::string kStalledOwed = Shown(RestOwedBox(BoxOf(BoxId::SerialStalled, {"3"})));
const std::string kFailedOwed = Shown(RestOwedBox(BoxOf(BoxId::SerialLineFailed)));
const std::string kClosedOwed = Shown(RestOwedBox(BoxOf(BoxId::SerialConnectionClosed)));
const std::string kNotReady = Shown(BoxId::GeneratorNotReady);
// The sync error's box with the reply.
std::string SyncError(const std::string& reply) { return Shown(BoxOf(BoxId::SyncError, {reply})); }

// What a command shows after a fault-free link set-up.
Boxes Baseline(Command command) {
  if (command == Command::Identification) return {kFound812};
  if (command == Command::CommandFile) return {kWarning};
  return {};
}

// The commands whose boxes a fault changes, and to what.
using Changes = std::map<Command, Boxes>;

// Every command shows these boxes, apart from the exceptions.
Changes Every(const Boxes& boxes, const Changes& exceptions) {
  Changes changes;
  for (int c = 0; c < kCommandCount; ++c) changes[static_cast<Command>(c)] = boxes;
  for (const auto& [command, shown] : exceptions) changes[command] = shown;
  return changes;
}

struct FaultCase {
  Route route;
  std::string fault;
  Boxes setup;  // the link set-up's boxes
  Changes changes;
};

// The first command that does not go through takes the link down.
Changes SendFails(const std::string& box) {
  using C = Command;
  return Every({box}, {{C::EnableLocal, {}},
                       {C::Identification, {box, kBadIdentity}},
                       {C::CommandFile, {kWarning, box, kFileStopped}}});
}

std::vector<FaultCase> FaultCases() {
  using C = Command;
  // With the link not set up the commands send nothing; the identification
  // reads the empty identity.
  const Changes linkDown = {{C::Identification, {kBadIdentity}}};
  const Changes noCecReply = Every({kNotListening}, {{C::SampleRate, {}},
                                                     {C::EnableLocal, {}},
                                                     {C::CommandFile, {kWarning}},
                                                     {C::Identification, {kNotListening, kBadIdentity}}});
  const Changes noNiReply = {{C::Download, {Shown(BoxId::ArrayProblem)}},
                             {C::Identification, {kBadIdentity}}};
  return {
      {Route::Serial, "", {}, {}},
      {Route::Serial, "no-reply", {}, {{C::Download, {SyncError("")}},
                                       {C::Identification, {kBadIdentity}}}},
      {Route::Serial, "reply-0", {}, {{C::Download, {SyncError("0")}}}},
      // The generator waits for the block it did not answer for: its
      // padding ends that, and the same generator takes the next command.
      {Route::Serial, "no-ready-reply", {}, {{C::Download, {SyncError("")}}}},
      {Route::Serial, "long-reply", {}, {}},
      {Route::Serial, "blank-line-before-reply", {}, {}},
      {Route::Serial, "cts-off", {},
       {{C::Download, {kStalledOwed}}}},
      {Route::Serial, "hangup-mid-block", {},
       {{C::Download, {kFailedOwed}}}},
      {Route::Serial, "stall-mid-block", {},
       {{C::Download, {kStalledOwed}}}},
      {Route::Serial, kUserCancel, {}, {{C::Download, {kCancelled}}}},
      {Route::Serial, kStallThenExit, {},
       {{C::Download, {kStalledOwed}}}},
      {Route::Serial, kCancelTwice, {}, {{C::Download, {kInsisted}}}},
      {Route::Serial, kStaleReply, {}, {}},
      // The port is not open: nothing goes out, and no reply comes.
      {Route::Serial, kPortInUse,
       {Shown(BoxOf(BoxId::CannotOpenPort,
                    {"COM2 (<device>)", "the port is in use by another program (process <pid>)"}))},
       {{C::Download, {SyncError("")}},
        {C::Identification, {kBadIdentity}},
        {C::CommandFile, {kWarning, kFileStopped}}}},

      {Route::Ni, "", {kNiFound}, {}},
      {Route::Ni, "no-device", {Shown(BoxOf(BoxId::NoNiDevice, {"FG81X", ""}))}, linkDown},
      {Route::Ni, "no-board", {kNiFound}, {}},
      {Route::Ni, "clear-fails",
       {Shown(BoxOf(BoxId::NiDeviceInaccessible, {"FG81X"}))}, linkDown},
      {Route::Ni, "write-fails", {kNiFound}, SendFails(kIbwrt)},
      {Route::Ni, "write-timeout", {kNiFound}, SendFails(kIbwrt)},
      {Route::Ni, "read-timeout", {kNiFound}, noNiReply},
      {Route::Ni, "reply-0", {kNiFound}, {{C::Download, {kNotReady}}}},
      {Route::Ni, "no-reply", {kNiFound}, noNiReply},
      {Route::Ni, "long-reply", {kNiFound}, {}},
      {Route::Ni, kUserCancel, {kNiFound}, {{C::Download, {kCancelled}}}},

      {Route::Cec, "", {kCecFound}, {}},
      {Route::Cec, "no-device", {kCecFound}, {}},
      {Route::Cec, "no-board", {Shown(BoxOf(BoxId::NoCecCard, {""}))}, linkDown},
      {Route::Cec, "clear-fails", {kCecFound}, {}},
      // Each command is refused on the bus; the reply that follows never comes.
      {Route::Cec, "write-fails", {kCecFound},
       Every({kStatus1, kNotListening},
             {{C::Download, {kStatus1, kStatus1, kStatus1, kStatus1, kNotListening}},
              {C::SampleRate, {kStatus1}},
              {C::EnableLocal, {}},
              {C::Identification, {kStatus1, kNotListening, kBadIdentity}},
              {C::CommandFile, {kWarning, kStatus1, kFileStopped}}})},
      {Route::Cec, "write-timeout", {kCecFound}, SendFails(kNotListening)},
      {Route::Cec, "read-timeout", {kCecFound}, noCecReply},
      {Route::Cec, "reply-0", {kCecFound}, {{C::Download, {kNotReady}}}},
      {Route::Cec, "no-reply", {kCecFound}, noCecReply},
      {Route::Cec, "long-reply", {kCecFound}, {}},
      {Route::Cec, kUserCancel, {kCecFound}, {{C::Download, {kCancelled}}}},
  };
}

// The serial route through a device server, the GPIB adapter (on its
// serial line and on a LAN socket) and VISA.
std::vector<FaultCase> ServedAdapterAndVisaFaultCases() {
  using C = Command;
  const Changes linkDown = {{C::Identification, {kBadIdentity}}};
  const std::string kAdapter = Shown(BoxOf(BoxId::AdapterFound, {"<device>", fg81x::SimControllerVersion}));
  const std::string kArray = Shown(BoxId::ArrayProblem);
  const std::string kArrayClosed = Shown(BoxOf(BoxId::ConnectionClosed, {CatalogueBox(BoxId::ArrayProblem).text}));
  std::string kJunkReply;
  while (kJunkReply.size() < AdapterReplyLength) kJunkReply += ChattyPeer::kJunk;
  kJunkReply.resize(AdapterReplyLength);
  const Changes noBusReply = {{C::Download, {kArray}}, {C::Identification, {kBadIdentity}}};
  const std::string kVisaGpib = Shown(BoxOf(BoxId::VisaOpened, {"GPIB0::19::INSTR"}));
  const std::string kVisaSerial = Shown(BoxOf(BoxId::VisaOpened, {"ASRL/dev/ttyS9::INSTR"}));
  const std::string kTimeout = "Timeout expired before operation completed.";
  const std::string kIoError = "Could not perform operation because of I/O error.";
  const std::string kArrayTimeout = Shown(BoxOf(BoxId::VisaArrayFailed, {kTimeout}));
  const std::string kArrayIoError = Shown(BoxOf(BoxId::VisaArrayFailed, {kIoError}));
  std::vector<FaultCase> cases = {
      {Route::SerialTcp, "", {}, {}},
      {Route::SerialTcp, "no-reply", {}, {{C::Download, {SyncError("")}},
                                          {C::Identification, {kBadIdentity}}}},
      {Route::SerialTcp, "reply-0", {}, {{C::Download, {SyncError("0")}}}},
      {Route::SerialTcp, "no-ready-reply", {}, {{C::Download, {SyncError("")}}}},
      {Route::SerialTcp, "long-reply", {}, {}},
      {Route::SerialTcp, "blank-line-before-reply", {}, {}},
      {Route::SerialTcp, "cts-off", {},
       {{C::Download, {kStalledOwed}}}},
      // The simulated server closes the connection.
      {Route::SerialTcp, "hangup-mid-block", {},
       {{C::Download, {kClosedOwed}}}},
      {Route::SerialTcp, "stall-mid-block", {},
       {{C::Download, {kStalledOwed}}}},
      {Route::SerialTcp, kUserCancel, {}, {{C::Download, {kCancelled}}}},
      {Route::SerialTcp, kStallThenExit, {},
       {{C::Download, {kStalledOwed}}}},
      {Route::SerialTcp, kCancelTwice, {}, {{C::Download, {kInsisted}}}},
      {Route::SerialTcp, kStaleReply, {}, {}},
      {Route::SerialTcp, kSlowLine, {}, {}},
  };
  for (const Route route : {Route::Adapter, Route::AdapterTcp}) {
    cases.insert(cases.end(), {
                                  {route, "", {kAdapter}, {}},
                                  {route, "no-reply", {kAdapter}, noBusReply},
                                  {route, "no-ready-reply", {kAdapter}, {{C::Download, {kArray}}}},
                                  {route, "reply-0", {kAdapter}, {{C::Download, {kNotReady}}}},
                                  {route, "long-reply", {kAdapter}, {}},
                                  {route, "cts-off", {kAdapter}, {{C::Download, {kArray}}}},
                                  {route, "hangup-mid-block", {kAdapter},
                                   {{C::Download, {route == Route::AdapterTcp ? kArrayClosed : kArray}}}},
                                  {route, kUserCancel, {kAdapter}, {{C::Download, {kCancelled}}}},
                                  {route, kStallThenExit, {kAdapter}, {{C::Download, {kArray}}}},
                                  {route, kCancelTwice, {kAdapter}, {{C::Download, {kInsisted}}}},
                                  {route, "blank-line-before-reply", {kAdapter}, {}},
                                  // The replies never end; the first 45 bytes are kept.
                                  {route, kChatter, {kAdapter},
                                   {{C::Download, {kArray}}, {C::Identification, {kBadIdentity + kJunkReply}}}},
                              });
  }
  cases.insert(cases.end(), {
      {Route::VisaGpib, "", {kVisaGpib}, {}},
      {Route::VisaGpib, "no-rm",
       {Shown(BoxOf(BoxId::VisaOpenFailed, {"No VISA resource manager: Unknown system error (miscellaneous error)."}))},
       linkDown},
      {Route::VisaGpib, "no-device",
       {Shown(BoxOf(BoxId::VisaOpenFailed, {"Cannot open GPIB0::19::INSTR: Insufficient location information or the "
                                             "requested device or resource is not present."}))},
       linkDown},
      {Route::VisaGpib, "write-fails", {kVisaGpib}, SendFails(Shown(BoxOf(BoxId::VisaSendFailed, {kIoError})))},
      {Route::VisaGpib, "write-timeout", {kVisaGpib}, SendFails(Shown(BoxOf(BoxId::VisaSendFailed, {kTimeout})))},
      {Route::VisaGpib, "read-timeout", {kVisaGpib},
       {{C::Download, {kArrayTimeout}}, {C::Identification, {kBadIdentity}}}},
      {Route::VisaGpib, "no-reply", {kVisaGpib},
       {{C::Download, {kArrayTimeout}}, {C::Identification, {kBadIdentity}}}},
      {Route::VisaGpib, "reply-0", {kVisaGpib}, {{C::Download, {kNotReady}}}},
      {Route::VisaGpib, "long-reply", {kVisaGpib}, {}},
      {Route::VisaGpib, "cts-off", {kVisaGpib}, {{C::Download, {kArrayTimeout}}}},
      {Route::VisaGpib, "hangup-mid-block", {kVisaGpib}, {{C::Download, {kArrayIoError}}}},
      {Route::VisaGpib, kUserCancel, {kVisaGpib}, {{C::Download, {kCancelled}}}},

      {Route::VisaSerial, "", {kVisaSerial}, {}},
      {Route::VisaSerial, "write-fails", {kVisaSerial}, SendFails(Shown(BoxOf(BoxId::VisaSendFailed, {kIoError})))},
      {Route::VisaSerial, "no-reply", {kVisaSerial}, {{C::Download, {SyncError("")}},
                                                      {C::Identification, {kBadIdentity}}}},
      {Route::VisaSerial, "reply-0", {kVisaSerial}, {{C::Download, {SyncError("0")}}}},
      {Route::VisaSerial, "long-reply", {kVisaSerial}, {}},
      {Route::VisaSerial, "blank-line-before-reply", {kVisaSerial}, {}},
      {Route::VisaSerial, "cts-off", {kVisaSerial}, {{C::Download, {kArrayTimeout}}}},
      {Route::VisaSerial, "hangup-mid-block", {kVisaSerial}, {{C::Download, {kArrayIoError}}}},
      {Route::VisaSerial, kUserCancel, {kVisaSerial}, {{C::Download, {kCancelled}}}},
  });
  return cases;
}

std::vector<Pair> Table() {
  std::vector<Pair> pairs;
  std::vector<FaultCase> cases = FaultCases();
  for (FaultCase& fault : ServedAdapterAndVisaFaultCases()) cases.push_back(std::move(fault));
  for (const FaultCase& fault : cases) {
    for (int c = 0; c < kCommandCount; ++c) {
      const Command command = static_cast<Command>(c);
      const auto changed = fault.changes.find(command);
      Boxes boxes = fault.setup;
      const Boxes shown = changed == fault.changes.end() ? Baseline(command) : changed->second;
      boxes.insert(boxes.end(), shown.begin(), shown.end());
      pairs.push_back({fault.route, fault.fault, command, boxes});
    }
  }
  return pairs;
}

}  // namespace
