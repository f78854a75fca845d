#include "platform/qt/form_dialog.h"

#include <QCheckBox>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QToolButton>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "platform/qt/message_boxes.h"
#include "platform/qt/qt_text.h"

namespace {

constexpr int kMargin = 8;

bool HasBox(const FormField& field) { return field.box.width > 0; }

// Where the form's own text starts in a form laid out in pixels.
constexpr int kFormTextTop = 14;

bool HoldsFormText(const FormDescription& description) {
  return description.width > 0 && description.height > 0 && !description.formText.empty();
}

bool IsButton(const FormField& field) {
  return field.kind == FieldKind::ExitButton || field.kind == FieldKind::ActionButton;
}

// Forms laid out in pixels were drawn for text of this many pixels; with
// larger text (the window's text follows the plot's) their boxes, texts and
// lines grow alike, by the form's scale.
constexpr int kLaidOutTextPixels = 13;

double FormScale() {
  const int pixels = QGuiApplication::font().pixelSize();
  return pixels > kLaidOutTextPixels ? static_cast<double>(pixels) / kLaidOutTextPixels : 1.0;
}

int Scaled(int pixels, double scale) { return static_cast<int>(std::lround(pixels * scale)); }

Box ScaledBox(const Box& box, double scale) {
  return {Scaled(box.left, scale), Scaled(box.top, scale), Scaled(box.width, scale), Scaled(box.height, scale)};
}

// The largest fixed-pitch font, at most the usual size, in which a text
// entry's whole length fits its box; an entry for long texts (a device
// name) need only show kLongestShown characters at once and scrolls.
constexpr int kLongestShown = 24;
QFont EntryFont(const FormField& field, double scale) {
  QFont font = FixedFont();
  if (!HasBox(field) || field.maxLength <= 0) return font;
  constexpr int kFrame = 8;  // frame and text margins of the entry
  const int shown = std::min(field.maxLength, kLongestShown);
  for (int size = Scaled(kLaidOutTextPixels, scale); size > 7; --size) {
    font.setPixelSize(size);
    if (QFontMetrics(font).horizontalAdvance(QString(shown, QChar('0'))) + kFrame <= Scaled(field.box.width, scale)) {
      break;
    }
  }
  return font;
}

// The part of the form whose fields, texts and lines are placed in pixels.
class FieldArea : public QWidget {
 public:
  FieldArea(const FormDescription& description, double scale, QWidget* parent)
      : QWidget(parent), description_(description), scale_(scale) {
    const QSize size = AreaSize(description);
    setFixedSize(Scaled(size.width(), scale), Scaled(size.height(), scale));
  }

  static QSize AreaSize(const FormDescription& description) {
    if (description.width > 0 && description.height > 0) return QSize(description.width, description.height);
    int right = 0, bottom = 0;
    for (const FormField& field : description.fields) {
      if (!HasBox(field)) continue;
      right = std::max(right, field.box.left + field.box.width);
      bottom = std::max(bottom, field.box.top + field.box.height);
    }
    for (const FormText& text : description.texts) {
      right = std::max(right, text.x + 8 * static_cast<int>(text.text.size()));
      bottom = std::max(bottom, text.y + 4);
    }
    for (const FormLine& line : description.lines) {
      right = std::max({right, line.x1, line.x2});
      bottom = std::max({bottom, line.y1, line.y2});
    }
    if (right == 0 && bottom == 0) return QSize(0, 0);
    return QSize(description.width > 0 ? description.width : right + kMargin,
                 description.height > 0 ? description.height : bottom + kMargin);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::WindowText));
    // Drawn in the form's own pixels, the font at the size they were laid
    // out for, and the whole grown by the scale.
    QFont font = FixedFont();
    if (scale_ > 1.0) font.setPixelSize(kLaidOutTextPixels);
    painter.setFont(font);
    painter.scale(scale_, scale_);
    const int width = static_cast<int>(this->width() / scale_);
    for (const FormLine& line : description_.lines) painter.drawLine(line.x1, line.y1, line.x2, line.y2);
    for (const FormText& text : description_.texts) painter.drawText(text.x, text.y, ToQt(text.text));
    if (HoldsFormText(description_)) {
      // The form's own text, centred at the top of a form laid out in pixels.
      const QFontMetrics metrics(painter.font());
      int baseline = kFormTextTop + metrics.ascent();
      for (const QString& line : ToQt(description_.formText).split('\n')) {
        painter.drawText((width - metrics.horizontalAdvance(line)) / 2, baseline, line);
        baseline += metrics.lineSpacing();
      }
    }
  }

 private:
  const FormDescription& description_;
  double scale_;
};

}  // namespace

FormDialog::FormDialog(QWidget* view, Form& form)
    : ToolkitDialog(view, form.description.title, false), form_(form), scale_(FormScale()) {
  SetEscapeResult(-1);
  Build();
}

void FormDialog::Build() {
  const FormDescription& description = form_.description;
  if (!description.formText.empty() && !HoldsFormText(description)) {
    Body()->addWidget(MakeTextLabel(description.formText, this));
  }
  auto* area = new FieldArea(description, scale_, this);
  if (area->width() > 0) Body()->addWidget(area);
  for (const FormField& field : description.fields) {
    if (!HasBox(field) && field.kind == FieldKind::TextEntry && field.label.find('\n') == std::string::npos) {
      columnLabelWidth_ =
          std::max(columnLabelWidth_, QLabel(MnemonicText(field.label, field.hotKey)).sizeHint().width());
    }
  }
  auto* column = new QVBoxLayout;
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  for (const FormField& field : description.fields) {
    QWidget* holder = MakeField(field, HasBox(field) ? static_cast<QWidget*>(area) : this);
    if (HasBox(field)) {
      const Box box = ScaledBox(field.box, scale_);
      holder->setGeometry(box.left, box.top, box.width, box.height);
    } else if (IsButton(field)) {
      buttons->addWidget(holder);
    } else {
      column->addWidget(holder);
    }
  }
  SetTabOrder();
  buttons->addStretch();
  Body()->addLayout(column);
  // Only the two stretches: every button has its box.
  if (buttons->count() > 2) {
    Body()->addLayout(buttons);
  } else {
    delete buttons;
  }
  ShowStates();
}

void FormDialog::SetTabOrder() {
  QWidget* previous = nullptr;
  for (const FieldId field : TabOrder(form_.description)) {
    for (QWidget* widget : {widgets_.at(field), choiceButtons_.count(field) ? choiceButtons_.at(field) : nullptr}) {
      if (widget == nullptr) continue;
      if (previous != nullptr) setTabOrder(previous, widget);
      previous = widget;
    }
  }
}

FieldId FormDialog::FieldOfWidget(const QWidget* widget) const {
  for (const auto& widgets : {widgets_, choiceButtons_}) {
    for (const auto& [field, shown] : widgets) {
      if (shown == widget) return field;
    }
  }
  return NoField;
}

// Makes the field's widget and returns what is placed: the widget itself,
// or for a text entry its label and entry together.
QWidget* FormDialog::MakeField(const FormField& field, QWidget* parent) {
  const FieldId index = field.id;
  const QString text = MnemonicText(field.label, field.hotKey);
  const Box box = ScaledBox(field.box, scale_);
  switch (field.kind) {
    case FieldKind::Option:
    case FieldKind::OnOff: {
      QAbstractButton* button = field.kind == FieldKind::Option
                                    ? static_cast<QAbstractButton*>(new QRadioButton(text, parent))
                                    : new QCheckBox(text, parent);
      button->setAutoExclusive(false);
      connect(button, &QAbstractButton::clicked, this, [this, index] { Activate(index); });
      OnMnemonic(button, [this, index] { Activate(index); });
      widgets_[index] = button;
      // A box that holds only the option's button: the label goes right of it.
      if (HasBox(field) && button->sizeHint().width() > box.width) {
        button->setText(QString());
        QLabel* label = SideLabel(field, parent, button);
        label->move(box.left + box.width + 2, box.top + (box.height - label->sizeHint().height()) / 2);
      }
      return button;
    }
    case FieldKind::TextEntry: {
      auto* holder = new QWidget(parent);
      auto* entry = new QLineEdit(holder);
      entry->setFont(EntryFont(field, scale_));
      if (field.maxLength > 0) entry->setMaxLength(field.maxLength);
      connect(entry, &QLineEdit::textEdited, this,
              [this, index](const QString& edited) { form_.state.SetText(index, FromQt(edited)); });
      // Enter ends the entry and goes on to the next field.
      connect(entry, &QLineEdit::returnPressed, this, [this] { focusNextChild(); });
      widgets_[index] = entry;
      const int labelWidth = QLabel(text).sizeHint().width();
      if (HasBox(field) && !field.label.empty() && field.label.find('\n') == std::string::npos &&
          labelWidth + 4 * QFontMetrics(entry->font()).horizontalAdvance('0') > box.width) {
        // The box holds only the entry: the label goes left of it.
        auto* layout = new QHBoxLayout(holder);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(entry);
        AddChoices(field, entry, layout);
        QLabel* label = SideLabel(field, parent, entry);
        label->move(box.left - 4 - label->sizeHint().width(), box.top + (box.height - label->sizeHint().height()) / 2);
        return holder;
      }
      const bool above = field.label.find('\n') != std::string::npos ||
                         (HasBox(field) && box.height >= 2 * entry->sizeHint().height());
      QBoxLayout* layout = above ? static_cast<QBoxLayout*>(new QVBoxLayout(holder)) : new QHBoxLayout(holder);
      layout->setContentsMargins(0, 0, 0, 0);
      layout->setSpacing(2);
      if (!field.label.empty()) {
        auto* label = new QLabel(text, holder);
        if (!HasBox(field) && !above) label->setMinimumWidth(columnLabelWidth_);
        label->setBuddy(entry);
        OnMnemonic(label, [this, index] { Activate(index); });
        layout->addWidget(label);
      }
      // The choices' button goes right of the entry.
      QBoxLayout* row = layout;
      if (above && !field.choices.empty()) {
        row = new QHBoxLayout;
        layout->addLayout(row);
      }
      row->addWidget(entry, 1);
      AddChoices(field, entry, row);
      return holder;
    }
    case FieldKind::ExitButton:
    case FieldKind::ActionButton: {
      auto* button = new QPushButton(text, parent);
      button->setAutoDefault(true);
      connect(button, &QPushButton::clicked, this, [this, index] { Activate(index); });
      OnMnemonic(button, [this, index] { Activate(index); });
      widgets_[index] = button;
      return button;
    }
  }
  return nullptr;
}

void FormDialog::AddChoices(const FormField& field, QLineEdit* entry, QBoxLayout* layout) {
  if (field.choices.empty()) return;
  const FieldId index = field.id;
  auto* button = new QToolButton(entry->parentWidget());
  choiceButtons_[index] = button;
  button->setArrowType(Qt::DownArrow);
  button->setPopupMode(QToolButton::InstantPopup);
  auto* menu = new QMenu(button);
  for (const FormChoice& choice : field.choices) {
    const std::string text = choice.description.empty() ? choice.value : choice.value + "  " + choice.description;
    QAction* action = menu->addAction(ToQt(text));
    connect(action, &QAction::triggered, this, [this, index, entry, value = choice.value] {
      form_.state.SetText(index, value);
      entry->setText(ToQt(value));
      entry->setFocus();
    });
  }
  button->setMenu(menu);
  layout->addWidget(button);
}

QLabel* FormDialog::SideLabel(const FormField& field, QWidget* parent, QWidget* buddy) {
  const FieldId index = field.id;
  auto* label = new QLabel(MnemonicText(field.label, field.hotKey), parent);
  label->setBuddy(buddy);
  label->resize(label->sizeHint());
  OnMnemonic(label, [this, index] { Activate(index); });
  OnClick(label, [this, index] { Activate(index); });
  return label;
}

void FormDialog::Activate(FieldId index) {
  if (!Running()) return;
  const FormField& field = FieldOf(form_.description, index);
  QWidget* widget = widgets_.at(index);
  switch (field.kind) {
    case FieldKind::Option:
    case FieldKind::OnOff:
      ChooseOption(form_, index);
      ShowStates();
      widget->setFocus();
      break;
    case FieldKind::TextEntry:
      widget->setFocus(Qt::ShortcutFocusReason);
      static_cast<QLineEdit*>(widget)->selectAll();
      break;
    case FieldKind::ExitButton:
      Finish(index);
      break;
    case FieldKind::ActionButton:
      if (form_.action) form_.action(index);
      ShowStates();
      widget->setFocus();
      break;
  }
}

void FormDialog::ShowStates() {
  for (const FormField& field : form_.description.fields) {
    QWidget* widget = widgets_.at(field.id);
    if (field.kind == FieldKind::Option || field.kind == FieldKind::OnOff) {
      static_cast<QAbstractButton*>(widget)->setChecked(form_.state.On(field.id));
    } else if (field.kind == FieldKind::TextEntry) {
      auto* entry = static_cast<QLineEdit*>(widget);
      const QString text = ToQt(form_.state.Text(field.id));
      if (entry->text() != text) entry->setText(text);
    }
  }
}

FieldId FormDialog::RunFrom(FieldId startField) {
  ShowStates();
  if (const auto start = widgets_.find(startField); start != widgets_.end()) {
    start->second->setFocus();
    // A text entry starts all selected, so typing replaces its text.
    if (FieldOf(form_.description, startField).kind == FieldKind::TextEntry) {
      static_cast<QLineEdit*>(start->second)->selectAll();
    }
  }
  return Run();
}

bool FormDialog::PlainHotKey(char letter) {
  const FieldId field = FindHotKey(form_, letter);
  if (field == NoField) return false;
  Activate(field);
  return true;
}
