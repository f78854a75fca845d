#pragma once

struct Session;

// File / " Recent ": lists the recent waveform files, the latest first, and
// loads the one picked as Open would. One that no longer exists is said so
// and taken off the list.
void OpenRecentFile(Session& session);
