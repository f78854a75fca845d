#include "platform/form.h"

#include <cctype>
#include <utility>

namespace {

FormField Field(FieldKind kind, std::string label, char hotKey, Box box) {
  FormField field;
  field.kind = kind;
  field.label = std::move(label);
  field.hotKey = hotKey;
  field.box = box;
  return field;
}

}  // namespace

FormField OptionField(std::string label, char hotKey, int group, Box box, bool on) {
  FormField field = Field(FieldKind::Option, std::move(label), hotKey, box);
  field.group = group;
  field.initiallyOn = on;
  return field;
}

FormField OnOffField(std::string label, char hotKey, Box box) {
  return Field(FieldKind::OnOff, std::move(label), hotKey, box);
}

FormField TextEntryField(std::string label, char hotKey, Box box, int maxLength, std::string text) {
  FormField field = Field(FieldKind::TextEntry, std::move(label), hotKey, box);
  field.maxLength = maxLength;
  field.initialText = std::move(text);
  return field;
}

FormField ExitButtonField(std::string label, char hotKey, Box box) {
  return Field(FieldKind::ExitButton, std::move(label), hotKey, box);
}

FormField ActionButtonField(std::string label, char hotKey, Box box) {
  return Field(FieldKind::ActionButton, std::move(label), hotKey, box);
}

Form MakeForm(FormDescription description) {
  Form form;
  form.description = std::move(description);
  for (const FormField& field : form.description.fields) {
    form.state.on.push_back(field.initiallyOn);
    form.state.text.push_back(field.initialText);
  }
  return form;
}

void ChooseOption(Form& form, int field) {
  const FormField& chosen = form.description.fields.at(field);
  if (chosen.kind == FieldKind::OnOff) {
    form.state.on[field] = !form.state.on[field];
    return;
  }
  if (chosen.kind != FieldKind::Option) return;
  const bool allowNone = form.description.groups.at(chosen.group).allowNone;
  if (form.state.on[field]) {
    if (allowNone) form.state.on[field] = false;
    return;
  }
  for (size_t i = 0; i < form.description.fields.size(); ++i) {
    const FormField& other = form.description.fields[i];
    if (other.kind == FieldKind::Option && other.group == chosen.group) form.state.on[i] = false;
  }
  form.state.on[field] = true;
}

int FindHotKey(const Form& form, char key) {
  const int lower = std::tolower(static_cast<unsigned char>(key));
  for (size_t i = 0; i < form.description.fields.size(); ++i) {
    const char hot = form.description.fields[i].hotKey;
    if (hot != 0 && std::tolower(static_cast<unsigned char>(hot)) == lower) return static_cast<int>(i);
  }
  return -1;
}

int OptionOn(const Form& form, int group) {
  for (size_t i = 0; i < form.description.fields.size(); ++i) {
    const FormField& field = form.description.fields[i];
    if (field.kind == FieldKind::Option && field.group == group && form.state.on[i]) {
      return static_cast<int>(i);
    }
  }
  return -1;
}
