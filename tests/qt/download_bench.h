#pragma once

#include <QTimer>
#include <cmath>
#include <functional>
#include <vector>

#include "app/link_rows.h"
#include "app/menu_table.h"
#include "app/session.h"
#include "link/download.h"
#include "link/link_result.h"
#include "platform/os.h"
#include "support/sim_serial_link.h"
#include "tests/qt/qt_screen.h"

// The window with a sine of `points` points, ready to be sent to the
// simulated generator on a real pseudo-terminal (COM2, 19200 baud).
struct QtDownloadBench {
  explicit QtDownloadBench(int points) : session(screen.toolkit, screen.canvas, os), link(session) {
    InstallMenuBar(session);
    std::vector<float> volts(static_cast<std::size_t>(points));
    for (std::size_t i = 0; i < volts.size(); ++i) volts[i] = static_cast<float>(std::sin(i * 0.01));
    InstallWaveform(session, volts, 2.0f);
  }

  // Sends the waveform with the user played by `user` every 5 ms meanwhile
  // (the download's wait box lets events through while it polls).
  LinkResult SendWhile(const std::function<void()>& user) {
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, user);
    timer.start(5);
    const LinkResult result = SendWaveformRow(session);
    timer.stop();
    return result;
  }

  QtScreen screen;
  PosixOs os;
  Session session;
  SimSerialLink link;
};
