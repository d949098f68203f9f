/*
 * Shows the daily and feat quests in two lists and pays claimed rewards. Check_All_Quest() reads
 * the board from the store and writes the rows, the progress members and the notices; claims and
 * tab changes both call it, so the screen follows the store. A claim goes through the shop
 * component on the same object, which delivers the reward. Unbound widgets are skipped.
 */
#include "economy/quest_controller.h"

#include <string>
#include <vector>

#include "economy/currencies.h"
#include "economy/menu_hub.h"
#include "economy/shop_controller.h"
#include "economy/economy_panels.h"
#include "platform/screen_layout.h"
#include "platform/store.h"
#include "platform/widgets.h"

namespace economy {

namespace {

// Colours for the tab images: white for the chosen tab, grey for the other.
constexpr ac::Color kWhite{1, 1, 1, 1};
constexpr ac::Color kGrey{0.5f, 0.5f, 0.5f, 1};

// Builds a name such as "Daily_Quest_3_Claim". The widget list and bind() both use it, so the
// names checked in the layout are the names bound later.
std::string row_name(const char* list, int i, const char* part) {
  return std::string(list) + "_Quest_" + std::to_string(i) + "_" + part;
}

// Copies a row that the board has already worked out, texts and button state included; no quest
// rule is decided here. Each widget is tested on its own, so a partly bound row still shows what
// it has.
void show_row(const Quest_Controller::Row& w, const QuestRow& r) {
  if (w.text) w.text->text = r.text;
  if (w.slider) {
    w.slider->min_value = r.slider_min;
    w.slider->max_value = r.slider_max;
    w.slider->value = r.slider_value;
  }
  if (w.progress) w.progress->text = r.progress_text;
  if (w.target) w.target->text = r.target_text;
  if (w.claim) {
    w.claim->label = r.button_text;
    w.claim->interactable = r.button_enabled;
    w.claim->object().set_active(r.button_shown);
  }
  if (w.done) w.done->set_active(r.state == QuestState::Done);
}

// Accepts null because the menu's notice is optional: the panel's builder passes null when the
// menu has no such widget.
void show(ac::GameObject* o, bool on) {
  if (o) o->set_active(on);
}

}  // namespace

// The strings are the names by which operations are called, so they must stay in step with the
// callers even if a method is renamed.
const ac::OpTable<Quest_Controller> Quest_Controller::operations{
    "Quest_Controller",
    {
        {"Check_All_Quest", ac::member<&Quest_Controller::Check_All_Quest>},
        {"Get_Daily_Quest_1_Reward", ac::member<&Quest_Controller::Get_Daily_Quest_1_Reward>},
        {"Get_Daily_Quest_2_Reward", ac::member<&Quest_Controller::Get_Daily_Quest_2_Reward>},
        {"Get_Daily_Quest_3_Reward", ac::member<&Quest_Controller::Get_Daily_Quest_3_Reward>},
        {"Get_Daily_Quest_4_Reward", ac::member<&Quest_Controller::Get_Daily_Quest_4_Reward>},
        {"Get_Daily_Quest_5_Reward", ac::member<&Quest_Controller::Get_Daily_Quest_5_Reward>},
        {"Get_Daily_Quest_6_Reward", ac::member<&Quest_Controller::Get_Daily_Quest_6_Reward>},
        {"Get_Feat_Quest_1_Reward", ac::member<&Quest_Controller::Get_Feat_Quest_1_Reward>},
        {"Get_Feat_Quest_2_Reward", ac::member<&Quest_Controller::Get_Feat_Quest_2_Reward>},
        {"Get_Feat_Quest_3_Reward", ac::member<&Quest_Controller::Get_Feat_Quest_3_Reward>},
        {"Get_Feat_Quest_4_Reward", ac::member<&Quest_Controller::Get_Feat_Quest_4_Reward>},
        {"Get_Feat_Quest_5_Reward", ac::member<&Quest_Controller::Get_Feat_Quest_5_Reward>},
        {"Get_Feat_Quest_6_Reward", ac::member<&Quest_Controller::Get_Feat_Quest_6_Reward>},
        {"On_Daily_Choose_Button", ac::member<&Quest_Controller::On_Daily_Choose_Button>},
        {"On_Feat_Choose_Button", ac::member<&Quest_Controller::On_Feat_Choose_Button>},
    }};

std::vector<ac::BoundWidget> quest_panel_widgets() {
  using K = ac::Widget::Kind;
  std::vector<ac::BoundWidget> out = {
      {"Quest_Canvas", K::Panel},          {"Daily_Tab_Button", K::Button}, {"Feat_Tab_Button", K::Button},
      {"Daily_Tab_Notice", K::Image},      {"Feat_Tab_Notice", K::Image},   {"Daily_Quest_List", K::Panel},
      {"Daily_Tab_Image", K::Image},       {"Feat_Tab_Image", K::Image},
      {"Feat_Quest_List", K::Panel},
  };
  // The names live as long as the process: the list is built once.
  static std::vector<std::string> names;
  // Filled completely before any c_str() is taken below, because adding a string later could move
  // the others and leave entries pointing at freed text.
  if (names.empty())
    for (const char* list : {"Daily", "Feat"})
      for (int i = 1; i <= kQuests; ++i)
        for (const char* part : {"Text", "Slider", "Progress", "Target", "Claim", "Done"})
          names.push_back(row_name(list, i, part));
  // One kind for each part name, in the same order. Entry n is part n % 6: n = 10 is the Claim
  // part of daily quest 2, a Button.
  const K kinds[] = {K::Text, K::Slider, K::Text, K::Text, K::Button, K::Panel};
  for (size_t n = 0; n < names.size(); ++n) out.push_back({names[n].c_str(), kinds[n % 6]});
  return out;
}

void Quest_Controller::bind(const ac::LayoutWidgets& ui, ac::GameObject* menu_notice) {
  // Both lists share one naming scheme, so one lambda binds either. Quest numbers start at 1 and
  // array places at 0: quest 1 goes to place 0.
  auto rows = [&](const char* list, std::array<Row, kQuests>& into) {
    for (int i = 1; i <= kQuests; ++i) {
      Row& r = into[size_t(i - 1)];
      r.text = &ui.widget(row_name(list, i, "Text"));
      r.slider = &ui.widget(row_name(list, i, "Slider"));
      r.progress = &ui.widget(row_name(list, i, "Progress"));
      r.target = &ui.widget(row_name(list, i, "Target"));
      r.claim = &ui.widget(row_name(list, i, "Claim"));
      r.done = &ui.object(row_name(list, i, "Done"));
    }
  };
  rows("Daily", daily_Rows);
  rows("Feat", feat_Rows);
  daily_Tab_Button = &ui.widget("Daily_Tab_Button");
  feat_Tab_Button = &ui.widget("Feat_Tab_Button");
  daily_Tab_Image = &ui.widget("Daily_Tab_Image");
  feat_Tab_Image = &ui.widget("Feat_Tab_Image");
  daily_Tab_Notice = &ui.object("Daily_Tab_Notice");
  feat_Tab_Notice = &ui.object("Feat_Tab_Notice");
  daily_List = &ui.object("Daily_Quest_List");
  feat_List = &ui.object("Feat_Quest_List");
  // This mark belongs to the menu and not to the panel's own layout, so it cannot be looked up in
  // `ui` and is handed in.
  quest_Menu_Notice = menu_notice;
}

void Quest_Controller::on_create() {
  register_ops(operations);
  // Starts on the daily tab. choose_tab() also refreshes the board, so the notices are set without
  // waiting for a tab press.
  choose_tab(false);
}

void Quest_Controller::Check_All_Quest() {
  // One reading of the board serves all the rows and the three notices, so they agree with each
  // other.
  const QuestBoard b = quest_board(ac::store());
  for (size_t i = 0; i < size_t(kQuests); ++i) {
    const QuestRow& d = b.daily[i];
    // Holds 1 only for a finished quest; a reward that is ready but not yet claimed still gives 0.
    daily_Quest_Q_Per_Day[i] = d.state == QuestState::Done ? 1 : 0;
    daily_Quest_Current_Value[i] = d.progress;
    daily_Quest_Need_Value[i] = d.target;
    show_row(daily_Rows[i], d);
    const QuestRow& f = b.feat[i];
    feat_Quest_Level[i] = f.step;
    feat_Quest_Current_Value[i] = f.progress;
    feat_Quest_Need_Value[i] = f.target;
    feat_Quest_min_Value[i] = f.lower;
    show_row(feat_Rows[i], f);
  }
  show(daily_Tab_Notice, b.daily_mark);
  show(feat_Tab_Notice, b.feat_mark);
  show(quest_Menu_Notice, b.menu_mark());
}

// A claim pays through the shop's reward grant, whose save keeps the claim with the reward.
void Quest_Controller::claim_daily(int i) {
  Shop_Controller* shop = object().get<Shop_Controller>();
  Grant reward;
  // The shop is tested first: && then skips the claim when there is no shop to pay it, so the
  // claim is not used up for nothing. A refused claim pays nothing.
  if (shop && take_daily_claim(ac::store(), i, reward)) shop->Set_Effect_Earn_All_Gif(reward);
  // Runs after a refusal too, which brings a row that no longer matches the store up to date.
  Check_All_Quest();
}

// Follows the same steps as claim_daily(), with the feat list's own claim function. The board is
// read again afterwards, so the row shows its state after the claim.
void Quest_Controller::claim_feat(int i) {
  Shop_Controller* shop = object().get<Shop_Controller>();
  Grant reward;
  if (shop && take_feat_claim(ac::store(), i, reward)) shop->Set_Effect_Earn_All_Gif(reward);
  Check_All_Quest();
}

// Switches the lists, the tab buttons and the tab colours together, then refreshes both lists, the
// hidden one included.
void Quest_Controller::choose_tab(bool feat) {
  is_Feat_Tab = feat;
  show(daily_List, !feat);
  show(feat_List, feat);
  const std::pair<ac::Widget*, ac::Widget*> tabs[] = {{daily_Tab_Button, daily_Tab_Image}, {feat_Tab_Button, feat_Tab_Image}};
  for (size_t t = 0; t < 2; ++t) {
    // Place 0 is the daily tab and place 1 the feat tab. With `feat` false, t = 0 compares false
    // with false and is chosen; with `feat` true, t = 1 is.
    const bool chosen = (t == 1) == feat;
    // The chosen tab's button is switched off, so only the other tab can be pressed.
    if (tabs[t].first) tabs[t].first->interactable = !chosen;
    if (tabs[t].second) tabs[t].second->color = chosen ? kWhite : kGrey;
  }
  Check_All_Quest();
}

void Quest_Controller::On_Daily_Choose_Button() {
  choose_tab(false);
  // The tab has already changed by now, so without a hub only the sound is lost.
  if (MenuHub* hub = menu_hub(engine())) hub->Set_Audio_Sounds(1);
}

void Quest_Controller::On_Feat_Choose_Button() {
  choose_tab(true);
  if (MenuHub* hub = menu_hub(engine())) hub->Set_Audio_Sounds(1);
}

}  // namespace economy
