#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/byte_source.h"

struct Waveform;

// The longest word a waveform file may hold. No number the file needs comes
// near it, and it bounds what a read keeps in memory for any input.
inline constexpr std::size_t MaxWordLength = 64;

// The widest range of points a file may hold and the largest span between
// its extremes: what the program's own commands can make (a 10 Vpp
// exponential spans 0 .. 10 V; a DC segment may lie 5 V beyond it).
inline constexpr float MaxFileVolts = 10.0f;
inline constexpr float MaxFileSpan = 15.0f;

// Reads the numbers of a waveform file in turn from a byte source, a piece at
// a time, so memory stays bounded whatever the input. Numbers are words
// between white space (blanks, tabs, line ends alike); a word must be a whole
// number of the kind asked for, else the read fails. Decimal notation only,
// with an optional sign, decimal point and exponent; the value does not
// depend on the locale. A word longer than MaxWordLength is no number.
class NumberReader {
 public:
  explicit NumberReader(ByteSource& source);

  // An integer word; values far beyond 16 bits saturate, so no value read
  // wraps into the valid range.
  std::optional<std::int64_t> NextInteger();
  // A decimal word, rounded once to the precision asked for; a value beyond
  // the type's range becomes an infinity, one too small for it zero.
  std::optional<float> NextFloat();
  std::optional<double> NextDouble();
  // Fills out from the start with the usual points, short decimals (an
  // optional sign, at most seven digits and a decimal point, no exponent)
  // lying whole within what was read, each read in one pass; returns how
  // many. It stops before any other word, for NextFloat to read or refuse.
  std::size_t NextShortFloats(std::span<float> out);

  // Why the source could not be read, once a read has failed for that
  // reason; empty while it reads (a word that is no number is not a failure
  // of the source).
  const std::string& SourceFailure() const { return failure_; }

 private:
  // The next word, valid until the next call; nothing at the end of the
  // source, for a word that is too long and when the source fails.
  std::optional<std::string_view> NextWord();
  // Reads more after the bytes kept at the start of the buffer; false at the
  // end of the source or when it fails.
  bool ReadMore();

  ByteSource& source_;
  std::vector<char> buffer_;
  std::size_t begin_ = 0;
  std::size_t end_ = 0;
  bool atEnd_ = false;
  std::string failure_;
};

// The checks of a waveform file after its points, in the order they are made.
enum class SettingsFault { None, VppTooHigh, SampleRate, TriggerSource, TriggerRate };
SettingsFault CheckLoadedSettings(float amplitudeVpp, float sampleRate, std::int64_t triggerSource,
                                  double triggerRate);

bool PointCountValid(std::int64_t count);
inline bool VoltageValid(float volts) { return volts >= -MaxFileVolts && volts <= MaxFileVolts; }

// A refused trigger rate as its note shows it (BoxId::TriggerRateRead):
// fixed notation while that stays short, else an exponent.
std::string RateReadValue(double rate);

// The header lines of a waveform file for `count` points, and the lines of
// points, appended to out. Lines end with carriage return and line feed.
void AppendHeader(std::string& out, const Waveform& waveform, int count);
void AppendPoints(std::string& out, std::span<const float> points);
std::string FormatHeader(const Waveform& waveform, int count);
std::string FormatPoint(float volts);
