#pragma once

struct Session;

// Generator settings and trigger.
void PromptSampleRate(Session& session);
void EnableLocal(Session& session);
void RunTriggerForm(Session& session);
