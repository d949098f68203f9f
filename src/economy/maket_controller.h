#pragma once
// `Maket_Controller`, on the menu's controller object: the market tab of the shop
// (content/screens/menu_market.json, built on the shop's market page). The shop's market tab
// opens it (`Set_Start_Maket_Per_Day`); the buy buttons and the redraw button answer here.
// The rules are economy/market.h.
#include <array>
#include <cstdint>

#include "economy/market.h"
#include "platform/object.h"
#include "platform/operations.h"
#include "platform/types.h"

namespace ac {
class LayoutWidgets;
class Widget;
}  // namespace ac

namespace economy {

class Maket_Controller : public ac::Component {
 public:
  static const ac::OpTable<Maket_Controller> operations;

  void bind(const ac::LayoutWidgets& ui);
  void on_create() override;

  // Sets up the nine slots and the redraw button: each opening of the market tab, and after a
  // redraw. Draws nine new goods when the day has none.
  void Set_Start_Maket_Per_Day();
  // The buy button of slot `mathang` (1 to 9).
  void Buy_Maket(int mathang);
  // Enables what the gems can pay, with the affordability colours; "5/5" and "Max" when no
  // redraw is left.
  void Check_Button_Maket();
  void Reset_Maket();

  bool is_Reset_Day = false;  // the day's nine slots are drawn
  int32_t number_Reset_Maket_Per_Day = 0;
  std::array<int32_t, kMarketSlots> value_Mathang_Store{};    // amount per slot
  std::array<int32_t, kMarketSlots> need_Game_Mathang_Store{};  // gem price per slot
  int32_t need_Gem_To_Reset_Maket = 0;
  MarketState shown;  // what the tab shows now

  struct Slot {
    ac::Widget* icon = nullptr;
    ac::Widget* amount = nullptr;
    ac::Widget* price = nullptr;
    ac::Widget* sale = nullptr;
    ac::Widget* sale_text = nullptr;
    ac::Widget* buy = nullptr;
    ac::GameObject* sold = nullptr;
  };
  std::array<Slot, kMarketSlots> slots{};
  ac::GameObject* maket_Canvas = nullptr;
  ac::Widget* reset_Counter_Text = nullptr;
  ac::Widget* reset_Button = nullptr;
  ac::Widget* reset_Price_Text = nullptr;
  ac::GameObject* reset_Gem_Icon = nullptr;

 private:
  void show_slots();
  std::array<ac::Vec2, kMarketSlots> icon_size{};  // each icon's box as laid out, before its good's scale
  Wallet* wallet() const;
};

}  // namespace economy
