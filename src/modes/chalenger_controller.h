#pragma once
// The challenge screen "Challenge_Mode": a ladder of 25 challengers per hero.
//
// The screen first lists the 13 heroes with their ladder progress and why a ladder is shut;
// choosing a hero opens its ladder: the hero's and the current challenger's previews side by
// side, a column of five challenger icons, both combat powers, the challenger's level and what
// a win pays. Play fills the carry-over state for a challenge fight and loads "Play_Game".
//
// The class-wide fields carry the chosen ladder and the current challenger into the fight
// screen; they outlive the challenge screen and start at 0 / empty. The layout is
// content/screens/challenge.json; the rules are in modes/challenge_rules.h.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/carry_over.h"
#include "core/save_keys.h"
#include "modes/preview_aura.h"
#include "platform/engine.h"
#include "platform/loading_cover.h"
#include "platform/object.h"
#include "platform/types.h"

namespace ac {
class Animator;
class AudioSource;
class ScreenLayout;
class Widget;
}  // namespace ac
struct Player_Load_Character;

namespace modes {
// Reads the challenge screen's layout and checks every widget it binds; a ContentError names
// the file and the widget.
void check_challenge_layout();
void check_challenge_layout(const ac::ScreenLayout& layout);
// Registers the screen "Challenge_Mode". Safe to call more than once.
void register_challenge_screen();
}  // namespace modes

class Chalenger_Controller : public ac::Component {
 public:
  static const ac::OpTable<Chalenger_Controller> operations;

  // The hero (1 to 13) whose ladder is open; 0 shows the hero list. The fight plays the
  // hero with index value - 1.
  static inline int32_t challenge_Boss_Mode_Choose = 0;
  CARRY_OVER(challenge_Boss_Mode_Choose);

  // Template name of the current challenger, loaded by the fight.
  static inline std::string choose_Challenger_Boss_Local;
  CARRY_OVER(choose_Challenger_Boss_Local);
  static inline int32_t challenger_Boss_Attack = 0;
  CARRY_OVER(challenger_Boss_Attack);
  static inline int32_t challenger_Boss_Hp = 0;
  CARRY_OVER(challenger_Boss_Hp);
  static inline int32_t challenger_Boss_Mp = 0;
  CARRY_OVER(challenger_Boss_Mp);
  static inline int32_t challenger_Boss_Crit = 0;
  CARRY_OVER(challenger_Boss_Crit);
  // Kept for the screen's own use; the fight takes the run speed from the character record.
  static inline int32_t challenger_Boss_Speed = 0;
  CARRY_OVER(challenger_Boss_Speed);
  // Combat power, a display figure.
  static inline int64_t challenger_Boss_Combat = 0;
  CARRY_OVER(challenger_Boss_Combat);

  // ---- the screen ----
  int32_t level_Story = 1;  // story progress, read when the screen opens
  int32_t max_Challenge_Choose = 0;
  int32_t need_Level_Story_Pass = 10;
  // The open ladder's saved progress: challengers beaten, and the current one's index.
  int32_t Level_Choose_Challenger_Mode = 0;
  // 1 once the current challenger has been revealed.
  int32_t is_Load_Challenge_Boss_Ani_Value = 0;
  // The open hero's awakening, character, upgrades and total stats levels.
  int32_t shaiyan_Level = 0, character_Level = 1, upgrades_Level = 0, total_Stats_Level = 0;

  // The per-hero lists, index n - 1 for hero n: `player_<Name>_Load_To_Challenger_<n>` (the
  // preview's template by awakening level), `player_<Name>_Challenger_Icon_<n>` (the portrait by
  // awakening level), `boss_Challenger_<Name>_<n>` (the 25 challengers' templates) and
  // `boss_Challenger_<Name>_Icon_<n>` (their 26 icons).
  std::array<std::vector<std::string>, save_keys::kHeroCount> player_Load_To_Challenger;
  std::array<std::vector<std::string>, save_keys::kHeroCount> player_Challenger_Icon_List;
  std::array<std::vector<std::string>, save_keys::kHeroCount> boss_Challenger;
  std::array<std::vector<std::string>, save_keys::kHeroCount> boss_Challenger_Icon;
  // Each hero's fragment icon.
  std::array<std::string, save_keys::kHeroCount> manhHero_Sprite;
  // The aura colours by colour number 0 to 8.
  AuraColours color_Effect{};

  // The hero list, index n - 1.
  std::array<ac::Widget*, save_keys::kHeroCount> level_Player_Challenger_Per_Mode_Text{};
  std::array<ac::GameObject*, save_keys::kHeroCount> lock_Challenge_Per_Player_Object{};
  std::array<ac::Widget*, save_keys::kHeroCount> Need_Lv_Unlock_Challenge_Per_Player_Text{};
  std::array<ac::GameObject*, save_keys::kHeroCount> lock_Image_Object{};
  std::array<ac::Widget*, save_keys::kHeroCount> choose_Challege_Per_Player_Button{};
  std::array<ac::Widget*, save_keys::kHeroCount> hero_Portrait_Image{};
  std::array<std::string, save_keys::kHeroCount> locked_Notice{};  // per hero, from the list's last build
  ac::GameObject* list_Notice = nullptr;
  ac::Widget* list_Notice_Text = nullptr;
  // [0] the hero list, [1] the ladder view.
  std::array<ac::GameObject*, 2> begin_Main_Challenger_Mode_Object{};
  ac::Widget* name_Challenge_text = nullptr;
  ac::Widget* level_Boss_Challenge_text = nullptr;
  ac::Widget* player_Challenger_Icon = nullptr;
  std::array<ac::Widget*, 5> boss_Collum_Icon_Image{};
  std::array<ac::Widget*, 5> boss_Collum_Frame_Image{};
  ac::Widget* player_Combat_Power_Text = nullptr;
  ac::Widget* boss_Combat_Power = nullptr;
  ac::GameObject* nomar_Rewards_Challenge = nullptr;
  std::array<ac::Widget*, 3> nomar_Rewards_Text{};  // gold, gems, fragments
  ac::GameObject* Spect_Rewards_Challenge = nullptr;
  std::array<ac::Widget*, 3> Spect_Rewards_Text{};  // gems, balls, fragments
  std::array<ac::Widget*, 2> challenge_ManhHero_Icon{};
  ac::Widget* play_Game_Button = nullptr;
  ac::Widget* back_Button_When_Load_Boss = nullptr;
  ac::Animator* begin_Load_Boss_Ani = nullptr;
  // The screen's loading cover, and its panel.
  ac::LoadingCover* load_Cover = nullptr;
  ac::GameObject* levelLoadScene = nullptr;
  ac::AudioSource* click_Sound = nullptr;
  // The aura of the two previews: [0] the hero, [1] the challenger.
  std::array<Preview_Aura*, 2> preview_Aura{};

  void on_create() override;

  void Check_Start_Challenger();
  void Set_Player_Choose_Challenger_Button(int32_t choose_Mode);
  void Check_Boss_Challenge_Mode();
  void Set_Boss_Challenger();
  void Set_Boss_Challenger_Attack_Hp_Resourd();
  // Colours the aura of preview `side` (0 the hero, 1 the challenger) from that model's record.
  void Set_Body_ParticleSystem(int32_t side, const Player_Load_Character& record);
  void Back_Choose_Challenger();
  // Fills the carry-over for a challenge fight and shows the loading cover, which loads it.
  void On_Play_Challenge_Game();
  void Back_To_Menu();
  // A tap on a shut ladder's card (hero n): the list's notice says what opens it.
  void Show_Locked_Ladder(int32_t n);
  // The column animation's steps: position `arg.i` (1..4) lit to the share `arg.f` (0..1).
  void Column_Reveal_Step(const ac::OpArg& arg);

  bool is_Loading() const { return load_Cover && load_Cover->is_Loading(); }
  ac::GameObject* hero_Preview() const { return preview_[0].get(); }
  ac::GameObject* boss_Preview() const { return preview_[1].get(); }

 private:
  void remove_previews();
  void show_column();
  ac::GameObject* place_preview(int side, const std::string& template_path, ac::Vec3 position, ac::Vec3 scale);

  std::array<ac::ObjectRef, 2> preview_;
  std::array<ac::Color, 5> column_Tint_{};
};
