// Every screen tapped where a finger taps. For each registered screen and each of its states
// (below: panels open and shut, each mode view, the loading cover, the fights and their
// results), in a window of the smallest phone and in one of another shape: every visible button
// that answers a press is tapped at its centre through the window's input path (an SDL finger
// event into the InputRouter) and must run its own operation; a button under a panel must not
// hear a tap at its centre; no two visible buttons overlap; and no text is covered by a button
// it does not belong to, runs past its own button, or runs into another text. And every control
// a finger can reach is a thumb wide each way, every text it can see large enough to read.
//
// A screen still to come joins with a line in kStates; until it has one, the check that every
// registered screen is listed fails and names it.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <algorithm>
#include <ostream>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/save_keys.h"
#include "economy/menu_hub.h"
#include "economy/shop_controller.h"
#include "fight/game_controller.h"
#include "fight/opponent/boss_controller.h"
#include "fight/player_controller.h"
#include "game/boot.h"
#include "platform/ads.h"
#include "platform/engine.h"
#include "platform/locale.h"
#include "platform/store.h"
#include "platform/url_opener.h"
#include "platform/widgets.h"
#include "present/app.h"
#include "present/input/input.h"
#include "present/joystick_area.h"
#include "present/renderer.h"
#include "present/scene_draw.h"
#include "present/text.h"

using ac::Engine;
using ac::GameObject;
using ac::Widget;

namespace {

// The smallest phone the game is made for, in landscape, and a 4:3 tablet: one letterboxed at
// the sides, the other above and below.
struct Shape {
  int w, h;
};
constexpr Shape kShapes[] = {{844, 390}, {1024, 768}};

// A fingertip's width, and the smallest letters read at arm's length, in window pixels (CSS
// pixels in the browser): at 844x390 the reference screen is drawn at 390/900, so a control
// must be some 102 reference units each way and a font 26.
constexpr float kThumbPx = 44;
constexpr float kSmallestTextPx = 11;

// ---- reaching a state ----

// Presses the visible button running `op` (with `arg`, when given) as the state's way in; the
// check itself taps by position.
void press(Engine& e, const std::string& op, int arg = -1) {
  for (GameObject* o : e.objects())
    if (Widget* w = o->get<Widget>();
        w && w->kind == Widget::Kind::Button && w->op == op && w->visible() && (arg < 0 || w->arg.i == arg)) {
      ASSERT_TRUE(w->press()) << "the way into the state: '" << op << "' " << arg << " refused";
      return;
    }
  FAIL() << "the way into the state: no button runs '" << op << "' " << arg;
}

// Frames until the screen is `name` (an asynchronous load), then `settle` more.
void run_until_screen(Engine& e, const std::string& name, int settle) {
  for (int i = 0; i < 600 && e.screen_name() != name; ++i) e.step();
  ASSERT_EQ(e.screen_name(), name);
  e.run_frames(settle);
}

// Waits for the menu's video to load, asks the menu to show it and lets it play `seconds`.
void show_menu_video(Engine& e, double seconds) {
  e.run_frames(200);  // the load scheduled 1 s after the menu start, and its delay
  GameObject* menu = e.find_with_tag("Menu_Controller");
  ASSERT_NE(menu, nullptr);
  // The shop takes the reward of a closed video; where it is not in the game, a stand-in does.
  if (!menu->has_op("Add_Reward_Watch_Video")) menu->set_op("Add_Reward_Watch_Video", [](const ac::OpArg&) {});
  menu->call("Show_Video_Ads");
  e.run_frames(int(seconds * 60));
  ASSERT_TRUE(ac::stand_in_ads() && ac::stand_in_ads()->showing());
}

constexpr int kCountdownFrames = 390;  // the fight's 6.3 s countdown, and a little

GameController& fight(Engine& e) {
  GameObject* o = e.find_with_tag("GameController");
  if (!o || !o->get<GameController>()) throw std::runtime_error("no match controller on the screen");
  return *o->get<GameController>();
}

void story_fight(Engine& e) {
  press(e, "On_Sellect_Button", 1);
  press(e, "On_Play_Game");
  run_until_screen(e, "Play_Game", kCountdownFrames);
}

void team_squad(Engine& e) {
  for (int hero : {1, 2, 3}) press(e, "Set_Player_Choose_Challenger_Button", hero);
}

// The menu's reward popup showing a grant of `amounts` amounts (gold, gems, balls, tickets,
// then fragments of heroes 1, 2, ...), as large as each can be written.
void grant(Engine& e, int amounts) {
  GameObject* menu = e.find_with_tag("Menu_Controller");
  ASSERT_TRUE(menu && menu->get<economy::Shop_Controller>());
  economy::Grant g;
  int32_t* first[] = {&g.gold, &g.gems, &g.balls, &g.summons};
  for (int i = 0; i < amounts; ++i) *(i < 4 ? first[i] : &g.fragments[size_t(i - 4)]) = 999999;
  menu->get<economy::Shop_Controller>()->Set_Effect_Earn_All_Gif(g);
}

struct State {
  const char* screen;
  const char* name;  // letters, digits and '_': it names the test
  // From the screen as built; may not be set.
  std::function<void(Engine&)> enter;
  // The story progress saved before the screen opens (opens challenge ladders and planets).
  int story = 1;
  // The screen opened first, when the state is reached from another one (a fight from its
  // mode screen); empty: `screen` itself.
  const char* from = "";
};

// Every screen and the states a player meets on it. A screen that joins the game adds its
// lines here: its states are checked in both window shapes with nothing more to write.
const State kStates[] = {
    {"Menu_Game", "as_built"},
    {"Menu_Game", "quit_confirm", [](Engine& e) { press(e, "Ask_Quit"); }},
    {"Menu_Game", "play", [](Engine& e) { press(e, "Open_Play_Game"); }},
    {"Menu_Game", "quests_daily", [](Engine& e) { press(e, "Open_Quest_Canvas"); }},
    {"Menu_Game", "quests_feat",
     [](Engine& e) {
       press(e, "Open_Quest_Canvas");
       press(e, "On_Feat_Choose_Button");
     }},
    // A claimable quest shows its claim button, a claimed one its stamp and "Done".
    {"Menu_Game", "quests_claim",
     [](Engine& e) {
       ac::store().SetInt(save_keys::Daily_2_Story_2_Times_Value, 2);
       ac::store().SetInt(save_keys::Daily_4_Defeat_5_Enemis_Value, 5);
       press(e, "Open_Quest_Canvas");
       press(e, "Get_Daily_Quest_2_Reward");
       press(e, "Set_Earn_Gif");
     }},
    // The day's five redraws bought: "5/5" and "Max"; a good sold.
    {"Menu_Game", "market_max",
     [](Engine& e) {
       economy::menu_hub(e)->wallet().gems = 100000;
       press(e, "Open_Maket_Canvas");
       press(e, "Buy_Maket", 1);
       press(e, "Set_Earn_Gif");
       for (int i = 0; i < 5; ++i) press(e, "Reset_Maket");
       press(e, "Buy_Maket", 2);
       press(e, "Set_Earn_Gif");
     }},
    {"Menu_Game", "fusion_0", [](Engine& e) { press(e, "Open_Fusion_Heroes"); }},
    {"Menu_Game", "fusion_1",
     [](Engine& e) {
       press(e, "Open_Fusion_Heroes");
       press(e, "choose_Fusion", 1);
     }},
    {"Menu_Game", "fusion_2",
     [](Engine& e) {
       press(e, "Open_Fusion_Heroes");
       press(e, "choose_Fusion", 2);
     }},
    {"Menu_Game", "fusing",
     [](Engine& e) {
       // Everything TruHan's fusion asks for, and a second into its show.
       ac::store().SetInt(save_keys::TOTAL_BIRONG, 8000);
       for (int n : {3, 4}) {
         ac::store().SetInt(save_keys::nv_key(n, save_keys::CHARACTER_LEVEL), 25);
         ac::store().SetInt(save_keys::nv_key(n, save_keys::TOTAL_MANH_HERO), 400);
       }
       ac::store().SetInt(save_keys::nv_key(8, save_keys::TOTAL_MANH_HERO), 200);
       e.load_screen("Menu_Game");
       e.step();
       press(e, "Open_Fusion_Heroes");
       press(e, "Active_Fusion");
       e.run_frames(60);
     }},
    {"Menu_Game", "fused",
     [](Engine& e) {
       ac::store().SetInt(save_keys::nv_key(8, save_keys::SHAIYAN_LEVEL), 1);
       e.load_screen("Menu_Game");
       e.step();
       press(e, "Open_Fusion_Heroes");
     }},
    {"Menu_Game", "wish", [](Engine& e) { press(e, "Open_Wish"); }},
    {"Menu_Game", "wish_max",
     [](Engine& e) {
       ac::store().SetInt(save_keys::Total_Wish_Level, 280);
       e.load_screen("Menu_Game");
       e.step();
       press(e, "Open_Wish");
     }},
    {"Menu_Game", "summon", [](Engine& e) { press(e, "Open_Summon"); }},
    {"Menu_Game", "summon_gems",
     [](Engine& e) {
       // No ticket: both summons are priced in gems.
       ac::store().SetInt(save_keys::TOTAL_TRIEUHOI, 0);
       ac::store().SetInt(save_keys::TOTAL_NGOC, 5000);
       e.load_screen("Menu_Game");
       e.step();
       press(e, "Open_Summon");
     }},
    {"Menu_Game", "summon_one",
     [](Engine& e) {
       press(e, "Open_Summon");
       press(e, "Active_1_Summon");
       e.run_frames(90);
     }},
    {"Menu_Game", "summon_ten",
     [](Engine& e) {
       ac::store().SetInt(save_keys::TOTAL_TRIEUHOI, 10);
       e.load_screen("Menu_Game");
       e.step();
       press(e, "Open_Summon");
       press(e, "Active_10_Summon");
       e.run_frames(150);
     }},
    {"Menu_Game", "reward_1", [](Engine& e) { grant(e, 1); }},
    {"Menu_Game", "reward_7", [](Engine& e) { grant(e, 7); }},
    {"Menu_Game", "reward_9", [](Engine& e) { grant(e, 9); }},
    {"Menu_Game", "shop_gems", [](Engine& e) { press(e, "Open_Shop_Game"); }},
    {"Menu_Game", "shop_free",
     [](Engine& e) {
       press(e, "Open_Shop_Game");
       press(e, "Open_Free");
     }},
    {"Menu_Game", "shop_free_collected",
     [](Engine& e) {
       ac::store().SetInt(save_keys::Daily_VIDEOADS_MENU, 5);
       e.load_screen("Menu_Game");
       e.run_frames(3);
       press(e, "Open_Shop_Game");
       press(e, "Open_Free");
     }},
    {"Menu_Game", "shop_market",
     [](Engine& e) {
       press(e, "Open_Shop_Game");
       press(e, "Open_Maket");
     }},
    {"Menu_Game", "spin_free", [](Engine& e) { press(e, "Open_Spin_Canvas"); }},
    {"Menu_Game", "spin_turning",
     [](Engine& e) {
       press(e, "Open_Spin_Canvas");
       press(e, "Spin_Begin_Active");
       e.run_frames(100);
     }},
    {"Menu_Game", "spin_paid",
     [](Engine& e) {
       press(e, "Open_Spin_Canvas");
       press(e, "Spin_Begin_Active");
       e.run_frames(1700);
     }},
    {"Menu_Game", "spin_waiting",
     [](Engine& e) {
       press(e, "Open_Spin_Canvas");
       press(e, "Spin_Begin_Active");
       e.run_frames(1700);
       press(e, "Set_Earn_Gif");
     }},
    {"Menu_Game", "hero_screen", [](Engine& e) { press(e, "Open_Heroes_Upgrades_Awaken"); }},
    {"Menu_Game", "hero_screen_locked_hero",
     [](Engine& e) {
       press(e, "Open_Heroes_Upgrades_Awaken");
       press(e, "Sellect_Heroes", 4);
     }},
    {"Menu_Game", "hero_screen_fusion_hero",
     [](Engine& e) {
       press(e, "Open_Heroes_Upgrades_Awaken");
       press(e, "Sellect_Heroes", 7);
     }},
    {"Menu_Game", "hero_screen_last_form",
     [](Engine& e) {
       ac::store().SetInt(save_keys::nv_key(7, save_keys::SHAIYAN_LEVEL), 4);
       ac::store().SetInt(save_keys::nv_key(7, save_keys::UPGRADES_LEVEL), 200);
       e.load_screen("Menu_Game");
       e.run_frames(3);
       press(e, "Open_Heroes_Upgrades_Awaken");
       press(e, "Sellect_Heroes", 6);
     }},
    {"Menu_Game", "hero_screen_awakening",
     [](Engine& e) {
       ac::store().SetInt(save_keys::TOTAL_NGOC, 5000);
       ac::store().SetInt(save_keys::TOTAL_BIRONG, 5000);
       ac::store().SetInt(save_keys::nv_key(1, save_keys::TOTAL_MANH_HERO), 100);
       e.load_screen("Menu_Game");
       e.run_frames(3);
       press(e, "Open_Heroes_Upgrades_Awaken");
       press(e, "Awaken_player");
       e.run_frames(60);
     }},
    {"Menu_Game", "settings", [](Engine& e) { press(e, "Open_Setting"); }},
    {"Menu_Game", "settings_muted",
     [](Engine& e) {
       press(e, "Open_Setting");
       press(e, "Music_Control.OnMusic");
       press(e, "Sound_Control.OnMusic");
     }},
    // The menu's rewarded video (asked for by the shop's video buttons): playing, then
    // watched to its end card.
    {"Menu_Game", "video_playing", [](Engine& e) { show_menu_video(e, 1); }},
    {"Menu_Game", "video_watched", [](Engine& e) { show_menu_video(e, 5.5); }},
    {"Level_Story_Mode", "chapter_1"},
    {"Level_Story_Mode", "chapter_5", [](Engine& e) { press(e, "Show_Page", 5); }, 150},
    {"Level_Story_Mode", "level_panel", [](Engine& e) { press(e, "On_Sellect_Button", 1); }},
    {"Level_Story_Mode", "loading",
     [](Engine& e) {
       press(e, "On_Sellect_Button", 1);
       press(e, "On_Play_Game");
     }},
    {"Level_Story_Mode", "reward_track", [](Engine& e) { press(e, "Open_Rewards_Box"); }},
    {"Level_Story_Mode", "reward_popup",
     [](Engine& e) {
       ac::store().SetInt(save_keys::Total_STARS_CLASSIC_MODE, 10);
       e.load_screen("Level_Story_Mode");
       press(e, "Open_Rewards_Box");
       press(e, "Get_Rewards_Box", 0);
     }},
    {"Challenge_Mode", "hero_list"},
    {"Challenge_Mode", "hero_list_open_ladders", nullptr, 31},
    {"Challenge_Mode", "shut_ladder_notice",
     [](Engine& e) {
       GameObject* card = e.find("Hero_Card_1");
       ASSERT_TRUE(card && card->get<Widget>());
       EXPECT_FALSE(card->get<Widget>()->press()) << "the ladder is shut at story level 1";
     }},
    {"Challenge_Mode", "ladder_revealing", [](Engine& e) { press(e, "Set_Player_Choose_Challenger_Button", 1); }, 31},
    {"Challenge_Mode", "ladder_ready",
     [](Engine& e) {
       press(e, "Set_Player_Choose_Challenger_Button", 1);
       e.run_frames(100);
     },
     31},
    {"Challenge_Mode", "loading",
     [](Engine& e) {
       press(e, "Set_Player_Choose_Challenger_Button", 1);
       e.run_frames(100);
       press(e, "On_Play_Challenge_Game");
     },
     31},
    {"Challenge_Mode", "reward_track", [](Engine& e) { press(e, "Open_Rewards_Box"); }},
    {"Challenge_Mode", "reward_popup",
     [](Engine& e) {
       // Box 5 pays gold and gems: the two amounts side by side.
       for (int n = 1; n <= 2; ++n) ac::store().SetInt(save_keys::challenge_progress_key(n), 15);
       e.load_screen("Challenge_Mode");
       press(e, "Open_Rewards_Box");
       press(e, "Get_Rewards_Box", 4);
     }},
    {"3Vs3_Mode", "planet_list"},
    {"3Vs3_Mode", "planet_list_squad", team_squad},
    {"3Vs3_Mode", "planet_view", [](Engine& e) { press(e, "Set_3Vs3_Choose_Mode", 1); }},
    {"3Vs3_Mode", "planet_view_squad",
     [](Engine& e) {
       team_squad(e);
       press(e, "Set_3Vs3_Choose_Mode", 1);
     }},
    {"3Vs3_Mode", "loading",
     [](Engine& e) {
       team_squad(e);
       press(e, "Set_3Vs3_Choose_Mode", 1);
       e.run_frames(3);
       press(e, "On_Play_Challenge_Game");
     }},
    {"3Vs3_Mode", "reward_track", [](Engine& e) { press(e, "Open_Rewards_Box"); }},
    {"3Vs3_Mode", "reward_track_over_play",
     [](Engine& e) {
       team_squad(e);
       press(e, "Set_3Vs3_Choose_Mode", 1);
       e.run_frames(3);
       press(e, "Open_Rewards_Box");
     }},
    {"Play", "training",
     [](Engine& e) {
       press(e, "Open_Play_Game");
       press(e, "Training_Heroes");
       run_until_screen(e, "Play", kCountdownFrames);
     },
     1, "Menu_Game"},
    {"Play_Game", "story_countdown",
     [](Engine& e) {
       press(e, "On_Sellect_Button", 1);
       press(e, "On_Play_Game");
       run_until_screen(e, "Play_Game", 30);
     },
     1, "Level_Story_Mode"},
    {"Play_Game", "story_fight", story_fight, 1, "Level_Story_Mode"},
    // Mid-run: damage numbers and the run's count up, a skill pressed in vain, the awakening's
    // stand-in saying how to get one.
    {"Play_Game", "story_feedback",
     [](Engine& e) {
       story_fight(e);
       for (int i = 0; i < 5; ++i) {
         fight(e).boss->Add_Dame_Player_Hit_Boss(1);
         e.run_frames(6);
       }
       fight(e).player->p_Current_Power_Enegi = 0;
       press(e, "Player_Skill_2");
       press(e, "Show_Refused", 4);
       e.run_frames(2);
     },
     1, "Level_Story_Mode"},
    {"Play_Game", "paused",
     [](Engine& e) {
       story_fight(e);
       press(e, "PauseGame");
     },
     1, "Level_Story_Mode"},
    {"Play_Game", "won",
     [](Engine& e) {
       story_fight(e);
       fight(e).CheckWin();
       e.run_frames(240);
     },
     1, "Level_Story_Mode"},
    {"Play_Game", "lost",
     [](Engine& e) {
       story_fight(e);
       fight(e).CheckLost();
       e.run_frames(120);
     },
     1, "Level_Story_Mode"},
    {"Play_Game", "team_fight",
     [](Engine& e) {
       team_squad(e);
       press(e, "Set_3Vs3_Choose_Mode", 1);
       e.run_frames(3);  // the opponents are set up
       press(e, "On_Play_Challenge_Game");
       run_until_screen(e, "Play_Game", kCountdownFrames);
     },
     1, "3Vs3_Mode"},
    {"Play_Game", "won_video",
     [](Engine& e) {
       story_fight(e);
       fight(e).CheckWin();
       e.run_frames(240);
       press(e, "Watch_Video_Ads");
       e.run_frames(30);
     },
     1, "Level_Story_Mode"},
    {"Venus", "as_built"},
    {"Venus", "opponents", [](Engine& e) { press(e, "Gallery_Tab", 1); }},
    {"Venus", "effects", [](Engine& e) { press(e, "Gallery_Tab", 2); }},
    {"Venus", "sounds", [](Engine& e) { press(e, "Gallery_Tab", 3); }},
    {"Touch_Test", "as_built"},
};

void PrintTo(const State& s, std::ostream* os) { *os << s.screen << "/" << s.name; }

// A fresh process's store and carry-over, the state's story progress, and the state entered.
std::unique_ptr<Engine> open_state(const State& s) {
  ac::set_number_format(ac::NumberFormat{});
  ac::install_store(ac::Store::in_memory());
  game::boot();
  game::reset_carry_over();
  // A tapped link is heard by an opener that opens nothing.
  ac::install_url_opener([](const std::string&, std::string&) { return true; });
  ac::store().SetInt(save_keys::New_LEVELS_STORY_CLASSIC_MODE, s.story);
  auto e = std::make_unique<Engine>(5);
  e->load_screen(*s.from ? s.from : s.screen);
  e->run_frames(3);
  if (s.enter) s.enter(*e);
  e->run_frames(3);
  return e;
}

// ---- what a state shows ----

struct Shown {
  Widget* w;
  size_t index;  // among the screen's widgets, in drawing order: the same in every rebuild
  SDL_FRect box;  // window pixels
  bool covered = false;  // under a shown panel or modal cover that stops its taps
  bool under_modal = false;  // and then under a modal one, which stops the keys too
};

bool held_by(const GameObject& o, const GameObject& holder) {
  for (const GameObject* p = o.parent(); p; p = p->parent())
    if (p == &holder) return true;
  return false;
}

bool meet(const SDL_FRect& a, const SDL_FRect& b) {
  return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}
bool within(const SDL_FRect& in, const SDL_FRect& out) {
  return in.x >= out.x - 0.5f && in.y >= out.y - 0.5f && in.x + in.w <= out.x + out.w + 0.5f &&
         in.y + in.h <= out.y + out.h + 0.5f;
}
SDL_FPoint centre(const SDL_FRect& r) { return {r.x + r.w / 2, r.y + r.h / 2}; }
bool holds(const SDL_FRect& r, SDL_FPoint p) { return p.x >= r.x && p.x <= r.x + r.w && p.y >= r.y && p.y <= r.y + r.h; }

std::string who(const Widget& w) {
  std::string s = "'" + w.object().name + "'";
  if (w.kind == Widget::Kind::Button) s += " (" + w.op + (w.arg.i ? " " + std::to_string(w.arg.i) : "") + ")";
  if (w.kind == Widget::Kind::Text) s += " \"" + w.text + "\"";
  return s;
}

std::vector<Widget*> widgets_of(Engine& e) {
  std::vector<Widget*> out;
  for (GameObject* o : e.objects())
    if (Widget* w = o->get<Widget>()) out.push_back(w);
  return out;
}

std::vector<Shown> survey(Engine& e, const ac::present::Renderer& r) {
  std::vector<Shown> shown;
  const std::vector<Widget*> all = widgets_of(e);
  for (size_t i = 0; i < all.size(); ++i)
    if (all[i]->visible()) shown.push_back({all[i], i, ac::present::widget_box(r, all[i]->screen_rect())});
  for (size_t i = 0; i < shown.size(); ++i)
    for (size_t j = i + 1; j < shown.size(); ++j) {
      const Widget& top = *shown[j].w;
      if (top.blocking == Widget::Blocking::None || held_by(shown[i].w->object(), top.object())) continue;
      if (top.blocking == Widget::Blocking::Modal || holds(shown[j].box, centre(shown[i].box))) shown[i].covered = true;
      if (top.blocking == Widget::Blocking::Modal) shown[i].under_modal = true;
    }
  return shown;
}

// Whether the widget paints its rectangle (a picture or a fill), so that what it covers is hidden.
bool paints(const Widget& w) {
  if (w.kind == Widget::Kind::Panel) return !w.sprite.empty() || w.color.a > 0.3f;
  if (w.kind == Widget::Kind::Image) return w.fill_amount > 0 && (!w.sprite.empty() || w.color.a > 0.3f);
  return false;
}

// ---- tapping ----

struct Tapper {
  ac::present::Renderer& r;
  Shape shape;
  void at(ac::present::InputRouter& in, Engine& e, SDL_FPoint px) const {
    SDL_Event ev{};
    ev.tfinger.fingerId = 1;
    ev.tfinger.x = px.x / float(shape.w);
    ev.tfinger.y = px.y / float(shape.h);
    ev.type = SDL_FINGERDOWN;
    in.handle(ev, e, r);
    ev.type = SDL_FINGERUP;
    in.handle(ev, e, r);
  }
};

class TapLayout : public testing::TestWithParam<State> {
 protected:
  static void SetUpTestSuite() {
    ac::install_store(ac::Store::in_memory());
    game::boot();
    ac::present::register_screens();
  }
  void SetUp() override {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
  }
  void TearDown() override { SDL_Quit(); }

};

std::string where(const State& s, Shape sh) { return fmt::format("[{}x{}] {}/{}", sh.w, sh.h, s.screen, s.name); }

TEST_P(TapLayout, EveryButtonTakesItsOwnTapsAndCoversNoText) {
  const State& s = GetParam();
  for (const Shape shape : kShapes) {
    ac::present::Renderer r;
    ASSERT_TRUE(r.open(shape.w, shape.h, false, true));
    ac::present::TextCache text(r);
    ASSERT_TRUE(text.ok());
    const std::string at = where(s, shape);
    std::unique_ptr<Engine> e = open_state(s);
    ASSERT_EQ(e->screen_name(), s.screen) << at;
    const size_t count = widgets_of(*e).size();
    const std::vector<Shown> shown = survey(*e, r);

    std::vector<const Shown*> buttons, covered_buttons;
    for (const Shown& x : shown)
      if (x.w->kind == Widget::Kind::Button) (x.covered ? covered_buttons : buttons).push_back(&x);

    // No two buttons one finger could mean share a pixel.
    for (size_t i = 0; i < buttons.size(); ++i)
      for (size_t j = i + 1; j < buttons.size(); ++j)
        EXPECT_FALSE(meet(buttons[i]->box, buttons[j]->box))
            << at << ": the buttons " << who(*buttons[i]->w) << " and " << who(*buttons[j]->w) << " overlap";

    // A button drawn under a picture or fill larger than itself (not its own face, nor a
    // picture on it) cannot be seen, yet would take taps: the cover must stop them (a panel or
    // modal mark), or the button move.
    for (const Shown* b : buttons)
      for (const Shown& x : shown)
        if (x.index > b->index && paints(*x.w) && !held_by(x.w->object(), b->w->object()) &&
            !within(x.box, b->box) && holds(x.box, centre(b->box)))
          ADD_FAILURE() << at << ": the button " << who(*b->w) << " is drawn under " << who(*x.w)
                        << ", which does not stop taps";

    // Texts: where their letters are drawn (button labels too, on the face of their button).
    struct Words {
      const Shown* x;
      SDL_FRect ink;
      const Shown* own = nullptr;  // the button whose face it is written on
    };
    std::vector<Words> words;
    for (const Shown& x : shown) {
      if (x.covered) continue;
      const float sc = r.scale();
      if (x.w->kind == Widget::Kind::Text && !x.w->text.empty()) {
        auto al = x.w->align == Widget::Align::Left    ? ac::present::TextCache::Align::Left
                  : x.w->align == Widget::Align::Right ? ac::present::TextCache::Align::Right
                                                       : ac::present::TextCache::Align::Center;
        words.push_back({&x, text.inked(x.w->text, x.box, ac::present::font_px(x.w->font_size, sc), al, x.w->outline)});
      } else if (x.w->kind == Widget::Kind::Button && !x.w->label.empty()) {
        words.push_back({&x,
                         text.inked(x.w->label, ac::present::label_box(x.box), ac::present::font_px(x.w->font_size, sc),
                                     ac::present::TextCache::Align::Center, true),
                         &x});
      }
    }
    for (Words& t : words) {
      for (const Shown* b : buttons) {
        if (t.own == b || !meet(t.ink, b->box)) continue;
        // Written on the button's face: drawn after it (its own child, or a text of the entry
        // the button belongs to) and wholly on it.
        const bool after = t.x->index > b->index;
        if (after && within(t.ink, b->box)) {
          t.own = b;
          continue;
        }
        ADD_FAILURE() << at << ": the text " << who(*t.x->w) << " is covered by the button " << who(*b->w);
      }
      if (t.own && !within(t.ink, ac::present::label_box(t.own->box)))
        ADD_FAILURE() << at << ": the text " << who(*t.x->w) << " runs past the face of its button "
                      << who(*t.own->w);
    }
    // Two texts never share letters; and two that share their boxes keep a space between
    // their letters, or the amounts read as one ("+500k+2500"). (Texts set edge to edge on
    // purpose, as the clock's minutes and seconds, do not share their boxes.)
    for (size_t i = 0; i < words.size(); ++i)
      for (size_t j = i + 1; j < words.size(); ++j) {
        const Words& a = words[i];
        const Words& b = words[j];
        SDL_FRect spaced = a.ink;
        const float space = 0.3f * r.scale() * std::min(a.x->w->font_size, b.x->w->font_size);
        spaced.x -= space;
        spaced.w += 2 * space;
        const bool shared = !a.own && !b.own && meet(a.x->box, b.x->box);
        EXPECT_FALSE(meet(a.ink, b.ink) || (shared && meet(spaced, b.ink)))
            << at << ": the texts " << who(*a.x->w) << " and " << who(*b.x->w) << " run together";
      }

    // Every button that answers a press hears a tap at its centre, and runs its own operation.
    for (const Shown* b : buttons) {
      if (b->w->answer().empty()) continue;
      const std::string name = who(*b->w);
      const std::string answer = b->w->answer();
      std::unique_ptr<Engine> fresh = open_state(s);
      std::vector<Widget*> now = widgets_of(*fresh);
      ASSERT_EQ(now.size(), count) << at << ": the state does not build the same widgets twice";
      Widget& same = *now[b->index];
      ac::present::InputRouter in(ac::default_controls());
      const uint64_t id = same.object().id();
      Tapper{r, shape}.at(in, *fresh, centre(b->box));
      const auto& seen = in.seen();
      EXPECT_TRUE(!seen.pressed_widgets.empty() && seen.pressed_widgets.front() == id &&
                  seen.pressed_ops.front() == answer)
          << at << ": a tap at the centre of " << name << " ran "
          << (seen.pressed_ops.empty() ? "nothing" : "'" + seen.pressed_ops.front() + "'");
    }

    // A button under a panel hears nothing of a tap at its centre, nor does the wheel over
    // the panel turn its pages.
    for (const Shown* b : covered_buttons) {
      std::unique_ptr<Engine> fresh = open_state(s);
      std::vector<Widget*> now = widgets_of(*fresh);
      ASSERT_EQ(now.size(), count) << at;
      ac::present::InputRouter in(ac::default_controls());
      const uint64_t id = now[b->index]->object().id();
      Tapper{r, shape}.at(in, *fresh, centre(b->box));
      const SDL_FPoint c = centre(b->box);
      ac::Vec2 ref;
      ASSERT_TRUE(r.to_ref(c.x, c.y, ref));
      if (fresh->screen_name() == s.screen) {
        in.wheel(-1, ref, *fresh);
        in.wheel(1, ref, *fresh);
      }
      // Under a modal cover no key reaches it either, and the way back does not leave.
      if (b->under_modal && fresh->screen_name() == s.screen)
        for (const char* key : {"Escape", "Return"}) {
          in.actions_down(in.controls().actions_of_key(key), *fresh);
          in.actions_up(in.controls().actions_of_key(key), *fresh);
          EXPECT_EQ(fresh->screen_name(), s.screen) << at << ": the key " << key << " left the screen past its cover";
        }
      const auto& seen = in.seen();
      EXPECT_EQ(std::count(seen.pressed_widgets.begin(), seen.pressed_widgets.end(), id), 0)
          << at << ": " << who(*b->w) << " under a panel heard a tap, the wheel or a key";
    }
  }
}

TEST_P(TapLayout, EveryControlTakesAThumbAndEveryTextReads) {
  const State& s = GetParam();
  for (const Shape shape : kShapes) {
    ac::present::Renderer r;
    ASSERT_TRUE(r.open(shape.w, shape.h, false, true));
    ac::present::TextCache text(r);
    ASSERT_TRUE(text.ok());
    const std::string at = where(s, shape);
    std::unique_ptr<Engine> e = open_state(s);
    ASSERT_EQ(e->screen_name(), s.screen) << at;
    const float sc = r.scale();
    for (const Shown& x : survey(*e, r)) {
      if (x.covered) continue;
      const Widget& w = *x.w;
      // Sizes are measured unrounded: the browser draws at three device pixels to one.
      const bool stick = w.sprite == "ui/joystick_base" || w.object().get<ac::present::JoystickArea>();
      if (w.kind == Widget::Kind::Button || stick) {
        const Widget::Rect touch = w.screen_rect();
        EXPECT_TRUE(touch.w * sc >= kThumbPx && touch.h * sc >= kThumbPx)
            << at << ": the control " << who(w) << " takes a finger on " << fmt::format("{:.1f}x{:.1f}", touch.w * sc, touch.h * sc)
            << " px, less than " << kThumbPx << " each way";
      }
      // What each text is drawn at: its font, shrunk where the words are too long for the box.
      auto check_letters = [&](const std::string& words, SDL_FRect box, bool outline) {
        const int px = ac::present::font_px(w.font_size, sc);
        const float shown = w.font_size * sc * text.shrink(words, box, px, outline);
        EXPECT_GE(shown, kSmallestTextPx) << at << ": the words \"" << words << "\" of " << who(w) << " are drawn at "
                                          << fmt::format("{:.1f}", shown) << " px";
      };
      if (w.kind == Widget::Kind::Text && !w.text.empty()) check_letters(w.text, x.box, w.outline);
      if (w.kind == Widget::Kind::Button && !w.label.empty()) check_letters(w.label, ac::present::label_box(x.box), true);
    }
  }
}

std::string state_name(const testing::TestParamInfo<State>& info) {
  std::string n = std::string(info.param.screen) + "_" + info.param.name;
  for (char& c : n)
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  return n;
}

INSTANTIATE_TEST_SUITE_P(States, TapLayout, testing::ValuesIn(kStates), state_name);

// Every screen the game registers is tapped: a new screen without a line above fails here.
TEST(TapLayoutScreens, EveryRegisteredScreenHasItsStatesListed) {
  ac::install_store(ac::Store::in_memory());
  game::boot();
  ac::present::register_screens();
  std::set<std::string> listed;
  for (const State& s : kStates) listed.insert(s.screen);
  for (const std::string& name : ac::Screens::names())
    EXPECT_TRUE(listed.count(name)) << "the screen '" << name << "' is not tapped: list its states in kStates";
  for (const std::string& name : listed) EXPECT_NE(ac::Screens::find(name), nullptr) << name << " is no screen";
}

}  // namespace
