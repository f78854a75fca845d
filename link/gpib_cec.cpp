#include "link/gpib_cec.h"

#include <optional>

#include "core/session.h"
#include "core/text_format.h"
#include "link/command_channel.h"
#include "platform/cec_card.h"
#include "platform/ni488.h"
#include "platform/toolkit.h"

namespace {

// The firmware's receive routine fills at most the length of the text it is
// given: a reply is received into 49 blanks.
constexpr std::size_t kReplyLength = 49;

// The card, once FindCecCard has found it.
std::optional<CecCard> BoundCard(const Session& session) {
  if (session.ni488 == nullptr || session.link.cecBoard < 0) return std::nullopt;
  return CecCard{session.ni488, session.link.cecBoard};
}

// Transmits and reports; nothing when no card has been found.
void TransmitAndReport(Session& session, int address, std::string_view messages,
                       std::optional<std::string_view> data = std::nullopt) {
  const std::optional<CecCard> card = BoundCard(session);
  if (card) ReportCecStatus(session, address, CecTransmit(*card, messages, data));
}

std::string ListenerMessages(int address) { return Format("UNT UNL MTA LISTEN %d", address); }

}  // namespace

void FindCecCard(Session& session) {
  LinkState& link = session.link;
  const std::optional<CecCard> card =
      session.ni488 != nullptr ? FindCecBoard(*session.ni488) : std::nullopt;
  if (!card) {
    session.toolkit.ShowMessageBox(-1, -1, "Error:", "No CEC GPIB card found!." + MissingLibraryLines(session.ni488));
    link.settings.linkReady = 0;
    return;
  }
  link.cecBoard = card->board;
  link.settings.linkReady = 1;
  session.toolkit.ShowMessageBox(-1, -1, "Note:", "CEC GPIB card found!.");
  CecInitialise(*card, CecOwnAddress, CecSystemController);
  TransmitAndReport(session, link.settings.address, "IFC DCL");
}

void CecSendCommand(Session& session, int address, const std::string& text) {
  TransmitAndReport(session, address, ListenerMessages(address), text);
}

void CecAddressListener(Session& session, int address) {
  TransmitAndReport(session, address, ListenerMessages(address));
}

void CecReadReply(Session& session, int address) {
  const std::optional<CecCard> card = BoundCard(session);
  if (!card) return;
  TransmitAndReport(session, address, Format("UNT UNL MLA TALK %d", address));
  std::string reply(kReplyLength, ' ');
  int count = 0;
  ReportCecStatus(session, address, CecReceive(*card, reply, count));
  StoreReply(session.link.replyText, reply);
}

void CecSendArray(Session& session, std::string_view block) {
  if (const std::optional<CecCard> card = BoundCard(session)) CecArrayTransmit(*card, block);
}

void CecTransmitBusMessages(Session& session, int address, const std::string& messages) {
  TransmitAndReport(session, address, messages);
}

void ReportCecStatus(Session& session, int address, int status) {
  if (status == CecOk) return;
  if (status == CecTimeout) {
    session.link.settings.linkReady = 0;
    session.toolkit.ShowMessageBox(-1, -1, "Error:", "GPIB Timeout or FG81X not listening");
    return;
  }
  session.toolkit.ShowMessageBox(-1, -1, "Error:",
                                 Format("Error at device %d : status = %d", address, status));
}
