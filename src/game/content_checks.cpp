#include "game/content_checks.h"

#include <fnmatch.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <set>

#include "economy/economy_panels.h"
#include "economy/market.h"
#include "economy/quests.h"
#include "economy/reward_text_controller.h"
#include "economy/shop_controller.h"
#include "economy/shop_rules.h"
#include "fight/effects/skill_object_templates.h"
#include "fight/fight_screens.h"
#include "fight/opponent/boss_decisions.h"
#include "fight/opponent/opponent_look.h"
#include "fight/opponent/opponent_content.h"
#include "fight/player_load_character.h"
#include "game/boot.h"
#include "menu/hero_panel.h"
#include "menu/upgrades_shop.h"
#include "menu/menu_tables.h"
#include "modes/chalenger_controller.h"
#include "modes/challenge_rules.h"
#include "modes/story_boss_controller.h"
#include "modes/mode_3vs3_controller.h"
#include "modes/reward_track.h"
#include "modes/story_level_controller.h"
#include "modes/team_ladder.h"
#include "platform/ads.h"
#include "platform/animation.h"
#include "platform/audio.h"
#include "platform/content.h"
#include "platform/controls.h"
#include "platform/loading_cover.h"
#include "platform/screen_layout.h"
#include "services/links.h"
#include "services/sound_controls.h"

namespace game {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

constexpr int kDeepestContentFolder = 4;

std::string stem(const std::string& file) { return fs::path(file).stem().string(); }

// One kind of content: the files it owns (a pattern below the content folder), the check of
// one file, and optionally a check of what the files say together.
struct Kind {
  const char* name;
  const char* files;
  std::function<void(const std::string& file)> each;
  std::function<void()> together = nullptr;
  // A kind the check together reads as well: when that kind failed, its fault is reported
  // once, there, and this check is left out.
  const char* reads = nullptr;
};

// Every kind of content, in the order they depend on each other (hero records name skill
// objects and animation controllers). A new kind of content joins with one line here.
const std::vector<Kind>& kinds() {
  static const std::vector<Kind> k = {
      {"skill objects", "skill_objects/*.json", [](auto& f) { fight::parse_skill_object_file(ac::load_json(f), f); },
       [] { fight::skill_object_templates(); }},  // no name twice
      {"animation controller", "animations/*.json", [](auto& f) { ac::AnimatorController::load(stem(f)); }},
      {"fighter", "heroes/fighter.json", [](auto& f) { fight::parse_fighter(ac::load_json(f), f); }},
      {"hero", "heroes/hero_*.json", [](auto& f) { fight::parse_hero(ac::load_json(f), f); },
       [] { fight::hero_content(0); }},  // one file for each hero, none twice
      // Before the story and the templates, which name looks.
      {"opponent looks", "opponents/looks.json", [](auto&) { fight::check_opponent_looks(); }},
      {"story opponents", "opponents/story.json", [](auto&) { fight::load_story_opponent_names(); }},
      {"opponent objects", "opponents/fighters.json",
       [](auto& f) { fight::parse_opponent_objects(ac::load_json(f), f); }},
      // After the story opponents and the animations: a template for every story name.
      {"opponent templates", "opponents/roster.json",
       [](auto& f) { fight::parse_opponent_roster(ac::load_json(f), f); }},
      {"team opponents", "opponents/team.json", [](auto&) { modes::load_team_opponents(); }},  // names templates
      {"challenge ladders", "opponents/challenge.json", [](auto&) { modes::load_challenge_ladders(); }},
      // The tuning tables: the numbers the modes and the opponent play by.
      {"story opponent table", "tuning/story_opponents.json",
       [](auto& f) { modes::parse_story_table(ac::load_json(f), f); }},
      {"challenge table", "tuning/challenge_ladder.json",
       [](auto& f) { modes::parse_challenge_table(ac::load_json(f), f); }},
      {"3Vs3 table", "tuning/team_ladder.json", [](auto& f) { modes::parse_team_table(ac::load_json(f), f); }},
      {"reward track table", "tuning/reward_tracks.json",
       [](auto& f) { modes::parse_track_table(ac::load_json(f), f); }},
      {"opponent decisions", "tuning/opponent_decisions.json",
       [](auto& f) { fight::parse_boss_decision_dice(ac::load_json(f), f); }},
      {"upgrade table", "tuning/upgrades.json", [](auto& f) { menu::parse_upgrade_table(ac::load_json(f), f); }},
      {"wish table", "tuning/wish.json", [](auto& f) { menu::parse_wish_table(ac::load_json(f), f); }},
      {"summon table", "tuning/summon.json", [](auto& f) { menu::parse_summon_table(ac::load_json(f), f); }},
      // After the heroes: a fused hero must have a locked look.
      {"fusion table", "tuning/fusion.json", [](auto& f) { menu::parse_fusion_table(ac::load_json(f), f); },
       [] { menu::check_fusion_heroes(); }, "hero"},
      {"market table", "tuning/market.json", [](auto& f) { economy::parse_market_table(ac::load_json(f), f); }},
      {"quest table", "tuning/quests.json", [](auto& f) { economy::parse_quest_table(ac::load_json(f), f); }},
      {"shop table", "tuning/shop.json", [](auto& f) { economy::parse_shop_table(ac::load_json(f), f); }},
      {"ads settings", "settings/ads.json", [](auto& f) { ac::load_ads_settings(f); }},
      {"sound settings", "settings/audio_mix.json", [](auto& f) {
         ac::AudioMix mix;
         services::define_mix_states(mix, f);
       }},
      {"links", "settings/links.json", [](auto& f) { services::load_links(f); }},
      {"controls", "settings/controls.json", [](auto& f) { ac::parse_controls(ac::load_json(f), f); }},
      // After the animations: the fight screens' check also reads the countdown's.
      {"screen layout", "screens/*.json", [](auto& f) { ac::load_screen_layout(stem(f)); },
       [] {  // every widget the fight, menu and mode screens bind is there
         fight::check_fight_layouts();
         register_menu_panels();
         menu::check_menu_layout();
         economy::check_economy_layouts();
         economy::check_shop_layouts();
         economy::check_reward_text_layout();
         menu::check_hero_screen_layout();
         modes::check_story_map_layout();
         modes::check_challenge_layout();
         modes::check_team_mode_layout();
         modes::check_reward_track_layout();
         ac::loading_cover_layout();
       }},
  };
  return k;
}

bool claims(const Kind& k, const std::string& file) { return fnmatch(k.files, file.c_str(), FNM_PATHNAME) == 0; }

std::string failure_of(const std::function<void()>& check) {
  try {
    check();
  } catch (const ac::ContentError& e) {
    return e.what();
  } catch (const std::exception& e) {  // a file system or parse fault: still the content's
    return e.what();
  }
  return "";
}

}  // namespace

size_t ContentReport::failures() const {
  return size_t(std::count_if(lines.begin(), lines.end(), [](auto& l) { return !l.error.empty(); }));
}

const ContentCheckLine* ContentReport::first_failure() const {
  for (auto& l : lines)
    if (!l.error.empty()) return &l;
  return nullptr;
}

ContentReport check_content() {
  ContentReport report;
  const fs::path root = ac::content_dir();
  std::error_code ec;
  if (!fs::is_directory(root, ec)) {
    report.lines.push_back({"content folder", root.string(), root.string() + ": the content folder is missing"});
    return report;
  }
  // A folder that holds none of the kinds' folders is some other folder given by mistake ("/"),
  // not a content folder with files missing: it is refused before a file of it is read.
  std::set<std::string> folders;
  for (const Kind& k : kinds()) folders.insert(fs::path(k.files).begin()->string());
  if (std::none_of(folders.begin(), folders.end(), [&](const std::string& f) { return fs::is_directory(root / f, ec); })) {
    std::string list;
    for (const std::string& f : folders) list += (list.empty() ? "" : ", ") + f + "/";
    report.lines.push_back({"content folder", root.string(),
                            root.string() + ": is not a content folder: it holds none of " + list});
    return report;
  }
  std::vector<std::string> files;
  auto it = fs::recursive_directory_iterator(root, fs::directory_options::skip_permission_denied, ec);
  for (; !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
    // Content lies a folder or two deep; nothing below that is walked.
    if (it.depth() >= kDeepestContentFolder) it.disable_recursion_pending();
    std::error_code kind;
    if (it->is_regular_file(kind) && it->path().extension() == ".json")
      files.push_back(it->path().lexically_relative(root).generic_string());
  }
  if (ec) {
    report.lines.push_back({"content folder", root.string(), root.string() + ": cannot be read through (" + ec.message() + ")"});
    return report;
  }
  std::sort(files.begin(), files.end());

  std::set<std::string> claimed, failed_kinds;
  for (const Kind& k : kinds()) {
    bool any = false, all_passed = true;
    for (const std::string& f : files) {
      if (!claims(k, f)) continue;
      any = true;
      claimed.insert(f);
      std::string error = failure_of([&] { k.each(f); });
      all_passed = all_passed && error.empty();
      report.lines.push_back({k.name, f, error});
    }
    if (!all_passed || !any) failed_kinds.insert(k.name);
    if (!any)
      report.lines.push_back({k.name, k.files, (root / k.files).string() + ": no such file"});
    else if (k.together && all_passed && !(k.reads && failed_kinds.count(k.reads))) {
      report.lines.push_back({k.name, std::string(k.files) + " (together)", failure_of(k.together)});
      if (!report.lines.back().error.empty()) failed_kinds.insert(k.name);
    }
  }
  for (const std::string& f : files)
    if (!claimed.count(f)) report.lines.push_back({"unknown", f, f + ": no kind of content lives here"});
  return report;
}

ContentCheckLine check_content_file(const std::string& file) {
  for (const Kind& k : kinds())
    if (claims(k, file)) return {k.name, file, failure_of([&] { k.each(file); })};
  return {"unknown", file, file + ": no kind of content lives here"};
}

void require_valid_content() {
  static std::set<std::string> checked;
  const std::string root = ac::content_dir().string();
  if (checked.count(root)) return;
  const ContentReport report = check_content();
  if (const ContentCheckLine* bad = report.first_failure()) throw ac::ContentError(bad->error);
  checked.insert(root);
}

}  // namespace game
