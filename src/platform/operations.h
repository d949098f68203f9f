#pragma once
// Operations by name: each component class keeps one table of {name, member} entries, which
// both declares the names (content is checked against them when it loads) and registers them
// on the component's object when it is created (animation events, buttons and scheduled calls
// run them). A name is written once, in that table.
//
//   // in the header, inside the class:
//   static const ac::OpTable<Boss_Controller> operations;
//   // in the .cpp:
//   const ac::OpTable<Boss_Controller> Boss_Controller::operations{"Boss_Controller", {
//       {"End_Hurt_Ani", ac::member<&Boss_Controller::End_Hurt_Ani>},
//       {"Add_Sound", [](Boss_Controller& b, const ac::OpArg& a) { b.play(a.i); }},
//   }};
//   // in on_create():
//   register_ops(operations);
//
// A member takes no argument, an int (the argument's int), a float, a string or the whole OpArg.
#include <functional>
#include <initializer_list>
#include <set>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace ac {

// The argument an animation event or a button hands to an operation. Animation events carry
// an int, a float and a string at once; an operation reads the one it needs.
struct OpArg {
  int i = 0;
  float f = 0;
  std::string s;
};

using Operation = std::function<void(const OpArg&)>;

// Marks a member function as a table entry's answer: ac::member<&Class::Function>.
template <auto M>
struct Member {};
template <auto M>
inline constexpr Member<M> member{};

namespace detail {
template <class T>
struct member_arg;
template <class R, class B>
struct member_arg<R (B::*)()> {
  using type = void;
};
template <class R, class B, class A>
struct member_arg<R (B::*)(A)> {
  using type = std::remove_cvref_t<A>;
};

template <class C, auto M>
void call_member(C& self, const OpArg& a) {
  using A = typename member_arg<decltype(M)>::type;
  if constexpr (std::is_void_v<A>)
    (self.*M)();
  else if constexpr (std::is_same_v<A, int>)
    (self.*M)(a.i);
  else if constexpr (std::is_same_v<A, float>)
    (self.*M)(a.f);
  else if constexpr (std::is_same_v<A, std::string>)
    (self.*M)(a.s);
  else
    (self.*M)(a);
}
}  // namespace detail

// One entry: the name and what answers it. An answer may also be given the name it was called
// by, for tables whose names come from a list (one operation per sound cue).
template <class C>
struct Op {
  using Run = void (*)(C&, const OpArg&);
  using RunNamed = void (*)(C&, const OpArg&, std::string_view name);

  Op(std::string_view n, Run r) : name(n), run(r) {}
  Op(std::string_view n, RunNamed r) : name(n), run_named(r) {}
  template <auto M>
  Op(std::string_view n, Member<M>) : name(n), run(&detail::call_member<C, M>) {}

  std::string_view name;
  Run run = nullptr;
  RunNamed run_named = nullptr;

  Operation bind(C& self) const {
    if (run) return [run = run, s = &self](const OpArg& a) { run(*s, a); };
    return [run = run_named, s = &self, n = name](const OpArg& a) { run(*s, a, n); };
  }
};

// What one component class answers, as content validation sees it.
struct OpNames {
  std::string kind;                 // the class, as errors name it
  std::vector<std::string> answered;
  // Called by content already and answered once the part of the game they belong to exists.
  // Content may call them (a call logs that nothing answers it); they are listed, not silent.
  std::vector<std::string> later;

  bool answers(const std::string& op) const;
  bool accepts(const std::string& op) const;  // answered or answered later
};

// Every component class's names, gathered before main from the tables, and the classes on the
// objects that play each animation controller.
class OperationNames {
 public:
  // Adds one class's names (its table does this when the program starts).
  static void declare(OpNames names);
  // A single name that something answers without a table (a stand-in in a tool or a test).
  static void declare(const std::string& name);
  // Whether any class declares the name (answered or answered later).
  static bool known(const std::string& name);
  static const std::set<std::string>& all();
  // The names of one class; null when no table of that name exists.
  static const OpNames* of(const std::string& kind);

  // Objects described as `what` (for errors: "the player's fighter") play the animation
  // controller `controller` and carry components of the classes `kinds`. Every event of that
  // controller must be answered by one of those classes.
  static void played_by(const std::string& controller, const std::string& what, std::vector<std::string> kinds);

  // Empty when every object that plays `controller` answers `op` (a controller nobody declared
  // as played is checked against all names); otherwise why not, for a content error.
  static std::string unanswered(const std::string& controller, const std::string& op);
};

// A component class's table of operations; constructing it (as a static member) declares the
// names, Component::register_ops puts them on the object.
template <class C>
class OpTable {
 public:
  OpTable(std::string kind, std::vector<Op<C>> ops, std::initializer_list<std::string_view> later = {})
      : ops_(std::move(ops)) {
    OpNames n;
    n.kind = std::move(kind);
    for (const Op<C>& op : ops_) n.answered.emplace_back(op.name);
    for (std::string_view l : later) n.later.emplace_back(l);
    names_ = n;
    OperationNames::declare(std::move(n));
  }
  const std::vector<Op<C>>& ops() const { return ops_; }
  const OpNames& names() const { return names_; }

 private:
  std::vector<Op<C>> ops_;
  OpNames names_;
};

// Declares that objects described as `what` play `controller` and carry the classes `kinds`
// (static objects next to the code that builds those objects).
struct PlayedBy {
  PlayedBy(const std::string& controller, const std::string& what, std::vector<std::string> kinds) {
    OperationNames::played_by(controller, what, std::move(kinds));
  }
};

}  // namespace ac
