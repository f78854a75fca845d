#pragma once

#include <string>
#include <vector>

#include "platform/text_ids.h"

// The texts of the prompts, boxes and forms, each written here once: the
// commands show them, zep-cli and the tests find them by name.

// A prompt's text; for a prompt that holds a number, its printf format
// (one %d).
const char* CatalogueText(PromptId id);
// A form's title.
const char* FormTitle(FormId id);

// A box's title and text as the catalogue holds them; a text that takes
// parts from where it is shown holds a "%s" for each.
struct BoxText {
  const char* title;
  const char* text;
};
BoxText CatalogueBox(BoxId id);

struct BoxButton;
// The buttons of a box that offers a choice, in order, with their hot keys;
// none for the other boxes.
std::vector<BoxButton> ChoiceButtons(BoxId id);

// A box as it is shown: its name, title and text.
struct BoxContent {
  BoxId id = BoxId::Unnamed;
  std::string title;
  std::string text;
};

// The box of that name, each "%s" of its text replaced in turn by the next
// of parts (which are not searched again).
BoxContent BoxOf(BoxId id, const std::vector<std::string>& parts = {});

class MessageBoxes;
void ShowBox(MessageBoxes& boxes, const BoxContent& box, int x = -1, int y = -1);
// The box of that name with its catalogue texts.
void ShowBox(MessageBoxes& boxes, BoxId id, int x = -1, int y = -1);
// The confirmation: 0 Okay, 1 Cancel, -1 Esc.
int ConfirmBox(MessageBoxes& boxes, const BoxContent& box, int x = -1, int y = -1);
int ConfirmBox(MessageBoxes& boxes, BoxId id, int x = -1, int y = -1);
// The choice with its catalogue buttons: the number of the button chosen,
// -1 for Esc.
int ChooseBox(MessageBoxes& boxes, const BoxContent& box, int x = -1, int y = -1);

// A wait box's text.
const char* WaitText(WaitId id);

class WaitBoxes;
// The wait box of that name with its catalogue text.
void OpenWait(WaitBoxes& waits, WaitId id, int x = -1, int y = -1);
void OpenCancellableWait(WaitBoxes& waits, WaitId id, int x = -1, int y = -1);

// A progress meter's title and scale.
struct MeterText {
  const char* title;
  const char* scale;
};
MeterText CatalogueMeter(MeterId id);

class ProgressMeters;
// The meter of that name with its catalogue texts: its handle.
int OpenMeter(ProgressMeters& meters, MeterId id, int x = -1, int y = -1);

// A table's title and the headings of its two columns.
struct TableText {
  const char* title;
  const char* labelHeading;
  const char* valueHeading;
};
TableText CatalogueTable(TableId id);

// The picker's title; the Files picker's is the pattern typed, not here.
const char* PickerTitle(PickerId id);

class TextPrompts;
// The table of that name with its catalogue texts: true on Okay, with values
// as edited.
bool EditTable(TextPrompts& prompts, TableId id, const std::vector<std::string>& labels,
               std::vector<std::string>& values, int focusRow);

// A prompt as it is shown: its name and its text.
struct Prompt {
  PromptId id;
  std::string text;
};

// The prompt with its text as the catalogue holds it.
Prompt PromptOf(PromptId id);
// The prompt with the number put into its text.
Prompt PromptOf(PromptId id, int number);
