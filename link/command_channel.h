#pragma once

#include <array>
#include <string>
#include <string_view>

#include "link/link_result.h"

struct LinkState;
class MessageBoxes;

// The commands talk to the generator through the active link (link.active,
// set up by the link settings form); with none set up
// nothing is sent and the result is NoLink. Each call shows the boxes its
// route shows for what happened.
//
// SendCommand: one command text, as the route sends it (over RS-232 with a
// line feed whether or not the link is ready; over GPIB only while it is
// ready, without terminator).
LinkResult SendCommand(LinkState& link, MessageBoxes& boxes, int address, const std::string& text);

// ReadReply: one reply into link.replyText, which keeps what it held
// when the route has no reply to keep (over RS-232: no line in time).
LinkResult ReadReply(LinkState& link, MessageBoxes& boxes, int address);

// Sends "*IDN?", reads the reply, copies it into identityText and, while the
// model is not yet known, identifies it.
LinkResult QueryIdentity(LinkState& link, MessageBoxes& boxes);

// Takes the number at characters 26 to 28 of identityText: 812 or 817 set
// the model and show which was found (ModelFound); anything else shows the
// WrongIdentity box with the identity text and is WrongIdentity.
LinkResult IdentifyGenerator(LinkState& link, MessageBoxes& boxes);

// Stores a reply in one of the 80-byte reply buffers the way a C string is
// copied: its characters (at most 79, up to any zero byte) and a terminating
// zero; the bytes after that zero keep what they held.
void StoreReply(std::array<char, 80>& buffer, std::string_view text);
// The text in a reply buffer, up to its first zero byte.
std::string ReplyString(const std::array<char, 80>& buffer);
