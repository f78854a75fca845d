#pragma once

#include <memory>

#include "app/session.h"
#include "platform/canvas.h"
#include "platform/os.h"
#include "platform/toolkit.h"

// A toolkit with no user: every box closes at once, every prompt is
// cancelled, meters and wait boxes draw nothing. For timing the work behind
// the dialogs.
class QuietToolkit : public Toolkit {
 public:
  void ShowMessageBox(int, int, const std::string&, const std::string&) override {}
  int AskConfirmation(int, int, const std::string&, const std::string&) override { return -1; }
  bool PromptText(int, int, const std::string&, std::string&, int) override { return false; }
  void OpenWaitBox(int, int, const std::string&) override {}
  void UpdateWaitBox(int) override {}
  void CloseWaitBox() override {}
  int OpenProgressMeter(int, int, const std::string&, const std::string&) override { return 1; }
  void UpdateProgressMeter(int, int) override {}
  void CloseProgressMeter(int) override {}
  void ShowForm(Form&, int, int) override {}
  int RunForm(Form&, int) override { return -1; }
  void HideForm(Form&) override {}
  void ShowFilePicker(const std::string&, const std::vector<std::string>&) override {}
  PickerExit RunFilePicker(int&, int&) override { return PickerExit::Escape; }
  void HideFilePicker() override {}
  MenuChoice RunMenuBar(const MenuBar& bar) override;
  void ToggleMenuBarEntry(MenuBar&, int) override {}
  void SoundBeep() override {}
};

// A session on a canvas of the given size, drawing no text.
struct BenchSession {
  BenchSession(int width, int height);

  QuietToolkit toolkit;
  Canvas canvas;
  PosixOs os;
  std::unique_ptr<Session> session;
};
