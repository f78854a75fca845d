#pragma once

#include <map>

#include "platform/form.h"
#include "platform/qt/toolkit_dialog.h"

class QBoxLayout;
class QLabel;
class QLineEdit;

// One dialog for any form description: fields at their boxes (pixels within
// the field area under the title and the form's text), plain texts at their
// baseline points, lines; fields without a box follow in field order, one
// row each, with the buttons among them side by side in a row at the bottom.
// Tab (and Enter in a text entry) moves through the fields in the form's
// Tab order. Option and text states live in the form's state record, so
// they persist from run to run.
class FormDialog : public ToolkitDialog {
 public:
  FormDialog(QWidget* view, Form& form);

  // Runs from the field startField until an exit button; its id, NoField
  // for Esc.
  FieldId RunFrom(FieldId startField);
  // The widget standing for a field (button, option, or the text entry).
  QWidget* FieldWidget(FieldId field) const { return widgets_.at(field); }
  // The field a widget belongs to (a text entry's choices button is its
  // entry's); NoField for none.
  FieldId FieldOfWidget(const QWidget* widget) const;

 protected:
  bool PlainHotKey(char letter) override;

 private:
  void Build();
  // Chains the fields' widgets in the form's Tab order, each text entry's
  // choices button right after its entry.
  void SetTabOrder();
  QWidget* MakeField(const FormField& field, QWidget* parent);
  // A label beside a field's box, choosing the field by its hot key or a click.
  QLabel* SideLabel(const FormField& field, QWidget* parent, QWidget* buddy);
  // A button beside a text entry with its choices, when it has any; the
  // choice picked becomes the entry's text.
  void AddChoices(const FormField& field, QLineEdit* entry, QBoxLayout* layout);
  void Activate(FieldId field);
  void ShowStates();

  Form& form_;
  std::map<FieldId, QWidget*> widgets_;
  std::map<FieldId, QWidget*> choiceButtons_;
  // The width of the widest label of the entries without a box, which
  // stand in one column with their labels left of them.
  int columnLabelWidth_ = 0;
  // How much the boxes in pixels grow with the text (1 at the size they
  // were laid out for).
  double scale_;
};
