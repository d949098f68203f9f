/*
 * Hooks three panels into the menu: each entry pairs a canvas with a layout and a callback that
 * creates the panel's component from the layout's widgets.
 */
#include "menu/progress_panels.h"

#include "economy/menu_hub.h"
#include "menu/fusion_panel.h"
#include "menu/summon_controller.h"
#include "menu/wish_panel.h"
#include "platform/screen_scaffold.h"

namespace menu {

void register_progress_panels() {
  economy::add_menu_panel({.canvas = "Fusion_Canvas",
                           .layout = "menu_fusion",
                           .build = [](ac::ScreenBuild& s, const ac::LayoutWidgets& ui) {
                             s.root.add<Fusion_Panel>(ui);
                           }});
  economy::add_menu_panel({.canvas = "Wish_Canvas",
                           .layout = "menu_wish",
                           .build = [](ac::ScreenBuild& s, const ac::LayoutWidgets& ui) {
                             s.root.add<Wish_Panel>(ui);
                           }});
  economy::add_menu_panel({.canvas = "Summon_Canvas",
                           .layout = "menu_summon",
                           .build = [](ac::ScreenBuild& s, const ac::LayoutWidgets& ui) {
                             // The component goes on the screen's root, not on the canvas, because
                             // its on_frame watches that canvas being switched off and then clears
                             // the old results.
                             s.root.add<Summon_Controller>(ui);
                           }});
}

}  // namespace menu
