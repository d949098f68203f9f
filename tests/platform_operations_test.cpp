// Operation tables: one {name, member} table per component class declares its names and puts
// them on the object, and an animation controller is checked against the classes on the
// objects that play it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/animation.h"
#include "platform/content.h"
#include "platform/engine.h"
#include "platform/widgets.h"

using namespace ac;
using nlohmann::json;

namespace {

// A component whose members take each kind of argument an operation can hand over.
struct Answers : Component {
  std::vector<std::string> calls;
  static const OpTable<Answers> operations;
  void on_create() override { register_ops(operations); }

  void none() { calls.push_back("none"); }
  void whole(int n) { calls.push_back("int " + std::to_string(n)); }
  void real(float x) { calls.push_back("float " + std::to_string(x)); }
  void text(const std::string& s) { calls.push_back("string " + s); }
  void all(const OpArg& a) { calls.push_back("all " + std::to_string(a.i) + " " + a.s); }
  bool returns() {
    calls.push_back("returns");
    return true;
  }
  static void named(Answers& self, const OpArg&, std::string_view op) { self.calls.push_back("named " + std::string(op)); }
};

const OpTable<Answers> Answers::operations{
    "Answers",
    {
        {"Ops_None", member<&Answers::none>},
        {"Ops_Int", member<&Answers::whole>},
        {"Ops_Float", member<&Answers::real>},
        {"Ops_String", member<&Answers::text>},
        {"Ops_All", member<&Answers::all>},
        {"Ops_Returns", member<&Answers::returns>},
        {"Ops_Named_A", &Answers::named},
        {"Ops_Named_B", &Answers::named},
        {"Ops_Lambda", [](Answers& self, const OpArg& a) { self.calls.push_back("lambda " + std::to_string(a.i)); }},
    },
    {"Ops_Later"}};

struct Other : Component {
  static const OpTable<Other> operations;
  void on_create() override { register_ops(operations); }
};
const OpTable<Other> Other::operations{"Other", {{"Ops_Other", [](Other&, const OpArg&) {}}}};

// Two classes answering one name, as the music and the sound toggles both answer OnMusic.
template <int N>
struct Toggle : Component {
  int flips = 0;
  static const OpTable<Toggle> operations;
  void on_create() override { register_ops(operations); }
};
template <>
const OpTable<Toggle<1>> Toggle<1>::operations{"Toggle_One", {{"Ops_Flip", [](Toggle<1>& t, const OpArg&) { ++t.flips; }}}};
template <>
const OpTable<Toggle<2>> Toggle<2>::operations{"Toggle_Two", {{"Ops_Flip", [](Toggle<2>& t, const OpArg&) { ++t.flips; }}}};

// "ops_fixture" plays on two kinds of object; "ops_shared" on one that carries both classes.
const PlayedBy kFirst{"ops_fixture", "the first object", {"Answers"}};
const PlayedBy kSecond{"ops_fixture", "the second object", {"Answers", "Other"}};
const PlayedBy kShared{"ops_shared", "the shared object", {"Answers", "Other"}};
const PlayedBy kMissing{"ops_missing", "a misbuilt object", {"Nobody_Has_This_Table"}};

json controller_calling(const std::string& op) {
  json j = json::parse(R"({"default": "A", "states": {"A": {"clip": {"length": 1, "events": [{"t": 0.5}]}}}})");
  j["states"]["A"]["clip"]["events"][0]["op"] = op;
  return j;
}

std::string load_error(const std::string& controller, const std::string& op) {
  try {
    AnimatorController::parse(controller_calling(op), controller + ".json", controller);
  } catch (const ContentError& e) {
    return e.what();
  }
  return "";
}

}  // namespace

TEST(Operations, ATableAnswersEveryNameWithTheArgumentItsMemberTakes) {
  Engine e;
  GameObject& o = e.create("o");
  auto& a = o.add<Answers>();
  e.start_pending();
  OpArg arg;
  arg.i = 3;
  arg.f = 1.5f;
  arg.s = "x";
  for (const char* op : {"Ops_None", "Ops_Int", "Ops_Float", "Ops_String", "Ops_All", "Ops_Returns", "Ops_Named_A",
                         "Ops_Named_B", "Ops_Lambda"})
    o.call(op, arg);
  EXPECT_EQ(a.calls, (std::vector<std::string>{"none", "int 3", "float 1.500000", "string x", "all 3 x", "returns",
                                               "named Ops_Named_A", "named Ops_Named_B", "lambda 3"}));
  // A name answered later is declared, not registered.
  EXPECT_FALSE(o.has_op("Ops_Later"));
  EXPECT_TRUE(OperationNames::known("Ops_Later"));
  EXPECT_TRUE(OperationNames::known("Ops_Named_B"));
  const OpNames* names = OperationNames::of("Answers");
  ASSERT_NE(names, nullptr);
  EXPECT_EQ(names->answered.size(), Answers::operations.ops().size());
}

TEST(Operations, ANameTwoClassesShareIsCalledByItsQualifiedName) {
  Engine e;
  GameObject& o = e.create("controller");
  auto& one = o.add<Toggle<1>>();
  auto& two = o.add<Toggle<2>>();
  auto& a = o.add<Answers>();
  e.start_pending();

  o.call("Toggle_One.Ops_Flip");
  EXPECT_EQ(one.flips, 1);
  EXPECT_EQ(two.flips, 0);
  o.call("Ops_Flip");  // the plain name: the class that registered it last
  EXPECT_EQ(two.flips, 1);
  EXPECT_EQ(o.op_kind("Ops_Flip"), "Toggle_Two");
  // A name one class answers alone works both ways and knows its class.
  o.call("Ops_None");
  o.call("Answers.Ops_None");
  EXPECT_EQ(a.calls, (std::vector<std::string>{"none", "none"}));
  EXPECT_EQ(o.op_kind("Ops_None"), "Answers");
  EXPECT_TRUE(OperationNames::known("Toggle_One.Ops_Flip"));
  EXPECT_FALSE(OperationNames::known("Toggle_One.Ops_None"));

  // A button is found by the name qualified with the class that answers its plain name.
  Widget& plain = make_button(e, {.name = "plain", .target = &o, .op = "Ops_None"});
  Widget& shared = make_button(e, {.name = "shared", .target = &o, .op = "Toggle_One.Ops_Flip"});
  EXPECT_TRUE(plain.runs("Answers.Ops_None"));
  EXPECT_FALSE(plain.runs("Toggle_One.Ops_None"));
  EXPECT_TRUE(shared.runs("Toggle_One.Ops_Flip"));
  EXPECT_FALSE(shared.runs("Toggle_Two.Ops_Flip"));
  EXPECT_FALSE(shared.runs("Ops_Flip"));
  ASSERT_TRUE(press_button(e, "Toggle_One.Ops_Flip"));
  EXPECT_EQ(one.flips, 2);
  EXPECT_EQ(two.flips, 1);
}

TEST(Operations, AControllerIsCheckedAgainstEveryObjectThatPlaysIt) {
  // Answered on both objects, or answered later: loads.
  EXPECT_EQ(load_error("ops_fixture", "Ops_Int"), "");
  EXPECT_EQ(load_error("ops_fixture", "Ops_Later"), "");
  // Answered on the second object only: the first one names the gap.
  EXPECT_EQ(load_error("ops_fixture", "Ops_Other"),
            "ops_fixture.json: states.A.clip.events[0].op: operation 'Ops_Other' is answered by nothing on the first "
            "object (Answers)");
  // One object carrying both classes answers either class's names.
  EXPECT_EQ(load_error("ops_shared", "Ops_Other"), "");
  EXPECT_EQ(load_error("ops_shared", "Ops_None"), "");
  // A class without a table is an error too, not a pass.
  EXPECT_NE(load_error("ops_missing", "Ops_None").find("no table of operations for Nobody_Has_This_Table"),
            std::string::npos);
  // A controller no object is declared to play is checked against every declared name.
  EXPECT_EQ(load_error("ops_nobody", "Ops_Other"), "");
  EXPECT_EQ(load_error("ops_nobody", "Ops_Nope"), "ops_nobody.json: states.A.clip.events[0].op: unknown operation 'Ops_Nope'");
}
