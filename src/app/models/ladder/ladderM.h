#pragma once
// The free duels' mirror of the server: the player's own duel record, the
// opponents on offer (in the server's order, truce entries dropped), the
// count shown, the players online, and both sides of the invitation
// handshake: the inviter whose invitation arrived last (curEnemy) and the
// player this client invited. The screens send the requests and hand the
// reply bodies to the setters here; every number is read with checked
// readers, and a reply that does not read changes nothing.
//
// The opening reply may also carry the hall's season record (LadderIf,
// LadderRank, LadderEnc, King, God, the season times and counts); each
// section is optional and each getter answers empty fields when absent.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "app/models/SectionModel.h"
#include "app/models/ladder/ladderPlayer.h"
#include "base/ServiceRef.h"

namespace orv::app {

// The messages (MsgID): msgid_P_OPENLADDER_ACK (init), msgid_P_SYNC_PLAYER_ACK
// (applySync), msgid_P_REFRESH_PLAYER_ACK (applyRefresh), msgid_P_BT_INVT_NTF
// (setEnemyObj), msgid_P_BT_INVT_ACK (refreshEnemy of NewEnemy's first entry)
// and msgid_P_LDBTOVER_NTF (applyDuelResult).

// The player's season record (LadderIf).
struct LadderIfRecord {
  std::optional<int64_t> seasonID, score, scoreChg, winSum, firstJoinT, topScore, curWs, topWs;
  bool operator==(const LadderIfRecord&) const = default;
};

// The player's standing (LadderRank); section 1-5, grade as read.
struct LadderRankRecord {
  std::optional<int64_t> seasonID, score, rank, lvlGroup, section, grade;
  // The grade as the tables read it: 0 (or none) counts as 1.
  int64_t gradeOrFirst() const { return grade && *grade > 0 ? *grade : 1; }
  bool operator==(const LadderRankRecord&) const = default;
};

// The season's rewards (LadderEnc).
struct LadderEncRecord {
  std::optional<int64_t> coin, gold, ladderMoney;
  bool operator==(const LadderEncRecord&) const = default;
};

// A featured player (King, God): PlayerIf {PlayerID, MID, Nickname, Lvl, UnionNi}.
struct LadderFeaturedPlayer {
  std::optional<int64_t> id, mid, lvl;
  std::optional<std::string> nickname;
  std::optional<std::string> unionName;  // UnionNi; none outside a union
  bool operator==(const LadderFeaturedPlayer&) const = default;
};

struct LadderData {
  int64_t showNum = 0;                               // opponents the screen shows
  std::optional<int64_t> olNum;                      // players online in free duels
  nlohmann::json myIf;                               // the own duel record as last opened (null before)
  nlohmann::json enemyIf = nlohmann::json::array();  // the list as last received, truce entries removed
  nlohmann::json roomIdx;                            // emptied by every opening
  // The hall's times (server seconds) and counts, when the opening carried them.
  std::optional<int64_t> seasonST, seasonET, perDayST, perDayET, sameOlNum, startCD, mailCD;
};

// What a duel's result changed (see applyDuelResult).
struct LadderDuelResult {
  bool ownUpdated = false;  // the own record was re-read
  LadderPlayerPtr invited;  // the invited player refreshed (inviter side only)
  LadderPlayerPtr listed;   // the listed opponent refreshed, while still on offer
};

class LadderModel : public SectionModel {
 public:
  // Most entries EnemyIf or NewIf may hold; a longer list is refused whole.
  static constexpr std::size_t kMaxListed = 100;

  LadderModel();

  // The opening reply: showNum, olNum, myIf, enemyIf (truce dropped), the
  // own record and the opponents, and the optional hall sections. A reply
  // with a non-zero ErrCode, without a readable MyIf, or with a refused list
  // changes nothing (false, a log line).
  bool init(const nlohmann::json& openAck);
  using SectionModel::init;
  // The next opening reply follows a settled duel: once it is applied the
  // model posts LADDER_BATTLE_SETTLE (the duel's result is then in the
  // record). Whatever that reply holds, the wait ends with it.
  void awaitSettleRefresh() { settleAwaited_ = true; }
  bool settleRefreshAwaited() const { return settleAwaited_; }
  // myObj from myIf.
  void initSelf();
  // Drops truce entries of enemyIf (showNum falls by one each) and rebuilds the opponents.
  void initEnemy();

  // enemyIf = the reply's EnemyIf (absent = empty), then initEnemy. False and
  // nothing changed for a list that is not one or holds more than kMaxListed.
  bool setEnemyIf(const nlohmann::json& reply);
  // showNum = the reply's ShowNum (set before setEnemyIf; dropping lowers it).
  void setShwoNum(const nlohmann::json& reply);
  // Appends the first NewNum entries of NewIf (never more than it holds),
  // skipping players already listed; showNum grows by those appended.
  // Returns how many were appended; a refused list appends none.
  int addEnemy(const nlohmann::json& reply);
  void addShowNum(int64_t n);
  void setOLNum(const nlohmann::json& reply);

  // A sync reply in its order: olNum; with ShowNum not 0 the list is
  // replaced; with NewNum above 0 new opponents are appended.
  void applySync(const nlohmann::json& reply);
  // A refresh reply: showNum, the whole list (an empty one empties it), olNum.
  void applyRefresh(const nlohmann::json& reply);

  // Invited side: curEnemy = the push's ChalIf. False (curEnemy kept, a log
  // line) for a push without a readable ChalIf or naming the player himself.
  bool setEnemyObj(const nlohmann::json& invitation);
  LadderPlayerPtr getEnemyObj() const { return curEnemy_; }

  // Inviting side: a copy of the invited player, kept while the handshake
  // runs, so that a sync replacing the cards does not change whom the
  // loading and the result name.
  void setInvited(const ladderPlayer& invited);
  LadderPlayerPtr getInvited() const { return invited_; }
  void clearInvited() { invited_.reset(); }

  // Re-reads the own record from a duel record; false (own record kept) when it does not read.
  bool setMyObj(const nlohmann::json& record);
  // The listed opponent with that id, re-initialised in place from a fresh
  // record; null when none is listed or the record does not read.
  LadderPlayerPtr refreshEnemy(const nlohmann::json& record);
  // The listed opponent with that id, or null.
  LadderPlayerPtr findEnemy(int64_t id) const;

  // A duel's end (the FREEPK_BATTLE payload's data): the own record from
  // ChallIf when this player invited (isChall) or BeChallIf otherwise; the
  // inviter also refreshes his invited copy and, while still listed, that
  // opponent's card record from BeChallIf. Records that do not read change nothing.
  LadderDuelResult applyDuelResult(const nlohmann::json& data, bool isChall);

  const LadderData& getData() const { return data_; }
  LadderPlayerPtr getMyObj() const { return myObj_; }
  const std::vector<LadderPlayerPtr>& getEnemyLst() const { return enemy_; }

  // The hall's sections of the opening reply; empty fields when absent.
  const LadderIfRecord& getLadderIf() const { return ladderIf_; }
  const LadderRankRecord& getLadderRank() const { return ladderRank_; }
  const LadderEncRecord& getLadderEnc() const { return ladderEnc_; }
  const std::optional<LadderFeaturedPlayer>& getKing() const { return king_; }
  const std::optional<LadderFeaturedPlayer>& getGod() const { return god_; }

 protected:
  void onClear() override;

 private:
  // The list of a reply's key: null (with a log line) when refused.
  const nlohmann::json* checkedList(const nlohmann::json& reply, const char* key, const char* what) const;
  void readHall(const nlohmann::json& openAck);

  LadderData data_;
  LadderPlayerPtr myObj_;
  std::vector<LadderPlayerPtr> enemy_;
  LadderPlayerPtr curEnemy_;
  LadderPlayerPtr invited_;
  LadderIfRecord ladderIf_;
  LadderRankRecord ladderRank_;
  LadderEncRecord ladderEnc_;
  std::optional<LadderFeaturedPlayer> king_, god_;
  nlohmann::json rdData_;  // the ladder's battle-result record: nothing fills it yet
  bool settleAwaited_ = false;
};

inline ServiceRef<LadderModel> ladderM{"ladderM"};  // 18

}  // namespace orv::app
