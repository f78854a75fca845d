#include "platform/qt/message_boxes.h"

#include <algorithm>

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/control_text.h"
#include "platform/qt/qt_text.h"
#include "platform/qt/toolkit_dialog.h"

namespace {

constexpr int kEscape = -1;

// Title, text and the buttons in a row under them, the first one focused;
// the number of the button chosen, or kEscape.
int RunButtonBox(QWidget* view, int x, int y, const std::string& title, const std::string& text,
                 const std::vector<BoxButton>& choices) {
  ToolkitDialog box(view, title, false);
  box.SetEscapeResult(kEscape);
  box.Body()->addWidget(MakeTextLabel(text, &box));
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  for (int i = 0; i < static_cast<int>(choices.size()); ++i) {
    QPushButton* button = box.AddButton(buttons, choices[i].text, choices[i].hotKey, i);
    if (i == 0) button->setFocus();
  }
  buttons->addStretch();
  box.Body()->addLayout(buttons);
  box.Place(x, y);
  return box.Run();
}

}  // namespace

QLabel* MakeTextLabel(const std::string& text, QWidget* parent) {
  // Box texts carry replies, file contents and names from outside: their
  // control characters are shown, not obeyed.
  auto* label = new QLabel(ToQt(EscapeControls(text, LineFeeds::Keep)), parent);
  label->setTextFormat(Qt::PlainText);
  label->setFont(FixedFont());
  return label;
}

void RunMessageBox(QWidget* view, int x, int y, const std::string& title, const std::string& text) {
  RunButtonBox(view, x, y, title, text, {{" Okay ", 'O'}});
}

int RunConfirmation(QWidget* view, int x, int y, const std::string& title, const std::string& text) {
  return RunButtonBox(view, x, y, title, text, {{" Okay ", 'O'}, {"Cancel", 'C'}});
}

int RunChoice(QWidget* view, int x, int y, const std::string& title, const std::string& text,
              const std::vector<BoxButton>& buttons) {
  return RunButtonBox(view, x, y, title, text, buttons);
}

bool RunPrompt(QWidget* view, int x, int y, const std::string& prompt, std::string& buffer,
               int maxLength) {
  constexpr int kAccepted = 1;
  constexpr int kLeft = 0;
  ToolkitDialog box(view, "", true);
  box.SetEscapeResult(kLeft);
  box.SetOutsideResult(kAccepted);
  box.Body()->addWidget(MakeTextLabel(prompt, &box));
  auto* entry = new QLineEdit(&box);
  entry->setFont(FixedFont());
  entry->setMaxLength(maxLength > 0 ? maxLength : 32767);
  entry->setText(ToQt(buffer));
  // The field shows at most 40 characters; a longer text scrolls in it.
  const int characters = maxLength > 0 ? std::min(maxLength, 40) : 20;
  entry->setMinimumWidth(entry->fontMetrics().horizontalAdvance(QLatin1Char('0')) * (characters + 1) + 12);
  // All selected, so the first printable key replaces the default.
  entry->selectAll();
  QObject::connect(entry, &QLineEdit::returnPressed, &box, [&box] { box.Finish(kAccepted); });
  box.Body()->addWidget(entry);
  box.Place(x, y);
  entry->setFocus();
  if (box.Run() != kAccepted) return false;
  buffer = FromQt(entry->text());
  return true;
}
