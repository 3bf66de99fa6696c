#pragma once
// The client's record of one hero: identity and growth (level, experience,
// star, quality colour, refining), skills, worn items and artifact, and,
// computed from the data tables, its four attribute groups and battle power.
// The server owns the hero; after construction every change adds or takes
// away exactly its own share through the attribute engine below, and nothing
// is recomputed from scratch.
//
// Sums are exact decimals. The artifact's final attribute is held apart,
// unmultiplied, and written into the groups with the artifact's current rate,
// so that switching the awakening on and off returns every total exactly.
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <vector>

#include "app/MsgOwner.h"
#include "app/battle/BattleRecords.h"
#include "app/models/AttrTable.h"
#include "app/models/Decimal.h"
#include "app/models/HeroBlock.h"
#include "app/models/HeroEquip.h"
#include "app/props/heroprop.h"
#include "app/props/herocolorprop.h"
#include "app/props/herostarprop.h"
#include "base/LifeToken.h"

namespace orv::app {

class Artifact;
class Skill;

// The record's own fields (getData).
struct HeroData {
  int id = 0;
  int color = 0;
  int star = 0;
  int lvl = 0;
  int64_t exp = 0;     // gathered within the level
  int64_t maxExp = 0;  // needed from lvl to the next level
  Decimal WForza, WAgility, WWit;     // refining in force
  Decimal LWForza, LWAgility, LWWit;  // the last roll, waiting to be saved
  int64_t BSoul = 0;
  std::optional<int> selsk;       // the chosen manual energy skill; absent when none was chosen
  std::vector<int> skillLvlInfo;  // level per slot, index 0 = slot 1; 0 = not learned
  std::optional<int> fmtIdx;
};

struct HeroOptions {
  // Another player's hero, shown for reading: the level is kept as sent and
  // the artifact reads its grids from the records.
  bool readOnly = false;
  // An own record listens to the equipment events of its id, its skills to
  // theirs, and its items record their relations. A record built only for a
  // battle snapshot or a preview registers none of these.
  bool listens = true;
};

// What the next star or awakening step costs.
struct StarNeed {
  int coin = 0;
  int num = 0;  // shards
  int id = 0;   // the hero's shard item
};

// One item of the next colour step.
struct ColourNeed {
  int id = 0;
  int num = 0;
  int color = 0;
  int NeedLvl = 0;
};

class Hero {
 public:
  // The record built from a server hero block; null (with a log line) when
  // the block has no readable hero id.
  static std::unique_ptr<Hero> create(const nlohmann::json& block, HeroOptions options = {});
  Hero(const HeroBlock& block, HeroOptions options);
  ~Hero();
  Hero(const Hero&) = delete;
  Hero& operator=(const Hero&) = delete;

  // Removes the listeners this record (and each of its skills) registered and
  // the relations its items recorded; nothing that belongs to another record
  // of the same hero id.
  void clear();
  // Registers the listeners not yet registered (after an older record of the
  // same id was cleared); true when all of them now stand.
  bool listen();
  bool listens() const { return options_.listens; }
  bool isReadOnly() const { return options_.readOnly; }
  // False for a record built bare (star 0 or level 0): no attributes at all.
  bool hasAttributes() const { return built_; }

  // ---- attribute engine ----------------------------------------------
  // An outside amount of one attribute (items, gems, strengthening, artifact).
  void _changeEquipAttrByAttrID(int attrId, Decimal amount, bool remove = false);
  // Everything a worn item gives: base, then gems, then strengthening.
  void _changeAttrByEquipObj(const HeroEquip& item, bool remove = false);
  // Puts an item on at a position (1 to 6) and adds what it gives. An item
  // already there is replaced without its attributes being taken away; the
  // caller takes them away first when they should go.
  void _addEquipObj(std::unique_ptr<HeroEquip> item, int dressPos);
  void _initEquip(const std::vector<EquipEntry>& entries);
  // Takes the item at the position off; its id, or nothing for an empty position.
  std::optional<int> _rmvEquipObj(int dressPos, UndressMode mode);
  void _addAttr1(int primaryId, Decimal amount, bool intoEquip = false);
  void _addAttr2(int attrId, Decimal amount);
  void _changeAttr1ToAttr2(int primaryId, Decimal amount, bool intoEquip = false);
  void _addBaseAttrByAttrID(int attrId, Decimal amount);
  void addPowerByAttr(int attrId, Decimal amount);
  // Power a skill adds directly (its level's power).
  void addPower(Decimal amount) { power_ += amount; }
  // What an outside amount of the attribute is worth in power (through its
  // conversion for a primary), without the artifact rate and without
  // changing any attribute: the share of a passive skill.
  Decimal powerOfAmount(int attrId, Decimal amount) const;
  // The artifact tells the record when its rate on the final attribute changed.
  void refreshFinalAttr();

  int64_t getPower() const;  // rounded up
  Decimal getExactPower() const { return power_; }
  const HeroAttr& getAttr() const { return attr_; }

  // ---- getters ----------------------------------------------------------
  int getId() const { return data_.id; }
  const HeroData& getData() const { return data_; }
  HeroData& getData() { return data_; }
  // The hero's definition row in the tables in force, or a default row for an
  // id the tables do not have (logged once); valid until the next frame, as
  // a reload may replace the tables between frames.
  const props::HeroRow& getProp() const;
  const props::HeroColorRow& getColorProp() const { return colorProp_; }
  const props::HeroStarProp& getStarProp() const;
  std::string getName() const;
  int getSex() const { return getProp().Sex; }
  std::optional<int> getSelectSKill() const { return data_.selsk; }
  Skill* getSkillObjByIdx(int slot) const;
  const std::array<std::unique_ptr<HeroEquip>, kDressPositions>& getEquipLst() const { return equipLst_; }
  const HeroEquip* getEquipByDressPos(int dressPos) const;
  // The worn item itself, for its own requests' replies; null when none.
  HeroEquip* getEquipObjAt(int dressPos);
  int getEquipNum() const { return equipNum_; }
  Artifact* getArtifactObj() const { return artifact_.get(); }
  // The hero's skill objects, slot order.
  std::vector<Skill*> skills() const;
  std::string getIconPath() const;
  std::string getIconFramePath() const;
  bool getIsMcry() const { return isMcry_; }
  void setIsMcry(bool hired) { isMcry_ = hired; }

  // ---- growth (level, star, colour, refining) ----------------------------
  void addExp(int64_t amount);
  void upLvl();
  void setLvl(int level);
  void setExp(int64_t amount) { data_.exp = amount; }
  void setExpFull() { data_.exp = data_.maxExp - 1; }
  void _initUpgradeProp();
  void _addAttrByOneLvl(bool remove = false);
  void setUpAttrByStar();
  void _addAttrByStar(int star);
  void _initColorProp();
  void _addAttrByColor(int colour);
  AttrTable getWashValue();
  bool isWashNotSaved() const;
  void _addAttrByWash();
  HeroAttr _getBeforeAttr() const { return attr_; }
  const AttrTable& washValue() const { return washValue_; }

  // ---- upgrade checks and costs --------------------------------------------
  std::optional<StarNeed> getNextStarNeedItem() const;
  int getStarID() const { return getProp().ClipItemID; }
  std::vector<ColourNeed> getNextColorNeedItem() const;
  bool isCanUpgrade() const;
  bool isCanUpstar() const;
  bool isAwaken() const;
  bool getNextAwakenEnable() const;
  bool checkEquipIsFitCareerID(int itemId) const;

  // ---- equipment requests and replies ------------------------------------
  // Requests go out only when the bag holds the item (or the position is
  // worn); the reply handler is registered under `owner`.
  void addEquipByDressPos(int itemId, int dressPos, MsgOwner* owner);
  void addEquipOperate(int itemId, int dressPos);
  void rmvEquipByDressPos(int dressPos, MsgOwner* owner);
  void rmvEquipOperate(int dressPos, bool quiet = false, UndressMode mode = UndressMode::ReturnToBag);
  void replaseEquip(int newItemId, int dressPos, MsgOwner* owner);
  void replaceEquipOperate(int itemId, int dressPos, int lvl, const std::array<int, 4>& gems, UndressMode mode);

  // ---- battle snapshot ------------------------------------------------------
  battle::UnitBattleData getBattleData() const;
  battle::UnitAttr1 getAttr1() const;
  battle::UnitAttr2 getAttr2() const;
  battle::UnitAttr3 getAttr3() const;
  std::array<int, 4> getSkillLv() const;
  std::vector<int> getMPSkill() const;
  std::map<int, double> getArtifact() const;

 private:
  struct FinalAttr {
    bool active = false;
    int id = 0;
    Decimal rawBase, rawEquip, rawValue;  // unmultiplied
    Decimal powerShare;                   // what the written value counts for in power
  };

  void runPipeline(const props::HeroRow& prop);
  void buildSkills(const HeroBlock& block);
  void buildArtifact(const HeroBlock& block);
  void startFinalAttr(int attrId);
  bool isFinal(int attrId) const { return fin_.active && attrId == fin_.id; }
  std::optional<Decimal> powerFactor(int attrId) const;
  void addConversion(int primaryId, Decimal amount, bool intoEquip);
  void addToBase(int attrId, Decimal amount);
  void showPowerGain(int64_t before) const;
  void registerEquipListeners();
  void onEquipEvent(std::string_view name, const nlohmann::json* payload);
  void applyDressReply(int itemId, int dressPos);
  void applyUndressReply(int dressPos, const nlohmann::json& reply);
  void applyReplaceReply(int dressPos, const nlohmann::json& reply);
  Decimal starGrowth(int star, int primaryId) const;

  HeroOptions options_;
  HeroData data_;
  bool built_ = false;
  // The row is looked up by id on every read, never kept.
  mutable std::unique_ptr<props::HeroRow> defaultProp_;  // for a hero id without a row
  mutable bool noRowLogged_ = false;
  props::HeroColorRow colorProp_;
  HeroAttr attr_;
  Decimal power_;
  FinalAttr fin_;
  // Per-point conversion of each primary (index 0 = strength) for this
  // hero's main attribute and damage type, ascending attribute id.
  std::array<std::vector<std::pair<int, Decimal>>, 3> conv_;
  std::array<std::optional<Decimal>, AttrTable::kSize> powerFactor_;
  std::array<std::unique_ptr<HeroEquip>, kDressPositions> equipLst_;
  int equipNum_ = 0;
  std::array<std::unique_ptr<Skill>, kSkillSlots> skillLst_;
  std::unique_ptr<Artifact> artifact_;
  bool isMcry_ = false;
  AttrTable washValue_;
  // Handles the bus gave this record, by event name.
  std::vector<std::pair<std::string, std::string>> listenerHandles_;
  LifeToken life_;
};

// Whether the payload of an "equipment request answered" event
// (EQUIP_NETWORK_RETURN) names `heroId`'s slot `dressPos`: another hero's
// or slot's answer passes a waiting screen by.
bool isEquipReturnFor(const nlohmann::json* payload, int64_t heroId, int dressPos);

}  // namespace orv::app
