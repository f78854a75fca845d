#pragma once

struct Session;

// The link settings form.
void RunLinkForm(Session& session);
