#pragma once
// The parts of the catalogue's hero detail popup: the hero picture with its
// frame, name and stars; the soul-stone panel with its count and need; and
// the four skills with their unlock lines and a press-and-hold tooltip.
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/uitab/common/button/CustomButton.h"
#include "app/uitab/common/goodsIcon/uiBaseGoodsIcon.h"
#include "app/uitab/handbook/HandBookProp.h"
#include "app/uitab/heroAttr/heroImages.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"

namespace orv::app {

namespace props {
struct SkillRow;
}

class HeroIcon : public engine::ui::Layout {
 public:
  static std::shared_ptr<HeroIcon> create();
  const char* typeName() const override { return "HeroIcon"; }
  void setData(const HeroModel& model);
  void setHeroRealStar(int realStar);
  // 3 and below 3, 4, 5 and 6 give 5, 7 and above 6.
  static int realStarBucket(int realStar);
  imgHero& picture() { return *img_; }
  imgStar& stars() { return *stars_; }
  engine::ui::Text& nameLab() { return *name_; }
  engine::ui::ImageView& badge() { return *badge_; }
  engine::ui::ImageView& frame() { return *frame_; }
  bool grey() const { return grey_; }

 private:
  std::shared_ptr<imgHero> img_;
  std::shared_ptr<imgStar> stars_;
  std::shared_ptr<engine::ui::Text> name_;
  std::shared_ptr<engine::ui::ImageView> badge_, frame_;
  bool grey_ = false;
};

class HeroChipPanel : public engine::ui::Layout {
 public:
  static constexpr engine::Color3B kShort{255, 0, 0};
  // The panel's width, where its texts start (right of the icon), the
  // sources button's width, its room from the right edge and the least
  // gap the count line keeps before it.
  static constexpr float kWidth = 350, kTextX = 100, kButtonW = 104, kEdge = 8, kGap = 6;
  static std::shared_ptr<HeroChipPanel> create(std::function<void(std::optional<int> heroID)> callback);
  const char* typeName() const override { return "HeroChipPanel"; }
  void setData(const HeroModel& model);
  // The count read again; colours and the need stay.
  void refresh();
  void onButton();
  std::optional<int> heroID() const { return heroID_; }
  int clipItemID() const { return clipItemID_; }
  engine::ui::Text& chipNumLab() { return *chipNum_; }
  engine::ui::Text& totalNumLab() { return *total_; }
  engine::ui::Text& nameLab() { return *name_; }
  CustomButton& button() { return *btn_; }

 private:
  std::function<void(std::optional<int>)> callback_;
  std::optional<int> heroID_;
  int clipItemID_ = 0;
  std::shared_ptr<engine::ui::Text> name_, caption_, chipNum_, total_;
  std::shared_ptr<uiBaseGoodsIcon> icon_;
  std::shared_ptr<CustomButton> btn_;
};

class HeroSkillItem : public engine::ui::Layout {
 public:
  static constexpr float kWidth = 350, kHeight = 90;
  // Room its texts leave free before the plate's right edge.
  static constexpr float kTextRight = 8;
  static std::shared_ptr<HeroSkillItem> create();
  const char* typeName() const override { return "HeroSkillItem"; }
  void setData(const props::SkillRow& row);
  // The unlock line for the slot's opening colour code.
  void setInfo(int colourCode);
  engine::ui::Text& nameLab() { return *name_; }
  // The unlock line's texts, left to right.
  std::vector<std::string> infoTexts() const;
  engine::ui::ImageView& icon() { return *icon_; }
  engine::ui::ImageView& typeImg() { return *type_; }
  engine::ui::ImageView& iconFrame() { return *frame_; }
  int slot() const { return slot_; }

 private:
  std::shared_ptr<engine::ui::Text> name_;
  std::shared_ptr<engine::ui::ImageView> icon_, frame_, type_;
  std::vector<std::shared_ptr<engine::ui::Text>> info_;
  int slot_ = 0;
};

class HeroSkillList : public engine::ui::Layout {
 public:
  static constexpr float kStep = 100;
  static std::shared_ptr<HeroSkillList> create();
  const char* typeName() const override { return "HeroSkillList"; }
  void setHeroID(int heroId);
  // The tooltip of the skill in `slot`, placed by the item; hidden by hideIntroduce.
  void showIntroduce(int slot, HeroSkillItem& item);
  void hideIntroduce();
  HeroSkillItem* item(int slot) const;
  introduceimg* introduce() const { return introduce_.get(); }

 private:
  int heroID_ = 0;
  std::array<std::shared_ptr<HeroSkillItem>, 4> lst_;
  std::shared_ptr<introduceimg> introduce_;
};

}  // namespace orv::app
