#include "link/ni_device_link.h"

#include <algorithm>
#include <array>

#include "core/number_entry.h"
#include "link/block_parts.h"
#include "link/link_form.h"
#include "link/link_settings.h"
#include "link/resource_text.h"
#include "platform/ni488.h"

namespace {

// The most a reply read may bring, and the buffer it is read into.
constexpr long kReplyReadCount = 45;
constexpr std::size_t kReadBufferSize = 100;
// The longest readiness reply read.
constexpr long kReadinessLength = 9;
// The bytes of a block written at once.
constexpr std::size_t kBlockPart = 1024;

bool Failed(const Ni488& library) { return (library.Status() & IbstaErr) != 0; }

}  // namespace

Ni488* NiDeviceLink::Ready() const { return settings_.ready ? parts_.ni488 : nullptr; }

LinkResult NiDeviceLink::Open() {
  const std::string& name = state_.deviceName;
  state_.descriptor = parts_.ni488 != nullptr ? parts_.ni488->ibfind(name) : -1;
  settings_.ready = false;
  if (state_.descriptor < 0) {
    return Outcome(LinkOutcome::NotFound, BoxOf(BoxId::NoNiDevice, {name, MissingLibraryLines(parts_.ni488)}));
  }
  if ((parts_.ni488->ibclr(state_.descriptor) & IbstaErr) != 0) {
    return Outcome(LinkOutcome::LineFailed, BoxOf(BoxId::NiDeviceInaccessible, {name}));
  }
  settings_.ready = true;
  return Outcome(LinkOutcome::Done, BoxOf(BoxId::NiDeviceFound, {name}));
}

LinkResult NiDeviceLink::Send(int, const std::string& text) {
  Ni488* library = Ready();
  if (library == nullptr) return Outcome(LinkOutcome::NoLink);
  library->ibwrt(state_.descriptor, text.data(), static_cast<long>(text.size()));
  if (!Failed(*library)) return {};
  settings_.ready = false;
  return Outcome(LinkOutcome::LineFailed, BoxId::NiWriteFailed);
}

LinkResult NiDeviceLink::Read(int) {
  Ni488* library = Ready();
  if (library == nullptr) return Outcome(LinkOutcome::NoLink);
  std::array<char, kReadBufferSize> buffer{};
  library->ibrd(state_.descriptor, buffer.data(), kReplyReadCount);
  const long count = std::clamp<long>(library->Count(), 0, kReplyReadCount);
  LinkResult result = Outcome(Failed(*library) ? LinkOutcome::TimedOut : LinkOutcome::Done);
  result.reply = std::string(buffer.data(), static_cast<std::size_t>(count));
  return result;
}

LinkResult NiDeviceLink::ExchangeBlock(int, std::string_view block, const BlockHooks& hooks) {
  Ni488* library = Ready();
  if (library == nullptr) return Outcome(LinkOutcome::NoLink);
  const int device = state_.descriptor;
  char reply[kReadinessLength];
  library->ibrd(device, reply, kReadinessLength);
  if (Failed(*library)) return Outcome(LinkOutcome::TimedOut, BoxId::ArrayProblem);
  const long received = std::clamp(library->Count(), 0L, kReadinessLength);
  const std::string readiness(reply, static_cast<std::size_t>(received));
  if (hooks.replied) hooks.replied(readiness);
  if (ConvertIntegerText(readiness) == 0) return Outcome(LinkOutcome::NotReady, BoxId::GeneratorNotReady);
  // The block goes in parts with EOI on the last alone, so a cancel can
  // still end it with padding; the device's end mode is set only around a
  // block of more than one part.
  bool endOff = false;
  const auto write = [&](std::string_view part, bool last) {
    if (last == endOff) {
      library->ibeot(device, last ? 1 : 0);
      endOff = !last;
    }
    library->ibwrt(device, part.data(), static_cast<long>(part.size()));
    return !Failed(*library);
  };
  switch (SendInParts(block, kBlockPart, write, hooks.progress, hooks.cancelled, hooks.stopping)) {
    case PartsOutcome::Sent: return {};
    case PartsOutcome::Cancelled: return Outcome(LinkOutcome::Cancelled, BoxId::DownloadCancelled);
    case PartsOutcome::Failed: break;
  }
  if (endOff) library->ibeot(device, 1);
  // A block that did not go out is reported like a failed reply, so the
  // user does not take the download for done.
  return Outcome(LinkOutcome::LineFailed, BoxId::ArrayProblem);
}

LinkResult NiDeviceLink::GoToLocal(int) {
  Ni488* library = Ready();
  if (library == nullptr) return Outcome(LinkOutcome::NoLink);
  library->ibloc(state_.descriptor);
  return {};
}

namespace {

constexpr char kScheme[] = "ni:";

class NiRoute : public Route {
 public:
  std::string_view Name() const override { return "ni"; }
  std::string_view ResourceHelp() const override { return "ni:NAME (the NI-488 device NAME)"; }
  bool Claims(std::string_view resource) const override { return resource.starts_with(kScheme); }
  std::string Parse(std::string_view resource, LinkFormAnswer& answer) const override {
    const std::optional<ResourceText> text = SplitResource(resource, kScheme);
    if (!text || text->body.empty()) return "ni: needs a device name (ni:FG81X)";
    if (std::string unknown = UnknownKey(*text, {}); !unknown.empty()) return unknown;
    answer = {{LinkItemGpib, LinkItemNational}, {{LinkItemDevice, text->body}}};
    return "";
  }
  std::string Print(const FormState& state) const override { return kScheme + state.Text(LinkItemDevice); }
  bool Chosen(const FormState& state) const override { return state.On(LinkItemGpib) && state.On(LinkItemNational); }
  void Take(const FormState& state) override { state_.deviceName = state.Text(LinkItemDevice); }
  std::string Readout(const ProgramOptions&, int) const override { return "GPIB National device " + state_.deviceName; }
  std::vector<std::string> CommandLineWords(const ProgramOptions&, int) const override {
    return {"--gpib-ni", state_.deviceName};
  }
  std::unique_ptr<GeneratorLink> MakeLink(const LinkParts& parts, LinkSettings& settings) override {
    return std::make_unique<NiDeviceLink>(parts, settings, state_);
  }

 private:
  NiDeviceState state_;
};

}  // namespace

std::unique_ptr<Route> MakeNiRoute() { return std::make_unique<NiRoute>(); }
