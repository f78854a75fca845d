#include <algorithm>

#include "core/text_format.h"
#include "display/layout.h"
#include "display/plot.h"
#include "display/view_scale.h"
#include "model/waveform.h"
#include "platform/graphics.h"

namespace {

// The longest Min or Max text: "Max=-10.0000V".
constexpr std::size_t kLongestExtremeText = 13;

void TextAt(Graphics& graphics, int x, int y, const std::string& text) {
  graphics.MovePen(x, y);
  graphics.DrawText(text);
}

}  // namespace

void DrawStatusPanel(Graphics& graphics, const Waveform& waveform, const PlotScale& plot, PlotWindow window) {
  if (!graphics.Shows()) return;
  graphics.HidePointer();
  const ScreenLayout layout = ComputeLayout(graphics.ScreenWidth(), graphics.ScreenHeight());
  const int ru = layout.ru, cu = layout.cu;
  graphics.SetBackColour(BackgroundColour(graphics));

  const int upperLine = ru + ru / 8;
  const int lowerLine = 9 * ru + 3 * (ru / 4);
  graphics.SetPenColour(Colour::Red);
  TextAt(graphics, cu / 2 + cu / 4, upperLine,
         !waveform.isDc() ? Format("Amplitude=%-7.4fVpp ", static_cast<double>(waveform.amplitudeVpp()))
                            : std::string("Amplitude=0.0000Vpp "));
  TextAt(graphics, 6 * cu + cu / 2, lowerLine, Format("Waveform Length=%-5d", waveform.pointCount()));
  if (waveform.pointCount() != 0) {
    TextAt(graphics, 6 * cu + cu / 2, upperLine, Format("Max=%-7.4fV", static_cast<double>(waveform.maxVolts())));
    TextAt(graphics, 4 * cu + cu / 4, upperLine, Format("Min=%-7.4fV", static_cast<double>(waveform.minVolts())));
    graphics.SetPenColour(Colour::Blue);
    TextAt(graphics, cu / 4, ru + ru / 2, Format("%-6.3f", static_cast<double>(plot.topVolts)));
    TextAt(graphics, cu / 4, 9 * ru, Format("%-6.3f", static_cast<double>(plot.bottomVolts)));
  } else {
    const std::string blanks(14, ' ');
    TextAt(graphics, 4 * cu + cu / 4, upperLine, blanks);
    TextAt(graphics, 6 * cu + cu / 4, upperLine, blanks);
    // The Max text starts a quarter column right of its blanks, which end
    // short of its last letters where a letter is narrower than an eighth of
    // a column: its own cells are blanked as well.
    TextAt(graphics, 6 * cu + cu / 2, upperLine, std::string(kLongestExtremeText, ' '));
    graphics.SetPenColour(Colour::Blue);
    TextAt(graphics, cu / 4, ru + ru / 2, Format("%-7s", "       "));
    TextAt(graphics, cu / 4, 9 * ru, Format("%-7s", "       "));
  }
  graphics.SetPenColour(Colour::Blue);
  TextAt(graphics, cu / 2, lowerLine, Format("Min=%-5d", window.first));
  TextAt(graphics, 10 * cu, lowerLine, Format("Max=%-5d", window.end));
  TextAt(graphics, 2 * cu + cu / 2, lowerLine, Format("Points Displayed=%-5d", window.end - window.first));
  // The file name ends at the window's edge, with an ellipsis when cut;
  // the blanks first clear the longest name shown before.
  const int fileX = 9 * cu - ru / 8;
  const int nameColumns = (graphics.ScreenWidth() - fileX) / ScaleFor(layout).textAdvance - 6;
  TextAt(graphics, fileX, upperLine, "File= " + std::string(std::max(13, nameColumns), ' '));
  TextAt(graphics, fileX, upperLine, Format("File= %-12s", FitToColumns(waveform.fileName, nameColumns).c_str()));
  TextAt(graphics, cu / 4, 4 * ru, Format("%-8s", plot.scaleLabel.c_str()));
  graphics.SetTextAngle(2700);
  TextAt(graphics, cu / 2, 7 * ru, "VOLTS");
  graphics.SetTextAngle(0);
  graphics.ShowPointer();
}
