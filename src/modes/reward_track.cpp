/*
 * Reads a tuning table of box thresholds and rewards, compares it with the player's saved
 * progress, and pays each box once. Tuning data goes through parse_track_table into one table
 * shared by the process; track_measure turns saved progress into a single number, and box_state
 * compares the two. Rewards_Track caches the measure, the totals and the claim flags, redraws the
 * boxes from them, and on a claim writes flags and totals under one save before showing the popup.
 * build_reward_track checks the screen layout, builds its widgets and binds them to the component
 * for the chosen mode.
 */
#include "modes/reward_track.h"

#include <algorithm>
#include <limits>

#include "core/save_keys.h"
#include "modes/challenge_rules.h"
#include "modes/team_ladder.h"
#include "platform/animation.h"
#include "platform/audio.h"
#include "platform/content.h"
#include "platform/content_node.h"
#include "platform/engine.h"
#include "platform/loading_cover.h"
#include "platform/locale.h"
#include "platform/log.h"
#include "platform/screen_layout.h"
#include "platform/store.h"
#include "platform/widgets.h"

namespace modes {

namespace {

constexpr int kStoryStarsMax = 450;  // 150 levels, three stars each
constexpr int kChallengeHeroes = 10;  // only the ladders of heroes 1..10 count

constexpr const char* kTableFile = "tuning/reward_tracks.json";

// Each row's name is also its key under "tracks" in the tuning file, so renaming one means
// changing the data and the accepted key list in parse_track_table too.
const TrackConfig kConfigs[] = {
    {TrackKind::Story, "story", save_keys::story_normal_box_key, save_keys::story_elite_box_key},
    {TrackKind::Challenge, "challenge", save_keys::challenge_normal_box_key, save_keys::challenge_elite_box_key},
    {TrackKind::Team, "3Vs3", save_keys::team_normal_box_key, save_keys::team_elite_box_key},
};
// The position here is the group number stored in TrackTable::group, so "C" is 2.
constexpr const char* kGroupNames[kTrackGroups] = {"A", "B", "C", "D"};

// Limits one saved value to 0..most: with a limit of 450, a saved 500 counts as 450 and a saved -3
// as 0.
int32_t held(int32_t v, int32_t most) { return std::clamp(v, 0, most); }

}  // namespace

// Works in two stages: first every box gets a group, then each track gets its thresholds and one
// bundle per group. A track never pays by box directly, so 24 boxes need just four bundles per
// track.
TrackTable parse_track_table(const nlohmann::json& j, const std::string& file) {
  const ac::ContentNode root(j, file);
  root.only({"box_groups", "tracks"});
  TrackTable t;
  // Group A is 0, so "not assigned yet" needs a value outside 0..3. With the default zeros, the
  // duplicate check below would reject the very first box.
  t.group.fill(-1);
  const ac::ContentNode groups = root.at("box_groups");
  groups.only({"A", "B", "C", "D"});
  for (int g = 0; g < kTrackGroups; ++g)
    for (const ac::ContentNode& box : groups.at(kGroupNames[g]).items()) {
      // Boxes are numbered from 1 in the data and stored from 0, so box 24 lands at index 23.
      const auto k = size_t(box.whole(1, kTrackBoxes));
      if (t.group[k - 1] >= 0) box.fail("puts box " + std::to_string(k) + " in a second group");
      t.group[k - 1] = g;
    }
  // Runs only after all four groups are read, since until then a box still at -1 may simply be
  // listed in a later group.
  for (size_t k = 1; k <= t.group.size(); ++k)
    if (t.group[k - 1] < 0) groups.fail("puts box " + std::to_string(k) + " in no group");

  const ac::ContentNode tracks = root.at("tracks");
  tracks.only({"story", "challenge", "3Vs3"});
  constexpr int32_t kMostPaid = 100000000;
  for (const TrackConfig& cfg : kConfigs) {
    const ac::ContentNode track = tracks.at(cfg.name);
    track.only({"thresholds", "bundles"});
    const size_t kind = size_t(cfg.kind);
    const std::vector<ac::ContentNode> need = track.at("thresholds").items(kTrackBoxes);
    for (size_t i = 0; i < need.size(); ++i) {
      // The lower bound is the threshold before it, so thresholds may repeat but not fall: 10, 10,
      // 15 is in range, while 5 after 10 is not. The first must be at least 1, which keeps every
      // box closed at a measure of 0.
      t.need[kind][i] = need[i].whole32(i == 0 ? 1 : t.need[kind][i - 1], INT32_MAX);
    }
    const ac::ContentNode bundles = track.at("bundles");
    bundles.only({"A", "B", "C", "D"});
    for (int g = 0; g < kTrackGroups; ++g) {
      const ac::ContentNode b = bundles.at(kGroupNames[g]);
      b.only({"gold", "gems", "balls", "summon_tickets", "fragments"});
      TrackBundle& out = t.bundles[kind][size_t(g)];
      // A missing key counts as 0, so a bundle needs to list only what it pays.
      auto amount = [&](const char* key) { return b.has(key) ? b.at(key).whole32(0, kMostPaid) : 0; };
      out.gold = amount("gold");
      out.gems = amount("gems");
      out.balls = amount("balls");
      out.summons = amount("summon_tickets");
      if (b.has("fragments")) {
        const std::vector<ac::ContentNode> f = b.at("fragments").items(kTrackFragmentHeroes);
        for (size_t h = 0; h < f.size(); ++h) out.fragments[h] = f[h].whole32(0, kMostPaid);
      }
      // An all-zero bundle is refused because claiming it would mark the box as collected without
      // giving the player anything.
      if (out == TrackBundle{}) b.fail("pays nothing");
    }
  }
  return t;
}

TrackTable load_track_table() { return parse_track_table(ac::load_json(kTableFile), kTableFile); }

// The file is read on the first call, and later calls return the same object. If loading throws,
// the static stays uninitialised and the next call tries again.
const TrackTable& track_table() {
  static const TrackTable t = load_track_table();
  return t;
}

// The range test comes first, so k = 0 never turns into a huge unsigned index.
int box_group(int k) { return k < 1 || k > kTrackBoxes ? -1 : track_table().group[size_t(k - 1)]; }

// All three kinds have a row, so the story row is returned only for a value outside the enum.
const TrackConfig& track_config(TrackKind kind) {
  for (const TrackConfig& c : kConfigs)
    if (c.kind == kind) return c;
  return kConfigs[0];
}

const std::array<int32_t, kTrackBoxes>& track_need(TrackKind kind) { return track_table().need[size_t(kind)]; }

// Goes from box to group to bundle, so boxes of one group pay the same on a given track. If box 7
// is in group B, the result is bundles[kind][1].
TrackBundle track_bundle(TrackKind kind, int k) {
  const int g = box_group(k);
  return g < 0 ? TrackBundle{} : track_table().bundles[size_t(kind)][size_t(g)];
}

// Each term is limited before it is added, so a bad value affects only its own share. On the
// challenge track with a limit of 25, saved values of 30, -5 and 10 add up as 25 + 0 + 10 = 35.
int32_t track_measure(TrackKind kind) {
  const ac::Store& s = ac::store();
  int32_t sum = 0;
  switch (kind) {
    case TrackKind::Story:
      return held(s.GetInt(save_keys::Total_STARS_CLASSIC_MODE), kStoryStarsMax);
    case TrackKind::Challenge:
      for (int n = 1; n <= kChallengeHeroes; ++n) sum += held(s.GetInt(save_keys::challenge_progress_key(n)), kChallengers);
      return sum;
    case TrackKind::Team:
      for (int p = 1; p <= kTeamPlanets; ++p) sum += held(s.GetInt(save_keys::team_planet_level_key(p)), kTeamLevels);
      return sum;
  }
  return 0;
}

bool claim_flag(int32_t saved) { return saved >= 1; }

// Reaching the threshold exactly is enough: a measure of 30 opens a box that needs 30. The measure
// is tested before the flag, so a claimed box whose threshold is above the measure reads as
// Incomplete, which cannot be claimed either.
BoxState box_state(int32_t measure, int32_t need, bool normal_claimed, bool /*elite_claimed*/) {
  if (measure < need) return BoxState::Incomplete;
  return normal_claimed ? BoxState::Collected : BoxState::Claim;
}

const char* box_state_text(BoxState s) {
  switch (s) {
    case BoxState::Claim: return "Claim";
    case BoxState::Collected: return "Collected";
    case BoxState::Incomplete: break;
  }
  return "Incomplete";
}

// Icon numbers come from position: currency i uses icon i + 1 and fragment index h uses 5 + h, so
// hero 1 is 5 and hero 10 is 14. A bundle of gold and balls gives two entries with icons 1 and 3.
// Every text starts with "+", which build_reward_track relies on when it strips the first
// character.
std::vector<PopupEntry> popup_entries(const TrackBundle& b) {
  std::vector<PopupEntry> out;
  const int32_t currencies[4] = {b.gold, b.gems, b.balls, b.summons};
  for (int i = 0; i < 4; ++i)
    if (currencies[i] > 0) out.push_back({i + 1, *ac::short_amount(currencies[i], "+")});
  for (int h = 0; h < kTrackFragmentHeroes; ++h)
    if (b.fragments[size_t(h)] > 0) out.push_back({5 + h, "+" + std::to_string(b.fragments[size_t(h)])});
  return out;
}

// Centres the row on x = 0 with slots 100 apart: two slots sit at -50 and 50, three at -100, 0 and
// 100. The clamp also treats a count below 1 as 1.
float popup_slot_x(int j, int s) {
  s = std::clamp(s, 1, Rewards_Track::kPopupSlots);
  return 100.f * float(j) - 50.f * float(s - 1);
}

}  // namespace modes

// ---------------------------------------------------------------------------------------------

const ac::OpTable<Rewards_Track> Rewards_Track::operations{
    "Rewards_Track",
    {
        {"Open_Rewards_Box", ac::member<&Rewards_Track::Open_Rewards_Box>},
        {"Exit_Rewards_Box", ac::member<&Rewards_Track::Exit_Rewards_Box>},
        {"Check_Rewards_Box", ac::member<&Rewards_Track::Check_Rewards_Box>},
        {"Get_Rewards_Box", ac::member<&Rewards_Track::Get_Rewards_Box>},
        {"End_Get_Resources", ac::member<&Rewards_Track::End_Get_Resources>},
    }};

// The order matters: the measure and thresholds must be in place before the closing
// Check_Rewards_Box, because state_of compares them. With thresholds still at 0, every unclaimed
// box would show as claimable.
void Rewards_Track::on_create() {
  register_ops(operations);
  // Looked up once. With no cover, load_Cover stays null and on_frame leaves the track button
  // alone.
  if (const ac::LoadingCover* cover = ac::LoadingCover::find(engine())) load_Cover = &cover->object();
  total_Stars = modes::track_measure(kind_);
  if (total_Stars_Text) total_Stars_Text->text = std::to_string(total_Stars);
  const ac::Store& s = ac::store();
  total_Gold_Value = s.GetInt(save_keys::TOTAL_VANG);
  total_Gem_Value = s.GetInt(save_keys::TOTAL_NGOC);
  total_Ball_Value = s.GetInt(save_keys::TOTAL_BIRONG);
  total_Summon_Value = s.GetInt(save_keys::TOTAL_TRIEUHOI);
  for (int h = 1; h <= modes::kTrackFragmentHeroes; ++h)
    total_ManhHero_Value[size_t(h - 1)] = s.GetInt(save_keys::nv_key(h, save_keys::TOTAL_MANH_HERO));
  write_totals();
  need_Stars_Unlock_Box = modes::track_need(kind_);
  for (int i = 0; i < kBoxes; ++i)
    if (need_Text[size_t(i)]) need_Text[size_t(i)]->text = std::to_string(need_Stars_Unlock_Box[size_t(i)]);
  if (rewards_Popup) rewards_Popup->set_active(false);
  Check_Rewards_Box();
}

// Sets the button's visibility on every frame while a cover is bound, so hiding the button from
// elsewhere would not last past the next call.
void Rewards_Track::on_frame() {
  if (track_Button && load_Cover) track_Button->set_active(!load_Cover->active_self());
}

// Stops the source before playing, so a new sound cuts off the one before it.
void Rewards_Track::sound(int clip) {
  if (!audi_Source) return;
  audi_Source->stop();
  audi_Source->play(clip);
}

void Rewards_Track::write_totals() {
  RenDer_Text(total_Gem_Text, "", total_Gem_Value);
  RenDer_Text(total_Ball_Text, "", total_Ball_Value);
  RenDer_Text(total_Summon_Text, "", total_Summon_Value);
  // The story track has no gold text; build_reward_track leaves that pointer null for it as well.
  if (kind_ != modes::TrackKind::Story) RenDer_Text(total_Gold_Text, "", total_Gold_Value);
}

void Rewards_Track::RenDer_Text(ac::Widget* nothing_Text, const std::string& text_Get_Up,
                                int32_t value_Text_Need_Render) {
  if (nothing_Text) ac::write_short_amount(nothing_Text->text, value_Text_Need_Render, text_Get_Up);
}

// Rereads the claim flags but not the measure, which stays as on_create found it.
void Rewards_Track::Open_Rewards_Box() {
  if (rewards_Canvas_Object) rewards_Canvas_Object->set_active(true);
  Check_Rewards_Box();
  sound(0);
}

// Hides only the box panel; the reward popup is closed separately by End_Get_Resources.
void Rewards_Track::Exit_Rewards_Box() {
  if (rewards_Canvas_Object) rewards_Canvas_Object->set_active(false);
  sound(0);
}

// Judges by the cached flags, so call Check_Rewards_Box first when the saved ones may have
// changed. An index outside 0..23 reads as Incomplete and therefore can't be claimed.
modes::BoxState Rewards_Track::state_of(int i) const {
  if (i < 0 || i >= kBoxes) return modes::BoxState::Incomplete;
  return modes::box_state(total_Stars, need_Stars_Unlock_Box[size_t(i)], modes::claim_flag(check_Nomar_Rw_Box[size_t(i)]),
                          modes::claim_flag(check_Elite_Rw_Box[size_t(i)]));
}

// Loads all flags first and then redraws, since state_of reads the cached arrays and not the
// store. It can be called at any time, because it sets each box's look anew instead of adjusting
// the old one.
void Rewards_Track::Check_Rewards_Box() {
  const modes::TrackConfig& cfg = modes::track_config(kind_);
  // 1.
  for (int k = 1; k <= kBoxes; ++k) {
    check_Nomar_Rw_Box[size_t(k - 1)] = ac::store().GetInt(cfg.normal_key(k));
    check_Elite_Rw_Box[size_t(k - 1)] = ac::store().GetInt(cfg.elite_key(k));
  }
  // Cleared before the drawing loop, where a single claimable box is enough to turn it on again.
  box_Reward_Active = false;
  // 2.
  for (int i = 0; i < kBoxes; ++i) {
    const size_t b = size_t(i);
    const modes::BoxState st = state_of(i);
    ac::Widget* image = button_Rewards_Image[b];
    ac::Widget* text = button_Rewards_Text[b];
    // Resets the tint first, so a box drawn grey earlier does not stay grey once it is no longer
    // collected.
    if (image) image->color = {1, 1, 1, 1};
    const bool collected = st == modes::BoxState::Collected;
    if (nomar_Rw_Claimed_Bg_Object[b]) nomar_Rw_Claimed_Bg_Object[b]->set_active(collected);
    // Follows the same state as the normal mark, not the elite flag, so the two marks always
    // appear together.
    if (elite_Rw_Claimed_Bg_Object[b]) elite_Rw_Claimed_Bg_Object[b]->set_active(collected);
    // The highlight stays on for collected boxes too; only the button's interactable flag
    // separates Claim from Collected.
    if (button_Rewards_Object[b]) button_Rewards_Object[b]->set_active(st != modes::BoxState::Incomplete);
    if (button_Rewards_Button[b]) button_Rewards_Button[b]->interactable = st == modes::BoxState::Claim;
    // A collected box keeps the reachable sprite, and the grey tint below sets it apart.
    if (image) image->sprite = button_Sprite[st == modes::BoxState::Incomplete ? 0 : 1];
    if (image && collected) image->color = {0.5f, 0.5f, 0.5f, 1};
    if (text) {
      text->text = modes::box_state_text(st);
      text->color = collected ? ac::Color{1, 0, 0, 1} : ac::Color{1, 1, 1, 1};
    }
    if (st == modes::BoxState::Claim) box_Reward_Active = true;
  }
  if (unlock_Ball_Ani) unlock_Ball_Ani->set_bool("Box_Reward_Active", box_Reward_Active);
  if (track_Button_Glow) track_Button_Glow->set_active(box_Reward_Active);
}

// Takes a box index from 0 to 23, as stored in each box button's argument. The saved keys and
// track_bundle count from 1, hence k. The flags are set before the grant and the boxes redrawn
// after it, which moves the box from Claim to Collected and turns the glow off if no other box is
// waiting.
void Rewards_Track::Get_Rewards_Box(int32_t number_Box) {
  if (number_Box < 0 || number_Box >= kBoxes) {
    ac::log().warn("{} reward track: there is no box {} (0 to {})", modes::track_config(kind_).name, number_Box,
                   kBoxes - 1);
    return;
  }
  // The flags may have changed since the boxes were last drawn: decide on what is saved now,
  // so a second press, or a press on a stale panel, pays nothing.
  Check_Rewards_Box();
  if (state_of(number_Box) != modes::BoxState::Claim) return;
  const int k = number_Box + 1;
  const modes::TrackConfig& cfg = modes::track_config(kind_);
  // 1.
  const modes::TrackBundle bundle = modes::track_bundle(kind_, k);
  // 2. Both flags are written before the grant, whose one Save() commits them with the new
  // totals: a claim is saved whole, paid and marked, or not at all.
  ac::store().SetInt(cfg.normal_key(k), 1);
  ac::store().SetInt(cfg.elite_key(k), 1);
  // 3.
  Set_Effect_Earn_All_Gif(bundle);
  // 4.
  Check_Rewards_Box();
  sound(1);
}

namespace {
// A total that a damaged save left near the top of the range stays there instead of wrapping.
int32_t add_held(int32_t total, int32_t amount) {
  // Adds in 64 bits because signed 32-bit overflow is undefined: 2147483000 + 1000 gives
  // 2147484000, which is then held at 2147483647.
  const int64_t sum = int64_t(total) + int64_t(amount);
  return int32_t(std::clamp<int64_t>(sum, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}
}  // namespace

// Adds the bundle to the cached totals, writes every total back, saves, and then fills the popup.
// The caller must already have set the claim flags, since the save in here is what commits them.
void Rewards_Track::Set_Effect_Earn_All_Gif(const modes::TrackBundle& b) {
  // 1.
  total_Gold_Value = add_held(total_Gold_Value, b.gold);
  total_Gem_Value = add_held(total_Gem_Value, b.gems);
  total_Ball_Value = add_held(total_Ball_Value, b.balls);
  total_Summon_Value = add_held(total_Summon_Value, b.summons);
  for (size_t h = 0; h < total_ManhHero_Value.size(); ++h)
    total_ManhHero_Value[h] = add_held(total_ManhHero_Value[h], b.fragments[h]);
  ac::Store& s = ac::store();
  s.SetInt(save_keys::TOTAL_VANG, total_Gold_Value);
  s.SetInt(save_keys::TOTAL_NGOC, total_Gem_Value);
  s.SetInt(save_keys::TOTAL_BIRONG, total_Ball_Value);
  s.SetInt(save_keys::TOTAL_TRIEUHOI, total_Summon_Value);
  for (int h = 1; h <= modes::kTrackFragmentHeroes; ++h)
    s.SetInt(save_keys::nv_key(h, save_keys::TOTAL_MANH_HERO), total_ManhHero_Value[size_t(h - 1)]);
  // Nothing after this touches the store. The rest is display, so the reward is kept even when no
  // popup is bound.
  s.Save();
  // The popup: one slot per non-zero amount, in one row. 2.
  if (rewards_Popup) rewards_Popup->set_active(true);
  if (rewards_Popup_Ani) rewards_Popup_Ani->set_trigger("Active");
  const std::vector<modes::PopupEntry> entries = modes::popup_entries(b);
  // A bundle can have more entries than the popup has slots. With nine entries, the first seven
  // are shown and the last two are still paid.
  number_Active_Resources = int32_t(entries.size());
  for (int j = 0; j < kPopupSlots; ++j) {
    const size_t slot = size_t(j);
    const bool shown = j < number_Active_Resources;
    if (Resources_Object[slot]) Resources_Object[slot]->set_active(shown);
    // Slots past the last entry are only hidden; going on would index beyond the end of entries.
    if (!shown) continue;
    const modes::PopupEntry& e = entries[slot];
    if (Resources_Icon[slot]) Resources_Icon[slot]->sprite = Resources_Sprite[size_t(e.icon)];
    if (Resources_Text[slot]) Resources_Text[slot]->text = e.text;
    // 3.
    if (Resources_Object[slot])
      if (auto* w = Resources_Object[slot]->get<ac::Widget>()) w->position = {modes::popup_slot_x(j, number_Active_Resources), 0};
  }
  // 4.
  number_Active_Resources = 0;
  sound(1);
}

// The panel's totals change here and not at the claim, so they keep the old amounts while the
// popup is up. Payment is already saved by then, so this step only updates the display.
void Rewards_Track::End_Get_Resources() {
  write_totals();
  if (rewards_Popup) rewards_Popup->set_active(false);
  number_Active_Resources = 0;
  if (audi_Source) audi_Source->clip_index = 0;
}

// ---------------------------------------------------------------------------------------------
// The panel.

namespace modes {

namespace {

constexpr const char* kTrackLayout = "reward_track";
using Kind = ac::Widget::Kind;

using Bind = ac::BoundWidget;
// Used twice: the layout check requires every name here, and build_top collects the same names for
// binding. "Track_Gold" is left out because it is optional.
constexpr Bind kTrackBinds[] = {
    {"Track_Button", Kind::Button},   {"Track_Button_Glow", Kind::Image}, {"Rewards_Canvas", Kind::Panel},
    {"Track_Measure", Kind::Text},    {"Track_Measure_Label", Kind::Text}, {"Track_Gems", Kind::Text},
    {"Track_Balls", Kind::Text},      {"Track_Summons", Kind::Text},     {"Box_Grid", Kind::Panel},
    {"Rewards_Popup", Kind::Panel},   {"Popup_Row", Kind::Panel},        {"Box_Entry", Kind::Panel},
    {"Resources_Entry", Kind::Panel},
};
// Widgets of the box template, which is built once per box; the builder later adds the box number
// to each of these names.
constexpr Bind kBoxBinds[] = {
    {"Box_Highlight", Kind::Image}, {"Box_Button", Kind::Button},        {"Box_Need", Kind::Text},
    {"Box_Image", Kind::Image},     {"Box_Reward_Icon_1", Kind::Image}, {"Box_Reward_Text_1", Kind::Text},
    {"Box_Reward_Icon_2", Kind::Image}, {"Box_Reward_Text_2", Kind::Text}, {"Box_Text", Kind::Text},
    {"Box_Normal_Claimed", Kind::Image}, {"Box_Elite_Claimed", Kind::Image},
};
// `Resources_Sprite`: [1] gold, [2] gems, [3] balls, [4] summon tickets, [5..14] fragments.
const std::array<std::string, 15> kResourceSprites{
    "", "icon/gold", "icon/gem", "icon/ball", "icon/ticket", "icon/fragment/1", "icon/fragment/2",
    "icon/fragment/3", "icon/fragment/4", "icon/fragment/5", "icon/fragment/6", "icon/fragment/7",
    "icon/fragment/8", "icon/fragment/9", "icon/fragment/10"};
constexpr Bind kPopupBinds[] = {{"Resources_Icon", Kind::Image}, {"Resources_Text", Kind::Text}};

std::string numbered(const char* stem, int n) { return stem + std::to_string(n); }

// Both the stand-alone check and the builder load the layout through here, so the builder never
// works from a layout that has not been checked.
const ac::ScreenLayout& checked_track_layout() {
  const ac::ScreenLayout& l = ac::load_screen_layout(kTrackLayout);
  check_reward_track_layout(l);
  return l;
}

const char* measure_label(TrackKind kind) {
  switch (kind) {
    case TrackKind::Challenge: return "Challengers beaten:";
    case TrackKind::Team: return "Levels won:";
    case TrackKind::Story: break;
  }
  return "Stars:";
}

}  // namespace

// Checks what the builder depends on, so a layout mistake is reported by widget instead of
// surfacing halfway through building.
void check_reward_track_layout(const ac::ScreenLayout& l) {
  l.require_all(kTrackBinds);
  l.require_all(kBoxBinds);
  l.require_all(kPopupBinds);
  const ac::WidgetNode& grid = l.require("Box_Grid", Kind::Panel);
  for (int k = 1; k <= kTrackBoxes; ++k) {
    const ac::WidgetNode& slot = l.require(numbered("Box_Slot_", k), Kind::Panel);
    if (!grid.has_child(slot.name)) l.fail(slot, "a box slot must be a panel directly inside 'Box_Grid'");
  }
  // Looks only for the slot numbered one past the last, "Box_Slot_25", which is what extending the
  // numbered row would add.
  if (const ac::WidgetNode* extra = l.find(numbered("Box_Slot_", kTrackBoxes + 1)))
    l.fail(*extra, "a track has only " + std::to_string(kTrackBoxes) + " boxes");
  const ac::WidgetNode& button = l.require("Box_Button", Kind::Button);
  // The builder sets only the button's argument; which operation it runs comes from the layout, so
  // it has to be checked here.
  if (button.op != "Get_Rewards_Box") l.fail(button, "a box's button must run 'Get_Rewards_Box'");
  const ac::WidgetNode& open = l.require("Track_Button", Kind::Button);
  if (open.op != "Open_Rewards_Box") l.fail(open, "the track button must run 'Open_Rewards_Box'");
  // The builder creates these five as separate pieces or repeated templates, picking them from the
  // top-level list, so none may be nested in another panel. Dereferencing the find result below
  // relies on require_all having already confirmed that each name exists.
  for (const char* top : {"Track_Button", "Rewards_Canvas", "Rewards_Popup", "Box_Entry", "Resources_Entry"}) {
    bool found = false;
    for (const ac::WidgetNode& w : l.widgets) found = found || w.name == top;
    if (!found) l.fail(*l.find(top), "must be a top-level widget");
  }
}

void check_reward_track_layout() { checked_track_layout(); }

// Builds the ordinary top-level pieces, adds the component, fills the 24 box slots, and adds the
// popup last. Box and popup entries are templates, so they are skipped in the first pass and built
// once per slot.
Rewards_Track& build_reward_track(ac::Engine& e, ac::GameObject& controller, TrackKind kind,
                                  ac::GameObject* button_parent) {
  const ac::ScreenLayout& layout = checked_track_layout();
  // Gathers the widgets of all the separately built pieces, so the binding code below can look
  // them up in one place.
  ac::LayoutWidgets ui(layout.file);
  const ac::WidgetNode& box_node = layout.require("Box_Entry", Kind::Panel);
  const ac::WidgetNode& res_node = layout.require("Resources_Entry", Kind::Panel);
  // Widgets draw in the order they are made: the popup is made after the boxes, over them.
  const auto build_top = [&](const ac::WidgetNode& top) {
    // Only the parent changes for the track button; the controller is still passed alongside it,
    // so its operation reaches the track there.
    ac::GameObject* parent = top.name == "Track_Button" && button_parent ? button_parent : &controller;
    ac::LayoutWidgets built = ac::build_screen_layout(e, layout.only(top), &controller, parent);
    // Skips names that are absent, because each built piece holds only some of the bound widgets.
    const auto keep = [&](const std::string& name) {
      if (ac::Widget* w = built.find(name)) ui.add(name, *w);
    };
    for (const Bind& b : kTrackBinds) keep(b.name);
    keep("Track_Gold");
    for (int k = 1; k <= kTrackBoxes; ++k) keep(numbered("Box_Slot_", k));
  };
  for (const ac::WidgetNode& top : layout.widgets)
    if (top.name != box_node.name && top.name != res_node.name && top.name != "Rewards_Popup") build_top(top);

  Rewards_Track* made = nullptr;
  // The subclass fixes the track kind in its constructor, so this choice decides which thresholds,
  // bundles and saved keys the component uses.
  switch (kind) {
    case TrackKind::Story: made = &controller.add<Story_Rewards_Box>(); break;
    case TrackKind::Challenge: made = &controller.add<Challenge_Rewards>(); break;
    case TrackKind::Team: made = &controller.add<Mode3Vs3_Rewards>(); break;
  }
  Rewards_Track& t = *made;
  t.rewards_Canvas_Object = &ui.object("Rewards_Canvas");
  t.rewards_Canvas_Object->set_active(false);
  t.total_Stars_Text = &ui.widget("Track_Measure");
  ui.widget("Track_Measure_Label").text = measure_label(kind);
  t.track_Button_Glow = &ui.object("Track_Button_Glow");
  t.track_Button = &ui.object("Track_Button");
  t.total_Gem_Text = &ui.widget("Track_Gems");
  t.total_Ball_Text = &ui.widget("Track_Balls");
  t.total_Summon_Text = &ui.widget("Track_Summons");
  if (kind != TrackKind::Story) t.total_Gold_Text = ui.find("Track_Gold");

  for (int k = 1; k <= kTrackBoxes; ++k) {
    const size_t i = size_t(k - 1);
    // Each copy gets its own lookup, so "Box_Button" here means this box's button and not that of
    // another copy.
    ac::LayoutWidgets one = ac::build_screen_layout(e, layout.only(box_node), &controller, &ui.object(numbered("Box_Slot_", k)));
    one.object("Box_Entry").name = numbered("Box_Entry_", k);
    ac::Widget& button = one.widget("Box_Button");
    button.arg.i = k - 1;  // the box this button claims
    // This is the highlight, not the button, so hiding it for an unreachable box leaves the button
    // itself in place.
    t.button_Rewards_Object[i] = &one.object("Box_Highlight");
    t.button_Rewards_Button[i] = &button;
    t.button_Rewards_Image[i] = &one.widget("Box_Image");
    t.button_Rewards_Text[i] = &one.widget("Box_Text");
    t.need_Text[i] = &one.widget("Box_Need");
    t.nomar_Rw_Claimed_Bg_Object[i] = &one.object("Box_Normal_Claimed");
    t.elite_Rw_Claimed_Bg_Object[i] = &one.object("Box_Elite_Claimed");
    // What the box pays, under its chest: a track bundle has two amounts.
    const std::vector<PopupEntry> pays = popup_entries(track_bundle(kind, k));
    for (int j = 1; j <= 2; ++j) {
      // With a single entry, the second icon and text are hidden.
      const bool shown = size_t(j) <= pays.size();
      ac::Widget& icon = one.widget(numbered("Box_Reward_Icon_", j));
      ac::Widget& amount = one.widget(numbered("Box_Reward_Text_", j));
      icon.object().set_active(shown);
      amount.object().set_active(shown);
      if (!shown) continue;
      icon.sprite = kResourceSprites[size_t(pays[size_t(j - 1)].icon)];
      // Turns "+200" into "200".
      amount.text = pays[size_t(j - 1)].text.substr(1);  // without the popup's "+"
    }
    // Makes the names distinct across boxes: "Box_Button" in box 3 becomes "Box_Button_3".
    for (const Bind& b : kBoxBinds) one.object(b.name).name = std::string(b.name) + "_" + std::to_string(k);
  }

  build_top(layout.require("Rewards_Popup", Kind::Panel));
  t.rewards_Popup = &ui.object("Rewards_Popup");
  // All popup slots are created up front and hidden; a claim then shows and positions as many as
  // it needs.
  for (int j = 0; j < Rewards_Track::kPopupSlots; ++j) {
    const size_t i = size_t(j);
    ac::LayoutWidgets one = ac::build_screen_layout(e, layout.only(res_node), &controller, &ui.object("Popup_Row"));
    one.object("Resources_Entry").name = numbered("Resources_Entry_", j + 1);
    t.Resources_Object[i] = &one.object("Resources_Entry");
    t.Resources_Icon[i] = &one.widget("Resources_Icon");
    t.Resources_Text[i] = &one.widget("Resources_Text");
    t.Resources_Object[i]->set_active(false);
  }
  t.Resources_Sprite = kResourceSprites;

  ac::GameObject& sound = e.create("Audio_Rewards_Track", &controller);
  auto& source = sound.add<ac::AudioSource>();
  // The order is fixed by the calls to sound: index 0 plays on opening and closing the panel,
  // index 1 on a claim.
  source.clips = {"menu_1", "menu_5"};
  t.audi_Source = &source;
  return t;
}

}  // namespace modes
