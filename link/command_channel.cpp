#include "link/command_channel.h"

#include <algorithm>
#include <cstring>

#include "core/number_entry.h"
#include "app/session.h"
#include "link/generator_link.h"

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

LinkResult SendCommand(Session& session, int address, const std::string& text) {
  GeneratorLink* link = session.link.active.get();
  if (link == nullptr) return Outcome(LinkOutcome::NoLink);
  return ShowBoxes(session.toolkit, link->Send(address, text));
}

LinkResult ReadReply(Session& session, int address) {
  GeneratorLink* link = session.link.active.get();
  if (link == nullptr) return Outcome(LinkOutcome::NoLink);
  const LinkResult result = link->Read(address);
  ShowBoxes(session.toolkit, result);
  if (result.reply) StoreReply(session.link.replyText, *result.reply);
  return result;
}

LinkResult QueryIdentity(Session& session) {
  LinkState& link = session.link;
  LinkResult result = SendCommand(session, link.settings.address, "*IDN?");
  KeepFirstFailure(result, ReadReply(session, link.settings.address));
  StoreReply(link.identityText, ReplyString(link.replyText));
  if (link.settings.model == NoModel) KeepFirstFailure(result, IdentifyGenerator(session));
  return result;
}

LinkResult IdentifyGenerator(Session& session) {
  LinkState& link = session.link;
  const char* digits = link.identityText.data() + kModelPosition;
  const std::string number(digits, strnlen(digits, kModelLength));
  switch (ConvertIntegerText(number)) {
    case 812:
      link.settings.model = ModelFG812;
      return ShowBoxes(session.toolkit, Outcome(LinkOutcome::Done, "KVL FG Model Query:", "FG812 Found"));
    case 817:
      link.settings.model = ModelFG817;
      return ShowBoxes(session.toolkit, Outcome(LinkOutcome::Done, "KVL FG Model Query:", "FG817 Found"));
    default:
      link.settings.model = NoModel;
      return ShowBoxes(session.toolkit, Outcome(LinkOutcome::WrongIdentity, "Incorrect I.D. from Generator!",
                                                ReplyString(link.identityText)));
  }
}
