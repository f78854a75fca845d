#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "link/link_result.h"

struct Session;

// The words of a command file: the runs of characters between white space
// (space, tab, line feed, vertical tab, form feed, carriage return), each
// whole, however long.
std::vector<std::string> CommandWords(std::string_view text);

// Sends a text file of generator commands, one word per command. The first
// word that does not go out ends the transfer, with an "Error:" box saying
// how many words went out (none when the link is not set up, as for every
// generator command), and its failure is the result.
LinkResult SendAsciiFile(Session& session);
