#pragma once

#include <string>
#include <vector>

#include "platform/toolkit.h"

class QLabel;
class QWidget;

// The modal boxes with a text: message, confirmation and text prompt.
// view is the plot canvas widget positions are relative to.
void RunMessageBox(QWidget* view, int x, int y, const std::string& title, const std::string& text);
// 0 for " Okay ", 1 for "Cancel", -1 for Esc.
int RunConfirmation(QWidget* view, int x, int y, const std::string& title, const std::string& text);
// The number of the button chosen, -1 for Esc.
int RunChoice(QWidget* view, int x, int y, const std::string& title, const std::string& text,
              const std::vector<BoxButton>& buttons);
// True when accepted (Enter, or a click outside the box); buffer then holds
// the edited text.
bool RunPrompt(QWidget* view, int x, int y, const std::string& prompt, std::string& buffer,
               int maxLength);

// A label showing text exactly, line breaks and blanks kept, in the fixed font.
QLabel* MakeTextLabel(const std::string& text, QWidget* parent);
