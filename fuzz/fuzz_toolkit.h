#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/toolkit.h"

// The toolkit of the fuzz targets: nothing is shown, every question is
// answered by accepting what is shown, the file picker takes its first name.
// A form is run by runForm when set, else left with Esc.
class FuzzToolkit : public Toolkit {
 public:
  void ShowMessageBox(int, int, const std::string&, const std::string&) override {}
  int AskConfirmation(int, int, const std::string&, const std::string&) override { return 0; }
  bool PromptText(int, int, const std::string&, std::string&, int) override { return true; }
  void OpenWaitBox(int, int, const std::string&) override {}
  void UpdateWaitBox(int) override {}
  void CloseWaitBox() override {}
  int OpenProgressMeter(int, int, const std::string&, const std::string&) override { return 1; }
  void UpdateProgressMeter(int, int) override {}
  void CloseProgressMeter(int) override {}
  void ShowForm(Form&, int, int) override {}
  int RunForm(Form& form, int) override { return runForm ? runForm(form) : -1; }
  void HideForm(Form&) override {}
  void ShowFilePicker(const std::string&, const std::vector<std::string>&) override {}
  PickerExit RunFilePicker(int&, int& selected) override {
    selected = 0;
    return PickerExit::Okay;
  }
  void HideFilePicker() override {}
  MenuChoice RunMenuBar(const MenuBar&) override { return MakeMenuChoice(0, 3); }
  void ToggleMenuBarEntry(MenuBar&, int) override {}
  void SoundBeep() override {}

  std::function<int(Form&)> runForm;
};
