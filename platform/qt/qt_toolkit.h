#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "platform/toolkit.h"

class FilePickerDialog;
class FormDialog;
class MainWindow;
class MenuBarRunner;
class StatusBox;

// The toolkit on Qt Widgets. Modal calls block in a local event loop and
// return the user's answer; wait boxes and meters paint at once while the
// program computes. Before each blocking call the plot is shown as drawn.
class QtToolkit : public Toolkit, public MenuBarRole {
 public:
  explicit QtToolkit(MainWindow& window);
  ~QtToolkit() override;

  // Applies a new plot size (resize the canvas, redraw the screen). It runs
  // while the menu bar waits for a choice; a resize in the middle of a
  // command waits for the command to end, so no drawing meets a half-changed
  // waveform.
  void SetResizeHandler(std::function<void(int width, int height)> handler);
  // Puts the menu bar into the window and shows it, sized to the screen.
  void ShowWindow(const MenuBar& bar);
  // What the window's title says; asked each time the menu bar waits for a
  // choice, so it follows every command.
  void SetTitleSource(std::function<std::string()> title) { titleSource_ = std::move(title); }
  // Runs work once, as the first choice of the menu bar is made (the window
  // is up and painted by then), before the choice is carried out.
  void BeforeFirstChoice(std::function<void()> work) { beforeFirstChoice_ = std::move(work); }
  // What the status line about the generator's link says; asked likewise.
  void SetLinkSource(std::function<std::string()> link) { linkSource_ = std::move(link); }

  void ShowMessageBox(BoxId id, int x, int y, const std::string& title, const std::string& text) override;
  int AskConfirmation(BoxId id, int x, int y, const std::string& title, const std::string& text) override;
  int AskChoice(BoxId id, int x, int y, const std::string& title, const std::string& text,
                const std::vector<BoxButton>& buttons) override;
  bool PromptText(PromptId id, int x, int y, const std::string& prompt, std::string& buffer, int maxLength) override;
  void OpenWaitBox(WaitId id, int x, int y, const std::string& text) override;
  void UpdateWaitBox(int percent) override;
  void CloseWaitBox() override;
  void OpenCancellableWaitBox(WaitId id, int x, int y, const std::string& text) override;
  bool WaitBoxCancelled() override;
  // The box's text turns to text, its Cancel is done with, and its bar
  // starts again.
  void StopWaitBox(WaitId id, const std::string& text, const std::string& brief) override;
  int OpenProgressMeter(MeterId id, int x, int y, const std::string& title, const std::string& scale) override;
  void UpdateProgressMeter(int handle, int percent) override;
  void CloseProgressMeter(int handle) override;
  void ShowForm(Form& form, int x, int y) override;
  FieldId RunForm(Form& form, FieldId startField) override;
  void HideForm(Form& form) override;
  void ShowFilePicker(PickerId id, const std::string& title, const std::vector<std::string>& names) override;
  PickerExit RunFilePicker(int& firstRow, int& selected) override;
  void HideFilePicker() override;
  std::optional<std::string> TakeDroppedFile() override;
  MenuChoice RunMenuBar(const MenuBar& bar) override;
  void ToggleMenuBarEntry(MenuBar& bar, int entry) override;
  void SoundBeep() override;
  void SetClipboard(const std::string& plainText, const std::string& csvText) override;
  std::string ClipboardText() override;
  bool EditTable(TableId id, const std::string& title, const std::string& labelHeading,
                 const std::string& valueHeading, const std::vector<std::string>& labels,
                 std::vector<std::string>& values, int focusRow) override;

  // The dialog of a shown form, and the shown picker (for tests); nullptr
  // when none.
  FormDialog* ShownForm(const Form& form) const;
  FilePickerDialog* ShownPicker() const { return picker_.get(); }
  MenuBarRunner& Menus() { return *menus_; }

 private:
  // Shows the link as the link source tells it.
  void ShowLinkLine();
  void ShowPlot();
  void ViewResized(int width, int height);
  void ApplyPendingResize();

  MainWindow& window_;
  MenuBarRunner* menus_;
  std::vector<StatusBox*> waitBoxes_;
  std::map<int, StatusBox*> meters_;
  int nextMeter_ = 1;
  std::map<const Form*, std::unique_ptr<FormDialog>> forms_;
  std::unique_ptr<FilePickerDialog> picker_;
  std::function<void(int, int)> resizeHandler_;
  std::function<std::string()> titleSource_;
  std::function<void()> beforeFirstChoice_;
  std::function<std::string()> linkSource_;
  std::optional<std::pair<int, int>> pendingSize_;
  bool waitingForMenu_ = false;
  std::optional<std::string> dropped_;
  MenuChoice closeChoice_ = MakeMenuChoice(-1, -1);
};
