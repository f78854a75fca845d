#include "link/gpib_adapter_link.h"

#include <algorithm>

#include "core/number_entry.h"
#include "core/session.h"
#include "link/block_parts.h"
#include "link/dac_scaling.h"
#include "platform/serial_device.h"

namespace {

// The longest readiness reply kept, as on the NI route.
constexpr std::size_t kReadinessLength = 9;
// Bytes of the block escaped and written at once.
constexpr std::size_t kPartSize = 256;
constexpr char kArrayProblem[] = "Problems sending array fg81X";

}  // namespace

LinkOutcome GpibAdapterLink::OutcomeOf(LineResult result) const {
  switch (result) {
    case LineResult::Done: return LinkOutcome::Done;
    case LineResult::TimedOut: return LinkOutcome::TimedOut;
    case LineResult::Failed: break;
  }
  return LinkOutcome::LineFailed;
}

std::optional<GpibAdapter> GpibAdapterLink::Ready(int address, LinkResult& failure) {
  if (session_.link.settings.linkReady != 1 || session_.serial == nullptr || !session_.serial->IsOpen()) {
    failure = Outcome(LinkOutcome::NoLink);
    return std::nullopt;
  }
  GpibAdapter adapter(*session_.serial, session_.os);
  if (address != busAddress_) {
    const LineResult addressed = adapter.Address(address);
    if (addressed != LineResult::Done) {
      failure = WriteFailed(OutcomeOf(addressed));
      return std::nullopt;
    }
    busAddress_ = address;
  }
  return adapter;
}

LinkResult GpibAdapterLink::Open() {
  LinkSettings& settings = session_.link.settings;
  settings.linkReady = 0;
  busAddress_ = -1;
  if (session_.serial == nullptr) return Outcome(LinkOutcome::NotFound, "Error:", "No serial devices in this program");
  std::string version;
  GpibAdapter adapter(*session_.serial, session_.os);
  const std::string failure = adapter.Open(settings.adapterDevice, settings.address, version);
  if (!failure.empty()) {
    session_.serial->Close();
    return Outcome(LinkOutcome::NotFound, "Error:", failure);
  }
  busAddress_ = settings.address;
  settings.linkReady = 1;
  return Outcome(LinkOutcome::Done, "Note:", "GPIB adapter on " + settings.adapterDevice + ":\n" + version);
}

std::string GpibAdapterLink::Failure(const char* text) const {
  const bool closed = session_.serial != nullptr && session_.serial->ClosedByPeer();
  return closed ? std::string(text) + "\n" + ConnectionClosedText : text;
}

LinkResult GpibAdapterLink::WriteFailed(LinkOutcome outcome) {
  session_.link.settings.linkReady = 0;
  return Outcome(outcome, "Error:",
                 outcome == LinkOutcome::TimedOut ? std::string("GPIB Timeout or FG81X not listening")
                                                  : Failure("The GPIB adapter's line failed"));
}

LinkResult GpibAdapterLink::Send(int address, const std::string& text) {
  LinkResult failure;
  std::optional<GpibAdapter> adapter = Ready(address, failure);
  if (!adapter) return failure;
  const LineResult sent = adapter->Send(text);
  return sent == LineResult::Done ? LinkResult{} : WriteFailed(OutcomeOf(sent));
}

LinkResult GpibAdapterLink::Read(int address) {
  LinkResult failure;
  std::optional<GpibAdapter> adapter = Ready(address, failure);
  if (!adapter) return failure;
  std::string reply;
  LinkResult result = Outcome(OutcomeOf(adapter->Read(reply)));
  result.reply = reply;
  return result;
}

LinkResult GpibAdapterLink::ExchangeBlock(int address, std::string_view block, const BlockHooks& hooks) {
  const LinkResult ready = Read(address);
  if (!ready.reply) return ready;
  GpibAdapter adapter(*session_.serial, session_.os);
  LineResult failed = LineResult::Done;
  const auto write = [&](std::string_view part, bool last) {
    failed = adapter.SendPacedPart(part, last);
    return failed == LineResult::Done;
  };
  if (!ready.Ok()) {
    // The generator may be waiting for the block: padding, which it
    // refuses, ends it; one that is not takes it for a message it does not
    // know. A line that takes no padding takes nothing more: the link goes
    // down.
    const bool padded = ready.outcome != LinkOutcome::LineFailed &&
                        SendInParts(BlockPadding(block, 0), kPartSize, write, {}, {}) == PartsOutcome::Sent;
    if (!padded) session_.link.settings.linkReady = 0;
    return Outcome(ready.outcome, "Error:", Failure(kArrayProblem));
  }
  const std::string readiness = ready.reply->substr(0, kReadinessLength);
  if (hooks.replied) hooks.replied(readiness);
  if (ConvertIntegerText(readiness) == 0) return Outcome(LinkOutcome::NotReady, "Error:", "FG81X not ready!");
  const PartsOutcome sent = SendInParts(block, kPartSize, write, hooks.progress, hooks.cancelled);
  if (sent == PartsOutcome::Sent) return {};
  if (sent == PartsOutcome::Cancelled) return Outcome(LinkOutcome::Cancelled, "Note:", DownloadCancelledText);
  session_.link.settings.linkReady = 0;
  return Outcome(OutcomeOf(failed), "Error:", Failure(kArrayProblem));
}

LinkResult GpibAdapterLink::GoToLocal(int address) {
  LinkResult failure;
  std::optional<GpibAdapter> adapter = Ready(address, failure);
  if (!adapter) return failure;
  const LineResult sent = adapter->GoToLocal();
  return sent == LineResult::Done ? LinkResult{} : WriteFailed(OutcomeOf(sent));
}

void GpibAdapterLink::Close() {
  if (session_.serial != nullptr) session_.serial->Close();
}
