#pragma once
// The player record: the client's mirror of the account-level data the game
// server owns (identity, nickname, avatar, squad level and experience,
// stamina, skill points, VIP standing and every currency). It is filled from
// the enter-game section PlayerIf and afterwards written with the new totals
// that replies carry; every write goes through a setter that posts its bus
// events, the gain notice PLAYER_ADD_ENC (only for a positive gain with the
// notice on) before the update PLAYER_DATA_UPDATE. Nothing here talks to the
// server or derives one value from another by the game's rules.
//
// Reward records (setEncourage, setInsEncourage) and the squad level-up
// panel are operations of the same object (PlayerRewards.cpp).
#include <cstdint>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "app/common/ZARConfig.h"
#include "app/models/ModelViews.h"
#include "app/models/VitM.h"
#include "base/LifeToken.h"
#include "base/ServiceRef.h"
#include "engine/core/Scheduler.h"

namespace orv::engine {
class Node;
}

namespace orv::app {

// The record itself. Currencies the section did not carry stay absent (a
// setter counts an absent old value as 0); BSoul, AlCoin and SkyCoin are 0
// when absent.
struct PlayerData {
  int64_t id = 0;
  std::string nickname;
  std::optional<int64_t> power;
  std::optional<int64_t> mid;
  std::optional<int64_t> coin;
  std::optional<int64_t> gold;
  std::optional<int64_t> vit;
  // The server's stamina countdown until the regenerator takes it over.
  std::optional<int64_t> vitRefrCD;
  std::optional<int64_t> vipLvl;
  std::optional<int64_t> vipExp;
  nlohmann::json guideData;  // the Guide block as received (null when none)
  std::optional<int64_t> skillPoint;
  std::optional<int64_t> skPRefrCD;
  std::optional<int64_t> TqMedal, FWMedal, SunMoney, MagicStone, UnionMedal, HeroChip;
  std::optional<int64_t> CTime;
  std::optional<int64_t> BSoul, AlCoin, SkyCoin;
  std::optional<int64_t> exp;
  int lvl = 1;
};


class PlayerRecord {
 public:
  // Amounts in a section outside this range are refused (no currency nears it).
  static constexpr int64_t kMaxAmount = 1'000'000'000'000'000;
  PlayerRecord() = default;
  ~PlayerRecord();
  PlayerRecord(const PlayerRecord&) = delete;
  PlayerRecord& operator=(const PlayerRecord&) = delete;

  // Replaces the record from PlayerIf (fields that cannot be read stay
  // absent, with one log line), sets experience and level through their
  // setters, makes a new stamina regenerator, reports the role and hands the
  // id to the crash reporter.
  void init(const nlohmann::json& playerIf);
  // Forgets the record (the next account must see nothing of this one),
  // stops the regenerator and removes any level-up panel without posting.
  void clear();

  // ---- getters ----
  PlayerData* getData() { return data_ ? &*data_ : nullptr; }
  const PlayerData* getData() const { return data_ ? &*data_ : nullptr; }
  int64_t getID() const { return data_ ? data_->id : 0; }
  std::string getNickname() const { return data_ ? data_->nickname : std::string(); }
  int getLvl() const { return data_ ? data_->lvl : 1; }
  int64_t getVipLvl() const { return field(&PlayerData::vipLvl); }
  int64_t getVipExp() const { return field(&PlayerData::vipExp); }
  int64_t getExp() const { return field(&PlayerData::exp); }
  int64_t getGold() const { return field(&PlayerData::gold); }
  int64_t getCoin() const { return field(&PlayerData::coin); }
  int64_t getBsoul() const { return field(&PlayerData::BSoul); }
  int64_t getAlCoin() const { return field(&PlayerData::AlCoin); }
  int64_t getSkyCoin() const { return field(&PlayerData::SkyCoin); }
  int64_t getUnionMedal() const { return field(&PlayerData::UnionMedal); }
  std::optional<int64_t> getMagicStone() const { return stored(&PlayerData::MagicStone); }
  std::optional<int64_t> getHeroChip() const { return stored(&PlayerData::HeroChip); }
  std::optional<int64_t> getTqMdal() const { return stored(&PlayerData::TqMedal); }
  std::optional<int64_t> getFWMdal() const { return stored(&PlayerData::FWMedal); }
  std::optional<int64_t> getSunMoney() const { return stored(&PlayerData::SunMoney); }
  std::optional<int64_t> getCTime() const { return stored(&PlayerData::CTime); }
  VitM* getVitM() { return vitM_.get(); }
  // The amount of a resource kind; 0 for kinds the record has no field for.
  int64_t getEncNumByID(int kind) const;
  const nlohmann::json& getCurHeroAttrData() const { return curHeroAttrData_; }
  void setCurHeroAttrData(nlohmann::json value) { curHeroAttrData_ = std::move(value); }
  // Written by the battle screen while a battle is up.
  bool inBattle = false;

  // ---- currency setters: the new total; the gain notice unless notify is false ----
  void setCoin(int64_t value, bool notify = true);
  void setGold(int64_t value, bool notify = true);
  void setVit(int64_t value, bool notify = true);
  void setBSoul(int64_t value, bool notify = true);
  void setAlCoin(int64_t value, bool notify = true);
  void setSkyCoin(int64_t value, bool notify = true);
  void setVipExp(int64_t value, bool notify = true);
  void setMagicStone(int64_t value, bool notify = true);
  void setExp(int64_t value, bool notify = true);
  void setHeroChip(int64_t value, bool notify = true);
  void setTqMdal(int64_t value, bool notify = true);
  void setFWMdal(int64_t value, bool notify = true);
  void setSunMoney(int64_t value, bool notify = true);
  void setUnionMedal(int64_t value, bool notify = true);

  // ---- other writes ----
  // Local deductions (negative n) and additions; never a gain notice.
  void addCoin(int64_t n);
  void addGold(int64_t n);
  void addVit(int64_t n);
  // Stores the level capped at MaxPlayerLvl.
  void setLvl(int64_t level);
  // Stores the VIP level; the purchase counters re-read their limits first.
  void setVipLvl(int64_t level);
  void setMid(int64_t mid);
  // A new nickname when it is given, not empty and new; the role report goes
  // out either way. Returns the nickname now in the record.
  std::string setNewNickname(const std::string& name);
  void setVitRefrCD(int64_t seconds);
  // The skill points and their countdown of a reply's SkillPIf.
  void setSKillPoint(const nlohmann::json& reply);
  void setPointByClient(int64_t points, int64_t seconds);

  // ---- queries ----
  // Seconds until the skill points are full (0 or less when they are).
  int64_t getSkillLastTime() const;
  // Whether the player's VIP level opens a VIP function.
  bool ckOpenFunc(std::optional<int> vipFunctionId) const;
  // The role report: one console line and, with the channel layer on, the
  // channel plug-in's report.
  void submitExtendData(RoleReportKind kind, std::optional<int> level = std::nullopt) const;

  // ---- rewards (PlayerRewards.cpp) ----
  // Applies one reward record {ID, CurValue, Param2, Param3}; a level-up is
  // shown `levelUpDelay` seconds later (0: at once). True when the record was
  // applied: false for a record that cannot be read, a kind not applied,
  // goods without an id (or no bag) and a hero the player does not own.
  bool setEncourage(const nlohmann::json& record, bool notify = true, double levelUpDelay = 0);
  // Whether setEncourage applies reward records of this kind (skill points,
  // heroes, plunder energy and unknown kinds it leaves alone).
  static bool rewardKindApplied(int64_t kind);
  // Applies a list of fight reward blocks {ExtEnc, Enc {EncNum, EncInfo}} without notices.
  void setInsEncourage(const nlohmann::json& blocks, double levelUpDelay = 0);
  // Removes every level-up panel, shown or waiting for its delay, without posting.
  void removeLevelUpPanels();
  size_t levelUpPanelsShown() const;
  size_t levelUpPanelsPending() const { return pendingPanels_.size(); }

 private:
  int64_t field(std::optional<int64_t> PlayerData::*m) const {
    return data_ && (*data_.*m) ? *(*data_.*m) : 0;
  }
  std::optional<int64_t> stored(std::optional<int64_t> PlayerData::*m) const {
    return data_ ? *data_.*m : std::nullopt;
  }
  // Stores a currency and posts its events. `payloadKey` names the field in
  // PLAYER_DATA_UPDATE (null: no payload); `withGain` adds addedNum.
  void setCurrency(std::optional<int64_t> PlayerData::*m, int64_t value, bool notify, int kind,
                   const char* payloadKey, bool withGain);
  void postUpdate(nlohmann::json payload);
  void add(std::optional<int64_t> PlayerData::*m, const char* key, int64_t n);
  bool applyExp(int64_t curValue, int64_t param2, int64_t param3, bool notify, double levelUpDelay, int oldLvl,
                int64_t oldVit);
  void showUpLvl_(const LevelUpInfo& info, double delay);
  void showUpLvlEvent_(const LevelUpInfo& info);

  std::optional<PlayerData> data_;
  std::unique_ptr<VitM> vitM_;
  int64_t lastRecordTime_ = 0;
  nlohmann::json curHeroAttrData_;
  std::vector<engine::TimerId> pendingPanels_;
  LifeToken alive_;
};

inline ServiceRef<PlayerRecord> Player{"Player"};

}  // namespace orv::app
