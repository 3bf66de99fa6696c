/*
 * Fills one resonance grid from the panel's artifact and turns touches on it into an unlock offer,
 * a look at the partner hero, or refines of the partner's artifact. A fill is resetData followed
 * by setItemState, which picks a face, adds the icon and leaves in state_ what a later grid touch
 * will do. Refines go through the panel's upgrade queue, one at a time for the grid: waiting_ bars
 * a second send until the reply, and holding_ makes a sound reply schedule the next one. The panel
 * is held weakly and looked up again on each use.
 */
#include "app/uitab/heroAttr/heroArtifactResonate/resonateItem.h"

#include <nlohmann/json.hpp>
#include <optional>
#include <utility>

#include "app/ObjNotificationM.h"
#include "app/UIControl.h"
#include "app/common/ClientConstants.h"
#include "app/common/LangM.h"
#include "app/common/MyArm.h"
#include "app/common/events/EquipEvents.h"
#include "app/effects/MyShaderM.h"
#include "app/models/Artifact.h"
#include "app/models/BagM.h"
#include "app/models/Hero.h"
#include "app/models/HeroM.h"
#include "app/models/Player.h"
#include "app/props/artifactprop.h"
#include "app/props/artifactupgradeprop.h"
#include "app/props/artresonanceheroattrprop.h"
#include "app/props/artresonanceunlockprop.h"
#include "app/props/buildopenprop.h"
#include "app/uitab/common/EncImg.h"
#include "app/uitab/common/actorIcon/superActorIcon.h"
#include "app/uitab/common/powerUp.h"
#include "app/uitab/common/text/MyLabel.h"
#include "app/uitab/costDialongBox/ConfirmDB.h"
#include "app/uitab/costDialongBox/heroAttr/HeroAttrDBs.h"
#include "app/uitab/handbook/HandBookProp.h"
#include "app/uitab/handbook/heroDetail/HeroDetailController.h"
#include "app/uitab/heroAttr/UIHeroAttrController.h"
#include "app/uitab/heroAttr/heroArtifact/ArtifactUpgradeQueue.h"
#include "app/uitab/heroAttr/heroArtifact/artifactData.h"
#include "app/uitab/heroAttr/heroArtifactResonate/ResonateText.h"
#include "app/uitab/heroAttr/heroArtifactResonate/resonatePanel.h"
#include "app/uitab/heroAttr/heroArtifactResonate/unlockResonateBox.h"
#include "base/Log.h"
#include "engine/actions/Actions.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"

namespace orv::app {

using namespace engine;

namespace {

constexpr const char* kRsGridPlate = "res/uitab/uiHeroAttr/textures/resonate_grid_bg.png";
constexpr const char* kRsPlus = "res/uitab/uiHeroAttr/textures/resonate_plus.png";
constexpr const char* kRsPlusPressed = "res/uitab/uiHeroAttr/textures/resonate_plus_pressed.png";
constexpr const char* kRsGridBadge = "res/uitab/uiHeroAttr/textures/resonate_badge.png";
constexpr const char* kRsLine = "res/uitab/uiHeroAttr/textures/resonate_line.png";
constexpr const char* kRsStoneIcon = "res/common/texture/ladder_coin.png";
constexpr Color3B kRsNameColour{255, 214, 120};
// Tell the two delayed actions apart, so a new press can drop an old hold delay and a release can
// stop both without touching other actions.
constexpr int kRsHoldTag = 2001, kRsRearmTag = 2002;
constexpr int kRsNotOwnedFrame = 10;
constexpr float kRsIconScale = 0.65f, kRsGoodsScale = 0.4f, kRsTextX = 92, kRsTopY = 60, kRsLowY = 24;

std::shared_ptr<ui::Text> rsGridLabel(ui::Widget& host, float size, Color3B colour, Vec2 at) {
  return MyLabel::newOutlineOn(&host, size, colour, {0, 0.5f}, at);
}

void rsTintGrid(ui::Text& t, Color3B c) { t.setTextColor(Color4B{c.r, c.g, c.b, 255}); }

// Puts `next` just right of `prev`.
void rsPlaceAfter(const ui::Text& prev, ui::Text& next) {
  // Measures `prev` as it stands, so its text must be set first. The labels are anchored at their
  // left edge: one at x 92 that is 100 wide puts the next at 192.
  next.setPosition(prev.getPosition().x + prev.getContentSize().width, prev.getPosition().y);
}

// With no entry in the table the level is 0, so the check in refinePartner holds nobody back.
int rsEscortOpenLevel() { return props::buildopenprop().openLevel(ESCORT_OPEN).value_or(0); }

}  // namespace

resonateItem::resonateItem(std::weak_ptr<resonatePanel> panel, int grid) : panel_(std::move(panel)), grid_(grid) {}

resonateItem::~resonateItem() = default;

ui::Widget* resonateItem::plusBadge() const { return badge_.get(); }

// build() calls shared_from_this(), which works only once a shared_ptr owns the item, so it cannot
// move into the constructor.
std::shared_ptr<resonateItem> resonateItem::create(std::weak_ptr<resonatePanel> panel, int grid) {
  auto item = make<resonateItem>(std::move(panel), grid);
  item->build();
  return item;
}

// Makes both faces once, with their labels left empty; later fills only switch which face is
// visible and write the texts. The partner icon and the stones' icon are the exceptions, made anew
// by each fill.
void resonateItem::build() {
  setContentSize({kWidth, kHeight});
  plate_ = ui::ImageView::create(kRsGridPlate);
  plate_->setScale9Enabled(true);
  plate_->setCapInsets({10, 10, 20, 20});
  plate_->setContentSize({kWidth, kHeight});
  plate_->setAnchorPoint({0, 0});
  addChild(plate_, 0);
  line_ = ui::ImageView::create(kRsLine);
  line_->setAnchorPoint({0.5f, 0.5f});
  line_->setPosition(kWidth / 2, 1);
  addChild(line_, 1);
  iconSlot_ = ui::Layout::create();
  iconSlot_->setPosition(44, kHeight / 2);
  addChild(iconSlot_, 2);

  locked_ = ui::Layout::create();
  locked_->setContentSize({kWidth, kHeight});
  addChild(locked_, 2);
  req_ = rsGridLabel(*locked_, 19, resonate::kGrey, {kRsTextX, kRsTopY});
  needLvl_ = rsGridLabel(*locked_, 19, resonate::kGrey, {kRsTextX, kRsTopY});
  count_ = rsGridLabel(*locked_, 19, resonate::kGrey, {kRsTextX + 36, kRsLowY});
  badge_ = ui::ImageView::create(kRsGridBadge);
  badge_->setAnchorPoint({0.5f, 0.5f});
  badge_->setPosition(kWidth - 30, kHeight / 2);
  locked_->addChild(badge_, 3);

  unlocked_ = ui::Layout::create();
  unlocked_->setContentSize({kWidth, kHeight});
  addChild(unlocked_, 2);
  name_ = rsGridLabel(*unlocked_, 19, kRsNameColour, {kRsTextX, kRsTopY});
  star_ = rsGridLabel(*unlocked_, 18, resonate::kWhite, {kRsTextX, kRsLowY});
  value_ = rsGridLabel(*unlocked_, 18, resonate::kGreen, {kRsTextX, kRsLowY});
  auto stone = ui::ImageView::create(kRsStoneIcon);
  stone->setScale(0.6f);
  stone->setPosition(236, kRsTopY);
  unlocked_->addChild(stone, 2);
  cost_ = rsGridLabel(*unlocked_, 18, resonate::kWhite, {252, kRsTopY});
  // The plus button's picture is its 120 by 100 touch area.
  plus_ = ui::Button::create(kRsPlus, kRsPlusPressed);
  plus_->setAnchorPoint({0.5f, 0.5f});
  plus_->setPosition(kWidth - 50, kHeight / 2);
  plus_->setSwallowTouches(true);
  unlocked_->addChild(plus_, 3);

  effect_ = MyArm::newArm(std::string(resonatePanel::kUnlockArm), std::string(resonatePanel::kAnimDir), true);
  effect_->setPosition(kWidth / 2, kHeight / 2);
  addChild(effect_, 5);

  // The listeners are stored in this widget and its child, so a strong pointer in them would form
  // a cycle and the item would never be freed.
  std::weak_ptr<resonateItem> self = std::static_pointer_cast<resonateItem>(shared_from_this());
  addTouchEventListener(ui::Widget::TouchEventListener([self](ui::Widget&, ui::TouchEventType t) {
    if (auto me = self.lock(); me && t == ui::TouchEventType::Ended) me->onGridTouch();
  }));
  // Passes on each phase, unlike the grid's own listener, because a hold is timed from the press
  // and ended by the release.
  plus_->addTouchEventListener(ui::Widget::TouchEventListener([self](ui::Widget&, ui::TouchEventType t) {
    if (auto me = self.lock()) me->onPlusTouch(t);
  }));
}

bool resonateItem::readOnly() const {
  auto p = panel_.lock();
  return !p || p->readOnly();
}

// Answers 0 when the panel or the artifact is gone or the table has no row for this hero and grid;
// callers take 0 as "no partner".
int resonateItem::partnerId() const {
  auto p = panel_.lock();
  Artifact* af = p ? p->artifactObj() : nullptr;
  const auto* row = af ? props::artresonanceheroattrprop().getProp(af->getHeroID(), grid_) : nullptr;
  return row ? row->ResHeroID : 0;
}

// Goes through the live artifact at each call. The result is a plain pointer that this item does
// not own, so it is used at once and not stored.
Hero* resonateItem::partner() const {
  auto p = panel_.lock();
  Artifact* af = p ? p->artifactObj() : nullptr;
  if (!af || p->readOnly()) return nullptr;
  return af->getResHeroByGrid(grid_);
}

// ---- filling ----

void resonateItem::resetData(Artifact& artifact) {
  (void)artifact;
  // setItemState writes only the face it picks, so whatever is not cleared here would show through
  // from the previous fill.
  locked_->setVisible(false);
  unlocked_->setVisible(false);
  for (ui::Text* t : {req_.get(), needLvl_.get(), count_.get(), cost_.get(), name_.get(), star_.get(), value_.get()})
    t->setString("");
  // An unlock offer tints these three labels in the grid's colour; a refill that no longer offers
  // needs the grey back.
  for (ui::Text* t : {req_.get(), needLvl_.get(), count_.get()}) rsTintGrid(*t, resonate::kGrey);
  badge_->setVisible(false);
  line_->setVisible(false);
  // fillUnlocked switches the grid's touch off, so a refill for a hero whose grid is still locked
  // must switch it on again.
  setTouchEnabled(true);
  state_ = LOCKED;
  partnerPresent_ = false;
  // The icons are children created per fill. Dropping only the pointer would leave the old picture
  // on its parent beneath the new one.
  if (goods_) goods_->removeFromParent();
  goods_.reset();
  if (icon_) icon_->removeFromParent();
  icon_.reset();
}

// Expects resetData to have run just before. Without an artifact it returns early, and the grid
// stays blank in the LOCKED state that resetData set.
void resonateItem::setItemState(const ResGridRecord& gridInfo) {
  auto p = panel_.lock();
  Artifact* af = p ? p->artifactObj() : nullptr;
  if (!af) return;
  // Present: the viewer holds the partner; in read-only mode, the record
  // stored a star for it.
  partnerPresent_ = p->readOnly() ? af->getResArtObjByGrid(grid_).has_value() : partner() != nullptr;
  // Both fills and fillIcon read partnerPresent_, so it has to be settled before this point.
  if (gridInfo.UnlockFlag == 0) fillLocked();
  else fillUnlocked();
  line_->setVisible(true);
  fillIcon();
}

// Uses the panel and its artifact unchecked; setItemState, the caller, has just found both.
void resonateItem::fillLocked() {
  auto p = panel_.lock();
  Artifact& af = *p->artifactObj();
  locked_->setVisible(true);
  const props::ArtResonanceUnlockRow* row = props::artresonanceunlockprop().getProp(grid_);
  if (!row) {
    logError("resonance grid %d has no unlock row; it stays locked", grid_);
    // state_ is still LOCKED here, so a touch says that the conditions are not met; the caller
    // goes on to draw the line and the icon.
    return;
  }
  // With no bag manager the count is 0, so a grid that needs stones is not offered.
  const int64_t have = BagM ? BagM->getNumById(row->NeedItemID) : 0;
  // All four conditions must hold, and both bounds are inclusive: for a need of 20 stones at level
  // 30, exactly 20 stones and an artifact at level 30 are enough, while 19 stones or level 29 are
  // not.
  const bool offer =
      !p->readOnly() && have >= row->NeedItemNum && row->NeedLvl <= af.getData().lvl && partnerPresent_;
  if (offer) {
    badge_->setVisible(true);
    req_->setString(getLangTxt("可解锁："));
    for (ui::Text* t : {req_.get(), needLvl_.get(), count_.get()}) rsTintGrid(*t, resonate::gridColour(grid_));
    // The only place that makes a grid touch open the unlock box; in the other branch the state
    // stays LOCKED.
    state_ = ENABEL_UNLOCK;
  } else {
    req_->setString(getLangTxt("解锁需求："));
  }
  // A level need of 0 leaves the label empty, as resetData made it.
  if (row->NeedLvl != 0)
    needLvl_->setString(buildLanguageIs("en") ? "Lv." + std::to_string(row->NeedLvl) + " Artifact"
                                              : getLangTxt("神器Lv.") + std::to_string(row->NeedLvl));
  // Comes after the caption's text is set, since the two captions differ in width. It also brings
  // the label back to the top row after a fill that had moved it down.
  rsPlaceAfter(*req_, *needLvl_);
  // Only the held count is shortened; the need is written in full, so 250000 held against 20 reads
  // "250K / 20" in English.
  count_->setString(resonate::shortCount(have) + " / " + std::to_string(row->NeedItemNum));
  goods_ = EncImg::create(EncRecord{ERK_Item, 0, row->NeedItemID, std::nullopt}, false, nullptr, true);
  goods_->setScale(kRsGoodsScale);
  goods_->setPosition(kRsTextX, 6);
  locked_->addChild(goods_, 2);
}

// Covers an unlocked grid with and without its partner. Like fillLocked, it relies on setItemState
// having found the panel and the artifact.
void resonateItem::fillUnlocked() {
  auto p = panel_.lock();
  Artifact& af = *p->artifactObj();
  const props::ArtResonanceHeroAttrRow* row = props::artresonanceheroattrprop().getProp(af.getHeroID(), grid_);
  // Grids count from 1 and the attribute names from 0, so grid 1 reads entry 0.
  const std::string& title = af.getAttrName()[static_cast<size_t>(grid_ - 1)];
  const std::optional<PartnerArtifact> rec = partnerPresent_ ? af.getResArtObjByGrid(grid_) : std::nullopt;
  if (!rec) {
    state_ = NO_HERO;
    locked_->setVisible(true);
    req_->setString(getLangTxt("尚未拥有该英雄"));
    needLvl_->setString(title + "+ ???");
    // Moved to the lower row because here it stands alone as the attribute line and does not
    // follow the caption.
    needLvl_->setPosition(kRsTextX, kRsLowY);
    return;
  }
  needLvl_->setPosition(kRsTextX, kRsTopY);
  state_ = UNLOCKED;
  unlocked_->setVisible(true);
  // An unlocked grid has nothing to answer as a whole. The icon and the plus button are touch
  // widgets of their own and keep working.
  setTouchEnabled(false);
  // The owned partner's artifact knows its next price; a read-only record
  // gives only the level, so the price comes from the table.
  int64_t cost = 0;
  if (Hero* h = partner(); h && h->getArtifactObj()) {
    cost = h->getArtifactObj()->getNeedMsToNext();
  } else if (const props::ArtifactUpgradeRow* up = props::artifactupgradeprop().getProp(rec->ArtLvl + 1)) {
    cost = up->NeedMagicStone;
  }
  // Stays 0 when a record's next level has no row in the table: a partner artifact at level 12 is
  // priced from row 13.
  cost_->setString(std::to_string(cost));
  const props::ArtifactRow* partnerRow = props::artifactprop().getProp(partnerId());
  name_->setString((partnerRow ? partnerRow->Name.pick() : std::string()) + " lv." + std::to_string(rec->ArtLvl));
  // The counted star is used three times below, for the name, the colour and the bonus column, so
  // the three stay in agreement.
  const int real = af.getRealStar(rec->Star);
  star_->setString(resonate::starName(real) + ": ");
  rsTintGrid(*star_, resonate::starColour(real));
  // A missing row, or a row without a value for this star, counts as a bonus of 0, and the line is
  // still shown.
  const double add = row ? row->ResHeroStarAddValue.at(real).value_or(0) : 0;
  value_->setString(title + "+" + Decimal::fromDouble(add).toString());
  rsPlaceAfter(*star_, *value_);
  plus_->setVisible(!p->readOnly());
}

// Gives the icon one of three looks: a held partner with its level, star and colour; a recorded
// partner with its stored star alone; a partner that is absent with the not-owned frame, greyed.
void resonateItem::fillIcon() {
  const int id = partnerId();
  // No partner is configured or reachable, so the slot stays empty.
  if (id == 0) return;
  HeroIconParams hp;
  hp.id = id;
  hp.bgType = 1;
  Hero* h = partner();
  // Another player's record: the partner as it stored it, not greyed.
  const bool recorded = !h && readOnly() && partnerPresent_;
  if (h) {
    hp.lvl = HeroIconParams::levelText(h->getData().lvl);
    hp.star = h->getData().star;
    hp.color = h->getData().color;
  } else if (auto p = panel_.lock(); recorded && p && p->artifactObj()) {
    // partnerPresent_ came from this same lookup, so the empty default is only a fallback for a
    // record gone in between.
    hp.star = p->artifactObj()->getResArtObjByGrid(grid_).value_or(PartnerArtifact{}).Star;
  } else {
    hp.color = kRsNotOwnedFrame;
  }
  icon_ = make<myActorIcon>(hp);
  icon_->setScale(kRsIconScale);
  icon_->setAnchorPoint({0.5f, 0.5f});
  iconSlot_->addChild(icon_, 1);
  if (!h && !recorded && MyShaderM) MyShaderM->setEffect(icon_.get(), SHADERE_GRAY);
  // The icon answers touches itself, so the partner can be opened even while the grid's own touch
  // is off.
  icon_->setTouchEnabled(true);
  std::weak_ptr<resonateItem> self = std::static_pointer_cast<resonateItem>(shared_from_this());
  icon_->addTouchEventListener(ui::Widget::TouchEventListener([self](ui::Widget&, ui::TouchEventType t) {
    if (auto me = self.lock(); me && t == ui::TouchEventType::Ended) me->onIconTouch();
  }));
}

void resonateItem::playEffect() {
  if (!effect_) return;
  // The previous run ended by hiding the arm, so it must be made visible before it plays again.
  effect_->setVisible(true);
  effect_->playAndHide(std::string(resonatePanel::kUnlockArm), 1);
}

// ---- touches ----

void resonateItem::onGridTouch() {
  auto p = panel_.lock();
  if (!p) return;
  // Answers from the state of the last fill; the bag and the levels are not read again here.
  switch (state_) {
    case LOCKED:
      p->toast(getLangTxt("该共鸣位置解锁激活条件尚未满足"));
      break;
    case NO_HERO:
      p->toast(getLangTxt("尚未拥有英雄，无法激活共鸣属性"));
      break;
    case ENABEL_UNLOCK:
      offerUnlock();
      break;
    case UNLOCKED:
      break;
  }
}

void resonateItem::offerUnlock() {
  auto p = panel_.lock();
  if (!p || p->readOnly()) return;
  // The box's callback keeps the panel and the grid number, not this item. If the panel is gone by
  // the time the player confirms, nothing is sent.
  std::weak_ptr<resonatePanel> panel = p;
  const int grid = grid_;
  auto dlg = unlockResonateBox::create(nullptr, nullptr, p->uiCPtr(),
                                       [panel, grid] {
                                         if (auto me = panel.lock()) me->requestUnlock(grid);
                                       },
                                       {unlockResonateBox::kGridUnlock, 0});
  p->addDialog(dlg);
}

void resonateItem::onIconTouch() {
  auto p = panel_.lock();
  const int id = partnerId();
  if (!p || id == 0) return;
  // partner() is null in read-only mode, so the icon of another player's grid leads to the
  // catalogue below even when the viewer holds that hero.
  if (Hero* h = partner()) {
    p->setVisible(false);
    // Sends only the id, and the panel is hidden first so that it does not cover the hero being
    // switched to.
    if (ObjNotificationM) ObjNotificationM->postEvent(QUICK_TO_HERO, EventData{{"id", h->getData().id}});
    return;
  }
  // Kept in a member so the controller outlives this call; the next touch replaces it.
  catalogue_ = std::make_shared<HeroDetailController>(p->uiC(), [] {});
  catalogue_->setLst({HandBookProp::buildHeroModel(id)}, 1);
}

// Splits a press into tap or hold. Released after 0.4 s, the delay is stopped and one refine goes
// out; released after 2 s, the hold has already refined at 1.5 s, so the release only ends it.
void resonateItem::onPlusTouch(ui::TouchEventType phase) {
  if (readOnly()) return;
  if (phase == ui::TouchEventType::Began) {
    std::weak_ptr<resonateItem> self = std::static_pointer_cast<resonateItem>(shared_from_this());
    auto hold = Sequence::create(DelayTime::create(kHoldAfter), CallFunc::create([self] {
                                   auto me = self.lock();
                                   if (!me) return;
                                   me->holding_ = true;
                                   me->refinePartner();
                                 }));
    hold->setTag(kRsHoldTag);
    // Clears a delay left from an earlier press. It has to come before runAction, or it would stop
    // the new one too, which has the same tag.
    stopActionByTag(kRsHoldTag);
    runAction(std::move(hold));
    return;
  }
  if (phase != ui::TouchEventType::Ended && phase != ui::TouchEventType::Canceled) return;
  stopActionByTag(kRsHoldTag);
  // Stops a refine waiting out its pause. If a reply is still on its way instead, onRefined will
  // find holding_ false and schedule nothing.
  stopActionByTag(kRsRearmTag);
  if (holding_) {
    holding_ = false;
    return;
  }
  refinePartner();
}

// ---- refining the partner's artifact ----

void resonateItem::refinePartner() {
  auto p = panel_.lock();
  // One refine may be out per grid; a tap before its reply is dropped, not queued.
  if (!p || p->readOnly() || waiting_) return;
  Hero* hero = partner();
  Artifact* art = hero ? hero->getArtifactObj() : nullptr;
  ArtifactUpgradeQueue* queue = p->upgradeQueue();
  if (!art || !queue) return;
  const ArtifactData& d = art->getData();
  // A check that stops ends a hold: nothing sends, so nothing re-arms.
  if (hero->getData().lvl < rsEscortOpenLevel()) {
    p->toast(getLangTxt("共鸣英雄尚未解锁该神器"));
    return;
  }
  // The hero must be strictly above the artifact: at hero level 40 an artifact at 39 may go to 40,
  // and one at 40 stops here. This is tested before the top level, so it is the message shown when
  // both limits are reached.
  if (hero->getData().lvl <= d.lvl) {
    p->toast(getLangTxt("共鸣神器无法超过共鸣英雄的等级"));
    return;
  }
  if (d.lvl >= d.maxLvl) {
    p->toast(getLangTxt("该神器已升至最高等级"));
    return;
  }
  // An unknown stone count is taken as 0. Holding exactly the price is enough.
  if (!Player || Player->getMagicStone().value_or(0) < art->getNeedMsToNext()) {
    holding_ = false;
    p->addDialog(HeroArtifactNoMagicStoneDB::create(nullptr, nullptr, p->uiCPtr()));
    return;
  }
  // Set before the send, so that a callback clearing it cannot be overwritten by this line
  // afterwards.
  waiting_ = true;
  std::weak_ptr<resonateItem> self = std::static_pointer_cast<resonateItem>(shared_from_this());
  Hero* shown = p->heroObj();
  // The reply may come when the panel shows another hero or none, so the hero whose power is
  // compared is remembered by id and looked up again.
  const int panelHeroId = shown ? shown->getData().id : 0;
  const int grid = grid_;
  // Shared by the two callbacks passed below and outliving this call: the second stores the panel
  // hero's power, the first subtracts it. The gain is right only if the store comes before the
  // upgrade is applied. 1000 before and 1040 after shows 40; no rise shows nothing.
  auto before = std::make_shared<int64_t>(0);
  queue->send(
      hero->getData().id,
      [self, grid, panelHeroId, before](Hero* applied, int64_t) {
        auto me = self.lock();
        if (!applied) {
          // Refused or unreadable: the button works again and a hold ends.
          if (me) {
            me->waiting_ = false;
            me->holding_ = false;
          }
          return;
        }
        // Only this step needs the item. The power notice and the events go out even if the grid
        // is gone, because other screens follow them.
        if (me) me->onRefined();
        Hero* owner = HeroM ? HeroM->getHeroById(panelHeroId) : nullptr;
        if (const int64_t gain = owner ? owner->getPower() - *before : 0; gain > 0) showPowerUp(gain);
        if (ObjNotificationM) {
          ObjNotificationM->postEvent(ARTIFACT_LEVEL_UP);
          ObjNotificationM->postEvent(artifactData::kPulseEvent, EventData{{"Grid", grid}});
        }
      },
      [before, panelHeroId] {
        Hero* owner = HeroM ? HeroM->getHeroById(panelHeroId) : nullptr;
        *before = owner ? owner->getPower() : 0;
      });
}

void resonateItem::onRefined() {
  // Cleared first, since refinePartner turns back while it is set and a held button would stall
  // after one refine.
  waiting_ = false;
  // Refills the panel, this grid included. resetData leaves holding_ and plus_ alone, so a hold
  // carries on through the refill.
  if (auto p = panel_.lock()) p->onPartnerRefined(grid_);
  if (!holding_) return;
  std::weak_ptr<resonateItem> self = std::static_pointer_cast<resonateItem>(shared_from_this());
  // The pause counts from the reply, so a slow reply stretches the rhythm instead of piling up
  // sends: sent at 1.5 s and answered at 1.9 s, the next goes at 2.1 s.
  auto next = Sequence::create(DelayTime::create(kHoldPause), CallFunc::create([self] {
                                 if (auto me = self.lock(); me && me->holding_) me->refinePartner();
                               }));
  next->setTag(kRsRearmTag);
  runAction(std::move(next));
}

}  // namespace orv::app
