#include "files/file_selection.h"

#include <algorithm>
#include <cctype>

#include "core/text_catalogue.h"
#include "files/file_memory.h"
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

std::string EnteredDirectory(const std::string& from, const std::string& entry) {
  if (entry == "..") {
    const size_t slash = from.rfind('/');
    if (slash == std::string::npos || slash == 0) return "/";
    return from.substr(0, slash);
  }
  const std::string folder = entry.back() == '/' ? entry.substr(0, entry.size() - 1) : entry;
  return from.back() == '/' ? from + folder : from + "/" + folder;
}

PickerListing ListForPicker(const std::vector<std::string>& folders, const std::vector<std::string>& files,
                            bool atRoot) {
  PickerListing listing;
  if (!atRoot) listing.entries.push_back("..");
  std::vector<std::string> sorted = folders;
  std::sort(sorted.begin(), sorted.end());
  for (const std::string& folder : sorted) listing.entries.push_back(folder + "/");
  listing.folderCount = static_cast<int>(listing.entries.size());
  listing.entries.insert(listing.entries.end(), files.begin(), files.end());
  return listing;
}

namespace {

bool IsFolderEntry(const std::string& entry) { return entry == ".." || entry.back() == '/'; }

// Runs the picker over a listing; the entry picked, or none after a note.
std::optional<std::string> PickEntry(Toolkit& toolkit, const std::string& title, const PickerListing& listing,
                                     bool keepPickerOnEscape) {
  toolkit.ShowFilePicker(PickerId::Files, title, listing.entries);
  int firstRow = 0;
  // The first file stands selected, so Okay at once takes it.
  int selected = listing.folderCount < static_cast<int>(listing.entries.size()) ? listing.folderCount : 0;
  PickerExit exit = toolkit.RunFilePicker(firstRow, selected);
  while (exit == PickerExit::Escape && keepPickerOnEscape) exit = toolkit.RunFilePicker(firstRow, selected);
  toolkit.HideFilePicker();

  const bool picked =
      exit == PickerExit::Okay && selected >= 0 && selected < static_cast<int>(listing.entries.size());
  if (!picked) {
    ShowBox(toolkit, BoxId::NoFileSelected);
    return std::nullopt;
  }
  return listing.entries[static_cast<size_t>(selected)];
}

}  // namespace

std::optional<ChosenFile> ChooseFile(const FileTools& tools, FileKind kind, const std::string& wildcard,
                                     bool keepPickerOnEscape) {
  Toolkit& toolkit = tools.toolkit;
  Os& os = tools.os;
  std::string pattern = ProposedPath(StartDirectory(tools.state, os, kind), wildcard);
  if (!toolkit.PromptText(PromptId::FilePattern, -1, -1, CatalogueText(PromptId::FilePattern), pattern, PathTextLength)) {
    return std::nullopt;
  }

  const PatternParts parts = SplitPattern(pattern);
  OpenWait(toolkit, WaitId::ScanningDirectory);
  const std::optional<std::vector<std::string>> listing = os.ListPlainFiles(parts.directory);
  std::vector<std::string> names =
      listing ? MatchingNames(*listing, parts.namePattern) : std::vector<std::string>{};
  toolkit.CloseWaitBox();
  if (!listing) {
    ShowBox(toolkit, BoxId::FileListOutOfMemory);
    return std::nullopt;
  }
  if (names.empty()) {
    ShowBox(toolkit, BoxOf(BoxId::NoMatchingFiles, {pattern}));
    return std::nullopt;
  }

  // Picking a folder lists that folder, with the same name pattern.
  std::string directory = parts.directory;
  std::string title = pattern;
  for (;;) {
    const bool atRoot = AbsolutePath(os, directory) == "/";
    const std::optional<std::string> entry =
        PickEntry(toolkit, title, ListForPicker(os.ListDirectories(directory), names, atRoot),
                  keepPickerOnEscape);
    if (!entry) return std::nullopt;
    if (!IsFolderEntry(*entry)) {
      const ChosenFile chosen{directory, *entry};
      RememberDirectoryOf(tools.state, os, kind, chosen.Path());
      return chosen;
    }
    directory = EnteredDirectory(AbsolutePath(os, directory), *entry);
    title = ChosenFile{directory, parts.namePattern}.Path();
    const std::optional<std::vector<std::string>> files = os.ListPlainFiles(directory);
    names = files ? MatchingNames(*files, parts.namePattern) : std::vector<std::string>{};
  }
}
