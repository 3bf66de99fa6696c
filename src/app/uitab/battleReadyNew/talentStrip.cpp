/*
 * Wires the talent button and fills a row of icons for the selected talents. init runs once the
 * widgets exist and creates the popup that show hides and onItemTouch fills; show can then run
 * repeatedly, since it clears the old icons first. Widgets are locked at each use, so one that has
 * gone is skipped.
 */
#include "app/uitab/battleReadyNew/talentStrip.h"

#include <nlohmann/json.hpp>

#include "app/Audio.h"
#include "app/MenuM.h"
#include "app/common/ClientConstants.h"
#include "app/common/LangM.h"
#include "app/models/Player.h"
#include "app/models/talentM.h"
#include "app/props/buildopenprop.h"
#include "app/uitab/common/KitStandIns.h"

namespace orv::app {

using engine::ui::TouchEventType;

TalentStrip::TalentStrip(std::weak_ptr<UIControl> screen, TalentStripWidgets widgets)
    : screen_(std::move(screen)), w_(std::move(widgets)) {}

int TalentStrip::openLevel() {
  const auto* row = props::buildopenprop().getProp(TALENT_OPEN);
  return row ? row->OpenLevel : 0;
}

void TalentStrip::init() {
  if (auto b = w_.button.lock()) {
    b->setTitleText(getLangTxt("天赋"));
    b->setTouchEnabled(true);
    // guarded ties the callback to alive_, because the button may outlive the strip whose this it
    // captures.
    engine::ui::Widget::TouchEventListener onTap = guarded(alive_, [this](engine::ui::Widget&, TouchEventType t) {
      if (t == TouchEventType::Ended) onButton();
    });
    b->addTouchEventListener(std::move(onTap));
  }
  // A second init keeps the existing popup instead of adding another to the parent.
  if (!popup_) {
    popup_ = TalentTipPopup::create();
    if (auto parent = w_.popupParent.lock()) parent->addChild(popup_, kPopupZ);
  }
  popup_->hide();
}

void TalentStrip::onButton() {
  // Without a player record the level counts as 1, the same fallback as in show, so button and
  // panel agree.
  const int level = Player ? Player->getLvl() : 1;
  if (level >= openLevel()) {
    if (MenuM) MenuM->talent(nlohmann::json{{"goDonate", true}});
    return;
  }
  auto screen = screen_.lock();
  showToast(std::to_string(openLevel()) + getLangTxt("战队等级开放天赋研究院"), screen.get());
}

void TalentStrip::clearItems() {
  // The icons must leave their parent as well: the parent holds them too, and clearing the vector
  // alone would leave them on screen.
  for (auto& icon : icons_) icon->removeFromParent();
  icons_.clear();
}

void TalentStrip::show() {
  clearItems();
  // The touched icon is about to be removed and may never report the end of its touch, so the
  // popup is closed here.
  if (popup_) popup_->hide();
  const bool open = (Player ? Player->getLvl() : 1) >= openLevel();
  if (auto panel = w_.panel.lock()) panel->setVisible(open);
  auto items = w_.items.lock();
  if (!open || !items || !talentM) return;
  float right = items->getContentSize().width;
  const float h = items->getContentSize().height;
  for (int id : talentM->getSeltal()) {
    // A 0 is skipped without taking up space, so the remaining icons stay adjacent.
    if (id == 0) continue;
    auto icon = TalentIconSmall::create(id);
    icon->label().setVisible(false);
    icon->bg().setVisible(false);
    const float scale = h > 0 ? h / TalentIconSmall::kSide : 1.0f;
    icon->setScale(scale);
    // The position is the icon's left edge. In a panel 300 wide with icons scaled to 60, the first
    // stands at 240, right becomes 234 after the gap of 6, and the second stands at 174.
    right -= TalentIconSmall::kSide * scale;
    icon->setPosition(right, 0);
    right -= kGap;
    // A raw pointer is captured because a shared one would make the icon own itself through its
    // own callback.
    TalentIconSmall* raw = icon.get();
    icon->setTouchable(guarded(alive_, [this, raw](engine::ui::Widget&, TouchEventType t) { onItemTouch(*raw, t); }));
    items->addChild(icon);
    icons_.push_back(std::move(icon));
  }
}

void TalentStrip::onItemTouch(TalentIconSmall& icon, TouchEventType phase) {
  if (!popup_) return;
  switch (phase) {
    case TouchEventType::Began: {
      popup_->fill(icon.id());
      popup_->showBelow(icon);
      auto screen = screen_.lock();
      if (Audio) Audio->playSound(kTouchSound, screen.get(), false);
      break;
    }
    case TouchEventType::Moved:
      break;
    // A cancelled touch hides the popup too; otherwise it would stay open when the finger's
    // release is not delivered to the icon.
    case TouchEventType::Ended:
    case TouchEventType::Canceled:
      popup_->hide();
      break;
  }
}

}  // namespace orv::app
