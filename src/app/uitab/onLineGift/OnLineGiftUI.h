#pragma once
// The online gift popup: the day's ten gifts on a ring, the draws left on the
// draw button and the time to the next earned draw. The server picks the
// gift; the popup runs a highlight round the ring that slows down and stops
// on it, and only then hands the reward to the player record. Closed while
// the wheel runs, it hands the reward over at once.
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "app/UIControl.h"
#include "app/models/onLineBag/OnlineBagM.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"

namespace orv::app {

class EncImg;

class OnLineGiftUI : public engine::ui::Layout {
 public:
  static constexpr const char* kLayout = "res/uitab/uiOnlineGift/uiOnlineGift.json";
  static constexpr const char* kOpenSound = "res/common/sounds/effect/button/panel_1_open.mp3";
  static constexpr const char* kCloseSound = "res/common/sounds/effect/button/panel_1_close.mp3";
  static constexpr const char* kRewardSound = "res/common/sounds/effect/button/skill_up.mp3";
  static constexpr const char* kEffectDir = "res/common/animations/effect/goods_select/";
  static constexpr const char* kEffect = "tab_23";
  static constexpr int kGifts = 10;
  static constexpr double kTick = 0.01;

  OnLineGiftUI(std::weak_ptr<UIControl> owner, std::function<void()> onClose);
  ~OnLineGiftUI() override;
  static std::shared_ptr<OnLineGiftUI> create(std::weak_ptr<UIControl> owner, std::function<void()> onClose);
  const char* typeName() const override { return "OnLineGiftUI"; }

  // The opening sound, the reward grid from the current list, the info line reset.
  void init();
  // Keeps the countdown (or nothing) and sets the info line.
  void timeUpdate(std::optional<OnlineBagModel::Countdown> countdown);
  // Runs the wheel to gift `drawIdx` (1 to 10) of the reward list, then
  // applies `encIf`. An index outside the list applies the reward at once.
  void lottery(int drawIdx, const nlohmann::json& encIf);
  // A draw that the server refused: the button takes touches again.
  void drawFailed();
  void btnChange();
  // The draw button's release.
  void onLottery();
  void doExit();
  void showWarningMsg(const std::string& text);

  // What the popup shows (for the strip and the tests).
  engine::ui::Text* buttonCaption() const { return caption_.get(); }
  engine::ui::Text* infoLine() const { return info_.get(); }
  engine::ui::Button* drawButton() const { return drawBtn_; }
  bool buttonGrey() const { return grey_; }
  bool buttonTakesTouches() const { return btnOn_; }
  bool wheelRunning() const { return running_; }
  bool rewardPending() const { return pending_.has_value(); }
  // The ring position (1 to 10) of gift `index` (1 to 10) of the list.
  static int ringPosOf(int index);
  // The highlight's moves so far and the ring position it stands on.
  int moves() const { return moves_; }
  int highlightAt() const { return at_; }
  engine::Node* highlight() const { return highlight_.get(); }
  const std::vector<std::shared_ptr<EncImg>>& icons() const { return icons_; }

 private:
  void build();
  void showGift();
  void tick();
  void finishWheel(bool withSound);
  void applyPending();

  std::weak_ptr<UIControl> owner_;
  std::function<void()> onClose_;
  engine::ui::WidgetPtr root_;
  engine::ui::Widget* centre_ = nullptr;
  engine::ui::Widget* content_ = nullptr;
  engine::ui::Button* drawBtn_ = nullptr;
  std::shared_ptr<engine::ui::Text> title_, caption_, info_;
  engine::NodePtr highlight_;
  std::vector<std::shared_ptr<EncImg>> icons_;  // list order
  std::vector<EncImg*> ring_;                   // ring order
  std::optional<OnlineBagModel::Countdown> countdown_;
  std::optional<nlohmann::json> pending_;
  bool grey_ = false, btnOn_ = true, running_ = false, closed_ = false;
  // The wheel's counters.
  int target_ = 0, step_ = 0, ptr_ = 0, wait_ = 0, waitTarget_ = 0, moves_ = 0, at_ = 0;
  bool stopped_ = false;
  std::string key_;
};

}  // namespace orv::app
