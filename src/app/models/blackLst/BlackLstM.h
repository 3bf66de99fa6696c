#pragma once
// The blacklist: the players whose chat the player refuses, as the game
// server keeps them. Loaded on each entry of the main city and changed by an
// add (from the player-info popup) and a removal (from the profile's
// blacklist); the others only ask whether an id is on it and how many are.
#include <cstdint>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "app/models/SectionModel.h"
#include "base/LifeToken.h"
#include "base/ServiceRef.h"

namespace orv::app {

class MsgOwner;

// One blocked player.
class BlackPlayer {
 public:
  // Copies the server entry's PlayerID, Lvl, MID, Nickname, Rank and Score;
  // nothing when the entry has no readable PlayerID.
  static std::optional<BlackPlayer> fromEntry(const nlohmann::json& entry);

  int64_t getId() const { return playerID_; }
  int64_t getLvl() const { return lvl_; }
  int64_t getMid() const { return mid_; }
  const std::string& getNickname() const { return nickname_; }
  int64_t getRank() const { return rank_; }
  int64_t getScore() const { return score_; }
  const std::optional<nlohmann::json>& getColor() const { return color_; }
  void setID(int64_t v) { playerID_ = v; }
  void setLvl(int64_t v) { lvl_ = v; }
  void setMid(int64_t v) { mid_ = v; }
  void setNickname(std::string v) { nickname_ = std::move(v); }
  void setRank(int64_t v) { rank_ = v; }
  void setScore(int64_t v) { score_ = v; }
  void setColor(nlohmann::json v) { color_ = std::move(v); }

 private:
  int64_t playerID_ = 0;
  int64_t lvl_ = 0;
  int64_t mid_ = 0;
  std::string nickname_;
  int64_t rank_ = 0;
  int64_t score_ = 0;
  std::optional<nlohmann::json> color_;  // a screen's, never the model's
};

class BlackListModel : public SectionModel {
 public:
  using Callback = std::function<void()>;
  // The most entries one reply may bring.
  static constexpr size_t kMaxEntries = 200;

  BlackListModel() : SectionModel("BlackLstM") {}

  // msgid_P_GET_BLACKLST_REQ {Ext 0} without spinner; on success the list
  // becomes the reply's players, then the callback (when given) runs.
  void callToServerForAll(Callback callback, MsgOwner* owner);
  // msgid_P_ADD_BLACKLST_REQ {PlayerID} with spinner; on success the player
  // made from the block is filed, then the callback runs. With `onRefused`
  // an error reply shows the common prompt and then runs it, so a caller
  // that showed the blacklisting early can take it back.
  void callToServerForAdd(const nlohmann::json& playerBlock, Callback callback, MsgOwner* owner,
                          Callback onRefused = nullptr);
  // msgid_P_DEL_BLACKLST_REQ {PlayerID} with spinner; on success the player
  // is removed, then the callback runs.
  void callToServerForDEL(int64_t playerId, Callback callback, MsgOwner* owner);

  void addBlackPlayer(const BlackPlayer& player) { lst_[player.getId()] = player; }
  void removeBlackPlayer(int64_t playerId) { lst_.erase(playerId); }
  const std::map<int64_t, BlackPlayer>& getPlayerLst() const { return lst_; }
  bool isBlocked(int64_t playerId) const { return lst_.count(playerId) != 0; }
  // The number of players held: a player added twice counts once.
  int getPlayerNum() const { return static_cast<int>(lst_.size()); }
  // The count the server gave with the last full load.
  std::optional<int64_t> serverCount() const { return serverNum_; }

  void setWallPartners(nlohmann::json partners) { wallPartners_ = std::move(partners); }
  const nlohmann::json& getWallPartners() const { return wallPartners_; }

 protected:
  // Logout: nothing of the account stays.
  void onClear() override;

 private:
  void takeFullList(const nlohmann::json& reply);

  std::map<int64_t, BlackPlayer> lst_;
  std::optional<int64_t> serverNum_;
  nlohmann::json wallPartners_ = nlohmann::json::object();
  LifeToken alive_;
};

inline ServiceRef<BlackListModel> BlackLstM{"BlackLstM"};

}  // namespace orv::app
