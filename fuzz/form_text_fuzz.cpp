// Feeds arbitrary texts to the checks of the form entries: the GPIB address
// of the link settings form and the internal trigger rate of the trigger
// form (the input split at its first zero byte). Each form is confirmed with
// the text and then cancelled; a value is stored only when it is in range.

#include <cstddef>
#include <cstdint>
#include <string>

#include "app/link_rows.h"
#include "app/session.h"
#include "fuzz/fuzz_toolkit.h"
#include "link/generator_settings.h"
#include "link/link_form.h"
#include "link/trigger_form.h"
#include "platform/canvas.h"
#include "tests/support/fake_os.h"

namespace {

// The first run of a form types the text into the field and confirms; the
// second cancels.
std::function<int(Form&)> TypeThenCancel(int field, std::string text, int okay, int cancel) {
  int runs = 0;
  return [=](Form& form) mutable {
    if (runs++ > 0) return cancel;
    const FormField& entry = FieldOf(form.description, field);
    form.state.SetText(field, text.substr(0, static_cast<std::size_t>(entry.maxLength)));
    return okay;
  };
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  AnsweringToolkit toolkit = AcceptingToolkit();
  static Canvas canvas(640, 480, 15);
  FakeOs os;
  const std::string input(reinterpret_cast<const char*>(data), size);
  const std::size_t split = input.find('\0');
  const std::string address = input.substr(0, split);
  const std::string rate = split == std::string::npos ? "" : input.substr(split + 1);

  Session session(toolkit, canvas, os);
  // No interface chosen: the forms talk to no generator.
  FormState& linkState = session.link.linkForm.state;
  linkState.SetOn(LinkItemRs232, false);
  linkState.SetOn(LinkItemGpib, false);
  toolkit.runOtherForm = TypeThenCancel(LinkItemAddress, address, LinkItemOkay, LinkItemCancel);
  LinkFormRow(session);
  const std::int16_t stored = session.link.settings.address;
  if (stored < 0 || stored > 30) __builtin_trap();

  toolkit.runOtherForm = TypeThenCancel(TriggerRateField, rate, TriggerOkayField, TriggerCancelField);
  TriggerFormRow(session);
  const double triggerRate = session.waveform.triggerRate;
  if (!(triggerRate >= 0.001 && triggerRate <= 10000.0)) __builtin_trap();
  return 0;
}
