#pragma once

class Os;
class Toolkit;
struct FileState;

// What the file commands work with: the boxes, prompts, picker and meters
// they show, the machine's files, and the state of the file prompts.
// tracksEdits: a load or a save keeps a copy of the content (FileState's
// savedContent) to tell unsaved changes by; false where nothing asks (zep-cli).
struct FileTools {
  Toolkit& toolkit;
  Os& os;
  FileState& state;
  bool tracksEdits = true;
};
