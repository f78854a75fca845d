#include "support/sim_serial_link.h"

#include <unistd.h>

#include <gtest/gtest.h>

#include "app/link_rows.h"
#include "platform/graphics.h"

RealClockSession::RealClockSession() : canvas(640, 480, Colour::White), session(toolkit, canvas, os) {
  canvas.SetTextRenderer(&text);
}

SimSerialLink::SimSerialLink(Session& session, fg81x::InstrumentOptions options, int baud, bool connect)
    : instrument_(std::move(options)), server_(instrument_, baud) {
  const std::string error = server_.Open();
  EXPECT_EQ(error, "") << "the simulated generator's pseudo-terminal";
  thread_ = std::thread([this] { server_.Serve(stop_, 5); });
  session.serial = &device_;
  const std::string port = portDirectory_ / "com2";
  EXPECT_EQ(symlink(server_.DeviceName().c_str(), port.c_str()), 0);
  session.options.com2Device = port;
  if (connect) EXPECT_TRUE(ConnectResourceRow(session, Resource).Ok());
}

SimSerialLink::~SimSerialLink() { Finish(); }

const fg81x::Instrument& SimSerialLink::Finish() {
  stop_ = true;
  if (thread_.joinable()) thread_.join();
  return instrument_;
}
