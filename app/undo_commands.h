#pragma once

struct Session;

// Edit / Undo and Edit / Redo, after the Edit refresh took the trace off the
// screen: the record steps back or forward and is drawn in its own window.
void UndoEdit(Session& session);
void RedoEdit(Session& session);
