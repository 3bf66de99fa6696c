/*
 * Switches a small label between a price with its icon and a free text, driven by countdown
 * notices. create builds the nodes and then subscribes; each notice of the label's own kind ends
 * in showFree or showPrice. The glow is added separately by createFreeArm and may come before or
 * after the first notice, so free_ remembers the state for it.
 */
#include "app/uitab/altar/freeLab.h"

#include <algorithm>

#include "app/ObjNotificationM.h"
#include "app/common/LangM.h"
#include "app/common/MyArm.h"
#include "app/common/events/AltarEvents.h"
#include "app/models/ServerFields.h"
#include "app/props/altarbaseprop.h"
#include "app/uitab/common/text/MyLabel.h"

namespace orv::app::altar {

using namespace engine;

namespace {

constexpr float kFreeLabFont = 22;
const Color3B kFreeLabPrice{255, 255, 255};
const Color3B kFreeLabFree{0, 255, 0};
constexpr float kFreeLabIconScale = 0.8f;

}  // namespace

freeLab::freeLab(int kind) : kind_(kind) {}

std::shared_ptr<freeLab> freeLab::create(int kind) {
  // Nodes come before listeners, because a notice writes straight into icon_ and price_. Both
  // steps need the shared_ptr from make, as listen calls weak_from_this.
  auto f = make<freeLab>(kind);
  f->build();
  f->listen();
  return f;
}

void freeLab::build() {
  setContentSize(Size(kW, kH));
  setBackGroundColorType(BackGroundColorType::None);
  icon_ = ui::ImageView::create(kind_ == 1 ? kCoinIcon : kDiamondIcon);
  icon_->setScale(kFreeLabIconScale);
  icon_->setAnchorPoint(Vec2(1, 0.5f));
  icon_->setPosition(kW / 2 - 6, kH / 2);
  icon_->setVisible(false);
  addChild(icon_);
  price_ = MyLabel::newOutline("", kFreeLabFont, kFreeLabPrice);
  price_->setAnchorPoint(Vec2(0, 0.5f));
  price_->setPosition(kW / 2 - 2, kH / 2);
  addChild(price_);
}

void freeLab::listen() {
  // The flag keeps a second call from registering twice, and lets exit run from both ALTAR_CLOSE
  // and onExit while removing the listeners once.
  if (!ObjNotificationM || listening_) return;
  listening_ = true;
  std::weak_ptr<Node> weak = weak_from_this();
  ObjNotificationM->addEventListener(
      ALTAR_TIME_DOWN,
      [weak](EventData* payload) {
        if (auto me = std::static_pointer_cast<freeLab>(weak.lock()); me && payload) me->onTimeDown(*payload);
      },
      ListenerKey::object(this), this);
  ObjNotificationM->addEventListener(
      ALTAR_CLOSE,
      [weak](EventData*) {
        if (auto me = std::static_pointer_cast<freeLab>(weak.lock())) me->exit();
      },
      ListenerKey::object(this), this);
}

void freeLab::exit() {
  if (!listening_) return;
  listening_ = false;
  if (!ObjNotificationM) return;
  ObjNotificationM->removeEventListener(ALTAR_TIME_DOWN, ListenerKey::object(this));
  ObjNotificationM->removeEventListener(ALTAR_CLOSE, ListenerKey::object(this));
}

void freeLab::onExit() {
  exit();
  Layout::onExit();
}

void freeLab::createFreeArm(Node* parentLayout, Node* oneButton) {
  if (!parentLayout || !oneButton || glow_) return;
  glow_ = MyArm::newArm(std::string(kGlowFile), std::string(kGlowDir));
  glow_->setPosition(oneButton->getPosition());
  parentLayout->addChild(glow_, oneButton->getLocalZOrder() - 1);
  // The movement is started even when nothing is free and then paused, so that showFree can simply
  // resume it.
  glow_->play(std::string(kGlowMovement), 1);
  if (!free_) stopUpEffect();
}

void freeLab::stopUpEffect() {
  if (!glow_) return;
  glow_->pause();
  glow_->setVisible(false);
}

bool freeLab::glowShown() const { return glow_ && glow_->isVisible(); }

void freeLab::onTimeDown(const nlohmann::json& payload) {
  ServerFieldReader r("altar countdown notice");
  auto tag = r.whole(payload, "tag", 0, 99);
  auto count = r.whole(payload, "count", 0, INT32_MAX);
  if (!tag.present() || *tag.value != kind_) return;
  if (!count.present()) {
    r.logFaults();
    return;
  }
  // The count decides alone: 1 or more shows the free text, 0 shows the price. A notice without a
  // usable count leaves the label as it was.
  if (*count.value > 0) showFree();
  else showPrice();
}

void freeLab::showPrice() {
  free_ = false;
  const auto& row = props::altarbaseprop().getProp();
  icon_->setVisible(true);
  price_->setString(std::to_string(kind_ == 1 ? row.CoinBuyOneCost : row.DmdBuyOneCost));
  price_->setColor(kFreeLabPrice);
  // The picture and the price stand together in the middle of the label:
  // hung from its middle, a five-figure price ran past the label's end.
  const float iconW = icon_->getContentSize().width * icon_->getScaleX(), gap = 4;
  // A price wider than the room beside the picture is drawn smaller.
  const float room = kW - iconW - gap;
  price_->setFitWidth(room);
  const float priceW = std::min(price_->getContentSize().width, room);
  const float left = std::max(0.0f, (kW - iconW - gap - priceW) / 2);
  icon_->setAnchorPoint(Vec2(0, 0.5f));
  icon_->setPosition(left, kH / 2);
  price_->setAnchorPoint(Vec2(0, 0.5f));
  price_->setPosition(left + iconW + gap, kH / 2);
  stopUpEffect();
}

void freeLab::showFree() {
  free_ = true;
  icon_->setVisible(false);
  price_->setString(getLangTxt("免 费"));
  price_->setColor(kFreeLabFree);
  // The free text is centred on its own, so the anchor moves to the middle; showPrice sets it back
  // to the left edge.
  price_->setAnchorPoint(Vec2(0.5f, 0.5f));
  price_->setPosition(kW / 2, kH / 2);
  if (glow_) {
    glow_->resume();
    glow_->setVisible(true);
  }
}

}  // namespace orv::app::altar
