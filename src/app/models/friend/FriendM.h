#pragma once
// The friends: the player's friend list with the daily stamina gifts, the
// requests waiting for the player's answer, the players the player asked,
// the last recommendations and the friendly challenge's data. Nothing is
// known until the first msgid_P_OPEN_FRIEND_ACK; then every count and list
// answers. The protocol object (FriendNetwork.h) feeds it from the session.
//
// Every field of a server record passes the checked readers; a friend or
// player entry that cannot be read is skipped with one log line.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "app/models/SectionModel.h"
#include "base/ServiceRef.h"

namespace orv::app {

namespace battle {
struct SideBattleData;
}

class FriendNetwork;

// The highest player id the server hands out (ids travel as JSON numbers).
inline constexpr int64_t kMaxFriendPlayerId = (int64_t{1} << 53) - 1;

// Reads a base player block {PlayerID, MID, Nickname, Lvl, VipLvl, Score,
// Rank, UnionNi, ...}: PlayerID required, the numbers checked, the names
// plain text of bounded length. The checked block (unknown keys dropped), or
// nothing with the faults noted in `faults`.
std::optional<nlohmann::json> readBasePlayerBlock(const nlohmann::json& raw, std::string& faults);

// One friend (built from a FriendIf entry).
struct friendObj {
  int64_t id = 0;
  int64_t mid = 0;
  std::string nickname;
  int lvl = 0;
  int64_t ladScore = 0;
  int64_t pkRank = 0;
  // Filled from a full player block only (the friend detail's reply).
  std::optional<int64_t> power;
  std::optional<nlohmann::json> heroFmt;
  std::optional<int64_t> heroNum;
  int onlineFlag = 0;
  int sendFlag = 0;
  int64_t sendTime = 0;  // the player's last gift to this friend; 0 never
  // {BaseIf: the entry's checked base player block}; a refresh keeps it.
  nlohmann::json PlayerIf = nlohmann::json::object();

  // A FriendIf entry {OnlineFlag, GVFlag, FriIf {LstGiveVitT}, PlayerIf};
  // nothing (faults noted) without a readable player block.
  static std::optional<friendObj> fromEntry(const nlohmann::json& entry, std::string& faults);
  // Fills the figures from a full player block {BaseIf, DefPower, HeroFmt,
  // HeroNum}; false (nothing changed) when its BaseIf cannot be read.
  bool initPlayerIf(const nlohmann::json& fullBlock);
  bool isOnline() const;
  bool hasGift() const;
  int vipLvl() const;
  // Whether the player gave this friend stamina today (server date).
  bool getIsToday() const;
};

// The name the share dialog and older callers know the record by.
using FriendData = friendObj;

// The one-key gift: whom to give now and what remains today.
struct FriendOneKeyPlan {
  int lastNum = 0;
  int toSendNum = 0;
  int times = 0;
  std::vector<int64_t> friendsLst;
};

class FriendModel : public SectionModel {
 public:
  // The most entries one server list may bring.
  static constexpr size_t kMaxFriends = 500;
  static constexpr size_t kMaxPlayers = 200;

  FriendModel();
  ~FriendModel() override;

  // Makes a new protocol object (replacing the last): its handlers replace
  // the previous ones and a fresh open-friend request follows.
  void initNetworkLis();
  FriendNetwork* network() const { return network_.get(); }

  // ---- loading ----
  // The open-friend reply: the whole record replaced. False (nothing
  // changed) when the reply holds no readable FriendLst.
  bool takeFriendLst(const nlohmann::json& ack);
  bool hasData() const { return data_.has_value(); }

  // ---- friends ----
  // Sorted in place (online flag, then gift flag, smaller first, then the
  // highest level) and returned live; null before the data arrived.
  const std::vector<friendObj>* getFriendLst();
  // The list as it stands (no sort); empty before the data.
  const std::vector<friendObj>& friends() const;
  friendObj* getFriendObjByID(int64_t id);
  const friendObj* getFriendObjByID(int64_t id) const;
  // Adds a friend from a FriendIf entry and makes them a private-chat
  // partner; false when the entry cannot be read or the data is absent.
  bool addFriendObj(const nlohmann::json& friendIf);
  // Removes the friend and the id from the asked list; the count stays.
  void removeFriendObj(int64_t id);
  // Marks a listed friend online or offline; false when no such friend.
  bool setFriendOnline(int64_t id, bool online);
  void friendOnline(int64_t id);
  void friendSendVit(int64_t id);
  void acceptSendVit(int64_t id);
  int getFriSendVitCanAcpNum() const;
  void setOneFriendLstSend(int64_t id, int64_t time);
  // Refreshes a friend from a full player block; posts FRIEND_DETAIL_UPDATA
  // {id} when the friend is listed and the block was readable.
  bool refreshPlayerIf(int64_t id, const nlohmann::json& fullBlock);

  // ---- requests, asked ids, recommendations ----
  // False when the block cannot be read (or the data is absent); a repeated
  // request replaces the earlier one.
  bool addReqPlayer(const nlohmann::json& baseIf);
  void removeReqPlayer(int64_t id);
  void removeAllReqPlayer();
  const std::vector<nlohmann::json>& getReqLst() const;
  std::vector<nlohmann::json>* reqLst();
  int getReqNum() const;
  void addIsAddID(int64_t id);
  void removeIsAddID(int64_t id);
  const std::vector<int64_t>& getIsAddID() const;
  bool isAsked(int64_t id) const;
  // Keeps RecFNum and RecLst of a recommendation reply (entries checked).
  void setReferFriend(const nlohmann::json& ack);
  int getRefNum() const;
  const std::vector<nlohmann::json>& getRefLst() const;

  // ---- counts and limits ----
  void setFriendNum(const nlohmann::json& rec);
  void setFriendNumValue(int n);
  int getFriendNum() const;
  void setSendNum(int n);
  int getSendNum() const;
  void setAcceptNum(int n);
  int getAcceptNum() const;
  void setLstSendTime(int64_t t);
  void setLstAcceptTime(int64_t t);
  int getSendLimit() const;
  int getAcceptLimit() const;
  // The VIP maximum of friends at the player's VIP level.
  int getFriendMax() const;
  // True when the friend list is full.
  bool getFriendGetLimit() const;
  FriendOneKeyPlan doOneKey() const;

  // ---- friendly challenge ----
  void setPvpData(const nlohmann::json& ack);
  const battle::SideBattleData* getPvpData() const { return pvpData_.get(); }
  // The friend chosen for the current gift or challenge ({PlayerIf {BaseIf
  // {Nickname}}}), or nothing.
  const std::optional<nlohmann::json>& getChlgInfo() const { return chlgInfo_; }
  void setChlgInfo(std::optional<nlohmann::json> info) { chlgInfo_ = std::move(info); }
  static nlohmann::json chlgInfoOf(const friendObj& f);

 protected:
  // The day change: the day's counts back to 0 and every waiting gift
  // dropped (one SEND_OR_ACCEPT each), then FRIEND_MARKER_SHOW.
  void onPassToday() override;
  // Logout: nothing of the last account stays to be shown to the next.
  void onClear() override;

 private:
  struct Data {
    int sendVitNum = 0;
    int64_t lstSendTime = 0;
    int acceptVitNum = 0;
    int64_t lstAcceptTime = 0;
    int friendNum = 0;
    std::vector<friendObj> lst;
    std::vector<nlohmann::json> reqLst;
    std::vector<int64_t> addFriLst;
    std::optional<int> refNum;
    std::vector<nlohmann::json> refLst;
  };
  std::optional<Data> data_;
  std::shared_ptr<battle::SideBattleData> pvpData_;
  std::optional<nlohmann::json> chlgInfo_;
  std::unique_ptr<FriendNetwork> network_;
};

inline ServiceRef<FriendModel> friendM{"friendM"};  // 21

}  // namespace orv::app
