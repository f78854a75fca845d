#include "platform/telnet_codec.h"

namespace telnet {

namespace {

constexpr char kCr = '\r';
constexpr char kNul = '\0';

// The options each side may do on a serial device server's connection.
bool WeMayDo(unsigned char option) {
  return option == Binary || option == SuppressGoAhead || option == ComPortOption;
}
bool TheyMayDo(unsigned char option) { return option == Binary || option == SuppressGoAhead; }

// Answers a request to turn an option on (WILL from them, DO to us): yes
// once, when this end may have it on, else no.
std::string AnswerOn(Agreed& state, bool allowed, unsigned char yes, unsigned char no, unsigned char option) {
  if (!allowed) return OptionCommand(no, option);
  const Agreed before = state;
  state = Agreed::Yes;
  return before == Agreed::No ? OptionCommand(yes, option) : "";
}

// Answers a request to turn an option off (WONT from them, DONT to us): it is
// off; confirmed only when it was on (a refused offer needs no answer).
std::string AnswerOff(Agreed& state, unsigned char no, unsigned char option) {
  const Agreed before = state;
  state = Agreed::No;
  return before == Agreed::Yes ? OptionCommand(no, option) : "";
}

std::string Append(std::string text, const std::string& more) { return text.empty() ? more : text + ", " + more; }

std::string StopSizeText(unsigned char stopSize) {
  switch (stopSize) {
    case 1: return "1 stop bit";
    case 3: return "1.5 stop bits";
    default: return std::to_string(stopSize) + " stop bits";
  }
}

std::string ParityText(unsigned char parity) {
  switch (parity) {
    case ParityNone: return "no parity";
    case 2: return "odd parity";
    case 3: return "even parity";
    default: return "parity " + std::to_string(parity);
  }
}

std::string FlowControlText(unsigned char flowControl) {
  switch (flowControl) {
    case 1: return "no flow control";
    case 2: return "XON/XOFF flow control";
    case HardwareFlowControl: return "RTS/CTS flow control";
    default: return "flow control " + std::to_string(flowControl);
  }
}

}  // namespace

std::string EscapeData(std::string_view data, bool binary) {
  std::string escaped;
  escaped.reserve(data.size() + data.size() / 16);
  for (const char c : data) {
    escaped.push_back(c);
    if (static_cast<unsigned char>(c) == Iac) escaped.push_back(c);
    if (!binary && c == kCr) escaped.push_back(kNul);
  }
  return escaped;
}

std::string OptionCommand(unsigned char verb, unsigned char option) {
  return {static_cast<char>(Iac), static_cast<char>(verb), static_cast<char>(option)};
}

std::string Subnegotiation(unsigned char option, std::string_view payload) {
  std::string bytes{static_cast<char>(Iac), static_cast<char>(Sb), static_cast<char>(option)};
  bytes += EscapeData(payload, true);
  bytes += {static_cast<char>(Iac), static_cast<char>(Se)};
  return bytes;
}

void Decoder::Take(std::string_view received, std::string& data, std::vector<Command>& commands) {
  for (const char c : received) {
    const auto b = static_cast<unsigned char>(c);
    switch (state_) {
      case State::DataAfterCr:
        state_ = State::Data;
        if (c == kNul) break;
        [[fallthrough]];
      case State::Data:
        if (b == Iac) {
          state_ = State::Iac;
        } else {
          data.push_back(c);
          if (!binary_ && c == kCr) state_ = State::DataAfterCr;
        }
        break;
      case State::SubIac:
        if (b == Iac) {
          if (sub_.payload.size() < MaxSubnegotiationBytes) sub_.payload.push_back(c);
          state_ = State::Sub;
          break;
        }
        if (b == Se) {
          commands.push_back(std::move(sub_));
          state_ = State::Data;
          break;
        }
        // Any other command ends the subnegotiation unfinished: it is dropped
        // and the command taken as it stands.
        [[fallthrough]];
      case State::Iac:
        if (b == Iac) {
          data.push_back(c);
          state_ = State::Data;
        } else if (b >= Will) {
          verb_ = b;
          state_ = State::Option;
        } else if (b == Sb) {
          state_ = State::SubOption;
        } else {
          state_ = State::Data;
        }
        break;
      case State::Option:
        commands.push_back({verb_, b, {}});
        state_ = State::Data;
        break;
      case State::SubOption:
        sub_ = {Sb, b, {}};
        state_ = State::Sub;
        break;
      case State::Sub:
        if (b == Iac) {
          state_ = State::SubIac;
        } else if (sub_.payload.size() < MaxSubnegotiationBytes) {
          sub_.payload.push_back(c);
        }
        break;
    }
  }
}

std::string Negotiation::Offers() {
  std::string offers;
  for (const unsigned char option : {Binary, SuppressGoAhead, ComPortOption}) {
    if (ours_[option] != Agreed::No) continue;
    ours_[option] = Agreed::Asked;
    offers += OptionCommand(Will, option);
  }
  for (const unsigned char option : {Binary, SuppressGoAhead}) {
    if (theirs_[option] != Agreed::No) continue;
    theirs_[option] = Agreed::Asked;
    offers += OptionCommand(Do, option);
  }
  return offers;
}

std::string Negotiation::Answer(unsigned char verb, unsigned char option) {
  switch (verb) {
    case Will: return AnswerOn(theirs_[option], TheyMayDo(option), Do, Dont, option);
    case Wont: return AnswerOff(theirs_[option], Dont, option);
    case Do: return AnswerOn(ours_[option], WeMayDo(option), Will, Wont, option);
    case Dont: return AnswerOff(ours_[option], Wont, option);
    default: return "";
  }
}

bool Negotiation::Pending() const {
  for (std::size_t option = 0; option < ours_.size(); ++option) {
    if (ours_[option] == Agreed::Asked || theirs_[option] == Agreed::Asked) return true;
  }
  return false;
}

std::string ComPortRequest(ComPort command, std::uint32_t value) {
  std::string payload{static_cast<char>(command)};
  if (command == ComPort::SetBaudRate) {
    for (int shift = 24; shift >= 0; shift -= 8) payload.push_back(static_cast<char>((value >> shift) & 0xFF));
  } else {
    payload.push_back(static_cast<char>(value));
  }
  return Subnegotiation(ComPortOption, payload);
}

std::string LineRequests(const LineSettings& line) {
  return ComPortRequest(ComPort::SetBaudRate, line.baud) + ComPortRequest(ComPort::SetDataSize, line.dataSize) +
         ComPortRequest(ComPort::SetParity, line.parity) + ComPortRequest(ComPort::SetStopSize, line.stopSize) +
         ComPortRequest(ComPort::SetControl, line.flowControl) + ComPortRequest(ComPort::SetControl, DtrOn) +
         ComPortRequest(ComPort::SetControl, RtsOn);
}

bool TakeConfirmation(std::string_view payload, ConfirmedLine& confirmed) {
  if (payload.empty()) return false;
  const auto code = static_cast<unsigned char>(payload[0]);
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(payload[i]); };
  if (code == ServerCodeOffset + static_cast<unsigned char>(ComPort::SetBaudRate)) {
    if (payload.size() != 5) return false;
    confirmed.line.baud = std::uint32_t{byte(1)} << 24 | std::uint32_t{byte(2)} << 16 | std::uint32_t{byte(3)} << 8 | byte(4);
    return confirmed.baud = true;
  }
  if (payload.size() != 2) return false;
  switch (code - ServerCodeOffset) {
    case static_cast<int>(ComPort::SetDataSize):
      confirmed.line.dataSize = byte(1);
      return confirmed.dataSize = true;
    case static_cast<int>(ComPort::SetParity):
      confirmed.line.parity = byte(1);
      return confirmed.parity = true;
    case static_cast<int>(ComPort::SetStopSize):
      confirmed.line.stopSize = byte(1);
      return confirmed.stopSize = true;
    case static_cast<int>(ComPort::SetControl):
      // Only the answers about outbound flow control (1 to 3) say anything
      // of it; the others tell of DTR, RTS or a break.
      if (byte(1) < 1 || byte(1) > HardwareFlowControl) return false;
      confirmed.line.flowControl = byte(1);
      return confirmed.flowControl = true;
    default: return false;
  }
}

std::string Unconfirmed(const LineSettings& wanted, const ConfirmedLine& confirmed) {
  const LineSettings& got = confirmed.line;
  std::string missing;
  if (!confirmed.baud || (wanted.baud != 0 && got.baud != wanted.baud)) {
    missing = Append(missing, wanted.baud != 0 ? std::to_string(wanted.baud) + " baud" : "the line's speed");
  }
  if (!confirmed.dataSize || got.dataSize != wanted.dataSize) {
    missing = Append(missing, std::to_string(wanted.dataSize) + " data bits");
  }
  if (!confirmed.parity || got.parity != wanted.parity) missing = Append(missing, ParityText(wanted.parity));
  if (!confirmed.stopSize || got.stopSize != wanted.stopSize) missing = Append(missing, StopSizeText(wanted.stopSize));
  if (!confirmed.flowControl || got.flowControl != wanted.flowControl) {
    missing = Append(missing, FlowControlText(wanted.flowControl));
  }
  return missing;
}

}  // namespace telnet
