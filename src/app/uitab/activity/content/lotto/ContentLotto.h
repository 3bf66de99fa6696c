#pragma once
// The lotto's panel: the current draw's cost and guaranteed diamonds, the
// draws left, a draw button, six digit reels that reveal the amount won and
// the latest wins of all players, with a recharge button.
//
// A draw: the tap sends the claim of the draw's row and marks the manager as
// drawing; the reply's diamonds and rewards are held in the manager; the own
// win record ("lottot_result") sets the reels spinning; when reel 1 (the
// highest digit, the last asked to stop) rests, the held result is applied.
// Leaving the panel in between applies it at once. The held result belongs
// to one draw: the tap clears what an earlier draw left, and applying it
// clears it, so it is never applied twice.
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/ObjNotificationM.h"
#include "app/uitab/activity/content/base/ActivityContentTemplateOne.h"
#include "app/uitab/activity/content/lotto/LottoWins.h"
#include "app/uitab/activity/content/lotto/labelItem.h"
#include "app/uitab/activity/content/lotto/scrollNumberItem.h"
#include "engine/ui/Button.h"
#include "engine/ui/ListView.h"

namespace orv::app {
class ActivityObjLotto;
}

namespace orv::app::activityUi {

class ContentLotto : public ActivityContentTemplateOne {
 public:
  static constexpr float kReelDisX = 84;
  static constexpr float kLottoBtnW = 145, kLottoBtnH = 50;
  static constexpr float kRechargeBtnW = 145, kRechargeBtnH = 38;
  static constexpr float kWinListW = 480, kWinListH = 80;
  static constexpr float kLineFont = 22;
  static constexpr double kFirstStopAfter = 2.5;  // 1 s, then the first of the 1.5 s steps
  static constexpr double kStopEvery = 1.5;
  static constexpr double kEndCheckEvery = 0.1;
  static constexpr const char* kBtnOnPath = "res/common/texture/button/btn_4.png";
  static constexpr const char* kBtnOffPath = "res/common/texture/button/btn_0.png";
  static constexpr const char* kGoldIconPath = "res/common/texture/gold.png";
  static constexpr const char* kGatherSound = "res/common/sounds/effect/button/mailbox_gather.mp3";
  static constexpr const char* kStopKey = "lotto_reel_stops";
  static constexpr const char* kEndKey = "lotto_spin_end";

  using ActivityContentTemplateOne::ActivityContentTemplateOne;
  const char* typeName() const override { return "ContentLotto"; }

  void setData(ActivityObjBase* dataObj) override;
  void createMainBody() override;
  void onExit() override;
  // Fills the lines and the win list from the data object and the manager.
  void initData();
  // Plays the reels for the current result digits.
  void run();
  void setLottoBtnEnabled(bool on);

  // What the panel shows and holds (tests and the screen's pictures read it).
  const std::array<scrollNumberItemPtr, kLottoReelCount>& reels() const { return reels_; }
  const std::array<int, kLottoReelCount>& resultDigits() const { return resultDigits_; }
  int64_t amountWon() const { return amountWon_; }
  bool isSpinning() const { return spinning_; }
  bool isLottoBtnEnabled() const { return lottoBtnEnabled_; }
  engine::ui::Button* lottoBtn() const { return lottoBtn_.get(); }
  engine::ui::Button* rechargeBtn() const { return rechargeBtn_.get(); }
  std::string guaranteeText() const;
  std::string costText() const;
  std::string leftText() const;
  engine::ui::ListView* winList() const { return winList_.get(); }
  std::vector<labelItem*> winLines() const;
  // The draw button's release.
  void onLottoBtn();

 protected:
  void doInit() override;
  void doCountDonw() override;

 private:
  ActivityObjLotto* lottoObj() const;
  void buildLines();
  void buildReels();
  void placeLines();
  void onLottoResult(const EventData* record);
  void fillWinList(const std::vector<LottoWin>& wins);
  void stopNextReel();
  void checkSpinEnd();
  void stopTimers();
  // Applies what the manager holds of this draw (rewards with the gather
  // sound, the new diamond total) and clears it; the drawing flag goes down.
  void applyKeptDraw();

  std::array<scrollNumberItemPtr, kLottoReelCount> reels_{};
  std::array<int, kLottoReelCount> resultDigits_{};
  int64_t amountWon_ = 0;
  int stopsMade_ = 0;
  bool spinning_ = false;
  bool lottoBtnEnabled_ = true;
  // The cost of the draw this panel sent, until its win record arrives.
  std::optional<int64_t> drawCost_;
  engine::ui::ButtonPtr lottoBtn_, rechargeBtn_;
  engine::ui::TextPtr guaranteeTitle_, guaranteeValue_;
  std::shared_ptr<engine::ui::ImageView> goldIcon_;
  engine::ui::TextPtr costValue_, leftLab_;
  std::shared_ptr<engine::ui::ListView> winList_;
};

}  // namespace orv::app::activityUi
