#pragma once
// A friend's detail on the friends screen: the friend's profile as the
// server sends it, with the day's single gift, the friendly challenge, the
// private chat and the delete. It shows once the profile arrives (a refused
// profile leaves it hidden) and closes by its close button, after a private
// chat starts and after the player's own delete of this friend succeeded.
#include <array>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "app/MsgOwner.h"
#include "app/models/friend/FriendM.h"
#include "app/uitab/friend/friendView/friendDetailBase.h"
#include "base/LifeToken.h"

namespace orv::app {

class TalentFmtLst;

class myFriendDetail : public friendDetailBase, public MsgOwner {
 public:
  enum Btn { kSendVit = 0, kFight = 1, kChat = 2, kDelete = 3 };
  static constexpr float kBtnWidth = 110, kBtnHeight = 45, kBtnGap = 5;
  static constexpr const char* kAcceptStyle = "res/common/texture/button/btn_fight_1.png";
  static constexpr const char* kCommonStyle = "res/common/texture/button/btn_1.png";
  static constexpr const char* kPressedStyle = "res/common/texture/button/btn_2.png";

  explicit myFriendDetail(std::function<void()> closeCallBack);
  ~myFriendDetail() override;
  static std::shared_ptr<myFriendDetail> create(std::function<void()> closeCallBack);
  const char* typeName() const override { return "myFriendDetail"; }
  void registerMsg(int) override {}

  // Keeps the friend's record and asks the server for the friend's profile.
  void setData(const friendObj& f);
  void onPlayerReply(const nlohmann::json& data);
  void showPlayerInfo();
  void checkHasSendVit();
  void sendVitMsg();
  void fightWithFriend();
  void doChatStart();
  void deleteFriend();
  void exitToRemove() override;

  engine::ui::Button* button(Btn b) const { return btn_[b].get(); }
  std::string buttonLabel(Btn b) const;
  bool chatCanUse() const { return canUse_; }
  const std::optional<nlohmann::json>& serData() const { return serData_; }
  const std::optional<std::string>& skyLine() const { return skyLine_; }
  TalentFmtLst* talents() const { return fmtlst_.get(); }

 private:
  void buildButtons();
  void listen();
  void unlisten();
  // The model's record of this friend (gone once the friend is removed).
  const friendObj* record() const;

  std::function<void()> closeCallBack_;
  std::array<std::shared_ptr<engine::ui::Button>, 4> btn_;
  std::array<std::shared_ptr<engine::ui::Text>, 4> lab_;
  bool canUse_ = true;
  friendObj data_;
  std::optional<nlohmann::json> serData_;
  std::optional<std::string> skyLine_;
  std::shared_ptr<engine::ui::Text> skyLabel_;
  std::shared_ptr<TalentFmtLst> fmtlst_;
  bool listening_ = false;
  LifeToken alive_;
};

}  // namespace orv::app
