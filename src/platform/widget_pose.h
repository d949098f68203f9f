#pragma once
// A picture made of widgets that an animation moves: the animator on the same object plays
// its pose onto the widgets under that object. A pose part names a widget under the object by
// its object's name, with or without the name of the posed object and "_" in front (the part
// "Flash" of "Fusion_Stage_1" moves "Fusion_Stage_1_Flash"), so one controller serves several
// pictures whose widgets have names of their own. A part's x and y move the widget by that
// many reference units from where its layout put it; sx and sy scale its size about its
// pivot, and below 1 fade it with what it holds (0 hides it); rot is not used. Widgets no part
// names stay as their layout made them. Looks only: nothing here decides anything.
#include <string>
#include <vector>

#include "platform/object.h"
#include "platform/types.h"

namespace ac {

class Widget;

class WidgetPose : public Component {
 public:
  void after_frame() override;

 private:
  struct Piece {
    std::string part;
    Widget* widget = nullptr;  // null: no widget of that name under the object
    Vec2 position, size;       // as laid out
  };
  Piece& piece(const std::string& part);
  std::vector<Piece> pieces_;
};

}  // namespace ac
