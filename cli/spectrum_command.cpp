// zep-cli spectrum: the line spectrum of a waveform file as the editor's
// Analyze / Spectrum pane computes it, as CSV, as the pane's picture (PNG,
// drawn by the plot module) or as the readouts in JSON.

#include <string>

#include "cli/cli_run.h"
#include "cli/module_loader.h"
#include "cli/plot_image.h"
#include "cli/spectrum_output.h"
#include "cli/subcommands.h"
#include "platform/os.h"
#include "synth/spectrum.h"

namespace {

constexpr const char* kName = "spectrum";

bool EndsWith(const std::string& text, const std::string& end) {
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

int RunSpectrum(const ParsedSwitches& parsed) {
  if (parsed.operands.size() != 1) return UsageError(kName, "needs one FILE");
  SpectrumPaneState state;
  state.played = parsed.Has("played");
  state.window = SpectrumWindow::Rectangular;
  if (parsed.Has("window")) {
    const std::optional<SpectrumWindow> window = WindowNamed(parsed.Value("window"));
    if (!window) {
      return UsageError(kName, "--window needs rectangular, hann, blackman-harris or flat-top, not \"" +
                                   parsed.Value("window") + "\"");
    }
    state.window = *window;
  }
  const std::string output = parsed.Has("output") ? parsed.Value("output") : std::string(StandardStreamName);
  const bool png = EndsWith(output, ".png");
  if (!png && output != StandardStreamName && !EndsWith(output, ".csv")) {
    return UsageError(kName, "-o needs a name ending in .csv or .png (\"-\": CSV on standard output)");
  }
  const bool json = parsed.Has("json");
  if (png) {
    const auto draw =
        reinterpret_cast<decltype(&ZepCliDrawSpectrum)>(LoadModuleEntry(kPlotModule, "ZepCliDrawSpectrum"));
    return draw(parsed.operands[0].c_str(), output.c_str(), state.played, static_cast<int>(state.window), json,
                parsed.Has("quiet"));
  }
  CliRun run(parsed.Has("quiet"));
  const SpectrumPicture picture = FileSpectrum(run, parsed.operands[0], state);
  if (json) {
    PrintSpectrumJson(picture);
    if (!parsed.Has("output")) return 0;
  }
  const std::string failure = run.os.WriteFileReplacingInPieces(
      output, [&picture](const PieceWriter& write) { WriteSpectrumCsv(picture.spectrum, write); });
  if (!failure.empty()) Fail(output + ": was not saved: " + failure);
  return 0;
}

}  // namespace

Subcommand SpectrumSubcommand() {
  return {kName,
          "FILE",
          "write the line spectrum of a waveform file (Analyze menu)",
          {{"played", 0, "", "the spectrum as played: the DAC codes of the download,\nwith the hold's sin(x)/x envelope"},
           {"window", 0, "W", "weigh the record by a window: rectangular (default: none),\nhann, blackman-harris or flat-top"},
           {"json", 0, "", "print the readouts (fundamental, harmonics, THD, SFDR,\nnoise floor, DC) as JSON on standard output"},
           {"output", 'o', "FILE", "the lines as CSV (.csv, \"-\": standard output, the\ndefault) or the pane as PNG (.png)"},
           QuietSwitch()},
          "The generator repeats the record, so its output is a line spectrum at\n"
          "k * Fs / N, k = 0 .. N/2: the record's DFT, exact with no window. Levels\n"
          "are in dBV (RMS); with --json and no -o only the readouts are printed.\n",
          RunSpectrum};
}
