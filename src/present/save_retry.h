#pragma once
// A save the disk refused (full, an I/O error at commit) is not dropped: its writes stay
// pending in the store, the player is told, and the save is tried again every few seconds of
// play until it lands. The store keeps the writes; this keeps asking.
#include <string>

namespace ac {
class Store;
}

namespace ac::present {

class SaveRetry {
 public:
  // Steps of 1/60 s between two tries.
  explicit SaveRetry(long every_steps = 5 * 60) : every_(every_steps) {}

  // After each game step: tries the save again when one failed and a try is due.
  void step(Store& store);
  // What the player is shown while a save is refused; empty once it landed.
  const std::string& notice() const { return notice_; }
  // How many times a refused save was tried again.
  int tries() const { return tries_; }

 private:
  long every_;
  long waited_ = 0;
  int tries_ = 0;
  std::string notice_;
};

}  // namespace ac::present
