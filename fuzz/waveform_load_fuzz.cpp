// Feeds arbitrary bytes to the waveform file load as the content of the file
// the user picks, with every question answered by accepting what is shown.

#include <cstddef>
#include <cstdint>
#include <string>

#include "app/session.h"
#include "files/waveform_file.h"
#include "platform/canvas.h"
#include "platform/os.h"
#include "platform/toolkit.h"

namespace {

class AcceptingToolkit : public Toolkit {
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
  int RunForm(Form&, int) override { return -1; }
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
};

// One directory holding one file with the fuzzer's bytes.
class OneFileOs : public Os {
 public:
  std::string CurrentDirectory() override { return "/fuzz"; }
  std::optional<std::vector<std::string>> ListPlainFiles(const std::string&) override {
    return std::vector<std::string>{"input.wav"};
  }
  bool FileExists(const std::string&) override { return false; }
  std::optional<std::string> ReadFile(const std::string&) override { return content; }
  std::string WriteFileReplacing(const std::string&, const std::string&) override { return "read-only"; }
  std::int64_t Seconds() override { return 0; }
  std::string content;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static AcceptingToolkit toolkit;
  static Canvas canvas(640, 480, 15);
  static OneFileOs os;
  os.content.assign(reinterpret_cast<const char*>(data), size);
  Session session(toolkit, canvas, os);
  LoadWaveformFile(session);
  const Waveform& waveform = session.waveform;
  const bool countValid = waveform.pointCount == 0 ||
                          (waveform.pointCount >= MinPoints && waveform.pointCount <= MaxPoints);
  const bool settingsValid = waveform.sampleRate >= 0.001f && waveform.sampleRate <= 40000000.0f &&
                             waveform.triggerSource >= TriggerLine && waveform.triggerSource <= TriggerNone &&
                             waveform.triggerRate >= 0.001 && waveform.triggerRate <= 10000.0;
  if (!countValid || !settingsValid) __builtin_trap();
  return 0;
}
