#pragma once

#include <string>
#include <vector>

#include "platform/canvas.h"

// Records every text drawn, and fills its cells (8 by 12 pixels a
// character, baseline 2 pixels above the bottom) with the back colour, so the
// canvas shows where text went.
class RecordingTextRenderer : public TextRenderer {
 public:
  struct DrawnText {
    int x;
    int y;
    int angle;
    std::string text;
    int pen;
    int back;
  };
  void Render(Canvas& canvas, int x, int y, int angle, const std::string& text, int pen, int back) override;

  const std::vector<DrawnText>& Texts() const { return texts_; }
  void Clear() { texts_.clear(); }
  // The last text drawn at (x, y), or nullptr.
  const DrawnText* LastAt(int x, int y) const;

 private:
  std::vector<DrawnText> texts_;
};
