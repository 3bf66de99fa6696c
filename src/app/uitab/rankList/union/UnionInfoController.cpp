/*
 * Shows one union as a card over the leaderboard and takes it away again. showUnionInfo reads the
 * tapped row, drops a card still open and has build make a full-screen catcher with the card on
 * it; a tap or the back key leads to close. catcher_ is set only while a card is open: close lets
 * go of the members at once, and the layer keeps the shrinking card until its actions end.
 */
#include "app/uitab/rankList/union/UnionInfoController.h"

#include <string>

#include <nlohmann/json.hpp>

#include "app/common/LangM.h"
#include "app/common/LangMarks.h"
#include "app/uitab/common/BackKeyTakers.h"
#include "app/uitab/common/KitScene.h"
#include "app/uitab/common/text/MyLabel.h"
#include "base/Log.h"
#include "engine/actions/Actions.h"

namespace orv::app {

using namespace engine;

namespace {

constexpr float kUnionInfoMargin = 28;
constexpr float kUnionInfoLineH = 36;
constexpr double kUnionInfoGrow = 0.2, kUnionInfoSettle = 0.1, kUnionInfoShrink = 0.2;

std::string unionInfoTitled(const char* title, const std::string& value) { return withColon(getLangTxt(title)) + value; }

}  // namespace

UnionInfoController::UnionInfoController(std::weak_ptr<UIControl> uiC) : uiC_(std::move(uiC)) {}

UnionInfoController::~UnionInfoController() {
  // The card stays on the layer only as long as its controller: nothing of
  // it can call back into a controller that has gone.
  if (catcher_) {
    catcher_->addTouchEventListener(ui::Widget::TouchEventListener(nullptr));
    catcher_->removeFromParent();
  }
}

ui::Text* UnionInfoController::lineLab(int index) const {
  return index >= 0 && index < 4 ? lines_[index].get() : nullptr;
}

bool UnionInfoController::showUnionInfo(const nlohmann::json& row) {
  auto ui = uiC_.lock();
  auto layer = ui ? ui->getLayer() : nullptr;
  if (!layer) {
    logInfo("union view: the leaderboard has gone; nothing to show the union on");
    return false;
  }
  // Read before the open card is removed, so a row that names no union leaves that card standing.
  auto read = rankUnion::readUnionBoardRow(row);
  if (!read) {
    logError("union view: the tapped row names no union; nothing shown");
    return false;
  }
  if (catcher_) {
    catcher_->stopAllActions();
    catcher_->removeFromParent();
  }
  shown_ = std::move(read);
  build(*shown_);
  layer->addChild(catcher_, kCardZ);
  bringDialogToFront(*catcher_);
  return true;
}

void UnionInfoController::build(const rankUnion::UnionBoardRow& row) {
  const Size screen = screenSize();
  catcher_ = ui::Layout::create();
  catcher_->setContentSize(screen);
  // Spans the screen and swallows touches, so the board beneath gets none while the card is open.
  catcher_->setTouchEnabled(true);
  catcher_->setSwallowTouches(true);
  catcher_->addTouchEventListener(
      ui::Widget::TouchEventListener(guarded(alive_, [this](ui::Widget&, ui::TouchEventType t) {
        if (t == ui::TouchEventType::Ended) close();
      })));
  // The card has no close of its own: the back key goes back as a tap beside it does.
  takeBackKey(catcher_, guarded(alive_, [this] { close(); }));

  card_ = ui::Layout::create();
  card_->setContentSize({kCardW, kCardH});
  card_->setAnchorPoint({0.5f, 0.5f});
  card_->setPosition(screen.width / 2, screen.height / 2);
  auto bg = ui::ImageView::create(kCardBg);
  bg->setScale9Enabled(true);
  bg->setContentSize({kCardW, kCardH});
  bg->setAnchorPoint({0, 0});
  card_->addChild(bg, 0);

  // A union without a readable logo number shows the skin of a missing logo.
  logo_ = ui::ImageView::create(rankUnion::unionLogoPath(row.icon.value_or(0)));
  const float logoW = logo_->getContentSize().width;
  // Scales the logo to kLogoW wide, whatever its picture's size; the check avoids a division by 0.
  if (logoW > 0) logo_->setScale(kLogoW / logoW);
  logo_->setAnchorPoint({0.5f, 0.5f});
  logo_->setPosition(kUnionInfoMargin + kLogoW / 2, kCardH - kUnionInfoMargin - kLogoW / 2);
  card_->addChild(logo_, 1);

  LabelParams np;
  np.text = row.name;
  np.size = 26;
  np.color = Color3B{0, 255, 255};
  name_ = MyLabel::newShadow(np);
  name_->setAnchorPoint({0, 0.5f});
  // The name starts one margin right of the logo, on the logo's middle line.
  name_->setPosition(2 * kUnionInfoMargin + kLogoW, kCardH - kUnionInfoMargin - kLogoW / 2);
  card_->addChild(name_, 1);

  const std::string texts[4] = {
      unionInfoTitled("公会等级", std::to_string(row.lvl)),
      unionInfoTitled("会长", row.chairman),
      unionInfoTitled("周活跃度", std::to_string(row.weLiveness)),
      unionInfoTitled("累计钻石", std::to_string(row.lJRecGold)),
  };
  // The logo ends at kCardH - 28 - kLogoW, so the first line's middle lies 28 below it; with 36 a
  // line, the fourth is at top - 108.
  const float top = kCardH - 2 * kUnionInfoMargin - kLogoW;
  for (int i = 0; i < 4; ++i) {
    lines_[i] = MyLabel::create(texts[i], 22, Color3B::white());
    lines_[i]->setAnchorPoint({0, 0.5f});
    lines_[i]->setPosition(kUnionInfoMargin + 10, top - kUnionInfoLineH * static_cast<float>(i));
    card_->addChild(lines_[i], 1);
  }
  catcher_->addChild(card_, 1);

  // Grows from 0.1 to 1.2, then settles at 1.0, in 0.3 overall.
  card_->setScale(0.1f);
  card_->runAction(Sequence::create(ScaleTo::create(kUnionInfoGrow, 1.2f), ScaleTo::create(kUnionInfoSettle, 1.0f)));
}

void UnionInfoController::close() {
  if (!catcher_) return;
  // The touches go back to the list at once; the card shrinks on its own.
  catcher_->setTouchEnabled(false);
  catcher_->addTouchEventListener(ui::Widget::TouchEventListener(nullptr));
  // A card closed while still growing must drop that action, or both would set its scale.
  card_->stopAllActions();
  card_->runAction(ScaleTo::create(kUnionInfoShrink, 0.1f));
  // The wait equals the shrink time, so the catcher goes when the card has shrunk.
  catcher_->runAction(Sequence::create(DelayTime::create(kUnionInfoShrink), RemoveSelf::create()));
  // The layer still holds the catcher as its child, so dropping these references doesn't cut the
  // shrink short; a new card can open meanwhile.
  catcher_.reset();
  card_.reset();
  logo_.reset();
  name_.reset();
  for (auto& l : lines_) l.reset();
  shown_.reset();
}

}  // namespace orv::app
