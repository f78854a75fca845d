#include "link/cec_board_link.h"

#include "core/number_entry.h"
#include "app/session.h"
#include "core/text_format.h"
#include "link/block_parts.h"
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
  const LinkState& link = session_.link;
  if (session_.ni488 == nullptr || link.cecBoard < 0 || link.settings.linkReady != 1) return std::nullopt;
  return CecCard{session_.ni488, link.cecBoard};
}

LinkResult CecBoardLink::Report(int address, int status) {
  if (status == CecOk) return {};
  if (status == CecTimeout) {
    session_.link.settings.linkReady = 0;
    return Outcome(LinkOutcome::TimedOut, "Error:", "GPIB Timeout or FG81X not listening");
  }
  return Outcome(LinkOutcome::LineFailed, "Error:", Format("Error at device %d : status = %d", address, status));
}

LinkResult CecBoardLink::Transmit(const CecCard& card, int address, std::string_view messages,
                                  std::optional<std::string_view> data) {
  return Report(address, CecTransmit(card, messages, data));
}

LinkResult CecBoardLink::Open() {
  LinkState& link = session_.link;
  const std::optional<CecCard> card = session_.ni488 != nullptr ? FindCecBoard(*session_.ni488) : std::nullopt;
  if (!card) {
    link.settings.linkReady = 0;
    return Outcome(LinkOutcome::NotFound, "Error:", "No CEC GPIB card found!." + MissingLibraryLines(session_.ni488));
  }
  link.cecBoard = card->board;
  link.settings.linkReady = 1;
  LinkResult result = Outcome(LinkOutcome::Done, "Note:", "CEC GPIB card found!.");
  CecInitialise(*card, CecOwnAddress, CecSystemController);
  Append(result, Transmit(*card, link.settings.address, "IFC DCL"));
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
  if (session_.link.settings.linkReady != 1) return result;
  const std::string readiness = result.reply.value_or("");
  if (hooks.replied) hooks.replied(readiness);
  if (ConvertIntegerText(readiness.c_str()) == 0) {
    Append(result, Outcome(LinkOutcome::NotReady, "Error:", "FG81X not ready!"));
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
    Append(result, Outcome(LinkOutcome::Cancelled, "Note:", DownloadCancelledText));
  }
  return result;
}

LinkResult CecBoardLink::GoToLocal(int address) {
  const std::optional<CecCard> card = Ready();
  if (!card) return Outcome(LinkOutcome::NoLink);
  return Transmit(*card, address, "REN");
}
