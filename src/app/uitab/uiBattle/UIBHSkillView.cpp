/*
 * Keeps at most one area sprite on the side's move layer and brings it in line with the global
 * selection, both on every frame and at once in openView. update reads the skill's area kind and
 * range when the selection changes, and showRang then makes, moves or turns the sprite. The layer
 * owns the sprite and the view holds it weakly, so one removed with its layer reads as none.
 */
#include "app/uitab/uiBattle/UIBHSkillView.h"

#include <cmath>

#include "app/props/skilldataprop.h"
#include "app/uitab/uiBattle/BattleDefines.h"
#include "app/uitab/uiBattle/UIBFunc.h"
#include "app/uitab/uiBattle/UIBGlobals.h"
#include "app/uitab/uiBattle/UIBHView.h"
#include "app/uitab/uiBattle/UIBHero.h"
#include "app/uitab/uiBattle/UIBPlayer.h"
#include "app/uitab/uiBattle/skill/BSkillView.h"

namespace orv::app {

UIBHSkillView::~UIBHSkillView() { closeArea(); }

void UIBHSkillView::closeArea() {
  if (auto v = lastShowV_.lock()) v->removeFromParent();
  lastShowV_.reset();
  lastShowHero_.reset();
}

void UIBHSkillView::closeView() {
  ++closes_;
  closeArea();
}

void UIBHSkillView::openView() {
  ++opens_;
  closeArea();
  update();
}

void UIBHSkillView::onUpdate() {
  ++updates_;
  update();
}

void UIBHSkillView::update() {
  const UIBGlobals& g = uibGlobals();
  // While the switch is off nothing is drawn or removed here; closeView does the removing.
  if (!g.OPENSKILLVFLAG) return;
  auto selected = std::dynamic_pointer_cast<UIBHero>(g.SelectMyUIBHero.lock());
  if (!selected) {
    closeArea();
    return;
  }
  // The skill row is read once per selection, so the frames after it work from the stored kind and
  // range.
  if (selected != lastSelectHero_.lock()) {
    closeArea();
    lastSelectHero_ = selected;
    selectedHasSkill_ = false;
    if (BSkillView* v = selected->getOPSkillV())
      if (const props::SkillDataRow* row = v->skillD()) {
        selectedHasSkill_ = true;
        lastAtype_ = row->ARangType;
        lastArang_ = UIBFunc::ckRectWidth(row->ARangType, row->ARang, row->FlyType);
      }
  }
  // A unit without a manual skill shows no area.
  if (!selectedHasSkill_) {
    closeArea();
    return;
  }
  showRang(*selected);
}

void UIBHSkillView::showRang(UIBHero& selected) {
  const bdef::SkillAngEntry* entry = bdef::SkillAngType2File(lastAtype_);
  if (!entry) {
    closeArea();
    return;
  }
  std::shared_ptr<UIBHero> on = entry->targetViewFlag ? selected.target() : selected.shared_from_this();
  if (!on || on->isDead()) {
    closeArea();
    return;
  }
  // The area belongs to one unit; a new target needs a new sprite.
  if (lastShowHero_.lock() != on) closeArea();
  auto sprite = lastShowV_.lock();
  if (!sprite) {
    auto side = side_.lock();
    auto layer = side ? side->moveLayer() : nullptr;
    const double range = entry->fixedRange.value_or(lastArang_);
    // Nothing is stored on this return, so the next frame tries again.
    if (!layer || !(range > 0) || !std::isfinite(range)) return;
    sprite = engine::ui::ImageView::create(std::string(entry->png));
    sprite->setName("Image_SkillRang");
    sprite->setScale9Enabled(true);
    sprite->setAnchorPoint({entry->anchorP[0], entry->anchorP[1]});
    layer->addChild(sprite, bdef::ZORDER_skillRang);
    UIBFunc::scaleSkillViewSize(lastAtype_, range, *sprite);
    // The size is kept without its sign, since the sign carries the facing below: 1.5 becomes -1.5
    // for a unit that faces left.
    baseScaleX_ = std::abs(sprite->getScaleX());
    lastShowV_ = sprite;
    lastShowHero_ = on;
    const battle::BPos at = on->getLayerPos();
    sprite->setPosition(static_cast<float>(at.x), static_cast<float>(at.y));
  }
  // An area on the target holds still while the unit winds up or delivers
  // the skill it shows.
  if (entry->targetViewFlag && selected.isUseSkillID() && (selected.isInPreAttack() || selected.isInMidAttack()))
    return;
  const battle::BPos at = on->getLayerPos();
  sprite->setPosition(static_cast<float>(at.x), static_cast<float>(at.y));
  sprite->setScaleX(on->getDir() < 0 ? -baseScaleX_ : baseScaleX_);
}

}  // namespace orv::app
