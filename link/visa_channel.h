#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "link/visa_resource.h"
#include "platform/visa.h"

// One VISA session with the generator. GPIB (and other message-based)
// resources follow the NI route's rules: messages without terminator, END
// with the last byte, replies of at most 45 bytes as the generator sent
// them. Serial ports and sockets follow the serial dialect: a line feed
// after each command and replies read up to the line feed.
inline constexpr std::uint32_t VisaTimeoutMilliseconds = 3000;
inline constexpr std::size_t VisaReplyLength = 45;

class VisaChannel {
 public:
  explicit VisaChannel(Visa& library) : library_(library) {}
  ~VisaChannel() { Close(); }
  VisaChannel(const VisaChannel&) = delete;
  VisaChannel& operator=(const VisaChannel&) = delete;

  // Opens the resource (closing the session before) and sets it up; a
  // serial port at baud, 8N2, RTS/CTS. Empty on success, else what went
  // wrong, for the user, the library's status text included.
  std::string Open(const std::string& resource, int baud);
  bool IsOpen() const { return session_ != 0; }
  VisaResourceKind Kind() const { return kind_; }

  // A command (and in the serial dialect its line feed).
  ViStatus SendCommand(std::string_view text);
  // A part of a block, nothing after it; on a GPIB resource the last part
  // ends the message (END with its last byte), the others do not.
  ViStatus SendPart(std::string_view bytes, bool last);
  // One reply: in the serial dialect its characters other than white space
  // up to the line feed after them (at most 79); else the bytes as sent, at
  // most VisaReplyLength.
  ViStatus Read(std::string& reply);
  // Go To Local on GPIB resources; nothing on the others.
  ViStatus GoToLocal();
  void Close();

  std::string StatusText(ViStatus status) { return library_.StatusText(session_, status); }

 private:
  ViStatus Write(std::string_view bytes);

  Visa& library_;
  ViSession manager_ = 0;
  ViSession session_ = 0;
  VisaResourceKind kind_ = VisaResourceKind::Gpib;
  bool sendEnd_ = true;  // END goes with the last byte of a write
};
