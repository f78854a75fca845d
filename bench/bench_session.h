#pragma once

#include <memory>

#include "app/session.h"
#include "platform/canvas.h"
#include "platform/os.h"
#include "support/answering_toolkit.h"

// A session with no user (every prompt is cancelled, boxes are only
// recorded) on a canvas of the given size, drawing no text. For timing the
// work behind the dialogs.
struct BenchSession {
  BenchSession(int width, int height);

  AnsweringToolkit toolkit;
  Canvas canvas;
  PosixOs os;
  std::unique_ptr<Session> session;
};

// The longest waveform, ten periods of a 4 Vpp sine, as the download
// benchmarks send it.
void InstallDownloadSine(Waveform& waveform);
