#include <cstdlib>
#include <string>

#include "cli/module_loader.h"
#include "cli/plot_image.h"
#include "cli/subcommands.h"

namespace {

constexpr int kMinSide = 320;
constexpr int kMaxSide = 4096;

// "WxH" within kMinSide .. kMaxSide each.
bool ParseSize(const std::string& text, int& width, int& height) {
  char* end = nullptr;
  const long w = std::strtol(text.c_str(), &end, 10);
  if (end == text.c_str() || *end != 'x') return false;
  const char* rest = end + 1;
  const long h = std::strtol(rest, &end, 10);
  if (end == rest || *end != '\0') return false;
  if (w < kMinSide || w > kMaxSide || h < kMinSide || h > kMaxSide) return false;
  width = static_cast<int>(w);
  height = static_cast<int>(h);
  return true;
}

int RunPlot(const ParsedSwitches& parsed) {
  if (parsed.operands.size() != 1) return UsageError("plot", "needs one FILE");
  if (!parsed.Has("output")) return UsageError("plot", "needs -o PLOT.png or PLOT.svg (\"-\": standard output)");
  int width = 640;
  int height = 480;
  if (parsed.Has("size") && !ParseSize(parsed.Value("size"), width, height)) {
    return UsageError("plot", "--size needs WIDTHxHEIGHT, each 320 .. 4096");
  }
  const auto draw = reinterpret_cast<decltype(&ZepCliDrawPlot)>(LoadModuleEntry(kPlotModule, "ZepCliDrawPlot"));
  return draw(parsed.operands[0].c_str(), parsed.Value("output").c_str(), width, height, parsed.Has("quiet"));
}

}  // namespace

Subcommand PlotSubcommand() {
  return {"plot",
          "FILE",
          "draw the editor's plot of a waveform file as a PNG or SVG image",
          {{"size", 0, "WxH", "the plot's size in pixels (default 640x480)"},
           {"output", 'o', "PLOT.png", "where to write the image: SVG when the name ends in .svg,\nelse PNG (\"-\": standard output, PNG)"},
           QuietSwitch()},
          "The image shows what the editor's window shows after File / Open, as\n"
          "File / Export Image writes it.\n",
          RunPlot};
}
