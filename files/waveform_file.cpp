#include "files/waveform_file.h"

#include "app/session.h"

void LoadWaveformFile(Session&) {}
void SaveWaveformFile(Session&, int) {}
bool ConfirmDiscardEdits(Session&) { return false; }
