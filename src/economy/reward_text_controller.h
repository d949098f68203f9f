#pragma once
// `Get_Reward_Text_Controller`: a smaller grant of gold and gems with its own popup, for any
// screen that wants one (no menu panel uses it). It adds to the saved totals directly, since a
// screen that builds it holds no working copies, and shows each amount above 0 with thousands
// separators, no "+", in slots 120 apart on one row.
#include <cstdint>

#include "economy/reward_popup.h"
#include "platform/object.h"
#include "platform/operations.h"

namespace economy {

inline constexpr int kRewardTextSlots = 5;

class Get_Reward_Text_Controller : public ac::Component {
 public:
  static const ac::OpTable<Get_Reward_Text_Controller> operations;
  void on_create() override;
  void Set_Effect_Earn_All_Gif(int32_t gold, int32_t gem);
  void End_Earn_All_Gold_Gem_Dp_Ball_Points_Banner();

  int32_t gold_Value = 0, gem_Value = 0;  // the amounts last shown
  RewardPopup popup;
  int32_t number_Active_Resources = 0;
};

// Where slot j of s sits on the two-amount popup's row: 120 apart, centred (up to five).
float reward_text_slot_x(int j, int s);

// content/screens/reward_text.json built on a new object under `parent` (the screen's top
// when null), with the component on it; its close button runs on that object.
Get_Reward_Text_Controller& build_reward_text(ac::Engine& e, ac::GameObject* parent = nullptr);
void check_reward_text_layout();

}  // namespace economy
