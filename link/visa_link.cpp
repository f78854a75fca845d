#include "link/visa_link.h"

#include "core/number_entry.h"
#include "core/text_format.h"
#include "link/block_parts.h"
#include "link/link_form.h"
#include "link/link_settings.h"
#include "link/resource_text.h"

namespace {

// The longest readiness reply kept on the GPIB rules, as on the NI route.
constexpr std::size_t kReadinessLength = 9;
// Bytes of the block handed to the library at once.
constexpr std::size_t kPartSize = 256;

// A serial resource runs at the form's baud, at the default when none is
// chosen.
int LineBaud(int chosen) { return chosen != 0 ? chosen : DefaultLinkBaud; }

LinkOutcome OutcomeOf(ViStatus status) {
  if (!ViFailed(status)) return LinkOutcome::Done;
  return status == ViErrorTimeout ? LinkOutcome::TimedOut : LinkOutcome::LineFailed;
}

}  // namespace

VisaChannel* VisaLink::Ready() {
  return settings_.ready && channel_ != nullptr && channel_->IsOpen() ? channel_.get() : nullptr;
}

LinkResult VisaLink::Failed(ViStatus status, BoxId box, bool takeDown) {
  if (takeDown) settings_.ready = false;
  return Outcome(OutcomeOf(status), BoxOf(box, {channel_->StatusText(status)}));
}

LinkResult VisaLink::Open() {
  settings_.ready = false;
  if (parts_.visa == nullptr) return Outcome(LinkOutcome::NotFound, BoxId::NoVisaLibrary);
  channel_ = std::make_unique<VisaChannel>(*parts_.visa);
  const std::string failure = channel_->Open(chosen_.resource, LineBaud(chosen_.baud));
  if (!failure.empty()) return Outcome(LinkOutcome::NotFound, BoxOf(BoxId::VisaOpenFailed, {failure}));
  settings_.ready = true;
  return Outcome(LinkOutcome::Done, BoxOf(BoxId::VisaOpened, {chosen_.resource}));
}

LinkResult VisaLink::Send(int, const std::string& text) {
  VisaChannel* channel = Ready();
  if (channel == nullptr) return Outcome(LinkOutcome::NoLink);
  const ViStatus status = channel->SendCommand(text);
  if (!ViFailed(status)) return {};
  return Failed(status, BoxId::VisaSendFailed, true);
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
    return Outcome(ViFailed(read) ? OutcomeOf(read) : LinkOutcome::NotReady, BoxOf(BoxId::SyncError, {reply}));
  }
  if (!serial && ViFailed(read)) return Failed(read, BoxId::VisaArrayFailed, false);
  if (!serial && ConvertIntegerText(reply) == 0) return Outcome(LinkOutcome::NotReady, BoxId::GeneratorNotReady);
  ViStatus failed = ViSuccess;
  const PartsOutcome sent = SendInParts(
      block, kPartSize,
      [&](std::string_view part, bool last) {
        failed = channel->SendPart(part, last);
        return !ViFailed(failed);
      },
      hooks.progress, hooks.cancelled, hooks.stopping);
  if (sent == PartsOutcome::Sent) return {};
  if (sent == PartsOutcome::Cancelled) return Outcome(LinkOutcome::Cancelled, BoxId::DownloadCancelled);
  return Failed(failed, BoxId::VisaArrayFailed, true);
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

namespace {

constexpr char kScheme[] = "visa:";

class VisaRoute : public Route {
 public:
  std::string_view Name() const override { return "visa"; }
  std::string_view ResourceHelp() const override { return "visa:RESOURCE?baud=N (GPIB0::19::INSTR, ASRL...)"; }
  bool Claims(std::string_view resource) const override { return resource.starts_with(kScheme); }
  std::string Parse(std::string_view resource, LinkFormAnswer& answer) const override {
    const std::optional<ResourceText> text = SplitResource(resource, kScheme);
    if (!text || text->body.empty()) return "visa: needs a resource (visa:GPIB0::19::INSTR)";
    if (std::string unknown = UnknownKey(*text, {"baud"}); !unknown.empty()) return unknown;
    const int baud = ResourceBaud(text->Value("baud"));
    if (baud == 0) return BaudRefusal;
    answer = {{LinkItemVisa, BaudField(baud)}, {{LinkItemResource, text->body}}};
    return "";
  }
  std::string Print(const FormState& state) const override {
    const int baud = ChosenBaud(state);
    return kScheme + state.Text(LinkItemResource) + (baud != 0 && baud != 9600 ? Format("?baud=%d", baud) : "");
  }
  bool Chosen(const FormState& state) const override { return state.On(LinkItemVisa); }
  void Take(const FormState& state) override {
    chosen_.resource = state.Text(LinkItemResource);
    chosen_.baud = ChosenBaud(state);
  }
  std::string Readout(const ProgramOptions&, int) const override { return "VISA " + chosen_.resource; }
  std::vector<std::string> CommandLineWords(const ProgramOptions&, int) const override {
    return {"--visa", chosen_.resource};
  }
  std::unique_ptr<GeneratorLink> MakeLink(const LinkParts& parts, LinkSettings& settings) override {
    return std::make_unique<VisaLink>(parts, settings, chosen_);
  }

 private:
  VisaChoice chosen_;
};

}  // namespace

std::unique_ptr<Route> MakeVisaRoute() { return std::make_unique<VisaRoute>(); }
