#include "support/random_toolkit.h"

#include <algorithm>

#include <cstdio>
#include <utility>

namespace {

// Texts at the edges of the ranges the number prompts take, and texts the
// conversions must survive.
const char* const kEdgeTexts[] = {
    "",      "0",        "1",       "7",        "8",     "16300",  "16301", "-1",    "32767",
    "32768", "-32768",   "99999999", "0.001",   "0.0009", "0.004", "-0.0039", "10",  "10.01",
    "5",     "-5",       "5.0001",  "40000000", "40000001", "50",  "-50",    ".",     "-",
    "+",     "1.2.3",    "1e5",     " 12 ",     "--3",   "\t8",    "12a",    "1,5",   "nan",
    "inf",   "2147483648", "9223372036854775808", "0000000000012"};

const char kOddCharacters[] = "0123456789.-+ \teE,xX*?/\\:;'\"%";

}  // namespace

RandomToolkit::RandomToolkit(unsigned seed, std::string directory, std::vector<std::string> names)
    : random_(seed), directory_(std::move(directory)), names_(std::move(names)) {
  answerPrompt = [this](PromptId id, const std::string& prompt, const std::string& shown) {
    return Prompt(id, prompt, shown);
  };
  answerConfirmation = [this](const std::string&, const std::string&) {
    return GivingUp() ? 1 : Below(3) - 1;
  };
  runPicker = [this](const std::vector<std::string>& names, int& firstRow, int& selected) {
    if (GivingUp() || names.empty()) return PickerExit::Cancel;
    selected = Below(static_cast<int>(names.size()));
    firstRow = std::min(selected, Below(static_cast<int>(names.size())));
    const int exit = Below(10);
    return exit < 7 ? PickerExit::Okay : exit < 9 ? PickerExit::Cancel : PickerExit::Escape;
  };
  runOtherForm = [this](Form& form) { return RunAnyForm(form); };
}

std::string RandomToolkit::AnyText() {
  switch (Below(6)) {
    case 0:
    case 1: return std::to_string(Below(20100) - 50);
    case 2: {
      char text[32];
      std::snprintf(text, sizeof text, "%.3f", (Below(200001) - 100000) / 1000.0);
      return text;
    }
    case 3: {
      std::string text(static_cast<std::size_t>(Below(14)), ' ');
      for (char& c : text) c = kOddCharacters[Below(sizeof kOddCharacters - 1)];
      return text;
    }
    default: return kEdgeTexts[Below(sizeof kEdgeTexts / sizeof kEdgeTexts[0])];
  }
}

// A file prompt: the shown text, a name of the test directory, a pattern,
// or anything at all (the test's file services keep it inside the directory).
std::string RandomToolkit::FileText(const std::string& shown) {
  switch (Below(6)) {
    case 0:
    case 1: return shown;
    case 2:
    case 3: return directory_ + "/" + names_[Below(static_cast<int>(names_.size()))];
    case 4: {
      const char* const patterns[] = {"/*.*", "/*.wav", "/*.asc", "/?.wav", "/*.none", "/nothing/*.wav"};
      return directory_ + patterns[Below(6)];
    }
    default: return AnyText();
  }
}

std::optional<std::string> RandomToolkit::GiveUpAnswer(const std::string& prompt) {
  if (givenUpPrompts_.insert(prompt).second) return std::nullopt;
  const std::size_t max = prompt.find("Max=");
  if (max != std::string::npos) {
    const std::size_t digits = prompt.find_first_of("0123456789", max);
    if (digits != std::string::npos) return prompt.substr(digits, prompt.find_first_not_of("0123456789", digits) - digits);
  }
  return std::to_string(giveUpNumber_++);
}

std::optional<std::string> RandomToolkit::Prompt(PromptId id, const std::string& prompt, const std::string& shown) {
  if (GivingUp()) return GiveUpAnswer(prompt);
  if (Below(10) == 0) return std::nullopt;
  const bool filePrompt = id == PromptId::FilePattern || id == PromptId::SavePath || id == PromptId::CsvPath ||
                          id == PromptId::ImagePath || id == PromptId::ScriptPath;
  if (filePrompt) return FileText(shown);
  if (Below(8) == 0) return shown;
  return AnyText();
}

int RandomToolkit::RunAnyForm(Form& form) {
  const std::vector<FormField>& fields = form.description.fields;
  std::vector<FieldId> exits;
  FieldId cancel = NoField;
  for (const FormField& field : fields) {
    if (field.kind != FieldKind::ExitButton) continue;
    exits.push_back(field.id);
    if (cancel == NoField && (field.label.find("Cancel") != std::string::npos || field.label.find("DONE") != std::string::npos)) {
      cancel = field.id;
    }
  }
  if (GivingUp()) return cancel != NoField ? cancel : exits.empty() ? FormEscaped : exits.front();
  for (int steps = Below(5); steps > 0 && !fields.empty(); --steps) {
    const FormField& field = fields[static_cast<std::size_t>(Below(static_cast<int>(fields.size())))];
    switch (field.kind) {
      case FieldKind::Option:
      case FieldKind::OnOff: ChooseOption(form, field.id); break;
      case FieldKind::TextEntry:
        form.state.SetText(field.id, AnyText().substr(0, static_cast<std::size_t>(field.maxLength)));
        break;
      case FieldKind::ActionButton:
        if (form.action) form.action(field.id);
        break;
      case FieldKind::ExitButton: break;
    }
  }
  if (exits.empty() || Below(8) == 0) return FormEscaped;
  return exits[static_cast<std::size_t>(Below(static_cast<int>(exits.size())))];
}
