#pragma once
// The player's reputation and talents as the game server reports them.
// Reputation has a level and a value; each level gives a talent point, and
// points invested learn and raise talents of three kinds (attack, defence,
// common). Of the learned talents a few are selected for battle, and the
// selected ones raise every unit of the player's side as it joins a battle.
//
// The server decides everything: the records it sends after each operation
// are handed to the update of that name. The model keeps the record, answers
// questions about it, builds a talent's display record and the talent part of
// a battle side, and decides whether the talent building shows its marker.
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "app/battle/BattleRecords.h"
#include "app/props/core/TextTemplate.h"
#include "app/props/reputationprop.h"
#include "app/props/talentresetprop.h"
#include "app/props/talentskillprop.h"
#include "base/ServiceRef.h"

namespace orv::app {

// The model's record of the section TalentIf. Fields the server did not
// send stay absent.
struct TalentRecord {
  std::optional<int> reptlv;               // ReptLvl
  std::optional<int64_t> reptval;          // ReptVal
  std::optional<int64_t> extReptV;         // ExtReptV, kept as received
  std::optional<int64_t> atktalp;          // AtkTltP: points in attack talents
  std::optional<int64_t> deftalp;          // DfsTltP
  std::optional<int64_t> alltalp;          // CmnTltP: points in common talents
  std::optional<int64_t> talP;             // TltP: points not spent
  std::vector<battle::TalentEntry> talsklinfo;  // TltSklBag: the learned talents
  std::optional<int64_t> talnum;           // Num: entries of the bag
  std::optional<int64_t> retime;           // ReTime: server time of the last reset
  std::optional<int64_t> resetnum;         // ResetTltPNum: resets on the day of ReTime
  std::vector<int> seltal;                 // SelTltSkls: talent id per selection slot, 0 empty
};

// A talent as the screens show it.
struct TalentInfo {
  std::string name;
  std::string desc;
  std::vector<props::Segment> each;  // the gain of one level
  std::string final;                 // the effect at the maximum level
  std::vector<std::string> up;       // the text floated on an upgrade
  bool open = false;
  std::vector<props::Segment> cur;  // the effect at its level, or what unlocks it
  std::string lvl;                  // "(3/5)"
  int UpLvl = 0;
  std::string rang;  // which heroes benefit
};

// One selection slot: the talent id and, when it is learned, its level.
struct SelectedTalent {
  int ID = 0;
  std::optional<int> Lvl;
  bool operator==(const SelectedTalent&) const = default;
};

// The talent part of a battle side.
struct TalentBattleData {
  int TltNum = 0;
  std::vector<battle::TalentEntry> TltSklBag;
  bool operator==(const TalentBattleData&) const = default;
};

// One talent: the server's (id, level) joined with its row of the talent table.
class Talent {
 public:
  // `lvl` is absent for a talent that is not learned; `alwaysOpen` marks a
  // talent known to be learned (another player's), which counts as learned
  // without asking the model.
  Talent(int id, std::optional<int> lvl, bool alwaysOpen = false);

  int getId() const { return id_; }
  std::optional<int> getLvl() const { return lvl_; }
  void setLvl(int lvl) { lvl_ = lvl; }
  int getSubKind() const { return getProp().SubKind; }
  // The row in the tables in force, looked up on each call (valid until the
  // next frame, as a reload may replace the tables between frames); an empty
  // row for an id the table does not have.
  const props::TalentSkillRow& getProp() const;
  bool hasRow() const;
  // The first attribute of the row: its bonus at the talent's level, its id,
  // and whether it is an amount (0) or a percentage (1).
  double getAddAttr() const;
  int getAttrID() const { return getProp().AddAttrID1; }
  int getValType() const { return getProp().AddValOrRate1; }
  bool isAlwayOpen() const { return alwaysOpen_; }
  // Whether the model's learned list holds the id (the answer is kept).
  bool isOpen();
  bool lastOpen() const { return open_; }
  // The display record, kept as the last one built.
  const TalentInfo& getInfo();

 private:
  std::vector<props::Segment> lockSegments() const;

  int id_ = 0;
  std::optional<int> lvl_;
  // Whether the row was there when last read, so that losing it in a reload
  // is logged once.
  mutable bool hadRow_ = false;
  bool alwaysOpen_ = false;
  bool open_ = false;
  TalentInfo info_;
};

class TalentModel {
 public:
  // Lists of a record beyond these are cut, with a log line (the table has
  // 36 talents and the selection six slots).
  static constexpr std::size_t kMaxBagEntries = 64;
  static constexpr std::size_t kMaxSelectionSlots = 16;

  using TalentList = std::map<int, std::shared_ptr<Talent>>;

  // ---- filling and clearing ----
  // The section TalentIf: the record, the reputation row, the selection and
  // one talent per bag entry; the new-talent set starts empty.
  void init(const nlohmann::json& talentIf);
  // The reputation row of the level (a neutral default row when the table
  // has none) and the value needed for the next level.
  void initReputation();
  void clear();

  // ---- updates: the record the server sent after each operation ----
  // After learning or raising a talent: the points, the count and the bag.
  // Talents already learned take the bag's level; a count that differs from
  // the last one adds the newly learned talents (and marks them new).
  void initTalent(const nlohmann::json& record);
  // After a reset: every field of the reset, the selection, and the learned
  // talents built again from the bag.
  void resetTalent(const nlohmann::json& record);
  // After a change of the selection.
  void changeTalent(const nlohmann::json& record);
  // A rise of the level makes the invasion re-read its daily help-battle limit.
  void setReptLv(int level);
  void setReptVal(int64_t value);
  void setExtReptVal(int64_t value);
  void setCurTltP(int64_t points);

  // ---- readers ----
  std::optional<int> getReptLv() const { return record_ ? record_->reptlv : std::nullopt; }
  std::optional<int64_t> getReptVal() const { return field(&TalentRecord::reptval); }
  std::optional<int64_t> getExtReptVal() const { return field(&TalentRecord::extReptV); }
  std::optional<int64_t> getAtkTalPoint() const { return field(&TalentRecord::atktalp); }
  std::optional<int64_t> getDefTalPoint() const { return field(&TalentRecord::deftalp); }
  std::optional<int64_t> getAllTalPoint() const { return field(&TalentRecord::alltalp); }
  std::optional<int64_t> getTalPoint() const { return field(&TalentRecord::talP); }
  std::optional<int64_t> getTalNum() const { return field(&TalentRecord::talnum); }
  std::optional<int64_t> getReTime() const { return field(&TalentRecord::retime); }
  const std::vector<battle::TalentEntry>& getTalSklInfo() const;
  // The live record; null before the first fill and after a clear.
  TalentRecord* getData() { return record_ ? &*record_ : nullptr; }
  const TalentRecord* getData() const { return record_ ? &*record_ : nullptr; }
  const std::vector<int>& getSeltal() const;
  std::vector<SelectedTalent> getSelTltSkls() const;
  // Resets made on the current server day.
  int64_t getResetNum() const;
  const props::TalentResetProp& getResetProp() const { return props::talentresetprop(); }
  // The coin price of the next reset: the price row's formula at the number
  // that reset would have today; nothing when the table gives none.
  std::optional<int64_t> getNextResetCost() const;
  const props::ReputationRow& getReputationProp() const { return reputation_; }
  int nextLvlNeedVal() const { return nextVal_; }
  const props::TalentSkillProp& getTalentProp() const { return props::talentskillprop(); }
  const TalentList& getTalentList() const { return talentList_; }
  const std::set<int>& getTempTal() const { return newTalTemp_; }
  // The learned talent of that id, or a new one without level (not kept).
  std::shared_ptr<Talent> getTalentObjByIdx(int id) const;
  // Learned talents whose level is above 0.
  int getCanSelNum() const;
  // The learned talents by kind: attack, defence, common (ids the table does
  // not have are in none); the last grouping is kept.
  const std::array<std::vector<std::shared_ptr<Talent>>, 3>& getTalentType();

  // ---- battle and the marker ----
  // The player's own side: one count per selection slot, and the learned
  // talents of the selection with their levels.
  TalentBattleData getBattleData() const;
  // Another player's bag as the server sent it: the entries whose ID and Lvl
  // are both above 0. A bag that is not a list is logged and gives none.
  TalentBattleData getBattleData(const nlohmann::json& bag) const;
  // Posts TALENT_BAG_DONATE_LIGHT {isLight} and returns the slots selected
  // and allowed; nothing (and no post) before the first fill.
  std::optional<std::pair<int, int>> skillRedLightTest();

 private:
  std::optional<int64_t> field(std::optional<int64_t> TalentRecord::*m) const {
    return record_ ? *record_.*m : std::nullopt;
  }
  TalentRecord& record();
  void rebuildTalents();

  std::optional<TalentRecord> record_;
  props::ReputationRow reputation_;
  int nextVal_ = 0;
  TalentList talentList_;
  std::set<int> newTalTemp_;
  std::array<std::vector<std::shared_ptr<Talent>>, 3> talentType_;
};

inline ServiceRef<TalentModel> talentM{"talentM"};

}  // namespace orv::app
