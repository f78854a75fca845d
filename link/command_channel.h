#pragma once

#include <array>
#include <string>
#include <string_view>

struct Session;

// The generic channel to the generator: every other module talks to the
// instrument through these two calls, which dispatch on the chosen
// interface (session.link.settings.interface).
//
// SendCommand: one command text. Over RS-232 the text and a line feed are
// sent whether or not linkReady is set (a failed send is silent); over the
// CEC card (to the bus address) and the NI device only while linkReady is
// 1, without terminator; with no interface nothing happens.
void SendCommand(Session& session, int address, const std::string& text);

// ReadReply: one reply into session.link.replyText. Over RS-232 the reply
// line (white space removed, at most 79 characters) replaces it only when a
// line arrived in time; over GPIB (while linkReady is 1) the reply as the
// card delivered it; otherwise replyText keeps what it held.
void ReadReply(Session& session, int address);

// Sends "*IDN?", reads the reply, copies it into identityText and, while the
// model is not yet known, identifies it.
void QueryIdentity(Session& session);

// Takes the number at characters 26 to 28 of identityText: 812 or 817 set
// the model and show which was found (1 returned); anything else shows
// "Incorrect I.D. from Generator!" with the identity text and returns 0.
int IdentifyGenerator(Session& session);

// Stores a reply in one of the 80-byte reply buffers the way a C string is
// copied: its characters (at most 79, up to any zero byte) and a terminating
// zero; the bytes after that zero keep what they held.
void StoreReply(std::array<char, 80>& buffer, std::string_view text);
// The text in a reply buffer, up to its first zero byte.
std::string ReplyString(const std::array<char, 80>& buffer);
