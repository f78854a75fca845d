#include "link/command_channel.h"

#include <algorithm>
#include <cstring>

#include "core/number_entry.h"
#include "core/session.h"
#include "link/gpib_cec.h"
#include "link/gpib_ni.h"
#include "link/serial_channel.h"
#include "platform/toolkit.h"

namespace {

// Where the model number stands in the identification reply.
constexpr std::size_t kModelPosition = 26;
constexpr std::size_t kModelLength = 3;

}  // namespace

void StoreReply(std::array<char, 80>& buffer, std::string_view text) {
  const std::size_t end = std::min({text.find('\0'), text.size(), buffer.size() - 1});
  std::copy_n(text.data(), end, buffer.data());
  buffer[end] = '\0';
}

std::string ReplyString(const std::array<char, 80>& buffer) {
  return std::string(buffer.data(), strnlen(buffer.data(), buffer.size()));
}

void SendCommand(Session& session, int address, const std::string& text) {
  const LinkSettings& settings = session.link.settings;
  switch (settings.interface) {
    case CecGpib:
      if (settings.linkReady == 1) CecSendCommand(session, address, text);
      break;
    case NiGpib:
      if (settings.linkReady == 1) NiSendCommand(session, text);
      break;
    case Rs232:
      SerialWriteLine(session, text);
      break;
    case NoInterface:
      break;
  }
}

void ReadReply(Session& session, int address) {
  const LinkSettings& settings = session.link.settings;
  switch (settings.interface) {
    case CecGpib:
      if (settings.linkReady == 1) CecReadReply(session, address);
      break;
    case NiGpib:
      if (settings.linkReady == 1) NiReadReply(session);
      break;
    case Rs232:
      if (SerialReadLine(session) == 1) StoreReply(session.link.replyText, SerialReplyText(session));
      break;
    case NoInterface:
      break;
  }
}

void QueryIdentity(Session& session) {
  LinkState& link = session.link;
  SendCommand(session, link.settings.address, "*IDN?");
  ReadReply(session, link.settings.address);
  StoreReply(link.identityText, ReplyString(link.replyText));
  if (link.settings.model == NoModel) IdentifyGenerator(session);
}

int IdentifyGenerator(Session& session) {
  LinkState& link = session.link;
  const char* digits = link.identityText.data() + kModelPosition;
  const std::string number(digits, strnlen(digits, kModelLength));
  switch (ConvertIntegerText(number)) {
    case 812:
      link.settings.model = ModelFG812;
      session.toolkit.ShowMessageBox(-1, -1, "KVL FG Model Query:", "FG812 Found");
      return 1;
    case 817:
      link.settings.model = ModelFG817;
      session.toolkit.ShowMessageBox(-1, -1, "KVL FG Model Query:", "FG817 Found");
      return 1;
    default:
      session.toolkit.ShowMessageBox(-1, -1, "Incorrect I.D. from Generator!",
                                     ReplyString(link.identityText));
      link.settings.model = NoModel;
      return 0;
  }
}
