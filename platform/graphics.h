#pragma once

#include <string>

// The graphics calls the display draws with: a pen and a back colour from the
// standard 16-colour palette, a pen position, lines, pixels and text drawn at
// the pen position (left end on the baseline).
class Graphics {
 public:
  virtual ~Graphics() = default;
  virtual void SetPenColour(int colour) = 0;
  virtual void SetBackColour(int colour) = 0;
  virtual void MovePen(int x, int y) = 0;
  virtual void DrawLineTo(int x, int y) = 0;
  virtual void PlotPixel(int x, int y) = 0;
  virtual int ReadPixel(int x, int y) const = 0;
  virtual void DrawText(const std::string& text) = 0;
  // Tenths of a degree; 2700 runs the text downward.
  virtual void SetTextAngle(int tenths) = 0;
  virtual void HidePointer() = 0;
  virtual void ShowPointer() = 0;
  virtual int ScreenWidth() const = 0;
  virtual int ScreenHeight() const = 0;
  // False for a screen on which nothing is drawn: texts need not be made.
  virtual bool Shows() const { return true; }
};

// Palette indices used by the program.
namespace Colour {
inline constexpr int Black = 0;
inline constexpr int Blue = 1;
inline constexpr int Red = 4;
inline constexpr int LightGrey = 7;
inline constexpr int LightRed = 12;
inline constexpr int White = 15;
}  // namespace Colour
