#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "link/link_result.h"

struct LinkState;
class MessageBoxes;
class WaitBoxes;

// The words of a command file: the runs of characters between white space
// (space, tab, line feed, vertical tab, form feed, carriage return), each
// whole, however long.
std::vector<std::string> CommandWords(std::string_view text);

// The largest command file read, in bytes: far more than a line takes in
// minutes (1 MiB is 10 minutes at 19200 baud).
inline constexpr std::size_t MaxCommandFileBytes = std::size_t{1} << 20;

// Sends the text of a command file, one word per command, under a wait
// box that shows how far it has come. The first word that does not go out
// ends the transfer, with an "Error:" box saying how many words went out
// (none when the link is not set up, as for every generator command), and
// its failure is the result. (The menu command, which chooses the file and
// refuses one larger than MaxCommandFileBytes, is app/link_rows.h's
// SendAsciiFile.)
LinkResult SendCommandWords(LinkState& link, MessageBoxes& boxes, WaitBoxes& waits, std::string_view text);
