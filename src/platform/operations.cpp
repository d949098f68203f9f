/*
 * Holds the program-wide record of operation names, which content is checked against. Tables
 * declare their names into it, and played_by() adds which classes sit on the objects that play a
 * controller. unanswered() joins the two: it looks up the controller's players, then asks each
 * player's classes whether one accepts the operation. Nothing here runs an operation.
 */
#include "platform/operations.h"

#include <algorithm>
#include <map>

#include "platform/content.h"

namespace ac {
namespace {

struct Player {
  std::string what;
  std::vector<std::string> kinds;
};

// The flat set serves known() for plain and qualified names; the other two maps are keyed by class
// and by controller.
struct Registry {
  std::set<std::string> names;
  std::map<std::string, OpNames> kinds;
  std::map<std::string, std::vector<Player>> players;
};

// Filled while static objects are constructed, before main; a function-local static is ready
// whichever file's statics come first.
Registry& registry() {
  static Registry r;
  return r;
}

bool contains(const std::vector<std::string>& v, const std::string& s) {
  return std::find(v.begin(), v.end(), s) != v.end();
}

std::string joined(const std::vector<std::string>& v) {
  std::string out;
  for (const std::string& s : v) out += (out.empty() ? "" : ", ") + s;
  return out;
}

}  // namespace

bool OpNames::answers(const std::string& op) const { return contains(answered, op); }
bool OpNames::accepts(const std::string& op) const { return answers(op) || contains(later, op); }

void OperationNames::declare(OpNames n) {
  Registry& r = registry();
  for (const std::string& s : n.answered) {
    r.names.insert(s);
    r.names.insert(n.kind + "." + s);  // the name qualified with its class (GameObject ops)
  }
  // Names answered later go in plain only, without the qualified form.
  for (const std::string& s : n.later) r.names.insert(s);
  std::string kind = n.kind;
  // A second table for the same class replaces this record, while the names it added to the flat
  // set stay.
  r.kinds[kind] = std::move(n);
}

void OperationNames::declare(const std::string& name) { registry().names.insert(name); }

bool OperationNames::known(const std::string& name) { return registry().names.count(name) != 0; }

const std::set<std::string>& OperationNames::all() { return registry().names; }

// The pointer stays good while other classes are declared, as a std::map does not move its
// entries.
const OpNames* OperationNames::of(const std::string& kind) {
  auto& k = registry().kinds;
  auto it = k.find(kind);
  return it == k.end() ? nullptr : &it->second;
}

// The same description again replaces its classes; a new one adds another player that must answer
// too.
void OperationNames::played_by(const std::string& controller, const std::string& what, std::vector<std::string> kinds) {
  auto& list = registry().players[controller];
  for (Player& p : list)
    if (p.what == what) {
      p.kinds = std::move(kinds);
      return;
    }
  list.push_back({what, std::move(kinds)});
}

std::string OperationNames::unanswered(const std::string& controller, const std::string& op) {
  const auto& players = registry().players;
  auto it = players.find(controller);
  if (it == players.end()) return known(op) ? "" : "unknown operation " + ac::quoted_text(op);
  // Every object that lacks it, in a fixed order whichever file declared its players first.
  std::vector<std::string> lacking;
  for (const Player& p : it->second) {
    bool answered = false;
    for (const std::string& kind : p.kinds) {
      const OpNames* n = of(kind);
      // A class without a table is reported at once, even when an earlier class of this player
      // accepts the operation.
      if (!n) return "no table of operations for " + kind + ", which " + p.what + " carries";
      answered = answered || n->accepts(op);
    }
    // One accepting class is enough for a player, but each player needs its own.
    if (!answered) lacking.push_back(p.what + " (" + joined(p.kinds) + ")");
  }
  if (lacking.empty()) return "";
  std::sort(lacking.begin(), lacking.end());
  std::string why = "operation " + ac::quoted_text(op) + " is answered by nothing on " + lacking[0];
  // Two players lacking it read as "on a (X), nor on b (Y)".
  for (size_t i = 1; i < lacking.size(); ++i) why += ", nor on " + lacking[i];
  return why;
}

}  // namespace ac
