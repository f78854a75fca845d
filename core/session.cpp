#include "core/session.h"

#include "app/menu_bar_descriptor.h"

Session::Session(Toolkit& toolkit_, Graphics& graphics_, Os& os_)
    : toolkit(toolkit_), graphics(graphics_), os(os_) {
  shell.menuBar = MakeMenuBarDescriptor();
}
