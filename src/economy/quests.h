#pragma once
// The quests' rules: six daily quests, cleared at the daily reset, and six feat quests of ten
// steps each. Every counter lives in the save and is raised by the feature it measures; the
// quests only read them, show each quest's state and pay its claims. The targets and rewards
// are content/tuning/quests.json, the texts the game's own.
#include <array>
#include <cstdint>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "economy/currencies.h"

namespace ac {
class Store;
}

namespace economy {

inline constexpr int kQuests = 6;      // in each list
inline constexpr int kFeatSteps = 10;  // a feat quest is done for good at step 10

struct QuestTable {
  std::array<int32_t, kQuests> daily_target{};
  std::array<Grant, kQuests> daily_reward{};
  std::array<std::array<int32_t, kFeatSteps>, kQuests> feat_target{};  // step s's target at [s]
  std::array<Grant, kQuests> feat_reward{};
};
QuestTable parse_quest_table(const nlohmann::json& j, const std::string& file);
const QuestTable& quest_table();

enum class QuestState { InProgress, Claim, Done };
const char* quest_state_name(QuestState s);  // "in progress", "claim", "done"

// One quest as its row shows it.
struct QuestRow {
  std::string text;
  int32_t progress = 0;
  int32_t target = 0;
  int32_t lower = 0;  // the slider's minimum
  int step = 0;       // feat quests: the step being climbed, kFeatSteps when done
  QuestState state = QuestState::InProgress;
  float slider_min = 0, slider_max = 1, slider_value = 0;
  std::string progress_text, target_text;  // "3", "/2"; "Max", "/Max" when done
  std::string button_text;                 // "Claim" or "Done"
  bool button_shown = false, button_enabled = false;
};
struct QuestBoard {
  std::array<QuestRow, kQuests> daily, feat;
  bool daily_mark = false, feat_mark = false;  // a claimable quest in the list
  bool menu_mark() const { return daily_mark || feat_mark; }
};
// Every quest from the save (`Check_All_Quest`'s reading).
QuestBoard quest_board(const ac::Store& store);

// A claim (`Get_Daily_Quest_i_Reward`, `Get_Feat_Quest_i_Reward`, i from 1): false (nothing
// changed) when the quest is not claimable now. Otherwise the claim is written (daily quests 2
// to 6 also count towards daily quest 1) and `reward` is what it pays: the grant that pays it
// saves the claim with the reward, in one save.
bool take_daily_claim(ac::Store& store, int i, Grant& reward);
bool take_feat_claim(ac::Store& store, int i, Grant& reward);

}  // namespace economy
