#pragma once
// The hero row of a result screen: one tile per hero of the fight, side by
// side, each popping in turn. A hired hero's tile stands a little higher
// with the hired mark. A tile can show an experience bar that fills once per
// level the hero gains (each fill plays the level-up effect and runs the
// row's upgrade step) and stops full at the level the player's own level
// allows.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "app/uitab/common/ActorIcon.h"
#include "app/uitab/common/ListUI.h"
#include "app/uitab/common/ProgressBarAnimation.h"
#include "app/uitab/common/effect/AppearBases.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"

namespace orv::app {

// A hero as the result shows it.
struct SettleHero {
  int id = 0;
  int lvl = 1;
  int color = 10;
  int star = 1;
  bool mcry = false;  // hired from another player
  bool operator==(const SettleHero&) const = default;
};

class HeroUI : public BaseUI_CCS, public ListUIItem {
 public:
  static constexpr const char* kUpgradeDir = "res/common/animations/effect/hero_upgrade/";
  static constexpr float kIconSide = 96;
  // A hero rises at most this many levels in one result (a bound on the fills).
  static constexpr int kMaxRises = 200;

  // `playerLvl` bounds the levels the hero may rise to; none: the player's.
  explicit HeroUI(const SettleHero& hero, std::optional<int> playerLvl = std::nullopt);
  static std::shared_ptr<HeroUI> create(const SettleHero& hero, std::optional<int> playerLvl = std::nullopt);
  const char* typeName() const override { return "HeroUI"; }

  // A new bar under the icon reading "Exp: +" and the gain; it fills from
  // the old experience, once per level gained.
  void setExpVisible(int fromLvl, int64_t oldExp, int64_t gainedExp, double delay, double duration);
  void setUpgradeCallBack(std::function<void()> fn) { upgrade_ = std::move(fn); }
  float getWidth() const { return getContentSize().width; }
  float getHeight() const { return getContentSize().height; }

  // ListUIItem
  void appear(double delay, double time) override { BaseUI_CCS::appear(delay, time); }
  void destroy() override { BaseUI_CCS::destroy(); }

  const SettleHero& hero() const { return hero_; }
  ActorIcon* icon() const { return icon_.get(); }
  ProgressBarAnimation* bar() const { return bar_.get(); }
  // Level-ups the bar has played, and the level it stands at.
  int levelUps() const { return levelUps_; }
  int barLevel() const { return barLvl_; }
  bool expFull() const { return expFull_; }

  // What a bar of these values does: the fills (from, to) in order, how
  // many of them are level-ups, and whether it ends full at the player's
  // limit.
  struct BarPlan {
    std::vector<std::pair<float, float>> fills;
    int rises = 0;
    bool full = false;
    int endLvl = 0;
  };
  static BarPlan planBar(int fromLvl, int64_t oldExp, int64_t gainedExp, int playerLvl);

 private:
  void onRise();
  SettleHero hero_;
  std::shared_ptr<ActorIcon> icon_;
  std::shared_ptr<ProgressBarAnimation> bar_;
  std::function<void()> upgrade_;
  float baseH_ = 0;
  int levelUps_ = 0, barLvl_ = 0;
  int playerLvl_ = 1;
  bool expFull_ = false;
};

class TeamList : public ListUI {
 public:
  static constexpr const char* kMcryPlate = "res/common/texture/background/bg_17.png";
  static constexpr float kMcryRise = 12;
  static constexpr float kGap = 6;

  TeamList(const std::vector<SettleHero>& heroes, int playerLevel);
  static std::shared_ptr<TeamList> create(const std::vector<SettleHero>& heroes, int playerLevel);
  const char* typeName() const override { return "TeamList"; }

  // Every tile runs it when its bar fills, also tiles made before it was set.
  void setUpgradeCallBack(std::function<void()> fn) { *upgrade_ = std::move(fn); }
  HeroUI* getItemByID(int heroId) const;
  // Places the tiles again after some grew (an experience bar adds height).
  void relayout();
  float getHeight() const { return getContentSize().height; }
  float getWidth() const { return getContentSize().width; }
  const std::vector<std::shared_ptr<HeroUI>>& tiles() const { return tiles_; }
  int playerLevel() const { return playerLevel_; }

 private:
  std::vector<std::shared_ptr<HeroUI>> tiles_;
  std::map<int, std::weak_ptr<HeroUI>> idList_;
  std::shared_ptr<std::function<void()>> upgrade_ = std::make_shared<std::function<void()>>();
  int playerLevel_ = 1;
};

}  // namespace orv::app
