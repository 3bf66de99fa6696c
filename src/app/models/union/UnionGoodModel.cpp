/*
 * Keeps the union warehouse in two forms side by side: the entries as received and typed goods
 * filled from the goods table. init, setGoodLst and updateGoodLst feed merge, which checks an
 * entry, finds or creates its typed good through goodOf, applies count and applicants, and posts a
 * change event for each setter that returns true. The list getters walk order_, the ids sorted by
 * goods level, and look each one up in typed_, so the two must hold the same ids. The applicants'
 * display list stands apart from this: it is one static list that setAppPlayerLst refills.
 */
#include "app/models/union/UnionGoodModel.h"

#include <algorithm>

#include "app/ObjNotificationM.h"
#include "app/common/events/UnionEvents.h"
#include "app/models/Player.h"
#include "app/models/ServerFields.h"
#include "app/props/goodsprop.h"
#include "base/Log.h"
#include "platform/JsonFields.h"

namespace orv::app {

namespace {
constexpr int64_t kMaxId = int64_t{1} << 40;
constexpr int64_t kMaxCount = int64_t{1} << 50;

// The list lives as long as the program, so a reference from getAppPlayerLst stays valid, but its
// contents change with the next setAppPlayerLst of any good.
std::vector<UnionGood::Applicant>& applicants() {
  static std::vector<UnionGood::Applicant> list;
  return list;
}

std::vector<int64_t> idList(ServerFieldReader& r, const nlohmann::json& entry, const char* key) {
  std::vector<int64_t> out;
  const nlohmann::json* list = entry.contains(key) ? r.list(entry, key, UnionGoodModel::kMaxApplicants) : nullptr;
  if (!list) return out;
  for (const auto& v : *list) {
    // An unreadable id drops only itself; the rest of the list still counts.
    auto id = r.wholeValue(v, key, 1, kMaxId);
    if (id.present()) out.push_back(*id.value);
  }
  return out;
}
}  // namespace

UnionGood::UnionGood(int64_t id) : ID(id) {
  if (const auto* row = props::goodsprop().rowOf(id)) {
    name = row->Name.pick();
    color = row->Color;
    lvl = row->GoodsLvl;
    UnionAppLvl = row->UnionAppLvl;
    needLiveness = row->UnionNeedLiveness;
    goodsKind = row->GoodsKind;
  }
  // Colour 3 with application level 49 may be applied for freely; colour 4 or level 50 may not. An
  // id without a table row keeps its zeros and so counts as free.
  canFreeApply = color < 4 && UnionAppLvl < 50;
}

bool UnionGood::setNum(int64_t n) {
  if (n == num) return false;
  num = n;
  return true;
}

bool UnionGood::setFreePlst(std::vector<int64_t> list) {
  freePlst = std::move(list);
  // Reads the member, because the parameter was moved from on the line before.
  isFreeApply = checkIfApply(freePlst);
  return true;  // every list of a new message is a new list
}

bool UnionGood::setLivePLst(std::vector<int64_t> list) {
  livePlst = std::move(list);
  isLiveApply = checkIfApply(livePlst);
  return true;
}

bool UnionGood::checkIfApply(const std::vector<int64_t>& list) {
  // 0 stands for no player and matches nothing, so without a player both apply flags are false.
  const int64_t me = Player ? Player->getID() : 0;
  return me != 0 && std::find(list.begin(), list.end(), me) != list.end();
}

int UnionGood::getPlayerAppType(int64_t playerId) const {
  // The free list is searched first, so a member on both lists counts as 1.
  if (std::find(freePlst.begin(), freePlst.end(), playerId) != freePlst.end()) return 1;
  if (std::find(livePlst.begin(), livePlst.end(), playerId) != livePlst.end()) return 2;
  return 0;
}

// The apply type is worked out here from freePlst and livePlst, so merge has to bring those up to
// date before this runs; later changes to them do not reach the display list.
void UnionGood::setAppPlayerLst(const nlohmann::json& list) const {
  auto& out = applicants();
  out.clear();
  if (!list.is_array()) return;
  ServerFieldReader r("union warehouse applicants");
  int rank = 0;
  for (const auto& e : list) {
    if (out.size() >= UnionGoodModel::kMaxApplicants) break;
    if (!e.is_object()) continue;
    auto id = r.whole(e, "PlayerID", 1, kMaxId);
    if (!id.present()) continue;
    Applicant a;
    a.playerID = *id.value;
    a.mid = r.whole(e, "MID", 0, kMaxId).valueOr(0);
    a.lvl = r.whole(e, "Lvl", 0, 10000).valueOr(0);
    auto n = platform::readString(e, "Nickname", "union warehouse applicant");
    if (n.present()) a.name = *n.value;
    // Counts only the entries kept: if the second of three has no readable PlayerID, the third
    // gets rank 2.
    a.rank = ++rank;
    a.applyType = getPlayerAppType(a.playerID);
    out.push_back(std::move(a));
  }
  r.logFaults();
}

const std::vector<UnionGood::Applicant>& UnionGood::getAppPlayerLst() { return applicants(); }

void UnionGoodModel::changed(const UnionGood& g) {
  if (ObjNotificationM) ObjNotificationM->postEvent(UNION_GOOD_CHANGE, EventData{{"ID", g.ID}});
}

UnionGood& UnionGoodModel::goodOf(int64_t id) {
  auto it = typed_.find(id);
  if (it != typed_.end()) return *it->second;
  auto g = std::make_unique<UnionGood>(id);
  const int lvl = g->lvl;
  UnionGood& ref = *g;
  typed_[id] = std::move(g);
  // Placed after the goods of its level and below.
  auto at = std::upper_bound(order_.begin(), order_.end(), lvl,
                             [this](int l, int64_t other) { return l < typed_.at(other)->lvl; });
  // With levels 10, 20, 20, 30 a new good of level 20 goes in before the 30. The search relies on
  // the levels of goods already placed never changing. The returned reference survives later
  // inserts because typed_ owns each good through a pointer.
  order_.insert(at, id);
  return ref;
}

void UnionGoodModel::merge(const nlohmann::json& list) {
  if (!list.is_array()) {
    logError("UnionGoodM: a goods list that is no list is ignored");
    return;
  }
  ServerFieldReader r("union warehouse");
  for (const nlohmann::json& entry : list) {
    const nlohmann::json* goods = entry.is_object() ? r.object(entry, "GoodsIf") : nullptr;
    if (!goods) continue;
    auto id = r.whole(*goods, "ID", 1, kMaxId);
    auto num = r.whole(*goods, "Num", 0, kMaxCount);
    if (!id.present() || !num.present()) continue;
    // At the limit new ids are skipped, but goods already known still get their updates.
    if (!goods_.count(*id.value) && goods_.size() >= kMaxGoods) continue;
    goods_[*id.value] = entry;
    UnionGood& g = goodOf(*id.value);
    if (g.setNum(*num.value)) changed(g);
    // Both list setters return true, so an entry posts two events, or three when its count changed
    // too.
    if (g.setFreePlst(idList(r, entry, "FreePlst"))) changed(g);
    if (g.setLivePLst(idList(r, entry, "LivePLst"))) changed(g);
    const bool mine = g.isFreeApply || g.isLiveApply;
    // Only the entry of the good applied for can clear it. If the player moves from 7 to 9, the
    // result is 9 whichever of the two entries comes first.
    if (applyGood_ == g.ID && !mine) applyGood_.reset();
    else if (applyGood_ != g.ID && mine) applyGood_ = g.ID;
  }
  r.logFaults();
}

void UnionGoodModel::setGoodLst(const nlohmann::json& list) {
  goods_.clear();
  setUp_ = true;
  merge(list);
}

void UnionGoodModel::init(const nlohmann::json& reply, const std::vector<int64_t>& chapterGoods) {
  goods_.clear();
  // Destroys the typed goods, so pointers from the getters must not be kept across init.
  typed_.clear();
  order_.clear();
  applyGood_.reset();
  setUp_ = true;
  // Chapter goods are created first, so they are listed with count 0 even when the reply does not
  // name them.
  for (int64_t id : chapterGoods)
    if (id > 0 && typed_.size() < kMaxGoods) goodOf(id);
  if (reply.is_object() && reply.contains("GoodsLst")) merge(reply["GoodsLst"]);
}

void UnionGoodModel::updateGoodLst(const nlohmann::json& list) {
  if (!isSetUp()) return;
  ++updates_;
  merge(list);
}

std::vector<const UnionGood*> UnionGoodModel::getGoodLst() const {
  std::vector<const UnionGood*> out;
  for (int64_t id : order_) out.push_back(typed_.at(id).get());
  return out;
}

const UnionGood* UnionGoodModel::getGoodByID(int64_t id) const {
  auto it = typed_.find(id);
  return it == typed_.end() ? nullptr : it->second.get();
}

std::vector<const UnionGood*> UnionGoodModel::getLstByKindID(int kind) const {
  std::vector<const UnionGood*> out;
  for (const UnionGood* g : getGoodLst())
    if (g->goodsKind == kind) out.push_back(g);
  return out;
}

std::vector<const UnionGood*> UnionGoodModel::getLstByExtraKindID(const std::vector<int>& kinds) const {
  std::vector<const UnionGood*> out;
  // The kinds given are the ones left out: with 1 and 2, goods of every other kind come back.
  for (const UnionGood* g : getGoodLst())
    if (std::find(kinds.begin(), kinds.end(), g->goodsKind) == kinds.end()) out.push_back(g);
  return out;
}

void UnionGoodModel::updataLiveNess() {
  for (const UnionGood* g : getGoodLst()) changed(*g);
}

}  // namespace orv::app
