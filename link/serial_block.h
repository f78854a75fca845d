#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "link/generator_link.h"

class Os;
class SerialDevice;

// The download block on a serial line, followed on the wire: progress
// counts the bytes that have left the port (SerialDevice::Unsent), the
// program writes no more than about a quarter of a second of line time
// ahead of them, so a cancel takes effect at once, and the block is done
// when its last byte is out. A line that takes nothing for the time limit
// (os.Seconds(), as every serial wait) has stalled.

enum class SerialBlockOutcome {
  Sent,        // the whole block is out
  Cancelled,   // the user stopped it and the padding went out after it
  Abandoned,   // the user stopped it, then insisted: the padding is owed
  Stalled,     // the line took no byte for the time limit
  LineFailed,  // the line failed (hung up, closed)
};

struct SerialBlockResult {
  SerialBlockOutcome outcome = SerialBlockOutcome::Sent;
  // What the generator still needs to leave block mode (the padding, or the
  // rest of it) when the block was cut short and could not be ended.
  std::string owed;
};

// Sends the block at baud (the line rate it is paced to where the device
// cannot say what it still holds), reporting the bytes that have left the
// port to hooks.progress and asking hooks.cancelled while some of the block
// is still to be written (once all of it is, it can no longer be stopped).
// A cancel is told to hooks.stopping with the seconds the padding takes at
// baud; hooks.abandoned is asked while the padding goes out.
SerialBlockResult SendSerialBlock(SerialDevice& device, Os& os, int baud, int timeoutSeconds,
                                  std::string_view block, const BlockHooks& hooks);

// Sends the bytes owed from a block cut short, as far as the line takes
// them within the time limit; what went out is removed from owed. True once
// nothing is owed. goOn, when given, is asked between the writes: false
// stops the sending there.
bool SendOwedBytes(SerialDevice& device, Os& os, int timeoutSeconds, std::string& owed,
                   const std::function<bool()>& goOn = {});

// The seconds bytes take on a line of baud (8N2), rounded up; 0 for an
// unknown rate.
int LineSeconds(std::size_t bytes, int baud);
