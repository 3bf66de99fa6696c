#pragma once
// The board of a mine slot without a standing player, one of four kinds
// fixed at creation:
// 1 the player's own mine, empty slot: a union and a friends invitation
//   button (the flag itself takes no taps);
// 2 the rob page, a defender beaten in this rob: a tap opens the
//   comparison view without fight controls;
// 3 the assist page, a free slot the player may take: a tap chooses it and
//   opens the hero selection of the assist;
// 4 a mine the player helps in, empty slot: a tap tells that the slot
//   waits for another helper.
#include <cstdint>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <vector>

#include "base/LifeToken.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"

namespace orv::app::mineUi {

class minePage;
class mineButton;

class boardInfo : public engine::ui::Layout {
 public:
  static constexpr int kInvite = 1;
  static constexpr int kBeaten = 2;
  static constexpr int kJoin = 3;
  static constexpr int kWaiting = 4;
  static constexpr const char* kFlag = "res/uitab/uiMine/textures/fag_3.png";
  static constexpr const char* kBeatenImage = "res/uitab/uiMine/textures/Liminated.png";
  static constexpr const char* kJoinImage = "res/uitab/uiMine/textures/assist.png";
  static constexpr const char* kWaitingImage = "res/uitab/uiMine/textures/waitAssist.png";
  static constexpr const char* kArrow = "res/common/texture/arrow_select.png";
  static constexpr const char* kOpenSound = "res/common/sounds/effect/button/panel_2_open.mp3";
  static constexpr float kFlagScale = 0.35f;
  static constexpr float kArrowRise = 120, kArrowJump = 10;
  static constexpr const char* kArrowKey = "boardInfo.arrow";
  // The hero selection kind of a free-slot offer.
  static constexpr int kAssistOffer = 2;

  boardInfo(std::weak_ptr<minePage> page, int pos, nlohmann::json playerIf, int kind);
  // `PlayerIf` is the slot's, for kind 3 the mine owner's. An unknown kind
  // is logged and shows the bare flag.
  static std::shared_ptr<boardInfo> create(minePage* page, int pos, const nlohmann::json& PlayerIf, int kind);
  const char* typeName() const override { return "boardInfo"; }

  void setArrowVisible(bool flag);
  // The page's mine record (MineInfo): the slot's entry is read from it,
  // and it becomes the model's shown mine when the slot is tapped. Without
  // one the model's shown mine is read.
  void setMineInfo(const nlohmann::json& mineInfo) { mineInfo_ = mineInfo; }
  // Button `kind` (1 union, 2 friends) cools down until the server's last
  // invitation time plus the freeze, at most the freeze itself.
  void setBtnCold(int kind, int64_t lastInviteTime);
  // The flag picture runs `action` on release instead of the kind's tap.
  void setFagImgTouchEvent(std::function<void()> action);
  // The page's call and the scene's alike; the second does nothing.
  void onExit() override {
    if (isRunning()) engine::ui::Layout::onExit();
  }

  // What a release on the board does (kinds 2 to 4) and on the buttons.
  void onBoardTouch();
  void onInvite(int kind);

  // The free-slot offer a kind-3 tap hands to the hero selection:
  // {mid, AddValue, time}, from the slot's entry of the page's mine.
  nlohmann::json joinOffer() const;

  // ---- read by the pages and tests ----
  int kind() const { return type_; }
  int pos() const { return pos_; }
  std::optional<int64_t> ownIdx() const { return idx_; }
  const nlohmann::json& playerIf() const { return playerIf_; }
  bool arrowShown() const;
  mineButton* unionBtn() const { return unionBtn_.get(); }
  mineButton* friendBtn() const { return friendBtn_.get(); }
  engine::ui::ImageView* flag() const { return flag_.get(); }
  // The nodes the kind added.
  const std::vector<engine::NodePtr>& info() const { return info_; }

 private:
  void build();
  const nlohmann::json& mineRecord() const;
  std::optional<int64_t> pageEnd() const;
  std::weak_ptr<minePage> page_;
  int pos_ = 0;
  nlohmann::json playerIf_;
  std::optional<nlohmann::json> mineInfo_;
  int type_ = 0;
  std::optional<int64_t> idx_;
  std::function<void()> flagAction_;
  std::vector<engine::NodePtr> info_;
  std::shared_ptr<mineButton> unionBtn_, friendBtn_;
  std::shared_ptr<engine::ui::ImageView> flag_, arrow_;
  LifeToken alive_;
};

}  // namespace orv::app::mineUi
