#include "link/gpib_adapter_wire.h"

namespace {

constexpr char kEscape = 27;

}  // namespace

std::string AdapterMessage(std::string_view data) {
  std::string line;
  line.reserve(data.size() + data.size() / 8 + 1);
  for (const char c : data) {
    if (c == '\r' || c == '\n' || c == kEscape || c == '+') line.push_back(kEscape);
    line.push_back(c);
  }
  line.push_back('\n');
  return line;
}

std::string AdapterCommand(std::string_view command) { return "++" + std::string(command) + "\n"; }

std::vector<std::string> AdapterSetUpCommands(int address) {
  return {"mode 1",
          "auto 0",
          "eoi 1",
          "eos 3",
          "eot_enable 1",
          "eot_char " + std::to_string(static_cast<unsigned char>(AdapterEndOfReply)),
          "addr " + std::to_string(address)};
}
