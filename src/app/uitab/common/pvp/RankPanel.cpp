/*
 * Fills the shared result panel with the lines for a best rank, a current rank with its change, a
 * gold reward and a note. The constructor adds every run with a starting text, and the setters
 * later replace those texts, mostly through the base class. The best rank has no mark or change
 * beside it, so setHTRank handles that run itself.
 */
#include "app/uitab/common/pvp/RankPanel.h"

#include "app/Audio.h"
#include "app/common/LangM.h"
#include "app/config/BuildConfig.h"
#include "app/uitab/common/ScreenRef.h"

namespace orv::app {

using namespace engine;

RankPanel::RankPanel(std::function<void(int)> onConfirm)
    : PvpResultPanel(Size(kWidth, kHeight), kTitlePicture, kGlow) {
  if (Audio) Audio->playSound(kSound, soundOwnerOf(maincityOwner()));
  lines_->addHorizontalItem(runOf("hRankTitle", kTitleColor), 0, getLangTxt("历史最高排名") + ":");
  lines_->addHorizontalItem(runOf("hRank", kValueColor), kValueGap, "15000");
  addChangeLine(getLangTxt("当前排名") + ":", "curRankTitle", "curRank", "addRank", "10000  (", "4000)", false);
  addGoldLine(getLangTxt("可获得奖励") + ":", "curGoldTitle", "gold");
  float noteSize = config().isEnglish() ? kEnglishNoteSize : kRunSize;
  lines_->addVerticalItem(runOf("note", kTitleColor, noteSize), kLineGap, getLangTxt("奖励将通过邮箱发放"));
  // Kept equal to the number already written in the line, because setChange(0) writes the value
  // again from value_.
  value_ = 10000;
  goldNum_ = 888;
  addConfirm(std::move(onConfirm), getLangTxt("确 定"));
  // The lines stand above the button.
  float buttonTop = kButtonBottom + kButtonHeight;
  // Comes after the last line is added, since the block's height counts: y is 20 + 51 + 15 = 86
  // plus that height.
  lines_->setPosition(kLinesX, buttonTop + kLineGap + lines_->getHeight());
  createEffect();
}

std::shared_ptr<RankPanel> RankPanel::create(std::function<void(int)> onConfirm) {
  return make<RankPanel>(std::move(onConfirm));
}

void RankPanel::setHTRank(int64_t rank) {
  BaseLabel& r = run("hRank");
  r.setString(std::to_string(rank));
  placeAfter(r, rightOf(run("hRankTitle")) + kValueGap);
}

void RankPanel::setCurRank(int64_t rank) { setChangeValue(rank); }

void RankPanel::setAddRank(int64_t change) { setChange(change); }

void RankPanel::setGold(int64_t amount) { setGoldAmount(amount); }

}  // namespace orv::app
