/*
 * Shows the wind-up warning of one skill as an area image on the player's move layer and a fill
 * that spreads over it. init reads the skill's row and has to come before openView, which does
 * nothing without an area entry. openView builds both images and ties the fill to the pause and
 * resume events; closeView takes them away. The nodes are held only weakly here, so any of them
 * may already be gone at clean-up.
 */
#include "app/uitab/uiBattle/UIBPreAView.h"

#include <cmath>

#include "app/ObjNotificationM.h"
#include "app/battle/BDefine.h"
#include "app/battle/pos/BFmtCfg.h"
#include "app/common/events/BattleEvents.h"
#include "app/props/skilldataprop.h"
#include "app/uitab/uiBattle/UIBFunc.h"
#include "app/uitab/uiBattle/UIBHView.h"
#include "app/uitab/uiBattle/UIBHero.h"
#include "app/uitab/uiBattle/UIBPlayer.h"
#include "app/uitab/uiBattle/skill/BSkillView.h"
#include "engine/actions/Actions.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"

namespace orv::app {

using namespace battle;
namespace {
constexpr const char* kRectCircle = "Rang_rectcircle_red";
constexpr int kFillTag = 0x50524541;
}  // namespace

double UIBPreAView::preTimeOf(int preTimeFrames, int skillIdx, bool monsterSide) {
  if (preTimeFrames <= 0) return 0;
  // A fifth of the wind-up is left out: 50 frames give the seconds of 40. Dividing by 5.0 keeps
  // the fraction, so 7 frames count as 5.6 and not 6.
  double t = (preTimeFrames - preTimeFrames / 5.0) * SesPerFrame;
  if (skillIdx > 0 && monsterSide) t /= MonsterPreASpeedRate;
  return t;
}

UIBPreAView::~UIBPreAView() {
  unlisten();
  removeShown();
}

void UIBPreAView::init(const std::shared_ptr<UIBHero>& hero, const BSkillView& skillV, bool viewFlag) {
  hero_ = hero;
  const props::SkillDataRow* row = skillV.skillD();
  skillIdx_ = skillV.id();
  viewFlag_ = viewFlag;
  // Without a row a fresh object keeps a null aProp_, which turns openView and closeView into
  // no-ops.
  if (!row) return;
  atype_ = row->ARangType;
  arang_ = UIBFunc::ckRectWidth(atype_, row->ARang, row->FlyType);
  flyHurtType_ = row->FlyHurtType;
  preTime_ = preTimeOf(row->PreTime, skillIdx_, hero->isMonsterPlayer());
  aProp_ = bdef::SkillAngType2FileAlarm(atype_);
}

void UIBPreAView::openView(std::optional<BPos> pos) {
  if (!aProp_) return;
  auto hero = hero_.lock();
  auto player = hero ? hero->player() : nullptr;
  auto layer = player ? player->moveLayer() : nullptr;
  if (!hero || !layer) return;
  removeShown();
  openFalg_ = true;
  std::shared_ptr<UIBHero> on = hero;
  BPos at = hero->getLayerPos();
  if (aProp_->targetViewFlag) {
    on = hero->target();
    if (on) at = pos.value_or(on->getLayerPos());
  }
  // Kind 2 sets aside both the target and the pos argument, so it is shown even without a target.
  // For a target-view area the place is the caster's range ahead of it: x 100, range 300 and
  // direction 1 give 400, before getValidPos has its say.
  if (flyHurtType_ == 2) {
    on = hero;
    if (aProp_->targetViewFlag) {
      BPos p = hero->getPos();
      p.x += hero->aRang() * hero->getTargetDir();
      at = BFmtCfg::getValidPos(p);
    } else {
      at = hero->getLayerPos();
    }
  }
  if (!on) return;
  const std::string png = std::string(aProp_->png);
  auto area = engine::ui::ImageView::create(png);
  area->setScale9Enabled(true);
  area->setAnchorPoint({aProp_->anchorX, aProp_->anchorY});
  area->setPosition(static_cast<float>(at.x), static_cast<float>(at.y));
  layer->addChild(area, bdef::ZORDER_skillRang);
  UIBFunc::scaleSkillViewSize(atype_, arang_, *area);
  const float s = std::abs(area->getScaleX());
  const bool rounded = png.find(kRectCircle) != std::string::npos;
  // Apart from the rect-circle image, the x scale is used for y too. s is an absolute value, so
  // the mirroring below depends only on which way the unit's arm faces.
  if (!rounded) area->setScaleY(s);
  const bool left = on->heroV() && on->heroV()->heroArm() && on->heroV()->heroArm()->getScaleX() < 0;
  area->setScaleX(left ? -s : s);
  lastShowV_ = area;

  auto fill = engine::ui::ImageView::create(bdef::alarmActionPng(png));
  fill->setScale9Enabled(true);
  fill->setTag(kFillTag);
  const float sx = area->getScaleX();
  // Only the fill goes when it has run its course; the area stays until closeView or the next
  // openView. The clip contains the fill, so removing the clip takes both.
  auto done = engine::CallFunc::create(guarded(token_, [this] {
    unlisten();
    if (auto clip = clipLay_.lock()) clip->removeFromParent();
    else if (auto f = timeActionV_.lock()) f->removeFromParent();
  }));
  if (rounded) {
    auto clip = engine::ui::Layout::create();
    clip->setClippingEnabled(true);
    clip->setAnchorPoint(area->getAnchorPoint());
    clip->setContentSize(area->getContentSize());
    clip->setPosition(area->getPosition());
    clip->setScaleX(area->getScaleX());
    clip->setScaleY(area->getScaleY());
    layer->addChild(clip, bdef::ZORDER_skillRang);
    const engine::Size cs = area->getContentSize();
    fill->setContentSize(cs);
    // The fill slides in and is not stretched. With a positive sx and a width of 200 it starts at
    // -200 to 0, wholly clipped away, and ends at 0 to 200.
    fill->setAnchorPoint({sx < 0 ? 0.0f : 1.0f, 0.5f});
    fill->setPosition(0, cs.height / 2);
    clip->addChild(fill);
    fill->runAction(engine::Sequence::create(engine::MoveTo::create(preTime_, {cs.width, cs.height / 2}), std::move(done)));
    clipLay_ = clip;
  } else {
    fill->setContentSize(area->getContentSize());
    fill->setAnchorPoint(area->getAnchorPoint());
    fill->setPosition(area->getPosition());
    fill->setScaleY(area->getScaleY());
    // sx carries the sign, so start and end are mirrored alike; an sx of 1.5 grows from 0.015 to
    // 1.5.
    fill->setScaleX(sx * kFillStart);
    layer->addChild(fill, bdef::ZORDER_skillRang);
    fill->runAction(engine::Sequence::create(engine::ScaleTo::create(preTime_, sx, area->getScaleY()), std::move(done)));
  }
  timeActionV_ = fill;
  listen(fill);
}

void UIBPreAView::listen(const std::shared_ptr<engine::Node>& fill) {
  if (!ObjNotificationM) return;
  std::weak_ptr<engine::Node> weak = fill;
  ObjNotificationM->addEventListener(
      Battle_Pause_Event,
      [weak](EventData*) {
        if (auto f = weak.lock()) f->pause();
      },
      ListenerKey::object(this), fill.get());
  ObjNotificationM->addEventListener(
      Battle_Resume_Event,
      [weak](EventData*) {
        if (auto f = weak.lock()) f->resume();
      },
      ListenerKey::object(this), fill.get());
  listening_ = true;
}

void UIBPreAView::unlisten() {
  if (!listening_) return;
  // Cleared first, so that repeated calls from the end of the fill, removeShown and the destructor
  // remove the listeners just once.
  listening_ = false;
  if (!ObjNotificationM) return;
  ObjNotificationM->removeEventListener(Battle_Pause_Event, ListenerKey::object(this));
  ObjNotificationM->removeEventListener(Battle_Resume_Event, ListenerKey::object(this));
}

void UIBPreAView::removeShown() {
  unlisten();
  if (auto a = lastShowV_.lock()) a->removeFromParent();
  if (auto c = clipLay_.lock()) c->removeFromParent();
  if (auto f = timeActionV_.lock()) f->removeFromParent();
  lastShowV_.reset();
  clipLay_.reset();
  timeActionV_.reset();
}

void UIBPreAView::closeView() {
  if (!aProp_) return;
  // The flag drops at once, while the images stay until the next action step.
  openFalg_ = false;
  if (!lastShowV_.lock()) return;
  // At the next action step: the recovery may arrive inside the fill's own step.
  auto area = lastShowV_.lock();
  area->runAction(engine::CallFunc::create(guarded(token_, [this] { removeShown(); })));
}

}  // namespace orv::app
