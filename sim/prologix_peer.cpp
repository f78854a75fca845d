#include "sim/prologix_peer.h"

#include <cstdlib>
#include <utility>

namespace fg81x {

namespace {

constexpr char kEscape = 27;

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
    Put(pending_ + kTerminators[eos_], eoi_);
    if (autoRead_) Talk(eotEnable_);
  } else if (leadingPlus_ == 2) {
    Command(pending_.substr(2));
  } else if (!pending_.empty()) {
    // A lone '+' is data too.
    Put(pending_ + kTerminators[eos_], eoi_);
  }
  pending_.clear();
  escape_ = false;
  leadingPlus_ = 0;
  isData_ = false;
}

void PrologixPeer::Put(std::string_view bytes, bool eoi) {
  if (!controller_ || address_ != busAddress_) return;
  if (!bytes.empty() || eoi) listener_.Deliver(instrument_, bytes, eoi);
  busMessage_.append(bytes);
  if (eoi) busMessages_.push_back(std::exchange(busMessage_, {}));
}

void PrologixPeer::Talk(bool markEoi) {
  if (!controller_ || address_ != busAddress_) return;
  std::string said;
  while (std::optional<std::string> reply = instrument_.TakeReply()) said += *reply;
  if (said.empty()) return;
  output_ += said;
  if (markEoi) output_.push_back(eotChar_);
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
  if (word == "ver") {
    reply(SimControllerVersion);
  } else if (word == "addr") {
    if (!given) {
      reply(std::to_string(address_));
    } else if (number >= 0 && number <= 30) {
      address_ = number;
    }
  } else if (word == "auto") {
    flag(autoRead_);
  } else if (word == "eoi") {
    flag(eoi_);
  } else if (word == "eos") {
    if (!given) {
      reply(std::to_string(eos_));
    } else if (number >= 0 && number <= 3) {
      eos_ = number;
    }
  } else if (word == "eot_enable") {
    flag(eotEnable_);
  } else if (word == "eot_char") {
    if (given) eotChar_ = static_cast<char>(number);
  } else if (word == "mode") {
    flag(controller_);
  } else if (word == "read") {
    // Until EOI, until a character, or until the time-out: the generator
    // ends each reply with EOI, so it says all it has in each case.
    Talk(eotEnable_ && argument == "eoi");
  } else if (word == "clr") {
    if (controller_ && address_ == busAddress_) {
      listener_.Clear();
      busMessage_.clear();
      while (instrument_.TakeReply()) {
      }
    }
  }
}

std::string PrologixPeer::TakeOutput() {
  std::string output;
  output.swap(output_);
  return output;
}

}  // namespace fg81x
