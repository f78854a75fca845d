#pragma once

#include <cstdint>
#include <string>

struct Session;

// The RS-232 channel to the generator, on the session's SerialDevice. Every
// wait for the line is bounded: it fails when the seconds clock
// (session.os.Seconds()) reads more than SerialTimeoutSeconds past the
// reading taken when the wait began, so after 3 to 4 seconds. Until a port
// has been programmed once (and while its device is not open) every
// operation fails at once.
inline constexpr int SerialTimeoutSeconds = 3;
// Longest reply kept in serialReply; the rest of a longer line is dropped.
inline constexpr int SerialReplyLength = 79;

// Opens the chosen port's device (COM1 and COM2 are the devices of
// session.options) from comPort and baudCode of the link settings. A comPort
// other than 1 or 2 programs the port chosen before again, and does nothing
// when none has been; a baudCode other than 192, 96 or 24 keeps the previous
// speed. Returns false when the device could not be opened, after an
// "Error:" box naming the port, its device and the reason.
bool InitSerialPort(Session& session);

// Sends the text (up to a zero byte, if any) and one line feed. 1 when all
// was sent; 0 when the line took no byte for the time limit or failed, the
// rest of the text then unsent. No message.
int SerialWriteLine(Session& session, const std::string& text);

// Reads one reply line into session.link.serial.serialReply: its characters
// other than white space, at most SerialReplyLength (the rest of a longer
// line is read and dropped). Line feeds before any such character do not end
// the line. 1 when a line arrived; 0 on time-out (the characters received so
// far are then kept), or at once when there is no port.
int SerialReadLine(Session& session);

// The waveform download's binary block: reads the generator's readiness
// reply and, when it converts to the integer 1, sends the words low byte
// first, nothing after them. Otherwise shows "RS232 Sync Error: Try again"
// with the reply as its text and sends nothing. The transfer stops with an
// "Error:" box when the line takes no byte for the time limit or fails.
// While the block goes out it reports its progress with UpdateWaitBox (the
// caller has the wait box open). Either way the caller goes on with its next
// step.
void SerialSyncAndWriteBlock(Session& session, const std::int16_t* block, int wordCount);

// The text in serialReply.
std::string SerialReplyText(const Session& session);
