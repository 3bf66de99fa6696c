/*
 * Puts a tappable reward chest on screen and asks the server for its contents. The chest is a copy
 * of a panel in the screen's layout, or a plain set of pictures if that cannot be used. Both ways
 * end in the same three pointers for box, glow and arrow, to which the touch handler and the
 * endless animations are attached. A tap chooses its request by whether the chest comes from a rob
 * or from a mine of one's own.
 */
#include "app/uitab/mine/mineInfo/mineAward.h"

#include <utility>

#include "app/Audio.h"
#include "app/UIControl.h"
#include "app/models/mine/MineRequests.h"
#include "app/uitab/mine/UIMineController.h"
#include "base/Log.h"
#include "engine/actions/Actions.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "platform/JsonFields.h"

namespace orv::app::mineUi {

using namespace engine;

namespace {

constexpr Size kChestSize{220, 240};

}  // namespace

mineAward::mineAward(std::weak_ptr<UIControl> uiC, const nlohmann::json& data) : uiC_(std::move(uiC)) {
  if (data.is_object()) {
    // An index that cannot be read in this range leaves the chest without one, which onBoxTap()
    // checks before asking. A value of isPlunder that is not a boolean is ignored.
    if (auto it = data.find("Idx"); it != data.end()) ownIdx_ = platform::intValue(*it, 0, INT64_MAX / 2);
    if (auto it = data.find("isPlunder"); it != data.end() && it->is_boolean()) isPlunder_ = it->get<bool>();
  }
}

std::shared_ptr<mineAward> mineAward::create(ui::Widget* layoutRoot, const nlohmann::json& data,
                                             std::weak_ptr<UIControl> uiC) {
  auto award = make<mineAward>(std::move(uiC), data);
  // build() uses shared_from_this(), so it has to follow make() and cannot be part of the
  // constructor.
  award->build(layoutRoot);
  return award;
}

void mineAward::build(ui::Widget* layoutRoot) {
  setAnchorPoint({0.5f, 0.5f});
  auto* tpl = layoutRoot ? layoutRoot->seekByNameAs<ui::Widget>(UIMineController::kAwardLayer) : nullptr;
  // The template is cloned and not moved, so the layout keeps its own and another chest can be
  // made from it.
  if (tpl) panel_ = std::dynamic_pointer_cast<ui::Widget>(tpl->clone());
  if (panel_) {
    // The panel's parts stand around its centre, which becomes the chest's.
    setContentSize(panel_->getContentSize());
    panel_->setVisible(true);
    panel_->setAnchorPoint({0, 0});
    panel_->setPosition(0, 0);
    addChild(panel_);
    // These are borrowed pointers into the tree under this node, which owns the parts. Glow and
    // arrow may be null here, but a missing box leads to the fallback below.
    box_ = panel_->seekByNameAs<ui::Widget>("award_box");
    glow_ = panel_->seekByNameAs<ui::Widget>("box_effect");
    arrow_ = panel_->seekByNameAs<ui::Widget>("award_arrow");
  }
  if (!box_) {
    logError("mine chest: the screen's layout lacks %s with award_box; a plain box stands in",
             UIMineController::kAwardLayer);
    setContentSize(kChestSize);
    auto glow = ui::ImageView::create("res/uitab/uiMine/textures/box_effect.png");
    auto box = ui::Button::create("res/uitab/uiMine/textures/award_box.png");
    auto arrow = ui::ImageView::create("res/common/texture/arrow_select.png");
    // The centre of the 220 by 240 area is (110, 120), which puts the arrow at (110, 220).
    const Vec2 c{kChestSize.width / 2, kChestSize.height / 2};
    glow->setPosition(c);
    box->setPosition(c);
    arrow->setPosition(c.x, c.y + 100);
    addChild(glow, 0);
    addChild(box, 1);
    addChild(arrow, 2);
    glow_ = glow.get();
    box_ = box.get();
    arrow_ = arrow.get();
  }
  box_->setTouchEnabled(true);
  // The box belongs to this node and its handler belongs to the box, so a shared pointer in the
  // handler would form a ring that keeps the chest alive.
  std::weak_ptr<mineAward> weak = std::static_pointer_cast<mineAward>(shared_from_this());
  box_->addTouchEventListener([weak](ui::Widget&, ui::TouchEventType t) {
    if (auto me = weak.lock(); me && t == ui::TouchEventType::Ended) me->onBoxTap();
  });
  if (glow_) glow_->runAction(RepeatForever::create(RotateBy::create(1, kGlowDegreesPerSecond)));
  // The jump has no displacement, so each hop ends where it began and the arrow does not wander.
  if (arrow_) arrow_->runAction(RepeatForever::create(JumpBy::create(1, {0, 0}, kArrowHop, 1)));
}

void mineAward::setArrowVisible(bool visible) {
  if (arrow_) arrow_->setVisible(visible);
}

void mineAward::onBoxTap() {
  // A rob chest is asked for without an index, so it is tested first. Otherwise the mine index is
  // needed; without it neither a request nor the opening sound follows.
  if (isPlunder_) {
    mineReq::sendRcvMineRobEnc();
  } else if (ownIdx_) {
    mineReq::sendRcvMineEnc(*ownIdx_);
  } else {
    logError("mine chest: a chest without a mine index asks for nothing");
    return;
  }
  if (Audio) Audio->playEffByKey("bd_box_open", uiC_.lock().get());
}

}  // namespace orv::app::mineUi
