#include "app/uitab/head/UIHeadController.h"

#include <utility>

#include "app/common/GlobalHelpers.h"
#include "app/common/events/PlayerEvents.h"
#include "app/models/Player.h"
#include "app/models/ServerFields.h"
#include "app/uitab/common/KitScene.h"
#include "app/uitab/common/text/MyLabel.h"
#include "platform/JsonFields.h"

namespace orv::app {

using namespace engine;

namespace {

constexpr float kNameSize = 22, kFigureSize = 22;
// Where the badge hangs from: the screen's left edge, 8 points above its top.
constexpr float kAboveTop = 8;
constexpr float kFrameTop = 7;
constexpr float kPlateIn = 5, kPlateOverlap = 10;
constexpr float kBadgeIn = 5, kBadgeUp = 16;
// The VIP plate hangs under the name plate, clear of its touch area: beside
// the frame it lay under the level badge, which hid its figure.
constexpr float kVipIn = 4, kVipBelow = 10, kVipMarkIn = 5, kVipGap = 5, kVipTaller = 20;
const Vec2 kLvlAt{48, 22};

// A named picture of the badge.
std::shared_ptr<ui::ImageView> part(const std::string& path, const char* name) {
  auto v = ui::ImageView::create(path);
  v->setName(name);
  return v;
}

constexpr int kReturnTag = 0x4865;  // the badge's fade back in

// Every part of the badge fades with it.
void cascadeOpacity(Node& n) {
  n.setCascadeOpacityEnabled(true);
  for (auto& child : n.getChildren()) cascadeOpacity(*child);
}

}  // namespace

void UIHeadController::tappable(ui::Widget& w) {
  w.setTouchEnabled(true);
  const std::weak_ptr<UIController> owner = weak_from_this();
  w.addTouchEventListener([owner](ui::Widget& sender, ui::TouchEventType phase) {
    auto me = owner.lock();
    // A tap on the badge while it is still coming back was meant for the
    // back arrow of the screen that just closed.
    if (!me || static_cast<UIHeadController&>(*me).returning()) return;
    clickMenu(sender, phase);
  });
}

std::string UIHeadController::portraitOf(int64_t mid) { return kPortraitDir + std::to_string(getPlayerMID(mid)) + ".png"; }

void UIHeadController::onEnter() {
  auto* root = uiWidget();
  if (!root) return;
  build(*root);
  initPlayData();
  auto* wrapper = uiC();
  if (!ObjNotificationM || !wrapper) return;
  listenerKey_ = wrapper->getName();
  std::weak_ptr<UIController> weak = weak_from_this();
  ObjNotificationM->addEventListener(
      PLAYER_DATA_UPDATE,
      [weak](EventData* payload) {
        if (auto me = weak.lock()) static_cast<UIHeadController&>(*me).initPlayData(payload);
      },
      ListenerKey(listenerKey_), root);
}

void UIHeadController::onExit() {
  if (ObjNotificationM && !listenerKey_.empty())
    ObjNotificationM->removeEventListener(PLAYER_DATA_UPDATE, ListenerKey(listenerKey_));
  listenerKey_.clear();
}

void UIHeadController::onResume() {
  if (!std::exchange(paused_, false) || !badge_) return;
  badge_->stopActionByTag(kReturnTag);
  badge_->setOpacity(0);
  auto fade = FadeIn::create(kReturnSeconds);
  fade->setTag(kReturnTag);
  badge_->runAction(std::move(fade));
}

bool UIHeadController::returning() const { return badge_ && badge_->getActionByTag(kReturnTag) != ActionHandle{}; }

void UIHeadController::build(ui::Widget& root) {
  if (badge_) badge_->removeFromParent();
  const Size screen = screenSize();
  badge_ = make<Node>();
  badge_->setName("headBadge");
  badge_->setPosition(0, screen.height + kAboveTop);
  root.addChild(badge_);

  // The portrait in its frame, the name plate under it and the level badge
  // on its corner are drawn as one card, and a finger on any of it means the
  // player's own details: one control holds them all, so the card takes a tap
  // once wherever it lands and no part of it stands on another as a control
  // of its own. The VIP plate under it is a door of its own.
  auto card = ui::Layout::create();
  card->setName(kHeroIcon);
  badge_->addChild(card, 1);

  auto frame = ui::ImageView::create(kFrame);
  frame->setName("headFrame");
  frame->setScale(kFrameScale);
  frame->setAnchorPoint({0, 1});
  frame->setPosition(0, -kFrameTop);
  card->addChild(frame, 1);
  const Size fs = frame->getContentSize();
  const float frameW = fs.width * kFrameScale, frameH = fs.height * kFrameScale;
  const float frameBottom = -kFrameTop - frameH;

  portrait_ = ui::ImageView::create(portraitOf(1));
  portrait_->setName(kPortrait);
  portrait_->setAnchorPoint({0.5f, 0.5f});
  portrait_->setPosition(fs.width / 2, fs.height / 2);
  frame->addChild(portrait_, -1);

  auto plate = part(kNamePlate, kNicknameBg);
  plate->setAnchorPoint({0, 1});
  plate->setPosition(kPlateIn, frameBottom + kPlateOverlap);
  card->addChild(plate, 0);
  nickname_ = MyLabel::create("", kNameSize, Color3B::white());
  nickname_->setAnchorPoint({0.5f, 0.5f});
  nickname_->setPosition(plate->getContentSize().width / 2, plate->getContentSize().height / 2);
  plate->addChild(nickname_);

  auto badge = part(kLvlBadge, kLvlBg);
  badge->setAnchorPoint({0, 0});
  badge->setPosition(frameW - kBadgeIn, frameBottom + kBadgeUp);
  card->addChild(badge, 2);
  lvl_ = MyLabel::newOutline("", kFigureSize);
  lvl_->setPosition(kLvlAt.x, kLvlAt.y);
  badge->addChild(lvl_);

  // The card's box is its pictures' boxes together (the portrait reaches a
  // little past its frame); its parts keep where they are drawn by moving
  // with its corner.
  const Rect cardBox = frame->getBoundingBox()
                     .unionWith(frame->nodeToParentTransform().applyRect(portrait_->getBoundingBox()))
                     .unionWith(plate->getBoundingBox())
                     .unionWith(badge->getBoundingBox());
  card->setContentSize(cardBox.size);
  card->setPosition(cardBox.origin);
  for (const auto& child : card->getChildren()) child->setPosition(child->getPosition() - cardBox.origin);
  tappable(*card);

  auto vipPlate = ui::ImageView::create(kVipPlate);
  vipPlate->setName("vipPlate");
  vipPlate->setAnchorPoint({0, 1});
  vipPlate->setPosition(kPlateIn + kVipIn, frameBottom + kPlateOverlap - plate->getContentSize().height - kVipBelow);
  badge_->addChild(vipPlate, 0);
  const Size vs = vipPlate->getContentSize();
  auto mark = ui::ImageView::create(kVipMark);
  mark->setAnchorPoint({0, 0.5f});
  mark->setPosition(kVipMarkIn, vs.height / 2);
  vipPlate->addChild(mark);
  vip_ = MyLabel::newOutline("", kFigureSize);
  vip_->setAnchorPoint({0, 0.5f});
  vip_->setPosition(kVipMarkIn + mark->getContentSize().width + kVipGap, vs.height / 2);
  vipPlate->addChild(vip_);
  // The plate is small: its touch area reaches 10 points above and below it.
  auto vipArea = ui::Layout::create();
  vipArea->setName(kVipBg);
  vipArea->setContentSize({vs.width, vs.height + kVipTaller});
  vipArea->setPosition(0, -kVipTaller / 2);
  vipPlate->addChild(vipArea, 1);
  tappable(*vipArea);
  cascadeOpacity(*badge_);
}

void UIHeadController::clickMenu(ui::Widget& widget, ui::TouchEventType phase) {
  if (phase != ui::TouchEventType::Ended || !ObjNotificationM) return;
  ObjNotificationM->postEvent("menu", EventData{{"name", widget.getName()}});
}

void UIHeadController::setMid(int64_t mid) {
  portraitPath_ = portraitOf(mid);
  if (portrait_) portrait_->loadTexture(portraitPath_);
}

void UIHeadController::initPlayData(const EventData* changes) {
  if (!changes || changes->is_null()) {
    const PlayerData* d = Player ? Player->getData() : nullptr;
    if (!d) return;
    // A record without an avatar keeps the portrait shown.
    EventData all{{"lvl", d->lvl}, {"vipLvl", d->vipLvl.value_or(0)}, {"nickname", d->nickname}};
    if (d->mid) all["mid"] = *d->mid;
    initPlayData(&all);
    return;
  }
  if (!changes->is_object()) return;
  ServerFieldReader r("head widget data");
  if (auto mid = r.whole(*changes, "mid", 0, INT32_MAX); mid.present()) setMid(*mid.value);
  if (auto lvl = r.whole(*changes, "lvl", 0, INT32_MAX); lvl.present() && lvl_) lvl_->setString(std::to_string(*lvl.value));
  if (auto vip = r.whole(*changes, "vipLvl", 0, INT32_MAX); vip.present() && vip_)
    vip_->setString(std::to_string(*vip.value));
  if (auto name = platform::readString(*changes, "nickname", "head widget data"); name.present() && nickname_)
    nickname_->setString(*name.value);
  r.logFaults();
}

}  // namespace orv::app
