#pragma once
// The target panel of a caravan on the escort roads: the owner's portrait,
// team name and robberies suffered, union, time left, the magic stones a
// robbery would bring, the escort defence's power, heroes and talents, and
// either the rob button or the reason why this caravan cannot be robbed.
// It asks for the owner's info through the screen's network and fills
// itself when the reply comes; before that it shows only its frame.
//
// Removing the panel empties the info request's callback slot, so a late
// reply is dropped; the opening and closing animations and the reply hold
// the panel's LifeToken.
#include <cstdint>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "app/UIControl.h"
#include "app/uitab/escort/playerList/EscortPlayerListItem.h"
#include "app/uitab/lineup/selectHero/sortHeroLst.h"
#include "base/LifeToken.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"

namespace orv::app {
class TalentFmtLst;
class partnerFmtIcon;
}  // namespace orv::app

namespace orv::app::escortUi {

class EscortPlayerInfo : public engine::ui::Layout {
 public:
  static constexpr const char* kLayout = "res/uitab/uiEscort/escortPlayerInfo.json";
  static constexpr const char* kOpenSound = "res/common/sounds/effect/button/panel_1_open.mp3";
  static constexpr const char* kCloseSoundKey = "bd_box_close";
  static constexpr const char* kCoinIcon = "res/common/texture/ladder_coin.png";

  // Why a caravan cannot be robbed, in the order the checks run.
  enum class Block { None, Own, NoRobsLeft, RobbedBefore, Busy, RobbedEnough };

  EscortPlayerInfo(std::weak_ptr<UIControl> uiC, const nlohmann::json& caravanRecord);
  ~EscortPlayerInfo() override;
  // Builds the panel and sends the info request (when the wrapper holds the
  // escort screen). Nothing for a record that does not read as a caravan.
  static std::shared_ptr<EscortPlayerInfo> create(std::weak_ptr<UIControl> uiC, const nlohmann::json& caravanRecord);
  const char* typeName() const override { return "EscortPlayerInfo"; }

  // Each tick of the screen: the time-left countdown.
  void updateTime();
  // Forgets the panel on the screen, empties the reply's slot and removes it.
  void removeSelf();
  // The close button: the shrinking animation, then removeSelf.
  void doClose();
  // The rob button's release.
  void onRob();
  // The player-info reply (the network's callback; tests call it directly).
  void onPlayerInfo(const nlohmann::json& reply);

  // ---- read by tests ----
  const RoadCaravan& caravan() const { return caravan_; }
  bool filled() const { return reply_.has_value(); }
  Block block() const { return block_; }
  bool robShown() const;
  bool warningShown() const;
  std::string warningText() const;
  // The time-left text as shown ("" before a LeftT came).
  const std::string& timeText() const { return timeText_; }
  // The robbery reward shown (nothing before the reply).
  std::optional<int64_t> rewardShown() const { return reward_; }
  const std::string& rewardText() const { return rewardText_; }
  const std::string& nameLine() const { return nameLine_; }
  const std::string& unionLine() const { return unionLine_; }
  const std::string& powerLine() const { return powerLine_; }
  engine::ui::Button* robButton() const { return rob_.get(); }
  engine::ui::Widget* layoutRoot() const { return layout_.get(); }
  TalentFmtLst* talents() const { return talents_.get(); }
  partnerFmtIcon* team() const { return team_.get(); }
  // The robbed side handed to the line-up: the owner and the first Num
  // heroes of the escort defence (empty before the reply).
  LineupTarget getRobedPlayerData() const;
  bool removed() const { return removed_; }
  // Whether the info request went out (the wrapper held the escort screen).
  bool requested() const { return requested_; }

  // Minutes and seconds of a time left: "MM分SS秒" or "MM:SS"; minutes are
  // not capped at 60.
  static std::string formatLeft(int64_t seconds, bool english);
  // The reward a robbery shows: base × rate / 100, rounded up.
  static int64_t robReward(int64_t base, int64_t ratePercent);

 private:
  bool build();
  void fill();
  void fillHead(const nlohmann::json& owner);
  void fillLines(const nlohmann::json& owner);
  void fillTeam(const nlohmann::json& side);
  void checkBlock();
  void showLeft(int64_t seconds);

  std::weak_ptr<UIControl> uiC_;
  RoadCaravan caravan_;
  std::optional<nlohmann::json> reply_;
  int64_t countBase_ = 0, countStart_ = 0;
  bool counting_ = false;
  Block block_ = Block::None;
  std::optional<int64_t> reward_;
  std::string timeText_, rewardText_, nameLine_, unionLine_, powerLine_;
  engine::ui::WidgetPtr layout_;
  engine::ui::Widget* bg_ = nullptr;
  engine::ui::Widget* head_ = nullptr;
  engine::ui::Widget* teamArea_ = nullptr;
  engine::ui::Widget* powerArea_ = nullptr;
  std::shared_ptr<engine::ui::Button> rob_;
  std::shared_ptr<engine::ui::Text> warning_;
  std::shared_ptr<engine::ui::Text> power_;
  std::shared_ptr<engine::ui::Text> timeLabel_;
  std::shared_ptr<TalentFmtLst> talents_;
  std::shared_ptr<partnerFmtIcon> team_;
  bool removed_ = false;
  bool closing_ = false;
  bool requested_ = false;
  LifeToken life_;
};

}  // namespace orv::app::escortUi
