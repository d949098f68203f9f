// The economy's panels of the menu: each adds itself here with economy::add_menu_panel.
#include "economy/economy_panels.h"
#include "economy/maket_controller.h"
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
  // The market is the shop's last tab, built on its page: it shows and hides with the tab.
  add_menu_panel({.canvas = "maket_Canvas",
                  .layout = "menu_market",
                  .parent = "Maket_Page",
                  .build = [](ac::ScreenBuild& s, const ac::LayoutWidgets& ui) {
                    s.root.add<Maket_Controller>().bind(ui);
                  }});
}

}  // namespace economy
