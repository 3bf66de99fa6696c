/*
 * Copies server replies into one record of optional numbers through a checked reader that gathers
 * faults and logs them together. Replies for the record pass an error-code test first, and a field
 * that is missing or out of range keeps its stored value. Opponents are held twice, as raw JSON
 * and as sorted objects. Around a fight the order matters: setCurChlg freezes both sides,
 * setChlgRest stores the new standing, and setAfterChlg then works from both.
 */
#include "app/models/arena/ArenaM.h"

#include <algorithm>
#include <limits>

#include "app/ObjNotificationM.h"
#include "app/battle/BDefine.h"
#include "app/common/events/ArenaEvents.h"
#include "app/models/Player.h"
#include "app/models/SectionModel.h"
#include "app/models/ServerFields.h"
#include "app/models/cost/CostM.h"
#include "base/Log.h"

namespace orv::app {

namespace {
// Ranks, counts and countdowns fit the server's 32-bit fields; a value past
// them (or below 0) is refused and the stored one kept.
constexpr int64_t kArenaMaxValue = std::numeric_limits<int32_t>::max();
// Wider than the 32-bit limit above; it bounds the price and also LogIdx.
constexpr int64_t kArenaMaxPrice = int64_t{1} << 40;

// Copies `key` into `field` when the reply holds a usable value; an invalid
// one is noted and the field keeps what it had.
void arenaCopyWhole(ServerFieldReader& r, const nlohmann::json& msg, const char* key, std::optional<int64_t>& field,
               int64_t lo = 0, int64_t hi = kArenaMaxValue) {
  auto f = r.whole(msg, key, lo, hi);
  if (f.present()) field = *f.value;
}

// A reply the network layer let through with an error code changes nothing.
bool arenaRefused(ServerFieldReader& r, const nlohmann::json& msg) {
  if (!msg.is_object()) {
    r.fault("reply", "not an object");
    return true;
  }
  // The full 64-bit range lets negative codes be read as well: 5 and -5 both refuse the reply,
  // while 0 or no ErrCode lets it through.
  auto code = r.whole(msg, "ErrCode", std::numeric_limits<int64_t>::min(), std::numeric_limits<int64_t>::max());
  if (code.present() && *code.value != 0) {
    r.fault("ErrCode", "not 0");
    return true;
  }
  return false;
}

// Applies one setter's read and logs its faults.
template <class F>
void arenaReadReply(const char* where, const nlohmann::json& msg, F&& read) {
  ServerFieldReader r(where);
  if (!arenaRefused(r, msg)) read(r);
  r.logFaults();
}
}  // namespace

ArenaModel::ArenaModel() : SectionModel("arenaM", RawSection::NotKept) {}

void ArenaModel::initByLogin(const nlohmann::json& arenaIf) {
  // The qualified name reaches the base class; a bare init(arenaIf) would run the open-reply
  // version below.
  SectionModel::init(arenaIf);
  arenaReadReply("arena enter-game section", arenaIf, [&](ServerFieldReader& r) {
    if (auto ht = r.whole(arenaIf, "HTRank", 0, kArenaMaxValue); ht.present()) setHTRank(*ht.value);
    arenaCopyWhole(r, arenaIf, "LeftChlgN", data_.chlgNum);
  });
}

void ArenaModel::init(const nlohmann::json& ack) {
  // Stays false for a refused reply, because the lambda then does not run; the early return below
  // keeps such a reply away from the purchase counters.
  bool ok = false;
  arenaReadReply("arena open reply", ack, [&](ServerFieldReader& r) {
    ok = true;
    if (auto ht = r.whole(ack, "HTRank", 0, kArenaMaxValue); ht.present()) setHTRank(*ht.value);
    arenaCopyWhole(r, ack, "Rank", data_.rank);
    arenaCopyWhole(r, ack, "HTWS", data_.HTWS);
    arenaCopyWhole(r, ack, "CurWS", data_.curWS);
    arenaCopyWhole(r, ack, "LeftChlgN", data_.chlgNum);
    arenaCopyWhole(r, ack, "CanBuyNum", data_.canBuyNum);
    arenaCopyWhole(r, ack, "NxBuyGold", data_.needGold, 0, kArenaMaxPrice);
    arenaCopyWhole(r, ack, "FailCD", data_.failCD);
    arenaCopyWhole(r, ack, "RefrCD", data_.refrCD);
    arenaCopyWhole(r, ack, "LogIdx", data_.logIdx, 0, kArenaMaxPrice);
    arenaCopyWhole(r, ack, "Num", data_.chlgerNum);
  });
  if (!ok) return;
  recordCDClears(ack);
  setChlgerLst(ack);
}

void ArenaModel::setChlgRest(const nlohmann::json& ntf) {
  arenaReadReply("arena battle over", ntf, [&](ServerFieldReader& r) {
    if (auto ht = r.whole(ntf, "HTRank", 0, kArenaMaxValue); ht.present()) setHTRank(*ht.value);
    arenaCopyWhole(r, ntf, "LeftChlgN", data_.chlgNum);
    arenaCopyWhole(r, ntf, "Rank", data_.rank);
    arenaCopyWhole(r, ntf, "HTWS", data_.HTWS);
    arenaCopyWhole(r, ntf, "CurWS", data_.curWS);
  });
}

std::optional<int64_t> ArenaModel::getHTRank() const { return data_.htRank; }

void ArenaModel::setHTRank(int64_t n) {
  // The first value stored is silent, and so is an equal one: absent to 10 and 10 to 10 post
  // nothing, 10 to 7 posts. The new rank is stored before the event, so handlers read the new one.
  const bool changed = data_.htRank && *data_.htRank != n;
  data_.htRank = n;
  if (changed && ObjNotificationM) ObjNotificationM->postEvent(ARENA_HTRANK_CHANGE);
}

void ArenaModel::setArenaPower(int64_t n) { data_.power = n; }
std::optional<int64_t> ArenaModel::getArenaPower() const { return data_.power; }

bool ArenaModel::setChlgerLst(const nlohmann::json& msg) {
  ServerFieldReader r("arena opponents");
  if (arenaRefused(r, msg)) {
    r.logFaults();
    return false;
  }
  // A reply without ChlgerLst is valid and empties the offer; a list that cannot be read leaves
  // the old offer in place.
  nlohmann::json list = nlohmann::json::array();
  if (r.has(msg, "ChlgerLst")) {
    const nlohmann::json* got = r.list(msg, "ChlgerLst", kMaxChallengers);
    if (!got) {
      r.logFaults();
      return false;
    }
    list = *got;
  }
  r.logFaults();
  std::vector<challenger> built;
  built.reserve(list.size());
  // Unusable entries are left out here but stay in the raw list, so 10 received entries may give 9
  // opponents beside a chlgerLst of 10.
  for (const nlohmann::json& entry : list)
    if (auto c = challenger::fromEntry(entry)) built.push_back(std::move(*c));
  std::stable_sort(built.begin(), built.end(),
                   [](const challenger& a, const challenger& b) { return a.data.rank < b.data.rank; });
  // Both forms are replaced together, once reading and sorting are done. References to single
  // opponents taken earlier from chlgers() or getChlgerLst() end here.
  data_.chlgerLst = std::move(list);
  chlger_ = std::move(built);
  return true;
}

const std::vector<challenger>& ArenaModel::getChlgerLst() const { return chlger_; }
std::vector<challenger>& ArenaModel::chlgers() { return chlger_; }

void ArenaModel::setChlgerNum(const nlohmann::json& msg) {
  arenaReadReply("arena opponents", msg, [&](ServerFieldReader& r) { arenaCopyWhole(r, msg, "Num", data_.chlgerNum); });
}

void ArenaModel::setRefreshCD(const nlohmann::json& msg) {
  arenaReadReply("arena opponents", msg, [&](ServerFieldReader& r) { arenaCopyWhole(r, msg, "RefrCD", data_.refrCD); });
}

int64_t ArenaModel::getFailCD() const { return data_.failCD.value_or(0); }

void ArenaModel::setFailCD(int64_t seconds) {
  // This setter takes a bare number and not a reply, so it checks the range itself; 0 is accepted.
  if (seconds < 0 || seconds > kArenaMaxValue) {
    logError("arenaM: cool-down of %lld s refused", static_cast<long long>(seconds));
    return;
  }
  data_.failCD = seconds;
}

void ArenaModel::setChlgNum(const nlohmann::json& msg) {
  arenaReadReply("arena challenges", msg, [&](ServerFieldReader& r) { arenaCopyWhole(r, msg, "LeftChlgN", data_.chlgNum); });
}

void ArenaModel::setCanBuyNum(const nlohmann::json& msg) {
  arenaReadReply("arena purchases", msg, [&](ServerFieldReader& r) { arenaCopyWhole(r, msg, "CanBuyNum", data_.canBuyNum); });
}
std::optional<int64_t> ArenaModel::getCanBuyNum() const { return data_.canBuyNum; }

void ArenaModel::setNxNeedGold(const nlohmann::json& msg) {
  arenaReadReply("arena price", msg,
            [&](ServerFieldReader& r) { arenaCopyWhole(r, msg, "NxBuyGold", data_.needGold, 0, kArenaMaxPrice); });
}
std::optional<int64_t> ArenaModel::getNeedGold() const { return data_.needGold; }

const ArenaRecord& ArenaModel::getData() const { return data_; }
ArenaRecord& ArenaModel::data() { return data_; }

void ArenaModel::setCurChlg(const challenger& c) {
  // Values are copied, so a new opponent list during the fight cannot change this snapshot.
  curChlg_ = ArenaSnapshot{c.data.mid, c.data.nickName, c.data.power, c.data.rank, c.data.curWs.value_or(0)};
  curSelf_ = ArenaSnapshot{};
  if (Player) {
    if (const PlayerData* p = Player->getData()) {
      curSelf_.MID = p->mid.value_or(0);
      curSelf_.Nickname = p->nickname;
    }
  }
  // These must be the numbers from before the fight: called after setChlgRest, this would freeze
  // the new rank and spoil the comparison in setAfterChlg. Absent ones become 0.
  curSelf_.Power = data_.power.value_or(0);
  curSelf_.Rank = data_.rank.value_or(0);
  curSelf_.CurWS = data_.curWS.value_or(0);
}

const ArenaSnapshot& ArenaModel::getCurChlg() const { return curChlg_; }
const ArenaSnapshot& ArenaModel::getCurSelf() const { return curSelf_; }

// With own rank 20 against 12, the opponent moves to 20 and the player takes the stored rank, 12
// if the server reported that. With own rank 5 against 12, the opponent stays at 12.
void ArenaModel::setAfterChlg() {
  // Beating a better rank swaps the two places.
  if (curChlg_.Rank < curSelf_.Rank) curChlg_.Rank = curSelf_.Rank;
  curChlg_.CurWS = 0;
  // Has to follow the comparison above: with the own rank already at 12, 12 < 12 would fail and
  // the opponent would keep 12.
  if (data_.rank) curSelf_.Rank = *data_.rank;
  if (data_.curWS) curSelf_.CurWS = *data_.curWS;
}

void ArenaModel::setIsWin(const nlohmann::json& ntf) {
  ServerFieldReader r("arena battle over");
  auto code = r.whole(ntf, "BTRlt", 0, 100);
  // A missing or out-of-range result counts as not won, so an earlier win does not carry over.
  isWin_ = code.present() && battle::isWin(static_cast<int>(*code.value));
  r.logFaults();
}

bool ArenaModel::getIsWin() const { return isWin_; }

void ArenaModel::recordCDClears(const nlohmann::json& reply) {
  if (CostM) CostM->takeArenaTotals(reply);
}

void ArenaModel::onClear() {
  // Resetting the record directly, and not through setHTRank, posts no event; the best rank is
  // absent again, so the first one of the next login is silent too.
  data_ = ArenaRecord{};
  chlger_.clear();
  curChlg_ = ArenaSnapshot{};
  curSelf_ = ArenaSnapshot{};
  isWin_ = false;
}

}  // namespace orv::app
