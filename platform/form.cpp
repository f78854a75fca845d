#include "platform/form.h"

#include <algorithm>
#include <cctype>
#include <set>
#include <stdexcept>
#include <utility>

namespace {

FormField Field(FieldId id, FieldKind kind, std::string label, char hotKey, Box box) {
  FormField field;
  field.id = id;
  field.kind = kind;
  field.label = std::move(label);
  field.hotKey = hotKey;
  field.box = box;
  return field;
}

// The description's ids are unique and its Tab order names each once.
void CheckIds(const FormDescription& description) {
  std::set<FieldId> ids;
  for (const FormField& field : description.fields) {
    if (field.id == NoField || !ids.insert(field.id).second) {
      throw std::logic_error("form \"" + description.title + "\": field \"" + field.label + "\" has no id of its own");
    }
  }
  if (description.tabOrder.empty()) return;
  const std::set<FieldId> ordered(description.tabOrder.begin(), description.tabOrder.end());
  if (ordered != ids || ordered.size() != description.tabOrder.size()) {
    throw std::logic_error("form \"" + description.title + "\": the Tab order does not name each field once");
  }
}

template <typename Description>
auto& FindField(Description& description, FieldId id) {
  const auto found = std::find_if(description.fields.begin(), description.fields.end(),
                                  [id](const FormField& field) { return field.id == id; });
  if (found == description.fields.end()) {
    throw std::out_of_range("form \"" + description.title + "\" has no field " + std::to_string(id));
  }
  return *found;
}

}  // namespace

void FormState::Add(FieldId field, bool on, std::string text) {
  on_[field] = on;
  text_[field] = std::move(text);
}

FormField OptionField(FieldId id, std::string label, char hotKey, int group, Box box, bool on) {
  FormField field = Field(id, FieldKind::Option, std::move(label), hotKey, box);
  field.group = group;
  field.initiallyOn = on;
  return field;
}

FormField OnOffField(FieldId id, std::string label, char hotKey, Box box) {
  return Field(id, FieldKind::OnOff, std::move(label), hotKey, box);
}

FormField TextEntryField(FieldId id, std::string label, char hotKey, Box box, int maxLength, std::string text) {
  FormField field = Field(id, FieldKind::TextEntry, std::move(label), hotKey, box);
  field.maxLength = maxLength;
  field.initialText = std::move(text);
  return field;
}

FormField ExitButtonField(FieldId id, std::string label, char hotKey, Box box) {
  return Field(id, FieldKind::ExitButton, std::move(label), hotKey, box);
}

FormField ActionButtonField(FieldId id, std::string label, char hotKey, Box box) {
  return Field(id, FieldKind::ActionButton, std::move(label), hotKey, box);
}

Form MakeForm(FormDescription description) {
  CheckIds(description);
  Form form;
  form.description = std::move(description);
  for (const FormField& field : form.description.fields) form.state.Add(field.id, field.initiallyOn, field.initialText);
  return form;
}

const FormField& FieldOf(const FormDescription& description, FieldId field) { return FindField(description, field); }
FormField& FieldOf(FormDescription& description, FieldId field) { return FindField(description, field); }

std::vector<FieldId> TabOrder(const FormDescription& description) {
  if (!description.tabOrder.empty()) return description.tabOrder;
  std::vector<FieldId> order;
  for (const FormField& field : description.fields) order.push_back(field.id);
  return order;
}

void ChooseOption(Form& form, FieldId field) {
  const FormField& chosen = FieldOf(form.description, field);
  FormState& state = form.state;
  if (chosen.kind == FieldKind::OnOff) {
    state.SetOn(field, !state.On(field));
    return;
  }
  if (chosen.kind != FieldKind::Option) return;
  const bool allowNone = form.description.groups.at(chosen.group).allowNone;
  if (state.On(field)) {
    if (allowNone) state.SetOn(field, false);
    return;
  }
  for (const FormField& other : form.description.fields) {
    if (other.kind == FieldKind::Option && other.group == chosen.group) state.SetOn(other.id, false);
  }
  state.SetOn(field, true);
}

FieldId FindHotKey(const Form& form, char key) {
  const int lower = std::tolower(static_cast<unsigned char>(key));
  for (const FormField& field : form.description.fields) {
    const char hot = field.hotKey;
    if (hot != 0 && std::tolower(static_cast<unsigned char>(hot)) == lower) return field.id;
  }
  return NoField;
}

FieldId OptionOn(const Form& form, int group) {
  for (const FormField& field : form.description.fields) {
    if (field.kind == FieldKind::Option && field.group == group && form.state.On(field.id)) return field.id;
  }
  return NoField;
}
