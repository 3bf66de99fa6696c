/*
 * Draws one campaign instance as a small square node: a light, the chapter picture above it and a
 * plate of stars on top. The children are built once; after that a state call reads the open flag
 * and score from InsM and hands them to showState, which alone changes the drawing, so it can be
 * repeated as progress changes.
 */
#include "app/uitab/instance/chapterInstView.h"

#include <algorithm>

#include "app/common/GameplayConstants.h"
#include "app/models/StandInModels.h"

namespace orv::app {

using namespace engine;

chapterInstView::chapterInstView(int insId, int subStage) : insId_(insId), subStage_(subStage) {}

// The constructor only stores the ids; the child pointers are null until build has run.
std::shared_ptr<chapterInstView> chapterInstView::create(int insId, int subStage) {
  auto v = make<chapterInstView>(insId, subStage);
  v->build();
  return v;
}

void chapterInstView::build() {
  setContentSize({kSide, kSide});
  setAnchorPoint({0.5f, 0.5f});
  light_ = ui::ImageView::create(kLight);
  light_->setPosition(kSide / 2, kSide / 2);
  addChild(light_, 0);
  const InsObj rec(insId_, subStage_);
  inst_ = ui::ImageView::create("res/uitab/uiInstance/chapter_" + std::to_string(rec.chapter()) + ".png");
  inst_->setName("inst");
  inst_->setPosition(kSide / 2, kSide / 2 + 8);
  addChild(inst_, 1);
  starBg_ = ui::ImageView::create(kStarPlate);
  starBg_->setName("starBg");
  starBg_->setContentSize({84, 28});
  starBg_->setPosition(kSide / 2, 14);
  addChild(starBg_, 2);
  // Centres fall at x = 14, 42 and 70: three 28-wide cells filling the 84-wide plate.
  for (size_t i = 0; i < stars_.size(); ++i) {
    stars_[i] = ui::ImageView::create(kStarOff);
    stars_[i]->setPosition(14 + 28 * static_cast<float>(i), 14);
    starBg_->addChild(stars_[i]);
  }
}

void chapterInstView::showState(bool open, int score) {
  drawnOpen_ = open;
  const Color3B tint = open ? Color3B::white() : kLocked;
  inst_->setColor(tint);
  light_->setVisible(open);
  // A score of 2 lights indexes 0 and 1; a locked node lights none, whatever its score.
  lit_ = open ? std::clamp(score, 0, INS_MAX_SCORE) : 0;
  for (size_t i = 0; i < stars_.size(); ++i) stars_[i]->loadTexture(static_cast<int>(i) < lit_ ? kStarOn : kStarOff);
  starBg_->setVisible(open);
}

void chapterInstView::setState() {
  const bool open = InsM && InsM->isOpen(insId_, subStage_);
  showState(open, InsM ? InsM->getInsById(insId_, subStage_).getData().score : 0);
}

void chapterInstView::setHeroState() {
  const bool open = InsM && InsM->isOpen(insId_, subStage_);
  showState(open, InsM ? InsM->getInsById(insId_, subStage_).getData().score : 0);
}

}  // namespace orv::app
