#include "sim/telnet_peer.h"

#include <algorithm>

namespace fg81x {

namespace {

constexpr unsigned char kIac = 255, kDont = 254, kDo = 253, kWont = 252, kWill = 251, kSb = 250, kSe = 240;
constexpr unsigned char kNop = 241;
constexpr unsigned char kBinary = 0, kEcho = 1, kSuppressGoAhead = 3, kComPort = 44;
constexpr std::int64_t kOtherSpeed = 4800;
// The speed of the line until a client sets one.
constexpr std::int64_t kLineSpeed = 9600;

std::string Command(unsigned char verb, unsigned char option) {
  return {static_cast<char>(kIac), static_cast<char>(verb), static_cast<char>(option)};
}

std::string Sub(const std::string& payload) {
  std::string bytes{static_cast<char>(kIac), static_cast<char>(kSb), static_cast<char>(kComPort)};
  for (const char c : payload) {
    bytes.push_back(c);
    if (static_cast<unsigned char>(c) == kIac) bytes.push_back(c);
  }
  return bytes + std::string{static_cast<char>(kIac), static_cast<char>(kSe)};
}

std::string VerbName(unsigned char verb) {
  switch (verb) {
    case kWill: return "WILL";
    case kWont: return "WONT";
    case kDo: return "DO";
    default: return "DONT";
  }
}

}  // namespace

void TelnetPeer::Receive(std::string_view bytes) {
  std::string data;
  for (const char c : bytes) {
    const auto b = static_cast<unsigned char>(c);
    switch (state_) {
      case State::Data:
        if (b == kIac) {
          state_ = State::Iac;
        } else {
          data.push_back(c);
        }
        break;
      case State::Iac:
        state_ = State::Data;
        if (b == kIac) {
          data.push_back(c);
        } else if (b >= kWill) {
          verb_ = b;
          state_ = State::Option;
        } else if (b == kSb) {
          sub_.clear();
          state_ = State::Sub;
        } else if (b < kSe) {
          faults_.push_back("0xFF not doubled before 0x" + std::string(1, "0123456789ABCDEF"[b >> 4]) +
                            "0123456789ABCDEF"[b & 15]);
          data.push_back(static_cast<char>(kIac));
          data.push_back(c);
        }
        break;
      case State::Option:
        Option(verb_, b);
        state_ = State::Data;
        break;
      case State::Sub:
        if (b == kIac) {
          state_ = State::SubIac;
        } else {
          sub_.push_back(c);
        }
        break;
      case State::SubIac:
        if (b == kIac) {
          sub_.push_back(c);
          state_ = State::Sub;
        } else {
          if (b != kSe) faults_.push_back("a subnegotiation not ended by IAC SE");
          Subnegotiation(sub_);
          state_ = State::Data;
        }
        break;
    }
  }
  if (data.empty()) return;
  if (!LineIsSet() && std::find(faults_.begin(), faults_.end(), "data before the line was set") == faults_.end()) {
    faults_.push_back("data before the line was set");
  }
  inner_.Receive(data);
}

bool TelnetPeer::LineIsSet() const {
  return line_.baud >= 0 && line_.dataSize >= 0 && line_.parity >= 0 && line_.stopSize >= 0 && !line_.controls.empty();
}

void TelnetPeer::Option(unsigned char verb, unsigned char option) {
  options_.push_back(VerbName(verb) + " " + std::to_string(option));
  if (manner_ == Manner::Mute) return;
  const bool comPort = option == kComPort && manner_ != Manner::RefusesComPort;
  switch (verb) {
    // The greeting has asked for these already; a client's yes needs no answer.
    case kWill:
      if (option != kBinary && option != kSuppressGoAhead && !comPort) answers_ += Command(kDont, option);
      break;
    case kDo:
      if (option != kBinary && option != kSuppressGoAhead && option != kEcho) answers_ += Command(kWont, option);
      break;
    default: break;
  }
}

void TelnetPeer::Subnegotiation(const std::string& sub) {
  // The option, then the command and its value.
  if (sub.size() < 2 || static_cast<unsigned char>(sub[0]) != kComPort) return;
  const std::string payload = sub.substr(1);
  const auto code = static_cast<unsigned char>(payload[0]);
  const auto value = [&](std::size_t i) { return i < payload.size() ? static_cast<unsigned char>(payload[i]) : 0; };
  std::string answer{static_cast<char>(code + 100)};
  switch (code) {
    case 1: {
      if (payload.size() != 5) return faults_.push_back("a baud rate not of four bytes");
      const std::int64_t asked = std::int64_t{value(1)} << 24 | value(2) << 16 | value(3) << 8 | value(4);
      line_.baud = asked;
      const std::int64_t now = manner_ == Manner::OtherSpeed ? kOtherSpeed : asked == 0 ? kLineSpeed : asked;
      for (int shift = 24; shift >= 0; shift -= 8) answer.push_back(static_cast<char>((now >> shift) & 0xFF));
      break;
    }
    case 2: line_.dataSize = value(1); break;
    case 3: line_.parity = value(1); break;
    case 4: line_.stopSize = value(1); break;
    case 5:
      line_.controls.push_back(value(1));
      // A pseudo-terminal behind the server has no DTR or RTS to confirm.
      if (value(1) < 1 || value(1) > 3) return;
      break;
    default: return;
  }
  if (code != 1) answer.push_back(static_cast<char>(value(1)));
  if (manner_ != Manner::Mute) answers_ += Sub(answer);
}

std::string TelnetPeer::TakeOutput() {
  std::string output;
  if (!greeted_ && manner_ != Manner::Mute) {
    output = Command(kWill, kSuppressGoAhead) + Command(kDo, kSuppressGoAhead) + Command(kWill, kEcho) +
             Command(kDont, kEcho) + Command(kDo, kBinary) + Command(kWill, kBinary);
    output += manner_ == Manner::RefusesComPort ? Command(kDont, kComPort) : Command(kDo, kComPort);
  }
  greeted_ = true;
  output += answers_;
  answers_.clear();
  const std::string data = inner_.TakeOutput();
  if (data.empty()) return output;
  output += std::string{static_cast<char>(kIac), static_cast<char>(kNop)} + Sub(std::string{static_cast<char>(107), static_cast<char>(0x30)});
  for (const char c : data) {
    output.push_back(c);
    if (static_cast<unsigned char>(c) == kIac) output.push_back(c);
  }
  return output;
}

}  // namespace fg81x
