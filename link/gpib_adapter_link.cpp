#include "link/gpib_adapter_link.h"

#include <algorithm>

#include "core/number_entry.h"
#include "core/text_catalogue.h"
#include "core/text_format.h"
#include "link/block_parts.h"
#include "link/dac_scaling.h"
#include "link/link_form.h"
#include "link/link_settings.h"
#include "link/owed_block.h"
#include "link/resource_text.h"
#include "platform/os.h"
#include "platform/serial_device.h"
#include "platform/toolkit.h"

namespace {

// The longest readiness reply kept, as on the NI route.
constexpr std::size_t kReadinessLength = 9;
// Bytes of the block escaped and written at once.
constexpr std::size_t kPartSize = 256;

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
  if (!settings_.ready || parts_.serial == nullptr || !parts_.serial->IsOpen()) {
    failure = Outcome(LinkOutcome::NoLink);
    return std::nullopt;
  }
  GpibAdapter adapter(*parts_.serial, parts_.os);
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
  LinkSettings& settings = settings_;
  settings.ready = false;
  busAddress_ = -1;
  if (parts_.serial == nullptr) return Outcome(LinkOutcome::NotFound, BoxId::NoSerialDevices);
  std::string version;
  GpibAdapter adapter(*parts_.serial, parts_.os);
  // The end of a block an earlier run left owed goes first: the adapter is
  // still in the middle of its message.
  std::string ignored;
  owed_ = TakeUpOwed(parts_.records, OwedKey(), ignored);
  const std::size_t due = owed_.size();
  const std::string failure = adapter.Open(device_, settings.address, version, [&] {
    if (owed_.empty()) return;
    OpenWait(parts_.waits, WaitId::SendingOwed);
    SendOwed(adapter, owed_);
    parts_.waits.CloseWaitBox();
  });
  if (!failure.empty()) {
    parts_.serial->Close();
    return Outcome(LinkOutcome::NotFound, BoxOf(BoxId::AdapterFailed, {failure}));
  }
  busAddress_ = settings.address;
  settings.ready = true;
  LinkResult result = Outcome(LinkOutcome::Done, BoxOf(BoxId::AdapterFound, {device_, version}));
  if (due != 0) {
    result.boxes.push_back(OwedSentBox(due, owed_.size()));
  } else if (!ignored.empty()) {
    result.boxes.push_back(BoxOf(BoxId::OwedRecordIgnored, {ignored}));
  }
  return result;
}

std::string GpibAdapterLink::OwedKey() const {
  return Format("adapter %s address %d", device_.c_str(), settings_.address);
}

std::string GpibAdapterLink::SendOwed(GpibAdapter& adapter, std::string& owed) {
  std::size_t taken = 0;
  adapter.SendPart(owed, true, &taken);
  owed.erase(0, taken);
  return KeepOwed(parts_.records, OwedKey(), owed);
}

std::size_t GpibAdapterLink::OwedBytes() const { return owed_.size(); }

bool GpibAdapterLink::DeliverOwed(int seconds, const std::function<void(int secondsLeft)>& shown,
                                  const std::function<bool()>& giveUp) {
  if (owed_.empty() || parts_.serial == nullptr || !parts_.serial->IsOpen()) return owed_.empty();
  GpibAdapter adapter(*parts_.serial, parts_.os);
  const std::int64_t until = parts_.os.Seconds() + seconds;
  // A piece at a time, each within the adapter's own limit, until the time
  // given has passed.
  while (!owed_.empty() && parts_.os.Seconds() < until && !(giveUp && giveUp())) {
    if (shown) shown(static_cast<int>(until - parts_.os.Seconds()));
    std::string piece = owed_.substr(0, kPartSize);
    const bool last = piece.size() == owed_.size();
    std::size_t taken = 0;
    adapter.SendPart(piece, last, &taken);
    owed_.erase(0, taken);
    KeepOwed(parts_.records, OwedKey(), owed_);
  }
  return owed_.empty();
}

BoxContent GpibAdapterLink::Failure(BoxId box) const {
  const bool closed = parts_.serial != nullptr && parts_.serial->ClosedByPeer();
  return closed ? BoxOf(BoxId::ConnectionClosed, {CatalogueBox(box).text}) : BoxOf(box);
}

LinkResult GpibAdapterLink::WriteFailed(LinkOutcome outcome) {
  settings_.ready = false;
  return Outcome(outcome,
                 outcome == LinkOutcome::TimedOut ? BoxOf(BoxId::GpibTimeout) : Failure(BoxId::AdapterLineFailed));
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
  GpibAdapter adapter(*parts_.serial, parts_.os);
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
    if (!padded) settings_.ready = false;
    return Outcome(ready.outcome, Failure(BoxId::ArrayProblem));
  }
  const std::string readiness = ready.reply->substr(0, kReadinessLength);
  if (hooks.replied) hooks.replied(readiness);
  if (ConvertIntegerText(readiness) == 0) return Outcome(LinkOutcome::NotReady, BoxId::GeneratorNotReady);
  const PartsOutcome sent =
      SendInParts(
          block, kPartSize, write, hooks.progress, hooks.cancelled,
          [&](std::size_t from, int seconds) {
            paddedFrom = from;
            if (hooks.stopping) hooks.stopping(from, seconds);
          },
          hooks.abandoned);
  if (sent == PartsOutcome::Sent) return {};
  if (sent == PartsOutcome::Cancelled) return Outcome(LinkOutcome::Cancelled, BoxId::DownloadCancelled);
  const std::size_t from = paddedFrom.value_or(position);
  owed_ = BlockPadding(block, from).substr(position - from);
  const std::string unkept = KeepOwed(parts_.records, OwedKey(), owed_);
  // The adapter waits for the rest of the message: nothing else may go out
  // until it has.
  settings_.ready = false;
  if (sent == PartsOutcome::Abandoned) {
    return Outcome(LinkOutcome::BlockPending, AbandonedBox(owed_.size(), device_, unkept));
  }
  return Outcome(OutcomeOf(failed), Failure(BoxId::ArrayProblem));
}

LinkResult GpibAdapterLink::GoToLocal(int address) {
  LinkResult failure;
  std::optional<GpibAdapter> adapter = Ready(address, failure);
  if (!adapter) return failure;
  const LineResult sent = adapter->GoToLocal();
  return sent == LineResult::Done ? LinkResult{} : WriteFailed(OutcomeOf(sent));
}

void GpibAdapterLink::Close() {
  if (parts_.serial != nullptr) parts_.serial->Close();
}

namespace {

constexpr char kScheme[] = "prologix:";
constexpr char kDefaultAddress[] = "19";

class PrologixRoute : public Route {
 public:
  std::string_view Name() const override { return "prologix"; }
  std::string_view ResourceHelp() const override { return "prologix:DEVICE?address=N (DEVICE may be tcp://HOST:PORT)"; }
  bool Claims(std::string_view resource) const override { return resource.starts_with(kScheme); }
  std::string Parse(std::string_view resource, LinkFormAnswer& answer) const override {
    const std::optional<ResourceText> text = SplitResource(resource, kScheme);
    if (!text || text->body.empty()) return "prologix: needs the adapter's device (prologix:/dev/ttyUSB0)";
    if (std::string unknown = UnknownKey(*text, {"address", "baud"}); !unknown.empty()) return unknown;
    const std::string address = text->Value("address").value_or(kDefaultAddress);
    if (!IsBusAddressText(address)) return "address must be 0 .. 30";
    // The device server's rate stays in the device's name.
    const std::optional<std::string> baud = text->Value("baud");
    const std::string device = baud ? text->body + "?baud=" + *baud : text->body;
    answer = {{LinkItemGpib, LinkItemAdapter}, {{LinkItemAdapterDevice, device}, {LinkItemAddress, address}}};
    return "";
  }
  std::string Print(const FormState& state) const override {
    const std::string& device = state.Text(LinkItemAdapterDevice);
    const char* joint = device.find('?') == std::string::npos ? "?" : "&";
    return kScheme + device + joint + "address=" + state.Text(LinkItemAddress);
  }
  bool Chosen(const FormState& state) const override { return state.On(LinkItemGpib) && state.On(LinkItemAdapter); }
  void Take(const FormState& state) override { device_ = state.Text(LinkItemAdapterDevice); }
  std::string Readout(const ProgramOptions&, int address) const override {
    return Format("GPIB adapter %s address %d", device_.c_str(), address);
  }
  std::vector<std::string> CommandLineWords(const ProgramOptions&, int address) const override {
    return {"--prologix", device_, "--address", std::to_string(address)};
  }
  std::unique_ptr<GeneratorLink> MakeLink(const LinkParts& parts, LinkSettings& settings) override {
    return std::make_unique<GpibAdapterLink>(parts, settings, device_);
  }

 private:
  std::string device_;
};

}  // namespace

std::unique_ptr<Route> MakePrologixRoute() { return std::make_unique<PrologixRoute>(); }
