// The economy's panels of the menu: each adds itself here with economy::add_menu_panel.
#include "economy/economy_panels.h"
#include "economy/menu_hub.h"
#include "economy/quest_controller.h"
#include "economy/shop_controller.h"
#include "platform/screen_scaffold.h"

namespace economy {

void register_menu_panels() {
  register_shop_panels();
  add_menu_panel({.canvas = "Quest_Canvas",
                  .layout = "menu_quests",
                  .build = [](ac::ScreenBuild& s, const ac::LayoutWidgets& ui) {
                    ac::Widget* mark = s.ui.find("Quest_Notice");
                    s.root.add<Quest_Controller>().bind(ui, mark ? &mark->object() : nullptr);
                  }});
}

}  // namespace economy
