// Feeds arbitrary bytes to the serial channel as what the generator sends:
// the readiness reply of a download, then reply lines read one after another
// and taken as the generator's identity. Every reply kept is a C string of at
// most 79 characters without white space, and every read ends.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "app/link_rows.h"
#include "app/session.h"
#include "fuzz/fuzz_toolkit.h"
#include "link/command_channel.h"
#include "link/dac_scaling.h"
#include "link/link_factory.h"
#include "link/serial_route.h"
#include "platform/canvas.h"
#include "tests/support/fake_os.h"
#include "tests/support/fake_serial_device.h"

namespace {

void CheckReply(const std::array<char, 80>& reply) {
  const std::size_t length = strnlen(reply.data(), reply.size());
  if (length > SerialReplyLength) __builtin_trap();
  for (std::size_t i = 0; i < length; ++i) {
    const char c = reply[i];
    if (c == ' ' || (c >= '\t' && c <= '\r')) __builtin_trap();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  AnsweringToolkit toolkit = AcceptingToolkit();
  static Canvas canvas(640, 480, 15);
  FakeOs os;
  FakeSerialDevice device;
  device.incoming.assign(reinterpret_cast<const char*>(data), size);
  // Waiting for a byte that is not there lets the clock run.
  device.idle = [&os] { ++os.now; };
  Session session(toolkit, canvas, os);
  session.serial = &device;
  session.options.com2Device = "fuzz";
  const LinkSettings& link = session.link.settings;
  if (!ConnectResourceRow(session, "serial:COM2?baud=19200").Ok()) __builtin_trap();
  SerialChannelState& channel = static_cast<SerialRoute&>(*session.link.routes.Named("serial")).Channel();

  const std::int16_t block[9] = {-2048, 2047, 0, 1, -1, 100, -100, 7, 0};
  ShowBoxes(toolkit, session.link.active->ExchangeBlock(link.address, BlockBytes(block, 9), {}));
  CheckReply(channel.serialReply);
  // Every line ends with a line feed or a time-out; both use up input or
  // the clock, so the loop ends.
  for (int line = 0; line < 64 && !device.incoming.empty(); ++line) {
    ReadReply(session.link, session.toolkit, link.address);
    CheckReply(channel.serialReply);
    StoreReply(session.link.identityText, ReplyString(session.link.replyText));
    session.link.settings.model = GeneratorModel::None;
    IdentifyGenerator(session.link, session.toolkit);
  }
  return 0;
}
