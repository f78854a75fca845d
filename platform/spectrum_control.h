#pragma once

#include <optional>

class Canvas;

// What the spectrum pane of the window asks of the program: whether it is
// open, its picture, the pointer over it and its keys. Pixels are canvas
// pixels.
class SpectrumControl {
 public:
  virtual ~SpectrumControl() = default;
  virtual bool Open() const = 0;
  // Draws the pane to fill the canvas (of the size the pane is shown at),
  // when what it shows changed since it last drew.
  virtual void Draw(Canvas& canvas) = 0;
  // The pointer's column over the pane; nullopt when it left.
  virtual void PointerAt(std::optional<int> x) = 0;
  // A key pressed while the pane is open: true when it was the pane's.
  virtual bool Key(char key) = 0;
};
