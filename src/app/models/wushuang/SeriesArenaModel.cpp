/*
 * Keeps one arena's series record, its opponent list and the state of the running series, and
 * applies the server's replies and notices to them. init replaces the record, and choosing an
 * opponent builds both VS cards. onStartReply and onBeChallengeStart mark a series as running
 * through BSID and ChalID; onBattleOver and onBeChallengeEnd set both back to 0. onBattleOver also
 * settles rank, counts and the kept result, leaving the arena's own steps to virtual hooks. The
 * event or hook that closes a series comes after the state is updated, so listeners read the
 * finished state.
 */
#include "app/models/wushuang/SeriesArenaModel.h"

#include <algorithm>
#include <limits>

#include "app/BattleM.h"
#include "app/ObjNotificationM.h"
#include "app/TimeEventM.h"
#include "app/battle/BDefine.h"
#include "app/common/BattleOverConstants.h"
#include "app/common/GlobalDefine.h"
#include "app/common/GlobalHelpers.h"
#include "app/common/LangM.h"
#include "app/common/events/BattleEvents.h"
#include "app/models/Player.h"
#include "app/models/ServerFields.h"
#include "app/models/wushuang/SeriesNetwork.h"
#include "app/tools/DeviceBridge.h"
#include "base/Log.h"

namespace orv::app {

namespace {

// 2^53: up to here a double holds every whole number exactly, so an id that passes through a JSON
// number keeps its value.
constexpr int64_t kMaxId = int64_t{1} << 53;
constexpr int64_t kMaxCount = std::numeric_limits<int32_t>::max();

// The box is a function-local static, built on first use, so setFatalBox works however early it is
// called. The reference lets the setter assign to it.
SeriesArenaModel::FatalBox& fatalBox() {
  static SeriesArenaModel::FatalBox box;
  return box;
}

// Writes `out` only when the reader yields a value; otherwise `out` keeps what it held, which for
// a fresh record is "absent". Callers can therefore tell a missing field from a real 0.
void setOpt(ServerFieldReader& r, const nlohmann::json& rec, const char* key, std::optional<int64_t>& out,
            int64_t lo = 0, int64_t hi = kMaxCount) {
  auto f = r.whole(rec, key, lo, hi);
  if (f.present()) out = f.value;
}

}  // namespace

void SeriesArenaModel::setFatalBox(FatalBox box) { fatalBox() = std::move(box); }

SeriesArenaModel::SeriesArenaModel(std::string name, SeriesArenaKind kind)
    : SectionModel(std::move(name), RawSection::NotKept), kind_(kind) {}

SeriesArenaModel::~SeriesArenaModel() = default;

int64_t SeriesArenaModel::ownId() { return Player ? Player->getID() : 0; }

// BaseIf is the one required part; the other fields may be missing without failing the entry. The
// entry is built in a local and moved to `out` at the end, so a false return leaves `out`
// untouched.
bool SeriesArenaModel::readOpponent(const nlohmann::json& entry, SeriesOpponent& out) {
  ServerFieldReader r("series opponent");
  if (!entry.is_object()) {
    r.fault("entry", "not an object");
    r.logFaults();
    return false;
  }
  const nlohmann::json* base = r.object(entry, "BaseIf");
  if (!base) {
    r.fault("BaseIf", "missing");
    r.logFaults();
    return false;
  }
  SeriesOpponent o;
  setOpt(r, entry, "Rank", o.Rank);
  setOpt(r, entry, "CurWS", o.CurWS);
  setOpt(r, *base, "PlayerID", o.BaseIf.PlayerID, 0, kMaxId);
  setOpt(r, *base, "MID", o.BaseIf.MID, 0, kMaxCount);
  setOpt(r, *base, "Rank", o.BaseIf.Rank);
  if (auto it = base->find("Nickname"); it != base->end() && it->is_string())
    o.BaseIf.Nickname = it->get<std::string>();
  if (auto it = base->find("SelTltSkls"); it != base->end() && it->is_array()) o.BaseIf.SelTltSkls = *it;
  if (auto it = entry.find("HeroFmt"); it != entry.end() && (it->is_array() || it->is_object())) o.HeroFmt = *it;
  if (const nlohmann::json* powers = r.list(entry, "DefPower", 16)) {
    for (const auto& p : *powers) {
      // Each power is capped at the int64_t maximum divided by 16, matching the list limit of 16,
      // so the sum in setCurChlg cannot overflow. A value that does not read becomes 0 rather than
      // being skipped, which keeps the later powers at their positions.
      auto v = r.wholeValue(p, "DefPower", 0, std::numeric_limits<int64_t>::max() / 16);
      o.DefPower.push_back(v.valueOr(0));
    }
  }
  r.logFaults();
  out = std::move(o);
  return true;
}

// The new record is filled in a local and replaces data_ whole, so nothing of the old record
// survives in fields the reply leaves out. onOpened runs last and sees the finished record.
bool SeriesArenaModel::init(const nlohmann::json& record) {
  if (!record.is_object()) {
    logError("%s: an opening reply that is no record is not kept", name().c_str());
    return false;
  }
  ServerFieldReader r(name() + " record");
  SeriesRecord d;
  setOpt(r, record, "Rank", d.Rank);
  setOpt(r, record, "HTRank", d.HTRank);
  setOpt(r, record, "HTWS", d.HTWS);
  setOpt(r, record, "CurWS", d.CurWS);
  setOpt(r, record, "LeftChlgN", d.LeftChlgN);
  setOpt(r, record, "FailCD", d.FailCD);
  setOpt(r, record, "ResetCDNum", d.ResetCDNum);
  setOpt(r, record, "LstResetCDT", d.LstResetCDT, 0, kMaxId);
  setOpt(r, record, "CanBuyNum", d.CanBuyNum);
  setOpt(r, record, "BSID", d.BSID, 0, kMaxId);
  setOpt(r, record, "ChalID", d.ChalID, 0, kMaxId);
  setOpt(r, record, "AlCoin", d.AlCoin, 0, kMaxId);
  setOpt(r, record, "AlScore", d.AlScore, 0, kMaxId);
  setOpt(r, record, "NxBuyGold", d.NxBuyGold);
  setOpt(r, record, "SkyScore", d.SkyScore, 0, kMaxId);
  setOpt(r, record, "NxBuyScore", d.NxBuyScore);
  if (const nlohmann::json* logs = r.list(record, "LogLst", kSeriesMaxListed)) d.LogLst = *logs;
  if (auto it = record.find("EnemyName"); it != record.end() && it->is_string()) d.EnemyName = it->get<std::string>();
  if (auto it = record.find("skipBattle"); it != record.end() && it->is_boolean()) d.skipBattle = it->get<bool>();
  r.logFaults();
  // With both at 0, getCanRefrChlgerLst compares the full server time with 0, so the list can be
  // refreshed right after opening.
  d.RefrCD = 0;
  d.LastRefrT = 0;
  d.preRank = d.Rank;
  data_ = std::move(d);
  // Must follow the move into data_, which would otherwise overwrite the list. The contains check
  // is needed because operator[] on a const JSON object requires the key to exist.
  if (record.contains("ChlgerLst")) setChlgerLst(record["ChlgerLst"]);
  isBattling_ = data_.BSID.value_or(0) != 0;
  onOpened(record);
  return true;
}

void SeriesArenaModel::setRank(std::optional<int64_t> rank) {
  // The copy comes first, or preRank would receive the new rank. Going from 8 to 5 leaves preRank
  // 8 and Rank 5; setting 5 again makes both 5.
  data_.preRank = data_.Rank;
  data_.Rank = rank;
}

void SeriesArenaModel::setBSID(const nlohmann::json& bsid) {
  auto v = platform::intValue(bsid, 0, kMaxId);
  if (!v) {
    logError("%s: a series id that is no whole number of 0 or more is not kept", name().c_str());
    return;
  }
  data_.BSID = *v;
}

void SeriesArenaModel::setChalID(const nlohmann::json& chalId) {
  auto v = platform::intValue(chalId, 0, kMaxId);
  if (!v) {
    logError("%s: a challenger id that is no whole number of 0 or more is not kept", name().c_str());
    return;
  }
  data_.ChalID = *v;
}

// Works on a copy, so the stored list keeps the server's order and its unmapped MIDs, and repeated
// calls do not map a MID twice. Opponents without a rank sort last, and the stable sort keeps
// equal ranks in their stored order.
std::vector<SeriesOpponent> SeriesArenaModel::getChlgerLst() const {
  std::vector<SeriesOpponent> out = data_.ChlgerLst.value_or(std::vector<SeriesOpponent>{});
  std::stable_sort(out.begin(), out.end(), [](const SeriesOpponent& a, const SeriesOpponent& b) {
    return a.Rank.value_or(std::numeric_limits<int64_t>::max()) < b.Rank.value_or(std::numeric_limits<int64_t>::max());
  });
  for (auto& o : out)
    if (o.BaseIf.MID) o.BaseIf.MID = getPlayerMID(*o.BaseIf.MID);
  return out;
}

// An entry that does not read is dropped, not fatal to the list: three entries with one bad one
// store two and still return true. Only a refused list leaves the old one in place.
bool SeriesArenaModel::setChlgerLst(const nlohmann::json& list) {
  if (!list.is_array() || list.size() > kSeriesMaxListed) {
    logError("%s: an opponent list that is no list or holds more than %zu entries is refused", name().c_str(),
             kSeriesMaxListed);
    return false;
  }
  std::vector<SeriesOpponent> out;
  out.reserve(list.size());
  for (const auto& e : list) {
    SeriesOpponent o;
    if (readOpponent(e, o)) out.push_back(std::move(o));
  }
  data_.ChlgerLst = std::move(out);
  return true;
}

void SeriesArenaModel::refreshChlgersByID(int64_t playerId, const nlohmann::json& entry) {
  if (!data_.ChlgerLst) return;
  SeriesOpponent fresh;
  // Reading comes before the search, so an entry that does not read leaves the listed opponent as
  // he was.
  if (!readOpponent(entry, fresh)) return;
  for (auto& o : *data_.ChlgerLst) {
    if (o.BaseIf.PlayerID == playerId) {
      o = std::move(fresh);
      return;
    }
  }
}

// The comparison is strict: with RefrCD 30 set at time 1000, a refresh is refused at 1030 and
// allowed from 1031. Without the time service it is allowed too.
bool SeriesArenaModel::getCanRefrChlgerLst() const {
  if (!data_.LastRefrT || !data_.RefrCD || !TimeEventM) return true;
  return TimeEventM->getTimes() - *data_.LastRefrT > *data_.RefrCD;
}

void SeriesArenaModel::setRefrCD(std::optional<int64_t> seconds) {
  data_.RefrCD = seconds;
  data_.LastRefrT = TimeEventM ? TimeEventM->getTimes() : 0;
}

// 0 stands for "no opponent chosen", and getBeChlgerHeroFmt then skips its search.
void SeriesArenaModel::setBeChlgerID(int64_t id) { beChlgerID_ = id == ownId() ? 0 : id; }

void SeriesArenaModel::setBeChlgerInfo(const SeriesOpponent& entry) {
  beChlgerInfo_ = entry;
  data_.EnemyName = entry.BaseIf.Nickname;
  // Comes last because the cards are built from beChlgerInfo_, which has to hold the new entry by
  // then.
  setCurChlg();
}

SeriesHeroFmt SeriesArenaModel::getBeChlgerHeroFmt() const {
  SeriesHeroFmt out;
  if (beChlgerID_ != 0) {
    for (const auto& o : getChlgerLst()) {
      // An opponent listed without a PlayerID never matches, since an empty optional differs from
      // every number.
      if (o.BaseIf.PlayerID != beChlgerID_) continue;
      out.FmtLst = o.HeroFmt;
      out.DefPower = o.DefPower;
      out.SelTltSkls = o.BaseIf.SelTltSkls;
      out.Rank = o.Rank;
      return out;
    }
  }
  out.DefPower = {0, 0, 0};
  return out;
}

// A series is running and its challenger is someone else. onStartReply sets ChalID to the player's
// own id, so his own attack gives false.
bool SeriesArenaModel::getIsBeChChlg() const {
  return data_.BSID.value_or(0) != 0 && data_.ChalID.value_or(0) != ownId();
}

SeriesBattleData SeriesArenaModel::getBattleData() const {
  return SeriesBattleData{data_.BSID.value_or(0), data_.ChalID.value_or(0), data_.EnemyName};
}

// Both cards start empty on each call, so nothing of an earlier opponent remains. They are
// snapshots: later changes to data_ do not show until this or setAfterChlg runs again.
void SeriesArenaModel::setCurChlg() {
  curChlg_ = SeriesVsCard{};
  if (beChlgerInfo_) {
    const SeriesOpponent& o = *beChlgerInfo_;
    curChlg_.MID = o.BaseIf.MID.value_or(0);
    curChlg_.Nickname = o.BaseIf.Nickname;
    int64_t power = 0;
    for (int64_t p : o.DefPower) power += p;
    curChlg_.Power = power;
    curChlg_.Rank = o.BaseIf.Rank;
    curChlg_.CurWS = o.CurWS;
  }
  curSelf_ = SeriesVsCard{};
  if (Player && Player->getData()) {
    curSelf_.MID = Player->getData()->mid.value_or(0);
    curSelf_.Nickname = Player->getNickname();
  }
  curSelf_.Power = attackPower();
  curSelf_.Rank = data_.Rank;
  curSelf_.CurWS = data_.CurWS;
}

// Expects data_ to hold the rank after the series while the cards still hold the ranks before it.
// If the opponent stood better, he takes the player's old rank: opponent 5 against player 8
// becomes 8, and the player's card then shows data_.Rank. The first line must run before
// curSelf_.Rank is overwritten, or the old rank is lost.
void SeriesArenaModel::setAfterChlg() {
  if (curChlg_.Rank && curSelf_.Rank && *curChlg_.Rank < *curSelf_.Rank) curChlg_.Rank = curSelf_.Rank;
  curChlg_.CurWS = 0;
  curSelf_.Rank = data_.Rank;
  curSelf_.CurWS = data_.CurWS;
}

// A record is dropped when no list was started, when it is empty, or when three are already kept.
void SeriesArenaModel::addDpsData(std::any record) {
  if (dpsDataLst_ && record.has_value() && dpsDataLst_->size() < kMaxSeriesFights)
    dpsDataLst_->push_back(std::move(record));
}

const std::vector<std::any>& SeriesArenaModel::getDpsData() const {
  static const std::vector<std::any> none;
  return dpsDataLst_ ? *dpsDataLst_ : none;
}

// Counts the entries equal to 1: {1, 0, 1} gives true, {1, 0} false.
bool SeriesArenaModel::getWacthResult() const {
  return std::count(watchResultLst_.begin(), watchResultLst_.end(), 1) >= 2;
}

// Clears the results and statistics of an earlier series first, so getWacthResult and getDpsData
// speak only of the one being watched.
void SeriesArenaModel::watchBattle(int64_t bsid, int64_t enemyId) {
  watchResultLst_.clear();
  dpsDataLst_ = std::vector<std::any>{};
  isWatchBattle_ = true;
  setBeChlgerID(enemyId);
  battle::BattleParams p;
  p.PvpType = kind_.pvpType;
  p.insID = battle::InsKey{kind_.insId, 0};
  if (BattleM) BattleM->VieBLog(bsid, 1, enemyId, p);
}

void SeriesArenaModel::battleResultReq() { seriesNetwork().battleResultReq(); }

void SeriesArenaModel::onStartReply(const nlohmann::json& reply) {
  ServerFieldReader r(name() + " start reply");
  auto bsid = r.whole(reply, "BSID", 0, kMaxId);
  r.logFaults();
  // Checked before any state changes, so a bad reply leaves a running series and its statistics
  // alone.
  if (!bsid.present()) {
    logError("%s: a start reply without a whole series id of 0 or more starts nothing", name().c_str());
    return;
  }
  isBattling_ = true;
  isWatchBattle_ = false;
  dpsDataLst_ = std::vector<std::any>{};
  data_.BSID = *bsid.value;
  data_.ChalID = ownId();
  // Runs before the fights, so the cards keep the rank and win streak the player started with;
  // setAfterChlg relies on that.
  setCurChlg();
}

// The numbered steps depend on their order: the result needs BSID before step 7 clears it, and
// step 8 announces the end once everything is stored. A number missing from the notice leaves its
// field as it was. Returns false for a notice that is no object and for a rejected battle; in the
// second case steps 1 and 2 have already run.
bool SeriesArenaModel::onBattleOver(const nlohmann::json& notice) {
  if (!notice.is_object()) {
    logError("%s: a battle-over notice that is no record changes nothing", name().c_str());
    return false;
  }
  ServerFieldReader r(name() + " battle-over");
  auto blIdx = r.whole(notice, "BLIdx", 0, kMaxId);
  auto btRlt = r.whole(notice, "BTRlt", -kMaxCount, kMaxCount);
  auto failCD = r.whole(notice, "FailCD", 0, kMaxCount);
  auto rank = r.whole(notice, "Rank", 0, kMaxCount);
  auto left = r.whole(notice, "LeftChlgN", 0, kMaxCount);
  auto htRank = r.whole(notice, "HTRank", 0, kMaxCount);
  auto htws = r.whole(notice, "HTWS", 0, kMaxCount);
  auto curws = r.whole(notice, "CurWS", 0, kMaxCount);
  r.logFaults();
  // 1: the replay index.
  if (blIdx.present()) {
    // Stored before the event is posted, so a listener finds the new index.
    sessionGlobals().PVPBLogIdx = *blIdx.value;
    if (ObjNotificationM) ObjNotificationM->postEvent(Battle_Save_BLog_Event);
  }
  // 2: a series the player let run unseen.
  if (isBattling_ && data_.skipBattle) {
    std::string enemy;
    if (auto it = notice.find("BeCName"); it != notice.end() && it->is_string()) enemy = it->get<std::string>();
    onUnseenSeriesEnd(enemy);
  }
  // 3: the server rejected the reported battle; the game ends.
  if (btRlt.value == BLOSE_PLUG) {
    const std::string text = getLangTxt("您的战斗数据异常，与服务器断开连接");
    const std::string button = getLangTxt("确定");
    logError("%s: the server rejected the series' battle data; the game ends", name().c_str());
    auto end = [] {
      if (DeviceBridgeM) exitGame();
    };
    // With a box installed the game ends when its button runs `end`; without one it ends at once.
    // Either way the steps below are skipped.
    if (fatalBox()) fatalBox()(text, button, end);
    else end();
    return false;
  }
  // 4: the outcome and the cool-down.
  applyOutcome(notice);
  if (failCD.present()) data_.FailCD = failCD.value;
  // 5: the result, named by its series.
  nlohmann::json kept = notice;
  // Takes the id from data_ because step 7 sets it to 0. The notice is copied first, as it is
  // const.
  kept["BSID"] = data_.BSID.value_or(0);
  resultData_ = std::move(kept);
  // 6: rank, challenges left, price.
  if (rank.present()) setRank(rank.value);
  if (left.present()) data_.LeftChlgN = left.value;
  applyPrice(notice);
  // 7: the series is over.
  isBattling_ = false;
  data_.skipBattle = false;
  if (htRank.present()) data_.HTRank = htRank.value;
  if (htws.present()) data_.HTWS = htws.value;
  if (curws.present()) data_.CurWS = curws.value;
  data_.BSID = 0;
  data_.ChalID = 0;
  // 8.
  postBattleEnd(btRlt.present() && battle::isWin(static_cast<int>(*btRlt.value)));
  return true;
}

// Validates everything before touching state. A missing BTRlt does not refuse the notice; the
// event then carries result false.
bool SeriesArenaModel::onBeChallengeStart(const nlohmann::json& notice) {
  ServerFieldReader r(name() + " being challenged");
  auto bsid = r.whole(notice, "BSID", 0, kMaxId);
  auto chal = r.whole(notice, "ChalID", 0, kMaxId);
  auto btRlt = r.whole(notice, "BTRlt", -kMaxCount, kMaxCount);
  r.logFaults();
  if (!bsid.present() || !chal.present()) {
    logError("%s: a being-challenged notice without whole series and challenger ids of 0 or more changes nothing",
             name().c_str());
    return false;
  }
  // Accepting the player's own id would mark a series as running while getIsBeChChlg answers
  // false.
  if (*chal.value == ownId()) {
    logError("%s: a being-challenged notice naming the player himself is ignored", name().c_str());
    return false;
  }
  isBattling_ = true;
  data_.BSID = *bsid.value;
  data_.ChalID = *chal.value;
  if (auto it = notice.find("ChalCName"); it != notice.end() && it->is_string())
    data_.EnemyName = it->get<std::string>();
  const bool won = btRlt.present() && battle::isWin(static_cast<int>(*btRlt.value));
  if (ObjNotificationM) ObjNotificationM->postEvent(kind_.beChlStart, EventData{{"result", won}});
  return true;
}

// Resets the series without requiring any field, so even a notice lacking BTRlt ends it; the event
// then reports result false.
void SeriesArenaModel::onBeChallengeEnd(const nlohmann::json& notice) {
  ServerFieldReader r(name() + " being challenged end");
  auto btRlt = r.whole(notice, "BTRlt", -kMaxCount, kMaxCount);
  r.logFaults();
  isBattling_ = false;
  data_.skipBattle = false;
  data_.BSID = 0;
  data_.ChalID = 0;
  const bool won = btRlt.present() && battle::isWin(static_cast<int>(*btRlt.value));
  if (ObjNotificationM) ObjNotificationM->postEvent(kind_.beChlEnd, EventData{{"result", won}});
}

// The arena's kind and the installed message box stay, as they do not belong to the player's data.
// Resetting the statistics list, rather than emptying it, makes addDpsData ignore records until
// the next start or viewing.
void SeriesArenaModel::onClear() {
  data_ = SeriesRecord{};
  beChlgerID_ = 0;
  beChlgerInfo_.reset();
  curChlg_ = SeriesVsCard{};
  curSelf_ = SeriesVsCard{};
  isBattling_ = isWatchBattle_ = isLiving_ = false;
  resultData_.reset();
  dpsDataLst_.reset();
  watchResultLst_.clear();
}

}  // namespace orv::app
