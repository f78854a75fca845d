#include "sim/instrument.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace fg81x {

namespace {

constexpr std::size_t kLongReplyLength = 100;

// The number that makes up all of text, or nothing.
std::optional<double> WholeNumber(const std::string& text) {
  if (text.empty()) return std::nullopt;
  char* end = nullptr;
  const double value = std::strtod(text.c_str(), &end);
  if (end != text.c_str() + text.size()) return std::nullopt;
  return value;
}

bool StartsWith(const std::string& text, std::string_view prefix) {
  return text.size() >= prefix.size() && text.compare(0, prefix.size(), prefix) == 0;
}

bool EndsWith(const std::string& text, std::string_view suffix) {
  return text.size() >= suffix.size() &&
         text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

}  // namespace

std::optional<Fault> ParseFault(std::string_view name) {
  struct Named {
    std::string_view name;
    Fault fault;
  };
  static constexpr Named kFaults[] = {
      {"none", Fault::None},
      {"no-reply", Fault::NoReply},
      {"no-ready-reply", Fault::NoReadyReply},
      {"reply-0", Fault::ReplyZero},
      {"long-reply", Fault::LongReply},
      {"blank-line-before-reply", Fault::BlankLineBeforeReply},
      {"cts-off", Fault::CtsOff},
      {"hangup-mid-block", Fault::HangupMidBlock},
      {"stall-mid-block", Fault::StallMidBlock},
  };
  for (const Named& entry : kFaults) {
    if (entry.name == name) return entry.fault;
  }
  return std::nullopt;
}

Instrument::Instrument(InstrumentOptions options) : options_(std::move(options)) {}

std::string Instrument::Identity() const {
  // The model number stands at characters 26 to 28. The text has no white
  // space, so it stands there also after the serial reader drops blanks.
  char text[64];
  std::snprintf(text, sizeof text, "FG81X,ARBITRARY-GENERATOR,%03d,SIM,REV1.10", options_.model);
  return text;
}

void Instrument::ReceiveSerialBytes(std::string_view bytes) {
  if (!hungUp_) serialBytes_.append(bytes);
  while (!bytes.empty() && !hungUp_) {
    if (blockWanted_ > 0) {
      const std::size_t take = std::min(blockWanted_, bytes.size());
      ReceiveBlockBytes(bytes.substr(0, take));
      bytes.remove_prefix(take);
      continue;
    }
    const char c = bytes.front();
    bytes.remove_prefix(1);
    if (c == '\n') {
      ReceiveCommand(line_);
      line_.clear();
    } else {
      line_.push_back(c);
    }
  }
}

void Instrument::ReceiveCommand(const std::string& text) {
  if (hungUp_) return;
  log_.push_back(text);
  const auto numberAfter = [&](std::string_view prefix, std::string_view suffix = "") {
    return WholeNumber(text.substr(prefix.size(), text.size() - prefix.size() - suffix.size()));
  };
  std::optional<double> value;
  if (text == "*IDN?") {
    Reply(Identity());
  } else if (text == "*TRG") {
    ++state_.triggerCount;
  } else if (StartsWith(text, "AMPL") && EndsWith(text, "VP") && text.size() > 6 &&
             (value = numberAfter("AMPL", "VP"))) {
    state_.amplitudeVpp = *value;
  } else if (StartsWith(text, "FSMP") && (value = numberAfter("FSMP"))) {
    state_.sampleRate = *value;
  } else if (StartsWith(text, "OFFS") && (value = numberAfter("OFFS"))) {
    state_.offsetVolts = *value;
  } else if (StartsWith(text, "TRAT") && (value = numberAfter("TRAT"))) {
    state_.triggerRate = *value;
  } else if (text.size() == 5 && StartsWith(text, "TSRC") && text[4] >= '0' && text[4] <= '5') {
    state_.triggerSource = text[4] - '0';
  } else if (text == "FUNC5") {
    state_.function = 5;
  } else if (text == "MTYP5") {
    state_.modulationType = 5;
  } else if (text == "MENA0" || text == "MENA1") {
    state_.modulationEnabled = text[4] - '0';
  } else if (StartsWith(text, "LDWF?0,")) {
    StartBlock(text.substr(7));
  } else {
    rejected_.push_back(text);
  }
}

void Instrument::StartBlock(const std::string& count) {
  const std::optional<double> n = WholeNumber(count);
  const bool valid = n && *n == static_cast<int>(*n) && *n >= SimMinPoints && *n <= SimMaxPoints;
  if (!valid || options_.fault == Fault::ReplyZero) {
    if (!valid) rejected_.push_back("LDWF?0," + count);
    Reply("0");
    return;
  }
  block_.clear();
  blockStatus_ = BlockStatus::Receiving;
  blockWanted_ = 2 * (static_cast<std::size_t>(*n) + 1);
  if (options_.fault != Fault::NoReadyReply) Reply(options_.readinessReply);
}

void Instrument::ReceiveBlockBytes(std::string_view bytes) {
  if (hungUp_) return;
  const std::size_t take = std::min(blockWanted_, bytes.size());
  strayBytes_ += bytes.size() - take;
  if (take == 0) return;
  // Half of the block, or its first 512 bytes: early enough that a writer
  // still has more to send than the line's buffers hold, so it sees what
  // happens there.
  const std::size_t half = std::min<std::size_t>((block_.size() + blockWanted_) / 2, 512);
  if (options_.fault == Fault::StallMidBlock && !stallEnds_ && block_.size() + take >= half) {
    stallEnds_ = std::chrono::steady_clock::now() + std::chrono::milliseconds(options_.stallMilliseconds);
  }
  if (options_.fault == Fault::HangupMidBlock) {
    // The line dies there.
    if (block_.size() + take >= half) {
      block_.append(bytes.substr(0, half - block_.size()));
      blockWanted_ = 0;
      hungUp_ = true;
      return;
    }
  }
  block_.append(bytes.substr(0, take));
  blockWanted_ -= take;
  if (blockWanted_ == 0) FinishBlock();
}

bool Instrument::HoldsOff() const {
  if (options_.fault == Fault::CtsOff) return blockWanted_ > 0;
  return stallEnds_ && std::chrono::steady_clock::now() < *stallEnds_;
}

void Instrument::FinishBlock() {
  const auto word = [&](std::size_t i) {
    const auto low = static_cast<unsigned char>(block_[2 * i]);
    const auto high = static_cast<unsigned char>(block_[2 * i + 1]);
    return static_cast<std::uint16_t>(low | (high << 8));
  };
  const std::size_t n = block_.size() / 2 - 1;
  std::uint16_t sum = 0;
  std::vector<std::int16_t> codes(n);
  for (std::size_t i = 0; i < n; ++i) {
    sum = static_cast<std::uint16_t>(sum + word(i));
    codes[i] = static_cast<std::int16_t>(word(i));
  }
  if (sum != word(n)) {
    blockStatus_ = BlockStatus::ChecksumError;
    return;
  }
  blockStatus_ = BlockStatus::Verified;
  waveform_ = std::move(codes);
  if (onWaveformLoaded) onWaveformLoaded(*this);
}

void Instrument::Reply(std::string text) {
  if (options_.fault == Fault::NoReply) return;
  if (options_.fault == Fault::LongReply && text.size() < kLongReplyLength) {
    text.append(kLongReplyLength - text.size(), 'X');
  }
  if (options_.fault == Fault::BlankLineBeforeReply) text.insert(0, options_.replyTerminator);
  replies_.push_back(text + options_.replyTerminator);
}

std::optional<std::string> Instrument::TakeReply() {
  if (replies_.empty()) return std::nullopt;
  std::string reply = std::move(replies_.front());
  replies_.pop_front();
  return reply;
}

}  // namespace fg81x
