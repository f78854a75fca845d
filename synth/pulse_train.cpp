#include "synth/pulse_train.h"

#include "app/session.h"

void MakePulseTrain(Session&) {}
