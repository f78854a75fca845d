#include "quiet_toolkit.h"

#include "platform/graphics.h"

MenuChoice QuietToolkit::RunMenuBar(const MenuBar&) { return MakeMenuChoice(0, 3); }

BenchSession::BenchSession(int width, int height) : canvas(width, height, Colour::White) {
  session = std::make_unique<Session>(toolkit, canvas, os);
}
