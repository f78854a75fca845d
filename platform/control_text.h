#pragma once

#include <string>
#include <string_view>

// How EscapeControls treats a line feed.
enum class LineFeeds { Escape, Keep };

// The text with every control character written as an escape that shows it,
// so text from outside the program (a generator's reply, a file's contents,
// a name) cannot move a terminal's cursor, retitle or clear it, or change
// its state: the C0 controls and DEL as \t \n \r or \xNN, the C1 controls
// U+0080 .. U+009F as the \xNN of each of their UTF-8 bytes, and every byte
// that is not part of a valid UTF-8 sequence (a lone 0x9B is the 8-bit CSI)
// as \xNN. Printable ASCII and valid UTF-8 of printable characters are kept
// as they are. Line feeds stay when kept (the line breaks of a box's text).
// The result holds no control character, so escaping it again changes
// nothing.
std::string EscapeControls(std::string_view text, LineFeeds lineFeeds = LineFeeds::Escape);
