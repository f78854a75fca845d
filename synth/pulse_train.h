#pragma once

struct Session;

// Two-level waveforms with transitions placed by the user.
void MakePulseTrain(Session& session);
