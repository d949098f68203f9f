// The 3Vs3 squad strips as drawn: a real 3Vs3 fight read back from an offscreen window, with a
// member dead, a swap cooling down and the interlude. AURA_RELAY_SHOTS=DIR keeps the PNG files.
#include <cstdlib>
#include <string>

#include "core/fight_names.h"
#include "core/save_keys.h"
#include "fight_picture.h"
#include "modes/mode_3vs3_controller.h"

namespace {

class RelayPicture : public FightPicture {
 protected:
  RelayPicture() : FightPicture("AURA_RELAY_SHOTS") {}

  void SetUp() override {
    FightPicture::SetUp();
    set_up_team_fight();
  }

  // Mean brightness (0..765) over a widget's top-left quarter, clear of the death mark.
  int brightness(const ac::present::Image& img, const ac::Widget* w) {
    const ac::Widget::Rect r = w->screen_rect();
    long sum = 0, n = 0;
    for (float fx = 0.05f; fx < 0.25f; fx += 0.05f)
      for (float fy = 0.05f; fy < 0.25f; fy += 0.05f) {
        const ac::present::Px p = renderer.to_px({r.x + r.w * fx, r.y + r.h * fy});
        const uint32_t px = img.pixels[static_cast<size_t>(int(p.y) * img.width + int(p.x))];
        sum += int(px >> 16 & 255) + int(px >> 8 & 255) + int(px & 255);
        ++n;
      }
    return static_cast<int>(sum / n);
  }
};

TEST_F(RelayPicture, TheStripShowsADeadMemberGreyAndTheSwapLocksItsSlots) {
  open_and_start("Play_Game", game_mode::k3Vs3);
  bc->is_Begin_State_Boss_Ani = true;
  bc->time_Wait_Next_State = 1e6f;
  shot("relay-strip");
  // Member 1 falls: the interlude, then member 2 fights and member 1 shows grey.
  pc->Add_Death_Player();
  for (int i = 0; i < 400 && gc->relays_Started == 0; ++i) frames(1);
  frames(18);  // 0.3 s into the interlude: the banner
  shot("relay-next-round");
  frames(52);  // 1.15 s: the countdown runs
  shot("relay-interlude");
  frames(220);
  ASSERT_FALSE(gc->isLost_Win);
  bc->is_Begin_State_Boss_Ani = true;
  bc->time_Wait_Next_State = 1e6f;
  bc->time_Check_State = 0;
  const auto& slots = pc->widgets.squad;
  const ac::present::Image after = shot("relay-dead-member");
  EXPECT_LT(brightness(after, slots[1].icon) * 10, brightness(after, slots[0].icon) * 8)
      << "the dead member's picture is drawn darker than the living one's";
  ASSERT_TRUE(press("Player_Swif_3Vs3"));
  frames(10);
  shot("relay-swap");
  frames(30);
  ASSERT_EQ(pc->current_3Vs3_Player_Number, 3);
  EXPECT_TRUE(slots[0].lock->object().active());
  EXPECT_EQ(slots[0].lock_text->text, "4s");
}

}  // namespace
