// The economy's panels of the menu: each adds itself here with economy::add_menu_panel.
#include "economy/menu_hub.h"

namespace economy {

void register_menu_panels() {}

}  // namespace economy
