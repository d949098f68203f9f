/*
 * Builds a browsable screen of character looks, animated effects and sounds, split into tabs and
 * pages. register_gallery adds the screen; on_create makes the parts that stay, and show replaces
 * the contents of the current page whenever a tab or page button is pressed. Buttons carry an
 * operation name and an argument back to the Gallery object, where the operations table turns them
 * into calls of show or audio requests. Item lists are rebuilt from their sources on each use, so
 * counts, pages and cards follow one order. Helpers turn internal names into readable titles and
 * scale effects to fit their cards.
 */
#include "present/gallery/gallery.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <functional>
#include <map>
#include <set>

#include "core/save_keys.h"
#include "fight/opponent/opponent_look.h"
#include "modes/story_boss_controller.h"
#include "platform/store.h"
#include "platform/animation.h"
#include "platform/content.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/render.h"
#include "platform/widgets.h"
#include "present/art_bridge.h"
#include "present/audio/synth.h"
#include "present/effect_preview.h"
#include "present/fx/fx.h"

namespace ac::present {
namespace {

// The gallery's camera shows 18 world units top to bottom: one unit is 50 reference pixels.
constexpr float kCameraSize = 9;
constexpr float kUnitPx = kReferenceHeight / (2 * kCameraSize);
constexpr float kHeroHeight = 4.1f;  // world units from feet to the top of the head; tall hair and flames of the top forms stay inside the card
// Opponents stand at their builds' statures on a standard figure a little smaller than a hero,
// so that a giant's horns, hood or crown stay inside the card too.
constexpr float kOpponentHeight = 3.5f;

// Converts reference pixels, counted from the lower left corner, to world units with the origin at
// the screen's centre, so that world sprites line up with widgets placed in pixels.
Vec3 world_at(float ref_x, float ref_y) {
  return {(ref_x - kReferenceWidth / 2) / kUnitPx, (ref_y - kReferenceHeight / 2) / kUnitPx, 0};
}

// Letters a card's label line holds at the smallest phone's size without shrinking.
constexpr size_t kLabelChars = 20;

// Indexed by tab number, so the order must match the tab values declared in Gallery.
const char* kTabNames[Gallery::kTabs] = {"Heroes", "Opponents", "Effects", "Sounds"};

// Looks ending in "/0" are the not-yet-owned ones. The length test asks for something before the
// suffix, so "/0" alone does not count.
bool is_locked_look(const std::string& look) { return look.size() > 2 && look.substr(look.size() - 2) == "/0"; }

// Every hero form, each hero's not-yet-owned look (greyed) first.
std::vector<std::pair<std::string, std::string>> hero_items() {
  std::vector<std::pair<std::string, std::string>> out;
  for (auto& e : hero_look_entries()) out.push_back({e.look, e.label});
  return out;
}
// A story opponent the save has not reached yet is shown greyed, and its label only says where
// it waits.
bool met(const LookEntry& e) {
  // The stored level is forced into the valid range, so a value below 1 still leaves the first
  // level open and one that is too large opens no more than the last.
  const int open = std::clamp(ac::store().GetInt(save_keys::New_LEVELS_STORY_CLASSIC_MODE), 1, modes::kStoryLevels);
  // An entry with first_level 0 is not tied to a level and counts as met from the start.
  return e.first_level == 0 || e.first_level <= open;
}
std::vector<std::pair<std::string, std::string>> boss_items() {
  // Unmet opponents stay in the list under a different label, so the number of cards and pages
  // does not depend on progress.
  std::vector<std::pair<std::string, std::string>> out;
  for (auto& e : boss_look_entries())
    out.push_back({e.look, met(e) ? e.label : "Not met yet  Lv " + std::to_string(e.first_level)});
  return out;
}
// Uses the same test as the labels in boss_items, so a card is greyed exactly when its label hides
// the name.
std::set<std::string> unmet_looks() {
  std::set<std::string> out;
  for (auto& e : boss_look_entries())
    if (!met(e)) out.insert(e.look);
  return out;
}

struct EffectItem {
  // The family also selects the drawing path: place_effect and bounds_of use a ParticleEffect for
  // "particle" and the effect_quads route for everything else.
  std::string family, state;  // family "particle" means a ParticleEffect named `state`
};
std::vector<EffectItem> effect_items() {
  std::vector<EffectItem> out;
  // Animated effects come first, in catalogue order, and the particle kinds follow; this order
  // decides which page an effect falls on.
  for (auto& [family, state] : fx::catalogue()) out.push_back({family, state});
  for (const char* p : {"spark", "smoke", "flame", "electric", "ice", "glow", "aura_flame", "aura_spark", "aura_lightning",
                        "aura_ring", "dash_trail"})
    out.push_back({"particle", p});
  return out;
}

const AnimatorController* idle_controller() {
  // The controller is loaded on the first call and its address kept, so all character cards share
  // one.
  static const AnimatorController* c = &AnimatorController::load("gallery_idle");
  return c;
}
// The aura colours as a player names them, by the suffix of the aura's trigger.
const std::map<std::string, std::string>& colour_names() {
  static const std::map<std::string, std::string> m = {
      {"Blood", "Blood red"}, {"Blue", "Blue"},  {"Blue_1", "Blue"},    {"Blue_2", "Sky blue"}, {"Green", "Green"},
      {"Pink", "Pink"},       {"Red", "Red"},    {"White", "White"},    {"Yellow", "Gold"}};
  return m;
}

std::string words_of(std::string s) {
  // "dark_beam" becomes "Dark beam": only the first letter is raised. The cast matters because
  // toupper is undefined for negative char values.
  std::replace(s.begin(), s.end(), '_', ' ');
  if (!s.empty()) s[0] = char(std::toupper(static_cast<unsigned char>(s[0])));
  return s;
}

// A name from a table, or the internal one written as words when the table lacks it.
std::string named(const std::map<std::string, std::string>& table, const std::string& key) {
  auto it = table.find(key);
  return it != table.end() ? it->second : words_of(key);
}

}  // namespace

// Returns the two label lines of a card, the kind first and the name second. States missing from
// the tables still get a readable name made from the internal one.
std::pair<std::string, std::string> effect_title(const std::string& family, const std::string& state) {
  if (family == "aura") {
    struct Kind {
      const char* prefix;
      const char* name;
    };
    // None of these prefixes begins another, so their order does not affect the match.
    static const Kind kinds[] = {{"1_", "Power-up"}, {"2_P_", "Power-up, full"}, {"3_SUp_", "Awakening"},
                                 {"5_Dash_", "Dash"}};
    // These two states carry no colour suffix, so they are answered before the prefix search.
    if (state == "6_Begin_Game_Effect") return {"Aura", "Entrance"};
    if (state == "7_Swif_Character") return {"Aura", "Team swap"};
    for (const Kind& k : kinds)
      if (state.rfind(k.prefix, 0) == 0) {
        // What follows the prefix is the colour key: "1_Blue_2" matches "1_", leaves "Blue_2" and
        // gives "Power-up" and "Sky blue".
        auto c = colour_names().find(state.substr(std::string(k.prefix).size()));
        return {k.name, c != colour_names().end() ? c->second : words_of(state.substr(std::string(k.prefix).size()))};
      }
    return {"Aura", words_of(state)};
  }
  if (family == "hit") {
    static const std::map<std::string, std::string> hits = {
        {"1_Blood_Effect", "Blood splash"}, {"2_Blood_Slash", "Blood slash"},  {"3_Exploy_smail_1", "Small blast"},
        {"4_Exploy_smail_2", "Burst"},      {"5_Exploy_Big", "Big blast"},      {"6_Exploy_Ice", "Ice burst"},
        {"7_Exploy_Electric", "Shock"},     {"8_Hit_Attack", "Strike"},         {"9_Hit_Smail", "Light hit"},
        {"10_Hit_Big", "Heavy hit"},        {"11_Hit_Block", "Block"},          {"12_Tele", "Teleport"},
        {"13_Kockage_4_Slast", "Four slashes"}, {"14_Hit_Suriken", "Star blade"}, {"15_Slast_Red", "Red slash"},
        {"16_Slast_Ping", "Pink slash"},    {"Z_Veta_Boom", "Great blast"},     {"Z_Ring_1", "Shock ring"},
        {"18_Active_Skill", "Skill flash"}, {"19_Punch_Effect_1", "Punch"}};
    return {"Hit", named(hits, state)};
  }
  if (family == "skill") {
    static const std::map<std::string, std::string> skills = {
        {"ball", "Energy ball"},          {"ball_big", "Big energy ball"}, {"blast_charge", "Blast, charging"},
        {"middle_blast", "Blast"},        {"meteor_charge", "Meteor, charging"}, {"meteor", "Meteor"},
        {"bomb_charge", "Bomb, charging"}, {"spirit_bomb", "Great bomb"},   {"spirit_bomb_rest", "Great bomb, held"},
        {"beam_charge", "Beam, charging"}, {"beam", "Beam"},               {"beam_small", "Thin beam"},
        {"beam_wide", "Wide beam"},       {"beam_end", "Beam, fading"},    {"blade_charge", "Blades, charging"},
        {"blade_storm", "Blade storm"},   {"dark_charge", "Dark, charging"}, {"dark_beam", "Dark beam"},
        {"explosion", "Explosion"}};
    return {"Skill", named(skills, state)};
  }
  if (family == "particle") {
    static const std::map<std::string, std::string> parts = {
        {"aura_flame", "Aura flames"}, {"aura_spark", "Aura sparks"}, {"aura_lightning", "Aura lightning"},
        {"aura_ring", "Aura ring"},    {"dash_trail", "Dash trail"},  {"spark", "Sparks"}};
    // The kinds without an entry read well enough as words: "smoke" becomes "Smoke".
    return {"Particles", named(parts, state)};
  }
  return {words_of(family), words_of(state)};
}

std::string sound_title(const std::string& clip) {
  static const std::map<std::string, std::string> names = {
      {"Audio_Attack_punch_1", "Punch"},          {"Audio_Attack_punch_2", "Punch, second"},
      {"Audio_Hurt", "Hurt"},                      {"Audio_Block", "Block"},
      {"Audio_Skill_Hurt", "Skill hit"},           {"Audio_Sword", "Sword"},
      {"Audio_Hurt_Big", "Heavy hit"},             {"Audio_Dash", "Dash"},
      {"Audio_Tele", "Teleport"},                  {"Audio_Skill_Smail_Ball", "Small energy ball"},
      {"Audio_Skill_Mid_Ball", "Energy ball"},     {"Audio_Skill_Big_Boom", "Big boom"},
      {"Audio_Skill_Howl_beam", "Howling beam"},   {"Audio_Skill_Smail_Beam", "Thin beam"},
      {"Audio_Exploy_1", "Explosion"},             {"Audio_Exploy_2", "Big explosion"},
      {"Audio_Skill_Exploy", "Skill explosion"},   {"Audio_Lighning_Simple", "Lightning"},
      {"Audio_Shaiyan_Up", "Power-up"},            {"Audio_Player_Boss_Deaths", "Knock-out"},
      {"Audio_Skill_Kameko", "Wave beam"},         {"Audio_Skill_Begin_Actives", "Skill start"},
      {"Audio_Super_Fire_Skill", "Firestorm"},     {"Audio_Tuluc", "Power surge"},
      {"Audio_Lighning_Effect", "Thunder"},        {"Audio_Ui_PlayGame", "Fight start"},
      {"Audio_Ui_LostGame", "Defeat"},             {"Audio_Ui_WinGame", "Victory"},
      {"menu_1", "Menu: tap"},                     {"menu_2", "Menu: open"},
      {"menu_3", "Menu: buy"},                     {"menu_4", "Menu: reward"},
      {"menu_5", "Menu: upgrade"},                 {"menu_6", "Menu: close"},
      {"ui_refused", "Not now"},                   {"music_menu", "Music: menu"},
      {"music_fight", "Music: fight"}};
  if (names.count(clip)) return names.at(clip);
  // Clips without an entry lose the six characters of "Audio_", if present, before their
  // underscores become spaces.
  return words_of(clip.rfind("Audio_", 0) == 0 ? clip.substr(6) : clip);
}

// Greedy wrapping: a word joins the current line if it fits within chars, otherwise it starts a
// new one. A single word longer than the limit is kept whole on its own line.
std::vector<std::string> wrap_label(const std::string& label, size_t chars) {
  std::vector<std::string> lines;
  std::string line, word;
  auto put = [&](const std::string& w) {
    // Two spaces in a row produce an empty word; skipping it collapses them, so "Not met yet  Lv
    // 12" comes out with single spaces.
    if (w.empty()) return;
    // The extra 1 is the space that would join the word to the line.
    if (!line.empty() && line.size() + 1 + w.size() > chars) {
      lines.push_back(line);
      line.clear();
    }
    line += (line.empty() ? "" : " ") + w;
  };
  for (char c : label) {
    if (c == ' ') {
      put(word);
      word.clear();
    } else {
      word += c;
    }
  }
  // The last word has no space after it to trigger put, so it is added here.
  put(word);
  if (!line.empty()) lines.push_back(line);
  return lines;
}

// Counts the same lists the tabs draw from, so the page count cannot disagree with the cards. An
// unknown tab has 0 items.
int gallery_item_count(int tab) {
  switch (tab) {
    case Gallery::Heroes: return int(hero_items().size());
    case Gallery::Opponents: return int(boss_items().size());
    case Gallery::Effects: return int(effect_items().size());
    case Gallery::Sounds: return int(audio::clip_names().size());
  }
  return 0;
}

// Each number is whole rows of the tab's grid: 2 rows of 6 characters, 3 rows of 6 effects, 5 rows
// of 4 sounds. Changing one means checking cols and the cell height in the matching builder.
int Gallery::per_page() const {
  switch (tab_) {
    case Heroes:
    case Opponents: return 12;
    case Effects: return 18;
    default: return 20;
  }
}
int Gallery::item_count() const { return gallery_item_count(tab_); }
// Rounds up, so 21 sounds at 20 a page make (21 + 19) / 20 = 2 pages. The minimum of 1 keeps the
// modulo in Gallery_Prev and Gallery_Next valid for an empty tab; Prev adds page_count() - 1 so
// the page number does not go negative.
int Gallery::page_count() const { return std::max(1, (item_count() + per_page() - 1) / per_page()); }

// The gallery's buttons.
const OpTable<Gallery> Gallery::operations{
    "Gallery",
    {
        {"Gallery_Tab", [](Gallery& g, const OpArg& a) { g.show(a.i, 0); }},
        {"Gallery_Prev", [](Gallery& g, const OpArg&) { g.show(g.tab_, (g.page_ + g.page_count() - 1) % g.page_count()); }},
        {"Gallery_Next", [](Gallery& g, const OpArg&) { g.show(g.tab_, (g.page_ + 1) % g.page_count()); }},
        {"Gallery_Play_Sound",
         [](Gallery& g, const OpArg& a) {
           // Loop clips are played as looping music, the rest as one-shots.
           bool music = audio::is_loop_clip(a.s);
           PlayRequest r;
           r.clip = a.s;
           r.music = music;
           r.loop = music;
           // Music is tagged with the gallery object's id, the same id Gallery_Stop_Music passes
           // to stop_source; one-shot cues get 0, so that button does not address them.
           r.source = music ? g.object().id() : 0;
           g.engine().audio().play(r);
         }},
        {"Gallery_Stop_Music", [](Gallery& g, const OpArg&) { g.engine().audio().stop_source(g.object().id()); }},
        {"Back_To_Menu", [](Gallery& g, const OpArg&) { g.engine().load_screen("Menu_Game"); }},
    }};

void Gallery::on_create() {
  register_ops(operations);

  Engine& e = engine();
  GameObject* self = &object();
  // The camera and the backdrop stay for every tab: the backdrop is part of the world (behind
  // the characters and effects), the bars and buttons are widgets over it.
  GameObject& cam = e.create("Gallery_Camera");
  cam.add<Camera>().size = kCameraSize;
  GameObject& backdrop = e.create("Backdrop", &cam);
  auto& bg = backdrop.add<SpriteRenderer>();
  bg.sprite = "bg/menu";
  // The size of the whole reference screen in world units, so the picture fills the camera's view
  // at that aspect.
  bg.size = {kReferenceWidth / kUnitPx, kReferenceHeight / kUnitPx};
  bg.color = {0.55f, 0.55f, 0.65f, 1};
  // Below the cards' -50, so the cards draw over it.
  bg.sorting_order = -100;
  make_panel(e, "Top_Bar", nullptr, {0.5f, 1}, {0, -62}, {kReferenceWidth, 124}, {0.03f, 0.04f, 0.1f, 0.78f});
  make_button(e,
      {.name = "Back", .anchor = {0, 1}, .pos = {110, -62}, .size = {180, 104}, .target = self, .op = "Back_To_Menu",
      .label = "Back", .font_size = 34});
  make_text(e, "Title", nullptr, {0, 1}, {330, -62}, {240, 80}, "Gallery", 44, {1, 0.85f, 0.3f, 1});
  for (int i = 0; i < kTabs; ++i) {
    Widget& b = make_button(e,
        {.name = std::string("Tab_") + kTabNames[i], .anchor = {0.5f, 1}, .pos = {-120.f + 230.f * i, -62},
        .size = {215, 104}, .target = self, .op = "Gallery_Tab", .label = kTabNames[i], .font_size = 30});
    // The tab number travels with the button and arrives in Gallery_Tab as a.i.
    b.arg.i = i;
    // Pushed in tab order, because show compares a button's position in this list with tab_ to
    // decide which one to light.
    tab_buttons_.push_back(&b.object());
  }
  make_button(e,
      {.name = "Prev", .anchor = {0.5f, 0}, .pos = {-260, 60}, .size = {110, 104}, .target = self, .op = "Gallery_Prev",
      .label = "<", .font_size = 44});
  make_button(e,
      {.name = "Next", .anchor = {0.5f, 0}, .pos = {260, 60}, .size = {110, 104}, .target = self, .op = "Gallery_Next",
      .label = ">", .font_size = 44});
  page_text_ = &make_text(e, "Page", nullptr, {0.5f, 0}, {0, 60}, {360, 60}, "", 30).object();
  // Comes last because show recolours the tab buttons and writes the page text created above.
  show(Heroes, 0);
}

void Gallery::show(int tab, int page) {
  // tab_ has to be set before the page is clamped, since page_count reads it and tabs differ in
  // length.
  tab_ = std::clamp(tab, 0, kTabs - 1);
  page_ = std::clamp(page, 0, page_count() - 1);
  // Empty on the first call, when there is no page to remove yet.
  if (GameObject* old = content_.get()) {
    old->set_active(false);  // gone from view and from input at once, freed at the frame's end
    engine().destroy(*old);
  }
  // Everything belonging to a page hangs under this root, so the next show clears it with one
  // destroy. content_ must be set before the builders run, because they take their parent from it.
  GameObject& root = engine().create("Gallery_Content");
  content_ = &root;
  for (size_t i = 0; i < tab_buttons_.size(); ++i)
    if (GameObject* b = tab_buttons_[i].get()) {
      Widget* w = b->get<Widget>();
      // The open tab is lit, the others dimmed.
      w->color = int(i) == tab_ ? Color{1, 1, 1, 1} : Color{0.6f, 0.6f, 0.7f, 1};
    }
  switch (tab_) {
    case Heroes: build_looks(hero_items(), per_page(), kHeroHeight); break;
    case Opponents: build_looks(boss_items(), per_page(), kOpponentHeight); break;
    case Effects: build_effects(); break;
    case Sounds: build_sounds(); break;
  }
  // For 40 effects on the second page this reads "Effects  2 / 3  (40)".
  if (GameObject* pt = page_text_.get())
    pt->get<Widget>()->text = std::string(kTabNames[tab_]) + "  " + std::to_string(page_ + 1) + " / " +
                              std::to_string(page_count()) + "  (" + std::to_string(item_count()) + ")";
}

// Lays out one page of characters in rows of six, with n as the page size and height as the
// figure's height in world units. Heroes and Opponents share it.
void Gallery::build_looks(const std::vector<std::pair<std::string, std::string>>& looks, int n, float height) {
  Engine& e = engine();
  const int cols = 6;
  const float cell_w = 290, cell_h = 330, top = 790 - 20;
  // Left empty on the Heroes tab, where the "/0" suffix alone decides the greying.
  const std::set<std::string> unmet = tab_ == Opponents ? unmet_looks() : std::set<std::string>{};
  for (int k = 0; k < n; ++k) {
    int idx = page_ * n + k;
    // The last page may be only partly filled.
    if (idx >= int(looks.size())) break;
    int row = k / cols, col = k % cols;
    // Spreads the columns evenly about the screen's middle: with six, column 0 lies 2.5 cells to
    // the left and column 5 lies 2.5 to the right.
    float cx = kReferenceWidth / 2 + (col - (cols - 1) / 2.f) * cell_w;
    // The line the characters stand on: 770 - 250 = 520 for the first row and 190 for the second.
    // The card and the labels are placed relative to it.
    float feet = top - cell_h * row - 250;
    // A card behind each character, in the world so the character draws over it.
    GameObject& card = e.create("Card", content_.get());
    card.position = world_at(cx, feet + 95);
    auto& cs = card.add<SpriteRenderer>();
    cs.sprite = "ui/panel";
    cs.size = {(cell_w - 16) / kUnitPx, (cell_h - 14) / kUnitPx};
    cs.color = {0.6f, 0.65f, 0.85f, 0.6f};
    cs.sorting_order = -50;
    GameObject& o = e.create(looks[idx].first, content_.get());
    // Raised by half the figure's height: 4.1 units at 50 pixels each puts a hero's middle 102.5
    // pixels above its feet.
    o.position = world_at(cx, feet + height / 2 * kUnitPx);  // a character stands on its middle
    auto& look = o.add<CharacterLook>();
    look.look = looks[idx].first;
    look.height = height;
    look.stature = fight::look_stature(look.look);
    look.greyed = is_locked_look(looks[idx].first) || unmet.count(looks[idx].first) != 0;
    if (const AnimatorController* c = idle_controller()) {
      auto& an = o.add<Animator>(c);
      // Four speeds from 0.85 to 1.0, repeating along the cards.
      an.speed = 0.85f + 0.05f * float(k % 4);  // not all breathing in step
    }
    // The name over its form or the levels that meet it; a long label wraps onto a line more.
    const std::vector<std::string> lines = wrap_label(looks[idx].second, kLabelChars);
    // There is room for two lines, 32 pixels apart; further lines are dropped.
    for (size_t l = 0; l < lines.size() && l < 2; ++l)
      make_text(e, "Name", content_.get(), {0, 0}, {cx, feet - 18 - 32 * float(l)}, {cell_w - 10, 32}, lines[l], 26);
  }
}

namespace {
// Where an effect reaches over its whole play, in its own units at size 1: the box around every
// quad at a dozen moments. Soft sprites fade out well inside their quads, so the box is taken a
// little inside them.
struct Bounds {
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};
Bounds bounds_of(const std::string& family, const std::string& state) {
  Bounds b;
  // Lets the first quad replace the zero box. Merging with it instead would pull the origin into
  // the bounds of effects drawn away from it.
  bool any = false;
  std::vector<fx::Quad> quads;
  // The same 1.2 s and 0.2 s minimum that place_effect uses, so the time measured is the time
  // shown.
  float length = family == "particle" ? 1.2f : std::max(0.2f, fx::effect_length(family, state));
  ParticleEffect p;
  p.effect = state;
  p.loop = true;
  p.duration = 1.2f;
  for (int i = 0; i < 12; ++i) {
    quads.clear();
    // Samples the middle of twelve equal slices: for 1.2 s these are 0.05, 0.15 and so on to 1.15.
    // This avoids the exact start and end, where a one-shot may draw little or nothing.
    float t = length * (float(i) + 0.5f) / 12.f;
    if (family == "particle")
      fx::particle_quads(p, t, quads);
    else
      fx::effect_quads(family, state, t, Color{}, 1, quads);
    for (const fx::Quad& q : quads) {
      // A radius taken from the diagonal covers the quad at any rotation without computing its
      // corners. Half the diagonal would be 0.5; 0.35 gives about 0.495 for a 1 by 1 quad, close
      // to its half side.
      float r = 0.35f * std::sqrt(q.w * q.w + q.h * q.h);
      Bounds qb{q.x - r, q.y - r, q.x + r, q.y + r};
      if (!any) b = qb;
      b = {std::min(b.x0, qb.x0), std::min(b.y0, qb.y0), std::max(b.x1, qb.x1), std::max(b.y1, qb.y1)};
      any = true;
    }
  }
  return b;
}
}  // namespace

// Puts an effect under parent so that its measured bounds are centred on centre and fit into box,
// both in reference pixels. The object's position is in general not centre itself.
GameObject& place_effect(Engine& e, GameObject* parent, const std::string& family, const std::string& state,
                         Vec2 centre, Vec2 box) {
  Bounds b = bounds_of(family, state);
  // An effect that drew no quads has a zero box; the minimum keeps the divisions below valid.
  float bw = std::max(0.1f, b.x1 - b.x0), bh = std::max(0.1f, b.y1 - b.y0);
  // Shrinks but does not enlarge. An effect of 8 by 4 units in a box of 272 by 132 pixels (5.44 by
  // 2.64 units) gets the smaller of 0.68 and 0.66, so 0.66.
  float size = std::min(1.f, std::min(box.x / kUnitPx / bw, box.y / kUnitPx / bh));
  Vec3 at = world_at(centre.x, centre.y);
  GameObject& o = e.create(family + "/" + state, parent);
  // Moves the object back by the scaled offset of its bounds: a beam reaching from x = 0 to 4 at
  // size 0.5 starts 1 unit left of the centre.
  o.position = {at.x - (b.x0 + b.x1) / 2 * size, at.y - (b.y0 + b.y1) / 2 * size, 0};
  if (family == "particle") {
    auto& p = o.add<ParticleEffect>();
    p.effect = state;
    p.loop = true;
    p.duration = 1.2f;
    p.size = size;
    p.start_color = {1, 0.8f, 0.4f, 1};
    p.play();
  } else {
    auto& look = o.add<EffectLook>();
    look.family = family;
    look.size = size;
    // Supplies the state and a running time in place of an animation controller.
    auto& pv = o.add<EffectPreview>();
    pv.state = state;
    pv.period = std::max(0.2f, fx::effect_length(family, state));
    // Cards start at different moments of their loop, so a page never goes blank all at once
    // in the rest between plays.
    const float cycle = pv.period + 0.2f;
    // The name's hash gives a fraction from 0 up to but not including 1, so the start lies inside
    // the cycle that EffectPreview wraps at. The same effect gets the same offset when its page is
    // reopened during a run.
    pv.time = static_cast<float>(std::hash<std::string>{}(family + "/" + state) % 997) / 997.f * cycle;
  }
  return o;
}

std::vector<std::pair<std::string, std::string>> gallery_effects() {
  std::vector<std::pair<std::string, std::string>> out;
  for (auto& it : effect_items()) out.push_back({it.family, it.state});
  return out;
}

void Gallery::build_effects() {
  Engine& e = engine();
  auto items = effect_items();
  const int cols = 6, n = per_page();
  const float cell_w = 296, cell_h = 222, top = 776;
  for (int k = 0; k < n; ++k) {
    int idx = page_ * n + k;
    if (idx >= int(items.size())) break;
    int row = k / cols, col = k % cols;
    float cx = kReferenceWidth / 2 + (col - (cols - 1) / 2.f) * cell_w;
    // The middle of the cell: 776 - 111 = 665 for the first row and 221 for the third.
    float cy = top - cell_h * (float(row) + 0.5f);
    const EffectItem& it = items[idx];
    // A card behind each effect, in the world so the effect draws over it.
    GameObject& card = e.create("Card", content_.get());
    card.position = world_at(cx, cy);
    auto& cs = card.add<SpriteRenderer>();
    cs.sprite = "ui/panel";
    cs.size = {(cell_w - 12) / kUnitPx, (cell_h - 12) / kUnitPx};
    cs.color = {0.55f, 0.6f, 0.8f, 0.55f};
    cs.sorting_order = -50;
    // Each effect is scaled to fit the card above its label, the family over the state (one
    // line would be too long to read at a phone's size): big blasts are shown smaller.
    place_effect(e, content_.get(), it.family, it.state, {cx, cy + 34}, {cell_w - 24, cell_h - 90});
    // The name sits 24 pixels above the cell's lower edge and the kind 30 above that; the effect's
    // box is shifted up by 34 to leave them room.
    const float label = cy - cell_h / 2 + 24;
    const auto [kind, name] = effect_title(it.family, it.state);
    make_text(e, "Family", content_.get(), {0, 0}, {cx, label + 30}, {cell_w - 16, 30}, kind, 26,
              {0.75f, 0.85f, 1, 1});
    make_text(e, "Name", content_.get(), {0, 0}, {cx, label}, {cell_w - 16, 30}, name, 26);
  }
}

void Gallery::build_sounds() {
  Engine& e = engine();
  GameObject* self = &object();
  auto clips = audio::clip_names();
  const int cols = 4, n = per_page();
  const float cell_w = 455, cell_h = 118, top = 712;
  for (int k = 0; k < n; ++k) {
    int idx = page_ * n + k;
    if (idx >= int(clips.size())) break;
    int row = k / cols, col = k % cols;
    float cx = kReferenceWidth / 2 + (col - (cols - 1) / 2.f) * cell_w;
    Widget& b = make_button(e,
        {.name = clips[idx], .parent = content_.get(), .anchor = {0, 0}, .pos = {cx, top - row * cell_h},
        .size = {cell_w - 18, 104}, .target = self, .op = "Gallery_Play_Sound", .label = sound_title(clips[idx]),
        .font_size = 26});
    // The operation needs the internal clip name, since the label holds the readable title, which
    // synthesize would not recognise.
    b.arg.s = clips[idx];
  }
  // Made under content_, so it is present only while the Sounds tab is shown.
  make_button(e,
      {.name = "Stop_Music", .parent = content_.get(), .anchor = {1, 0}, .pos = {-170, 60}, .size = {280, 104},
      .target = self, .op = "Gallery_Stop_Music", .label = "Stop music", .font_size = 28});
}

// The callback creates just the object and its component; the screen's contents come from
// Gallery::on_create.
void register_gallery() {
  Screens::add("Venus", [](Engine& e) {
    GameObject& o = e.create("Gallery");
    o.add<Gallery>();
  });
}

}  // namespace ac::present
