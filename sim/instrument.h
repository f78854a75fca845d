#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// A model of an FG812 or FG817 arbitrary function generator as seen from its
// remote interface. It knows nothing of the transport: a front end (the
// pseudo-terminal server, the fake NI-488 library) hands it what arrived and
// sends back what TakeReply gives.
//
// Command set: "*IDN?", "*TRG", "AMPL<v>VP", "FSMP<f>", "OFFS<v>", "TRAT<f>",
// "TSRC<0..5>", "FUNC5", "MTYP5", "MENA0", "MENA1", and the load request
// "LDWF?0,<n>": the instrument answers with its readiness reply and then
// expects a block of 2(n+1) bytes, n 16-bit little-endian DAC codes followed
// by their 16-bit sum, which it verifies before it keeps the waveform.

namespace fg81x {

// Misbehaviours the instrument can be told to show, for testing the program
// against a generator that does not answer as it should.
enum class Fault {
  None,
  NoReply,               // never answers
  NoReadyReply,          // takes a load request, then waits for its block,
                         // without the readiness reply (others are answered)
  ReplyZero,             // refuses every load request with "0"
  LongReply,             // pads every reply to 100 non-blank characters
  BlankLineBeforeReply,  // sends an empty line (terminator only) before each reply
  CtsOff,                // flow control held off once a block is due: the
                         // front end stops taking bytes, so the writer's
                         // buffers fill and its writes stall
  HangupMidBlock,        // the line goes dead after half of a block, 512 bytes at most
  StallMidBlock,         // flow control held off for stallMilliseconds once half
                         // of a block, 512 bytes at most, has arrived; then
                         // the bytes are taken again
};

// "none", "no-reply", "no-ready-reply", "reply-0", "long-reply", "blank-line-before-reply",
// "cts-off", "hangup-mid-block", "stall-mid-block"; nothing for any other
// name.
std::optional<Fault> ParseFault(std::string_view name);

struct InstrumentOptions {
  int model = 812;  // printed at characters 26-28 of the identity
  Fault fault = Fault::None;
  // Appended to every reply: CR LF on the serial line; the GPIB front end
  // chooses its own.
  std::string replyTerminator = "\r\n";
  // The answer to an acceptable load request (before any fault applies).
  std::string readinessReply = "1";
  // How long the stall of StallMidBlock lasts.
  int stallMilliseconds = 5000;
};

// What the block of the last load request came to.
enum class BlockStatus { None, Receiving, Verified, ChecksumError };

// The settings the commands have made; -1 until first set (the offset 0).
struct GeneratorState {
  double amplitudeVpp = -1.0;
  double sampleRate = -1.0;
  double offsetVolts = 0.0;
  double triggerRate = -1.0;
  int triggerSource = -1;
  int function = -1;
  int modulationType = -1;
  int modulationEnabled = -1;
  int triggerCount = 0;
};

class Instrument {
 public:
  explicit Instrument(InstrumentOptions options = {});

  // The serial dialect: raw bytes as they arrive on the line. A line feed
  // ends a command (the command is the text before it, exactly as sent);
  // after a load request the next 2(n+1) bytes are the block.
  void ReceiveSerialBytes(std::string_view bytes);
  // One whole command (a GPIB message, or a serial line without its line
  // feed). Logged exactly as given.
  void ReceiveCommand(const std::string& text);
  // Bytes of the block announced by the last load request; bytes beyond it,
  // or with no block expected, are counted in StrayBytes() and dropped.
  void ReceiveBlockBytes(std::string_view bytes);

  // The next reply to send, terminator included; nothing when none is due.
  std::optional<std::string> TakeReply();
  // True while a reply waits to be taken (the message-available bit of a
  // serial poll).
  bool ReplyWaiting() const { return !replies_.empty(); }

  // Bytes of the block still expected; 0 when no block is due.
  std::size_t BlockBytesWanted() const { return blockWanted_; }
  // True once the hang-up fault has struck: the front end must drop the line.
  bool HungUp() const { return hungUp_; }
  // True when the front end should stop taking bytes (the CTS fault).
  bool HoldsOff() const;

  // Every byte that arrived through ReceiveSerialBytes, in order.
  const std::string& SerialBytes() const { return serialBytes_; }
  // Every command received, in order, exactly as received.
  const std::vector<std::string>& Log() const { return log_; }
  // Commands the instrument did not understand, as received.
  const std::vector<std::string>& Rejected() const { return rejected_; }
  const GeneratorState& State() const { return state_; }
  // The raw bytes of the last block (as far as it arrived) and its outcome.
  const std::string& LastBlock() const { return block_; }
  BlockStatus LastBlockStatus() const { return blockStatus_; }
  // The DAC codes of the last verified block.
  const std::vector<std::int16_t>& Waveform() const { return waveform_; }
  std::size_t StrayBytes() const { return strayBytes_; }
  const InstrumentOptions& Options() const { return options_; }
  // The answer to "*IDN?" (without terminator).
  std::string Identity() const;

  // Called after every verified block; the --save hook of the simulator.
  std::function<void(const Instrument&)> onWaveformLoaded;

 private:
  void Reply(std::string text);
  void StartBlock(const std::string& count);
  void FinishBlock();

  InstrumentOptions options_;
  std::vector<std::string> log_;
  std::vector<std::string> rejected_;
  std::deque<std::string> replies_;
  std::string line_;
  std::string serialBytes_;
  GeneratorState state_;
  std::size_t blockWanted_ = 0;
  std::string block_;
  BlockStatus blockStatus_ = BlockStatus::None;
  std::vector<std::int16_t> waveform_;
  std::size_t strayBytes_ = 0;
  bool hungUp_ = false;
  // When the stall of StallMidBlock ends; unset until it has begun.
  std::optional<std::chrono::steady_clock::time_point> stallEnds_;
};

// Bounds of the point count a load request may announce.
inline constexpr int SimMinPoints = 8;
inline constexpr int SimMaxPoints = 16300;

}  // namespace fg81x
