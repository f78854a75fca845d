#include "link/generator_settings.h"

#include "app/session.h"

void PromptSampleRate(Session&) {}
void EnableLocal(Session&) {}
void RunTriggerForm(Session&) {}
