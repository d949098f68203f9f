// The services' panels of the menu: each adds itself here with economy::add_menu_panel.
#include "services/menu_panels.h"

#include "economy/menu_hub.h"

namespace services {

void register_menu_panels() {}

}  // namespace services
