/*
 * Turns the store's error text and pending count into a player notice and a paced retry, resetting
 * both once either clears.
 */
#include "present/save_retry.h"

#include "platform/log.h"
#include "platform/store.h"

namespace ac::present {

void SaveRetry::step(Store& store) {
  const bool refused = !store.last_error().empty() && store.pending_count() > 0;
  if (!refused) {
    if (!notice_.empty()) log().info("The save that was refused has now been written.");
    notice_.clear();
    waited_ = 0;
    return;
  }
  notice_ = "Your progress could not be saved (" + printable_excerpt(store.last_error(), 80) +
            "). It is kept, and the game tries again.";
  // With every_ at 300, the first 299 refused steps return here and the 300th saves.
  if (++waited_ < every_) return;
  waited_ = 0;
  ++tries_;
  store.Save();
}

}  // namespace ac::present
