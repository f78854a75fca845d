#include "link/download.h"

#include "app/session.h"

void ScaleToDacCodes(Session&) {}
void DownloadWaveform(Session&) {}
