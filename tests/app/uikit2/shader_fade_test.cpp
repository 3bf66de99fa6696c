// Shader effects over subtrees, the grey node, and the fade of a subtree
// whose nodes would otherwise multiply their fades.
#include <gtest/gtest.h>

#include "app/uitab/common/effect/FadeEffect.h"
#include "app/uitab/common/nodeGray.h"
#include "engine/nodes/Sprite.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"
#include "support/LogCapture.h"
#include "app/uikit2/Kit2Support.h"

namespace orv::app {
namespace {

using engine::ShaderState;

// Checks shader states and opacity fades on whole node trees, using the scene and the stepped
// clock of the fixture. The shader tests gather the state of a root and its descendants through
// statesOf and compare the list with one expected value, so a missed node and a wrong count both
// fail. The fade test steps time to the middle and past the end of a fade, then reads the
// displayed opacity at two depths.
class ShaderAndFade : public test::Kit2Fixture {};

// The root's own state is in the result: a layout with two children gives three entries.
std::vector<ShaderState> statesOf(engine::Node& root) {
  std::vector<engine::Node*> nodes;
  test::collectNodes(root, nodes);
  std::vector<ShaderState> out;
  for (auto* n : nodes) out.push_back(n->getShaderState());
  return out;
}

TEST_F(ShaderAndFade, GreyReachesImageAndLabelOfALayoutAndResetRestoresBoth) {
  auto layout = engine::ui::Layout::create();
  auto image = engine::ui::ImageView::create("res/common/texture/button/btn_1.png");
  auto label = engine::ui::Text::create("Go", "", 20);
  layout->addChild(image);
  layout->addChild(label);
  scene->addChild(layout);

  orv::test::LogCapture logs;
  MyShaderM->setEffect(layout.get(), "grey");  // a misspelt key
  EXPECT_TRUE(logs.contains("shader effect:grey not exit!"));
  EXPECT_EQ(statesOf(*layout), std::vector<ShaderState>(3, ShaderState::Normal));

  MyShaderM->setEffect(layout.get(), SHADERE_GRAY);
  EXPECT_EQ(image->getShaderState(), ShaderState::Gray);
  EXPECT_EQ(label->getShaderState(), ShaderState::Gray);
  // An unknown key must not act as a reset either, so the grey set just before has to survive it.
  MyShaderM->setEffect(layout.get(), "grey");  // still changes nothing
  EXPECT_EQ(image->getShaderState(), ShaderState::Gray);
  MyShaderM->resetDefault(layout.get());
  EXPECT_EQ(statesOf(*layout), std::vector<ShaderState>(3, ShaderState::Normal));

  // The comparison below is on the exact list of lines, so the messages of the misspelt keys must
  // go first.
  logs.clear();
  MyShaderM->setEffect(nullptr, SHADERE_GRAY);
  MyShaderM->resetDefault(nullptr);
  EXPECT_EQ(logs.lines(), (std::vector<std::string>{"MyShaderM.setEffect node is nil", "MyShaderM.setEffect node is nil"}));
}

TEST_F(ShaderAndFade, EveryKeyTintsAndGreyNodeReachesEveryDepth) {
  for (auto [key, state] : {std::pair{SHADERE_GRAY, ShaderState::Gray}, {SHADERE_CHILD, ShaderState::Child},
                            {SHADERE_BROWN, ShaderState::Brown}, {SHADERE_GRAY_A, ShaderState::GrayA},
                            {SHADERE_CHILD_A, ShaderState::ChildA}}) {
    auto n = engine::Node::create();
    n->addChild(engine::Sprite::create("res/none/a.png"));
    MyShaderM->setEffect(n.get(), key);
    EXPECT_EQ(statesOf(*n), std::vector<ShaderState>(2, state)) << key;
  }

  // Four levels, several children at each.
  auto root = engine::Node::create();
  // Holds raw pointers only; each node stays alive because its parent in the tree owns it, up to
  // root, which this test holds.
  std::vector<engine::Node*> level{root.get()};
  for (int depth = 0; depth < 4; ++depth) {
    std::vector<engine::Node*> next;
    for (auto* n : level)
      for (int i = 0; i < 3; ++i) {
        // Plain nodes at even depths and image views at odd ones, so the effect has to pass
        // through both kinds.
        auto c = depth % 2 ? engine::NodePtr(engine::ui::ImageView::create()) : engine::Node::create();
        n->addChild(c);
        next.push_back(c.get());
      }
    level = next;
  }
  nodeGray none;  // no node: nothing happens
  nodeGray grey(root.get());
  auto states = statesOf(*root);
  // The root plus 3, 9, 27 and 81 nodes, 121 in all.
  EXPECT_EQ(states.size(), 1u + 3 + 9 + 27 + 81);
  EXPECT_EQ(states, std::vector<ShaderState>(states.size(), ShaderState::Gray));
  MyShaderM->resetDefault(root.get());
  EXPECT_EQ(statesOf(*root), std::vector<ShaderState>(states.size(), ShaderState::Normal));
}

TEST_F(ShaderAndFade, FadeOfASubtreeIsHalfwayAtEveryDepthAndLeavesTheNodeItself) {
  // A widget tree: each widget passes its opacity on to its children.
  auto obj = engine::ui::Layout::create();
  auto child = engine::ui::Layout::create();
  auto grandchild = engine::ui::ImageView::create("res/common/texture/coin.png");
  child->addChild(grandchild);
  obj->addChild(child);
  scene->addChild(obj);

  // The fade runs on the descendants, not on obj. Halfway through 0.3 s the opacity is 255 * 0.5,
  // about 127; with child and grandchild both fading and cascading, the grandchild would show
  // about 127 * 127 / 255 = 63.
  FadeEffect().doObjFadeInOut({obj.get(), 0.3, "fadeOut"});
  stepFor(0.15);
  EXPECT_EQ(obj->getOpacity(), 255);
  EXPECT_EQ(obj->getNumberOfRunningActions(), 0u);
  EXPECT_NEAR(child->getDisplayedOpacity(), 127, 4);
  // Not a quarter (each fade multiplied by the one above it).
  EXPECT_NEAR(grandchild->getDisplayedOpacity(), 127, 4);
  // 0.35 s in total, past the end of the 0.3 s fade.
  stepFor(0.2);
  EXPECT_EQ(grandchild->getDisplayedOpacity(), 0);

  FadeEffect().doObjFadeInOut({obj.get(), 0.3, "fadeIn"});
  stepFor(0.15);
  EXPECT_NEAR(grandchild->getDisplayedOpacity(), 127, 4);
  stepFor(0.2);
  EXPECT_EQ(grandchild->getDisplayedOpacity(), 255);

  auto leaf = engine::ui::ImageView::create();
  scene->addChild(leaf);
  // Without children there is nothing to fade: the leaf gets no action, and its cascade flag and
  // opacity stay as they were.
  FadeEffect().doObjFadeInOut({leaf.get(), 0.3, "fadeOut"});
  FadeEffect().doObjFadeInOut({nullptr, 0.3, "fadeOut"});
  EXPECT_EQ(leaf->getNumberOfRunningActions(), 0u);
  EXPECT_TRUE(leaf->isCascadeOpacityEnabled());
  stepFor(0.4);
  EXPECT_EQ(leaf->getOpacity(), 255);
}

}  // namespace
}  // namespace orv::app
