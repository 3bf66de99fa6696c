#pragma once
// Another player's public card, opened over any screen that lists players:
// head, VIP, name, union, one ranking and one power figure, the sky-arena
// grade, the line-up and the chosen talents, fetched with one request and
// drawn only when the reply comes. Up to three actions (blacklist, private
// chat, add friend) follow from who is shown and from where.
//
// Nothing acts on the player before the profile reply: the actions need the
// reply's player record. A blacklisting greys the two buttons at once but is
// undone when the server refuses it. In a tools build two hidden moderator
// tools hang on the card (see ModeratorTools.h).
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "app/MsgOwner.h"
#include "app/uitab/common/PanelShowPlayerInfo.h"
#include "base/LifeToken.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"

namespace orv::app {

class partnerFmtIcon;
class TalentFmtLst;
class MyArm;
class ModeratorTools;

class PlayerInfoCard : public engine::ui::Layout, public MsgOwner {
 public:
  static constexpr const char* kLayout = "res/uitab/uiEscort/escortPlayerInfo.json";
  static constexpr const char* kOpenSound = "res/common/sounds/effect/button/panel_1_open.mp3";
  static constexpr const char* kGradeDir = "res/common/animations/grade/";
  static constexpr const char* kGuideName = "panel_player_info_close";
  static constexpr float kButtonW = 115, kButtonH = 45, kButtonCentre = 275, kButtonPitch = 125;
  static constexpr double kCloseSecs = 0.2;
  // Blacklist, private chat, add friend: the buttons' fixed order.
  enum Btn { kBlack = 0, kChat = 1, kFriend = 2 };

  explicit PlayerInfoCard(PlayerInfoParams params);
  ~PlayerInfoCard() override;
  // Builds the card, shows it and asks for the profile. Nothing without a
  // player id, or when there is nowhere to show it.
  static std::shared_ptr<PlayerInfoCard> open(const PlayerInfoParams& params);
  const char* typeName() const override { return "PanelShowPlayerInfo"; }
  void registerMsg(int) override {}

  void setMoveToBlackFunc(std::function<void(const nlohmann::json&)> fn) { params_.moveToBlackFunc = std::move(fn); }
  // The close button, a background tap and the private-chat action.
  void doClose();
  // Gone at once, without the closing animation or the close callback.
  void removeNow();

  // ---- the actions ----
  void onBlackBtn();
  void onChatBtn();
  void onFriendBtn();

  // ---- what tests and the moderator tools read ----
  int64_t playerId() const { return params_.PlayerID; }
  const std::optional<std::string>& msg() const { return params_.Msg; }
  const std::optional<nlohmann::json>& reply() const { return reply_; }
  // The reply's PlayerIf.BaseIf, once it came.
  const nlohmann::json* baseIf() const;
  engine::ui::Button* button(Btn b) const { return buttons_[b].get(); }
  bool buttonShown(Btn b) const { return buttons_[b] && buttons_[b]->isVisibleFlagSet(); }
  bool canUse(Btn b) const { return b == kFriend || canUse_[b]; }
  bool blacklisted() const { return blacklisted_; }
  const std::string& nameText() const { return nameText_; }
  const std::string& unionText() const { return unionText_; }
  const std::string& rankText() const { return rankText_; }
  const std::string& powerText() const { return powerText_; }
  const std::string& gradeName() const { return gradeName_; }
  const std::optional<std::string>& gradeLabel() const { return gradeLabel_; }
  bool vipShown() const { return vipShown_; }
  partnerFmtIcon* lineup() const { return lineup_.get(); }
  TalentFmtLst* talents() const { return talents_.get(); }
  engine::ui::Widget* headPlate() const { return headPlate_; }
  engine::ui::Widget* powerPlate() const { return powerPlate_; }
  engine::ui::Widget* plate() const { return plate_; }
  engine::ui::Widget* layoutRoot() const { return layout_.get(); }
  ModeratorTools* tools() const { return tools_.get(); }
  bool closing() const { return closing_; }
  // A toast on the card's own layer (the parent's layer when attached to one).
  void toast(const std::string& text);

 private:
  bool build();
  void chooseButtons();
  void layOutButtons();
  void onReply(const nlohmann::json& data);
  void drawHead(const nlohmann::json& base);
  void drawGrade(int64_t skyRank);
  void drawPower(const nlohmann::json& playerIf, const nlohmann::json& base);
  void drawLineup(const nlohmann::json& playerIf, const nlohmann::json& base);
  void enterBlacklisted();
  void leaveBlacklisted();
  void onBlacklistRefused();
  std::optional<nlohmann::json> decodeHeroInfo() const;
  std::string contextType() const;
  std::weak_ptr<PlayerInfoCard> weakSelf();

  PlayerInfoParams params_;
  std::optional<nlohmann::json> reply_;
  std::optional<nlohmann::json> heroInfo_;
  engine::ui::WidgetPtr layout_;
  engine::ui::Widget* plate_ = nullptr;
  engine::ui::Widget* headPlate_ = nullptr;
  engine::ui::Widget* teamPlate_ = nullptr;
  engine::ui::Widget* powerPlate_ = nullptr;
  std::array<std::shared_ptr<engine::ui::Button>, 3> buttons_;
  std::array<bool, 2> canUse_{true, true};
  std::array<std::shared_ptr<engine::ui::Text>, 2> secondCaptions_;
  std::shared_ptr<partnerFmtIcon> lineup_;
  std::shared_ptr<TalentFmtLst> talents_;
  std::shared_ptr<MyArm> grade_;
  std::shared_ptr<ModeratorTools> tools_;
  std::string nameText_, unionText_, rankText_, powerText_, gradeName_;
  std::optional<std::string> gradeLabel_;
  bool vipShown_ = false;
  bool blacklisted_ = false;
  bool blackPending_ = false;
  bool closing_ = false;
  bool ownLayer_ = false;
  LifeToken alive_;
};

// Whether the player counts as a friend for the card: asked for friendship
// already, or on the friend list (nobody before the friend data came).
bool countsAsFriend(int64_t playerId);

}  // namespace orv::app
