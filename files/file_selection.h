#pragma once

#include <climits>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "files/file_state.h"
#include "files/file_tools.h"

// Longest pattern or path the file prompts take: PATH_MAX characters, so a
// text the field had to cut is one the system refuses, never another path.
inline constexpr int PathTextLength = PATH_MAX;
// Longest default the file prompts propose (the width of their field).
inline constexpr int ProposedPathLength = 40;

// A file picked from a listing: the directory the listing came from (empty
// for the current directory) and the bare name as listed.
struct ChosenFile {
  std::string directory;
  std::string name;
  // Where to open the file: the name inside its directory.
  std::string Path() const;
};

// directory + '/' + name, with exactly one separator also at the root "/".
// When that is longer than ProposedPathLength characters, the name
// alone (which means the current directory), cut to fit.
std::string ProposedPath(const std::string& directory, const std::string& name);

// DOS-style matching, case-insensitive: '*' stands for any run of characters,
// '?' for any one character; a pattern ending in ".*" also matches a name
// without any point ("*.*" matches every name).
bool MatchesPattern(std::string_view name, std::string_view pattern);

// A typed pattern split at its last '/': the directory part (the root keeps
// its "/"; empty when the pattern names none) and the name pattern.
struct PatternParts {
  std::string directory;
  std::string namePattern;
};
PatternParts SplitPattern(const std::string& pattern);

// The names that match, in ascending byte order.
std::vector<std::string> MatchingNames(const std::vector<std::string>& names,
                                       const std::string& namePattern);

// The directory a picker's folder entry leads to from an absolute
// directory: ".." its parent (the root stays), "name/" the folder in it.
std::string EnteredDirectory(const std::string& from, const std::string& entry);

// What the picker lists in a directory: ".." (but at the root), the visible
// folders as "name/", then the matching files, each part in ascending order.
struct PickerListing {
  std::vector<std::string> entries;
  int folderCount = 0;  // the entries before the first file
};
PickerListing ListForPicker(const std::vector<std::string>& folders, const std::vector<std::string>& files,
                            bool atRoot);

// Proposes a pattern from the directory last used for that kind of file (at
// first the current one) and the wildcard, lets the user edit it, lists the
// matching plain files with the folders and lets the user pick one, moving
// into a folder picked. Empty when the user gave up or nothing matched (the
// flow has told why). keepPickerOnEscape: Esc or a click outside the picker
// leaves it open.
std::optional<ChosenFile> ChooseFile(const FileTools& tools, FileKind kind, const std::string& wildcard,
                                     bool keepPickerOnEscape);
