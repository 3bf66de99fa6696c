#pragma once
// The ladder's grade-change panel: the former and the new grade as
// animations with an arrow between them, the score with its change and the
// gold reward, with one confirm button. Its texts are shown as written. The
// grade animations follow from section and rank alone.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/common/MyArm.h"
#include "app/uitab/common/pvp/PvpResultPanel.h"

namespace orv::app {

class SectionGradePanel : public PvpResultPanel {
 public:
  static constexpr float kSide = 400;
  static constexpr const char* kTitlePicture = "res/common/texture/decorate/word4.png";
  static constexpr const char* kGlow = "res/common/texture/decorate/evolve_upgradeEffect.png";
  static constexpr const char* kArrow = "res/common/texture/up_yellow.png";
  static constexpr const char* kGradeDir = "res/common/animations/grade/";

  explicit SectionGradePanel(std::function<void(int)> onConfirm);
  static std::shared_ptr<SectionGradePanel> create(std::function<void(int)> onConfirm = nullptr);
  const char* typeName() const override { return "SectionGradePanel"; }

  // The grade animation of a ladder section (1 to 5) and a rank within it;
  // the section counts as 1 and the rank as 10 when absent.
  static std::string getGradeImgName(std::optional<int> section, std::optional<int> rank);
  void setSection(int orignSection, int curSection, int orignRank, int curRank);
  void createGradeImg();
  void setScore(int64_t score) { setChangeValue(score); }
  void setAddScore(int64_t change) { setChange(change); }
  void setGold(int64_t amount) { setGoldAmount(amount); }

  MyArm* orighGradeImg() const { return orighGradeImg_.get(); }
  MyArm* curGradeImg() const { return curGradeImg_.get(); }

 private:
  std::shared_ptr<MyArm> grade(std::shared_ptr<MyArm>& slot, int section, int rank, float x);

  std::shared_ptr<MyArm> orighGradeImg_, curGradeImg_;
  int orignSection_ = 1, curSection_ = 1, orignRank_ = 10, curRank_ = 10;
};

}  // namespace orv::app
