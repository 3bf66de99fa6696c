/*
 * Shows a move between two ladder grades above the score and gold lines of the shared result
 * panel. The constructor leaves the grades out; setSection stores both sections and ranks and then
 * has createGradeImg build the two animations from them. Score and gold go through the setters of
 * the base class.
 */
#include "app/uitab/common/pvp/SectionGradePanel.h"

#include "app/common/LangM.h"

namespace orv::app {

using namespace engine;

SectionGradePanel::SectionGradePanel(std::function<void(int)> onConfirm)
    : PvpResultPanel(Size(kSide, kSide), kTitlePicture, kGlow) {
  auto arrow = ui::ImageView::create(kArrow);
  arrow->setAnchorPoint({0.5f, 0.5f});
  arrow->setPosition(200, 280);
  addChild(arrow, 5);
  addChangeLine("当前积分:", "curScoreTitle", "score", "addScore", "2888  (", "255)", true);
  addGoldLine("可获得奖励:", "curGoldTitle", "gold");
  lines_->addVerticalItem(runOf("note", kTitleColor), kLineGap, "奖励将通过邮箱发放。");
  value_ = 2888;
  goldNum_ = 888;
  lines_->setPosition(40, 200);
  addConfirm(std::move(onConfirm), getLangTxt("确 定"));
  createEffect();
}

std::shared_ptr<SectionGradePanel> SectionGradePanel::create(std::function<void(int)> onConfirm) {
  return make<SectionGradePanel>(std::move(onConfirm));
}

// Rank matters only in section 5: rank 3 gives "tab_31" and rank 4 "tab_30". A section outside 1
// to 5 falls back to the picture of section 1.
std::string SectionGradePanel::getGradeImgName(std::optional<int> section, std::optional<int> rank) {
  int s = section.value_or(1), r = rank.value_or(10);
  switch (s) {
    case 1: return "tab_26";
    case 2: return "tab_27";
    case 3: return "tab_28";
    case 4: return "tab_29";
    case 5: return r >= 1 && r <= 3 ? "tab_31" : "tab_30";
    default: return "tab_26";
  }
}

// The slot is a reference to the member: its former animation leaves the panel before the new one
// takes its place, so repeated calls don't pile up grades.
std::shared_ptr<MyArm> SectionGradePanel::grade(std::shared_ptr<MyArm>& slot, int section, int rank, float x) {
  if (slot) slot->removeFromParent();
  std::string name = getGradeImgName(section, rank);
  slot = MyArm::newArm();
  slot->create(name, kGradeDir);
  slot->play(name, 1);
  slot->setPosition(x, 280);
  addChild(slot, 2);
  return slot;
}

void SectionGradePanel::createGradeImg() {
  // At x = 100 and 300 the grades stand evenly on both sides of the arrow at 200, at its height of
  // 280.
  grade(orighGradeImg_, orignSection_, orignRank_, 100);
  grade(curGradeImg_, curSection_, curRank_, 300);
}

void SectionGradePanel::setSection(int orignSection, int curSection, int orignRank, int curRank) {
  orignSection_ = orignSection;
  curSection_ = curSection;
  orignRank_ = orignRank;
  curRank_ = curRank;
  createGradeImg();
}

}  // namespace orv::app
