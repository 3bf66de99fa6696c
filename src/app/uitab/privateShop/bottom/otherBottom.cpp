/*
 * Shows who guards the shop now and lets the player challenge that guard. buildParts fills the bar
 * from the model's gdPlayer, treating an absent guard like a monster team. Later events refine it:
 * dividend events can bring a newer portrait id, name or level, which are written back to priShopM
 * as well as shown, union events set the discount union, and cost events switch between the free
 * label and the gold price. The challenge button opens the guard information panel on the screen's
 * layer.
 */
#include "app/uitab/privateShop/bottom/otherBottom.h"

#include <utility>

#include "app/ObjNotificationM.h"
#include "app/UIControl.h"
#include "app/common/LangM.h"
#include "app/common/LangMarks.h"
#include "app/common/events/ShopEvents.h"
#include "app/models/ServerFields.h"
#include "app/models/ServerText.h"
#include "app/models/privateShop/priShopM.h"
#include "app/uitab/common/PanelShowPlayerInfo.h"
#include "app/uitab/privateShop/playerInfo/priShopPlayerInfo.h"
#include "base/Log.h"

namespace orv::app::priShop {

using namespace engine;

namespace {
constexpr Color4B kBottomWhite{255, 255, 255, 255};
constexpr Color4B kBottomGreen{0, 255, 0, 255};
}  // namespace

otherBottom::otherBottom(std::weak_ptr<UIControl> uiC, int infoType)
    : baseBottom(kOtherGuardBar, std::move(uiC)), infoType_(infoType) {}

// Drops this class's subscriptions while the override can still be reached; a bar that has ended
// has already done so.
otherBottom::~otherBottom() {
  if (!isEnded()) removeOwnListeners();
}

std::shared_ptr<otherBottom> otherBottom::create(std::weak_ptr<UIControl> uiC, int infoType) {
  auto bar = make<otherBottom>(std::move(uiC), infoType);
  bar->build();
  return bar;
}

void otherBottom::buildParts() {
  const gdPlayer* guard = priShopM ? priShopM->getPlayer() : nullptr;
  // Taken once for onPortrait. An absent guard gives id 0 and counts as a monster, so its portrait
  // opens nothing.
  guardId_ = guard ? guard->getPlayerID() : 0;
  monster_ = !guard || guard->isMonster();

  if (auto* t = dynamic_cast<ui::Text*>(part("Label_guard_title")))
    t->setString(getLangTxt("当前看守的玩家战队") + langMarks("："));
  if (auto* t = dynamic_cast<ui::Text*>(part("Label_union_title")))
    t->setString(getLangTxt("当前商店享有折扣公会") + langMarks("："));
  lvl_ = textPart("Label_lvl");
  name_ = textPart("Label_name");
  union_ = textPart("Label_union");
  free_ = textPart("Label_free");
  cost_ = textPart("Label_cost");
  if (auto* img = dynamic_cast<ui::ImageView*>(part("Image_lvl")))
    badge_ = std::static_pointer_cast<ui::ImageView>(img->ptr());
  if (auto* img = dynamic_cast<ui::ImageView*>(part("Image_cost_gold")))
    goldIcon_ = std::static_pointer_cast<ui::ImageView>(img->ptr());

  // The portrait: a player guard's opens that player's card; the monster team's does nothing.
  portrait_ = arenaIcon::playerTouchIcon::create(guard ? std::optional<int64_t>(guard->getMID()) : std::nullopt);
  portrait_->setLen(kPortraitSide);
  portrait_->setSwallowTouches(true);
  std::weak_ptr<otherBottom> weak = std::static_pointer_cast<otherBottom>(shared_from_this());
  // The bar owns the portrait, so the callback holds the bar weakly; a strong pointer would make a
  // cycle and neither would be freed.
  portrait_->addTouchEventListener([weak](ui::Widget&, ui::TouchEventType type) {
    if (auto me = weak.lock(); me && type == ui::TouchEventType::Ended) me->onPortrait();
  });
  if (Node* host = part("Panel_portrait")) {
    host->addChild(portrait_, 1);
  } else {
    // Without its host panel the portrait still appears, straight on the bar.
    portrait_->setPosition(20, 20);
    addChild(portrait_, 1);
  }

  // The guard's sales dividend until the first dividend reply.
  showEnc(guard ? guard->getEncCoin() : 0, guard ? guard->getEncGold() : 0);
  if (lvl_) lvl_->setString(std::to_string(guard ? guard->getLvl() : 0));
  if (name_) name_->setString(guard ? guard->getNickName() : std::string());
  // Comes after the level and name are set, since placement uses the widths of the nodes.
  placeNameLine(false);

  showUnionOf(guard);
  // Only the title's position and the label's left edge matter here, so a later change of the
  // union text needs no new placement.
  if (Node* t = part("Label_union_title"); t && union_->getParent()) placeAfter(*t, *union_);

  if (free_) free_->setString(getLangTxt("免费"));
  if (cost_) cost_->setString(std::to_string(priShopM ? priShopM->getChlgCostGold() : 0));
  showChallengeCost();

  if (auto* b = dynamic_cast<ui::Button*>(part("Button_challenge"))) {
    challenge_ = std::static_pointer_cast<ui::Button>(b->ptr());
    challenge_->setTitleText(getLangTxt("挑战看守"));
    challenge_->addTouchEventListener([weak](ui::Widget&, ui::TouchEventType type) {
      if (auto me = weak.lock(); me && type == ui::TouchEventType::Ended) me->onChallenge();
    });
  } else if (panel()) {
    logError("priShop other-guard bar: the layout has no Button_challenge; the guard cannot be challenged from it");
  }
}

// Lays out title, badge, name, or title, name, badge when badgeAfterName is true. prev is the last
// node placed, so without a badge the name stands right after the title.
void otherBottom::placeNameLine(bool badgeAfterName) {
  const Node* title = part("Label_guard_title");
  if (!title || !name_) return;
  const Node* prev = title;
  auto placeBadge = [&] {
    if (!badge_) return;
    placeAfter(*prev, *badge_);
    if (lvl_) {
      lvl_->setAnchorPoint({0.5f, 0.5f});
      const Size s = badge_->getContentSize();
      // placeAfter anchored the badge at its left middle, so half its drawn width leads to its
      // centre: a badge at x 200, 40 wide at scale 1, puts the level at 220.
      lvl_->setPosition(badge_->getPositionX() + s.width * badge_->getScaleX() / 2, badge_->getPositionY());
    }
    prev = badge_.get();
  };
  if (!badgeAfterName) placeBadge();
  placeAfter(*prev, *name_);
  prev = name_.get();
  if (badgeAfterName) placeBadge();
}

// An empty name means no union and gets the white "未加入" text; a real name is shown in green.
void otherBottom::showUnion(const std::string& name) {
  if (!union_) return;
  if (name.empty()) {
    union_->setString(getLangTxt("未加入"));
    union_->setTextColor(kBottomWhite);
  } else {
    union_->setString(name);
    union_->setTextColor(kBottomGreen);
  }
}

// An absent guard or a monster team shows the fixed merchants' association in white instead of a
// player's union.
void otherBottom::showUnionOf(const gdPlayer* guard) {
  if (!union_) return;
  if (!guard || guard->isMonster()) {
    union_->setString(getLangTxt("神秘商人保护协会"));
    union_->setTextColor(kBottomWhite);
  } else {
    // A player without a union (id 0) shows "未加入" whatever name is kept.
    showUnion(guard->getUnionID() == 0 ? std::string() : guard->getUnionName());
  }
}

void otherBottom::showChallengeCost() {
  if (isEnded()) return;
  // Without a model the challenge shows as free. The free label is the opposite of the price and
  // its gold icon, so the two never show together.
  const bool free = priShopM ? priShopM->isFreeToChallenge() : true;
  if (free_) free_->setVisible(free);
  if (cost_) cost_->setVisible(!free);
  if (goldIcon_) goldIcon_->setVisible(!free);
}

void otherBottom::onSetEnc(const nlohmann::json& payload) {
  // The base shows the amounts first, so the dividend is updated even when there is no guard
  // record and the rest is skipped.
  baseBottom::onSetEnc(payload);
  if (isEnded() || !priShopM || !priShopM->getPlayer()) return;
  const gdPlayer& guard = *priShopM->getPlayer();
  ServerFieldReader r("guard dividend event");
  const auto mid = r.whole(payload, "mid", 0, INT32_MAX);
  const auto lvl = r.whole(payload, "lvl", 0, 9999);
  std::optional<std::string> nick = serverText(payload, "nickName", r);
  // The limit counts bytes, not characters, so a Chinese name reaches it with fewer characters
  // than a Latin one. Resetting nick makes the later name step skip it, while mid and level are
  // still handled.
  if (nick && nick->size() > kMaxNameBytes) {
    r.fault("nickName", "longer than a nickname can be; the shown name stays");
    nick.reset();
  }
  r.logFaults();
  // 0 is what the reply gives for a missing field: never a portrait or a level.
  if (mid.value && *mid.value > 0 && *mid.value != guard.getMID()) {
    priShopM->setWatchPlayerMid(*mid.value);
    if (portrait_) portrait_->init(*mid.value);
  }
  if (nick && !nick->empty() && *nick != guard.getNickName()) {
    priShopM->setWatchPlayerName(*nick);
    if (name_) name_->setString(*nick);
    // The new name has another width, so the line is laid out again, this time with the badge
    // behind the name.
    placeNameLine(true);
  }
  if (lvl.value && *lvl.value > 0 && *lvl.value != guard.getLvl()) {
    priShopM->setWatchPlayerLvl(*lvl.value);
    if (lvl_) lvl_->setString(std::to_string(*lvl.value));
  }
}

// A missing, unreadable or overlong name ends up as an empty string, so showUnion then shows
// "未加入".
void otherBottom::onUnionInfo(const nlohmann::json& payload) {
  if (isEnded()) return;
  ServerFieldReader r("guard union event");
  std::optional<std::string> name = serverText(payload, "name", r);
  if (name && name->size() > kMaxNameBytes) {
    r.fault("name", "longer than a union name can be");
    name.reset();
  }
  r.logFaults();
  showUnion(name.value_or(""));
}

// Opens the card only for a player guard with a real id, and not once the bar has ended.
void otherBottom::onPortrait() {
  if (isEnded() || monster_ || guardId_ == 0) return;
  PanelShowPlayerInfo::open(PlayerInfoParams(guardId_, kPlayerInfoAlpha));
}

void otherBottom::onChallenge() {
  if (isEnded()) return;
  // The bar holds its screen weakly, so the screen may be gone by the time of the tap; then the
  // tap is logged and nothing opens.
  auto screen = uiC().lock();
  auto layer = screen ? screen->getLayer() : nullptr;
  if (!layer) {
    logError("priShop other-guard bar: no screen layer for the guard information panel");
    return;
  }
  // The panel becomes a child of the screen's layer and not of the bar, so removing the bar on a
  // guard change does not take the panel with it.
  layer->addChild(priShopPlayerInfo::create(uiC(), infoType_), kInfoPanelZ);
}

void otherBottom::addOwnListeners() {
  if (!ObjNotificationM) return;
  std::weak_ptr<otherBottom> weak = std::static_pointer_cast<otherBottom>(shared_from_this());
  ObjNotificationM->addEventListener(
      PRIVATE_SHOP_GD_UNIONINFO,
      [weak](EventData* d) {
        // Missing event data is handled as an empty object, which reads as a guard without a
        // union.
        if (auto me = weak.lock()) me->onUnionInfo(d ? *d : nlohmann::json::object());
      },
      ListenerKey(listenerKey()), this);
  ObjNotificationM->addEventListener(
      PRIVATE_SHOP_CLGGOLD_CHANGE,
      [weak] {
        if (auto me = weak.lock()) me->showChallengeCost();
      },
      ListenerKey(listenerKey()), this);
}

// Must name the same events and key as addOwnListeners; an event added there and not here would
// keep its subscription after the bar ends.
void otherBottom::removeOwnListeners() {
  if (!ObjNotificationM || listenerKey().empty()) return;
  ObjNotificationM->removeEventListener(PRIVATE_SHOP_GD_UNIONINFO, ListenerKey(listenerKey()));
  ObjNotificationM->removeEventListener(PRIVATE_SHOP_CLGGOLD_CHANGE, ListenerKey(listenerKey()));
}

}  // namespace orv::app::priShop
