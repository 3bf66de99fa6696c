#pragma once
// The current-equipment panel of the equipment tab: the item worn in the
// picked slot with its header, gem holes, base power and attribute lines,
// and the buttons that lead to strengthening, gem fitting, taking it off,
// replacing it and composing a better one. It decides nothing itself: every
// button hands back to the tab (gem fitting to the hero screen), and a tap
// on the worn item's icon opens the equipment screen of that slot through
// the router. A read-only view hides every button and every hint of growth,
// and its icon takes no tap.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"

namespace orv::app {

class HeroEquip;
class heroEquipSelector;
class uiBaseGoodsIcon;

class heroCurEquip {
 public:
  static constexpr const char* kHighlighted = "res/common/texture/button/btn_4_1.png";
  static constexpr const char* kNormal = "res/common/texture/button/btn_6.png";
  static constexpr const char* kInlayNew = "res/common/texture/button/btn_5_1.png";
  static constexpr const char* kGroove = "res/common/texture/groove.png";
  static constexpr const char* kGemPrefix = "res/common/texture/decorate/gem";
  static constexpr const char* kPlus = "res/common/texture/button/add_2.png";
  static constexpr const char* kUpArrow = "res/common/texture/decorate/superscript_2.png";
  static constexpr const char* kGuideStren = "equip_panel_stren";
  static constexpr const char* kGuideInlay = "heroCurEquip_gotoInlayBtn";
  static constexpr int kHoleImages = 5;
  static constexpr float kHoleStep = 44, kLineH = 30, kTitleSize = 22;
  static constexpr double kBlinkIn = 1, kBlinkHold = 1, kBlinkOut = 1;

  explicit heroCurEquip(std::weak_ptr<heroEquipSelector> owner);
  ~heroCurEquip();
  heroCurEquip(const heroCurEquip&) = delete;
  heroCurEquip& operator=(const heroCurEquip&) = delete;

  void reset();
  void showCurEquipInfo();
  void setPanelVisible(bool visible);
  bool getIsVisible() const;
  void onExit() {}

  // ---- what it shows ----
  bool isShowRecBtn() const { return isShowRecBtn_; }
  engine::ui::Button* strenButton() const { return stren_; }
  engine::ui::Button* inlayButton() const { return inlay_; }
  engine::ui::Button* undressButton() const { return undress_; }
  engine::ui::Button* replaceButton() const { return replace_; }
  engine::ui::Button* thirdButton() const { return third_.get(); }
  engine::ui::ImageView* strenMarker() const { return strenMark_.get(); }
  engine::ui::Widget* gemRow() const { return inlayRow_; }
  engine::ui::ImageView* gemPlate() const { return inlayBg_; }
  engine::ui::ImageView* holeImage(int i) const { return i >= 0 && i < kHoleImages ? holes_[i].get() : nullptr; }
  engine::ui::ImageView* plusImage(int i) const { return i >= 0 && i < kHoleImages ? plus_[i].get() : nullptr; }
  engine::ui::Text* nameLab() const { return name_.get(); }
  engine::ui::Text* lvlLab() const { return lvl_.get(); }
  engine::ui::Text* useLvlLab() const { return useLvl_.get(); }
  engine::ui::Text* typeLab() const { return type_.get(); }
  engine::ui::Text* careerLab() const { return career_.get(); }
  engine::ui::Text* gemCaption() const { return gemCaption_.get(); }
  engine::ui::Text* basePowerLab() const { return basePower_.get(); }
  engine::ui::Text* powerGainLab() const { return powerGain_.get(); }
  engine::ui::Text* growthCaption() const { return growth_.get(); }
  // Each attribute line's texts joined, and whether it shows a growth arrow.
  struct Line {
    std::string text;
    bool arrow = false;
  };
  const std::vector<Line>& lines() const { return lines_; }
  uiBaseGoodsIcon* icon() const { return icon_.get(); }

 private:
  void build();
  void layoutButtons(int state);
  void setThreeButtons(bool three);
  void centreTitle(engine::ui::Button& b);
  void showGems(const HeroEquip* item);
  bool checkHoldHasGemCanUse(const std::vector<int>& skins, engine::ui::ImageView& plus, const HeroEquip& item);
  void showAttrs(const HeroEquip* item);
  std::shared_ptr<engine::ui::Button> makeThird();
  static void openScreenOnTap(uiBaseGoodsIcon& icon, int heroId, int slot);

  std::weak_ptr<heroEquipSelector> owner_;
  bool readOnly_ = false;
  bool isShowRecBtn_ = true;
  engine::ui::Widget *root_ = nullptr, *header_ = nullptr, *iconFrame_ = nullptr, *inlayRow_ = nullptr,
                     *attrBlock_ = nullptr, *baseLine_ = nullptr;
  engine::ui::ImageView* inlayBg_ = nullptr;
  engine::ui::ListView* attrList_ = nullptr;
  engine::ui::Button *stren_ = nullptr, *inlay_ = nullptr, *undress_ = nullptr, *replace_ = nullptr;
  std::shared_ptr<engine::ui::Button> third_;
  std::shared_ptr<engine::ui::ImageView> strenMark_;
  std::array<std::shared_ptr<engine::ui::ImageView>, kHoleImages> holes_, plus_;
  std::shared_ptr<engine::ui::Text> name_, lvl_, useLvl_, type_, career_, gemCaption_, baseCaption_, basePower_,
      powerGain_, growth_;
  std::shared_ptr<uiBaseGoodsIcon> icon_;
  std::vector<Line> lines_;
  // The layout's own places of the two bottom buttons, and the attribute block's.
  engine::Vec2 undressPos_, replacePos_, attrPos_;
  engine::Size undressSize_, replaceSize_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace orv::app
