#include "link/visa_link.h"

#include "core/number_entry.h"
#include "app/session.h"
#include "link/block_parts.h"

namespace {

// The longest readiness reply kept on the GPIB rules, as on the NI route.
constexpr std::size_t kReadinessLength = 9;
// Bytes of the block handed to the library at once.
constexpr std::size_t kPartSize = 256;

int BaudOfCode(int code) {
  switch (code) {
    case 192: return 19200;
    case 24: return 2400;
    default: return 9600;
  }
}

LinkOutcome OutcomeOf(ViStatus status) {
  if (!ViFailed(status)) return LinkOutcome::Done;
  return status == ViErrorTimeout ? LinkOutcome::TimedOut : LinkOutcome::LineFailed;
}

}  // namespace

VisaChannel* VisaLink::Ready() {
  return session_.link.settings.linkReady == 1 && channel_ != nullptr && channel_->IsOpen() ? channel_.get() : nullptr;
}

LinkResult VisaLink::Failed(ViStatus status, const std::string& lead, bool takeDown) {
  if (takeDown) session_.link.settings.linkReady = 0;
  return Outcome(OutcomeOf(status), "Error:", lead + "\n" + channel_->StatusText(status));
}

LinkResult VisaLink::Open() {
  LinkSettings& settings = session_.link.settings;
  settings.linkReady = 0;
  if (session_.visa == nullptr) return Outcome(LinkOutcome::NotFound, "Error:", "No VISA library in this program");
  channel_ = std::make_unique<VisaChannel>(*session_.visa);
  const std::string failure = channel_->Open(settings.visaResource, BaudOfCode(settings.baudCode));
  if (!failure.empty()) return Outcome(LinkOutcome::NotFound, "Error:", failure);
  settings.linkReady = 1;
  return Outcome(LinkOutcome::Done, "Note:", "VISA resource " + settings.visaResource + " opened");
}

LinkResult VisaLink::Send(int, const std::string& text) {
  VisaChannel* channel = Ready();
  if (channel == nullptr) return Outcome(LinkOutcome::NoLink);
  const ViStatus status = channel->SendCommand(text);
  if (!ViFailed(status)) return {};
  return Failed(status, "Cannot send to FG81X:", true);
}

LinkResult VisaLink::Read(int) {
  VisaChannel* channel = Ready();
  if (channel == nullptr) return Outcome(LinkOutcome::NoLink);
  std::string reply;
  const ViStatus status = channel->Read(reply);
  LinkResult result = Outcome(OutcomeOf(status));
  // The serial dialect keeps the last reply when none came.
  if (result.Ok() || !SpeaksSerialDialect(channel->Kind())) result.reply = reply;
  return result;
}

LinkResult VisaLink::ExchangeBlock(int, std::string_view block, const BlockHooks& hooks) {
  VisaChannel* channel = Ready();
  if (channel == nullptr) return Outcome(LinkOutcome::NoLink);
  const bool serial = SpeaksSerialDialect(channel->Kind());
  std::string reply;
  const ViStatus read = channel->Read(reply);
  if (!serial) reply = reply.substr(0, kReadinessLength);
  if (hooks.replied) hooks.replied(reply);
  if (serial && (ViFailed(read) || ConvertIntegerText(reply) != 1)) {
    return Outcome(ViFailed(read) ? OutcomeOf(read) : LinkOutcome::NotReady, "RS232 Sync Error: Try again", reply);
  }
  if (!serial && ViFailed(read)) return Failed(read, "Problems sending array fg81X", false);
  if (!serial && ConvertIntegerText(reply) == 0) return Outcome(LinkOutcome::NotReady, "Error:", "FG81X not ready!");
  ViStatus failed = ViSuccess;
  const PartsOutcome sent = SendInParts(
      block, kPartSize,
      [&](std::string_view part, bool last) {
        failed = channel->SendPart(part, last);
        return !ViFailed(failed);
      },
      hooks.progress, hooks.cancelled, hooks.stopping);
  if (sent == PartsOutcome::Sent) return {};
  if (sent == PartsOutcome::Cancelled) return Outcome(LinkOutcome::Cancelled, "Note:", DownloadCancelledText);
  return Failed(failed, "Problems sending array fg81X", true);
}

LinkResult VisaLink::EndSettings(int address) {
  VisaChannel* channel = Ready();
  if (channel == nullptr || SpeaksSerialDialect(channel->Kind())) return {};
  return GoToLocal(address);
}

LinkResult VisaLink::GoToLocal(int) {
  VisaChannel* channel = Ready();
  if (channel == nullptr) return Outcome(LinkOutcome::NoLink);
  channel->GoToLocal();
  return {};
}

void VisaLink::Close() {
  if (channel_ != nullptr) channel_->Close();
}
