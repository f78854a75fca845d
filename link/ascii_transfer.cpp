#include "link/ascii_transfer.h"

#include <optional>

#include "app/session.h"
#include "files/file_selection.h"
#include "link/command_channel.h"
#include "platform/os.h"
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

void SendAsciiFile(Session& session) {
  const std::optional<ChosenFile> chosen = ChooseFile(session, "*.asc", false);
  if (!chosen) return;
  const std::optional<std::string> content = session.os.ReadFile(chosen->Path());
  if (!content) return;
  session.toolkit.OpenWaitBox(-1, -1, "Sending ASCII file to FG81X. Please Wait...");
  for (const std::string& word : CommandWords(*content)) {
    SendCommand(session, session.link.settings.address, word);
  }
  session.toolkit.CloseWaitBox();
}
