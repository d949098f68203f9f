// A text set through Widget::show is written again only when what it shows changes, or when
// something else wrote the text since.
#include <gtest/gtest.h>

#include <string>

#include "platform/widgets.h"

namespace {

TEST(WidgetShownText, IsWrittenOnlyWhenWhatItShowsChanges) {
  ac::Widget w;
  int made = 0;
  auto seconds = [&](int s) {
    w.show(s, [&] {
      ++made;
      return std::to_string(s) + "s";
    });
  };
  seconds(5);
  EXPECT_EQ(w.text, "5s");
  for (int i = 0; i < 59; ++i) seconds(5);  // a second's frames showing the same value
  EXPECT_EQ(made, 1);
  seconds(4);
  EXPECT_EQ(w.text, "4s");
  EXPECT_EQ(made, 2);
  // Written otherwise (a reset, another piece of the screen): the next show writes it again,
  // even for the value it showed before.
  w.text = "";
  seconds(4);
  EXPECT_EQ(w.text, "4s");
  EXPECT_EQ(made, 3);
}

}  // namespace
