#pragma once
// The friends' messages of the game-server session that belong to no one
// screen: the open-friend load, the replies to the add, delete, gift,
// collect and challenge requests, and the server's friend notices. A host
// (the screen on whose layer toasts and the gift-back offer appear) and the
// friends screen register through hooks they own; the model never reaches a
// screen, and a hook whose owner is gone is never called.
#include <cstdint>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "app/MsgOwner.h"
#include "base/LifeToken.h"

namespace orv::app {

class FriendModel;

// Where the protocol's toasts and the gift-back offer appear.
struct FriendHost {
  std::weak_ptr<void> alive;
  std::function<void(const std::string& text)> toast;
  // After a collected gift that may be returned: the giver and the stamina gained.
  std::function<void(int64_t giverId, int64_t gained)> offerBackSend;
};

// What the friends screen does when the server changes its data.
struct FriendScreenCalls {
  std::weak_ptr<void> alive;
  std::function<void(int flag)> friendChange;
  std::function<void()> setMarkerShow;
  // {CurVitValue, friendNum, friend}: the screen sets the stamina itself.
  std::function<void(const nlohmann::json& info)> onSendVitSuccess;
  std::function<void()> setSendNum;
  std::function<void()> setAcceptNum;
  std::function<void()> passToday;
  std::function<void()> refreshFriendList;
};

class FriendNetwork : public MsgOwner {
 public:
  explicit FriendNetwork(FriendModel& model);
  ~FriendNetwork() override;
  FriendNetwork(const FriendNetwork&) = delete;
  FriendNetwork& operator=(const FriendNetwork&) = delete;

  // Registers the handlers (replacing earlier ones) and asks for the data.
  void start();
  void doReqFriendOpen();
  void setUic(std::optional<FriendHost> host, std::optional<FriendScreenCalls> screen);
  bool hasHost() const;
  bool hasScreen() const;

  // The shell's way to open the friendly challenge's line-up; the models
  // cannot reach the router.
  static void setChallengeLineupOpener(std::function<void()> opener);

  void registerMsg(int) override {}

  // ---- the handlers (public for the screen's calls and the tests) ----
  void onOpenFriend(const nlohmann::json& ack);
  void onAddOrDel(const nlohmann::json& ack);
  void onAcceptNtf(const nlohmann::json& ntf);
  void onDelNtf(const nlohmann::json& ntf);
  void onAddNtf(const nlohmann::json& ntf);
  void onOnlineNtf(const nlohmann::json& ntf);
  void onBeGiveVitNtf(const nlohmann::json& ntf);
  void onGiveVit(const nlohmann::json& ack);
  void onGetVit(const nlohmann::json& ack);
  void onChallenge(const nlohmann::json& ack);
  void onRefuseNtf(const nlohmann::json& ntf);

  // Calls into the registered friends screen (nothing when none lives).
  void screenPassToday();
  void screenFriendChange(int flag);

 private:
  void toast(const std::string& key) const;
  const FriendScreenCalls* screen() const;

  FriendModel& model_;
  std::optional<FriendHost> host_;
  std::optional<FriendScreenCalls> screen_;
  LifeToken alive_;
};

}  // namespace orv::app
