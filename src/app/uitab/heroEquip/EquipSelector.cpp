/*
 * Ties up to six slot buttons to the slot records of one EquipSelectorVO. A tap travels from the
 * button through select(), which moves the highlight, stores the pick in the view-model and then
 * calls selEvent_. Ratings travel the other way: EQUIP_SELECTOR_UPDATE runs update(), which copies
 * the records into the buttons. The listening lasts from build() until onExit(), which the
 * destructor also calls.
 */
#include "app/uitab/heroEquip/EquipSelector.h"

#include "app/ObjNotificationM.h"
#include "app/models/EquipSelectorVO.h"
#include "app/models/Hero.h"
#include "app/models/HeroEquip.h"
#include "app/uitab/common/equip/EquipLinkButton.h"
#include "base/Log.h"

namespace orv::app {

EquipSelector::EquipSelector(Token, bool readOnly) : readOnly_(readOnly) {}

std::shared_ptr<EquipSelector> EquipSelector::create(int heroId, engine::Node& basePanel, bool readOnly,
                                                     const Hero* hero) {
  auto s = std::make_shared<EquipSelector>(Token{}, readOnly);
  s->build(heroId, basePanel, hero);
  return s;
}

EquipSelector::~EquipSelector() { onExit(); }

// Runs after the constructor because weak_from_this() yields a usable pointer only once a
// shared_ptr owns the object.
void EquipSelector::build(int heroId, engine::Node& basePanel, const Hero* hero) {
  hero_ = hero;
  std::weak_ptr<EquipSelector> self = weak_from_this();
  for (int slot = 1; slot <= 6; ++slot) {
    const std::string name = "Image_equip_btn" + std::to_string(slot);
    engine::Node* image = basePanel.seekByName(name);
    if (!image) {
      logError("equipment slots: the layout has no %s; slot %d has no button", name.c_str(), slot);
      continue;
    }
    auto b = EquipLinkButton::create(
        slot, image->shared_from_this(),
        [self](EquipLinkButton& pressed) {
          if (auto me = self.lock()) me->select(pressed);
        },
        readOnly_);
    // Two neighbouring slots share a sub-kind: slots 1 and 2 give 1, 3 and 4 give 2, 5 and 6 give
    // 3.
    b->setDefaultSubKind((slot + 1) / 2);
    btns_[static_cast<size_t>(slot - 1)] = std::move(b);
  }
  if (ObjNotification* bus = ObjNotificationM.tryGet()) {
    listening_ = bus->addEventListener(
                     EQUIP_SELECTOR_UPDATE,
                     [self] {
                       if (auto me = self.lock()) me->update();
                     },
                     ListenerKey::object(this))
                     .has_value();
  }
  // The listener is registered before this first rating, so the event of the rating already finds
  // it.
  vo_ = std::make_shared<EquipSelectorVO>();
  if (heroId != 0 || hero_) vo_->reset(heroId, hero_, readOnly_);
}

void EquipSelector::select(EquipLinkButton& button) {
  const int slot = button.getID();
  const EquipSlotState* record = vo_ ? vo_->stateOf(slot) : nullptr;
  const bool worn = record && record->equip;
  // A read-only view highlights worn slots only, yet reports every tap.
  if (!(readOnly_ && !worn)) {
    // The old highlight ends before the new one starts, so at most one button is remembered as
    // blinking.
    unSelectPrevBtn();
    prevSelectBtn_ = &button;
    button.runBlink();
    if (vo_) {
      vo_->setSelectedKind(button.getSubkind());
      vo_->setSelectedPos(slot);
    }
  }
  if (selEvent_)
    selEvent_(EquipSlotPick{&button, button.getState(), button.getSubkind(), vo_,
                            record ? record->marker : std::nullopt});
}

void EquipSelector::unSelectPrevBtn() {
  if (prevSelectBtn_) prevSelectBtn_->hiddenEff();
  prevSelectBtn_ = nullptr;
}

void EquipSelector::update() {
  if (!vo_) return;
  // Another view-model's rating may come between a change of this hero's
  // items and this one's own rating: the records are made anew first.
  if (!vo_->current()) vo_->refreshSilently();
  const Hero* hero = vo_->getHero();
  for (int slot = 1; slot <= 6; ++slot) {
    EquipLinkButton* b = btn(slot);
    const EquipSlotState* record = vo_->stateOf(slot);
    if (!b) continue;
    const HeroEquip* worn = hero ? hero->getEquipByDressPos(slot) : nullptr;
    // Without a record the state falls back to 7 for a worn slot and 1 for an empty one.
    b->setState(record ? record->state : (worn ? 7 : 1), worn);
  }
}

void EquipSelector::reset(int heroId, const Hero* hero) {
  unSelectPrevBtn();
  if (hero) hero_ = hero;
  if (!vo_) vo_ = std::make_shared<EquipSelectorVO>();
  // In read-only mode the id passed in counts only while no hero is held; an editable view passes
  // both arguments on as they came.
  if (readOnly_) vo_->reset(hero_ ? hero_->getId() : heroId, hero_, true);
  else vo_->reset(heroId, hero, false);
}

void EquipSelector::onExit() {
  // The flag makes a second call harmless, such as the destructor's after an explicit onExit().
  if (!listening_) return;
  listening_ = false;
  if (ObjNotification* bus = ObjNotificationM.tryGet())
    bus->removeEventListener(EQUIP_SELECTOR_UPDATE, ListenerKey::object(this));
}

// Slot 6 maps to index 5; 0 and 7 give null instead of reading outside the array.
EquipLinkButton* EquipSelector::btn(int slot) const {
  return slot >= 1 && slot <= 6 ? btns_[static_cast<size_t>(slot - 1)].get() : nullptr;
}

}  // namespace orv::app
