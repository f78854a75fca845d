#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>

#include "platform/qt/form_dialog.h"
#include "tests/qt/qt_screen.h"

namespace {

enum Field { OptionA, OptionB, OptionX, OptionY, Echo, Rate, Fire, Done, Cancel, LaterButton };

// An exactly-one group (A, B), a group that allows none (X, Y), an on/off
// option, a text entry, an action button, two exit buttons, and one exit
// button without a box.
Form MakeTestForm() {
  FormDescription description;
  description.title = "Test Form";
  description.formText = "Choose:";
  description.width = 300;
  description.height = 150;
  description.groups = {FormGroup{false}, FormGroup{true}};
  description.fields = {
      OptionField(OptionA, "Alpha", 'A', 0, {10, 10, 80, 22}, true),
      OptionField(OptionB, "Beta", 'B', 0, {10, 36, 80, 22}),
      OptionField(OptionX, "X-ray", 'X', 1, {120, 10, 80, 22}),
      OptionField(OptionY, "Yankee", 'Y', 1, {120, 36, 80, 22}),
      OnOffField(Echo, "Echo", 'E', {210, 10, 80, 22}),
      TextEntryField(Rate, "Rate:", 'R', {10, 70, 200, 24}, 6, "1000.0"),
      ActionButtonField(Fire, "Fire!", 'F', {210, 70, 80, 26}),
      ExitButtonField(Done, "Okay", 'O', {120, 110, 80, 26}),
      ExitButtonField(Cancel, "Cancel", 'C', {210, 110, 80, 26}),
      ExitButtonField(LaterButton, "Later", 'L', {}),
  };
  description.texts = {FormText{10, 140, "note"}};
  return MakeForm(std::move(description));
}

// Each field's option state, in the fields' order.
std::vector<bool> OnStates(const Form& form) {
  std::vector<bool> on;
  for (const FormField& field : form.description.fields) on.push_back(form.state.On(field.id));
  return on;
}

bool Checked(FormDialog& dialog, int field) {
  return static_cast<QAbstractButton*>(dialog.FieldWidget(field))->isChecked();
}

TEST(QtForm, FieldsSitAtTheirBoxes) {
  QtScreen screen;
  Form form = MakeTestForm();
  screen.toolkit.ShowForm(form, -1, -1);
  FormDialog* dialog = screen.toolkit.ShownForm(form);
  ASSERT_NE(dialog, nullptr);
  for (int field : {OptionA, OptionY, Echo, Fire, Cancel}) {
    const Box& box = FieldOf(form.description, field).box;
    EXPECT_EQ(dialog->FieldWidget(field)->geometry(), QRect(box.left, box.top, box.width, box.height))
        << "field " << field;
  }
  // The text entry's label and line edit share its box.
  EXPECT_EQ(dialog->FieldWidget(Rate)->parentWidget()->geometry(), QRect(10, 70, 200, 24));
  EXPECT_EQ(dialog->FieldWidget(OptionA)->parentWidget()->size(), QSize(300, 150));
  EXPECT_EQ(static_cast<QLineEdit*>(dialog->FieldWidget(Rate))->text(), "1000.0");
  EXPECT_EQ(static_cast<QLineEdit*>(dialog->FieldWidget(Rate))->maxLength(), 6);
  EXPECT_EQ(static_cast<QPushButton*>(dialog->FieldWidget(LaterButton))->text(), "&Later");
  screen.toolkit.HideForm(form);
  EXPECT_EQ(screen.toolkit.ShownForm(form), nullptr);
}

// A box that holds only the control: the label goes beside it, the whole
// entry text still fits, and the label chooses its field.
TEST(QtForm, LabelsOfSmallBoxesStandBesideThem) {
  QtScreen screen;
  FormDescription description;
  description.title = "Small";
  description.width = 200;
  description.height = 80;
  description.groups = {FormGroup{false}};
  description.fields = {
      OptionField(0, "Triangle", 'T', 0, {20, 10, 23, 20}, true),
      OptionField(1, "Square", 'q', 0, {20, 34, 23, 20}),
      TextEntryField(2, "Starting Point", 'P', {150, 40, 40, 20}, 5, "16300"),
      ExitButtonField(3, "Okay", 'O', {150, 10, 40, 20}),
  };
  Form form = MakeForm(std::move(description));
  screen.toolkit.ShowForm(form, -1, -1);
  FormDialog* dialog = screen.toolkit.ShownForm(form);
  ASSERT_NE(dialog, nullptr);
  QWidget* area = dialog->FieldWidget(0)->parentWidget();
  EXPECT_EQ(dialog->FieldWidget(1)->geometry(), QRect(20, 34, 23, 20));
  QLabel* square = nullptr;
  QLabel* start = nullptr;
  for (QLabel* label : area->findChildren<QLabel*>()) {
    if (label->text() == "S&quare") square = label;
    if (label->text() == "Starting &Point") start = label;
  }
  ASSERT_NE(square, nullptr);
  ASSERT_NE(start, nullptr);
  EXPECT_GE(square->x(), 43);
  EXPECT_LE(start->geometry().right(), 150);
  auto* entry = static_cast<QLineEdit*>(dialog->FieldWidget(2));
  EXPECT_LE(QFontMetrics(entry->font()).horizontalAdvance("16300") + 8, 40);
  {
    Watchdog watchdog;
    Later([square] {
      QTest::mouseClick(square, Qt::LeftButton);
      Press(Qt::Key_O, Qt::AltModifier);
    });
    EXPECT_EQ(screen.toolkit.RunForm(form, 0), 3);
  }
  EXPECT_FALSE(form.state.On(0));
  EXPECT_TRUE(form.state.On(1));
  screen.toolkit.HideForm(form);
}

TEST(QtForm, HotKeysFollowTheGroupRulesAndStatesPersist) {
  QtScreen screen;
  Form form = MakeTestForm();
  std::vector<int> actions;
  form.action = [&](int field) {
    actions.push_back(field);
    return 0;
  };
  screen.toolkit.ShowForm(form, 20, 20);
  {
    Watchdog watchdog;
    Later([] {
      Press(Qt::Key_B, Qt::AltModifier);  // B on, A off
      Press(Qt::Key_B);                   // choosing the one that is on keeps it
      Press(Qt::Key_X);                   // X on
      Press(Qt::Key_Y, Qt::AltModifier);  // Y on, X off
      Press(Qt::Key_Y);                   // Y off again: this group allows none
      Press(Qt::Key_E);                   // on/off
      Press(Qt::Key_F, Qt::AltModifier);  // the action; the form keeps running
      Press(Qt::Key_R, Qt::AltModifier);  // to the entry, all selected
      Type("25");
      Press(Qt::Key_O, Qt::AltModifier);
    });
    EXPECT_EQ(screen.toolkit.RunForm(form, 0), Done);
  }
  EXPECT_EQ(actions, std::vector<int>{Fire});
  EXPECT_EQ(OnStates(form), (std::vector<bool>{false, true, false, false, true, false, false, false, false, false}));
  EXPECT_EQ(form.state.Text(Rate), "25");

  // A second run after a refusal: the form is still shown with its states.
  FormDialog* dialog = screen.toolkit.ShownForm(form);
  ASSERT_NE(dialog, nullptr);
  {
    Watchdog watchdog;
    bool shownB = false, shownA = true, shownEcho = false;
    QString shownRate;
    Later([&] {
      shownB = Checked(*dialog, OptionB);
      shownA = Checked(*dialog, OptionA);
      shownEcho = Checked(*dialog, Echo);
      shownRate = static_cast<QLineEdit*>(dialog->FieldWidget(Rate))->text();
      Press(Qt::Key_Escape);
    });
    EXPECT_EQ(screen.toolkit.RunForm(form, Rate), -1);
    EXPECT_TRUE(shownB);
    EXPECT_FALSE(shownA);
    EXPECT_TRUE(shownEcho);
    EXPECT_EQ(shownRate, "25");
  }
  {
    Watchdog watchdog;
    Later([&] { static_cast<QPushButton*>(dialog->FieldWidget(LaterButton))->click(); });
    EXPECT_EQ(screen.toolkit.RunForm(form, 0), LaterButton);
  }
  screen.toolkit.HideForm(form);
}

TEST(QtForm, PlainLettersGoToTheTextEntryThatHasFocus) {
  QtScreen screen;
  Form form = MakeTestForm();
  screen.toolkit.ShowForm(form, -1, -1);
  Watchdog watchdog;
  Later([] {
    Type("b");  // the entry has focus, all selected: typed, not a hot key
    Press(Qt::Key_Tab);
    Press(Qt::Key_C);  // focus on the action button: Cancel's hot key
  });
  EXPECT_EQ(screen.toolkit.RunForm(form, Rate), Cancel);
  EXPECT_EQ(form.state.Text(Rate), "b");
  EXPECT_TRUE(form.state.On(OptionA));
  screen.toolkit.HideForm(form);
}

TEST(QtForm, AChoiceBesideATextEntryFillsItIn) {
  QtScreen screen;
  Form form = MakeTestForm();
  FieldOf(form.description, Rate).choices = {{"2500.0", "fast"}, {"10.0", ""}};
  screen.toolkit.ShowForm(form, -1, -1);
  FormDialog* dialog = screen.toolkit.ShownForm(form);
  ASSERT_NE(dialog, nullptr);
  auto* button = dialog->FieldWidget(Rate)->parentWidget()->findChild<QToolButton*>();
  ASSERT_NE(button, nullptr);
  const QList<QAction*> actions = button->menu()->actions();
  ASSERT_EQ(actions.size(), 2);
  EXPECT_EQ(actions[0]->text(), "2500.0  fast");
  EXPECT_EQ(actions[1]->text(), "10.0");
  Watchdog watchdog;
  Later([&] {
    actions[0]->trigger();
    static_cast<QPushButton*>(dialog->FieldWidget(Done))->click();
  });
  EXPECT_EQ(screen.toolkit.RunForm(form, 0), Done);
  EXPECT_EQ(form.state.Text(Rate), "2500.0");
  EXPECT_EQ(static_cast<QLineEdit*>(dialog->FieldWidget(Rate))->text(), "2500.0");
  screen.toolkit.HideForm(form);
}

}  // namespace
