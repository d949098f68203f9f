// The services' panels of the menu: each adds itself here with economy::add_menu_panel.
#include "services/menu_panels.h"

#include "economy/menu_hub.h"
#include "platform/screen_layout.h"
#include "platform/screen_scaffold.h"
#include "services/sound_controls.h"
#include "services/ui_button.h"
#include "services/video_ads_menu.h"

namespace services {

void register_menu_panels() {
  economy::add_menu_panel({.canvas = "Setting_Canvas",
                           .layout = "menu_settings",
                           .build = [](ac::ScreenBuild& s, const ac::LayoutWidgets& ui) {
                             s.root.add<Music_Control>().musicImage = &ui.widget("Button_Music");
                             s.root.add<Sound_Control>().Sound_Image = &ui.widget("Button_Sound");
                             s.root.add<UIButton>();  // the links and the gallery
                           }});
  // The menu's rewarded video, with the stand-in provider's video over everything; the
  // provider's time runs from the menu's controller.
  economy::add_menu_panel({.canvas = "Video_Stand_In",
                           .layout = "stand_in_video",
                           .over = true,
                           .build = [](ac::ScreenBuild& s, const ac::LayoutWidgets& ui) {
                             s.root.add<Video_Ads_1_Menu>().stand_in_screen = &ui.widget("Video_Stand_In").object();
                             s.root.add<ac::AdsDriver>();
                           }});
}

}  // namespace services
