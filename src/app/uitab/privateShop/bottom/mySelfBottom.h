#pragma once
// The own-guard bar: the dividend earned so far, the guard time left
// (counted down once a second, stopping at 00:00:00), the guard team's
// icon row and power, and the button that opens the guard line-up. The row
// and the power are rebuilt when the guard line-up saves a new team; a
// re-timed term restarts the countdown from the new time left.
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "app/models/privateShop/ShopRecords.h"
#include "app/uitab/privateShop/bottom/baseBottom.h"
#include "app/uitab/privateShop/playerInfo/heroIconLst.h"
#include "engine/core/Node.h"
#include "engine/ui/Button.h"

namespace orv::app::priShop {

class mySelfBottom : public baseBottom {
 public:
  static constexpr float kIconSize = 80;
  static constexpr const char* kTimerKey = "guardTime";

  explicit mySelfBottom(std::weak_ptr<UIControl> uiC);
  ~mySelfBottom() override;
  static std::shared_ptr<mySelfBottom> create(std::weak_ptr<UIControl> uiC);
  const char* typeName() const override { return "priShopMySelfBottom"; }

  // The guard team as the bar shows it: each hero's level, star and colour
  // from the player's own hero of that id (written into the model's list),
  // and the team power, the sum of the heroes' powers rounded up. Heroes the
  // player no longer has keep their entry and add no power.
  static int64_t refreshGuardTeam(std::vector<GuardHero>& heroes);

  // PRIVATE_SHOP_SET_FMT: the icon row and the power again.
  void onTeamSaved();
  // The guard-time label's second (also run by the timer).
  void tick();
  // PRIVATE_SHOP_GDPLAER_GDTIME: the term was re-timed; the countdown goes
  // on from the new time left.
  void reloadTime();

  // ---- read by tests ----
  int64_t timeLeft() const { return left_; }
  bool isCounting() const { return isScheduled(kTimerKey); }
  engine::ui::Text* timeLabel() const { return time_.get(); }
  engine::ui::Text* powerLabel() const { return power_.get(); }
  engine::ui::Button* adjustButton() const { return adjust_.get(); }
  heroIconLst* heroRow() const { return row_.get(); }

 protected:
  void buildParts() override;
  void addOwnListeners() override;
  void removeOwnListeners() override;
  void stopTimer() override;

 private:
  void buildTeam();
  void showTime();
  void startTimer();

  int64_t left_ = 0;
  std::shared_ptr<engine::ui::Text> time_, power_;
  std::shared_ptr<engine::ui::Button> adjust_;
  engine::NodePtr rowHost_;
  std::shared_ptr<heroIconLst> row_;
};

}  // namespace orv::app::priShop
