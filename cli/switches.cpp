#include "cli/switches.h"

#include <algorithm>

namespace {

const SwitchSpec* Find(const std::vector<SwitchSpec>& specs, const std::string& argument) {
  for (const SwitchSpec& entry : specs) {
    if (argument.starts_with("--") && std::string_view(argument).substr(2) == entry.name) return &entry;
    if (entry.letter != 0 && argument == std::string{'-', entry.letter}) return &entry;
  }
  return nullptr;
}

bool LooksLikeSwitch(const std::string& argument) {
  return argument.size() > 1 && argument[0] == '-' && !(argument[1] >= '0' && argument[1] <= '9') && argument[1] != '.';
}

}  // namespace

bool ParsedSwitches::Has(const std::string& name) const {
  return std::any_of(given.begin(), given.end(), [&](const GivenSwitch& s) { return s.name == name; });
}

std::string ParsedSwitches::Value(const std::string& name) const {
  for (auto s = given.rbegin(); s != given.rend(); ++s) {
    if (s->name == name) return s->value;
  }
  return "";
}

ParsedSwitches ParseSwitches(const std::vector<std::string>& arguments, const std::vector<SwitchSpec>& specs) {
  ParsedSwitches parsed;
  bool switchesEnded = false;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    std::string argument = arguments[i];
    if (switchesEnded || !LooksLikeSwitch(argument)) {
      parsed.operands.push_back(argument);
      continue;
    }
    if (argument == "--") {
      switchesEnded = true;
      continue;
    }
    if (argument == "--help" || argument == "-h") {
      parsed.help = true;
      continue;
    }
    std::string value;
    bool valueGiven = false;
    const std::size_t equals = argument.find('=');
    if (argument.rfind("--", 0) == 0 && equals != std::string::npos) {
      value = argument.substr(equals + 1);
      argument.resize(equals);
      valueGiven = true;
    }
    const SwitchSpec* entry = Find(specs, argument);
    if (entry == nullptr) {
      parsed.error = "unknown switch " + argument;
      return parsed;
    }
    if (entry->valueName.empty()) {
      if (valueGiven) {
        parsed.error = argument + " takes no value";
        return parsed;
      }
    } else if (!valueGiven) {
      if (i + 1 >= arguments.size()) {
        parsed.error = argument + " needs a value (" + std::string(entry->valueName) + ")";
        return parsed;
      }
      value = arguments[++i];
    }
    parsed.given.push_back({std::string(entry->name), value});
  }
  return parsed;
}

std::string SwitchHelp(const std::vector<SwitchSpec>& specs) {
  // Heads longer than this put their help on the next line.
  constexpr std::size_t kHeadWidth = 26;
  std::string indent(kHeadWidth + 5, ' ');
  indent[0] = '\n';
  std::string text;
  for (const SwitchSpec& entry : specs) {
    std::string head = entry.letter != 0 ? std::string{'-', entry.letter, ',', ' '} : std::string(4, ' ');
    head += "--";
    head += entry.name;
    if (!entry.valueName.empty()) head.append(" ").append(entry.valueName);
    std::string help(entry.help);
    for (std::size_t at = help.find('\n'); at != std::string::npos; at = help.find('\n', at + indent.size())) {
      help.replace(at, 1, indent);
    }
    text.append(2, ' ').append(head);
    if (head.size() > kHeadWidth) {
      text.append(indent);
    } else {
      text.append(kHeadWidth - head.size() + 2, ' ');
    }
    text.append(help).append("\n");
  }
  return text;
}

std::vector<std::string> SplitValue(const std::string& value, char separator) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  for (;;) {
    const std::size_t end = value.find(separator, start);
    parts.push_back(value.substr(start, end == std::string::npos ? end : end - start));
    if (end == std::string::npos) return parts;
    start = end + 1;
  }
}

bool ParseCount(const std::string& value, int& count) {
  constexpr std::size_t kMaxDigits = 5;
  if (value.empty() || value.size() > kMaxDigits) return false;
  count = 0;
  for (char c : value) {
    if (c < '0' || c > '9') return false;
    count = count * 10 + (c - '0');
  }
  return true;
}
