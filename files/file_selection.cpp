#include "files/file_selection.h"

#include <algorithm>
#include <cctype>

#include "core/session.h"
#include "core/text_format.h"
#include "platform/os.h"
#include "platform/toolkit.h"

namespace {

bool SameLetter(char a, char b) {
  return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
}

// Glob matching with one remembered '*' to fall back to: linear in practice
// and never recursive, whatever the pattern.
bool GlobMatches(std::string_view name, std::string_view pattern) {
  size_t n = 0, p = 0;
  size_t starAt = std::string_view::npos, resumeAt = 0;
  while (n < name.size()) {
    if (p < pattern.size() && pattern[p] == '*') {
      starAt = p++;
      resumeAt = n;
    } else if (p < pattern.size() && (pattern[p] == '?' || SameLetter(pattern[p], name[n]))) {
      ++p;
      ++n;
    } else if (starAt != std::string_view::npos) {
      p = starAt + 1;
      n = ++resumeAt;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  return p == pattern.size();
}

}  // namespace

std::string ChosenFile::Path() const {
  if (directory.empty()) return name;
  return directory.back() == '/' ? directory + name : directory + "/" + name;
}

std::string ProposedPath(const std::string& directory, const std::string& name) {
  const std::string joined = ChosenFile{directory, name}.Path();
  if (joined.size() <= ProposedPathLength) return joined;
  return name.substr(0, ProposedPathLength);
}

bool MatchesPattern(std::string_view name, std::string_view pattern) {
  if (GlobMatches(name, pattern)) return true;
  const bool anyExtension = pattern.size() >= 2 && pattern.substr(pattern.size() - 2) == ".*";
  return anyExtension && name.find('.') == std::string_view::npos &&
         GlobMatches(name, pattern.substr(0, pattern.size() - 2));
}

PatternParts SplitPattern(const std::string& pattern) {
  const size_t slash = pattern.rfind('/');
  if (slash == std::string::npos) return {"", pattern};
  return {pattern.substr(0, slash == 0 ? 1 : slash), pattern.substr(slash + 1)};
}

std::vector<std::string> MatchingNames(const std::vector<std::string>& names,
                                       const std::string& namePattern) {
  std::vector<std::string> matching;
  for (const std::string& name : names) {
    if (MatchesPattern(name, namePattern)) matching.push_back(name);
  }
  std::sort(matching.begin(), matching.end());
  return matching;
}

std::optional<ChosenFile> ChooseFile(Session& session, const std::string& wildcard,
                                     bool keepPickerOnEscape) {
  Toolkit& toolkit = session.toolkit;
  std::string pattern = ProposedPath(session.os.CurrentDirectory(), wildcard);
  if (!toolkit.PromptText(-1, -1, "Enter Path/File Specification:", pattern, PathTextLength)) {
    return std::nullopt;
  }

  const PatternParts parts = SplitPattern(pattern);
  toolkit.OpenWaitBox(-1, -1, "Scanning directory...");
  const std::optional<std::vector<std::string>> listing = session.os.ListPlainFiles(parts.directory);
  const std::vector<std::string> names =
      listing ? MatchingNames(*listing, parts.namePattern) : std::vector<std::string>{};
  toolkit.CloseWaitBox();
  if (!listing) {
    toolkit.ShowMessageBox(-1, -1, "Error:", "Out of memory\nallocating file list");
    return std::nullopt;
  }
  if (names.empty()) {
    toolkit.ShowMessageBox(-1, -1, "Note:", Format("No files found that match\n'%s'", pattern.c_str()));
    return std::nullopt;
  }

  toolkit.ShowFilePicker(pattern, names);
  int firstRow = 0;
  int selected = 0;
  PickerExit exit = toolkit.RunFilePicker(firstRow, selected);
  while (exit == PickerExit::Escape && keepPickerOnEscape) exit = toolkit.RunFilePicker(firstRow, selected);
  toolkit.HideFilePicker();

  const bool picked = exit == PickerExit::Okay && selected >= 0 && selected < static_cast<int>(names.size());
  if (!picked) {
    toolkit.ShowMessageBox(-1, -1, "Note:", "No file selected");
    return std::nullopt;
  }
  return ChosenFile{parts.directory, names[static_cast<size_t>(selected)]};
}
