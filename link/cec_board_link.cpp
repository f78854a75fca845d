#include "link/cec_board_link.h"

#include "core/number_entry.h"
#include "core/text_format.h"
#include "link/block_parts.h"
#include "link/link_form.h"
#include "link/link_settings.h"
#include "link/resource_text.h"
#include "platform/ni488.h"

namespace {

// The firmware's receive routine fills at most the length of the text it is
// given: a reply is received into 49 blanks.
constexpr std::size_t kReplyLength = 49;
// The bytes of a block sent with one array transmit.
constexpr std::size_t kBlockPart = 1024;

std::string ListenerMessages(int address) { return Format("UNT UNL MTA LISTEN %d", address); }

// Appends next's boxes to total and keeps total's outcome, or next's when
// total's was Done.
void Append(LinkResult& total, const LinkResult& next) {
  KeepFirstFailure(total, next);
  total.boxes.insert(total.boxes.end(), next.boxes.begin(), next.boxes.end());
}

}  // namespace

std::optional<CecCard> CecBoardLink::Ready() const {
  if (parts_.ni488 == nullptr || board_ < 0 || !settings_.ready) return std::nullopt;
  return CecCard{parts_.ni488, board_};
}

LinkResult CecBoardLink::Report(int address, int status) {
  if (status == CecOk) return {};
  if (status == CecTimeout) {
    settings_.ready = false;
    return Outcome(LinkOutcome::TimedOut, BoxId::GpibTimeout);
  }
  return Outcome(LinkOutcome::LineFailed, BoxOf(BoxId::CecStatus, {std::to_string(address), std::to_string(status)}));
}

LinkResult CecBoardLink::Transmit(const CecCard& card, int address, std::string_view messages,
                                  std::optional<std::string_view> data) {
  return Report(address, CecTransmit(card, messages, data));
}

LinkResult CecBoardLink::Open() {
  const std::optional<CecCard> card = parts_.ni488 != nullptr ? FindCecBoard(*parts_.ni488) : std::nullopt;
  if (!card) {
    settings_.ready = false;
    return Outcome(LinkOutcome::NotFound, BoxOf(BoxId::NoCecCard, {MissingLibraryLines(parts_.ni488)}));
  }
  board_ = card->board;
  settings_.ready = true;
  LinkResult result = Outcome(LinkOutcome::Done, BoxId::CecCardFound);
  CecInitialise(*card, CecOwnAddress, CecSystemController);
  Append(result, Transmit(*card, settings_.address, "IFC DCL"));
  return result;
}

LinkResult CecBoardLink::Send(int address, const std::string& text) {
  const std::optional<CecCard> card = Ready();
  if (!card) return Outcome(LinkOutcome::NoLink);
  return Transmit(*card, address, ListenerMessages(address), text);
}

LinkResult CecBoardLink::Read(int address) {
  const std::optional<CecCard> card = Ready();
  if (!card) return Outcome(LinkOutcome::NoLink);
  LinkResult result = Transmit(*card, address, Format("UNT UNL MLA TALK %d", address));
  std::string reply(kReplyLength, ' ');
  int count = 0;
  Append(result, Report(address, CecReceive(*card, reply, count)));
  result.reply = reply;
  return result;
}

LinkResult CecBoardLink::ExchangeBlock(int address, std::string_view block, const BlockHooks& hooks) {
  LinkResult result = Read(address);
  // A time-out of the read has taken the link down.
  if (!settings_.ready) return result;
  const std::string readiness = result.reply.value_or("");
  if (hooks.replied) hooks.replied(readiness);
  if (ConvertIntegerText(readiness.c_str()) == 0) {
    Append(result, Outcome(LinkOutcome::NotReady, BoxId::GeneratorNotReady));
    return result;
  }
  const std::optional<CecCard> card = Ready();
  Append(result, Transmit(*card, address, ListenerMessages(address)));
  // The block goes in parts with EOI on the last alone, so a cancel can
  // still end it with padding; the firmware's status is not examined.
  const auto write = [&](std::string_view part, bool last) {
    CecArrayTransmit(*card, part, last);
    return true;
  };
  if (SendInParts(block, kBlockPart, write, hooks.progress, hooks.cancelled, hooks.stopping) == PartsOutcome::Cancelled) {
    Append(result, Outcome(LinkOutcome::Cancelled, BoxId::DownloadCancelled));
  }
  return result;
}

LinkResult CecBoardLink::GoToLocal(int address) {
  const std::optional<CecCard> card = Ready();
  if (!card) return Outcome(LinkOutcome::NoLink);
  return Transmit(*card, address, "REN");
}

namespace {

constexpr char kScheme[] = "cec:";

class CecRoute : public Route {
 public:
  std::string_view Name() const override { return "cec"; }
  std::string_view ResourceHelp() const override { return "cec:ADDRESS (behind the CEC card, 0 .. 30)"; }
  bool Claims(std::string_view resource) const override { return resource.starts_with(kScheme); }
  std::string Parse(std::string_view resource, LinkFormAnswer& answer) const override {
    const std::optional<ResourceText> text = SplitResource(resource, kScheme);
    if (!text || !IsBusAddressText(text->body)) return "cec: needs a GPIB address 0 .. 30 (cec:19)";
    if (std::string unknown = UnknownKey(*text, {}); !unknown.empty()) return unknown;
    answer = {{LinkItemGpib, LinkItemCec}, {{LinkItemAddress, text->body}}};
    return "";
  }
  std::string Print(const FormState& state) const override { return kScheme + state.Text(LinkItemAddress); }
  bool Chosen(const FormState& state) const override { return state.On(LinkItemGpib) && state.On(LinkItemCec); }
  void Take(const FormState&) override {}
  std::string Readout(const ProgramOptions&, int address) const override {
    return Format("GPIB CEC address %d", address);
  }
  std::vector<std::string> CommandLineWords(const ProgramOptions&, int address) const override {
    return {"--gpib-cec", std::to_string(address)};
  }
  std::unique_ptr<GeneratorLink> MakeLink(const LinkParts& parts, LinkSettings& settings) override {
    return std::make_unique<CecBoardLink>(parts, settings, board_);
  }

 private:
  int board_ = -1;
};

}  // namespace

std::unique_ptr<Route> MakeCecRoute() { return std::make_unique<CecRoute>(); }
