#pragma once

#include <string>

struct LinkState;
struct ProgramOptions;

// The status line about the generator: the route the link settings chose,
// with its port and speed, device, address or resource ("Link: RS232 COM2
// /dev/ttyS1 9600 baud"), "(not ready)" while the link is down, the model
// once identified, and what the last download sent ("Sent 16300 points in
// 37.4 s"). Before one is set up, the link the form holds with "(not
// connected)", or "No generator link" when it holds none.
std::string LinkReadout(const LinkState& link, const ProgramOptions& options);

// What a finished download says: its points and its seconds, one decimal.
std::string DownloadNote(int points, double seconds);
