#pragma once
// The hero-obtained display: a full-screen scene that takes every touch. An
// effect opens, the hero shows up as a dark figure that lights up while the
// display shakes, then the hero's name, its base stars, the new-hero mark (or,
// for a hero the player owned already, the message of the shards it became)
// and the OK and catalogue buttons fade in. OK takes the display away; the
// catalogue button opens the catalogue's page of the hero above it.
//
// The phases follow the opening effect's motion events; when the effect's
// files are not there, a timer of the display's own stands in for them, so
// the buttons always come and the player is never held.
#include <memory>
#include <optional>
#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"

namespace orv::app {

class HeroDetailController;
class MyArm;
class UIControl;

struct SummonOptions {
  // The hero was owned already and came as shards.
  std::optional<bool> isChip;
  // 10 for one hero of a multiple summon; anything else counts as absent.
  std::optional<int> isOne;
};

class summonHero : public engine::ui::Layout {
 public:
  static constexpr const char* kBackdrop = "res/uitab/uiHeroPanel/textures/bg_summon.png";
  static constexpr const char* kNewHeroMark = "res/common/texture/decorate/new_hero_label.png";
  static constexpr const char* kNamePlate = "res/common/texture/background/bg_name_11.png";
  static constexpr const char* kStar = "res/common/texture/star_ins.png";
  static constexpr const char* kEffectDir = "res/common/animations/effect/summon_hero/";
  static constexpr const char* kBackEffect = "tab_3";
  static constexpr const char* kFrontEffect = "tab_3_2";
  static constexpr const char* kHeroDir = "res/common/animations/hero/";
  static constexpr const char* kBackSound = "res/common/sounds/effect/button/panel_back.mp3";
  static constexpr const char* kGuideName = "callingboard_suregethero";
  static constexpr float kMarkY = 560, kPlateY = 150, kButtonDx = 88, kButtonY = 75;
  static constexpr float kEffectDx = -10, kHeroDy = -110, kHeroScale = 1.4f;
  static constexpr int kPartsZ = 100, kFrontZ = 10000, kCatalogueZ = 1200;
  static constexpr int kMultipleSummon = 10;
  // When the opening effect cannot play: the time to each of its two
  // motion events that move the display on.
  static constexpr double kStandInPhase = 0.6;

  // `uiC`: the caller's screen, owner of the sounds and of the catalogue
  // popup; without it the screen that holds the layer the display is on.
  summonHero(int heroId, std::optional<SummonOptions> options, UIControl* uiC);
  static std::shared_ptr<summonHero> create(int heroId, std::optional<SummonOptions> options = std::nullopt,
                                            UIControl* uiC = nullptr);
  // A single hero that was (isChip) or was not owned already.
  static std::shared_ptr<summonHero> create(int heroId, bool isChip) {
    return create(heroId, SummonOptions{isChip, std::nullopt}, nullptr);
  }
  ~summonHero() override;
  const char* typeName() const override { return "summonHero"; }

  // ---- state ----
  int heroID() const { return heroID_; }
  bool isChip() const { return isChip_.value_or(false); }
  // The hero's base star (1 without a table row) and the shards a duplicate
  // of that star gives (nothing when the duplicate table has no row for it).
  int star() const { return star_; }
  std::optional<int> chip() const { return chip_; }
  const std::string& heroName() const { return name_; }
  // The shard message's two lines (empty for a new hero).
  const std::string& chipLine1() const { return chipLine1_; }
  const std::string& chipLine2() const { return chipLine2_; }
  // 1 opening, 2 the hero shown, 3 revealed.
  int phase() const { return phase_; }
  engine::ui::Button& sure() { return *sure_; }
  engine::ui::Layout& sureArea() { return *sureArea_; }
  engine::ui::Button& handbook() { return *handbook_; }
  engine::ui::Text& handbookLab() { return *handbookLab_; }
  engine::Node& newHeroImg() { return *newHeroImg_; }
  engine::ui::ImageView& heroNameText() { return *heroNameText_; }
  // The star row, built at the reveal.
  engine::ui::Layout* starLay() const { return starLay_.get(); }
  MyArm& heroArm() { return *heroArm_; }
  MyArm& backEffect() { return *back_; }
  MyArm& frontEffect() { return *front_; }
  HeroDetailController* catalogue() const { return catalogue_.get(); }

 private:
  void init();
  void chipOrHero();
  void sureBtn(const std::string& name);
  void summonAnimation();
  void onBackMotion();
  void heroAnimation();
  void reveal();
  void showStars();
  void onSure();
  void openCatalogue();
  UIControl* ownerScreen() const;

  int heroID_ = 0;
  std::optional<bool> isChip_;
  std::optional<int> isOne_;
  std::weak_ptr<UIControl> uiC_;
  int star_ = 1;
  std::optional<int> chip_;
  std::string name_, chipLine1_, chipLine2_;
  int phase_ = 0;
  std::string nextName_, nextName1_;
  bool heroIdle_ = false;
  engine::NodePtr newHeroImg_;
  std::shared_ptr<engine::ui::ImageView> heroNameText_;
  std::shared_ptr<engine::ui::Button> sure_, handbook_;
  std::shared_ptr<engine::ui::Layout> sureArea_, starLay_;
  std::shared_ptr<engine::ui::Text> handbookLab_;
  std::shared_ptr<MyArm> back_, front_, heroArm_;
  std::shared_ptr<HeroDetailController> catalogue_, retiredCatalogue_;
};

}  // namespace orv::app
