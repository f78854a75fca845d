#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/text_ids.h"

// Forms are data: a description of the fields (in the order they are drawn,
// each with an id of its own and the order Tab moves through them declared
// apart) and a state record, keyed by the fields' ids, that the session
// keeps, so option states and texts persist between runs.

// A field's id, unique within its form; each form names its fields by an
// enum of its own. An id says nothing about where the field is drawn or
// when Tab reaches it.
using FieldId = int;
inline constexpr FieldId NoField = -1;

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
  FieldId id = NoField;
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
  std::vector<FormField> fields;  // in the order they are drawn
  // The order Tab moves through the fields: reading order, top to bottom
  // and left to right as the user sees them, exit buttons last. Empty: the
  // fields' own order (a form laid out in rows reads so).
  std::vector<FieldId> tabOrder;
  std::vector<FormGroup> groups;
  std::vector<FormText> texts;
  std::vector<FormLine> lines;
};

// Each field's option state and text, by the field's id. Asking for an id
// the form does not have throws std::out_of_range.
class FormState {
 public:
  void Add(FieldId field, bool on, std::string text);
  bool Has(FieldId field) const { return on_.contains(field); }
  bool On(FieldId field) const { return on_.at(field); }
  void SetOn(FieldId field, bool on) { on_.at(field) = on; }
  const std::string& Text(FieldId field) const { return text_.at(field); }
  void SetText(FieldId field, std::string text) { text_.at(field) = std::move(text); }
  bool operator==(const FormState&) const = default;

 private:
  std::map<FieldId, bool> on_;
  std::map<FieldId, std::string> text_;
};

struct Form {
  FormDescription description;
  FormState state;
  // Called synchronously with the field's id when an action button is
  // chosen; the run of the form goes on afterwards.
  std::function<int(int field)> action;
};

// A form in its initial state. Throws std::logic_error when two fields share
// an id, a field has none, or the Tab order is not the fields' ids each once.
Form MakeForm(FormDescription description);

// The field of this id; std::out_of_range when the form has none.
const FormField& FieldOf(const FormDescription& description, FieldId field);
FormField& FieldOf(FormDescription& description, FieldId field);
// The ids in the order Tab moves through the fields.
std::vector<FieldId> TabOrder(const FormDescription& description);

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
FormField OptionField(FieldId id, std::string label, char hotKey, int group, Box box, bool on = false);
FormField OnOffField(FieldId id, std::string label, char hotKey, Box box);
FormField TextEntryField(FieldId id, std::string label, char hotKey, Box box, int maxLength, std::string text);
FormField ExitButtonField(FieldId id, std::string label, char hotKey, Box box);
FormField ActionButtonField(FieldId id, std::string label, char hotKey, Box box);

// Chooses an option or toggles an on/off option, applying its group's rule.
void ChooseOption(Form& form, FieldId field);

// The first field (in drawing order) with this hot key (case-insensitive),
// or NoField.
FieldId FindHotKey(const Form& form, char key);

// The option that is on in a group, or NoField when none is.
FieldId OptionOn(const Form& form, int group);

// A value a group of options can hold and the option that stands for it
// (NoField for a value no option shows, such as "none").
template <typename Value>
struct OptionFor {
  Value value;
  FieldId field;
};

// The value of the group's option that is on; the table's first value when
// none is.
template <typename Value, std::size_t N>
Value ValueOn(const FormState& state, const OptionFor<Value> (&options)[N]) {
  for (const OptionFor<Value>& option : options) {
    if (option.field != NoField && state.On(option.field)) return option.value;
  }
  return options[0].value;
}

// Turns on the option that stands for the value, and the group's others off.
template <typename Value, std::size_t N, typename Shown>
void ShowValue(FormState& state, const OptionFor<Value> (&options)[N], const Shown& value) {
  for (const OptionFor<Value>& option : options) {
    if (option.field != NoField) state.SetOn(option.field, value == option.value);
  }
}
