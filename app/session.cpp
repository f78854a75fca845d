#include "app/session.h"

Session::Session(Toolkit& toolkit_, Graphics& graphics_, Os& os_)
    : toolkit(toolkit_), graphics(graphics_), os(os_) {}
