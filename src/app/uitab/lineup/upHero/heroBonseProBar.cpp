/*
 * Adds the bars, the hired hero's badge and the slot's depth to the figure. The bars wait for the
 * build, since initTouch makes them from the parameters that doInit stored. Heights are kept
 * unscaled and multiplied by depthScale_ both on creation and in setPositionZ, so the two may come
 * in either order.
 */
#include "app/uitab/lineup/upHero/heroBonseProBar.h"

#include <algorithm>

#include "app/common/GameplayConstants.h"
#include "app/props/skillheroprop.h"
#include "app/uitab/common/text/MyLabel.h"
#include "app/uitab/lineup/upHero/lineupHeroPos.h"

namespace orv::app {

void heroBonseProBar::doInit(const FigureParams& params) {
  // Stored before the base starts the build, whose end runs initTouch and reads them.
  params_ = params;
  heroBonesEff::doInit(params);
}

float heroBonseProBar::bodyHeight() const { return static_cast<float>(props::skillheroprop().getSize(heroID_).second); }

void heroBonseProBar::initTouch() {
  // Health alone decides: a figure given only energy gets no bars.
  if (params_.hp) initPerBar_(params_);
}

void heroBonseProBar::initPerBar_(const FigureParams& params) {
  if (m_bIsPer) return;
  m_bIsPer = true;
  const float x = kSide / 2 - kBarLeft;
  hpHeight_ = bodyHeight();
  m_uiHP = iconPart::progressBar::create(kBarWidth, kBarHeight, 1);
  m_uiHP->setPosition(x, hpHeight_ * depthScale_);
  addChild(m_uiHP, kBadgeZ);
  m_uiMP = iconPart::progressBar::create(kBarWidth, kBarHeight, 2);
  m_uiMP->setPosition(x, hpHeight_ * depthScale_ - kBarGap);
  addChild(m_uiMP, kBadgeZ);
  // A maximum that is missing or not above 0 counts as 1, which rules out a division by zero.
  // Health 300 of 1200 fills 0.25 of the bar; anything above the maximum is capped at a full bar.
  const double maxHp = params.maxHp.value_or(1) > 0 ? params.maxHp.value_or(1) : 1;
  m_uiHP->serPer(std::min(1.0, params.hp.value_or(1) / maxHp));
  m_uiMP->serPer(MAX_MP > 0 ? std::min(1.0, params.mp.value_or(0) / MAX_MP) : 0);
}

void heroBonseProBar::down() {
  // The node stays on the grid until the light has played, so the bars must be hidden by hand.
  if (m_uiHP) m_uiHP->setVisible(false);
  if (m_uiMP) m_uiMP->setVisible(false);
  heroBonesEff::down();
}

void heroBonseProBar::setPositionZ(int z) {
  // A smaller z is drawn later, in front: z 1 gets order 9 and z 3 gets order 7.
  setLocalZOrder(10 - z);
  depthScale_ = lineupHeroPos::scaleOfDepth(z);
  setFigureScale(depthScale_);
  // Both bars are made together, so one test covers the two. The gap does not scale: a height of
  // 100 at scale 0.8 puts them at 80 and 68.
  if (m_uiHP) {
    m_uiHP->setPosition(kSide / 2 - kBarLeft, hpHeight_ * depthScale_);
    m_uiMP->setPosition(kSide / 2 - kBarLeft, hpHeight_ * depthScale_ - kBarGap);
  }
  if (mcryBgImg_) mcryBgImg_->setPosition(kSide / 2, mcryBgHeight_ * depthScale_);
  if (mcryLab_) mcryLab_->setPosition(kSide / 2, mcryLabHeight_ * depthScale_);
}

void heroBonseProBar::addMcryBadge() {
  // Makes a repeated call replace the badge instead of stacking a second one.
  removeMcryBadge();
  mcryBgHeight_ = bodyHeight();
  mcryBgImg_ = engine::ui::ImageView::create(kMcryPlate);
  mcryBgImg_->setAnchorPoint({0.5f, 0.5f});
  mcryBgImg_->setScale(kMcryScale);
  mcryBgImg_->setPosition(kSide / 2, mcryBgHeight_ * depthScale_);
  addChild(mcryBgImg_, kBadgeZ + 1);
  LabelParams p;
  p.text = "佣";
  p.size = kMcryLabelSize;
  p.color = engine::Color3B{255, 0, 0};
  mcryLab_ = MyLabel::create(p);
  mcryLab_->setAnchorPoint({0.5f, 0.5f});
  mcryLabHeight_ = mcryBgHeight_ + kMcryLabelGap;
  mcryLab_->setPosition(kSide / 2, mcryLabHeight_ * depthScale_);
  addChild(mcryLab_, kBadgeZ + 2);
}

void heroBonseProBar::removeMcryBadge() {
  if (mcryBgImg_) mcryBgImg_->removeFromParent();
  if (mcryLab_) mcryLab_->removeFromParent();
  // With the pointers empty, setPositionZ skips the badge and another removal does nothing.
  mcryBgImg_.reset();
  mcryLab_.reset();
}

}  // namespace orv::app
