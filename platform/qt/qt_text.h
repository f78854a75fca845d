#pragma once

#include <QString>
#include <functional>
#include <string>

class QFont;
class QWidget;

// Texts cross between the program (byte strings, UTF-8) and Qt here.
QString ToQt(const std::string& text);
std::string FromQt(const QString& text);

// The text with '&' doubled and a mnemonic '&' before the hot-key letter, so
// Qt underlines it and binds Alt+letter.
QString MnemonicText(const std::string& text, char hotKey);

// Runs `activate` at once when the widget's Alt+letter mnemonic is pressed
// (Qt buttons would otherwise play a delayed animated click).
void OnMnemonic(QWidget* widget, std::function<void()> activate);
// Runs `activate` when the widget is pressed with the mouse (a label that
// stands for a field).
void OnClick(QWidget* widget, std::function<void()> activate);

// The fixed-pitch font at the size of the program's text: the application
// font's pixel size once the window has set one (it follows the plot's
// text), else the system's own size.
QFont FixedFont();

// The letter or digit a key press without Alt, Ctrl or Meta types,
// lower-cased; 0 for anything else.
char PlainLetter(Qt::KeyboardModifiers modifiers, const QString& text);
