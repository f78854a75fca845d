#include "link/visa_channel.h"

#include <algorithm>
#include <array>

#include "link/serial_reply.h"

namespace {

// Bytes handed to the library at once.
constexpr std::size_t kChunk = 256;
// What one read of a serial reply may bring.
constexpr std::size_t kReadSize = 80;

}  // namespace

std::string VisaChannel::Open(const std::string& resource, int baud) {
  Close();
  if (!library_.Loaded()) return library_.LoadError();
  ViStatus status = library_.viOpenDefaultRM(&manager_);
  if (ViFailed(status)) {
    const std::string text = library_.StatusText(0, status);
    manager_ = 0;
    return "No VISA resource manager: " + text;
  }
  status = library_.viOpen(manager_, resource, VisaTimeoutMilliseconds, &session_);
  if (ViFailed(status)) {
    const std::string text = library_.StatusText(manager_, status);
    session_ = 0;
    Close();
    return "Cannot open " + resource + ": " + text;
  }
  kind_ = KindOfVisaResource(resource);
  sendEnd_ = true;
  for (const VisaSetting& setting : VisaSessionSettings(kind_, baud, VisaTimeoutMilliseconds)) {
    status = library_.viSetAttribute(session_, setting.attribute, setting.value);
    if (ViFailed(status)) {
      const std::string text = StatusText(status);
      Close();
      return "Cannot set up " + resource + ": " + text;
    }
  }
  return "";
}

void VisaChannel::Close() {
  if (session_ != 0) library_.viClose(session_);
  if (manager_ != 0) library_.viClose(manager_);
  session_ = manager_ = 0;
}

ViStatus VisaChannel::Write(std::string_view bytes) {
  if (!IsOpen()) return ViErrorNotSupported;
  std::size_t sent = 0;
  do {
    const std::size_t n = std::min(kChunk, bytes.size() - sent);
    std::uint32_t written = 0;
    const ViStatus status =
        library_.viWrite(session_, bytes.data() + sent, static_cast<std::uint32_t>(n), &written);
    sent += written;
    if (ViFailed(status)) return status;
    if (written == 0 && n > 0) return ViErrorTimeout;
  } while (sent < bytes.size());
  return ViSuccess;
}

ViStatus VisaChannel::SendCommand(std::string_view text) {
  return SpeaksSerialDialect(kind_) ? Write(std::string(text) + "\n") : SendPart(text, true);
}

ViStatus VisaChannel::SendPart(std::string_view bytes, bool last) {
  if (!IsOpen()) return ViErrorNotSupported;
  if (!SpeaksSerialDialect(kind_) && sendEnd_ != last) {
    const ViStatus status = library_.viSetAttribute(session_, ViAttrSendEndEnable, last ? 1 : 0);
    if (ViFailed(status)) return status;
    sendEnd_ = last;
  }
  return Write(bytes);
}

ViStatus VisaChannel::Read(std::string& reply) {
  reply.clear();
  if (!IsOpen()) return ViErrorNotSupported;
  std::array<char, std::max(kReadSize, VisaReplyLength)> buffer{};
  if (!SpeaksSerialDialect(kind_)) {
    std::uint32_t got = 0;
    const ViStatus status = library_.viRead(session_, buffer.data(), VisaReplyLength, &got);
    reply.assign(buffer.data(), std::min<std::size_t>(got, VisaReplyLength));
    return status;
  }
  // The serial dialect's reply: up to the line feed after its first
  // character, white space dropped.
  SerialReplyFilter filter;
  for (;;) {
    std::uint32_t got = 0;
    const ViStatus status = library_.viRead(session_, buffer.data(), static_cast<std::uint32_t>(buffer.size()), &got);
    bool ended = false;
    for (std::uint32_t i = 0; i < got && !ended; ++i) ended = filter.Take(buffer[i]);
    reply = filter.Text();
    if (ended || ViFailed(status)) return ended ? ViSuccess : status;
  }
}

ViStatus VisaChannel::GoToLocal() {
  if (!IsOpen()) return ViErrorNotSupported;
  if (kind_ != VisaResourceKind::Gpib) return ViSuccess;
  return library_.viGpibControlREN(session_, ViGpibRenAddressGtl);
}
