#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

class Os;
class SerialDevice;

// Bounded waits on a serial line (a port, or a socket to a serial device
// server), on the seconds clock of the program's Os so tests can run them
// on a clock of their own: a wait fails when the clock reads more than
// limitSeconds past the reading taken when it began (a write: or when the
// line last took a byte).
enum class LineResult { Done, TimedOut, Failed };

// Writes every byte. progress, when given, sees the count written so far.
LineResult WriteWithin(SerialDevice& line, Os& clock, std::string_view bytes, int limitSeconds,
                       const std::function<void(std::size_t written)>& progress = {});

// Reads until the byte end arrives; text gets what came before it (the end
// byte itself is dropped, and so are bytes of skipFirst before any other),
// at most maxLength bytes of it (the rest is read and dropped), within one
// time limit however many other bytes arrive. On a time-out text keeps what
// came.
LineResult ReadUntil(SerialDevice& line, Os& clock, char end, int limitSeconds, std::size_t maxLength,
                     std::string& text, std::string_view skipFirst = {});

// Waits until the line holds at most keep bytes not yet on the wire
// (SerialDevice::Unsent). Fails when that count does not go down for the
// time limit, or when the line fails.
LineResult DrainWithin(SerialDevice& line, Os& clock, long keep, int limitSeconds);
