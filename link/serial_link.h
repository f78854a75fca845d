#pragma once

#include <array>
#include <string>

#include "link/generator_link.h"
#include "link/route.h"
#include "link/serial_block.h"

class SerialDevice;
struct LinkSettings;

// The ports the RS-232 route may choose: COM1 or COM2 (the devices the
// program's options name), or a device named in the form's "Port device:".
enum class SerialPort { None, Com1, Com2, Device };

// What the link form chose for the RS-232 route.
struct SerialChoice {
  SerialPort port = SerialPort::None;
  std::string device;  // the "Port device:" entry: a device path, or tcp://HOST:PORT
  int baud = 0;        // 19200, 9600, 2400; 0 when none was chosen
};

// The serial channel, kept from one link to the next: the port and speed
// last programmed (none and 0 until one has been chosen) and the last line
// read, without white space.
struct SerialChannelState {
  SerialPort port = SerialPort::None;
  int baud = 0;
  std::array<char, 80> serialReply{};
  // The end of a block that was cut short, owed to the generator before any
  // other byte (link/serial_block.h), and the device it is owed on; empty
  // when none is owed.
  std::string owedPadding;
  std::string owedDevice;
};

// The RS-232 route, on the program's SerialDevice. Every wait for the line
// is bounded: it fails when the seconds clock (parts.os.Seconds()) reads
// more than SerialTimeoutSeconds past the reading taken when the wait began,
// so after 3 to 4 seconds. Until a port has been programmed once (and while
// its device is not open) every operation fails at once. Once a wait for
// the line to take bytes has run out, and until it takes one again (or the
// port is set up anew), every wait is one look: the writes fail at once, and
// a read takes only what has come. Commands and the block go out whether or
// not the link is marked ready.
inline constexpr int SerialTimeoutSeconds = 3;
// Longest reply kept in serialReply; the rest of a longer line is dropped.
inline constexpr int SerialReplyLength = 79;

class SerialLink : public GeneratorLink {
 public:
  SerialLink(const LinkParts& parts, LinkSettings& settings, const SerialChoice& chosen, SerialChannelState& channel)
      : parts_(parts), settings_(settings), chosen_(chosen), channel_(channel) {}

  std::string_view Route() const override { return "serial"; }
  // Opens the chosen port's device (COM1 and COM2 are the devices of
  // parts.options, a device port the form's "Port device:" entry) at the
  // chosen baud. No port chosen programs the port chosen before again, and
  // does nothing when none has been; a baud other than 19200, 9600 or 2400
  // keeps the previous speed. A device that cannot be opened is reported
  // with an "Error:" box naming the port, its device and the reason, and
  // leaves the link not ready.
  LinkResult Open() override;
  // The text (up to a zero byte, if any) and one line feed; the rest of the
  // text is dropped, without a box, when the line takes no byte for the time
  // limit. Input that arrived before it is dropped first, so a stale reply is
  // not taken for the answer to this command. While the end of a block is
  // owed (on this port's device), it goes out first; when it cannot, the
  // command is not sent and an "Error:" box says the generator still waits
  // for it.
  LinkResult Send(int address, const std::string& text) override;
  // One reply line into the channel's serialReply: its characters
  // other than white space, at most SerialReplyLength (the rest of a longer
  // line is read and dropped). Line feeds before any such character do not
  // end the line. Done, with the line as the reply, when one arrived; on a
  // time-out the characters received so far stay in serialReply and the
  // last reply is kept.
  LinkResult Read(int address) override;
  // Reads the readiness reply and, when it converts to the integer 1, sends
  // the block, nothing after it, following the wire (link/serial_block.h).
  // Otherwise shows the SyncError box with the reply as its text;
  // no block goes out, but when no reply could be read in time the block's
  // padding does (UnreadReplyPadding), so a generator that took the load
  // request does not wait for a block. A cancel ends the block with padding and a "Note:"
  // box. The transfer stops with an "Error:" box when the line takes no byte
  // for the time limit or fails; the end of the block is then owed.
  LinkResult ExchangeBlock(int address, std::string_view block, const BlockHooks& hooks) override;
  LinkResult EndSettings(int) override { return {}; }
  LinkResult GoToLocal(int) override { return {}; }
  void Close() override;
  // What a block cut short still owes, kept per device (link/owed_block.h):
  // taken up by Open from an earlier run and sent first.
  std::size_t OwedBytes() const override;
  int OwedSeconds() const override;
  bool DeliverOwed(int seconds, const std::function<void(int secondsLeft)>& shown,
                   const std::function<bool()>& giveUp) override;

 private:
  // The owed record's key for the port's device.
  std::string OwedKey() const;
  // The device of the port programmed: COM1's, COM2's, or the form's.
  const std::string& PortDevice() const;
  // The device when a port has been programmed and its device is open.
  SerialDevice* OpenDevice() const;
  // The box the user is shown for a line that failed during a transfer.
  BoxId LineFailedBox() const;
  // Writes all bytes; fails when the line takes no byte for the time limit.
  LinkOutcome WriteBounded(std::string_view bytes);
  // Keeps what is owed now in the program's store; empty, or why it
  // cannot.
  std::string KeepOwedPadding();
  // After the device opened: sends what an earlier run left owed on it,
  // with a "Note:" box saying so.
  LinkResult SendOwedFromBefore();
  // Sends the end of a block owed from before; BlockPending with its box
  // when the line does not take it.
  LinkResult SendOwedPadding();
  // Sends a block's bytes following the wire (link/serial_block.h); what a
  // block cut short still owes is then kept (unkept: empty, or why it could
  // not be).
  SerialBlockOutcome SendBlockBytes(std::string_view bytes, const BlockHooks& hooks, std::string& unkept);
  // Once the line has stalled, whether it takes the first owed byte at the
  // first look (it is then taken off owed); true while it has not stalled.
  bool TakesOwedByte(SerialDevice& device, std::string& owed);

  LinkParts parts_;
  LinkSettings& settings_;
  const SerialChoice& chosen_;
  SerialChannelState& channel_;
  // A wait for the line to take bytes ran out, and it has taken none since:
  // the next waits are one look each, so a dead line costs one time limit,
  // not one per command. Setting the port up again ends it.
  bool stalled_ = false;
};
