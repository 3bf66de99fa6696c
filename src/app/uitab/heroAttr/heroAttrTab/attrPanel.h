#pragma once
// The attribute tab of the hero detail screen: the hero's attributes as
// single totals in a scrolling list (strength, intelligence and agility with
// their growth and the battle power, the five combat rows, the secondary
// attributes and speeds that are not 0), the hero's description and career,
// what one point of each primary is worth, and the experience bar. Touching
// a combat or secondary row shows its explanation beside the finger.
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "app/uitab/heroAttr/HeroAttrParts.h"

namespace orv::engine::ui {
class ImageView;
class ListView;
class LoadingBar;
class Text;
class Widget;
}  // namespace orv::engine::ui

namespace orv::app {

class attrLab;
class introduceimg;
class MyArm;
class specialLabel;
class UIHeroAttrController;

class attrPanel : public HeroAttrPart {
 public:
  static constexpr const char* kLayoutName = "uiAttr";
  static constexpr const char* kLayoutFile = "res/uitab/uiHeroAttr/uiAttr.json";
  static constexpr const char* kLevelUpGuideName = "attrPanel_add_lvl";
  static constexpr const char* kLevelUpTitle = "升 级";  // the level-up button's title
  static constexpr float kTipMinY = 160, kTipMaxY = 510;

  static std::shared_ptr<attrPanel> create(UIHeroAttrController& controller);
  const char* typeName() const override { return "attrPanel"; }

  void setHero(Hero& hero) override { setAttrData(hero); }
  void onScreenExit() override;
  // Makes `hero` the tab's hero and redraws everything; keepExp leaves the
  // experience bar as it is (a level-up animates it itself).
  void setAttrData(Hero& hero, bool keepExp = false);
  void setCurExp();
  void showArrtInfo(attrLab& row, engine::ui::TouchEventType type);

  // ---- what the tab shows ----
  engine::ui::ListView& listView() const { return *listView_; }
  // Fixed row 1 to 8 (strength, intelligence, agility, ids 11 to 15).
  attrLab& fixedRow(int n) const { return *attrlay_[static_cast<size_t>(n - 1)]; }
  // The secondary and speed rows shown now, list order.
  const std::vector<std::shared_ptr<attrLab>>& variableRows() const { return attr3Lay_; }
  const std::vector<std::shared_ptr<attrLab>>& perPointRows() const { return attr1DataLst_; }
  attrLab& careerLine() const { return *attrIntro_; }
  // The career line's pieces after the name: "是", the career word, "英雄".
  engine::ui::Text& careerPiece(int n) const { return *careerPieces_[static_cast<size_t>(n - 1)]; }
  specialLabel& description() const { return *desc3_; }
  engine::ui::LoadingBar& expBar() const { return *expProgressBar_; }
  engine::ui::Text& expLab() const { return *expLab_; }
  engine::ui::Widget* levelUpButton() const { return levelUpButton_.get(); }
  engine::ui::ImageView* tooltipPointer() const { return trangle_.get(); }
  introduceimg* tooltip() const { return introduce_.get(); }

  // ---- level-up with experience potions (attrPanelLevelUp.cpp) ----
  static constexpr const char* kLevelUpSound = "res/common/sounds/effect/button/hero_lv_up.mp3";
  static constexpr const char* kLevelUpFlashDir = "res/common/animations/effect/donate_loadingbar/";
  static constexpr const char* kLevelUpFlashArmature = "donate_loadingbar";
  static constexpr const char* kLevelUpFlash = "donate_loadingbar_up";
  // Seconds between an answer and the next request of a held button.
  static constexpr double kRearmDelay = 0.2;
  // The bar's fill within one level: 5 points every 0.01 s.
  static constexpr double kBarTick = 0.01;
  static constexpr float kBarStep = 5;
  static constexpr float kGainRise = 110;

  // Before and after the last applied answer.
  struct LevelUpRecord {
    int oldLvl = 0, curLvl = 0;
    float oldPer = 0, curPer = 0;
    int64_t oldExp = 0, curExp = 0;
    std::array<int64_t, 3> oldBaseAttr{}, curBaseAttr{};
  };

  // The button's handler; `tutorialArg` is present only for a tap the
  // tutorial forwards. True when a tutorial release did its work.
  bool onLevelUpTouch(engine::ui::TouchEventType type, std::optional<int> tutorialArg = std::nullopt);
  void resMsg();
  void doHeroUpLvl();
  void showHeroLvlUpEff();
  void showExpEff(int oldLvl, int curLvl, float oldPer, float curPer);
  void showHasLvlUpEff();
  void showTxtEff();
  void onExpEffEnd();
  void clearLvlUpHandler();

  bool heroUpIng() const { return heroUpIng_; }
  bool mouseDown() const { return mouseDown_; }
  bool noHave() const { return noHave_; }
  double delayTimes() const { return delayTimes_; }
  bool barAnimating() const;
  const std::optional<LevelUpRecord>& heroLvlUpDataForEff() const { return heroLvlUpDataForEff_; }
  MyArm* levelUpFlash() const { return eff_.get(); }

 private:
  void _initCCS(bool readOnly);
  void _initAttrLab();
  void _addAttr1UpData();
  void _clearAttr1UpData();
  std::shared_ptr<attrLab> newTipRow(int attrId);
  engine::Vec2 tipAnchor(attrLab& row) const;

  Hero* heroObj_ = nullptr;
  std::shared_ptr<engine::ui::Widget> root_;
  engine::ui::Widget* basePanel_ = nullptr;
  engine::ui::Widget *titleArea_ = nullptr, *infoArea_ = nullptr, *expArea_ = nullptr, *lvlArea_ = nullptr;
  std::shared_ptr<engine::ui::ListView> listView_;
  std::shared_ptr<engine::ui::Widget> levelUpButton_;
  std::shared_ptr<specialLabel> desc3_;
  std::shared_ptr<engine::ui::LoadingBar> expProgressBar_;
  std::shared_ptr<engine::ui::Text> expLab_;
  std::array<std::shared_ptr<attrLab>, 8> attrlay_;
  std::shared_ptr<engine::ui::Widget> blank2_, divider_;
  std::vector<std::shared_ptr<attrLab>> attr3Lay_;
  std::shared_ptr<attrLab> attrIntro_;
  std::array<std::shared_ptr<engine::ui::Text>, 3> careerPieces_;
  std::vector<std::shared_ptr<attrLab>> attr1DataLst_;
  std::shared_ptr<engine::ui::ImageView> trangle_;
  std::shared_ptr<introduceimg> introduce_;

  // ---- level-up ----
  void wireLevelUpButton(UIHeroAttrController& controller);
  void onLevelUpAnswer(int heroId, nlohmann::json& answer);
  std::weak_ptr<UIHeroAttrController> controller_;
  bool heroUpIng_ = false, mouseDown_ = false, noHave_ = false;
  double delayTimes_ = 0;
  // The hero the request in flight named; its answer applies to that hero.
  int requestedHeroId_ = 0;
  float barPer_ = 0;
  std::shared_ptr<MyArm> eff_;
  std::optional<LevelUpRecord> heroLvlUpDataForEff_;
};

}  // namespace orv::app
