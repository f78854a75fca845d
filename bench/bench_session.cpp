#include "bench_session.h"

#include "platform/graphics.h"

BenchSession::BenchSession(int width, int height) : canvas(width, height, Colour::White) {
  session = std::make_unique<Session>(toolkit, canvas, os);
}
