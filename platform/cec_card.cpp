#include "platform/cec_card.h"

#include <algorithm>
#include <charconv>

#include "platform/ni488.h"

namespace {

// IEEE-488 command bytes.
constexpr unsigned char kListenBase = 0x20;
constexpr unsigned char kTalkBase = 0x40;
constexpr unsigned char kUnlisten = 0x3F;
constexpr unsigned char kUntalk = 0x5F;
constexpr unsigned char kDeviceClear = 0x14;
constexpr int kHighestAddress = 30;

// The firmware's status for the library's last call.
int StatusOfLastCall(const Ni488& library) {
  if ((library.Status() & IbstaErr) == 0) return CecOk;
  const bool timedOut = (library.Status() & IbstaTimo) != 0 || library.Error() == IberrEabo;
  return timedOut || library.Error() == IberrEnol ? CecTimeout : CecFailed;
}

std::optional<int> BusAddress(std::string_view word) {
  int address = -1;
  const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), address);
  if (error != std::errc{} || end != word.data() + word.size()) return std::nullopt;
  if (address < 0 || address > kHighestAddress) return std::nullopt;
  return address;
}

std::vector<std::string_view> Words(std::string_view text) {
  std::vector<std::string_view> words;
  while (true) {
    const std::size_t start = text.find_first_not_of(' ');
    if (start == std::string_view::npos) return words;
    text.remove_prefix(start);
    const std::size_t end = std::min(text.find(' '), text.size());
    words.push_back(text.substr(0, end));
    text.remove_prefix(end);
  }
}

void AddCommandByte(std::vector<BusStep>& steps, unsigned char byte) {
  if (steps.empty() || steps.back().kind != BusStep::Command) steps.push_back({BusStep::Command, ""});
  steps.back().bytes.push_back(static_cast<char>(byte));
}

}  // namespace

std::optional<std::vector<BusStep>> ParseBusMessages(std::string_view messages, int ownAddress) {
  const std::vector<std::string_view> words = Words(messages);
  std::vector<BusStep> steps;
  for (std::size_t i = 0; i < words.size(); ++i) {
    const std::string_view word = words[i];
    if (word == "TALK" || word == "LISTEN") {
      const std::optional<int> address = i + 1 < words.size() ? BusAddress(words[i + 1]) : std::nullopt;
      if (!address) return std::nullopt;
      AddCommandByte(steps, (word == "TALK" ? kTalkBase : kListenBase) + *address);
      ++i;
    } else if (word == "UNT") {
      AddCommandByte(steps, kUntalk);
    } else if (word == "UNL") {
      AddCommandByte(steps, kUnlisten);
    } else if (word == "MTA") {
      AddCommandByte(steps, kTalkBase + ownAddress);
    } else if (word == "MLA") {
      AddCommandByte(steps, kListenBase + ownAddress);
    } else if (word == "DCL") {
      AddCommandByte(steps, kDeviceClear);
    } else if (word == "IFC") {
      steps.push_back({BusStep::InterfaceClear, ""});
    } else if (word == "REN") {
      steps.push_back({BusStep::RemoteEnable, ""});
    } else {
      return std::nullopt;
    }
  }
  return steps;
}

std::optional<CecCard> FindCecBoard(Ni488& library) {
  const int board = library.ibfind("gpib0");
  if (board < 0) return std::nullopt;
  if ((library.ibonl(board, 1) & IbstaErr) != 0) return std::nullopt;
  return CecCard{&library, board};
}

void CecInitialise(const CecCard& card, int ownAddress, int level) {
  Ni488& library = *card.library;
  library.ibconfig(card.board, IbcPad, ownAddress);
  library.ibconfig(card.board, IbcSc, level == CecSystemController ? 1 : 0);
  library.ibeot(card.board, 1);
  library.ibtmo(card.board, IbTimeout3s);
}

int CecTransmit(const CecCard& card, std::string_view messages, std::optional<std::string_view> data) {
  // The card's own address as CecInitialise set it.
  const std::optional<std::vector<BusStep>> steps = ParseBusMessages(messages, CecOwnAddress);
  if (!steps) return CecFailed;
  Ni488& library = *card.library;
  for (const BusStep& step : *steps) {
    switch (step.kind) {
      case BusStep::Command:
        library.ibcmd(card.board, step.bytes.data(), static_cast<long>(step.bytes.size()));
        break;
      case BusStep::InterfaceClear:
        library.ibsic(card.board);
        break;
      case BusStep::RemoteEnable:
        library.ibsre(card.board, 1);
        break;
    }
    if (const int status = StatusOfLastCall(library); status != CecOk) return status;
  }
  if (!data) return CecOk;
  library.ibwrt(card.board, data->data(), static_cast<long>(data->size()));
  return StatusOfLastCall(library);
}

int CecReceive(const CecCard& card, std::string& text, int& count) {
  Ni488& library = *card.library;
  library.ibrd(card.board, text.data(), static_cast<long>(text.size()));
  count = static_cast<int>(std::clamp<long>(library.Count(), 0, static_cast<long>(text.size())));
  text.resize(static_cast<std::size_t>(count));
  return StatusOfLastCall(library);
}

int CecArrayTransmit(const CecCard& card, std::string_view block, bool end) {
  Ni488& library = *card.library;
  // Every other write ends with EOI (CecInitialise).
  if (!end) library.ibeot(card.board, 0);
  library.ibwrt(card.board, block.data(), static_cast<long>(block.size()));
  const int status = StatusOfLastCall(library);
  if (!end) library.ibeot(card.board, 1);
  return status;
}
