/*
 * Puts the hero's name and quality step, in the tier's colour, on the header's name plate and sets
 * the career pictures. create builds the line once and adds it to the panel; setNameData then
 * refreshes it for each hero. The layout's nodes are held weakly and tested at each use, and the
 * labels fall back to the line itself when their panel is missing.
 */
#include "app/uitab/heroAttr/UIHeroDetail/heroName.h"

#include <algorithm>

#include "app/models/Hero.h"
#include "app/models/HeroM.h"
#include "app/props/heroprop.h"
#include "app/uitab/common/text/MyLabel.h"
#include "app/uitab/handbook/heroDetail/HeroNameM.h"
#include "base/Log.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"

namespace orv::app {

using namespace engine;

namespace {

// Empty when the name isn't found or the node isn't a T, so callers test the locked pointer.
template <class T>
std::weak_ptr<T> heroNameNode(ui::Widget& from, const char* name) {
  auto* t = dynamic_cast<T*>(from.seekByName(name));
  if (!t) return {};
  return std::static_pointer_cast<T>(t->shared_from_this());
}

}  // namespace

// Ownership is shared: the panel holds the line as a child and the caller gets a pointer of its
// own.
std::shared_ptr<heroName> heroName::create(ui::Widget& basePanel) {
  auto n = make<heroName>();
  n->init(basePanel);
  basePanel.addChild(n, 5);
  return n;
}

void heroName::init(ui::Widget& basePanel) {
  setContentSize({kWidth, kHeight});
  setPosition(kX, kY);
  careerBg_ = heroNameNode<ui::ImageView>(basePanel, "Image_career_bg");
  career_ = heroNameNode<ui::ImageView>(basePanel, "Image_career");
  plate_ = heroNameNode<ui::ImageView>(basePanel, "Image_hero_name_bg");
  panel_ = heroNameNode<ui::Widget>(basePanel, "Panel_hero_name");
  LabelParams np;
  np.size = kNameSize;
  name_ = MyLabel::newOutline(np);
  // Anchored at the lower left, so the step can be placed at the name's width.
  name_->setAnchorPoint({0, 0});
  LabelParams sp;
  sp.size = kStepSize;
  colorNum_ = MyLabel::newOutline(sp);
  colorNum_->setAnchorPoint({0, 0});
  // Without the layout's panel the labels stand on the line itself.
  ui::Widget* host = panel_.lock().get();
  if (!host) {
    logError("heroName: the header lacks Panel_hero_name; the name stands on its own line");
    host = this;
  }
  host->addChild(name_, 1);
  host->addChild(colorNum_, 1);
}

void heroName::setNameData(const Hero& hero) {
  const int id = hero.getData().id;
  // Without the manager or an entry for this id, the career pictures stay as they were.
  if (auto icons = HeroM ? HeroM->getHeroTypeIconAndBgID(id) : std::nullopt) {
    if (auto bg = careerBg_.lock()) bg->loadTexture("res/common/texture/" + icons->background);
    if (auto icon = career_.lock()) icon->loadTexture("res/common/texture/" + icons->icon);
  }
  const int code = hero.getData().color;
  // The tens of the quality code are the tier and the units the step: 23 is tier 2 with "+3", 20
  // is tier 2 with no step shown. A tier without a colour is drawn white.
  const Color3B tier = HeroNameM::tierColor(code / 10).value_or(Color3B::white());
  const Color4B colour{tier.r, tier.g, tier.b, 255};
  name_->setString(hero.getProp().Name.pick());
  name_->setTextColor(colour);
  const int step = code % 10;
  colorNum_->setString(step == 0 ? std::string() : "+" + std::to_string(step));
  colorNum_->setTextColor(colour);
  const Size nameSize = name_->getContentSize();
  // Step 0 counts as no width, whatever an empty label measures, so the name is centred alone.
  const Size stepSize = step == 0 ? Size{0, 0} : colorNum_->getContentSize();
  colorNum_->setPosition(nameSize.width, 0);
  if (auto panel = panel_.lock(); panel && plate_.lock()) {
    auto plate = plate_.lock();
    // Centred on the plate's face, wherever the layout anchors the plate.
    const Size ps = plate->getContentSize();
    const Vec2 anchor = plate->getAnchorPoint();
    // The plate's lower left corner, found by taking off the anchor's share. A plate 180 wide,
    // anchored at its middle at x 200, has its corner at 110; a name of 80 and a step of 20 then
    // put the panel at 110 + 80 / 2 = 150.
    const Vec2 corner{plate->getPositionX() - anchor.x * ps.width, plate->getPositionY() - anchor.y * ps.height};
    panel->setPosition(corner.x + (ps.width - nameSize.width - stepSize.width) / 2,
                       corner.y + (ps.height - nameSize.height) / 2);
    // The layout's panel is a point to place by; it takes the line's size.
    panel->setContentSize({nameSize.width + stepSize.width, std::max(nameSize.height, stepSize.height)});
  }
}

}  // namespace orv::app
