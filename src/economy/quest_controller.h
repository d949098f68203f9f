#pragma once
// `Quest_Controller`, on the menu's controller object: the quest panel (content/screens/
// menu_quests.json). It reads every counter from the save whenever it refreshes, shows both
// lists and the marks (the two tabs, the main menu's quest button) and pays the claims through
// the reward grant. The rules are economy/quests.h.
#include <array>
#include <cstdint>

#include "economy/quests.h"
#include "platform/object.h"
#include "platform/operations.h"

namespace ac {
class LayoutWidgets;
class Widget;
}  // namespace ac

namespace economy {

class Quest_Controller : public ac::Component {
 public:
  static const ac::OpTable<Quest_Controller> operations;

  // The panel's widgets, from its build. `quest_Menu_Notice` is the main menu's mark, when the
  // menu has one.
  void bind(const ac::LayoutWidgets& ui, ac::GameObject* quest_Menu_Notice);
  void on_create() override;

  void Check_All_Quest();
  void Get_Daily_Quest_1_Reward() { claim_daily(1); }
  void Get_Daily_Quest_2_Reward() { claim_daily(2); }
  void Get_Daily_Quest_3_Reward() { claim_daily(3); }
  void Get_Daily_Quest_4_Reward() { claim_daily(4); }
  void Get_Daily_Quest_5_Reward() { claim_daily(5); }
  void Get_Daily_Quest_6_Reward() { claim_daily(6); }
  void Get_Feat_Quest_1_Reward() { claim_feat(1); }
  void Get_Feat_Quest_2_Reward() { claim_feat(2); }
  void Get_Feat_Quest_3_Reward() { claim_feat(3); }
  void Get_Feat_Quest_4_Reward() { claim_feat(4); }
  void Get_Feat_Quest_5_Reward() { claim_feat(5); }
  void Get_Feat_Quest_6_Reward() { claim_feat(6); }
  void On_Daily_Choose_Button();
  void On_Feat_Choose_Button();

  // As the last refresh read them, quest i at [i - 1].
  std::array<int32_t, kQuests> daily_Quest_Q_Per_Day{};  // claimed flags
  std::array<int32_t, kQuests> daily_Quest_Current_Value{};
  std::array<int32_t, kQuests> daily_Quest_Need_Value{};
  std::array<int32_t, kQuests> feat_Quest_Level{};
  std::array<int32_t, kQuests> feat_Quest_Current_Value{};
  std::array<int32_t, kQuests> feat_Quest_Need_Value{};
  std::array<int32_t, kQuests> feat_Quest_min_Value{};
  bool is_Feat_Tab = false;

  // One row of a list.
  struct Row {
    ac::Widget* text = nullptr;
    ac::Widget* slider = nullptr;
    ac::Widget* progress = nullptr;
    ac::Widget* target = nullptr;
    ac::Widget* claim = nullptr;
    ac::GameObject* done = nullptr;
  };
  std::array<Row, kQuests> daily_Rows{}, feat_Rows{};
  ac::Widget* daily_Tab_Button = nullptr;
  ac::Widget* feat_Tab_Button = nullptr;
  // The tabs' faces, drawn over their buttons: white on the chosen tab, grey on the other.
  ac::Widget* daily_Tab_Image = nullptr;
  ac::Widget* feat_Tab_Image = nullptr;
  ac::GameObject* daily_Tab_Notice = nullptr;
  ac::GameObject* feat_Tab_Notice = nullptr;
  ac::GameObject* daily_List = nullptr;
  ac::GameObject* feat_List = nullptr;
  ac::GameObject* quest_Menu_Notice = nullptr;

 private:
  void claim_daily(int i);
  void claim_feat(int i);
  void choose_tab(bool feat);
};

}  // namespace economy
