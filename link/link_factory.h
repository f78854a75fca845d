#pragma once

#include <memory>

#include "link/generator_link.h"

struct Session;

// The link for the route the link settings choose (settings.interface),
// not yet opened; none for NoInterface. With a wire trace set up
// (session.link.trace) every exchange on it is traced.
std::unique_ptr<GeneratorLink> MakeLink(Session& session);

// Gives up the active link, builds the one the settings choose and opens
// it; the session's link state owns it from then on. Returns the set-up's
// result, its boxes shown.
LinkResult ConnectLink(Session& session);
