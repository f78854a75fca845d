#pragma once

#include <QDialog>
#include <QEventLoop>
#include <string>
#include <vector>

class QBoxLayout;
class QPushButton;
class QVBoxLayout;

// The base of every modal box: its title above the content, buttons with hot
// keys (Alt+letter, and the plain letter where the focused widget does not
// take it), placement relative to the plot, and a run that blocks in a local
// event loop until Finish. A run may be repeated while the box stays shown.
class ToolkitDialog : public QDialog {
 public:
  // view: the plot canvas widget positions are relative to. A popup box ends
  // its run with the outside result when the user clicks outside it.
  ToolkitDialog(QWidget* view, const std::string& title, bool popup);
  ~ToolkitDialog() override;

  // A button whose choice ends the run with `result`.
  QPushButton* AddButton(QBoxLayout* layout, const std::string& text, char hotKey, int result);
  // Top-left corner at (x, y) of the view, or centred on it for (-1, -1).
  void Place(int x, int y);
  // Shows the box and blocks until Finish; returns its result.
  int Run();
  void Finish(int result);
  bool Running() const { return loop_.isRunning(); }

  void SetEscapeResult(int result) { escapeResult_ = result; }
  void SetOutsideResult(int result) { outsideResult_ = result; }
  QVBoxLayout* Body() { return body_; }

 protected:
  // A plain letter (lower case) not taken by the focused widget; true when
  // it chose something.
  virtual bool PlainHotKey(char letter);
  void keyPressEvent(QKeyEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void reject() override;

 private:
  struct HotButton {
    char letter;
    int result;
  };
  QWidget* view_;
  bool popup_;
  QVBoxLayout* body_;
  std::vector<HotButton> hotButtons_;
  QEventLoop loop_;
  int result_ = -1;
  int escapeResult_ = -1;
  int outsideResult_ = -1;
};
