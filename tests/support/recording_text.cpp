/*
 * Keeps drawn texts in order and paints their cells, so tests can check both wording and place.
 */
#include "support/recording_text.h"

void RecordingTextRenderer::Render(Canvas& canvas, int x, int y, int angle, const std::string& text, int pen,
                                   int back) {
  texts_.push_back({x, y, angle, text, pen, back});
  // Text at an angle is recorded but leaves the canvas untouched.
  if (angle != 0) return;
  const int width = 8 * static_cast<int>(text.size());
  // For y = 20 this fills rows 11 to 22.
  for (int row = y - 9; row <= y + 2; ++row) {
    for (int column = x; column < x + width; ++column) canvas.Put(column, row, back);
  }
}

// Searches newest first; the pointer holds only until the next Render or Clear.
const RecordingTextRenderer::DrawnText* RecordingTextRenderer::LastAt(int x, int y) const {
  for (auto it = texts_.rbegin(); it != texts_.rend(); ++it) {
    if (it->x == x && it->y == y) return &*it;
  }
  return nullptr;
}
