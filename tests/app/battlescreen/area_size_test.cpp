// Skill-area pictures take the size of their area kind and range.
#include <gtest/gtest.h>

#include "app/uitab/uiBattle/BattleDefines.h"
#include "app/uitab/uiBattle/UIBFunc.h"
#include "engine/core/Node.h"

namespace orv::app {
namespace {

TEST(AreaSize, EachKindItsSize) {
  struct Case {
    int type;
    double range, w, h;
    bool uniform;
  };
  // The rect10 to rect30 kinds take the range as width and a fixed height, while abflyrect takes
  // it as height and has a fixed width. Kind 7 uses it for both sides. Kinds 4 and 0 treat it as a
  // radius, so 150 gives 300 by 300, and they alone are uniform here.
  for (const Case& c : {Case{bdef::SkillR_rect10, 300, 300, 100, false}, Case{bdef::SkillR_rect15, 300, 300, 150, false},
                        Case{bdef::SkillR_rect20, 300, 300, 200, false}, Case{bdef::SkillR_rect30, 300, 300, 300, false},
                        Case{bdef::SkillR_abflyrect, 120, 2272, 120, false}, Case{7, 250, 250, 250, false},
                        Case{4, 150, 300, 300, true}, Case{0, 150, 300, 300, true}}) {
    const auto s = UIBFunc::skillViewSize(c.type, c.range);
    EXPECT_EQ(s.width, c.w) << c.type;
    EXPECT_EQ(s.height, c.h) << c.type;
    EXPECT_EQ(s.uniform, c.uniform) << c.type;
  }
}

TEST(AreaSize, NodesAreScaledToIt) {
  auto node = engine::Node::create();
  UIBFunc::scaleSkillViewSize(4, 150, *node);  // no content: untouched
  EXPECT_FLOAT_EQ(node->getScaleX(), 1);
  node->setContentSize({100, 50});
  UIBFunc::scaleSkillViewSize(4, 150, *node);
  // The area is 300 by 300 and the node 100 by 50. A uniform kind uses the width's factor, 300 /
  // 100 = 3, on both axes, where the height alone would give 6.
  EXPECT_FLOAT_EQ(node->getScaleX(), 3);
  EXPECT_FLOAT_EQ(node->getScaleY(), 3);
  UIBFunc::scaleSkillViewSize(bdef::SkillR_rect20, 400, *node);
  // 400 / 100: the factor comes from the content size, so the earlier scale of 3 does not multiply
  // into it.
  EXPECT_FLOAT_EQ(node->getScaleX(), 4);
  EXPECT_FLOAT_EQ(node->getScaleY(), 4);  // 200 / 50

  // With 1 as last argument a rect kind gets the width 1136 whatever its range of 300; with 0, or
  // for kind 4, the range comes back unchanged.
  EXPECT_EQ(UIBFunc::ckRectWidth(bdef::SkillR_rect10, 300, 1), 1136);
  EXPECT_EQ(UIBFunc::ckRectWidth(bdef::SkillR_rect10, 300, 0), 300);
  EXPECT_EQ(UIBFunc::ckRectWidth(4, 300, 1), 300);
}

}  // namespace
}  // namespace orv::app
