// Any bytes as the saved date texts (the day start, the last spin, the daily gift): the daily
// check, the spin timer and the date reader take them as a date or as the first date with a log
// line; they never crash, and a date they write back reads again.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "core/save_keys.h"
#include "economy/time_controller.h"
#include "platform/clock.h"
#include "platform/log.h"
#include "platform/store.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool quiet = [] {
    ac::log().set_level(spdlog::level::off);
    return true;
  }();
  (void)quiet;
  const std::string text(reinterpret_cast<const char*>(data), size);
  auto store = ac::Store::in_memory();
  for (const char* key : {save_keys::LOGIN_GAME_TIME, save_keys::DATE_SPIN_PER_DAY, save_keys::DATE_UNLOCK_GIF_PER_DAY})
    store->SetString(key, text);
  const bool readable = ac::is_date_text(text);
  const ac::DateTime read = ac::date_from_text(text);
  if (readable && ac::date_from_text(text).ticks() != read.ticks()) std::abort();
  const ac::DateTime now(2027, 1, 5, 12, 30, 0, ac::DateTime::Kind::local);
  economy::saved_day_start(*store);
  economy::daily_check(*store, now);
  const ac::DateTime last_spin = ac::read_saved_date(*store, save_keys::DATE_SPIN_PER_DAY);
  economy::spin_timer(last_spin, now);
  // What the check wrote reads back as a date.
  if (!ac::is_date_text(store->GetString(save_keys::LOGIN_GAME_TIME))) std::abort();
  return 0;
}
