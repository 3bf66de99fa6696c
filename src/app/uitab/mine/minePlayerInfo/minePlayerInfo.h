#pragma once
// The flag of an occupied mine slot: the slot's flag (the discoverer's on
// slot 0, a helper's on 1 and 2), the player's name, head and level above
// it, a bouncing arrow on the player's own flag and the looping fight
// animation of a rob. A tap chooses the slot and then, by whose flag it is:
// the player's own opens the line-up of that mine's defence; in a rob it
// opens the comparison view with that defender; any other player's asks
// the server for his defence team and opens the defender view when it
// comes. The wait for that team is a MINE_SHOW_INFO listener tied to the
// flag: it ends with the first reply, or with the flag.
#include <cstdint>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "base/LifeToken.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"

namespace orv::app {
class MyArm;
namespace arenaIcon {
class playerIcon;
}
}  // namespace orv::app

namespace orv::app::mineUi {

class minePage;

class minePlayerInfo : public engine::ui::Layout {
 public:
  static constexpr const char* kOwnerFlag = "res/uitab/uiMine/textures/fag_1.png";
  static constexpr const char* kHelperFlag = "res/uitab/uiMine/textures/fag_2.png";
  static constexpr const char* kArrow = "res/common/texture/arrow_select.png";
  static constexpr const char* kFightArm = "unionfight";
  static constexpr const char* kFightArmDir = "res/common/animations/union/";
  static constexpr const char* kOpenSound = "res/common/sounds/effect/button/panel_2_open.mp3";
  static constexpr float kFlagScale = 0.35f;
  static constexpr float kArrowRise = 120, kArrowJump = 10;
  static constexpr const char* kArrowKey = "minePlayerInfo.arrow";

  minePlayerInfo(std::weak_ptr<minePage> page, int pos, nlohmann::json playerIf);
  // The page is the slot's parent and owns the mine record the flag reads.
  static std::shared_ptr<minePlayerInfo> create(minePage* page, int pos, const nlohmann::json& PlayerIf);
  const char* typeName() const override { return "minePlayerInfo"; }

  void setArrowVisible(bool flag);
  // True plays the fight animation for good and shows it, false stops and
  // hides it; either way the arrow hides.
  void showFigthArm(bool flag);
  void setIsPlunder(bool flag) { isPlunder_ = flag; }
  // The page's mine record (MineInfo): the slot's entry is read from it,
  // and it becomes the model's shown mine when the slot is tapped. Without
  // one the model's shown mine is read.
  void setMineInfo(const nlohmann::json& mineInfo) { mineInfo_ = mineInfo; }
  // The flag's tap (the tutorial runs it too).
  void touchEvent();
  // The flag picture runs `action` on release instead of the tap.
  void setFagImgTouchEvent(std::function<void()> action);
  // Drops the wait for a defence team.
  void onExit() override;

  // ---- read by the pages and tests ----
  int pos() const { return pos_; }
  std::optional<int64_t> playerId() const { return playerId_; }
  const nlohmann::json& playerIf() const { return playerIf_; }
  bool isPlunder() const { return isPlunder_; }
  bool isOwn() const;
  bool arrowShown() const;
  bool fightArmShown() const;
  bool waitingForTeam() const { return waitKey_.has_value(); }
  engine::ui::ImageView* flag() const { return flag_.get(); }
  engine::ui::Text* nameLabel() const { return name_.get(); }
  arenaIcon::playerIcon* head() const { return head_.get(); }
  const engine::Node* fightArm() const;

 private:
  void build();
  void openOwnLineup();
  void openCompare();
  void askTeam();
  void onTeam();
  std::weak_ptr<minePage> page_;
  int pos_ = 0;
  nlohmann::json playerIf_;
  std::optional<nlohmann::json> mineInfo_;
  std::optional<int64_t> playerId_;
  bool isPlunder_ = false;
  std::optional<std::string> waitKey_;
  std::function<void()> flagAction_;
  std::shared_ptr<engine::ui::ImageView> flag_, arrow_;
  std::shared_ptr<engine::ui::Text> name_;
  std::shared_ptr<arenaIcon::playerIcon> head_;
  std::shared_ptr<MyArm> fightArm_;
  LifeToken alive_;
};

}  // namespace orv::app::mineUi
