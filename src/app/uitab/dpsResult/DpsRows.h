#pragma once
// The pieces of the damage statistics screen: a unit's icon (the kit's hero
// icon, without its pop-up), one row (icon, total and bar; the enemy's
// mirrored and red), and the count-up that runs a number or a bar from 0 to
// its target in at most twenty ticks of the frame scheduler.
#include <cstdint>
#include <functional>
#include <memory>

#include "app/uitab/common/ActorIcon.h"
#include "app/uitab/uiBattle/UIBDps.h"
#include "engine/core/Scheduler.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/Text.h"

namespace orv::app {

struct DpsIconParams {
  int id = 0, star = 1, color = 10, lvl = 1;
  static DpsIconParams of(const DpsItem& item) { return {item.id, item.star, item.color, item.lvl}; }
};

class dpsIcon : public engine::ui::Layout {
 public:
  static constexpr float kSide = 64;
  explicit dpsIcon(const DpsIconParams& params);
  static std::shared_ptr<dpsIcon> create(const DpsIconParams& params);
  const char* typeName() const override { return "dpsIcon"; }
  void setIcon(const DpsIconParams& params);
  int shownId() const { return id_; }
  const ActorIcon& portrait() const { return *icon_; }

 private:
  std::shared_ptr<ActorIcon> icon_;
  int id_ = 0;
};

class dpsHeroObj : public engine::ui::Layout {
 public:
  static constexpr const char* kBlue = "res/common/texture/progress_blue.png";
  static constexpr const char* kBlueBg = "res/common/texture/progress_blue_bg.png";
  static constexpr const char* kRed = "res/common/texture/progress_red.png";
  static constexpr const char* kRedBg = "res/common/texture/progress_red_bg.png";
  static constexpr float kHeight = 72, kBarHeight = 18;

  dpsHeroObj(const DpsItem& item, float width, bool isEnemy);
  static std::shared_ptr<dpsHeroObj> create(const DpsItem& item, float width, bool isEnemy);
  const char* typeName() const override { return "dpsHeroObj"; }
  void setOur();
  void setEnemy();
  bool isEnemy() const { return isEnemy_; }

  dpsIcon& icon() { return *icon_; }
  engine::ui::Text& number() { return *number_; }
  engine::ui::LoadingBar& bar() { return *bar_; }

 private:
  float width_;
  bool isEnemy_;
  std::shared_ptr<dpsIcon> icon_;
  std::shared_ptr<engine::ui::Text> number_;
  std::shared_ptr<engine::ui::LoadingBar> bar_;
  std::shared_ptr<engine::ui::ImageView> barBg_;
};

// One count-up: each tick adds ceil(target x 0.05) and shows the running
// sum rounded up; at or past the target it shows the target and ends. A
// target of 0 or less shows 0 at once.
class DpsCountUp : public std::enable_shared_from_this<DpsCountUp> {
 public:
  static constexpr double kInterval = 0.01;
  DpsCountUp(double target, std::function<void(double)> show) : target_(target), show_(std::move(show)) {}
  ~DpsCountUp() { stop(); }
  DpsCountUp(const DpsCountUp&) = delete;
  DpsCountUp& operator=(const DpsCountUp&) = delete;

  void start();
  // One step (the timer's).
  void tick();
  // Ends the timer where it stands.
  void stop();
  bool finished() const { return finished_; }
  int ticks() const { return ticks_; }

 private:
  double target_, sum_ = 0, step_ = 0;
  std::function<void(double)> show_;
  engine::TimerId timer_ = 0;
  uint64_t schedulerGeneration_ = 0;  // the scheduler the timer runs on
  int ticks_ = 0;
  bool finished_ = false;
};

}  // namespace orv::app
