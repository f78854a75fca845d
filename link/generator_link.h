#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include "link/link_result.h"

// What a block exchange tells its caller on the way, and asks it.
struct BlockHooks {
  // The generator's readiness reply, as read, before the block goes out.
  std::function<void(std::string_view reply)> replied;
  // The bytes of the block that have gone out so far, of total.
  std::function<void(std::size_t sent, std::size_t total)> progress;
  // Asked often while the block goes out; true once the user has asked to
  // stop. The rest of the block then goes out as padding, so the generator
  // leaves block mode refusing it.
  std::function<bool()> cancelled;
  // Once a cancel takes effect: the padding starts at byte `from` of the
  // block, and goes out in about `seconds` (at the line rate, where the
  // route knows one; 0 where it does not). progress goes on counting the
  // whole block.
  std::function<void(std::size_t from, int seconds)> stopping;
  // Asked while the padding goes out; true once the user insists on
  // stopping at once. What is left of the padding is then owed.
  std::function<bool()> abandoned;
};

// The generator at the far end of one route. Every operation returns within
// its route's time limits and reports what happened as a result value; the
// route's own rules (terminators, reply lengths and filters, which failures
// it reports and with which boxes, when it takes the link down) stay inside
// its class. address is the generator's GPIB address, for the routes that
// address it on a bus.
class GeneratorLink {
 public:
  virtual ~GeneratorLink() = default;

  // The route's name in traces ("serial", "ni", "cec", "adapter", "visa",
  // and each added route's own).
  virtual std::string_view Route() const = 0;

  // Sets the route up (opens the port, finds the device or card), and the
  // link settings' ready flag with it.
  virtual LinkResult Open() = 0;
  // Sends one command text.
  virtual LinkResult Send(int address, const std::string& text) = 0;
  // Reads one reply; result.reply is the text to keep as the last reply.
  virtual LinkResult Read(int address) = 0;
  // The download exchange after the load request: reads the readiness reply
  // and, when the generator is ready, sends the block as it is (Cancelled
  // when the user stopped it, BlockPending when it was cut short and the
  // generator waits for the rest).
  virtual LinkResult ExchangeBlock(int address, std::string_view block, const BlockHooks& hooks) = 0;
  // After the commands of one setting: the NI device goes back to local.
  virtual LinkResult EndSettings(int address) = 0;
  // Returns the generator to local control.
  virtual LinkResult GoToLocal(int address) = 0;
  // Gives up the route (the port is free for other programs again).
  virtual void Close() = 0;

  // The bytes a block cut short still owes the generator, and the seconds
  // they take at the line rate (0 when the route knows no rate); none on
  // the routes that end every block themselves.
  virtual std::size_t OwedBytes() const { return 0; }
  virtual int OwedSeconds() const { return 0; }
  // Sends what is owed for at most `seconds`, telling shown the seconds
  // left as they change and asking giveUp between the pieces; true once
  // nothing is owed. What is still owed stays kept for the next program
  // that opens the device.
  virtual bool DeliverOwed(int /*seconds*/, const std::function<void(int secondsLeft)>& /*shown*/,
                           const std::function<bool()>& /*giveUp*/) {
    return true;
  }
};
