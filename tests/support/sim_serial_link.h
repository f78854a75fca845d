#pragma once

#include <atomic>
#include <thread>

#include "app/session.h"
#include "platform/canvas.h"
#include "platform/os.h"
#include "platform/posix_serial_device.h"
#include "sim/instrument.h"
#include "sim/pty_server.h"
#include "support/file_fixture.h"
#include "support/recording_text.h"
#include "support/scripted_toolkit.h"

// A fresh session like TestSession's, but on the machine's own clock, so a
// reply that never comes ends in a real time-out instead of a hang.
struct RealClockSession {
  RealClockSession();

  ScriptedToolkit toolkit;
  RecordingTextRenderer text;
  Canvas canvas;
  PosixOs os;
  Session session;
};

// A simulated generator served on a real pseudo-terminal by a thread of its
// own, and the session's RS-232 link set up to it: COM2 at 19200 baud, the
// link ready, the session's serial device a real POSIX one. baud: when
// above 0, the generator reads no faster than a line of that rate. COM2 is a link
// of a name of its own to the pseudo-terminal, so each generator is on a
// port of its own even when the system hands out a terminal's number again.
// With connect false the link is left for the caller to set up, with
// Resource, once it has put its own device in front of the session's.
class SimSerialLink {
 public:
  static constexpr char Resource[] = "serial:COM2?baud=19200";

  explicit SimSerialLink(Session& session, fg81x::InstrumentOptions options = {}, int baud = 0,
                         bool connect = true);
  ~SimSerialLink();
  SimSerialLink(const SimSerialLink&) = delete;
  SimSerialLink& operator=(const SimSerialLink&) = delete;

  // Stops the server once it has taken every byte already written, so the
  // instrument can be inspected without racing it.
  const fg81x::Instrument& Finish();

 private:
  TempDir portDirectory_;
  fg81x::Instrument instrument_;
  fg81x::PtyServer server_;
  PosixSerialDevice device_;
  std::atomic<bool> stop_{false};
  std::thread thread_;
};
