#include "sim/prologix_peer.h"

#include <cstdlib>
#include <type_traits>
#include <utility>

namespace fg81x {

namespace {

constexpr char kEscape = 27;

constexpr const char* kHelp =
    "Commands of the controller, each after \"++\" (without an argument a setting is told):\r\n"
    "addr [0-30]           the address of the instrument talked to\r\n"
    "auto [0|1]            read the instrument's answer after each message\r\n"
    "clr                   clear the instrument (Selected Device Clear)\r\n"
    "eoi [0|1]             EOI with the last byte of a message\r\n"
    "eos [0|1|2|3]         append CR LF, CR, LF or nothing to a message\r\n"
    "eot_enable [0|1]      mark EOI from the instrument with eot_char\r\n"
    "eot_char [0-255]      the character that marks EOI\r\n"
    "help                  this list\r\n"
    "loc                   return the instrument to local control\r\n"
    "mode [0|1]            1: controller, 0: device\r\n"
    "read [eoi|N]          read until EOI, until the character N, or until the time-out\r\n"
    "read_tmo_ms [1-3000]  the time-out of read and spoll in milliseconds\r\n"
    "rst                   reset the controller to its power-on settings\r\n"
    "spoll [0-30]          serial poll the instrument: its status byte\r\n"
    "status [0-255]        device mode: the status byte a serial poll reads\r\n"
    "ver                   the controller's version\r\n";

// The argument after a command word, or empty.
std::string Argument(const std::string& line, std::size_t wordLength) {
  std::size_t start = line.find_first_not_of(' ', wordLength);
  return start == std::string::npos ? "" : line.substr(start);
}

}  // namespace

void PrologixPeer::Receive(std::string_view bytes) {
  for (const char c : bytes) {
    if (!escape_ && (c == '\r' || c == '\n')) {
      EndMessage();
      continue;
    }
    const bool plain = !escape_;
    escape_ = plain && c == kEscape;
    if (escape_) continue;
    if (!isData_ && plain && c == '+' && leadingPlus_ == static_cast<int>(pending_.size()) && leadingPlus_ < 2) {
      ++leadingPlus_;
    }
    pending_.push_back(c);
    // Two unescaped '+' make a command; anything else first makes data.
    if (!isData_ && leadingPlus_ < 2 && leadingPlus_ < static_cast<int>(pending_.size())) isData_ = true;
    if (isData_ && pending_.size() > 1) {
      Put(std::string_view(pending_).substr(0, pending_.size() - 1), false);
      pending_.erase(0, pending_.size() - 1);
    }
  }
}

void PrologixPeer::EndMessage() {
  static constexpr const char* kTerminators[] = {"\r\n", "\r", "\n", ""};
  if (isData_) {
    Put(pending_ + kTerminators[settings_.eos], settings_.eoi);
    if (settings_.autoRead) Talk(settings_.eotEnable);
  } else if (leadingPlus_ == 2) {
    Command(pending_.substr(2));
  } else if (!pending_.empty()) {
    // A lone '+' is data too.
    Put(pending_ + kTerminators[settings_.eos], settings_.eoi);
  }
  pending_.clear();
  escape_ = false;
  leadingPlus_ = 0;
  isData_ = false;
}

void PrologixPeer::Put(std::string_view bytes, bool eoi) {
  if (!settings_.controller || settings_.address != busAddress_) return;
  if (!bytes.empty() || eoi) listener_.Deliver(instrument_, bytes, eoi);
  busMessage_.append(bytes);
  if (eoi) busMessages_.push_back(std::exchange(busMessage_, {}));
}

void PrologixPeer::Talk(bool markEoi) {
  if (!settings_.controller || settings_.address != busAddress_) return;
  std::string said;
  while (std::optional<std::string> reply = instrument_.TakeReply()) said += *reply;
  if (said.empty()) return;
  output_ += said;
  if (markEoi) output_.push_back(settings_.eotChar);
}

void PrologixPeer::Command(const std::string& line) {
  commands_.push_back(line);
  const std::size_t space = line.find(' ');
  const std::string word = line.substr(0, space);
  const std::string argument = Argument(line, word.size());
  const bool given = !argument.empty();
  const int number = std::atoi(argument.c_str());
  const auto reply = [&](const std::string& text) { output_ += text + "\r\n"; };
  const auto flag = [&](bool& setting) {
    if (given) {
      setting = number != 0;
    } else {
      reply(setting ? "1" : "0");
    }
  };
  // A number setting: set within its bounds (others are ignored), or told.
  const auto value = [&](auto& setting, int lowest, int highest) {
    if (!given) {
      reply(std::to_string(static_cast<int>(setting)));
    } else if (number >= lowest && number <= highest) {
      setting = static_cast<std::remove_reference_t<decltype(setting)>>(number);
    }
  };
  const bool generatorAddressed = settings_.controller && settings_.address == busAddress_;
  if (word == "ver") {
    reply(SimControllerVersion);
  } else if (word == "addr") {
    value(settings_.address, 0, 30);
  } else if (word == "auto") {
    flag(settings_.autoRead);
  } else if (word == "eoi") {
    flag(settings_.eoi);
  } else if (word == "eos") {
    value(settings_.eos, 0, 3);
  } else if (word == "eot_enable") {
    flag(settings_.eotEnable);
  } else if (word == "eot_char") {
    value(settings_.eotChar, 0, 255);
  } else if (word == "mode") {
    flag(settings_.controller);
  } else if (word == "read_tmo_ms") {
    value(settings_.readTimeoutMs, 1, 3000);
  } else if (word == "read") {
    // Until EOI, until a character, or until the time-out: the generator
    // ends each reply with EOI, so it says all it has in each case.
    Talk(settings_.eotEnable && argument == "eoi");
  } else if (word == "spoll") {
    // Only the generator answers a poll; at any other address nobody does.
    const int polled = given ? number : settings_.address;
    if (settings_.controller && polled == busAddress_) reply(instrument_.ReplyWaiting() ? "16" : "0");
  } else if (word == "status") {
    if (!settings_.controller) value(settings_.statusByte, 0, 255);
  } else if (word == "clr") {
    if (generatorAddressed) {
      listener_.Clear();
      busMessage_.clear();
      while (instrument_.TakeReply()) {
      }
    }
  } else if (word == "rst") {
    settings_ = Settings();
    listener_.Clear();
    busMessage_.clear();
  } else if (word == "help") {
    output_ += kHelp;
  }
}

std::string PrologixPeer::TakeOutput() {
  std::string output;
  output.swap(output_);
  return output;
}

}  // namespace fg81x
