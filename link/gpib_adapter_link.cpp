#include "link/gpib_adapter_link.h"

#include <algorithm>

#include "core/number_entry.h"
#include "app/session.h"
#include "core/text_format.h"
#include "link/block_parts.h"
#include "link/dac_scaling.h"
#include "link/owed_block.h"
#include "platform/os.h"
#include "platform/serial_device.h"
#include "platform/toolkit.h"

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
  // The end of a block an earlier run left owed goes first: the adapter is
  // still in the middle of its message.
  std::string ignored;
  owed_ = TakeUpOwed(session_, OwedKey(), ignored);
  const std::size_t due = owed_.size();
  const std::string failure = adapter.Open(settings.adapterDevice, settings.address, version, [&] {
    if (owed_.empty()) return;
    session_.toolkit.OpenWaitBox(-1, -1, SendingOwedText);
    SendOwed(adapter, owed_);
    session_.toolkit.CloseWaitBox();
  });
  if (!failure.empty()) {
    session_.serial->Close();
    return Outcome(LinkOutcome::NotFound, "Error:", failure);
  }
  busAddress_ = settings.address;
  settings.linkReady = 1;
  LinkResult result = Outcome(LinkOutcome::Done, "Note:", "GPIB adapter on " + settings.adapterDevice + ":\n" + version);
  const std::string owedNote = due == 0 ? ignored : OwedSentText(due, owed_.size());
  if (!owedNote.empty()) result.boxes.push_back({"Note:", owedNote});
  return result;
}

std::string GpibAdapterLink::OwedKey() const {
  const LinkSettings& settings = session_.link.settings;
  return Format("adapter %s address %d", settings.adapterDevice.c_str(), settings.address);
}

std::string GpibAdapterLink::SendOwed(GpibAdapter& adapter, std::string& owed) {
  std::size_t taken = 0;
  adapter.SendPart(owed, true, &taken);
  owed.erase(0, taken);
  return KeepOwed(session_, OwedKey(), owed);
}

std::size_t GpibAdapterLink::OwedBytes() const { return owed_.size(); }

bool GpibAdapterLink::DeliverOwed(int seconds, const std::function<void(int secondsLeft)>& shown,
                                  const std::function<bool()>& giveUp) {
  if (owed_.empty() || session_.serial == nullptr || !session_.serial->IsOpen()) return owed_.empty();
  GpibAdapter adapter(*session_.serial, session_.os);
  const std::int64_t until = session_.os.Seconds() + seconds;
  // A piece at a time, each within the adapter's own limit, until the time
  // given has passed.
  while (!owed_.empty() && session_.os.Seconds() < until && !(giveUp && giveUp())) {
    if (shown) shown(static_cast<int>(until - session_.os.Seconds()));
    std::string piece = owed_.substr(0, kPartSize);
    const bool last = piece.size() == owed_.size();
    std::size_t taken = 0;
    adapter.SendPart(piece, last, &taken);
    owed_.erase(0, taken);
    KeepOwed(session_, OwedKey(), owed_);
  }
  return owed_.empty();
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
  // How far the bytes went (the block's, then the padding's once
  // cancelled at paddedFrom), so that what is owed after a part that did not
  // go out whole is known to the byte.
  std::size_t position = 0;
  std::optional<std::size_t> paddedFrom;
  const auto write = [&](std::string_view part, bool last) {
    std::size_t taken = 0;
    failed = adapter.SendPacedPart(part, last, &taken);
    position += taken;
    return failed == LineResult::Done;
  };
  if (!ready.Ok()) {
    // A line that takes no padding takes nothing more: the link goes down.
    const std::string padding = UnreadReplyPadding(block, ready.outcome);
    const bool padded = !padding.empty() && SendInParts(padding, kPartSize, write, {}, {}) == PartsOutcome::Sent;
    if (!padded) session_.link.settings.linkReady = 0;
    return Outcome(ready.outcome, "Error:", Failure(kArrayProblem));
  }
  const std::string readiness = ready.reply->substr(0, kReadinessLength);
  if (hooks.replied) hooks.replied(readiness);
  if (ConvertIntegerText(readiness) == 0) return Outcome(LinkOutcome::NotReady, "Error:", "FG81X not ready!");
  const PartsOutcome sent =
      SendInParts(
          block, kPartSize, write, hooks.progress, hooks.cancelled,
          [&](std::size_t from, int seconds) {
            paddedFrom = from;
            if (hooks.stopping) hooks.stopping(from, seconds);
          },
          hooks.abandoned);
  if (sent == PartsOutcome::Sent) return {};
  if (sent == PartsOutcome::Cancelled) return Outcome(LinkOutcome::Cancelled, "Note:", DownloadCancelledText);
  const std::size_t from = paddedFrom.value_or(position);
  owed_ = BlockPadding(block, from).substr(position - from);
  const std::string unkept = KeepOwed(session_, OwedKey(), owed_);
  // The adapter waits for the rest of the message: nothing else may go out
  // until it has.
  session_.link.settings.linkReady = 0;
  if (sent == PartsOutcome::Abandoned) {
    return Outcome(LinkOutcome::BlockPending, "Error:",
                   AbandonedText(owed_.size(), session_.link.settings.adapterDevice, unkept));
  }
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
