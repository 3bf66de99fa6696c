/*
 * Reads one server duel record into the values a duel screen shows: id, name, level, score, power
 * and line-up. init checks the record's shape, reads the outer fields and hands PlayerIf to
 * initPlayerIf, which ends with initFmt for the heroes. Missing parts or a missing id reject the
 * record and leave the player as it was, while a bad optional field only falls back to a default.
 */
#include "app/models/ladder/ladderPlayer.h"

#include <climits>

#include "app/models/ServerFields.h"
#include "base/Log.h"

namespace orv::app {
namespace {

// The same bound as the ladder model's, so that an id accepted there is accepted here too.
constexpr int64_t kDuelMaxId = int64_t{1} << 53;

// The three parts every duel record needs; null when one is missing.
struct DuelRecordParts {
  // These point into the record they were taken from and are valid only while it lives.
  const nlohmann::json* playerIf = nullptr;
  const nlohmann::json* baseIf = nullptr;
  const nlohmann::json* heroFmt = nullptr;
};

const nlohmann::json* duelObjectAt(const nlohmann::json& o, const char* key) {
  if (!o.is_object()) return nullptr;
  auto it = o.find(key);
  return it != o.end() && it->is_object() ? &*it : nullptr;
}

// Takes a pointer so that a missing PlayerIf passes through and yields three nulls.
DuelRecordParts duelPartsOfPlayerIf(const nlohmann::json* playerIf) {
  DuelRecordParts p;
  p.playerIf = playerIf;
  if (!playerIf) return p;
  p.baseIf = duelObjectAt(*playerIf, "BaseIf");
  p.heroFmt = duelObjectAt(*playerIf, "HeroFmt");
  return p;
}

DuelRecordParts duelPartsOf(const nlohmann::json& record) {
  return duelPartsOfPlayerIf(duelObjectAt(record, "PlayerIf"));
}

bool duelHasId(const nlohmann::json& baseIf) {
  auto it = baseIf.find("PlayerID");
  return it != baseIf.end() && platform::intValue(*it, 1, kDuelMaxId).has_value();
}

}  // namespace

// Logs nothing, so callers can use it to test a record before they overwrite the one they hold.
bool ladderPlayer::readable(const nlohmann::json& record) {
  const DuelRecordParts p = duelPartsOf(record);
  return p.playerIf && p.baseIf && p.heroFmt && duelHasId(*p.baseIf);
}

std::shared_ptr<ladderPlayer> ladderPlayer::create(const nlohmann::json& record) {
  auto player = std::make_shared<ladderPlayer>();
  if (!player->init(record)) return nullptr;
  return player;
}

bool ladderPlayer::init(const nlohmann::json& record) {
  if (!readable(record)) {
    const DuelRecordParts p = duelPartsOf(record);
    // Names the first part missing from the outside in. With all three present, only the id can
    // have failed.
    const char* missing = !record.is_object() ? "the record"
                          : !p.playerIf       ? "PlayerIf"
                          : !p.baseIf         ? "BaseIf"
                          : !p.heroFmt        ? "HeroFmt"
                                              : "PlayerID";
    logError("duel record: no readable %s; the player is left out", missing);
    return false;
  }
  ServerFieldReader r("duel record");
  LadderPlayerData d;
  d.ladRank = r.whole(record, "LadRank", 0, INT32_MAX).valueOr(0);
  auto state = r.whole(record, "State", INT64_MIN, INT64_MAX);
  if (state.present()) {
    d.rawState = *state.value;
    // d is new, so a State such as 5 is kept in rawState while state stays at the struct's
    // default, not at the player's former state.
    if (*state.value >= 0 && *state.value <= 3) d.state = static_cast<LadderState>(*state.value);
    else r.fault("State", "outside 0 to 3; the look stays");
  }
  r.logFaults();
  // initPlayerIf writes straight into data_, so the new data has to be in place before the call
  // and the old is put back if it fails. Starting from d also clears whatever this record does not
  // carry.
  LadderPlayerData saved = std::move(data_);
  data_ = std::move(d);
  if (!initPlayerIf(record.at("PlayerIf"))) {
    data_ = std::move(saved);
    return false;
  }
  hasData_ = true;
  return true;
}

// Writes only what PlayerIf carries; the rank and state read by init stay as they are.
bool ladderPlayer::initPlayerIf(const nlohmann::json& playerIf) {
  const DuelRecordParts p = duelPartsOfPlayerIf(playerIf.is_object() ? &playerIf : nullptr);
  if (!p.baseIf || !p.heroFmt || !duelHasId(*p.baseIf)) {
    logError("duel record: PlayerIf without a readable BaseIf or HeroFmt; kept as it was");
    return false;
  }
  ServerFieldReader r("duel record PlayerIf");
  const nlohmann::json& base = *p.baseIf;
  data_.playerIf = playerIf;
  // The dereference relies on duelHasId having passed the same key and range; change one and the
  // other must follow.
  data_.id = *r.whole(base, "PlayerID", 1, kDuelMaxId).value;
  data_.mid = r.whole(base, "MID", 0, INT32_MAX).valueOr(0);
  data_.lvl = r.whole(base, "Lvl", 0, INT32_MAX).valueOr(0);
  // Cleared first, so a missing or overlong name leaves an empty text and not the previous name.
  data_.nickname.clear();
  if (auto name = platform::readString(base, "Nickname", "duel record"); name.present()) {
    if (name.value->size() <= kMaxNicknameBytes) data_.nickname = *name.value;
    else r.fault("Nickname", "too long; the id is shown");
  }
  auto score = r.whole(base, "Score", INT32_MIN, INT32_MAX);
  // Stays optional, so a score of 0 can be told from no score; it may also be negative.
  data_.ladScore = score.value;
  data_.pkRank = r.whole(base, "Rank", 0, INT32_MAX).valueOr(0);
  data_.power = r.whole(playerIf, "DefPower", 0, INT64_MAX).valueOr(0);
  data_.heroFmt = *p.heroFmt;
  r.logFaults();
  // Reads data_.heroFmt, so it must come after the copy above.
  initFmt();
  return true;
}

void ladderPlayer::initFmt() {
  data_.fmt.clear();
  if (!data_.heroFmt.is_object()) return;
  ServerFieldReader r("duel record HeroFmt");
  const nlohmann::json* lst = r.list(data_.heroFmt, "HeroLst", kMaxHeroes);
  if (!lst) {
    // A longer line-up than any player can field: the first heroes are shown.
    auto it = data_.heroFmt.find("HeroLst");
    if (it != data_.heroFmt.end() && it->is_array()) lst = &*it;
  }
  if (lst) {
    for (const auto& h : *lst) {
      // Counts the heroes kept, not the entries read, so an unreadable entry does not use up a
      // place.
      if (data_.fmt.size() == kMaxHeroes) break;
      // An entry that is no object gets an empty field and is left out the same way as one without
      // a HeroID.
      auto hid = h.is_object() ? r.whole(h, "HeroID", 1, INT32_MAX) : Field<int64_t>{};
      if (!hid.present()) {
        r.fault("HeroLst", "a hero without a readable HeroID is left out");
        continue;
      }
      LadderHero hero;
      hero.id = *hid.value;
      hero.lvl = r.whole(h, "Lvl", 0, INT32_MAX).valueOr(0);
      hero.star = r.whole(h, "Star", 0, INT32_MAX).valueOr(0);
      hero.color = r.whole(h, "Color", 0, INT32_MAX).valueOr(0);
      data_.fmt.push_back(hero);
    }
  }
  r.logFaults();
}

// Keeps the line-up's order and gives an empty array, not null, when there are no heroes.
nlohmann::json ladderPlayer::getFmtID() const {
  nlohmann::json list = nlohmann::json::array();
  for (const LadderHero& h : data_.fmt)
    list.push_back({{"id", h.id}, {"lvl", h.lvl}, {"star", h.star}, {"color", h.color}});
  return list;
}

// guildName is always empty here; the other values come from the last record read.
nlohmann::json ladderPlayer::loadingTagerData() const {
  return {{"guildName", ""}, {"id", data_.id}, {"mid", data_.mid}, {"nickname", data_.nickname}};
}

}  // namespace orv::app
