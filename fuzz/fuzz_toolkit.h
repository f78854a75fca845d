#pragma once

#include <optional>
#include <string>
#include <vector>

#include "tests/support/answering_toolkit.h"

// The fuzz targets' user: accepts every prompt as it is shown and takes the
// first file offered; forms are left with Esc unless a target plays them.
// Made afresh for each input, so what it records never piles up.
inline AnsweringToolkit AcceptingToolkit() {
  AnsweringToolkit toolkit;
  toolkit.answerPrompt = [](PromptId, const std::string&, const std::string& shown) -> std::optional<std::string> {
    return shown;
  };
  toolkit.runPicker = [](const std::vector<std::string>&, int&, int& selected) {
    selected = 0;
    return PickerExit::Okay;
  };
  return toolkit;
}
