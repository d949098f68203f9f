/*
 * Turns the save's counters into the quest panel's rows and writes the claims back. The targets
 * and rewards are parsed from JSON once, on first use, and checked while parsing, so the rest of
 * the code relies on rising steps and rewards above zero. quest_board() derives every row afresh
 * from the store and keeps nothing between calls. Both claim functions ask that same board whether
 * a quest is claimable, so what the panel shows and what can be claimed follow one rule. They
 * change the store's values but leave the saving and the paying to the caller.
 */
#include "economy/quests.h"

#include <algorithm>

#include "core/save_keys.h"
#include "platform/content.h"
#include "platform/content_node.h"
#include "platform/store.h"

namespace economy {

using namespace save_keys;

namespace {

constexpr const char* kQuestFile = "tuning/quests.json";
// Also keeps the sum in reward_of() within an int32_t: four amounts at this limit make 400000000.
constexpr int32_t kMostAmount = 100000000;

// Daily quest i at [i - 1]: its claimed flag and its progress.
constexpr std::array<const char*, kQuests> kDailyClaimed = {
    Daily_1_COMPLETE_ALL_DAILY_LEVEL, Daily_2_STORY_2_TIMES_LEVEL, Daily_3_WIN_CHALLENGE_LEVEL,
    Daily_4_DEFEAT_5_ENEMIES_LEVEL,   Daily_5_SPIN_2_TIMES_LEVEL,  Daily_6_WATCH_3_VIDEO_LEVEL};
constexpr std::array<const char*, kQuests> kDailyProgress = {
    Daily_1_Complete_All_Daily_Value, Daily_2_Story_2_Times_Value, Daily_3_Win_Challenge_Value,
    Daily_4_Defeat_5_Enemis_Value,    Daily_5_Spin_2_Times_Value,  Daily_6_Watch_3_Video_Value};
// Feat quest i at [i - 1]: its step and its progress.
constexpr std::array<const char*, kQuests> kFeatStep = {
    FeatQuest_1_TOTAL_LOGIN_GAME_LEVEL, FeatQuest_2_PASS_STORY_MODE_LEVEL, FeatQuest_3_UPGRADES_WISH_LEVEL,
    FeatQuest_4_SPIN_LEVEL,             FeatQuest_5_WATCH_VIDEO_LEVEL,     FeatQuest_6_CHARACTER_UNLOCK};

// These counters are running totals that a claim leaves alone; take_feat_claim() moves only the
// step, so progress carries over into the next step.
int32_t feat_progress(const ac::Store& st, int i) {
  switch (i) {
    case 1: return st.GetInt(FeatQuest_1_Total_Login_Game_Value);
    case 2: return st.GetInt(New_LEVELS_STORY_CLASSIC_MODE) - 1;  // the levels passed
    case 3: return st.GetInt(Total_Wish_Level);
    case 4: return st.GetInt(SPIN_VALUE);
    case 5: return st.GetInt(WATCH_VALUE);
    default: return st.GetInt(FeatQuest_6_char_Unlock_Value);
  }
}

std::string daily_text(int i, int32_t target) {
  const std::string t = std::to_string(target);
  switch (i) {
    case 1: return "Complete all daily quests";
    case 2: return "Story " + t + " times";
    case 3: return "Win in Challenge mode once";
    case 4: return "Defeat " + t + " enemies";
    case 5: return "Spin " + t + " times";
    default: return "Watch video " + t + " times";
  }
}

std::string feat_text(int i, int32_t target) {
  const std::string t = std::to_string(target);
  switch (i) {
    case 1: return "Log in game for " + t + " days";
    case 2: return "Pass lvl " + t;
    case 3: return "Wish level: " + t;
    case 4: return "Spin " + t + " times";
    case 5: return "Watch video " + t + " times";
    default: return "Unlock " + t + " Heroes";
  }
}

// A key left out keeps the amount Grant starts with, while a key that is present must be at least
// 1. A reward that names none of the four is refused, since its claim would be used up for
// nothing.
Grant reward_of(const ac::ContentNode& n) {
  n.only({"gold", "gems", "balls", "summons"});
  Grant g;
  auto take = [&](const char* key, int32_t& into) {
    if (n.has(key)) into = n.at(key).whole32(1, kMostAmount);
  };
  take("gold", g.gold);
  take("gems", g.gems);
  take("balls", g.balls);
  take("summons", g.summons);
  if (g.gold + g.gems + g.balls + g.summons == 0) n.fail("pays nothing");
  return g;
}

// A full slider for a claimed quest: value and maximum are the same number, whatever slider_max
// is. The button stays visible as a "Done" label but takes no taps.
void set_done(QuestRow& r, float slider_max) {
  r.state = QuestState::Done;
  r.slider_min = 0;
  r.slider_max = r.slider_value = slider_max;
  r.progress_text = "Max";
  r.target_text = "/Max";
  r.button_text = "Done";
  r.button_shown = true;
  r.button_enabled = false;
}

// A row that is not done: claimable once the progress reaches the target.
void set_open(QuestRow& r) {
  r.state = r.progress >= r.target ? QuestState::Claim : QuestState::InProgress;
  r.slider_min = float(r.lower);
  r.slider_max = float(r.target);
  // The slider covers only the current step while the text shows the raw count. With lower 5 and
  // target 10, progress 7 sits at 7, and progress 3 is drawn at 5 but still reads "3". std::clamp
  // needs lower <= target, which the parser's rising steps ensure.
  r.slider_value = float(std::clamp(r.progress, r.lower, r.target));
  r.progress_text = std::to_string(r.progress);
  r.target_text = "/" + std::to_string(r.target);
  r.button_text = "Claim";
  r.button_shown = r.button_enabled = r.state == QuestState::Claim;
}

}  // namespace

QuestTable parse_quest_table(const nlohmann::json& j, const std::string& file) {
  const ac::ContentNode root(j, file);
  root.only({"daily", "feat"});
  QuestTable t;
  const std::vector<ac::ContentNode> daily = root.at("daily").items(kQuests);
  for (size_t i = 0; i < daily.size(); ++i) {
    daily[i].only({"target", "reward"});
    t.daily_target[i] = daily[i].at("target").whole32(1, 1000);
    t.daily_reward[i] = reward_of(daily[i].at("reward"));
  }
  // Daily quest 1 counts the claims of the other five: it can ask no more than that.
  if (t.daily_target[0] > kQuests - 1) daily[0].at("target").fail("must be at most 5, the other daily quests");
  const std::vector<ac::ContentNode> feat = root.at("feat").items(kQuests);
  for (size_t i = 0; i < feat.size(); ++i) {
    feat[i].only({"targets", "reward"});
    const std::vector<ac::ContentNode> steps = feat[i].at("targets").items(kFeatSteps);
    for (size_t s = 0; s < steps.size(); ++s) {
      t.feat_target[i][s] = steps[s].whole32(1, kMostAmount);
      // Strictly rising, because quest_board() uses the step before as the slider's minimum: two
      // equal targets would leave a slider with no length, and one count would complete both
      // steps.
      if (s > 0 && t.feat_target[i][s] <= t.feat_target[i][s - 1])
        steps[s].fail("must be above the step before's (" + std::to_string(t.feat_target[i][s - 1]) + ")");
    }
    t.feat_reward[i] = reward_of(feat[i].at("reward"));
  }
  return t;
}

const QuestTable& quest_table() {
  // Parsed on the first call and kept until the program ends, so references into the table stay
  // valid; a later change to the file is not picked up.
  static const QuestTable t = parse_quest_table(ac::load_json(kQuestFile), kQuestFile);
  return t;
}

const char* quest_state_name(QuestState s) {
  switch (s) {
    case QuestState::InProgress: return "in progress";
    case QuestState::Claim: return "claim";
    case QuestState::Done: return "done";
  }
  // Reached only by a value outside the enum; the switch has no default, so a compiler can warn
  // when a new state lacks a name.
  return "";
}

QuestBoard quest_board(const ac::Store& st) {
  const QuestTable& t = quest_table();
  QuestBoard b;
  for (int i = 1; i <= kQuests; ++i) {
    QuestRow& r = b.daily[size_t(i - 1)];
    r.target = t.daily_target[size_t(i - 1)];
    r.text = daily_text(i, r.target);
    r.progress = st.GetInt(kDailyProgress[size_t(i - 1)]);
    // The claimed flag decides before the progress does: a claimed quest stays Done however high
    // its counter goes, and it no longer raises the tab's mark.
    if (st.GetInt(kDailyClaimed[size_t(i - 1)]) > 0) {
      set_done(r, float(r.target));
    } else {
      set_open(r);
      b.daily_mark = b.daily_mark || r.state == QuestState::Claim;
    }
  }
  for (int i = 1; i <= kQuests; ++i) {
    QuestRow& r = b.feat[size_t(i - 1)];
    const auto& targets = t.feat_target[size_t(i - 1)];
    // A damaged step below 0 climbs from the first; one past the last is done.
    r.step = std::clamp(st.GetInt(kFeatStep[size_t(i - 1)]), 0, kFeatSteps);
    r.progress = feat_progress(st, i);
    const int shown = std::min(r.step, kFeatSteps - 1);  // a done quest names its last target
    r.target = targets[size_t(shown)];
    // Step 3, for example, climbs from targets[2] to targets[3]; step 0 climbs from 0. At step 10
    // shown is 9, so the indexes stay inside the ten targets.
    r.lower = shown > 0 ? targets[size_t(shown - 1)] : 0;
    r.text = feat_text(i, r.target);
    if (r.step >= kFeatSteps) {
      set_done(r, 100);
    } else {
      set_open(r);
      b.feat_mark = b.feat_mark || r.state == QuestState::Claim;
    }
  }
  return b;
}

bool take_daily_claim(ac::Store& st, int i, Grant& reward) {
  // The range test comes first because the index i - 1 is used right after it. The state is read
  // from the store, not from what the panel last drew, so a second call finds the flag set and
  // returns false with reward untouched.
  if (i < 1 || i > kQuests || quest_board(st).daily[size_t(i - 1)].state != QuestState::Claim) return false;
  st.SetInt(kDailyClaimed[size_t(i - 1)], 1);
  // Quest 1's own claim is left out, so its counter holds the claims of quests 2 to 6. With a
  // target of 5 it becomes claimable on the fifth of them.
  if (i > 1) st.SetInt(kDailyProgress[0], add_capped(st.GetInt(kDailyProgress[0]), 1));
  reward = quest_table().daily_reward[size_t(i - 1)];
  return true;
}

bool take_feat_claim(ac::Store& st, int i, Grant& reward) {
  if (i < 1 || i > kQuests) return false;
  const QuestRow r = quest_board(st).feat[size_t(i - 1)];
  if (r.state != QuestState::Claim) return false;
  // One step per claim, even when the progress is past several targets. With targets 5, 10, 20 and
  // progress 12, the first claim moves step 0 to 1, the second moves it to 2, and the third call
  // returns false. Each step of a quest pays the same reward.
  st.SetInt(kFeatStep[size_t(i - 1)], r.step + 1);
  reward = quest_table().feat_reward[size_t(i - 1)];
  return true;
}

}  // namespace economy
