/*
 * Fills and places one reusable bubble with a unit's name, level and stars. doShow writes the
 * texts, attaches the bubble to the running scene if it has no parent and places it beside the
 * icon. onTouchMove then moves it while it is shown, and doHide detaches it, so the next doShow
 * joins whichever scene runs by then.
 */
#include "app/uitab/common/actorIcon/HeroInfoPopup.h"

#include <algorithm>

#include "app/common/IdRanges.h"
#include "app/common/LangM.h"
#include "app/uitab/common/text/MyLabel.h"
#include "app/props/heroprop.h"
#include "app/props/monsterprop.h"
#include "app/uitab/common/KitScene.h"

namespace orv::app {

using namespace engine;

HeroInfoPopup::HeroInfoPopup() {
  setAnchorPoint({0, 0});
  setContentSize({kWidth, kHeight});
  plate_ = ui::ImageView::create(kPlate);
  plate_->setScale9Enabled(true);
  plate_->setAnchorPoint({0, 0});
  plate_->setPosition(0, 0);
  plate_->setContentSize({kWidth, kHeight});
  addChild(plate_);
  LabelParams p;
  p.size = 22;
  p.color = Color3B{255, 210, 0};
  name_ = MyLabel::newOutline(p);
  name_->setAnchorPoint({0, 1});
  name_->setPosition(12, kHeight - 10);
  addChild(name_);
  LabelParams d;
  d.size = 18;
  detail_ = MyLabel::create(d);
  detail_->setAnchorPoint({0, 0});
  detail_->setPosition(12, 12);
  addChild(detail_);
}

std::shared_ptr<HeroInfoPopup> HeroInfoPopup::create() { return make<HeroInfoPopup>(); }

void HeroInfoPopup::doShow(Node& anchor, const HeroIconParams& params) {
  shownId_ = params.id;
  std::string name;
  if (params.id && idInRange(*params.id, HERO_MIN_ID, HERO_MAX_ID)) {
    if (const auto* row = props::heroprop().getProp(static_cast<int>(*params.id))) name = row->Name.pick();
  } else if (params.id && idInRange(*params.id, MONSTER_MIN_ID, MONSTER_MAX_ID)) {
    // A monster shows its own row's name, also a hero fought as a monster
    // (its row carries the hero's name, an elite form marked).
    if (const auto* row = props::monsterprop().getProp(static_cast<int>(*params.id))) name = row->Name.pick();
  }
  // An id outside both ranges, or one whose row is missing or has an empty name, shows as its
  // number, such as "#1234"; without an id the name is blank.
  if (name.empty()) name = params.id ? "#" + std::to_string(*params.id) : "";
  name_->setString(name);
  std::string detail;
  if (params.lvl) detail += getLangTxt("等级") + " " + *params.lvl;
  if (params.star) detail += (detail.empty() ? "" : "  ") + std::to_string(*params.star) + getLangTxt("星");
  detail_->setString(detail);

  if (!getParent()) {
    Scene* scene = runningScene();
    if (!scene) return;
    scene->addChild(ptr(), kDepth);
  }
  // Placing comes after attaching because placeBeside converts through the parent. The point is
  // the middle of the anchor's right edge.
  const Size s = anchor.getContentSize();
  placeBeside(anchor.convertToWorldSpace({s.width, s.height / 2}));
  setVisible(true);
}

void HeroInfoPopup::onTouchMove(std::optional<Vec2> worldPoint) {
  if (worldPoint && isShown()) placeBeside(*worldPoint);
}

void HeroInfoPopup::doHide() {
  setVisible(false);
  if (getParent()) removeFromParent();
}

void HeroInfoPopup::placeBeside(Vec2 world) {
  // Right of the point, kept on the screen.
  const Size screen = screenSize();
  // With a screen 1136 wide, a point at x 1000 would end the bubble at 1230, so it flips to the
  // left and starts at 770.
  float x = world.x + 10;
  if (x + kWidth > screen.width) x = world.x - 10 - kWidth;
  // The inner max keeps the upper bound from falling below 0 on a screen lower than the bubble,
  // which std::clamp does not allow.
  float y = std::clamp(world.y - kHeight / 2, 0.0f, std::max(0.0f, screen.height - kHeight));
  Node* parent = getParent();
  setPosition(parent ? parent->convertToNodeSpace({std::max(0.0f, x), y}) : Vec2{x, y});
}

}  // namespace orv::app
