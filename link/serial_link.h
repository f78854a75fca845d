#pragma once

#include "link/generator_link.h"
#include "link/serial_block.h"

class SerialDevice;
struct Session;

// The RS-232 route, on the session's SerialDevice. Every wait for the line
// is bounded: it fails when the seconds clock (session.os.Seconds()) reads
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
  explicit SerialLink(Session& session) : session_(session) {}

  std::string_view Route() const override { return "serial"; }
  // Opens the chosen port's device (COM1 and COM2 are the devices of
  // session.options, port 3 the form's "Port:" entry, settings.portDevice)
  // from comPort and baudCode of the link settings. A comPort other than
  // 1, 2 or 3 programs the port chosen before again, and
  // does nothing when none has been; a baudCode other than 192, 96 or 24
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
  // One reply line into session.link.serial.serialReply: its characters
  // other than white space, at most SerialReplyLength (the rest of a longer
  // line is read and dropped). Line feeds before any such character do not
  // end the line. Done, with the line as the reply, when one arrived; on a
  // time-out the characters received so far stay in serialReply and the
  // last reply is kept.
  LinkResult Read(int address) override;
  // Reads the readiness reply and, when it converts to the integer 1, sends
  // the block, nothing after it, following the wire (link/serial_block.h).
  // Otherwise shows "RS232 Sync Error: Try again" with the reply as its text;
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
  // Keeps what is owed now in the session's store; empty, or why it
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

  Session& session_;
  // A wait for the line to take bytes ran out, and it has taken none since:
  // the next waits are one look each, so a dead line costs one time limit,
  // not one per command. Setting the port up again ends it.
  bool stalled_ = false;
};
