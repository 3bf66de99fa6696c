/*
 * Turns the server's free-duel replies into one checked picture of the player, the opponents on
 * offer and the hall. A reply body is tested before its part of data_ is overwritten, then
 * initSelf and initEnemy build the player objects from the stored JSON. The opponents live twice,
 * as JSON in data_.enemyIf and as objects in enemy_, and both are filled in step. ShowNum has to
 * be stored before the list it belongs to, since dropping truce entries lowers it.
 */
#include "app/models/ladder/ladderM.h"

#include <algorithm>
#include <climits>
#include <utility>

#include "app/ObjNotificationM.h"
#include "app/common/events/LadderEvents.h"
#include "app/models/Player.h"
#include "app/models/ServerFields.h"
#include "base/Log.h"

namespace orv::app {
namespace {

// 2^53, the limit up to which a double holds whole numbers exactly.
constexpr int64_t kLadderMaxId = int64_t{1} << 53;
constexpr int64_t kLadderMaxCount = INT32_MAX;

const nlohmann::json* ladderObjectIn(const nlohmann::json& o, const char* key) {
  if (!o.is_object()) return nullptr;
  auto it = o.find(key);
  return it != o.end() && it->is_object() ? &*it : nullptr;
}

// Walks PlayerIf, BaseIf, PlayerID and gives none as soon as a step is missing, so callers can
// test the result without checking the record's shape first.
std::optional<int64_t> ladderDuelId(const nlohmann::json& record) {
  const nlohmann::json* player = ladderObjectIn(record, "PlayerIf");
  const nlohmann::json* base = player ? ladderObjectIn(*player, "BaseIf") : nullptr;
  if (!base) return std::nullopt;
  auto it = base->find("PlayerID");
  return it == base->end() ? std::nullopt : platform::intValue(*it, 1, kLadderMaxId);
}

// The range 0 to 0 lets a single value through: State 0 is a truce, State 2 is not, and an entry
// without a State is not one either.
bool ladderIsTruce(const nlohmann::json& record) {
  if (!record.is_object()) return false;
  auto it = record.find("State");
  return it != record.end() && platform::intValue(*it, 0, 0).has_value();
}

std::optional<int64_t> ladderOptWhole(ServerFieldReader& r, const nlohmann::json& o, const char* key, int64_t lo,
                                      int64_t hi) {
  return r.whole(o, key, lo, hi).value;
}

// The limit counts bytes, not characters. A longer text is dropped whole rather than cut, which
// could split a multi-byte character.
std::optional<std::string> ladderOptText(ServerFieldReader& r, const nlohmann::json& o, const char* key) {
  auto v = platform::readString(o, key, "ladder opening");
  if (v.invalid()) r.fault(key, "not a text");
  if (v.present() && v.value->size() > ladderPlayer::kMaxNicknameBytes) {
    r.fault(key, "too long");
    return std::nullopt;
  }
  return v.value;
}

// The fields sit directly in PlayerIf here, with no BaseIf between as in a duel record, so
// ladderPlayer cannot read this shape.
std::optional<LadderFeaturedPlayer> ladderFeatured(ServerFieldReader& r, const nlohmann::json& ack, const char* key) {
  const nlohmann::json* section = ladderObjectIn(ack, key);
  const nlohmann::json* p = section ? ladderObjectIn(*section, "PlayerIf") : nullptr;
  if (!p) return std::nullopt;
  LadderFeaturedPlayer f;
  f.id = ladderOptWhole(r, *p, "PlayerID", 1, kLadderMaxId);
  f.mid = ladderOptWhole(r, *p, "MID", 0, INT32_MAX);
  f.lvl = ladderOptWhole(r, *p, "Lvl", 0, INT32_MAX);
  f.nickname = ladderOptText(r, *p, "Nickname");
  f.unionName = ladderOptText(r, *p, "UnionNi");
  // An empty union name becomes none, so a unionName that is set is never empty.
  if (f.unionName && f.unionName->empty()) f.unionName.reset();
  return f;
}

}  // namespace

LadderModel::LadderModel() : SectionModel("ladderM", RawSection::NotKept) {}

// Null means refused, while an absent or null key gives a shared empty list, so "nothing sent"
// counts as "no opponents". Exactly kMaxListed entries still pass. The pointer otherwise leads
// into the reply and must not outlive it; callers copy what they keep.
const nlohmann::json* LadderModel::checkedList(const nlohmann::json& reply, const char* key, const char* what) const {
  static const nlohmann::json kEmpty = nlohmann::json::array();
  auto it = reply.find(key);
  if (it == reply.end() || it->is_null()) return &kEmpty;
  if (!it->is_array()) {
    logError("%s: %s is not a list; the opponents stay as they were", what, key);
    return nullptr;
  }
  if (it->size() > kMaxListed) {
    logError("%s: %s holds %zu entries, more than %zu; refused, the opponents stay as they were", what, key, it->size(),
             kMaxListed);
    return nullptr;
  }
  return &*it;
}

bool LadderModel::init(const nlohmann::json& openAck) {
  // Taken before the first check, so a reply that is turned down below also ends the wait and a
  // later, unrelated opening posts no settle event.
  const bool settle = std::exchange(settleAwaited_, false);
  if (!openAck.is_object()) {
    logError("ladder opening: the reply is not a record; ignored");
    return false;
  }
  ServerFieldReader r("ladder opening");
  // A missing ErrCode reads as 0 and passes. Only a present code can differ from 0, which is why
  // the log line may dereference it.
  if (auto code = r.whole(openAck, "ErrCode", INT32_MIN, INT32_MAX); code.valueOr(0) != 0) {
    logInfo("ladder opening: error %lld; the model stays as it was", static_cast<long long>(*code.value));
    return false;
  }
  auto myIf = openAck.find("MyIf");
  if (myIf == openAck.end() || !ladderPlayer::readable(*myIf)) {
    logError("ladder opening: no readable MyIf; ignored");
    return false;
  }
  // Last test before the first write to data_. Keep new checks above this point, or a refused
  // reply would leave the model half changed.
  const nlohmann::json* list = checkedList(openAck, "EnemyIf", "ladder opening");
  if (!list) return false;
  data_.roomIdx = nullptr;
  data_.showNum = r.whole(openAck, "ShowNum", 0, kLadderMaxCount).valueOr(0);
  data_.olNum = r.whole(openAck, "OLNum", 0, kLadderMaxCount).value;
  data_.myIf = *myIf;
  data_.enemyIf = *list;
  r.logFaults();
  initSelf();
  // Needs showNum and enemyIf in place: with ShowNum 5 and one truce among the entries, it leaves
  // showNum at 4.
  initEnemy();
  readHall(openAck);
  // Comes last so that the own record, the opponents and the hall are all new by the time the
  // event goes out.
  if (settle && ObjNotificationM) ObjNotificationM->postEvent(LADDER_BATTLE_SETTLE);
  return true;
}

// An existing object is re-read in place, so whoever holds the pointer from getMyObj sees the new
// values. If myIf does not read, create fails as well and myObj_ ends up null; init and setMyObj
// therefore check readable beforehand.
void LadderModel::initSelf() {
  if (myObj_ && myObj_->init(data_.myIf)) return;
  myObj_ = ladderPlayer::create(data_.myIf);
}

// Makes new player objects each time, so pointers taken from the former list keep their old data
// and are no longer refreshed. Entry i of enemyIf and player i of enemy_ come from the same
// record; unreadable entries are left out of both, but only a truce lowers showNum.
void LadderModel::initEnemy() {
  nlohmann::json kept = nlohmann::json::array();
  std::vector<LadderPlayerPtr> players;
  for (const auto& entry : data_.enemyIf) {
    if (ladderIsTruce(entry)) {
      data_.showNum = std::max<int64_t>(0, data_.showNum - 1);
      continue;
    }
    auto player = ladderPlayer::create(entry);
    if (!player) continue;
    players.push_back(std::move(player));
    kept.push_back(entry);
  }
  data_.enemyIf = std::move(kept);
  enemy_ = std::move(players);
}

// An absent EnemyIf empties the opponents. The count is not touched except for truce entries, so
// setShwoNum has to run first when the reply brings both.
bool LadderModel::setEnemyIf(const nlohmann::json& reply) {
  if (!reply.is_object()) {
    logError("ladder opponents: the reply is not a record; ignored");
    return false;
  }
  const nlohmann::json* list = checkedList(reply, "EnemyIf", "ladder opponents");
  if (!list) return false;
  data_.enemyIf = *list;
  initEnemy();
  return true;
}

void LadderModel::setShwoNum(const nlohmann::json& reply) {
  if (!reply.is_object()) return;
  ServerFieldReader r("ladder opponents");
  if (auto n = r.whole(reply, "ShowNum", 0, kLadderMaxCount); n.present()) data_.showNum = *n.value;
  r.logFaults();
}

// NewNum limits the entries looked at, not those added: with NewNum 2 and the first player already
// listed, only the second is appended and 1 is returned. With NewNum 5 and three entries, three
// are looked at.
int LadderModel::addEnemy(const nlohmann::json& reply) {
  if (!reply.is_object()) return 0;
  ServerFieldReader r("ladder new opponents");
  const int64_t wanted = r.whole(reply, "NewNum", 0, kLadderMaxCount).valueOr(0);
  r.logFaults();
  if (wanted <= 0) return 0;
  const nlohmann::json* list = checkedList(reply, "NewIf", "ladder new opponents");
  if (!list) return 0;
  const std::size_t take = std::min<std::size_t>(static_cast<std::size_t>(wanted), list->size());
  int added = 0;
  for (std::size_t i = 0; i < take; ++i) {
    const nlohmann::json& entry = (*list)[i];
    const auto id = ladderDuelId(entry);
    // findEnemy also sees the players appended by earlier rounds, so an id repeated within NewIf
    // is added once.
    if (id && findEnemy(*id)) continue;
    auto player = ladderPlayer::create(entry);
    if (!player) continue;
    enemy_.push_back(std::move(player));
    data_.enemyIf.push_back(entry);
    ++added;
  }
  addShowNum(added);
  return added;
}

void LadderModel::addShowNum(int64_t n) { data_.showNum = std::clamp<int64_t>(data_.showNum + n, 0, kLadderMaxCount); }

void LadderModel::setOLNum(const nlohmann::json& reply) {
  if (!reply.is_object()) return;
  ServerFieldReader r("ladder online count");
  if (auto n = r.whole(reply, "OLNum", 0, kLadderMaxCount); n.present()) data_.olNum = *n.value;
  r.logFaults();
}

void LadderModel::applySync(const nlohmann::json& reply) {
  if (!reply.is_object()) {
    logError("ladder sync: the reply is not a record; ignored");
    return;
  }
  // The online count does not depend on the list and is taken even when the list is refused.
  setOLNum(reply);
  ServerFieldReader r("ladder sync");
  // A missing ShowNum reads as 0, which keeps the present opponents instead of emptying them.
  const int64_t showNum = r.whole(reply, "ShowNum", 0, kLadderMaxCount).valueOr(0);
  r.logFaults();
  // A refused list leaves the count it goes with unchanged too.
  if (showNum != 0 && checkedList(reply, "EnemyIf", "ladder sync")) {
    setShwoNum(reply);
    setEnemyIf(reply);
  }
  // Runs after the replacement so that duplicates are judged against the new list and the count
  // grows from the new one: ShowNum 10 with two truces gives 8, and one new opponent makes 9.
  addEnemy(reply);
}

// Unlike a sync, the list is replaced whatever ShowNum says, so a reply without EnemyIf clears the
// opponents.
void LadderModel::applyRefresh(const nlohmann::json& reply) {
  if (!reply.is_object()) {
    logError("ladder refresh: the reply is not a record; ignored");
    return;
  }
  if (checkedList(reply, "EnemyIf", "ladder refresh")) {
    setShwoNum(reply);
    setEnemyIf(reply);
  }
  setOLNum(reply);
}

bool LadderModel::setEnemyObj(const nlohmann::json& invitation) {
  const nlohmann::json* chal = ladderObjectIn(invitation, "ChalIf");
  if (!chal) {
    logError("duel invitation: no ChalIf; ignored");
    return false;
  }
  auto inviter = ladderPlayer::create(*chal);
  if (!inviter) {
    logError("duel invitation: the inviter's record does not read; ignored");
    return false;
  }
  // The id comes from Player, or from the own duel record when Player is not there. 0 means
  // neither is known, and the comparison is then skipped.
  const int64_t self = Player ? Player->getID() : (myObj_ ? myObj_->getID() : 0);
  if (self != 0 && inviter->getID() == self) {
    logError("duel invitation: it names the player himself; ignored");
    return false;
  }
  curEnemy_ = std::move(inviter);
  return true;
}

// Copies into a new object, so re-reading the listed opponent does not alter the invited one.
void LadderModel::setInvited(const ladderPlayer& invited) { invited_ = std::make_shared<ladderPlayer>(invited); }

bool LadderModel::setMyObj(const nlohmann::json& record) {
  if (!ladderPlayer::readable(record)) {
    logError("ladder own record: it does not read; the own record stays");
    return false;
  }
  data_.myIf = record;
  initSelf();
  return myObj_ != nullptr;
}

// Should an id be listed twice, the first entry is the one found.
LadderPlayerPtr LadderModel::findEnemy(int64_t id) const {
  for (const LadderPlayerPtr& p : enemy_)
    if (p->getID() == id) return p;
  return nullptr;
}

// Updates the shared object, so a holder of the pointer sees the fresh values. The JSON in enemyIf
// is left as it was, and a later initEnemy builds from that.
LadderPlayerPtr LadderModel::refreshEnemy(const nlohmann::json& record) {
  const auto id = ladderDuelId(record);
  if (!id) {
    logError("ladder opponent: the fresh record names no player; ignored");
    return nullptr;
  }
  LadderPlayerPtr listed = findEnemy(*id);
  if (!listed || !listed->init(record)) return nullptr;
  return listed;
}

LadderDuelResult LadderModel::applyDuelResult(const nlohmann::json& data, bool isChall) {
  LadderDuelResult out;
  if (!data.is_object()) {
    logError("duel result: the body is not a record; nothing changes");
    return out;
  }
  // Each side finds itself under a different key: the inviter in ChallIf, the invited player in
  // BeChallIf.
  if (auto own = data.find(isChall ? "ChallIf" : "BeChallIf"); own != data.end()) out.ownUpdated = setMyObj(*own);
  else logError("duel result: no own record; the own record stays");
  if (!isChall) return out;
  auto other = data.find("BeChallIf");
  if (other == data.end() || !ladderPlayer::readable(*other)) return out;
  // The ids must match, or the invited copy would turn into another player. The copy and the
  // listed card are separate objects, so each is re-read on its own.
  if (invited_ && ladderDuelId(*other) == invited_->getID() && invited_->init(*other)) out.invited = invited_;
  out.listed = refreshEnemy(*other);
  return out;
}

void LadderModel::readHall(const nlohmann::json& ack) {
  ServerFieldReader r("ladder opening hall");
  constexpr int64_t kScore = INT32_MAX;
  // 2^40, about 1.1e12: ample for times in seconds, while a present-day time in milliseconds,
  // about 1.7e12, falls outside.
  constexpr int64_t kTime = int64_t{1} << 40;
  // Each section is emptied before it is read, so one that this opening lacks does not keep the
  // values of the last.
  ladderIf_ = {};
  if (const nlohmann::json* s = ladderObjectIn(ack, "LadderIf")) {
    ladderIf_.seasonID = ladderOptWhole(r, *s, "SeasonID", 0, kLadderMaxCount);
    ladderIf_.score = ladderOptWhole(r, *s, "Score", -kScore, kScore);
    ladderIf_.scoreChg = ladderOptWhole(r, *s, "ScoreChg", -kScore, kScore);
    ladderIf_.winSum = ladderOptWhole(r, *s, "WinSum", 0, kLadderMaxCount);
    ladderIf_.firstJoinT = ladderOptWhole(r, *s, "FirstJoinT", 0, kTime);
    ladderIf_.topScore = ladderOptWhole(r, *s, "TopScore", -kScore, kScore);
    ladderIf_.curWs = ladderOptWhole(r, *s, "CurWs", 0, kLadderMaxCount);
    ladderIf_.topWs = ladderOptWhole(r, *s, "TopWs", 0, kLadderMaxCount);
  }
  ladderRank_ = {};
  if (const nlohmann::json* s = ladderObjectIn(ack, "LadderRank")) {
    ladderRank_.seasonID = ladderOptWhole(r, *s, "SeasonID", 0, kLadderMaxCount);
    ladderRank_.score = ladderOptWhole(r, *s, "Score", -kScore, kScore);
    ladderRank_.rank = ladderOptWhole(r, *s, "Rank", 0, kLadderMaxCount);
    ladderRank_.lvlGroup = ladderOptWhole(r, *s, "LvlGroup", 0, kLadderMaxCount);
    ladderRank_.section = ladderOptWhole(r, *s, "Section", 0, kLadderMaxCount);
    ladderRank_.grade = ladderOptWhole(r, *s, "Grade", 0, kLadderMaxCount);
  }
  ladderEnc_ = {};
  if (const nlohmann::json* s = ladderObjectIn(ack, "LadderEnc")) {
    ladderEnc_.coin = ladderOptWhole(r, *s, "Coin", 0, INT64_MAX);
    ladderEnc_.gold = ladderOptWhole(r, *s, "Gold", 0, INT64_MAX);
    ladderEnc_.ladderMoney = ladderOptWhole(r, *s, "LadderMoney", 0, INT64_MAX);
  }
  // Plain assignment does the same for the fields from here on: an absent one becomes none.
  king_ = ladderFeatured(r, ack, "King");
  god_ = ladderFeatured(r, ack, "God");
  data_.seasonST = ladderOptWhole(r, ack, "SeasonST", 0, kTime);
  data_.seasonET = ladderOptWhole(r, ack, "SeasonET", 0, kTime);
  data_.perDayST = ladderOptWhole(r, ack, "PerDayST", 0, kTime);
  data_.perDayET = ladderOptWhole(r, ack, "PerDayET", 0, kTime);
  data_.sameOlNum = ladderOptWhole(r, ack, "SameOLNum", 0, kLadderMaxCount);
  data_.startCD = ladderOptWhole(r, ack, "StartCD", 0, kTime);
  data_.mailCD = ladderOptWhole(r, ack, "MailCD", 0, kTime);
  r.logFaults();
}

// Also drops a pending settle wait, so the first opening after a clear posts no event for an
// earlier duel. Players still held elsewhere live on through their shared pointers.
void LadderModel::onClear() {
  data_ = LadderData{};
  myObj_.reset();
  enemy_.clear();
  curEnemy_.reset();
  invited_.reset();
  ladderIf_ = {};
  ladderRank_ = {};
  ladderEnc_ = {};
  king_.reset();
  god_.reset();
  rdData_ = nullptr;
  settleAwaited_ = false;
}

}  // namespace orv::app
