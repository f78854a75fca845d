// Feeds arbitrary bytes to the waveform file load as the content of the file
// the user picks, with every question answered by accepting what is shown.

#include <cstddef>
#include <cstdint>
#include <string>

#include "app/file_rows.h"
#include "app/session.h"
#include "fuzz/fuzz_toolkit.h"
#include "platform/canvas.h"
#include "platform/os.h"

namespace {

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
  AnsweringToolkit toolkit = AcceptingToolkit();
  static Canvas canvas(640, 480, 15);
  static OneFileOs os;
  os.content.assign(reinterpret_cast<const char*>(data), size);
  Session session(toolkit, canvas, os);
  LoadWaveformFile(session);
  const Waveform& waveform = session.waveform;
  const bool countValid = waveform.pointCount() == 0 ||
                          (waveform.pointCount() >= MinPoints && waveform.pointCount() <= MaxPoints);
  const bool settingsValid = waveform.sampleRate >= 0.001f && waveform.sampleRate <= 40000000.0f &&
                             waveform.triggerSource >= TriggerLine && waveform.triggerSource <= TriggerNone &&
                             waveform.triggerRate >= 0.001 && waveform.triggerRate <= 10000.0;
  if (!countValid || !settingsValid) __builtin_trap();
  return 0;
}
