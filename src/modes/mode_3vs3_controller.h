#pragma once
// The 3Vs3 screen: four planets of 40 levels, a squad of three heroes against three opponents.
//
// The class-wide fields carry the chosen planet, the squad's and the opponents' portraits and
// the opponents' templates and shared numbers into the fight screen. They outlive the 3Vs3
// screen and start at 0 / empty.
#include <array>
#include <cstdint>
#include <string>

#include "core/carry_over.h"
#include "core/save_keys.h"
#include "modes/preview_aura.h"
#include "modes/team_ladder.h"
#include "platform/engine.h"
#include "platform/loading_cover.h"
#include "platform/object.h"

namespace ac {
class AudioSource;
class ScreenLayout;
class Widget;
}  // namespace ac

// The screen "3Vs3_Mode": the squad of three heroes (P1, P2, P3: the order they fight in) along
// the bottom, picked from the owned heroes and saved at every change; the four planets, opened
// by story progress; a planet's next level with its three opponents facing the squad, both
// sides' combat power and what a win pays; play once the squad is full. The layout is
// content/screens/team_mode.json.
class Mode3Vs3_Controller : public ac::Component {
 public:
  static const ac::OpTable<Mode3Vs3_Controller> operations;
  // The open planet, 1 to 4 ("Planet 1" to "Planet 4"); 0 shows the planet list.
  static inline int32_t boss_3Vs3_Mode_Choose_Planet = 0;
  CARRY_OVER(boss_3Vs3_Mode_Choose_Planet);

  // Sprite names of the heroes in slots P1 to P3, for the fight's relay display.
  static inline std::string choose_3Vs3_Player_Sprite_Icon_1;
  CARRY_OVER(choose_3Vs3_Player_Sprite_Icon_1);
  static inline std::string choose_3Vs3_Player_Sprite_Icon_2;
  CARRY_OVER(choose_3Vs3_Player_Sprite_Icon_2);
  static inline std::string choose_3Vs3_Player_Sprite_Icon_3;
  CARRY_OVER(choose_3Vs3_Player_Sprite_Icon_3);

  // Template names of the three opponents, loaded by the fight.
  static inline std::string choose_3Vs3_Boss_Local_1;
  CARRY_OVER(choose_3Vs3_Boss_Local_1);
  static inline std::string choose_3Vs3_Boss_Local_2;
  CARRY_OVER(choose_3Vs3_Boss_Local_2);
  static inline std::string choose_3Vs3_Boss_Local_3;
  CARRY_OVER(choose_3Vs3_Boss_Local_3);

  // Sprite names of the three opponents' portraits.
  static inline std::string choose_3Vs3_Boss_Sprite_Icon_1;
  CARRY_OVER(choose_3Vs3_Boss_Sprite_Icon_1);
  static inline std::string choose_3Vs3_Boss_Sprite_Icon_2;
  CARRY_OVER(choose_3Vs3_Boss_Sprite_Icon_2);
  static inline std::string choose_3Vs3_Boss_Sprite_Icon_3;
  CARRY_OVER(choose_3Vs3_Boss_Sprite_Icon_3);

  // Shared base numbers of the three opponents; the fight derives each one's own values.
  static inline int32_t mode_3Vs3_Boss_Attack = 0;
  CARRY_OVER(mode_3Vs3_Boss_Attack);
  static inline int32_t mode_3Vs3_Boss_Hp = 0;
  CARRY_OVER(mode_3Vs3_Boss_Hp);
  static inline int32_t mode_3Vs3_Boss_Mp = 0;
  CARRY_OVER(mode_3Vs3_Boss_Mp);
  static inline int32_t mode_3Vs3_Boss_Crit = 0;
  CARRY_OVER(mode_3Vs3_Boss_Crit);
  // Kept for the screen's own use; the fight takes the run speed from the character record.
  static inline int32_t mode_3Vs3_Boss_Speed = 0;
  CARRY_OVER(mode_3Vs3_Boss_Speed);
  // Combat power, a display figure.
  static inline int64_t mode_3Vs3_Boss_Combat = 0;
  CARRY_OVER(mode_3Vs3_Boss_Combat);

  // ---- the screen ----
  static constexpr int kSquad = modes::kTeamSquad;
  // Where the squad and the opponents stand, slot by slot (the opponents mirrored).
  static constexpr std::array<ac::Vec3, kSquad> kSlotPosition{{{-8.3f, 0.26f, 0}, {-15.5f, 1.8f, 0}, {-11.2f, 4.1f, 0}}};
  static constexpr float kModelScale = 0.9f;

  ac::AudioSource* audio_Click = nullptr;
  int32_t level_Story = 1;
  int32_t Level_Choose_3Vs3_Mode = 0;

  // The hero list, by hero number - 1.
  std::array<ac::Widget*, save_keys::kHeroCount> icon_Choose_Hero_Image{};
  std::array<ac::GameObject*, save_keys::kHeroCount> sellected_Heroes_RecTranform{};
  std::array<ac::Widget*, save_keys::kHeroCount> sellected_Heroes_Button{};
  std::array<ac::GameObject*, save_keys::kHeroCount> sellected_Heroes_Effect_Object{};
  std::array<ac::GameObject*, save_keys::kHeroCount> sellected_Heroes_Notice_Object{};
  std::array<ac::Widget*, save_keys::kHeroCount> lock_Hero_Image{};
  std::array<ac::GameObject*, save_keys::kHeroCount> choose_Hero_Image_Notice{};
  std::array<ac::Widget*, save_keys::kHeroCount> choose_Player_Number_Text{};
  // Each hero's portrait, at its awakening level.
  std::array<std::string, save_keys::kHeroCount> player_Load_Sprite_Icon;

  // The planet list, by planet - 1.
  std::array<ac::Widget*, modes::kTeamPlanets> level_Player_3Vs3_Per_Mode_Text{};
  std::array<ac::GameObject*, modes::kTeamPlanets> lock_3Vs3_Per_Player_Object{};
  std::array<ac::Widget*, modes::kTeamPlanets> Need_Lv_Unlock_3Vs3_Per_Player_Text{};
  std::array<ac::Widget*, modes::kTeamPlanets> choose_3Vs3_Per_Player_Button{};

  // [0] the planet list, [1] a planet's view.
  std::array<ac::GameObject*, 2> begin_Main_3Vs3_Mode_Object{};
  ac::Widget* name_3Vs3_text = nullptr;
  ac::Widget* level_Boss_3Vs3_text = nullptr;
  ac::Widget* player_Combat_Power_Text = nullptr;
  ac::Widget* boss_Combat_Power = nullptr;
  ac::GameObject* spect_Rewards_Object = nullptr;
  std::array<ac::Widget*, 3> Spect_Rewards_Text{};  // gold, gems, balls
  ac::Widget* play_Game_Button = nullptr;
  ac::Widget* back_Button_When_Load_Boss = nullptr;
  // The screen's loading cover, and its panel.
  ac::LoadingCover* load_Cover = nullptr;
  ac::GameObject* levelLoadScene = nullptr;
  // The marks of the empty squad slots and the line that asks for a full squad.
  std::array<ac::GameObject*, kSquad> empty_Slot_Object{};
  ac::GameObject* squad_Hint_Object = nullptr;

  // The previews' auras: sides 0 to 2 the squad's slots, 3 to 5 the opponents.
  std::array<Preview_Aura*, 2 * kSquad> preview_Aura{};
  AuraColours color_Effect{};

  // Screen state.
  std::array<int32_t, kSquad> player_3Vs3_Choosed{};  // hero numbers; 0 = empty
  int32_t choose_Number_Player = 1;                   // the slot the next pick fills
  std::array<int32_t, kSquad> player_Combat_Power_Value{};
  std::array<int32_t, save_keys::kHeroCount> check_Shaiyan_level{};
  int32_t check_First_Choose_Player = 0;

  void on_create() override;

  void Set_Player_Choose_Challenger_Button(int32_t choose_Character);
  void Check_Slot_Choose_Number_Player();
  void Check_Start_3Vs3Mode();
  void Set_3Vs3_Choose_Mode(int32_t choose_Mode);
  void Set_Boss_3Vs3_Attack_Hp_Resourd();
  void Set_Body_ParticleSystem(int32_t side, const ac::GameObject* model);
  void Back_Choose_Challenger();
  // Fills the carry-over for a 3Vs3 fight and shows the loading cover, which loads it.
  void On_Play_Challenge_Game();
  void Back_To_Menu();

  bool squad_full() const;
  bool is_Loading() const { return load_Cover && load_Cover->is_Loading(); }
  // The preview models, for tests and tools.
  ac::GameObject* hero_model(int slot) const { return hero_Models[size_t(slot)].get(); }
  ac::GameObject* boss_model(int i) const { return boss_Models[size_t(i)].get(); }

 private:
  void reset_entry(int hero, bool enabled, bool white);
  void raise_entry(int hero, int slot);
  void lower_locked_heroes();
  void place_hero(int32_t hero, int slot);
  void remove_hero_model(int slot);
  void remove_boss_models();
  void restore_squad();
  void show_play();
  void click();

  std::array<ac::ObjectRef, kSquad> hero_Models;
  std::array<ac::ObjectRef, kSquad> boss_Models;
  // The planet view's opponents have their numbers (the scheduled computation has run).
  bool boss_Ready = false;
};

namespace modes {
// Reads the 3Vs3 screen's layout and checks every widget it binds; a ContentError names the
// file and the widget.
void check_team_mode_layout();
void check_team_mode_layout(const ac::ScreenLayout& layout);
// Registers the screen "3Vs3_Mode". Safe to call more than once.
void register_team_mode();
}  // namespace modes
