#include "link/link_form.h"

#include "app/session.h"

void RunLinkForm(Session&) {}
