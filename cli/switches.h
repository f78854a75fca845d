#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/form.h"

// A switch a subcommand takes: --name, an optional one-letter form (-o), the
// name of its value in the help (empty for a switch without value).
// A switch a subcommand takes; the texts are the program's own, and last
// as long as it runs.
struct SwitchSpec {
  std::string_view name;
  char letter = 0;
  std::string_view valueName;
  std::string_view help;
};

struct GivenSwitch {
  std::string name;
  std::string value;
};

// The arguments after the subcommand: the switches in the order given (so
// editing switches apply in that order) and the other arguments.
struct ParsedSwitches {
  std::vector<GivenSwitch> given;
  std::vector<std::string> operands;
  bool help = false;
  std::string error;  // empty when the arguments were understood

  bool Has(const std::string& name) const;
  // The value given last for the switch; empty when not given.
  std::string Value(const std::string& name) const;
};

// "--name VALUE", "--name=VALUE", "-o VALUE", flags, "--help"/"-h"; "--" ends
// the switches. Negative numbers are values, never switches.
ParsedSwitches ParseSwitches(const std::vector<std::string>& arguments, const std::vector<SwitchSpec>& specs);

// The switch lines of a help text, aligned.
std::string SwitchHelp(const std::vector<SwitchSpec>& specs);

// A value of decimal digits only, at most 5 of them; false for anything else.
bool ParseCount(const std::string& value, int& count);

// The parts of a switch's value between the separators.
std::vector<std::string> SplitValue(const std::string& value, char separator);

// A word of the command line and the id of the editor's field it stands for.
struct NamedField {
  const char* name;
  FieldId field;
};
// The field for the name; NoField when the name is none of them.
template <std::size_t N>
FieldId FieldNamed(const NamedField (&fields)[N], const std::string& name) {
  for (const NamedField& entry : fields) {
    if (name == entry.name) return entry.field;
  }
  return NoField;
}
