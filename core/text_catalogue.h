#pragma once

#include <string>

#include "platform/text_ids.h"

// The texts of the prompts and forms, each written here once: the commands
// show them, zep-cli and the tests find them by name.

// A prompt's text; for a prompt that holds a number, its printf format
// (one %d).
const char* CatalogueText(PromptId id);
// A form's title.
const char* FormTitle(FormId id);

// A box's title and text.
struct BoxText {
  const char* title;
  const char* text;
};
BoxText CatalogueBox(BoxId id);

class MessageBoxes;
// The box of that name with its catalogue texts.
void ShowBox(MessageBoxes& boxes, BoxId id, int x = -1, int y = -1);
// The confirmation of that name: 0 Okay, 1 Cancel, -1 Esc.
int ConfirmBox(MessageBoxes& boxes, BoxId id, int x = -1, int y = -1);

// A prompt as it is shown: its name and its text.
struct Prompt {
  PromptId id;
  std::string text;
};

// The prompt with its text as the catalogue holds it.
Prompt PromptOf(PromptId id);
// The prompt with the number put into its text.
Prompt PromptOf(PromptId id, int number);
