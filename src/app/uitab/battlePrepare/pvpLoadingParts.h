#pragma once
// The pieces of the versus layer: a player's name plate, the row of hero
// cards, one card, and the loading bar (plain and with its percent label).
// The target's pieces are drawn mirrored and blue, the player's plain and
// yellow.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "base/LifeToken.h"
#include "engine/core/Scheduler.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/Text.h"

namespace orv::app {

class LineUp;

// One side's player as the layer shows it.
struct PvpLoadingPlayer {
  std::string nickname;
  int64_t id = 0;
  int64_t mid = 0;
  std::string guildName;
};

// One hero card's data.
struct PvpLoadingHero {
  int id = 0;
  int lvl = 0;
  int color = 0;
  int star = 0;
  bool operator==(const PvpLoadingHero&) const = default;
};

// The heroes of a line-up in slot order, from the roster; a slot whose hero
// the roster lacks is left out with a log line that names `who`.
std::vector<PvpLoadingHero> lineUpLoadingHeroes(const LineUp& lineUp, const char* who);

// The logged-in player's plate (the first portrait when he has chosen none;
// no name before the login); the versus layers show no union for him.
PvpLoadingPlayer ownLoadingPlayer();

inline constexpr const char* kPvpLoadingDir = "res/uitab/pvpLoading/";

class playerLayout : public engine::ui::Layout {
 public:
  static constexpr float kWidth = 300, kHeight = 90;
  playerLayout(const PvpLoadingPlayer& data, bool mirrored);
  static std::shared_ptr<playerLayout> create(const PvpLoadingPlayer& data, bool mirrored);
  const char* typeName() const override { return "playerLayout"; }
  const std::string& nickname() const { return nickname_; }

 private:
  void initWing();
  void initName();
  void initFont();
  std::string colour() const { return mirrored_ ? "blue" : "yellow"; }
  std::string nickname_;
  bool mirrored_;
  std::shared_ptr<engine::ui::ImageView> nameBg_;
};

class heroCard : public engine::ui::ImageView {
 public:
  static constexpr float kWidth = 84, kHeight = 150;
  heroCard(const PvpLoadingHero& hero, bool mirrored);
  static std::shared_ptr<heroCard> create(const PvpLoadingHero& hero, bool mirrored);
  const char* typeName() const override { return "heroCard"; }
  int heroId() const { return id_; }
  // The name under the frame; none in English.
  engine::ui::Text* nameLabel() const { return name_.get(); }

 private:
  void initCard();
  void initBg();
  void initName();
  int id_;
  bool mirrored_;
  std::shared_ptr<engine::ui::Text> name_;
};

class heroIconLayout : public engine::ui::Layout {
 public:
  static constexpr float kGap = 6;
  heroIconLayout(std::vector<PvpLoadingHero> heroes, bool mirrored);
  static std::shared_ptr<heroIconLayout> create(std::vector<PvpLoadingHero> heroes, bool mirrored);
  const char* typeName() const override { return "heroIconLayout"; }
  // The cards from left to right.
  const std::vector<std::shared_ptr<heroCard>>& cards() const { return cards_; }

 private:
  void initCard();
  std::vector<PvpLoadingHero> heroes_;
  bool mirrored_;
  std::vector<std::shared_ptr<heroCard>> cards_;
};

class myLoadingBar : public engine::ui::Layout {
 public:
  static constexpr float kWidth = 380, kHeight = 22;
  static constexpr double kTweenSecs = 0.2;
  static constexpr double kFullNoticeSecs = 0.3;

  // `onFull` runs once, 0.3 s after the bar first holds 100 (not when the
  // bar is gone by then).
  explicit myLoadingBar(bool mirrored);
  ~myLoadingBar() override;
  myLoadingBar(const myLoadingBar&) = delete;
  myLoadingBar& operator=(const myLoadingBar&) = delete;
  static std::shared_ptr<myLoadingBar> create(bool mirrored);
  const char* typeName() const override { return "myLoadingBar"; }
  void setOnFull(std::function<void()> fn) { onFull_ = std::move(fn); }

  // Above 100 counts as 100; a value not above the current one is ignored.
  // True when the bar moved.
  virtual bool setPercent(int p);
  int getPercent() const { return percent_; }
  // What the fill shows now (it runs after the value for 0.2 s).
  float shownPercent() const;

 protected:
  void initBarBg();
  void initBar();
  bool mirrored_;

 private:
  std::string colour() const { return mirrored_ ? "blue" : "yellow"; }
  void stepTween(float dt);
  void stopTween();
  int percent_ = 0;
  float tweenFrom_ = 0, tweenTo_ = 0;
  double tweenAt_ = 0;
  engine::TimerId tweenTimer_ = 0;
  uint64_t tweenGeneration_ = 0;
  bool fullNoticed_ = false;
  std::function<void()> onFull_;
  std::shared_ptr<engine::ui::LoadingBar> bar_;
  LifeToken token_;
};

class myNumLodingBar : public myLoadingBar {
 public:
  explicit myNumLodingBar(bool mirrored);
  static std::shared_ptr<myNumLodingBar> create(bool mirrored);
  const char* typeName() const override { return "myNumLodingBar"; }
  bool setPercent(int p) override;
  const std::string& label() const;

 private:
  void initNumLab();
  std::shared_ptr<engine::ui::Text> num_;
};

}  // namespace orv::app
