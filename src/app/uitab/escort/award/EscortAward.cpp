/*
 * Draws the two lines of the award panel: the stones the player's own caravan brings and the time
 * it has left. Building looks the panel up in the screen's layout, places the labels and passes
 * the countdown label to the screen, after which other code writes the time and this class writes
 * only the amount. The amount is read afresh from the escort model on every visibility change.
 * Without the panel no label exists and the other methods do nothing.
 */
#include "app/uitab/escort/award/EscortAward.h"

#include "app/common/LangM.h"
#include "app/common/LangMarks.h"
#include "app/models/activity/ActivityM.h"
#include "app/models/escort/EscortModel.h"
#include "app/models/escort/EscortViewProp.h"
#include "app/uitab/common/text/BaseLabel.h"
#include "app/uitab/escort/UIEscortController.h"
#include "base/Log.h"
#include "engine/ui/ImageView.h"

namespace orv::app::escortUi {

namespace {

constexpr float kAwardLeft = 10, kAwardTopLineY = 64, kAwardBottomLineY = 24, kAwardFontSize = 22, kAwardIconGap = 6;

// Drawn before it is returned, because build reads getWidth right away to place the next piece of
// the line.
std::shared_ptr<BaseLabel> awardLabel(const std::string& text) {
  auto label = BaseLabel::create();
  label->setFontSize(kAwardFontSize);
  label->setAnchorPoint({0, 0.5f});
  label->setOutline();
  label->setString(text);
  label->_redraw();
  return label;
}

bool awardDoubleRuns() { return ActivityM && ActivityM->checkEscortDoubleIsActive().first; }

}  // namespace

std::shared_ptr<EscortAward> EscortAward::create(std::weak_ptr<UIControl> uiC) {
  auto award = std::make_shared<EscortAward>(std::move(uiC));
  award->build();
  return award;
}

EscortAward::EscortAward(std::weak_ptr<UIControl> uiC) : uiC_(std::move(uiC)) {}
EscortAward::~EscortAward() = default;

void EscortAward::build() {
  auto screen = escortScreenOf(uiC_);
  auto* root = screen ? screen->layoutRoot() : nullptr;
  panel_ = root ? root->seekByNameAs<engine::ui::Widget>(kPanel) : nullptr;
  if (!panel_) {
    logError("EscortAward: the layout has no %s; the award panel is not drawn", kPanel);
    return;
  }
  auto title = awardLabel(getLangTxt("本次可获") + ":  ");
  title->setPosition(kAwardLeft, kAwardTopLineY);
  panel_->addChild(title);
  auto icon = engine::ui::ImageView::create(kStoneIcon);
  icon->setAnchorPoint({0, 0.5f});
  // Each piece starts where the one before ends: a title 110 wide puts the icon at 120, and an
  // icon 30 wide puts the amount at 156.
  const float iconX = kAwardLeft + title->getWidth();
  icon->setPosition(iconX, kAwardTopLineY);
  panel_->addChild(icon);
  amountLab_ = awardLabel("");
  amountLab_->setColor(EscortViewProp::getNumTxtColor("magicStoneColor").value_or(engine::Color3B::white()));
  amountLab_->setPosition(iconX + icon->getContentSize().width + kAwardIconGap, kAwardTopLineY);
  panel_->addChild(amountLab_);

  auto left = awardLabel(getLangTxt("剩余时间") + ":  ");
  left->setPosition(kAwardLeft, kAwardBottomLineY);
  panel_->addChild(left);
  timeLab_ = awardLabel("00:00:00");
  timeLab_->setPosition(kAwardLeft + left->getWidth(), kAwardBottomLineY);
  panel_->addChild(timeLab_);
  // `screen` cannot be null here, since panel_ was found through it.
  screen->setTimeLab(timeLab_);
}

void EscortAward::setVisible(bool visible) {
  if (panel_) panel_->setVisible(visible);
  refreshAmount();
}

bool EscortAward::isVisible() const { return panel_ && panel_->isVisible(); }

void EscortAward::refreshAmount() {
  if (!amountLab_ || !EscortM) return;
  const int64_t grade = EscortM->getEscortKind();
  if (grade == 0) return;
  const int64_t stones = EscortM->getEscortKindEncMagicStone(grade);
  // With 120 stones the label reads 240 and the double mark while the activity runs, else plain
  // 120.
  if (awardDoubleRuns()) amountLab_->setString(std::to_string(stones * 2) + langMarks(" （") + getLangTxt("双倍") + langMarks("）"));
  else amountLab_->setString(std::to_string(stones));
  amountLab_->_redraw();
}

std::string EscortAward::amountText() const { return amountLab_ ? amountLab_->getString() : std::string(); }

}  // namespace orv::app::escortUi
