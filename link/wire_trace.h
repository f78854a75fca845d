#pragma once

#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

// A file of the exchanges with the generator, one line each, flushed as it
// is written, so a trace of a run that hangs or is killed is whole up to its
// last exchange:
//
//   <seconds since the start> <to|from> <route> <what>
//
// what is a text in double quotes, control characters (and \ and ") escaped,
// or a block as "block N bytes, sum 0xSSSS, first XX .., last .. XX", or a
// bus operation's name; a failed operation ends with its outcome in
// brackets.
class WireTrace {
 public:
  using Clock = std::function<double()>;

  // Writes to file, closing it at the end; clock tells the seconds since
  // the start (by default: since this trace was made).
  explicit WireTrace(std::FILE* file, Clock clock = {});
  ~WireTrace();
  WireTrace(const WireTrace&) = delete;
  WireTrace& operator=(const WireTrace&) = delete;

  // A trace into a new or emptied file at path; none, with the reason in
  // error, when it cannot be written. A FIFO is refused at once when no
  // program reads it.
  static std::unique_ptr<WireTrace> Create(const std::string& path, std::string& error);

  // One line: direction "to" or "from" the generator, the route, what went.
  // Once a line could not be written no more are.
  void Line(std::string_view direction, std::string_view route, std::string_view what);
  // Why the trace could not be written; empty while every line was.
  const std::string& Failure() const { return failure_; }

 private:
  std::FILE* file_;
  Clock clock_;
  std::string failure_;
};

// A text as the trace shows it: in double quotes, escaped.
std::string TraceText(std::string_view text);
// A binary block as the trace shows it: its length, the 16-bit sum of its
// little-endian words, and its first and last bytes in hex.
std::string TraceBlock(std::string_view block);
