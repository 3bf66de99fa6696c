#pragma once
// An item worn by a hero: its equipment id, strengthening level and gems,
// with the attribute maps it offers its wearer (base, gems, strengthening, each
// in ascending attribute id). The maps are read from the rows when the item is
// made and kept, so that taking it off removes exactly what it gave whatever a
// reload of the tables changed since. Putting it on records the hero-item
// relation and one item-gem relation per gem; taking it off removes exactly
// those and, unless the item is being replaced, gives the strengthening stones
// and the gems back to the bag.
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <vector>

#include "app/models/RelaM.h"
#include "app/models/goods/Equip.h"
#include "app/props/AttrAmounts.h"
#include "app/props/equipprop.h"
#include "app/props/strensubitemprop.h"

namespace orv::app {

class MsgOwner;

// One worn item as the server lists it.
struct EquipEntry {
  int ID = 0;
  int Pos = 0;  // dress position 1 to 6
  int Lvl = 0;  // strengthening level
  std::array<int, 4> InlayGem{};  // gem ids, 0 = empty hole
};

// How an item leaves its wearer: normally its stones and gems go back to the
// bag; when it is replaced ("byReplace") they move on to the new item.
enum class UndressMode { ReturnToBag, ByReplace };

// What strengthening costs: one level, or as many as the coin and stones pay.
struct StrenCost {
  std::optional<int64_t> coin;  // nothing when no band holds the next level
  props::MaterialMap items;     // stone id -> count
  int num = 0;                  // levels paid for
  std::optional<int> lackCoin;  // 1 when the coin is short (or there is no step)
};

// One base attribute as the strengthening panel lists it.
struct StrenAttrEntry {
  std::string name;
  double val = 0;  // strengthening value at the current level, never below 0
  double orinValue = 0;
};

// A gem into a hole, for a one-key inlay.
struct InlayPair {
  int HoleIdx = 0;
  int GemID = 0;
  bool operator==(const InlayPair&) const = default;
};

// As equipment it has the catalogue's colour, use level, pictures and gem
// holes of its id, and its power sums the base attributes, the gems and the
// strengthening.
class HeroEquip : public Equip {
 public:
  // Null, with a log line, for an item without an equipment row.
  static std::unique_ptr<HeroEquip> create(const EquipEntry& entry);
  ~HeroEquip() override;
  HeroEquip(const HeroEquip&) = delete;
  HeroEquip& operator=(const HeroEquip&) = delete;

  // The item's row in the tables in force (valid until the next frame);
  // null when a reload dropped it.
  const props::EquipRow* getProp() const;
  int getId() const { return static_cast<int>(Goods::getId()); }  // the goods id, in the equipment range
  int getLvl() const { return lvl_; }
  int getDressPos() const { return dressPos_; }
  int getHeroId() const { return heroId_; }
  const std::array<int, 4>& getInlayGemLst() const { return gems_; }
  int getInlayGemNum() const override;

  const props::AttrAmounts& getBaseAttr() const { return base_; }
  const props::AttrAmounts& getGemAttrVal() const { return gemAttr_; }
  const props::AttrAmounts& getStrenAttrVal() const { return stren_; }

  // Records the wearer and position; with `recordRelations` also the
  // hero-item relation and one item-gem relation per gem.
  void setOwnerHero(int heroId, int dressPos, bool recordRelations);
  void resetOwnerHero(UndressMode mode);
  // Removes the relations this item recorded; it stays worn.
  void dropRelations();
  bool recordsRelations() const { return recording_; }

  // ---- strengthening and gems, read ---------------------------------------
  // The values at level 1 (with the table's linear formulas, one level's gain).
  const props::AttrAmounts& getNextStrenAttrVal() const { return nextStren_; }
  const std::map<int, StrenAttrEntry>& getAllStrenAttrVal() const { return allStren_; }
  props::AttrAmounts getStrenByLvl(int level) const { return _getStrenAttr(level); }
  // The power with one more level's values, halves rounded up.
  int64_t getNextStrenPower() const;
  // Whether no band holds level + 1.
  bool checkStrenIsGetMax(int level) const;
  std::string getColorCN() const;
  int getGemNumByGemId(int gemId) const;
  // The skin colour of each filled hole, in hole order (kept until a gem changes).
  const std::vector<int>& getInlayGemSkinLst() const;
  const std::map<int, std::shared_ptr<Gemstone>>& getInlayGemObj() const { return gemObj_; }
  StrenCost getStrenCostByLvl(int level) const;
  // As many levels as the coin and stones pay, never past the player's level.
  StrenCost getStrenNumCost() const;
  // The same against holdings given by the caller (a planner's working copy
  // of the stones) instead of the bag and the player's coins.
  StrenCost getStrenNumCost(const std::function<int64_t(int)>& stonesHeld, int64_t coin) const;

  // ---- strengthening and gems, requests -------------------------------------
  // "lvl_over_error", "lack_coin_error", "lack_items_error", "canStren" (a
  // check only), or empty when the request went out.
  std::string stren(int isOneKey, bool checkOnly, MsgOwner* owner);
  // Nothing is sent for a hole out of range or filled, full holes, a gem that
  // is no gem or coin short of its inlay price (each logged).
  void Inlay(const Gemstone& gem, int dressPos, int holeIdx, MsgOwner* owner);
  // Pairs whose hole is out of range or whose gem is no gem are dropped (logged).
  void oneKeyInlay(int dressPos, std::vector<InlayPair> pairs, std::vector<int> replacedGems, MsgOwner* owner);
  void offload(int holeIdx, MsgOwner* owner);
  void oneKeyOffload(int dressPos, MsgOwner* owner);

  // ---- replies (the handlers find the item again by its identity) -----------
  void applyStrenReply(const nlohmann::json& reply, const StrenCost& cost);
  void applyInlayReply(int gemId, int holeIdx);
  void applyOneKeyInlayReply(const nlohmann::json& reply, const std::vector<InlayPair>& pairs);
  void applyOffloadReply(const nlohmann::json& reply, int holeIdx);
  void applyOneKeyOffloadReply(const nlohmann::json& reply);
  // The identity a reply handler keeps: unique for the process.
  uint64_t serial() const { return serial_; }

  void addStrenAttrByAttr(const props::AttrAmounts& values);
  void initNextStren() { nextStren_ = _getStrenAttr(1); }
  void setAllStrenAttr(int fromLevel, int toLevel);

 private:
  HeroEquip(const props::EquipRow& prop, const EquipEntry& entry);
  // Adds (sign +1) or removes (-1) a gem's attribute on the item.
  void changeGemAttr(int gemId, int sign);
  void putGem(int holeIdx, int gemId);
  int takeGem(int holeIdx);
  void postKeyed(std::string_view event, const nlohmann::json& payload) const;
  bool canSend(const char* what) const;

  int lvl_ = 0;
  std::array<int, 4> gems_{};
  props::AttrAmounts base_, gemAttr_, stren_, nextStren_;
  std::map<int, StrenAttrEntry> allStren_;
  std::map<int, std::shared_ptr<Gemstone>> gemObj_;
  mutable std::optional<std::vector<int>> skinLst_;
  int heroId_ = 0;
  int dressPos_ = 0;
  bool recording_ = false;
  std::optional<RelationId> equipRelation_;
  std::array<std::optional<RelationId>, 4> gemRelations_{};
  uint64_t serial_ = 0;
};

// The worn item a reply handler was sent for, found again by hero id, dress
// position and identity; null (logged) when the hero is gone or a rebuild
// replaced the item.
HeroEquip* findWornItem(int heroId, int dressPos, uint64_t serial, const char* reply);

}  // namespace orv::app
