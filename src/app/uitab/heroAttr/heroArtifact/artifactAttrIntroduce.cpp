/*
 * Shows how one artifact attribute is made up, on a plate with three stacked sections. build()
 * lays out the plate, its pointer and the fixed captions once and leaves the whole hidden;
 * setData() then only rewrites the values and details for the row asked for. It does not show the
 * tooltip itself: the tab positions it and makes it visible after setData().
 */
#include "app/uitab/heroAttr/heroArtifact/artifactAttrIntroduce.h"

#include <string>

#include "app/common/LangM.h"
#include "app/models/Artifact.h"
#include "app/props/artresonanceheroattrprop.h"
#include "app/uitab/costDialongBox/ConfirmDB.h"
#include "app/uitab/common/text/MyLabel.h"

namespace orv::app {

using namespace engine;

namespace {

constexpr Color3B kTipCaption{255, 214, 120}, kTipValue{255, 255, 255}, kTipDetail{90, 230, 90};
constexpr float kTipPad = 16, kTipSectionH = 68, kTipCaptionSize = 19, kTipDetailSize = 18;
constexpr int kTipAwakeStar = 5;

// Stars up to 5 are shown as stars and those above as awakening ranks counted from 1: 5 stays five
// stars, 7 becomes rank 2.
std::string starText(int realStar) {
  if (realStar <= kTipAwakeStar) return std::to_string(realStar) + getLangTxt("星 ");
  const std::string rank = std::to_string(realStar - kTipAwakeStar);
  if (buildLanguageIs("en")) return "Awakened rank " + rank;
  return getLangTxt("觉醒") + rank + getLangTxt("阶");
}

}  // namespace

std::shared_ptr<artifactAttrIntroduce> artifactAttrIntroduce::create() {
  auto t = make<artifactAttrIntroduce>();
  t->build();
  return t;
}

void artifactAttrIntroduce::build() {
  loadTexture(kPlate);
  setScale9Enabled(true);
  setCapInsets({10, 10, 20, 20});
  setContentSize({kWidth, kHeight});
  // The anchor is the middle of the right edge, so the position given later is where that edge
  // stands and the plate extends to the left of it.
  setAnchorPoint({1, 0.5f});
  setVisible(false);
  // The pointer on the right side, towards the rows: the comparison popup's
  // pointer, which points left from that popup's left side, mirrored.
  auto pointer = ui::ImageView::create(kPointer);
  pointer->setAnchorPoint({0.5f, 0.5f});
  pointer->setFlippedX(true);
  pointer->setPosition(kWidth + 6, kHeight / 2);
  addChild(pointer, 1);
  for (size_t i = 0; i < sections_.size(); ++i) {
    // Sections are placed from the top down: their upper edges fall at 209, 141 and 73 on the
    // plate of height 225, and each detail line sits 30 below its caption.
    const float top = kHeight - kTipPad - kTipSectionH * static_cast<float>(i);
    auto make = [&](float size, Color3B color, float x, float y) {
      LabelParams p;
      p.size = size;
      p.color = color;
      auto lab = MyLabel::newOutline(p);
      lab->setAnchorPoint({0, 1});
      lab->setPosition(x, y);
      addChild(lab, 2);
      return lab;
    };
    Section& s = sections_[i];
    s.caption = make(kTipCaptionSize, kTipCaption, kTipPad, top);
    s.value = make(kTipCaptionSize, kTipValue, kTipPad + 190, top);
    s.detail = make(kTipDetailSize, kTipDetail, kTipPad + 12, top - 30);
  }
  sections_[0].caption->setString(getLangTxt("自己的神器等级: "));
  sections_[1].caption->setString(getLangTxt("共鸣英雄星级: "));
  sections_[2].caption->setString(getLangTxt("共鸣神器等级加成: "));
}

void artifactAttrIntroduce::setData(const Artifact& artifact, int grid) {
  // A grid outside 1 to 4 changes nothing, so the texts of the last valid row stay.
  if (grid < 1 || grid > 4) return;
  const size_t k = static_cast<size_t>(grid - 1);
  const ArtifactData& d = artifact.getData();
  const std::string& title = artifact.getAttrName()[k];
  const Decimal own = d.base[k];
  sections_[0].value->setString("lv" + std::to_string(d.lvl));
  sections_[0].detail->setString(title + "+" + own.toString());

  const ResGridRecord& g = artifact.getResGridInfo()[k];
  // The partner is looked up only for an unlocked grid. Without one, both resonance sections are
  // written as +0 so that no figures from an earlier row remain.
  const std::optional<PartnerArtifact> partner = g.UnlockFlag != 0 ? artifact.getResArtObjByGrid(grid) : std::nullopt;
  if (g.UnlockFlag == 0 || !partner) {
    // A locked grid, or an unlocked one whose partner the player does not hold.
    sections_[1].value->setString(g.UnlockFlag == 0 ? getLangTxt("未解锁共鸣") : getLangTxt("尚未拥有该英雄"));
    sections_[1].detail->setString(title + "+0");
    sections_[2].value->setString("+0%");
    sections_[2].detail->setString(title + "+0");
    return;
  }
  const int real = artifact.getRealStar(partner->Star);
  const props::ArtResonanceHeroAttrRow* row = props::artresonanceheroattrprop().getProp(artifact.getHeroID(), grid);
  // A missing table row, or no entry for this star, adds 0.
  const Decimal star = Decimal::fromDouble(row ? row->ResHeroStarAddValue.at(real).value_or(0) : 0);
  const int artLvl = partner->ArtLvl;
  sections_[1].value->setString(starText(real));
  sections_[1].detail->setString(title + "+" + star.toString());
  sections_[2].value->setString("+" + std::to_string(artLvl) + "%");
  // ceil((own + star) * level / 100), exactly.
  const Decimal share = ((own + star) * int64_t{artLvl}).mulDivFloorWhole(Decimal::fromInt(1), Decimal::fromInt(100));
  // Multiplying the floored share back shows whether anything was cut off. With own 120, star 30
  // and level 33 the product is 4950, the floor is 49, and 4900 differs, so 50 is shown; at level
  // 40 the product is 6000 and 60 stands as it is.
  const bool exact = share * int64_t{100} == (own + star) * int64_t{artLvl};
  sections_[2].detail->setString(title + "+" + (exact ? share : share + Decimal::fromInt(1)).toString());
}

}  // namespace orv::app
