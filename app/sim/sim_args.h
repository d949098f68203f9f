#pragma once
// Small option parser shared by the fight and inspect commands.
#include <optional>
#include <string>
#include <vector>

namespace sim {

class Args {
 public:
  explicit Args(std::vector<std::string> a) : a_(std::move(a)) {}
  std::optional<std::string> take(const std::string& name) {
    for (size_t i = 0; i < a_.size(); ++i)
      if (a_[i] == name) {
        if (i + 1 >= a_.size()) {
          err_ += name + " needs a value\n";
          a_.erase(a_.begin() + static_cast<long>(i));
          return std::nullopt;
        }
        std::string v = a_[i + 1];
        a_.erase(a_.begin() + static_cast<long>(i), a_.begin() + static_cast<long>(i) + 2);
        return v;
      }
    return std::nullopt;
  }
  std::optional<long long> take_int(const std::string& name) {
    auto v = take(name);
    if (!v) return std::nullopt;
    try {
      size_t used = 0;
      long long n = std::stoll(*v, &used);
      if (used == v->size()) return n;
    } catch (...) {
    }
    err_ += name + " needs a whole number, got '" + *v + "'\n";
    return std::nullopt;
  }
  // What is left once the options were taken (positional words).
  const std::vector<std::string>& rest() const { return a_; }
  bool rest_empty() const { return a_.empty(); }
  bool ok() const { return err_.empty(); }
  const std::string& error() const { return err_; }

 private:
  std::vector<std::string> a_;
  std::string err_;
};

}  // namespace sim
