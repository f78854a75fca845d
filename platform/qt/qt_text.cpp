#include "platform/qt/qt_text.h"

#include <QEvent>
#include <QFont>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QObject>
#include <QWidget>
#include <cctype>

#include "platform/menu.h"

QString ToQt(const std::string& text) { return QString::fromStdString(text); }

std::string FromQt(const QString& text) { return text.toStdString(); }

QString MnemonicText(const std::string& text, char hotKey) {
  const int position = hotKey != 0 ? HotKeyPosition(text, hotKey) : -1;
  std::string result;
  for (int i = 0; i < static_cast<int>(text.size()); ++i) {
    if (i == position) result += '&';
    if (text[i] == '&') result += '&';
    result += text[i];
  }
  return ToQt(result);
}

namespace {

// Runs its action on one kind of event of the widget it watches, and
// consumes that event.
class EventAction : public QObject {
 public:
  EventAction(QObject* parent, QEvent::Type type, std::function<void()> activate)
      : QObject(parent), type_(type), activate_(std::move(activate)) {}

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() != type_) return false;
    activate_();
    return true;
  }

 private:
  QEvent::Type type_;
  std::function<void()> activate_;
};

}  // namespace

void OnMnemonic(QWidget* widget, std::function<void()> activate) {
  widget->installEventFilter(new EventAction(widget, QEvent::Shortcut, std::move(activate)));
}

void OnClick(QWidget* widget, std::function<void()> activate) {
  widget->installEventFilter(new EventAction(widget, QEvent::MouseButtonPress, std::move(activate)));
}

QFont FixedFont() {
  QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  const int pixels = QGuiApplication::font().pixelSize();
  if (pixels > 0) font.setPixelSize(pixels);
  return font;
}

char PlainLetter(Qt::KeyboardModifiers modifiers, const QString& text) {
  if (modifiers & (Qt::AltModifier | Qt::ControlModifier | Qt::MetaModifier)) return 0;
  if (text.size() != 1 || text[0].unicode() > 0x7F) return 0;
  const char letter = static_cast<char>(text[0].unicode());
  if (!std::isalnum(static_cast<unsigned char>(letter))) return 0;
  return static_cast<char>(std::tolower(static_cast<unsigned char>(letter)));
}
