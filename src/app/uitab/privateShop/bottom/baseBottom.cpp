/*
 * Runs the shared life of a guard bar: build loads the layout, calls the subclass's buildParts and
 * then subscribes to the bus, and end undoes the subscriptions and the timer. Dividend events go
 * through onSetEnc to showEnc, which writes the labels and lays the line out again. A shop exit
 * only ends the bar, while a guard change also takes it off its parent. ended_ makes the ending
 * happen once and tells the destructor whether cleanup is still due.
 */
#include "app/uitab/privateShop/bottom/baseBottom.h"

#include <algorithm>
#include <utility>

#include "app/ObjNotificationM.h"
#include "app/ScenesM.h"
#include "app/UIControl.h"
#include "app/common/LangM.h"
#include "app/common/LangMarks.h"
#include "app/common/events/ShopEvents.h"
#include "app/effects/MyEffectM.h"
#include "app/models/ServerFields.h"
#include "base/Log.h"
#include "engine/ui/LayoutLoader.h"

namespace orv::app::priShop {

using namespace engine;

baseBottom::baseBottom(int bottomType, std::weak_ptr<UIControl> uiC) : bottomType_(bottomType), uiC_(std::move(uiC)) {}

baseBottom::~baseBottom() {
  // A bar destroyed without its screen's exit (its parent went) still drops its subscriptions.
  if (!ended_ && ObjNotificationM && !key_.empty()) {
    // The derived part is already destroyed here, so a call to removeOwnListeners would reach only
    // the empty base version. The subclasses drop their own subscriptions in their destructors,
    // which run before this one.
    ObjNotificationM->removeEventListener(PRIVATE_SHOP_SET_ENC, ListenerKey(key_));
    ObjNotificationM->removeEventListener(PRIVATE_SHOP_EXIT, ListenerKey(key_));
    ObjNotificationM->removeEventListener(PRIVATE_SHOP_CWATCH, ListenerKey(key_));
  }
}

const char* baseBottom::layoutOf(int bottomType) { return bottomType == kOwnGuardBar ? kOwnLayout : kOtherLayout; }

// Needs a bar already owned by a shared_ptr, because it calls shared_from_this, and a complete
// subclass, because buildParts is pure virtual here; the constructor could offer neither. key_ is
// set after buildParts, so buildParts cannot use listenerKey().
void baseBottom::build() {
  panel_ = ui::loadLayout(layoutOf(bottomType_));
  if (panel_) {
    setContentSize(panel_->getContentSize());
    panel_->setAnchorPoint({0, 0});
    panel_->setPosition(0, 0);
    addChild(panel_, 0);
  } else {
    logError("priShop bottom: the bar's layout %s did not load; the bar stays empty", layoutOf(bottomType_));
  }
  enc.coin = textPart("Label_coin");
  enc.gold = textPart("Label_gold");
  if (auto* t = dynamic_cast<ui::Text*>(part("Label_enc_title"))) t->setString(getLangTxt("当前看守分红") + langMarks("："));
  buildParts();
  if (!missing_.empty()) logError("priShop bottom: %s lacks %s; left out", layoutOf(bottomType_), missing_.c_str());

  key_ = ListenerKey::object(this).text();
  if (!ObjNotificationM) return;
  // The callbacks hold the bar weakly, so a subscription does not keep it alive.
  std::weak_ptr<baseBottom> weak = std::static_pointer_cast<baseBottom>(shared_from_this());
  ObjNotificationM->addEventListener(
      PRIVATE_SHOP_SET_ENC,
      [weak](EventData* d) {
        if (auto me = weak.lock(); me && d) me->onSetEnc(*d);
      },
      ListenerKey(key_), this);
  ObjNotificationM->addEventListener(
      PRIVATE_SHOP_EXIT,
      [weak] {
        if (auto me = weak.lock()) me->onShopExit();
      },
      ListenerKey(key_), this);
  ObjNotificationM->addEventListener(
      PRIVATE_SHOP_CWATCH,
      [weak](EventData* d) {
        // An event without data counts as an empty object: the bar still goes, without a fade.
        if (auto me = weak.lock()) me->onGuardChange(d ? *d : nlohmann::json::object());
      },
      ListenerKey(key_), this);
  addOwnListeners();
}

Node* baseBottom::part(const std::string& name) const { return panel_ ? panel_->seekByName(name) : nullptr; }

std::shared_ptr<ui::Text> baseBottom::textPart(const std::string& name) {
  if (panel_)
    if (auto* t = panel_->seekByNameAs<ui::Text>(name)) return std::static_pointer_cast<ui::Text>(t->ptr());
  // A layout without the label: a detached one keeps the bar's logic whole.
  if (panel_) missing_ += (missing_.empty() ? "" : ", ") + name;
  return ui::Text::create();
}

void baseBottom::onSetEnc(const nlohmann::json& payload) {
  ServerFieldReader r("guard dividend event");
  const auto coin = r.whole(payload, "coin", INT64_MIN, INT64_MAX);
  const auto gold = r.whole(payload, "gold", INT64_MIN, INT64_MAX);
  r.logFaults();
  showEnc(coin.value, gold.value);
}

void baseBottom::showEnc(std::optional<int64_t> coin, std::optional<int64_t> gold) {
  // Out-of-range amounts are pinned to the nearest bound, so -5 shows as 0.
  auto shown = [](int64_t v) { return std::to_string(std::clamp<int64_t>(v, 0, kMaxShownAmount)); };
  if (coin && enc.coin) enc.coin->setString(shown(*coin));
  if (gold && enc.gold) enc.gold->setString(shown(*gold));
  // Title, coin icon and amount, gold icon and amount, each after the one before.
  Node* prev = part("Label_enc_title");
  // A node that is absent or detached is skipped without moving prev, so the next one closes up to
  // the last node really placed.
  for (Node* n : {part("Image_coin"), static_cast<Node*>(enc.coin.get()), part("Image_gold"),
                  static_cast<Node*>(enc.gold.get())}) {
    if (!prev || !n || !n->getParent()) continue;
    placeAfter(*prev, *n);
    prev = n;
  }
}

float baseBottom::placeAfter(const Node& leader, Node& node, float gap) {
  // The leader's right edge depends on its anchor and scale. A leader at x 100 with anchor 0.5,
  // width 80 and scale 1 ends at 140; with gap 6 the node starts at 146, and at width 50 the call
  // returns 196.
  const float right =
      leader.getPositionX() + (1 - leader.getAnchorPoint().x) * leader.getContentSize().width * leader.getScaleX();
  node.setAnchorPoint({0, 0.5f});
  node.setPosition(right + gap, leader.getPositionY());
  return right + gap + node.getContentSize().width * node.getScaleX();
}

void baseBottom::onShopExit() { end(); }

void baseBottom::onGuardChange(const nlohmann::json& payload) {
  if (ended_) return;
  // A missing or non-boolean isFadeOut means no fade; the type is checked first because get<bool>
  // throws on other types.
  const bool fade = payload.is_object() && payload.contains("isFadeOut") && payload["isFadeOut"].is_boolean() &&
                    payload["isFadeOut"].get<bool>();
  // Listeners and timer go before the snapshot and the removal, so no event or tick can change the
  // bar while it leaves.
  end();
  auto self = shared_from_this();  // keeps the bar alive until this call ends
  if (fade && shopScreenActive() && getParent() && MyEffectM) {
    // The snapshot carries the look from here on: the bar itself goes at once,
    // so nothing of the old guard outlives the change.
    setLocalZOrder(kFadeZ);
    MyEffectM->FaceInOut(self, kFadeIn, kFadeHold, kFadeOut, nullptr);
  }
  removeFromParent();
}

void baseBottom::end() {
  if (ended_) return;
  // Set before the cleanup, so a repeated call returns at once and handlers that test isEnded()
  // already see the bar as over.
  ended_ = true;
  stopTimer();
  if (ObjNotificationM && !key_.empty()) {
    ObjNotificationM->removeEventListener(PRIVATE_SHOP_SET_ENC, ListenerKey(key_));
    ObjNotificationM->removeEventListener(PRIVATE_SHOP_EXIT, ListenerKey(key_));
    ObjNotificationM->removeEventListener(PRIVATE_SHOP_CWATCH, ListenerKey(key_));
    removeOwnListeners();
  }
  life_.reset();
}

bool baseBottom::shopScreenActive() const {
  // The layer on show: a covered screen's layer is hidden and paused.
  auto screen = uiC_.lock();
  auto layer = screen ? screen->getLayer() : nullptr;
  return layer && ScenesM && ScenesM->activityLayer() == layer;
}

}  // namespace orv::app::priShop
