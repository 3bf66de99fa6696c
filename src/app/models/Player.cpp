/*
 * Keeps one optional PlayerData, whose absence means that no player is logged in, and turns writes
 * to it into bus events. init parses a section into a local copy, moves it in whole and then runs
 * the steps that need a stored record. Currency totals pass through setCurrency and local changes
 * through add; both store first and post afterwards, so listeners that read the getters see the
 * new value. The skill-point count, its countdown and lastRecordTime_ belong together: the time
 * until full is worked out from all three.
 */
#include "app/models/Player.h"

#include <algorithm>

#include "app/ObjNotificationM.h"
#include "app/battle/FieldReader.h"
#include "app/common/ClientConstants.h"
#include "app/common/GlobalDefine.h"
#include "app/common/events/PlayerEvents.h"
#include "app/models/ServerFields.h"
#include "app/models/cost/CostM.h"
#include "app/props/commonprop.h"
#include "app/props/vipopenfuncprop.h"
#include "app/tools/DeviceBridge.h"
#include "base/Log.h"
#include "native/QzTime.h"
#include "native/SaturatingInt.h"

namespace orv::app {
namespace {

constexpr int64_t kMaxCountdown = 1'000'000'000;  // seconds; no countdown is longer

void postPlayerEvent(std::string_view name, nlohmann::json payload) {
  if (ObjNotificationM) ObjNotificationM->postEvent(name, std::move(payload));
}

// The switch has no default label, so a compiler that warns about unhandled enumerators will point
// here when a kind is added. The final return covers values outside the enum.
const char* kindName(RoleReportKind k) {
  switch (k) {
    case RoleReportKind::EnterGame: return "enter";
    case RoleReportKind::FirstNaming: return "first naming";
    case RoleReportKind::Update: return "update";
  }
  return "?";
}

}  // namespace

// The destructor body runs before the members are destroyed, so the list of pending panels still
// exists while they are removed.
PlayerRecord::~PlayerRecord() { removeLevelUpPanels(); }

// ---- filling and clearing ----

void PlayerRecord::init(const nlohmann::json& playerIf) {
  // Everything is read into the local `d` first, so the old record stays visible until the move
  // below. The reader collects the faults of all the fields, and logFaults reports them once at
  // the end.
  ServerFieldReader r("player section PlayerIf");
  PlayerData d;
  // Returns an optional, so a missing or out-of-range amount stays distinguishable from a real 0
  // unless the caller adds value_or.
  auto amount = [&](const nlohmann::json& rec, const char* key) { return r.whole(rec, key, 0, kMaxAmount).value; };
  d.id = r.whole(playerIf, "ID", 0, INT64_MAX).valueOr(0);
  if (auto nick = platform::readString(playerIf, "Nickname", "player section PlayerIf"); nick.present())
    d.nickname = *nick.value;
  d.power = amount(playerIf, "Power");
  d.mid = r.whole(playerIf, "MID", 0, INT32_MAX).value;
  d.coin = amount(playerIf, "Coin");
  d.gold = amount(playerIf, "Gold");
  if (const nlohmann::json* vitIf = r.object(playerIf, "VitIf")) {
    d.vit = amount(*vitIf, "CurVit");
    d.vitRefrCD = r.whole(*vitIf, "RefrCD", 0, kMaxCountdown).value;
  }
  d.vipLvl = r.whole(playerIf, "VipLvl", 0, 1000).value;
  d.vipExp = amount(playerIf, "VipExp");
  if (const nlohmann::json* guide = r.object(playerIf, "Guide")) d.guideData = *guide;
  if (const nlohmann::json* sk = r.object(playerIf, "SkillPIf")) {
    d.skillPoint = amount(*sk, "CurSkillP");
    d.skPRefrCD = r.whole(*sk, "RefrCD", 0, kMaxCountdown).value;
  }
  d.TqMedal = amount(playerIf, "TqMedal");
  d.FWMedal = amount(playerIf, "FWMedal");
  d.SunMoney = amount(playerIf, "SunMoney");
  d.MagicStone = amount(playerIf, "MagicStone");
  d.UnionMedal = amount(playerIf, "UnionMedal");
  d.HeroChip = amount(playerIf, "HeroChip");
  d.CTime = r.whole(playerIf, "CTime", 0, INT64_MAX).value;
  d.BSoul = amount(playerIf, "BSoul").value_or(0);
  d.AlCoin = amount(playerIf, "AlCoin").value_or(0);
  d.SkyCoin = amount(playerIf, "SkyCoin").value_or(0);
  // Experience and level are held back from `d` because their setters must write them, and those
  // setters need data_ to exist.
  const int64_t exp = amount(playerIf, "Exp").value_or(0);
  const int64_t lvl = r.whole(playerIf, "Lvl", 0, INT32_MAX).valueOr(1);
  r.logFaults();

  data_ = std::move(d);
  // Without the notice, because the whole total would otherwise count as a gain: the new record
  // holds no experience yet, so an Exp of 500 would be announced as 500 gained. The update event
  // is still posted.
  setExp(exp, false);
  setLvl(lvl);
  // The regenerator takes the section's countdown over, so it comes last.
  if (vitM_) vitM_->doClear();
  // The old regenerator is destroyed here, before the new one is built; a plain assignment would
  // construct the new one while the old one was still alive.
  vitM_.reset();
  vitM_ = std::make_unique<VitM>(*this);
  // Comes after setLvl, because the report reads the id, nickname and level back from the stored
  // record.
  submitExtendData(RoleReportKind::EnterGame);
  // Marks when the skill-point countdown was received; getSkillLastTime subtracts the time passed
  // since then.
  lastRecordTime_ = QzTimeSecs();
  if (DeviceBridgeM) DeviceBridgeM->setPlayerID_bugly(data_->id);
}

void PlayerRecord::clear() {
  removeLevelUpPanels();
  // The regenerator was built on this object, so it is stopped and destroyed while the data is
  // still there, and only then is the record dropped.
  if (vitM_) vitM_->doClear();
  vitM_.reset();
  data_.reset();
  curHeroAttrData_ = nullptr;
  inBattle = false;
  lastRecordTime_ = 0;
}

// ---- getters ----

int64_t PlayerRecord::getEncNumByID(int kind) const {
  // A field the server did not send and a kind not listed here both give 0, so the caller cannot
  // tell them apart.
  switch (kind) {
    case ERK_Coin: return getCoin();
    case ERK_Gold: return getGold();
    case ERK_Vit: return field(&PlayerData::vit);
    case ERK_Exp: return getExp();
    case ERK_SkillP: return field(&PlayerData::skillPoint);
    case ERK_TqMedal: return field(&PlayerData::TqMedal);
    case ERK_FWMedal: return field(&PlayerData::FWMedal);
    case ERK_SunMoney: return field(&PlayerData::SunMoney);
    case ERK_MagicStone: return field(&PlayerData::MagicStone);
    case ERK_VipExp: return getVipExp();
    case ERK_UnionMedal: return getUnionMedal();
    case ERK_HeroChip: return field(&PlayerData::HeroChip);
    case ERK_BSoul: return getBsoul();
    case ERK_AlCoin: return getAlCoin();
    case ERK_SkyCoin: return getSkyCoin();
    default: return 0;
  }
}

// ---- setters ----

void PlayerRecord::postUpdate(nlohmann::json payload) {
  if (!ObjNotificationM) return;
  // A null payload means that the event is posted with no argument at all, not with a JSON null.
  if (payload.is_null()) ObjNotificationM->postEvent(PLAYER_DATA_UPDATE);
  else ObjNotificationM->postEvent(PLAYER_DATA_UPDATE, std::move(payload));
}

void PlayerRecord::setCurrency(std::optional<int64_t> PlayerData::*m, int64_t value, bool notify, int kind,
                               const char* payloadKey, bool withGain) {
  if (!data_) {
    logError("Player: a currency set before the player record exists is ignored");
    return;
  }
  // The old total has to be read before the store below, since the gain is the difference. With
  // 100 held, a new total of 250 gives a gain of 150 and both events; a new total of 80 gives -20,
  // which posts no gain notice but still appears as addedNum in the update.
  const int64_t old = (*data_.*m).value_or(0);
  const int64_t gain = satSub(value, old);
  *data_.*m = value;
  if (notify && gain > 0) postPlayerEvent(PLAYER_ADD_ENC, {{"ERK_ID", kind}, {"addedNum", gain}});
  // Currencies without a payload key only signal that something changed; listeners have to read
  // the new total from the record.
  if (!payloadKey) {
    postUpdate(nullptr);
    return;
  }
  nlohmann::json payload = {{payloadKey, value}};
  if (withGain) payload["addedNum"] = gain;
  postUpdate(std::move(payload));
}

void PlayerRecord::setCoin(int64_t v, bool n) { setCurrency(&PlayerData::coin, v, n, ERK_Coin, "coin", true); }
void PlayerRecord::setGold(int64_t v, bool n) { setCurrency(&PlayerData::gold, v, n, ERK_Gold, "gold", true); }
void PlayerRecord::setVit(int64_t v, bool n) { setCurrency(&PlayerData::vit, v, n, ERK_Vit, "vit", true); }
void PlayerRecord::setBSoul(int64_t v, bool n) { setCurrency(&PlayerData::BSoul, v, n, ERK_BSoul, "BSoul", true); }
void PlayerRecord::setAlCoin(int64_t v, bool n) {
  if (!data_) return;  // before the first record: nothing at all
  setCurrency(&PlayerData::AlCoin, v, n, ERK_AlCoin, "AlCoin", true);
}
void PlayerRecord::setSkyCoin(int64_t v, bool n) {
  setCurrency(&PlayerData::SkyCoin, v, n, ERK_SkyCoin, "SkyCoin", true);
}
void PlayerRecord::setVipExp(int64_t v, bool n) { setCurrency(&PlayerData::vipExp, v, n, ERK_VipExp, "vipExp", true); }
void PlayerRecord::setMagicStone(int64_t v, bool n) {
  setCurrency(&PlayerData::MagicStone, v, n, ERK_MagicStone, "MagicStone", true);
}
// The update carries the new experience total but no addedNum.
void PlayerRecord::setExp(int64_t v, bool n) { setCurrency(&PlayerData::exp, v, n, ERK_Exp, "exp", false); }
void PlayerRecord::setHeroChip(int64_t v, bool n) {
  setCurrency(&PlayerData::HeroChip, v, n, ERK_HeroChip, nullptr, false);
}
void PlayerRecord::setTqMdal(int64_t v, bool n) { setCurrency(&PlayerData::TqMedal, v, n, ERK_TqMedal, nullptr, false); }
void PlayerRecord::setFWMdal(int64_t v, bool n) { setCurrency(&PlayerData::FWMedal, v, n, ERK_FWMedal, nullptr, false); }
void PlayerRecord::setSunMoney(int64_t v, bool n) {
  setCurrency(&PlayerData::SunMoney, v, n, ERK_SunMoney, nullptr, false);
}
void PlayerRecord::setUnionMedal(int64_t v, bool n) {
  setCurrency(&PlayerData::UnionMedal, v, n, ERK_UnionMedal, nullptr, false);
}

// For changes the client makes itself: with 100 coins, addCoin(-30) stores 70 and posts coin 70
// with addedNum -30. An absent amount counts as 0, and the sum saturates at the int64 limits
// instead of overflowing.
void PlayerRecord::add(std::optional<int64_t> PlayerData::*m, const char* key, int64_t n) {
  if (!data_) return;
  const int64_t v = satAdd((*data_.*m).value_or(0), n);
  *data_.*m = v;
  postUpdate({{key, v}, {"addedNum", n}});
}

void PlayerRecord::addCoin(int64_t n) { add(&PlayerData::coin, "coin", n); }
void PlayerRecord::addGold(int64_t n) { add(&PlayerData::gold, "gold", n); }
void PlayerRecord::addVit(int64_t n) { add(&PlayerData::vit, "vit", n); }

void PlayerRecord::setLvl(int64_t level) {
  if (!data_) return;
  const int64_t cap = props::commonprop().getProp().MaxPlayerLvl;
  // The lower bound only keeps the cast to int in range; the game's limit is the upper one. With
  // MaxPlayerLvl at 90, a level of 95 is stored as 90, and the event below carries the stored
  // value, not the argument.
  data_->lvl = static_cast<int>(std::clamp<int64_t>(level, INT32_MIN, cap));
  postUpdate({{"lvl", data_->lvl}});
}

void PlayerRecord::setVipLvl(int64_t level) {
  if (!data_) return;
  const int64_t old = data_->vipLvl.value_or(0);
  data_->vipLvl = level;
  // Runs between the store and the event: the new level is already readable through getVipLvl, and
  // listeners of the update find the counters refreshed. Going from level 3 to 5 posts addedNum 2.
  if (CostM) CostM->refrush();
  postUpdate({{"vipLvl", level}, {"addedNum", satSub(level, old)}});
}

void PlayerRecord::setMid(int64_t mid) {
  if (!data_) return;
  data_->mid = mid;
  postUpdate({{"mid", mid}});
}

std::string PlayerRecord::setNewNickname(const std::string& name) {
  if (!data_) return std::string();
  // Decided before the name is written, since the test for a first naming needs the old nickname.
  // An unchanged or empty name posts no update.
  const RoleReportKind kind = data_->nickname.empty() ? RoleReportKind::FirstNaming : RoleReportKind::Update;
  if (!name.empty() && name != data_->nickname) {
    data_->nickname = name;
    postUpdate({{"nickname", name}});
  }
  submitExtendData(kind);
  return data_->nickname;
}

// Stores the value silently: no update event goes out.
void PlayerRecord::setVitRefrCD(int64_t seconds) {
  if (data_) data_->vitRefrCD = seconds;
}

void PlayerRecord::setSKillPoint(const nlohmann::json& reply) {
  if (!data_) return;
  ServerFieldReader r("skill-point reply SkillPIf");
  const nlohmann::json* sk = r.object(reply, "SkillPIf");
  if (!sk) {
    logError("Player.setSKillPoint: the reply carries no SkillPIf; the skill points stay");
    return;
  }
  auto points = r.whole(*sk, "CurSkillP", 0, kMaxAmount);
  // A countdown below 0 counts as 0 (the next point is due); one longer
  // than the refill period is cut by the skill tab's counter.
  auto cd = r.whole(*sk, "RefrCD", -kMaxCountdown, kMaxCountdown);
  r.logFaults();
  // Both values or neither: a new count paired with an old countdown would falsify the time worked
  // out in getSkillLastTime.
  if (!points.present() || !cd.present()) return;
  setPointByClient(*points.value, std::max<int64_t>(*cd.value, 0));
}

// The time stamp must be renewed with every new countdown, otherwise the seconds passed since the
// previous one would be subtracted again. No event is posted, so a caller that wants the screen to
// change has to see to it.
void PlayerRecord::setPointByClient(int64_t points, int64_t seconds) {
  if (!data_) return;
  data_->skillPoint = points;
  data_->skPRefrCD = seconds;
  lastRecordTime_ = QzTimeSecs();
}

// ---- queries ----

int64_t PlayerRecord::getSkillLastTime() const {
  const auto& common = props::commonprop().getProp();
  int64_t cap = common.MaxSkillP;
  // The larger function row replaces the cap only when the VIP level opens it; otherwise the
  // common MaxSkillP stands.
  if (ckOpenFunc(EVF_SkillPTo20))
    if (const auto* row = props::vipopenfuncprop().getProp(EVF_SkillPTo20)) cap = row->FixedVal;
  const int64_t interval = common.SkillPRefreshCD;
  const int64_t points = field(&PlayerData::skillPoint);
  const int64_t cd = field(&PlayerData::skPRefrCD);
  // The point now being refilled is covered by the countdown, hence the -1; each further point
  // takes a full interval. With a cap of 10, 7 held, an interval of 300 and a countdown of 120,
  // that is 2 * 300 + 120 = 720 seconds; 50 seconds after the record, 670 remain. At the cap with
  // a countdown of 0 the result is -300, which is why callers must accept negative values.
  const int64_t full = satAdd(satMul(cap - points - 1, interval), cd);
  const int64_t passed = satSub(QzTimeSecs(), lastRecordTime_);
  logInfo("Player skill points: cap %lld, held %lld, countdown %lld, full in %lld s, %lld s passed",
          static_cast<long long>(cap), static_cast<long long>(points), static_cast<long long>(cd),
          static_cast<long long>(full), static_cast<long long>(passed));
  return satSub(full, passed);
}

bool PlayerRecord::ckOpenFunc(std::optional<int> id) const {
  // No id is a quiet false, while an id without a configuration row is also logged.
  if (!id) return false;
  const auto* row = props::vipopenfuncprop().getProp(*id);
  if (!row) {
    logError("ckOpenFunc funcID %d not cfg", *id);
    return false;
  }
  // The required level itself is enough: a function that needs level 3 is open at 3 and closed at
  // 2. Without a player record the VIP level counts as 0.
  return getVipLvl() >= row->OpenNeedVipLvl;
}

void PlayerRecord::submitExtendData(RoleReportKind kind, std::optional<int> level) const {
  // The optional level lets a caller report one that differs from the stored level; without it the
  // record's own is used.
  const int lvl = level.value_or(getLvl());
  const auto& g = sessionGlobals();
  logInfo("role report: player %lld, nickname %s, level %d, zone %d %s, %s", static_cast<long long>(getID()),
          getNickname().c_str(), lvl, g.ZoneID, g.ZoneName.c_str(), kindName(kind));
  // The console line above is written in any case; the channel's report needs both the flag and an
  // installed channel.
  if (ZARConfig::ZARFlag())
    if (auto* channel = ZARConfig::channel())
      channel->submitExtendData(getID(), getNickname(), lvl, g.ZoneID, g.ZoneName, kind);
}

}  // namespace orv::app
