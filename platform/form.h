#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/text_ids.h"

// Forms are data: a description of the fields in their order (the toolkit
// moves between them and numbers them in this order) and a state record that
// the session keeps, so option states and texts persist between runs.

enum class FieldKind {
  Option,        // option button in a group
  OnOff,         // on/off option standing by itself
  TextEntry,     // one-line text entry of at most maxLength characters
  ExitButton,    // ends the run of the form; the run returns its number
  ActionButton,  // calls the form's action and keeps the form running
};

// A rectangle in pixels within the form: left, top, width, height.
struct Box {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
};

// A value a text entry offers to fill in, and what it stands for.
struct FormChoice {
  std::string value;
  std::string description;
};

struct FormField {
  FieldKind kind = FieldKind::ExitButton;
  std::string label;
  char hotKey = 0;
  int group = -1;  // index into FormDescription::groups for options
  Box box;
  int maxLength = 0;  // text entries
  // Values a text entry offers beside it (the user may still type another).
  std::vector<FormChoice> choices;
  bool initiallyOn = false;
  std::string initialText;
};

struct FormGroup {
  // false: exactly one option of the group is on, choosing it again keeps it.
  // true: choosing the option that is on turns it off, so none may be on.
  bool allowNone = false;
};

// A plain text whose start point lies on its baseline, and a straight line.
struct FormText {
  int x = 0;
  int y = 0;
  std::string text;
};
struct FormLine {
  int x1 = 0;
  int y1 = 0;
  int x2 = 0;
  int y2 = 0;
};

struct FormDescription {
  // The form's name, for toolkits that answer without a user.
  FormId id = FormId::Unnamed;
  std::string title;
  int width = 0;   // pixels; 0 lets the toolkit size the form to its fields
  int height = 0;
  std::string formText;  // the form's own text at its top, lines split by '\n'
  std::vector<FormField> fields;
  std::vector<FormGroup> groups;
  std::vector<FormText> texts;
  std::vector<FormLine> lines;
};

struct FormState {
  std::vector<bool> on;
  std::vector<std::string> text;
};

struct Form {
  FormDescription description;
  FormState state;
  // Called synchronously with the field's number when an action button is
  // chosen; the run of the form goes on afterwards.
  std::function<int(int field)> action;
};

// A form in its initial state.
Form MakeForm(FormDescription description);

// The form `build` makes, built on the first call only: the forms a session
// holds never differ between sessions, and each caller gets its own copy, in
// the form's initial state.
template <Form (*build)()>
Form BuiltOnce() {
  static const Form built = build();
  return built;
}

// Fields of each kind, so that form descriptions read as tables. A hot key of
// 0 leaves the field without one.
FormField OptionField(std::string label, char hotKey, int group, Box box, bool on = false);
FormField OnOffField(std::string label, char hotKey, Box box);
FormField TextEntryField(std::string label, char hotKey, Box box, int maxLength, std::string text);
FormField ExitButtonField(std::string label, char hotKey, Box box);
FormField ActionButtonField(std::string label, char hotKey, Box box);

// Chooses an option or toggles an on/off option, applying its group's rule.
void ChooseOption(Form& form, int field);

// Field number of the first field with this hot key (case-insensitive), or -1.
int FindHotKey(const Form& form, char key);

// Number of the option that is on in a group, or -1 when none is.
int OptionOn(const Form& form, int group);
