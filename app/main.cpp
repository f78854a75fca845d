#include <QApplication>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/spectrum_view.h"
#include "app/command_loop.h"
#include "app/settings.h"
#include "app/menu_table.h"
#include "app/window_title.h"
#include "core/program_info.h"
#include "app/session.h"
#include "app/session_view.h"
#include "display/layout.h"
#include "display/view_scale.h"
#include "link/link_readout.h"
#include "link/wire_trace.h"
#include "platform/canvas.h"
#include "platform/control_text.h"
#include "platform/any_serial_device.h"
#include "platform/ni488.h"
#include "platform/visa.h"
#include "platform/os.h"
#include "platform/posix_serial_device.h"
#include "platform/private_store.h"
#include "platform/qt/application.h"
#include "platform/qt/main_window.h"
#include "platform/qt/qt_image_encoder.h"
#include "platform/qt/qt_text_renderer.h"
#include "platform/qt/qt_toolkit.h"
#include "platform/qt/settings_file.h"

namespace {

constexpr int kStartWidth = 640;
constexpr int kStartHeight = 480;
// Enough for the plot's size and the window's text size to agree.
constexpr int kSettlingRounds = 8;

// With ZEP_TRACE_STARTUP=1, says how long after the start of main the
// window was first painted.
void TraceFirstPaint(MainWindow& window, std::chrono::steady_clock::time_point start) {
  const char* trace = std::getenv("ZEP_TRACE_STARTUP");
  if (trace == nullptr || std::string(trace) != "1") return;
  window.View().onFirstPaint = [start] {
    const auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::steady_clock::now() - start);
    std::fprintf(stderr, "zep: first paint %lld ms after start\n", static_cast<long long>(elapsed.count()));
  };
}

// The settings this run starts from, and what it says about their file.
// None at all with --no-settings.
SettingsStart ReadSettings(const std::string& path) {
  if (path.empty()) {
    SettingsStart none;
    none.mayWrite = false;
    return none;
  }
  const SettingsFileRead read = ReadSettingsFile(path);
  SettingsStart start = StartFrom(path, read.values, read.unreadable, read.unwritable);
  if (!start.warning.empty()) std::fprintf(stderr, "%s\n", EscapeControls(start.warning).c_str());
  return start;
}

// Writes the settings when they changed in this run and the file may be
// written.
void KeepSettings(const std::string& path, const SettingsStart& start, const RememberedSettings& now) {
  if (!start.mayWrite || now == start.settings) return;
  const std::string failure = WriteSettingsFile(path, ToValues(now));
  if (!failure.empty()) {
    std::fprintf(stderr, "zep: settings file %s %s; the settings of this run are not kept\n",
                 EscapeControls(path).c_str(), failure.c_str());
  }
}

WindowPlace PlaceOf(const QRect& frame) { return {frame.x(), frame.y(), frame.width(), frame.height()}; }

// Fits the canvas to the plot as the window lays it out. The window's text
// takes the size of the plot's, which follows the plot's size, so the two
// settle in turn (the new text and layout come as posted events, handled
// here at once), before anything is drawn.
void FitCanvasToWindow(Canvas& canvas, MainWindow& window) {
  for (int round = 0; round < kSettlingRounds; ++round) {
    const QSize plot = window.View().PixelSize();
    if (plot.width() == canvas.ScreenWidth() && plot.height() == canvas.ScreenHeight()) return;
    FitCanvas(canvas, plot.width(), plot.height());
    window.MatchPlotText();
    QCoreApplication::sendPostedEvents();
  }
}

}  // namespace

int main(int argc, char** argv) {
  const auto start = std::chrono::steady_clock::now();
  const ParsedCommandLine parsed = ParseCommandLine(std::vector<std::string>(argv, argv + argc));
  if (!parsed.error.empty()) {
    std::fprintf(stderr, "zep: %s\nTry 'zep --help'.\n", EscapeControls(parsed.error).c_str());
    return 2;
  }
  if (parsed.options.help) return WriteStandardOutput("zep", HelpText());
  if (parsed.options.version) return WriteStandardOutput("zep", VersionLine("zep"));
  std::unique_ptr<WireTrace> trace;
  if (!parsed.options.traceFile.empty()) {
    std::string reason;
    trace = WireTrace::Create(parsed.options.traceFile, reason);
    if (trace == nullptr) {
      std::fprintf(stderr, "zep: --trace %s: %s\n", EscapeControls(parsed.options.traceFile).c_str(), reason.c_str());
      return 2;
    }
  }
  if (!DisplayAvailable(parsed.toolkitArguments)) {
    std::fputs("Mn Sys Err - FATAL - no valid device detected.\n", stderr);
    return 8;
  }

  // Qt keeps references to these for the whole run.
  std::vector<std::string> toolkitArguments = parsed.toolkitArguments;
  std::vector<char*> qtArgv;
  for (std::string& argument : toolkitArguments) qtArgv.push_back(argument.data());
  qtArgv.push_back(nullptr);
  int qtArgc = static_cast<int>(toolkitArguments.size());
  const auto application = MakeApplication(qtArgc, qtArgv.data());

  Canvas canvas(kStartWidth, kStartHeight, Colour::White);
  QtTextRenderer text;
  canvas.SetTextRenderer(&text);
  MainWindow window(canvas);
  window.FollowTextOf(text);
  window.PlaceTextBy([](const QSize& plot) { return ScaleFor(ComputeLayout(plot.width(), plot.height())).textAdvance; });
  QtToolkit toolkit(window);
  PosixOs os;
  // tcp://HOST:PORT names (a serial device server) go to a socket.
  PosixSerialDevice localSerial;
  AnySerialDevice serial(localSerial);
  // The libraries outlive the session, whose link closes through them.
  Ni488 ni488;
  Visa visa;
  Session session(toolkit, canvas, os);
  session.options = parsed.options;
  const std::string settingsPath =
      parsed.options.noSettings ? "" : parsed.options.settingsFile.empty() ? UserSettingsPath() : parsed.options.settingsFile;
  const SettingsStart settings = ReadSettings(settingsPath);
  ApplySettings(session, settings.settings);
  if (settings.settings.window.Known()) {
    const WindowPlace& place = settings.settings.window;
    window.OpenAt(QRect(place.x, place.y, place.width, place.height));
  }
  session.serial = &serial;
  // Without an NI-488 library the GPIB routes find no device and no card; a
  // library named on the command line that cannot be loaded is worth a word.
  // Likewise the VISA route without a VISA library.
  const auto loadLibraries = [&] {
    if (!ni488.Load(session.options.gpibLibrary) && !session.options.gpibLibrary.empty()) {
      std::fprintf(stderr, "zep: %s\n", EscapeControls(ni488.LoadError()).c_str());
    }
    if (!visa.Load(session.options.visaLibrary) && !session.options.visaLibrary.empty()) {
      std::fprintf(stderr, "zep: %s\n", EscapeControls(visa.LoadError()).c_str());
    }
  };
  // Named ones are loaded at once, so the word comes at the start; the usual
  // ones are looked for once the window is up, before the first command.
  if (!session.options.gpibLibrary.empty() || !session.options.visaLibrary.empty()) {
    loadLibraries();
  } else {
    toolkit.BeforeFirstChoice(loadLibraries);
  }
  session.ni488 = &ni488;
  session.visa = &visa;
  // What a block cut short still owes the generator outlives the run.
  PrivateStore records(PrivateStore::UserDirectory());
  session.records = &records;
  session.link.trace = trace.get();
  toolkit.SetResizeHandler([&](int width, int height) {
    if (width == canvas.ScreenWidth() && height == canvas.ScreenHeight()) return;
    FitCanvas(canvas, width, height);
    RedrawScreen(session);
  });
  QtImageEncoder images(canvas);
  session.images = &images;
  SessionView view(session);
  window.SetControl(&view);
  SessionSpectrum spectrum(session);
  window.SetSpectrumControl(&spectrum);
  TraceFirstPaint(window, start);

  // The window opens first, so that the start screen is drawn once, at the
  // size the window gives the plot; its menu bar is built with the items'
  // states of the start, so it is not laid out again before it shows.
  InstallMenuBar(session);
  UpdateMenuStates(session);
  toolkit.SetTitleSource([&] { return WindowTitle(session); });
  toolkit.SetLinkSource([&] { return LinkReadout(session.link, session.options); });
  toolkit.ShowWindow(session.shell.menuBar);
  FitCanvasToWindow(canvas, window);
  StartUp(session);
  if (!session.options.openFile.empty()) OpenFileAsUndoStep(session, session.options.openFile);
  RunCommandLoop(session, toolkit);

  KeepSettings(settingsPath, settings, CollectSettings(session, PlaceOf(window.geometry())));
  window.hide();
  std::fputs("\nEnd of ZEP Program\n", stdout);
  // A trace that was asked for and could not be written fails the run.
  if (trace != nullptr && !trace->Failure().empty()) {
    std::fprintf(stderr, "zep: --trace %s: %s\n", parsed.options.traceFile.c_str(), trace->Failure().c_str());
    return 1;
  }
  return 0;
}
