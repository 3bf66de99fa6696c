#pragma once
// The bag: the count of every item the player holds, in six lists by the
// item's goods kind, each held item with its goods object, and the compose
// plan over them. Every feature that grants or spends items writes the new
// total the server reports through setGoodsNumByID, which posts the events
// screens and markers listen to and keeps the plan current. An item without
// a catalogue row is never stored.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <set>
#include <vector>

#include "base/LifeToken.h"
#include "base/ServiceRef.h"

namespace orv::app {

class Goods;
class BagEquipCompose;
class MsgOwner;

struct BagEntry {
  int64_t num = 0;
  std::shared_ptr<Goods> obj;
};

struct BagList {
  std::map<int, BagEntry> entries;
  int kindNum = 0;  // entries held, also those at 0
};

// The bag's factory: the list and the goods class of a goods kind.
namespace bagMGoodsKind {
enum class List { Equip, Gemstone, Consumables, Material, Chip, Other };
List getLstByGoodsKindID(int kind);
std::shared_ptr<Goods> newObj(int kind, int64_t goodsId);
}  // namespace bagMGoodsKind

// What a compose dialog adds to a compose request: the one-key flag sent with
// it, and a callback told how the reply went (true once its counts are
// written; false for an error reply, which is still shown as any other).
struct CompRequest {
  std::optional<bool> oneKey;
  std::function<void(bool ok)> done;
};

class Bag {
 public:
  // A bag section listing more entries than this is refused (logged).
  static constexpr size_t kMaxSectionEntries = 20000;

  Bag();
  ~Bag();
  Bag(const Bag&) = delete;
  Bag& operator=(const Bag&) = delete;

  // Fills the bag from the enter-game section BagIf {Num, GoodsLst [{ID, Num}]}:
  // each of the first Num entries with a goods id and a count above 0 is
  // added (with its item events), then the compose plan is built. Entries
  // that cannot be read are skipped, with one log line for the section.
  void init(const nlohmann::json& bagIf);
  // Adds a signed amount, creating the entry (never removing one, never
  // touching the plan); posts the item events.
  void addGoods(int goodsId, int64_t amount);
  // The count held; 0 when absent.
  int64_t getNumById(int goodsId) const;
  // Lowers the count when the entry holds at least `count`; otherwise nothing.
  void removeGoods(int goodsId, int64_t count);
  // Sets the count to the new total (0 removes the entry). Unless `showGain`
  // is false, a rise posts SHOW_ADD_GOODS {goodID, addedNum}; hero shards post
  // GOODS_ADD_HERO_CHIP; equipment and hero shards post NOTICE_VISIBLE; every
  // write posts BOX_MARKER_SHOW. Equipment, scrolls and their shards mark the
  // compose plan for a rebuild. A negative count is refused.
  void setGoodsNumByID(int goodsId, int64_t count, bool showGain = true);
  // The goods object of a held item (the same object while it is held);
  // null when none is held.
  std::shared_ptr<Goods> getObjById(int64_t goodsId) const;
  // A new goods object of the class of the id's goods kind.
  static std::shared_ptr<Goods> newObj(int64_t goodsId);

  // The plan's products for a hero's dress position; empty without a plan.
  std::vector<int> getComLstByHeroEquip(int heroId, int dressPos) const;
  // The compose plan, rebuilt first when a write changed its inputs; null
  // between clear and init.
  const BagEquipCompose* composePlan() const;
  // Rebuilds the plan now when a write marked it (a reply's handler ends so).
  void refreshPlan() const;

  // Sends msgid_P_COMPITEM_REQ; the reply (owned by `owner`) writes the
  // product's and the inputs' counts and the coin and posts EQUIP_COMP_SUCCESS.
  // With a hero and position whose worn item the recipe needs and the bag
  // alone lacks, the server takes that item off into the bag first and
  // composes from there: the reply takes it off the hero too (its stones and
  // gems back to the bag) before writing the totals.
  void comp(int heroId, int dressPos, int destId, MsgOwner* owner, CompRequest request = {});
  // The worn item a composition would use; nothing when the bag suffices.
  std::optional<int> wornInputOf(int heroId, int dressPos, int destId) const;
  // Sends msgid_P_COMPCHIP_REQ; the reply writes the product's and the
  // shard's counts and the coin and posts EQUIP_COMP_SUCCESS to "chip".
  void compChip(int chipId, MsgOwner* owner, CompRequest request = {});
  // The replies' work, for the handlers.
  void applyCompReply(const nlohmann::json& reply);
  void applyCompChipReply(const nlohmann::json& reply);
  // The first half of a worn-item compose reply (public for the tests).
  void takeOffUsedItem(int heroId, int dressPos, int itemId);

  const BagList& getEquipLst() const { return equip_; }
  const BagList& getGemsLst() const { return gems_; }
  const BagList& getConsLst() const { return cons_; }
  const BagList& getMateLst() const { return mate_; }
  const BagList& getChipLst() const { return chip_; }
  const BagList& getOtherLst() const { return other_; }

  void clear();

  // Every held count by goods id (entries at 0 included).
  const std::map<int, int64_t>& counts() const { return counts_; }

 private:
  BagList* listOf(int goodsId);
  const BagList* listOf(int goodsId) const;
  BagEntry& entryFor(int goodsId, BagList& list);
  void postItemEvents(int goodsId, int kind) const;
  bool knownOrLog(int goodsId) const;

  BagList equip_, gems_, cons_, mate_, chip_, other_;
  std::map<int, int64_t> counts_;
  std::unique_ptr<BagEquipCompose> planner_;
  mutable bool planStale_ = false;
  mutable std::set<int> loggedUnknown_;
  LifeToken life_;
};

inline ServiceRef<Bag> BagM{"BagM"};

}  // namespace orv::app
