#include "link/command_channel.h"

#include <algorithm>
#include <cstring>

#include "core/number_entry.h"
#include "link/generator_link.h"
#include "link/link_settings.h"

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

LinkResult SendCommand(LinkState& state, MessageBoxes& boxes, int address, const std::string& text) {
  GeneratorLink* link = state.active.get();
  if (link == nullptr) return Outcome(LinkOutcome::NoLink);
  return ShowBoxes(boxes, link->Send(address, text));
}

LinkResult ReadReply(LinkState& state, MessageBoxes& boxes, int address) {
  GeneratorLink* link = state.active.get();
  if (link == nullptr) return Outcome(LinkOutcome::NoLink);
  const LinkResult result = link->Read(address);
  ShowBoxes(boxes, result);
  if (result.reply) StoreReply(state.replyText, *result.reply);
  return result;
}

LinkResult QueryIdentity(LinkState& link, MessageBoxes& boxes) {
  LinkResult result = SendCommand(link, boxes, link.settings.address, "*IDN?");
  KeepFirstFailure(result, ReadReply(link, boxes, link.settings.address));
  StoreReply(link.identityText, ReplyString(link.replyText));
  if (link.settings.model == GeneratorModel::None) KeepFirstFailure(result, IdentifyGenerator(link, boxes));
  return result;
}

LinkResult IdentifyGenerator(LinkState& link, MessageBoxes& boxes) {
  const char* digits = link.identityText.data() + kModelPosition;
  const std::string number(digits, strnlen(digits, kModelLength));
  switch (ConvertIntegerText(number)) {
    case 812:
      link.settings.model = GeneratorModel::FG812;
      return ShowBoxes(boxes, Outcome(LinkOutcome::Done, BoxOf(BoxId::ModelFound, {"FG812"})));
    case 817:
      link.settings.model = GeneratorModel::FG817;
      return ShowBoxes(boxes, Outcome(LinkOutcome::Done, BoxOf(BoxId::ModelFound, {"FG817"})));
    default:
      link.settings.model = GeneratorModel::None;
      return ShowBoxes(boxes, Outcome(LinkOutcome::WrongIdentity,
                                      BoxOf(BoxId::WrongIdentity, {ReplyString(link.identityText)})));
  }
}
