#pragma once
// The story map "Level_Story_Mode": one button per story level, in chapters of pages, each
// showing whether the level is open and the stars it has earned; pressing an open level opens
// its panel (title, the three star conditions, what a win pays) and prepares its opponent;
// play fills the carry-over state and loads the fight screen "Play_Game".
//
// The layout is content/screens/story_map.json. Its page holds the slots of one chapter's
// levels; the screen builds the page once per chapter and a level button (the layout's
// "Level_Button") into every slot, level = (page - 1) x slots + slot.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine.h"
#include "platform/loading_cover.h"
#include "platform/object.h"

namespace ac {
class ScreenLayout;
class Widget;
}
class Story_Boss_Controller;
class Story_Level_Controller;

namespace modes {

// What a win of one story level pays before any first-clear doubling. A boss level (a multiple
// of 5) pays balls and no gold; an ordinary one gold and no balls. Products are formed in single
// precision and truncated toward zero.
struct StoryLevelRewards {
  bool boss = false;
  int32_t gold = 0;       // ordinary levels only
  int32_t gems = 0;
  int32_t balls = 0;      // boss levels only
  int32_t fragments = 0;  // the least of the range F to 2F a win draws from
};
StoryLevelRewards story_level_rewards(int32_t level);
// Leaves a level's rewards in the carry-over fields for the fight, as pressing the level on
// the map does (a boss level leaves the gold as it was, an ordinary one the balls), and
// returns them.
StoryLevelRewards carry_story_level_rewards(int32_t level);
// The amounts a win shows and pays: doubled on a first clear.
int32_t story_first_clear(int32_t amount);

// The saved story progress ("New_LEVELS_STORY_CLASSIC_MODE"), held to 1..151: a damaged value
// below 1 would lock every level for good, one above 151 means no more than all cleared.
int32_t saved_story_progress();
// The three star marks of a star score: {win, time, health}; false for all three when the
// score is not one of 0..4 (a damaged save shows no stars).
std::array<bool, 3> story_stars(int32_t score);

// Reads the story map's layout and checks every widget the screen binds; a ContentError
// names the file and the widget.
void check_story_map_layout();
// The same checks on a layout already read (every bound widget of its kind, the slots of a
// page without a gap, one chapter tab per page running "Show_Page" with its number).
void check_story_map_layout(const ac::ScreenLayout& layout);
// Registers the screen "Level_Story_Mode". Safe to call more than once.
void register_story_map();

}  // namespace modes

// One per level button, on the button's own object.
class Level_Story_Choose_Per_Button : public ac::Component {
 public:
  static const ac::OpTable<Level_Story_Choose_Per_Button> operations;

  Story_Level_Controller* level_Classic_Script_Controll = nullptr;
  int32_t base_Level_Button = 1;  // 1..150
  ac::Widget* this_Level_Button = nullptr;
  // The button's face: open or locked.
  ac::Widget* this_Button_Lock_Image = nullptr;
  ac::Widget* this_Level_Number_Text = nullptr;
  // Font sizes of the number: [0] levels below 100, [1] levels 100 and above.
  std::array<int32_t, 2> size_Text{44, 36};
  // The face: [0] open, [1] locked.
  std::array<std::string, 2> lock_Bg_Button;
  // [0] empty star, [1] earned star.
  std::array<std::string, 2> stars_Sprite;
  std::array<ac::GameObject*, 3> start_Object{};
  std::array<ac::Widget*, 3> stars_Level_3_Stars_Image{};
  int32_t stars_Number = 0;

  void on_create() override;
  void Load_Button();
  void Load_Stars_Per_Level();
  void On_Sellect_Button();
};

// One per screen, on the screen's controller object beside its Story_Boss_Controller.
class Story_Level_Controller : public ac::Component {
 public:
  static const ac::OpTable<Story_Level_Controller> operations;

  std::vector<Level_Story_Choose_Per_Button*> level_Button_Script;
  Story_Boss_Controller* story_boss_Script = nullptr;
  int32_t current_Level_Story = 1;
  int32_t this_Level_Play_Game = 0;
  int32_t this_State_Incre_Resource = 0;

  ac::GameObject* level_Choose_Bg = nullptr;
  ac::Widget* level_Sellected_Text = nullptr;
  std::array<ac::Widget*, 3> level_Sellected_stars{};
  std::array<ac::Widget*, 3> level_Sellected_Notice_Text{};
  std::array<std::string, 2> stars_Sprite;
  // [0] the boss-level row, [1] the ordinary-level row.
  std::array<ac::GameObject*, 2> resource_Level_Complete_Object{};
  // Ordinary levels: fragments, gems, gold.
  std::array<ac::Widget*, 3> resources_N_Level_text{};
  // Boss levels: fragments, balls, gems.
  std::array<ac::Widget*, 3> resources_B_Level_text{};
  ac::GameObject* bonuds_Level_Complete_Object = nullptr;
  // The screen's loading cover, and its panel.
  ac::LoadingCover* load_Cover = nullptr;
  ac::GameObject* levelLoadScene = nullptr;

  // The pages of levels (one chapter each), the map's controls that are hidden while the
  // panel is open, the page title and the chapter tabs.
  std::vector<ac::GameObject*> level_Pages;
  ac::GameObject* map_View = nullptr;
  ac::Widget* page_Text = nullptr;
  ac::Widget* page_Prev_Button = nullptr;
  ac::Widget* page_Next_Button = nullptr;
  ac::Widget* map_Backdrop = nullptr;
  std::vector<ac::Widget*> page_Tabs;
  int32_t current_Page = 1;

  void on_create() override;

  void On_Sellected_Level(int32_t level, int32_t stars_Score);
  void Exit_Sellected_Level();
  // Fills the carry-over for the chosen level's fight and shows the loading cover, which
  // loads it.
  void On_Play_Game();
  bool is_Loading() const { return load_Cover && load_Cover->is_Loading(); }

  // Turns to page `page` (1..pages; others are held to the nearest), and to the one before
  // or after the current one.
  void Show_Page(int32_t page);
  void Next_Page();
  void Prev_Page();
  void Back_To_Menu();
};
