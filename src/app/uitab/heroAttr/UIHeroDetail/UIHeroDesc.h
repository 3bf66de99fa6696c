#pragma once
// The upper half of the hero detail screen: the level, the name line, the
// stars, the animated figure, the shard bar with the star-up button, the
// quality board with the quality-up button, and which one-key button shows.
// It redraws for whichever hero the screen shows and carries the star-up
// and the quality-up from the tap (checks and toasts, the confirmation) to
// the reply (hero, bag and coins written, events posted) and the
// presentation (floating gains, the figure's level-up, the result panel,
// the power pop-up).
//
// A reply is applied to the hero it names (or, lacking that, the one the
// request named), never to whichever hero is shown by then; a hero the
// player does not own changes nothing. While the gains are presented a
// full-screen blocker swallows touches; it ends 1 s after the result panel
// shows, and at the latest 3 s after the presentation began.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/NetworkM.h"
#include "app/uitab/common/UpgradePanel.h"
#include "app/uitab/heroAttr/HeroAttrParts.h"

namespace orv::engine::ui {
class ImageView;
class Text;
class Widget;
}  // namespace orv::engine::ui

namespace orv::app {

class CenterLayout;
class Hero;
class HeroOneKeyFlows;
class heroAni;
class heroBadge;
class heroChip;
class heroName;

class UIHeroDesc : public HeroHeaderPart {
 public:
  enum Kind : int { kStarUp = 1, kColorUp = 2 };
  // What a failure toast sounds.
  static constexpr const char* kErrorSound = "res/common/sounds/effect/button/error_code.mp3";
  static constexpr const char* kGainSound = "res/common/sounds/effect/button/hero_lv_up.mp3";
  static constexpr const char* kPanelSound = "res/common/sounds/effect/button/player_lv_up.mp3";
  static constexpr const char* kPanelGuide = "upgrade_panel_confirm";
  static constexpr const char* kPanelKey = "upPanel";
  static constexpr float kLevelSize = 25, kPanelWidth = 420, kGainRise = 110;
  static constexpr double kPanelDelayPerLine = 0.1, kBlockAfterPanel = 1.0, kBlockFallback = 3.0;
  static constexpr int kGainZ = 999, kBlockerZ = 9000;
  static constexpr int kTopBoughtStar = 5;

  explicit UIHeroDesc(UIHeroAttrController& controller);
  ~UIHeroDesc() override;
  static std::shared_ptr<UIHeroDesc> create(UIHeroAttrController& controller);
  const char* typeName() const override { return "UIHeroDesc"; }

  // The screen shows this hero (setChangData).
  void setHero(Hero& hero) override { setChangData(hero); }
  void setHeroData() override;
  void onLevelUp() override { onAttrUpLvlSus(); }
  void onScreenExit() override { removeHeroDesc(); }

  void setChangData(Hero& hero);
  void onAttrUpLvlSus();
  void setPower();
  void checkCanDressPosAndEquip();
  void removeHeroDesc();

  // The two taps (also what the tutorial's "colorUpBtn" does; true when the
  // quality-up went on to its request or dialog).
  void starUpTap();
  bool colorUpTap();
  // The two replies, as the session hands them.
  void onStarUpReply(const MsgData& reply);
  void onColorUpReply(const MsgData& reply);
  // Presents the gains: the floating lines, the figure's level-up and the
  // result panel of `kind`.
  void textFly(const std::vector<std::string>& lines, std::vector<UpgradeRow> rows, int kind);

  // ---- state ----
  Hero* heroObj() const;
  bool readOnly() const { return readOnly_; }
  int64_t powerValue() const { return power_; }
  bool canCom() const { return canCom_; }
  engine::ui::Text* lvLab() const { return lvLab_.get(); }
  engine::ui::Widget* bottom() const { return bottom_.get(); }
  bool blocking() const;
  engine::ui::Widget* oneKeyDressBtn() const { return dressBtn_.lock().get(); }
  engine::ui::Widget* oneKeyStrenBtn() const { return strenBtn_.lock().get(); }
  // The flows behind the two one-key buttons.
  HeroOneKeyFlows* oneKeyFlows() const { return oneKey_.get(); }
  heroName* nameWidget() const { return heroName_.get(); }
  heroAni* aniWidget() const { return heroAni_.get(); }
  heroChip* chipWidget() const { return heroChip_.get(); }
  heroBadge* badgeWidget() const { return heroBadge_.get(); }
  // The result layer last shown, while it stands.
  CenterLayout* resultLayer() const { return result_.lock().get(); }
  engine::ui::ImageView* readOnlyStar(int i) const;  // 1 to 5
  bool readOnlyAwakened(int i) const;

 private:
  void build(UIHeroAttrController& controller);
  void buildLevelLabel(engine::ui::Widget& base);
  void buildPower(engine::ui::Widget& base);
  void buildBlocker();
  void buildReadOnlyStars(engine::ui::Widget& base);
  void setReadOnlyStars(int star);
  void resMsg();
  void sendStarUpReq(int heroId);
  void sendColorUpReq(int heroId);
  void showToast(const std::string& text);
  void playSound(const char* file);
  void showResultPanel(std::vector<UpgradeRow> rows, int kind, uint64_t presentation, int heroId);
  void releaseBlocker(uint64_t presentation);
  // The own hero with this id; null (logged) when the player has none.
  Hero* ownedHero(int heroId, const char* reply) const;
  int64_t shownPower() const;
  void popPowerRise(int64_t before);

  std::weak_ptr<UIHeroAttrController> controller_;
  int heroId_ = 0;
  bool readOnly_ = false;
  std::weak_ptr<engine::ui::Widget> base_;
  std::shared_ptr<engine::ui::Text> lvLab_, powerLab_;
  std::weak_ptr<engine::ui::Widget> powerPlate_;
  std::shared_ptr<engine::ui::Widget> bottom_;
  std::weak_ptr<engine::ui::Widget> dressBtn_, strenBtn_;
  std::shared_ptr<HeroOneKeyFlows> oneKey_;
  std::shared_ptr<heroName> heroName_;
  std::unique_ptr<heroAni> heroAni_;
  std::unique_ptr<heroChip> heroChip_;
  std::unique_ptr<heroBadge> heroBadge_;
  struct ReadOnlyStar {
    std::weak_ptr<engine::ui::ImageView> star;
    std::shared_ptr<engine::ui::ImageView> mark;
    std::shared_ptr<engine::Node> sparkle;
  };
  std::vector<ReadOnlyStar> stars_;
  std::weak_ptr<CenterLayout> result_;
  int64_t power_ = 0;
  bool canCom_ = false;
  bool listening_ = false;
  std::string listenerKey_;
  // The hero each request named, kept until its reply.
  std::optional<int> starRequestHero_, colorRequestHero_;
  // Each presentation's number: a late timer of an earlier one changes nothing.
  uint64_t presentation_ = 0;
  bool panelShown_ = false;
};

}  // namespace orv::app
