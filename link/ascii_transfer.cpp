#include "link/ascii_transfer.h"

#include "core/text_catalogue.h"
#include "link/command_channel.h"
#include "link/link_settings.h"
#include "platform/toolkit.h"

namespace {

bool IsWhiteSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

}  // namespace

std::vector<std::string> CommandWords(std::string_view text) {
  std::vector<std::string> words;
  std::size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && IsWhiteSpace(text[i])) ++i;
    const std::size_t start = i;
    while (i < text.size() && !IsWhiteSpace(text[i])) ++i;
    if (i > start) words.emplace_back(text.substr(start, i - start));
  }
  return words;
}

LinkResult SendCommandWords(LinkState& link, MessageBoxes& boxes, WaitBoxes& waits, std::string_view text) {
  OpenWait(waits, WaitId::SendingAscii);
  const std::vector<std::string> words = CommandWords(text);
  const long long count = static_cast<long long>(words.size());
  int shown = 0;
  LinkResult result;
  for (long long i = 0; i < count; ++i) {
    result = SendCommand(link, boxes, link.settings.address, words[i]);
    if (!result.Ok()) {
      if (result.outcome != LinkOutcome::NoLink) {
        ShowBox(boxes, BoxOf(BoxId::AsciiTransferStopped, {std::to_string(i), std::to_string(count)}));
      }
      break;
    }
    // A long file over a slow line takes a while: the box shows how far it
    // has come, which also keeps the window painted.
    const int percent = static_cast<int>((i + 1) * 100LL / count);
    if (percent != shown) {
      waits.UpdateWaitBox(percent);
      shown = percent;
    }
  }
  waits.CloseWaitBox();
  return result;
}
