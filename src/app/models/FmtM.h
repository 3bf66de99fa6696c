#pragma once
// The player's saved line-ups, one per formation type, the line-up of the
// next fight and the hired heroes of the fight being launched; the save
// conversion into the server's slot form; and the battle sides built from
// line-ups (BattleSides.cpp).
//
// The model sends nothing: the line-up screens send the save request and
// write the line-up back here once the server has taken it. It holds no
// limit on the number of heroes; the screens apply each mode's maximum.
//
// Modes: the line-up screens name eight modes by their LINEUP_TYPE_
// constants and every other one by its formation type; both share one
// number space, so no formation type that serves as a mode equals another
// mode's LINEUP_TYPE_ constant.
#include <array>
#include <cstdint>
#include <map>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <variant>
#include <vector>

#include "app/battle/BattleRecords.h"
#include "base/ServiceRef.h"

namespace orv::app {

inline constexpr int kLineUpSlots = 9;

// A hero in a slot with the player who owns it: the player's own id for an
// own hero, another id for a hired one.
struct SlotRecord {
  int64_t PlayerID = 0;
  int HeroID = 0;
  bool operator==(const SlotRecord&) const = default;
};

// One slot: empty, a hero with its owner, or a bare own hero id (only the
// first tutorial battle stores one).
class FmtSlot {
 public:
  FmtSlot() = default;
  FmtSlot(SlotRecord record) : v_(record) {}  // NOLINT: a record reads naturally as a slot
  static FmtSlot bare(int heroId) {
    FmtSlot s;
    s.v_ = heroId;
    return s;
  }
  bool empty() const { return std::holds_alternative<std::monostate>(v_); }
  const SlotRecord* record() const { return std::get_if<SlotRecord>(&v_); }
  std::optional<int> bareId() const {
    if (const int* id = std::get_if<int>(&v_)) return *id;
    return std::nullopt;
  }
  bool operator==(const FmtSlot&) const = default;

 private:
  std::variant<std::monostate, SlotRecord, int> v_;
};

// Nine slots of a 3 by 3 grid; slot k (1 to 9) is grid position k, which a
// battle takes as the unit's formation index.
class LineUp {
 public:
  // An index outside 1 to 9 reads as an empty slot.
  const FmtSlot& slot(int k) const;
  // An index outside 1 to 9 changes nothing.
  void set(int k, FmtSlot slot);
  bool allEmpty() const;
  bool operator==(const LineUp&) const = default;

 private:
  std::array<FmtSlot, kLineUpSlots> slots_{};
};

// The server's slot form {HeroID, HirePID}: HeroID 0 empty, HirePID 0 an own hero.
struct ServerSlot {
  int HeroID = 0;
  int64_t HirePID = 0;
  bool operator==(const ServerSlot&) const = default;
};
using ServerLineUp = std::array<ServerSlot, kLineUpSlots>;

class Formations {
 public:
  // The first tutorial battle's line-up: hero 1, bare, in slot 1.
  static LineUp tutorialLineUp();

  // ---- filling and clearing ----
  // The enter-game section FmtIf {FmtNum, FmtIf [{FmtType, HeroIf [{HeroID, HirePID}]}]}.
  // The player record must be filled first (own heroes take its id).
  void init(const nlohmann::json& fmtIf);
  void clear();

  // ---- single line-ups: a copy; a type without a record gets nine empty slots ----
  LineUp get(int fmtType);
  // Stores the line-up as the type's slots (a type outside 1 to MAX_FMT_INS is refused).
  void set(int fmtType, LineUp lineUp);
  bool hasRecord(int fmtType) const { return fmtIf_.count(fmtType) > 0; }
  std::optional<int64_t> fmtNum() const { return fmtNum_; }

  LineUp getNormal();
  void setNormal(LineUp l);
  LineUp getArenaDes();
  void setArenaDes(LineUp l);
  LineUp getArenaAttack();
  void setArenaAttack(LineUp l);
  LineUp getLadder();
  void setLadder(LineUp l);
  LineUp getPriShop();
  void setPriShop(LineUp l);
  // The climb tower's line-up, read with getClimb.
  void setClimb(LineUp l);
  LineUp getEscort();
  void setEscort(LineUp l);
  LineUp getEscortAttack();
  void setEscortAttack(LineUp l);
  LineUp getFriendPK();
  void setFriendPK(LineUp l);
  LineUp getMine();
  void setMine(LineUp l);
  LineUp getRobMine();
  void setRobMine(LineUp l);
  LineUp getMidSpeMan();
  void setMidSpeMan(LineUp l);
  LineUp getMidSpeKnife();
  void setMidSpeKnife(LineUp l);
  LineUp getMidSpeWoman();
  void setMidSpeWoman(LineUp l);
  LineUp getMidSpeMagic();
  void setMidSpeMagic(LineUp l);
  LineUp getEvilWugong();
  void setEvilWugong(LineUp l);
  LineUp getEvilWuFang();
  void setEvilWuFang(LineUp l);
  LineUp getEvilFaGong();
  void setEvilFaGong(LineUp l);
  LineUp getEvilFaFang();
  void setEvilFaFang(LineUp l);
  LineUp getUnionIns();
  void setUnionIns(LineUp l);
  LineUp getWorldBoss();
  // Then posts "world_boss_fmt".
  void setWorldBoss(LineUp l);

  // The climb tower's line-up without the hired heroes it can no longer use
  // (while the run's mercenary is not fixed); the stored one is not changed.
  LineUp getClimb();

  // ---- the three-line-up families: empty line-ups first get the player's
  // first three heroes (ascending id), one in slot 1 of each ----
  LineUp getWushuangAtt(int idx);
  std::vector<LineUp> getWushuangAtt();
  void setWushuangAtt(LineUp l, int idx);
  LineUp getWushuangDef(int idx);
  std::vector<LineUp> getWushuangDef();
  void setWushuangDef(LineUp l, int idx);
  LineUp getSkyAtt(int idx);
  std::vector<LineUp> getSkyAtt();
  void setSkyAtt(LineUp l, int idx);
  LineUp getSkyDef(int idx);
  std::vector<LineUp> getSkyDef();
  void setSkyDef(LineUp l, int idx);

  // ---- the fight being launched ----
  // None is a line-up not set, which builds no side; an empty line-up is one.
  void setFight(std::optional<LineUp> l) { fight_ = std::move(l); }
  const std::optional<LineUp>& getFight() const { return fight_; }
  void setCurFmtMcry(std::optional<std::vector<SlotRecord>> hired) { mcryLst_ = std::move(hired); }
  std::optional<std::vector<SlotRecord>> getCurFmtMcry() const { return mcryLst_; }

  // ---- questions of the line-up screens ----
  // The power of the line-up's own heroes (each rounded up); empty slots and
  // hired heroes count 0.
  int64_t getFmtPower(const LineUp& lineUp) const;
  // Whether the mode admits hired heroes (at the union's opening level).
  bool getIsCanUseMercenary(std::optional<int> mode) const;
  // The save form. A hired hero stays only when going on to the fight
  // (BTN_TYP_NEXT) or in the climb tower; otherwise its slot is sent empty.
  ServerLineUp changeFmtForSaveReq(const LineUp& lineUp, std::optional<int> mode, std::optional<int> btnType) const;
  // The same conversion in the model's own slot form ("byClient").
  LineUp changeFmtForSaveReqByClient(const LineUp& lineUp, std::optional<int> mode, std::optional<int> btnType) const;
  // The HeroIf of the save request.
  static nlohmann::json toJson(const ServerLineUp& slots);

  // ---- battle sides (BattleSides.cpp) ----
  // The player's own side from the fight line-up; none (with a log line)
  // when no fight line-up is set. `bonus` raises attack, in percent.
  std::optional<battle::SideBattleData> getBattleData(std::optional<int> mode = std::nullopt, double bonus = 0) const;
  // Another player's (or a built-in arena opponent's) side from the record
  // the server sent; none for no record or one that is no record.
  std::optional<battle::SideBattleData> getPlayerBData(const nlohmann::json* record, double bonus = 0) const;

 private:
  static bool keepsHired(std::optional<int> mode, std::optional<int> btnType);
  bool isOwn(const SlotRecord& r) const;
  std::vector<LineUp> familyDefaults(const std::array<int, 3>& types);
  LineUp familyMember(const std::array<int, 3>& types, int idx);
  void setFamilyMember(const std::array<int, 3>& types, LineUp l, int idx);

  std::map<int, LineUp> fmtIf_;
  std::optional<int64_t> fmtNum_;
  std::optional<LineUp> fight_ = LineUp{};
  std::optional<std::vector<SlotRecord>> mcryLst_;
};

inline ServiceRef<Formations> FmtM{"FmtM"};

}  // namespace orv::app
