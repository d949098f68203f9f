#pragma once
// The reward track of each game mode: 24 boxes, each opened by a threshold on the player's
// overall progress in the mode, each paying one bundle once. The three tracks are one set of
// rules (this file) fed with three data sets; `Story_Rewards_Box`, `Challenge_Rewards` and
// `Mode3Vs3_Rewards` are the same component told which data set it shows.
//
// The panel's layout is content/screens/reward_track.json, built onto a mode screen's
// controller object by `modes::build_reward_track`.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/object.h"
#include "platform/operations.h"

namespace ac {
class AudioSource;
class Animator;
class Engine;
class ScreenLayout;
class Widget;
}  // namespace ac

namespace modes {

inline constexpr int kTrackBoxes = 24;
inline constexpr int kTrackFragmentHeroes = 10;  // the tracks pay and cache fragments of heroes 1..10

enum class TrackKind { Story, Challenge, Team };

// What one claim pays: normal and elite parts together.
struct TrackBundle {
  int32_t gold = 0;
  int32_t gems = 0;
  int32_t balls = 0;
  int32_t summons = 0;
  std::array<int32_t, kTrackFragmentHeroes> fragments{};
  bool operator==(const TrackBundle&) const = default;
};

inline constexpr int kTrackGroups = 4;  // A to D
inline constexpr int kTracks = 3;       // by TrackKind

// The tracks' numbers (content/tuning/reward_tracks.json).
struct TrackTable {
  std::array<int, kTrackBoxes> group{};  // box k's group at [k - 1]: 0 = A ... 3 = D
  std::array<std::array<int32_t, kTrackBoxes>, kTracks> need{};      // thresholds, by track then box
  std::array<std::array<TrackBundle, kTrackGroups>, kTracks> bundles{};  // by track then group
};
// Reads and checks the table; throws ac::ContentError naming the file and the field.
TrackTable parse_track_table(const nlohmann::json& j, const std::string& file);
TrackTable load_track_table();
// The table as read once for the process.
const TrackTable& track_table();

// Boxes fall into four groups, the same on every track: 0 = A ... 3 = D. A box outside 1..24
// has no group (-1).
int box_group(int k);

// What tells the tracks apart in code: the name and the saved keys.
struct TrackConfig {
  TrackKind kind;
  const char* name;  // "story", "challenge", "3Vs3": for messages and the table's keys
  std::string (*normal_key)(int k);
  std::string (*elite_key)(int k);
};
const TrackConfig& track_config(TrackKind kind);

// The thresholds of a track, box k at [k - 1].
const std::array<int32_t, kTrackBoxes>& track_need(TrackKind kind);
// The bundle of box k (1..24) of a track; an empty bundle for a box outside the track.
TrackBundle track_bundle(TrackKind kind, int k);

// The track's progress measure, read from the saved state. Each saved term is held to what it
// can be (0..450 stars, 0..25 challengers per hero, 0..40 levels per planet): a damaged value
// neither opens boxes nobody reached nor hides ones already reached.
int32_t track_measure(TrackKind kind);

// A saved claim flag: 1 or more means claimed; 0 and anything below (a damaged value) is not.
bool claim_flag(int32_t saved);

enum class BoxState { Incomplete, Claim, Collected };
// A box's state from the measure, its threshold and its saved flags. What pays is the normal
// part's flag: a box whose normal part is claimed is collected (so never paid twice), even when
// a damaged save lost the elite flag beside it.
BoxState box_state(int32_t measure, int32_t need, bool normal_claimed, bool elite_claimed);
// "Incomplete", "Claim", "Collected".
const char* box_state_text(BoxState s);

// One entry of the reward popup: the icon index of `Resources_Sprite` and its text.
struct PopupEntry {
  int icon = 0;  // [1] gold, [2] gems, [3] balls, [4] summon tickets, [5..14] fragments of heroes 1..10
  std::string text;
  bool operator==(const PopupEntry&) const = default;
};
// The popup's entries for a bundle: one per non-zero amount, currencies in the order gold,
// gems, balls, summon tickets ("+" and the short amount), then fragments by hero ("+" and the
// amount in plain decimal). A negative amount shows no entry.
std::vector<PopupEntry> popup_entries(const TrackBundle& b);
// The one-row popup: slot j (0-based) of s at x = 100 j - 50 (s - 1), for s up to 7; with more
// slots every slot keeps the place it has among 7.
float popup_slot_x(int j, int s);

// The panel's layout, read and checked (every widget the track binds, one button per box
// running "Get_Rewards_Box" with its index 0..23).
void check_reward_track_layout();
void check_reward_track_layout(const ac::ScreenLayout& layout);

}  // namespace modes

// The track on a mode screen, on the screen controller's object. The measure and the cached
// totals are read when the screen is created.
class Rewards_Track : public ac::Component {
 public:
  static const ac::OpTable<Rewards_Track> operations;
  static constexpr int kBoxes = modes::kTrackBoxes;
  static constexpr int kPopupSlots = 7;

  explicit Rewards_Track(modes::TrackKind kind) : kind_(kind) {}
  modes::TrackKind kind() const { return kind_; }

  // The measure (stars on the story track, challengers beaten, 3Vs3 levels won).
  int32_t total_Stars = 0;
  ac::Widget* total_Stars_Text = nullptr;
  std::array<int32_t, kBoxes> need_Stars_Unlock_Box{};
  std::array<int32_t, kBoxes> check_Nomar_Rw_Box{};
  std::array<int32_t, kBoxes> check_Elite_Rw_Box{};

  int32_t total_Gold_Value = 0;
  int32_t total_Gem_Value = 0;
  int32_t total_Ball_Value = 0;
  int32_t total_Summon_Value = 0;
  // Fragments of heroes 1..10 (`total_ManhHero_Gomu_Value` to `total_ManhHero_Gota_Value`).
  std::array<int32_t, modes::kTrackFragmentHeroes> total_ManhHero_Value{};
  ac::Widget* total_Gold_Text = nullptr;  // challenge and 3Vs3 only
  ac::Widget* total_Gem_Text = nullptr;
  ac::Widget* total_Ball_Text = nullptr;
  ac::Widget* total_Summon_Text = nullptr;

  std::array<ac::GameObject*, kBoxes> button_Rewards_Object{};
  std::array<ac::Widget*, kBoxes> button_Rewards_Button{};
  std::array<ac::Widget*, kBoxes> button_Rewards_Image{};
  std::array<ac::Widget*, kBoxes> button_Rewards_Text{};
  std::array<ac::GameObject*, kBoxes> nomar_Rw_Claimed_Bg_Object{};
  std::array<ac::GameObject*, kBoxes> elite_Rw_Claimed_Bg_Object{};
  std::array<ac::Widget*, kBoxes> need_Text{};  // the threshold under each box
  // [0] not reachable, [1] reachable.
  std::array<std::string, 2> button_Sprite{"ui/chest", "ui/chest_open"};

  ac::GameObject* rewards_Canvas_Object = nullptr;
  ac::Animator* unlock_Ball_Ani = nullptr;  // the track button's, with the flag "Box_Reward_Active"
  bool box_Reward_Active = false;           // the flag's value, kept also without an animator
  ac::GameObject* track_Button_Glow = nullptr;  // the button's mark, shown while the flag is on
  ac::GameObject* track_Button = nullptr;
  // The screen's loading cover (found when the track starts): the button hides while it shows.
  ac::GameObject* load_Cover = nullptr;
  ac::AudioSource* audi_Source = nullptr;   // clips: [0] click, [1] reward

  ac::GameObject* rewards_Popup = nullptr;
  ac::Animator* rewards_Popup_Ani = nullptr;  // trigger "Active"
  std::array<ac::GameObject*, kPopupSlots> Resources_Object{};
  std::array<ac::Widget*, kPopupSlots> Resources_Icon{};
  std::array<ac::Widget*, kPopupSlots> Resources_Text{};
  std::array<std::string, 15> Resources_Sprite{};
  int32_t number_Active_Resources = 0;

  void on_create() override;
  void on_frame() override;

  void Open_Rewards_Box();
  void Exit_Rewards_Box();
  void Check_Rewards_Box();
  void Get_Rewards_Box(int32_t number_Box);
  void Set_Effect_Earn_All_Gif(const modes::TrackBundle& b);
  void End_Get_Resources();
  void RenDer_Text(ac::Widget* nothing_Text, const std::string& text_Get_Up, int32_t value_Text_Need_Render);

  // The state each box shows now.
  modes::BoxState state_of(int box_index) const;

 private:
  void sound(int clip);
  void write_totals();
  modes::TrackKind kind_;
};

class Story_Rewards_Box : public Rewards_Track {
 public:
  Story_Rewards_Box() : Rewards_Track(modes::TrackKind::Story) {}
};
class Challenge_Rewards : public Rewards_Track {
 public:
  Challenge_Rewards() : Rewards_Track(modes::TrackKind::Challenge) {}
};
class Mode3Vs3_Rewards : public Rewards_Track {
 public:
  Mode3Vs3_Rewards() : Rewards_Track(modes::TrackKind::Team) {}
};

namespace modes {
// Builds the track's button ("Track_Button", under `button_parent` when given, so it hides
// with the screen's own controls), its panel and its popup onto `controller`, and adds the
// track of `kind` there: the widgets run their operations on `controller`, where the track
// answers "Open_Rewards_Box", "Check_Rewards_Box" and the rest. Call it once the screen's own
// controller is on `controller`.
Rewards_Track& build_reward_track(ac::Engine& e, ac::GameObject& controller, TrackKind kind,
                                  ac::GameObject* button_parent = nullptr);
}  // namespace modes
