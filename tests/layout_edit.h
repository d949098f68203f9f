#pragma once
// Breaking a screen layout one piece at a time, for the tests of a screen's start-up check.
#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/content.h"
#include "platform/screen_layout.h"

// The message `check` gives for the layout `j` read as `file`; "" when it passes.
inline std::string layout_error_of(const nlohmann::json& j, const std::string& file,
                                   void (*check)(const ac::ScreenLayout&)) {
  try {
    check(ac::ScreenLayout::parse(j, file));
  } catch (const ac::ContentError& err) {
    return err.what();
  }
  return "";
}

// A copy of `good` with `edit(list, it)` applied to the widget named `name` wherever it sits in
// the tree (`list` is the array holding it); the test fails when no widget has that name.
template <class Edit>
nlohmann::json edited_layout(const nlohmann::json& good, const std::string& name, Edit edit) {
  nlohmann::json j = good;
  std::function<bool(nlohmann::json&)> walk = [&](nlohmann::json& list) {
    for (auto it = list.begin(); it != list.end(); ++it) {
      if ((*it)["name"] == name) {
        edit(list, it);
        return true;
      }
      if (it->contains("children") && walk((*it)["children"])) return true;
    }
    return false;
  };
  EXPECT_TRUE(walk(j["widgets"])) << name;
  return j;
}

// Takes the widget out of its list.
inline void erase_widget(nlohmann::json& list, nlohmann::json::iterator it) { list.erase(it); }
