#pragma once

#include <random>
#include <set>
#include <string>
#include <vector>

#include "support/answering_toolkit.h"

// A toolkit that plays a user answering at random from a fixed seed: prompts
// get numbers in and out of range, odd characters, empty and over-long texts
// or Esc; confirmations any of their answers; forms a few random choices and
// texts, presses of their action buttons and a random exit (or Esc); the
// file picker any name and any exit. After MaxAnswersPerCommand answers
// since the last StartCommand it gives up instead (Esc, Cancel, a form's
// Cancel or DONE button), so every command ends; a prompt that comes back
// after Esc (one that does not take Esc) then gets the number after "Max="
// in its text, or else 0, 1, 2... until it takes one.
class RandomToolkit : public AnsweringToolkit {
 public:
  // names: file names (bare) the user may type at the file prompts, in
  // directory.
  RandomToolkit(unsigned seed, std::string directory, std::vector<std::string> names);

  static constexpr int MaxAnswersPerCommand = 200;
  void StartCommand() {
    answers_ = 0;
    givenUpPrompts_.clear();
    giveUpNumber_ = 0;
    ClearBoxes();
  }
  // A random number below bound.
  int Below(int bound) { return std::uniform_int_distribution<int>(0, bound - 1)(random_); }

 private:
  bool GivingUp() { return ++answers_ > MaxAnswersPerCommand; }
  std::optional<std::string> GiveUpAnswer(const std::string& prompt);
  std::optional<std::string> Prompt(PromptId id, const std::string& prompt, const std::string& shown);
  std::string AnyText();
  std::string FileText(const std::string& shown);
  int RunAnyForm(Form& form);

  std::mt19937 random_;
  std::string directory_;
  std::vector<std::string> names_;
  int answers_ = 0;
  std::set<std::string> givenUpPrompts_;
  int giveUpNumber_ = 0;
};
