/*
 * Finds the menu's hub by its tag, keeps the list of panels that join the menu, and writes amounts
 * and affordability colours for them.
 */
#include "economy/menu_hub.h"

#include <algorithm>

#include "platform/engine.h"
#include "platform/locale.h"
#include "platform/log.h"
#include "platform/widgets.h"

namespace economy {

namespace {
// Created at the first call, so a panel can be added at any point of start-up.
std::vector<MenuPanel>& panels() {
  static std::vector<MenuPanel> p;
  return p;
}
}  // namespace

MenuHub* menu_hub(ac::Engine& e) {
  ac::GameObject* o = e.find_with_tag("Menu_Controller");
  MenuHub* hub = o ? o->get<MenuHub>() : nullptr;
  if (!hub) ac::log().warn("menu: no hub on an object tagged Menu_Controller");
  return hub;
}

void RenDer_Text(const std::string& prefix, ac::Widget& text, int32_t value) {
  ac::write_short_amount(text.text, value, prefix);
}

void Render_Color_Unlock_Text(ac::Widget& text, int64_t held, int64_t need) {
  text.color = held >= need ? ac::Color{1, 1, 1, 1} : ac::Color{1, 0, 0, 1};
}

void add_menu_panel(MenuPanel panel) {
  auto& all = panels();
  // Matching by canvas lets a second registration replace the first in its old place, so the order
  // of the list does not change.
  auto it = std::find_if(all.begin(), all.end(), [&](const MenuPanel& p) { return p.canvas == panel.canvas; });
  if (it != all.end())
    *it = std::move(panel);
  else
    all.push_back(std::move(panel));
}

const std::vector<MenuPanel>& menu_panels() { return panels(); }

}  // namespace economy
