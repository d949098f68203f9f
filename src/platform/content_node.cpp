/*
 * Walks parsed JSON one value at a time and turns each into a checked C++ value or a ContentError.
 * Every step down through at() or items() makes a new node holding the file name and a longer
 * path, such as bands, then bands[2], then bands[2].crit, so a failed check can say exactly where
 * it happened.
 */
#include "platform/content_node.h"

#include <cmath>

#include "platform/content.h"

namespace ac {

namespace {
// A value shown back in a message: short, whatever the file holds.
std::string shown(const nlohmann::json& j) {
  std::string s = j.dump();
  constexpr size_t kMost = 80;
  if (s.size() > kMost) s = s.substr(0, kMost) + "...";
  return s;
}
}  // namespace

// Keeps only a pointer to the JSON, so the value must outlive this node and every node taken from
// it.
ContentNode::ContentNode(const nlohmann::json& j, std::string file, std::string where)
    : j_(&j), file_(std::move(file)), where_(std::move(where)) {}

// Always throws, which lets callers use the value straight after their check without an else
// branch. The root node has an empty path, so its message names the file alone.
void ContentNode::fail(const std::string& what) const {
  if (where_.empty()) throw ContentError(file_ + ": " + what);
  throw ContentError(file_ + ": field '" + where_ + "' " + what);
}

bool ContentNode::has(const std::string& key) const { return j_->is_object() && j_->contains(key); }

ContentNode ContentNode::at(const std::string& key) const {
  if (!j_->is_object()) fail("must be an object");
  const std::string name = where_.empty() ? key : where_ + "." + key;
  auto it = j_->find(key);
  if (it == j_->end()) throw ContentError(file_ + ": missing field '" + name + "'");
  return ContentNode(*it, file_, name);
}

void ContentNode::only(std::initializer_list<const char*> known) const {
  if (!j_->is_object()) fail("must be an object");
  for (auto it = j_->begin(); it != j_->end(); ++it) {
    bool ok = false;
    for (const char* k : known) ok = ok || it.key() == k;
    if (ok) continue;
    std::string list;
    for (const char* k : known) list += (list.empty() ? "" : ", ") + std::string(k);
    // A node is built for the unknown field just so that fail() reports that field's path instead
    // of the parent's.
    ContentNode(*it, file_, where_.empty() ? it.key() : where_ + "." + it.key()).fail("is not a field here (" + list + ")");
  }
}

std::vector<ContentNode> ContentNode::items(int count) const {
  if (!j_->is_array()) fail(count >= 0 ? "must be a list of " + std::to_string(count) : "must be a list");
  // A negative count is ruled out first, since size_t(-1) would be a huge number no list could
  // match.
  if (count >= 0 && j_->size() != size_t(count))
    fail("has " + std::to_string(j_->size()) + " entries; it needs " + std::to_string(count));
  std::vector<ContentNode> out;
  for (size_t i = 0; i < j_->size(); ++i) out.emplace_back((*j_)[i], file_, where_ + "[" + std::to_string(i) + "]");
  return out;
}

int64_t ContentNode::whole(int64_t lo, int64_t hi) const {
  const std::string range = "must be a whole number from " + std::to_string(lo) + " to " + std::to_string(hi);
  // 3.0 is refused here: the JSON library stores it as a float, even though its value is whole.
  if (!j_->is_number_integer()) fail(range + ", got " + shown(*j_));
  // An unsigned value above the signed range is out of range, never wrapped.
  if (j_->is_number_unsigned() && j_->get<uint64_t>() > uint64_t(INT64_MAX)) fail(range + ", got " + shown(*j_));
  const int64_t v = j_->get<int64_t>();
  if (v < lo || v > hi) fail(range + ", got " + shown(*j_));
  return v;
}

float ContentNode::number(double lo, double hi) const {
  auto text = [](double d) {
    std::string s = nlohmann::json(d).dump();
    return s;
  };
  const std::string range = "must be a number from " + text(lo) + " to " + text(hi);
  if (!j_->is_number()) fail(range + ", got " + shown(*j_));
  const double v = j_->get<double>();
  // The range is checked in double, before the result is narrowed to float. NaN needs its own test
  // because it compares false with both bounds.
  if (!std::isfinite(v) || v < lo || v > hi) fail(range + ", got " + shown(*j_));
  return static_cast<float>(v);
}

std::string ContentNode::text() const {
  if (!j_->is_string() || j_->get<std::string>().empty()) fail("must be a text, got " + shown(*j_));
  return j_->get<std::string>();
}

// The root points into the json member, so json must stay declared before root.
ContentFile::ContentFile(const std::string& relative_path) : json(load_json(relative_path)), root(json, relative_path) {}

}  // namespace ac
