#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <memory>
#include <string>
#include <vector>

#include "app/link_rows.h"
#include "core/text_catalogue.h"
#include "cli_program.h"
#include "link/ascii_transfer.h"
#include "link/command_channel.h"
#include "link/generator_settings.h"
#include "platform/ni488.h"
#include "support/sim_gpib_link.h"
#include "support/served_generator.h"
#include "support/sim_serial_link.h"

// zep-cli's traffic to the simulated generator: the same bytes on the wire
// as the editor's for the same waveform and settings, on a real
// pseudo-terminal and through the fake NI-488 library.

namespace {

// The simulated generator on a pseudo-terminal for a zep-cli run to talk
// to; baud: the line rate it takes bytes at, 0 for as fast as they come.
ServedGenerator PtyGenerator(int baud = 0) { return ServedGenerator(Transport::Pty, Dialect::Serial, {}, baud); }

std::string MakeWaveform(const TempDir& dir) {
  const std::string path = dir / "wave.wav";
  const ProgramResult made = RunZepCli(
      {"make", "triangle", "--points", "2000", "--periods", "3", "--vpp", "6", "--rate", "2500000", "-o", path});
  EXPECT_EQ(made.exitCode, 0) << made.err;
  return path;
}

// The editor's bytes on the serial line for the commands run after the link
// is up (COM2 at 19200 baud).
std::string EditorSerialBytes(const std::function<void(RealClockSession&)>& commands) {
  RealClockSession s;
  SimSerialLink link(s.session);
  commands(s);
  s.toolkit.VerifyDone();
  return link.Finish().SerialBytes();
}

TEST(CliSerial, SendPutsTheEditorsBytesOnTheLineWithAProgressBarOnATerminal) {
  TempDir dir;
  const std::string wave = MakeWaveform(dir);
  const std::string editor = EditorSerialBytes([&](RealClockSession& s) {
    OpenInEditor(s.toolkit, s.session, wave);
    DispatchCommand(s.session, MenuItemId::SendWaveform);
  });
  for (const ErrorStream stream : {ErrorStream::Terminal, ErrorStream::File}) {
    ServedGenerator generator = PtyGenerator();
    const ProgramResult sent = RunZepCli({"send", wave, "--serial", generator.Device(), "--baud", "19200"}, "", {}, stream);
    ASSERT_EQ(sent.exitCode, 0) << sent.err;
    if (stream == ErrorStream::Terminal) {
      EXPECT_EQ(sent.err.rfind("\rzep-cli: Sending Data to FG81X. Please Wait... [", 0), 0u) << sent.err;
      EXPECT_NE(sent.err.find("] 100%\n"), std::string::npos) << sent.err;
    } else {
      EXPECT_EQ(sent.err, "");
    }
    const fg81x::Instrument& received = generator.Finish();
    EXPECT_EQ(received.LastBlockStatus(), fg81x::BlockStatus::Verified);
    EXPECT_EQ(received.SerialBytes(), editor);
  }
}

// A second program on a port in use is refused, is told which process
// holds it, and sends nothing; once the port is free the next one works.
TEST(CliSerial, APortInUseIsRefusedWithItsHolder) {
  ServedGenerator generator = PtyGenerator();
  auto first = std::make_unique<PosixSerialDevice>();
  ASSERT_EQ(first->Open(generator.Device(), 19200), "");
  const std::vector<std::string> idn{"idn", "--serial", generator.Device(), "--baud", "19200"};
  const ProgramResult refused = RunZepCli(idn);
  EXPECT_EQ(refused.exitCode, 1);
  EXPECT_NE(refused.err.find("the port is in use by another program (process " + std::to_string(getpid()) + ")"),
            std::string::npos)
      << refused.err;
  first.reset();
  const ProgramResult identity = RunZepCli(idn);
  EXPECT_EQ(identity.exitCode, 0) << identity.err;
  EXPECT_EQ(generator.Finish().Log(), std::vector<std::string>{"*IDN?"});
}

// SIGINT or SIGTERM in the middle of a block: zep-cli pads the rest of it,
// so the generator refuses the block and leaves block mode, says so, and
// ends with 130 or 1; the next command works.
TEST(CliSerial, ASignalMidBlockEndsTheBlockAndTheNextCommandWorks) {
  TempDir dir;
  const std::string wave = MakeWaveform(dir);
  struct Case {
    int signal;
    int exitCode;
  };
  for (const Case c : {Case{SIGINT, 130}, Case{SIGTERM, 1}}) {
    SCOPED_TRACE(c.signal);
    ServedGenerator generator = PtyGenerator(19200);
    const std::vector<std::string> line{"--serial", generator.Device(), "--baud", "19200", "-q"};
    bool signalled = false;
    const ProgramResult cancelled =
        RunZepCli({"send", wave, line[0], line[1], line[2], line[3], line[4]}, "", {}, ErrorStream::File,
                  [&](pid_t pid) {
                    if (!signalled && generator.BlockBytes() >= 1000) signalled = kill(pid, c.signal) == 0;
                  });
    EXPECT_TRUE(signalled);
    EXPECT_EQ(cancelled.exitCode, c.exitCode) << cancelled.err;
    EXPECT_NE(cancelled.err.find("the FG81X holds no new waveform"), std::string::npos) << cancelled.err;
    const ProgramResult identity = RunZepCli({"idn", line[0], line[1], line[2], line[3], line[4]});
    EXPECT_EQ(identity.exitCode, 0) << identity.err;
    const fg81x::Instrument& received = generator.Finish();
    EXPECT_EQ(received.LastBlock().size(), 2u * 2001u);
    EXPECT_EQ(received.LastBlockStatus(), fg81x::BlockStatus::ChecksumError);
    EXPECT_EQ(received.Log().back(), "*IDN?");
    EXPECT_EQ(received.StrayBytes(), 0u);
  }
}

TEST(CliSerial, TriggerRateCommandsAndIdentityAsTheEditorSendsThem) {
  TempDir dir;
  WriteText(dir / "setup.asc", "FUNC5\r\n  AMPL1.5VP\tOFFS0.25\n");
  ServedGenerator generator = PtyGenerator();
  const std::vector<std::string> line{"--serial", generator.Device(), "--baud", "19200", "-q"};
  const auto run = [&](std::vector<std::string> arguments) {
    arguments.insert(arguments.end(), line.begin(), line.end());
    return RunZepCli(arguments);
  };
  EXPECT_EQ(run({"trigger", "internal", "--rate", "250"}).exitCode, 0);
  EXPECT_EQ(run({"trigger", "mouse", "--fire", "2"}).exitCode, 0);
  EXPECT_EQ(run({"rate", "1000000"}).exitCode, 0);
  EXPECT_EQ(run({"ascii", dir / "setup.asc"}).exitCode, 0);
  const ProgramResult identity = run({"idn"});
  EXPECT_EQ(identity.exitCode, 0) << identity.err;
  EXPECT_EQ(identity.out, generator.Finish().Identity() + "\n");

  const std::string editor = EditorSerialBytes([&](RealClockSession& s) {
    s.toolkit.ExpectForm(FormId::TriggerSource, [](Form& form) {
      form.state.SetText(TriggerRateField, "250");
      return TriggerOkayField;
    });
    s.toolkit.ExpectBox(BoxOf(BoxId::ModelFound, {"FG812"}));
    DispatchCommand(s.session, MenuItemId::Trigger);
    s.toolkit.ExpectForm(FormId::TriggerSource, [](Form& form) {
      ChooseOption(form, TriggerPcMouse);
      return TriggerOkayField;
    });
    s.toolkit.ExpectForm(FormId::TriggerWhenReady, [](Form& form) {
      form.action(1);
      form.action(1);
      return 0;
    });
    DispatchCommand(s.session, MenuItemId::Trigger);
    s.toolkit.ExpectPrompt(PromptId::SampleRate, "1000000");
    DispatchCommand(s.session, MenuItemId::SampleRate);
    s.toolkit.ExpectPrompt(PromptId::FilePattern, dir / "setup.asc")
        .ExpectPicker(dir / "setup.asc", [](const std::vector<std::string>&, int&, int&) { return PickerExit::Okay; });
    AsciiFileRow(s.session);
    // The model is known by now; each zep-cli run asks for it afresh.
    QueryIdentity(s.session.link, s.session.toolkit);
  });
  EXPECT_NE(editor.find("TSRC0\n*TRG\n*TRG\n"), std::string::npos) << editor;
  EXPECT_NE(editor.find("FUNC5\nAMPL1.5VP\nOFFS0.25\n*IDN?\n"), std::string::npos) << editor;
  EXPECT_EQ(generator.Finish().SerialBytes(), editor);
}

TEST(CliSerial, ALineThatCannotBeOpenedIsRefusedWithTheEditorsText) {
  TempDir dir;
  const ProgramResult result = RunZepCli({"local", "--serial", dir / "no-such-tty"});
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_EQ(result.err.rfind("zep-cli: --serial " + (dir / "no-such-tty") + ": Error: Cannot open COM1 (" +
                                 (dir / "no-such-tty") + "): ",
                             0),
            0u)
      << result.err;
}

TEST(CliGpib, SendGivesTheEditorsCommandsOnBothRoutes) {
  TempDir dir;
  const std::string wave = MakeWaveform(dir);
  struct Case {
    GpibRoute route;
    std::vector<std::string> switches;
  };
  const std::vector<Case> cases{{NiGpib, {"--gpib-ni", "FG81X"}}, {CecGpib, {"--gpib-cec", "19"}}};
  for (const Case& c : cases) {
    std::vector<std::string> arguments{"send", wave, "--gpib-library", SimNi488Library};
    arguments.insert(arguments.end(), c.switches.begin(), c.switches.end());
    const ProgramResult sent = RunZepCli(arguments, "", {{"FG81X_SIM_LOG", dir / "cli.log"}});
    ASSERT_EQ(sent.exitCode, 0) << sent.err;
    EXPECT_EQ(sent.err, c.route == NiGpib ? "zep-cli: Note: National card and device FG81X found\n"
                                          : "zep-cli: Note: CEC GPIB card found!.\n");

    SimGpibBench bench;
    OpenSimGpibLink(bench, c.route);
    OpenInEditor(bench.test.toolkit, *bench.test, wave);
    DispatchCommand(*bench.test, MenuItemId::SendWaveform);
    bench.test.toolkit.VerifyDone();
    EXPECT_NE(bench.Log().find("LDWF?0,2000\n"), std::string::npos);
    EXPECT_EQ(ReadText(dir / "cli.log"), bench.Log()) << c.switches[0];
  }
}

// Without an NI-488 library the refusal names every library tried and why
// it failed, so the user knows what to install.
TEST(CliGpib, NoLibraryNamesTheLibrariesTried) {
  Ni488 usual;
  if (usual.Load("")) GTEST_SKIP() << "an NI-488 library is installed: " << usual.LibraryName();
  for (const char* route : {"--gpib-ni", "--gpib-cec"}) {
    SCOPED_TRACE(route);
    const ProgramResult result = RunZepCli({"local", route, route == std::string("--gpib-ni") ? "FG81X" : "19"});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_NE(result.err.find("No GPIB library could be loaded: "), std::string::npos) << result.err;
    for (const std::string& failure : usual.LoadFailures()) {
      EXPECT_NE(result.err.find(failure), std::string::npos) << result.err;
    }
  }
}

// The exit code comes from what the link reports, not from the boxes: a
// refusal the route shows no box for fails as well, named by its outcome.
TEST(CliGpib, AFailedExchangeExitsOneWithItsBoxesOrItsOutcome) {
  TempDir dir;
  const std::string wave = MakeWaveform(dir);
  struct Case {
    const char* fault;
    std::vector<std::string> arguments;
    std::string err;
  };
  const Case cases[] = {
      {"reply-0", {"send", wave, "--gpib-cec", "19"}, "zep-cli: --gpib-cec 19: Error: FG81X not ready!\n"},
      {"reply-0", {"send", wave, "--gpib-ni", "FG81X"}, "zep-cli: --gpib-ni FG81X: Error: FG81X not ready!\n"},
      {"write-fails",
       {"idn", "--gpib-ni", "FG81X"},
       "zep-cli: --gpib-ni FG81X: Error: Cannot ibwrt to fg81X\n"
       "zep-cli: --gpib-ni FG81X: Incorrect I.D. from Generator!\n"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> arguments = c.arguments;
    arguments.insert(arguments.end(), {"--gpib-library", SimNi488Library, "-q"});
    SCOPED_TRACE(c.fault + (" " + arguments[0] + " " + arguments[arguments.size() - 5]));
    const ProgramResult result = RunZepCli(arguments, "", {{"FG81X_SIM_FAULT", c.fault}});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.err, c.err);
    EXPECT_EQ(result.out, "");
  }
}

// The trace's lines without their times, which must be seconds that do not
// go back.
std::vector<std::string> TraceLines(const std::string& text) {
  std::vector<std::string> lines;
  double last = 0.0;
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t end = text.find('\n', start);
    const std::string line = text.substr(start, end - start);
    const std::size_t blank = line.find(' ');
    const double seconds = std::stod(line.substr(0, blank));
    EXPECT_GE(seconds, last) << line;
    last = seconds;
    lines.push_back(line.substr(blank + 1));
    start = end == std::string::npos ? text.size() : end + 1;
  }
  return lines;
}

TEST(CliTrace, EveryExchangeOnEachRouteIsALineOfTheTrace) {
  TempDir dir;
  ServedGenerator generator = PtyGenerator();
  const std::string identity = fg81x::Instrument().Identity();
  struct Case {
    std::vector<std::string> route;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {{"--serial", generator.Device(), "--baud", "19200"},
       {"to serial open", "to serial \"*IDN?\"", "from serial \"" + identity + "\""}},
      {{"--gpib-ni", "FG81X", "--gpib-library", SimNi488Library},
       {"to ni open", "to ni \"*IDN?\"", "from ni \"" + identity + "\\n\""}},
      {{"--gpib-cec", "19", "--gpib-library", SimNi488Library},
       {"to cec open", "to cec \"*IDN?\"", "from cec \"" + identity + "\\n\""}},
      // The same routes by their resources.
      {{"--link", "serial:" + generator.Device() + "?baud=19200"},
       {"to serial open", "to serial \"*IDN?\"", "from serial \"" + identity + "\""}},
      {{"--link", "ni:FG81X", "--gpib-library", SimNi488Library},
       {"to ni open", "to ni \"*IDN?\"", "from ni \"" + identity + "\\n\""}},
      {{"--link", "cec:19", "--gpib-library", SimNi488Library},
       {"to cec open", "to cec \"*IDN?\"", "from cec \"" + identity + "\\n\""}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.route[0]);
    std::vector<std::string> arguments{"idn", "-q", "--trace", dir / "wire.log"};
    arguments.insert(arguments.end(), c.route.begin(), c.route.end());
    const ProgramResult result = RunZepCli(arguments);
    EXPECT_EQ(result.exitCode, 0) << result.err;
    // The identity is printed as one line whatever ends the route's reply.
    EXPECT_EQ(result.out, identity + "\n");
    EXPECT_EQ(TraceLines(ReadText(dir / "wire.log")), c.lines);
  }
  const ProgramResult refused = RunZepCli({"idn", "--trace", dir / "none/wire.log", "--serial", generator.Device()});
  EXPECT_EQ(refused.exitCode, 1);
  EXPECT_EQ(refused.err, "zep-cli: --trace " + (dir / "none/wire.log") + ": No such file or directory\n");
}

// A FIFO without a reader is refused at once, and one with a reader takes
// the trace; a trace that cannot be written fails the run before the
// generator is asked anything.
TEST(CliTrace, AFifoNobodyReadsAndAFullDeviceAreFailures) {
  TempDir dir;
  ServedGenerator generator = PtyGenerator();
  const std::string fifo = dir / "wire.fifo";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  const std::vector<std::string> idn{"idn", "-q", "--serial", generator.Device(), "--trace"};
  const auto run = [&](const std::string& trace) {
    std::vector<std::string> arguments = idn;
    arguments.push_back(trace);
    return RunZepCli(arguments);
  };
  const ProgramResult unread = run(fifo);
  EXPECT_EQ(unread.exitCode, 1);
  EXPECT_EQ(unread.err, "zep-cli: --trace " + fifo + ": a FIFO that no program reads\n");

  const ProgramResult full = run("/dev/full");
  EXPECT_EQ(full.exitCode, 1);
  EXPECT_EQ(full.err, "zep-cli: --trace /dev/full: No space left on device\n");
  EXPECT_EQ(full.out, "");

  const int reader = open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  const ProgramResult read = run(fifo);
  EXPECT_EQ(read.exitCode, 0) << read.err;
  std::string lines;
  ReadAvailable(reader, lines);
  close(reader);
  EXPECT_EQ(TraceLines(lines).size(), 3u) << lines;
  EXPECT_EQ(generator.Finish().Log(), std::vector<std::string>{"*IDN?"});
}

// A value the link form would refuse is a usage error before anything is
// opened: the adapter hears nothing.
TEST(CliLinkSwitches, ABadBusAddressIsRefusedBeforeConnecting) {
  ServedGenerator generator(Transport::Tcp, Dialect::Prologix);
  for (const char* address : {"31", "-1", "x", "", "1e1"}) {
    const ProgramResult refused = RunZepCli({"idn", "--prologix", generator.Device(), "--address", address});
    EXPECT_EQ(refused.exitCode, 2) << address;
    EXPECT_EQ(refused.err, "zep-cli idn: --address must be 0 .. 30\nTry 'zep-cli idn --help'.\n") << address;
  }
  const ProgramResult cec = RunZepCli({"local", "--gpib-cec", "31", "--gpib-library", SimNi488Library});
  EXPECT_EQ(cec.exitCode, 2);
  EXPECT_EQ(cec.err, "zep-cli local: --gpib-cec must be 0 .. 30\nTry 'zep-cli local --help'.\n");
  EXPECT_TRUE(generator.Finish().Log().empty());
  EXPECT_TRUE(generator.Adapter().Commands().empty());
}

// A resource no route takes, or one its route refuses, is a usage error
// that says why, and nothing is opened.
TEST(CliLinkSwitches, ABadResourceIsRefusedBeforeConnecting) {
  ServedGenerator generator(Transport::Tcp, Dialect::Prologix);
  const struct {
    std::string resource;
    std::string why;
  } cases[] = {
      {"gopher://lab", "no route takes it"},
      {"prologix:" + generator.Device() + "?address=31", "address must be 0 .. 30"},
      {"cec:31", "cec: needs a GPIB address 0 .. 30 (cec:19)"},
      {"serial:/dev/null?baud=1200", "baud must be 19200, 9600 or 2400"},
      {"serial:/dev/null?speed=9600", "unknown setting speed"},
  };
  for (const auto& c : cases) {
    const ProgramResult refused = RunZepCli({"idn", "--link", c.resource});
    EXPECT_EQ(refused.exitCode, 2) << c.resource;
    EXPECT_EQ(refused.err, "zep-cli idn: --link " + c.resource + ": " + c.why + "\nTry 'zep-cli idn --help'.\n");
  }
  EXPECT_TRUE(generator.Adapter().Commands().empty());
}

TEST(CliLinkSwitches, TheMousePressesStateTheirLimit) {
  EXPECT_NE(RunZepCli({"trigger", "--help"}).out.find("--fire N                mouse: press TRIGGER! N times, 0 .. 99999"),
            std::string::npos);
  const ProgramResult refused = RunZepCli({"trigger", "mouse", "--fire", "100000", "--serial", "/dev/null"});
  EXPECT_EQ(refused.exitCode, 2);
  EXPECT_EQ(refused.err, "zep-cli trigger: --fire needs a count, 0 .. 99999\nTry 'zep-cli trigger --help'.\n");
}

TEST(CliGpib, ADeviceNotFoundIsRefused) {
  const ProgramResult result = RunZepCli({"local", "--gpib-ni", "OTHER", "--gpib-library", SimNi488Library});
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_EQ(result.err, "zep-cli: --gpib-ni OTHER: Error: Cannot find device OTHER\n");
}

}  // namespace
