/*
 * Keeps the player's sign-ins of the current month, works out what can still be made up or topped
 * up, and sends sign-ins to the server. onInit builds the record from a login section; afterwards
 * signIn lets out one request at a time and onSignReply passes the answer through the setters.
 * canRepair derives canNum and willSign from the stored counts and the server clock. It also
 * empties the counts when the last sign-in is not of this month, so the order of the setters
 * matters.
 */
#include "app/models/sign/SignM.h"

#include <algorithm>
#include <charconv>

#include "app/NetworkM.h"
#include "app/TimeEventM.h"
#include "app/battle/FieldReader.h"
#include "app/battle/net/BRequests.h"
#include "app/models/Player.h"
#include "app/models/SectionModel.h"
#include "app/models/ServerFields.h"
#include "app/models/activity/ActivityM.h"
#include "app/network/MsgID.h"
#include "app/props/signbaseprop.h"
#include "app/props/signgoodsprop.h"
#include "app/props/vipnumprop.h"
#include "base/Log.h"

namespace orv::app {

namespace {

// The VIP function of the extra multiples of a day's sign-in reward.
constexpr int kEvfSignItemEnc = 16;
constexpr int kMaxVipLvl = 15;

struct Ymd {
  int y = 0, m = 0, d = 0;
  bool sameMonth(const Ymd& o) const { return y == o.y && m == o.m; }
};

int asInt(const std::string& s) {
  int v = 0;
  std::from_chars(s.data(), s.data() + s.size(), v);
  return v;
}

// Without the clock the date is all zeros, and canRepair then finds nothing to make up.
Ymd today() {
  if (!TimeEventM) return {};
  return {asInt(TimeEventM->getYearTime()), asInt(TimeEventM->getMonthTime()), asInt(TimeEventM->getDayTime())};
}

// The server-zone date of a time the server sent.
Ymd dateOf(int64_t t) {
  if (!TimeEventM) return {};
  return {asInt(TimeEventM->getYearByTimes(t)), asInt(TimeEventM->getMonthByTimes(t)),
          asInt(TimeEventM->getDayByTimes(t))};
}

std::string currentMonth() { return TimeEventM ? TimeEventM->getMonthTime() : std::string("01"); }

int playerVip() {
  return Player ? static_cast<int>(std::clamp<int64_t>(Player->getVipLvl(), 0, kMaxVipLvl)) : 0;
}

Field<int64_t> readTime(ServerFieldReader& r, const nlohmann::json& rec, std::string_view key) {
  return r.whole(rec, key, TimeEvent::kEarliestServerSecs, TimeEvent::kLatestServerSecs);
}

// Entry i belongs to sign-in number i + 1, so an unreadable entry keeps an empty slot. Skipping it
// would pair the later sign-ins with the wrong rewards in firstTopUp.
std::vector<std::optional<int>> readSignLst(ServerFieldReader& r, const nlohmann::json& list) {
  std::vector<std::optional<int>> out;
  for (const auto& e : list) {
    if (out.size() >= static_cast<size_t>(SignModel::kMaxSignIns)) {
      r.fault("SignLst", "more sign-ins than a month has; the rest is dropped");
      break;
    }
    auto v = r.whole(e.is_object() ? e : nlohmann::json::object(), "SiVipLvl", 0, kMaxVipLvl);
    if (!e.is_object()) r.fault("SignLst", "an entry that is no record");
    out.push_back(v.present() ? std::optional<int>(static_cast<int>(*v.value)) : std::nullopt);
  }
  return out;
}

}  // namespace

SignModel::SignModel() : SectionModel("signM"), life_(std::make_unique<LifeToken>()) {}

SignModel::~SignModel() = default;

void SignModel::onInit(const nlohmann::json* section) {
  if (!section) return;  // the record stays as it was
  static const nlohmann::json kEmpty = nlohmann::json::object();
  const nlohmann::json& s = section->is_object() ? *section : kEmpty;
  ServerFieldReader r("sign-in section");
  if (!section->is_object()) r.fault("SignIf", "not a record; read as empty");
  // Built aside and moved into data_ whole, so nothing of an earlier record carries over, not even
  // a ShareT this section lacks.
  SignRecord rec;
  rec.lastSignT = readTime(r, s, "LstSignT").valueOr(0);
  rec.signNum = static_cast<int>(r.whole(s, "SignNum", 0, kMaxSignIns).valueOr(0));
  rec.reSignNum = static_cast<int>(r.whole(s, "ReSignNum", 0, kMaxSignIns).valueOr(0));
  rec.severOpenT = readTime(r, s, "ServerOpentTime").valueOr(0);
  if (const nlohmann::json* list = r.list(s, "SignLst", 1000)) rec.SignLst = readSignLst(r, *list);
  if (auto share = readTime(r, s, "ShareT"); share.present()) rec.ShareT = *share.value;
  r.logFaults();
  rec.loginMth = currentMonth();
  // A last sign-in of 30 April read on 1 May becomes 0, the mark for none this month; canRepair
  // then empties the counts that came with it.
  if (rec.lastSignT != 0 && TimeEventM && TimeEventM->getMonthByTimes(rec.lastSignT) != rec.loginMth) rec.lastSignT = 0;
  data_ = std::move(rec);
  canRepair();
}

// data_ stays, so the getters answer from the old record until onInit replaces it.
void SignModel::onClear() {
  // The record is refilled at the next enter-game; what was sent before is dropped.
  pending_ = false;
  onDone_ = nullptr;
  life_ = std::make_unique<LifeToken>();
}

// Reads only the record and the clock, so running it again on the same day changes nothing
// further.
void SignModel::canRepair() {
  if (!data_) return;
  SignRecord& d = *data_;
  const Ymd t = today();
  const bool openedThisMonth = d.severOpenT != 0 && dateOf(d.severOpenT).sameMonth(t);
  const int openDay = openedThisMonth ? dateOf(d.severOpenT).d : 1;
  int can = 0;
  // Today is not counted as missed, since it can still be signed. On the 10th this gives 9 days,
  // or 6 when the server opened on the 4th.
  if (d.lastSignT == 0) {
    can = openedThisMonth ? t.d - openDay : t.d - 1;
    d.signNum = 0;
    d.reSignNum = 0;
    d.SignLst.clear();
  } else if (const Ymd l = dateOf(d.lastSignT); l.sameMonth(t)) {
    // On the 10th with 4 sign-ins, none of them today, 10 - 4 - 1 leaves 5. If the last one was
    // today, only 3 fall on earlier days and 6 are left; a server opened on the 4th takes off 3
    // more.
    can = t.d - d.signNum - 1;
    if (d.signNum != 0 && l.d == t.d) can += 1;  // today's sign-in is one of them
    if (openedThisMonth) can -= openDay - 1;
  } else {
    // Reached when the month turned after the record was filled, or when the same month of another
    // year passed the check in onInit, which compares no years.
    can = t.d - 1;
    d.signNum = 0;
    d.reSignNum = 0;
    d.SignLst.clear();
  }
  // More sign-ins than days (a server that counted otherwise) leave nothing
  // to make up, never a negative count.
  d.canNum = std::max(can, 0);
  d.willSign = d.signNum + 1;
}

// canNum is not recounted here; setSignNum does that and so has to come after.
void SignModel::setLastTime(const nlohmann::json& reply) {
  if (!data_) return;
  ServerFieldReader r("sign-in reply");
  if (auto v = readTime(r, reply, "LstSignT"); v.present()) data_->lastSignT = *v.value;
  r.logFaults();
}

void SignModel::setSignNum(const nlohmann::json& reply) {
  if (!data_) return;
  ServerFieldReader r("sign-in reply");
  if (auto v = r.whole(reply, "SignNum", 0, kMaxSignIns); v.present()) data_->signNum = static_cast<int>(*v.value);
  r.logFaults();
  canRepair();
}

void SignModel::setReSignNum(const nlohmann::json& reply) {
  if (!data_) return;
  ServerFieldReader r("sign-in reply");
  if (auto v = r.whole(reply, "ReSignNum", 0, kMaxSignIns); v.present()) data_->reSignNum = static_cast<int>(*v.value);
  r.logFaults();
}

void SignModel::setSignLst(const nlohmann::json& list) {
  if (!data_) return;
  ServerFieldReader r("sign-in list");
  if (!list.is_array()) {
    r.fault("SignLst", "not a list; the list stays");
  } else {
    data_->SignLst = readSignLst(r, list);
  }
  r.logFaults();
}

void SignModel::setShareT(int64_t time) {
  if (data_) data_->ShareT = time;
}

int64_t SignModel::getRepairMoney() const { return props::signbaseprop().reSignPrice(getReSignNum() + 1); }

// Num counts the extra payments: Num 1 gives 2, while a missing row or a negative Num gives 1.
int SignModel::getVipDoubleNum() const {
  const props::VipNumRow* row = props::vipnumprop().getProp(kEvfSignItemEnc, playerVip());
  return (row ? std::max(row->Num, 0) : 0) + 1;
}

std::optional<int> SignModel::firstTopUp() const {
  if (!data_) return std::nullopt;
  const std::string month = currentMonth();
  if (!props::signgoodsprop().getProp(month)) return std::nullopt;
  const int v = playerVip();
  for (size_t i = 0; i < data_->SignLst.size(); ++i) {
    const props::SignGoodsEntry* e = props::signgoodsprop().entry(month, static_cast<int>(i + 1));
    const std::optional<int>& s = data_->SignLst[i];
    if (!e || !s) continue;
    // A reward with VipLvl 4 collected at VIP 2 qualifies for a player at VIP 5 but not at VIP 3.
    // With VipLvl 0 it never does, as stored levels start at 0.
    if (*s < v && *s < e->VipLvl && e->VipLvl <= v) return static_cast<int>(i + 1);
  }
  return std::nullopt;
}

bool SignModel::checkVipMore() const { return firstTopUp().has_value(); }

bool SignModel::passMonth() {
  if (!data_) return false;
  const std::string month = currentMonth();
  if (month == data_->loginMth) return false;
  data_->loginMth = month;
  data_->lastSignT = 0;
  canRepair();
  return true;
}

bool SignModel::getWeinXinShareToday() const {
  return data_ && data_->ShareT && TimeEventM && TimeEventM->isToday(*data_->ShareT);
}

bool SignModel::signedToday() const {
  return data_ && data_->lastSignT != 0 && data_->signNum > 0 && TimeEventM && TimeEventM->isToday(data_->lastSignT);
}

// The checks come before pending_ and onDone_ are set, so a call turned down leaves the sign-in
// already waiting and its callback untouched.
bool SignModel::signIn(int type, int signIdx, MsgOwner* owner, std::function<void()> onDone) {
  if (!data_ || !NetworkM || !owner) {
    logError("signM: a sign-in without a record or an owner is not sent");
    return false;
  }
  if (pending_) {
    logInfo("signM: a sign-in waits for its reply; another is not sent");
    return false;
  }
  if (type < kSignToday || type > kSignTopUp || signIdx < 1 || signIdx > kMaxSignIns) {
    logError("signM: sign-in type %d for number %d is not sent", type, signIdx);
    return false;
  }
  pending_ = true;
  onDone_ = std::move(onDone);
  // Ties both handlers to the present record. After onClear a late refusal finds the token expired
  // and cannot release the pending_ of a newer sign-in.
  const std::weak_ptr<void> life = life_->watch();
  NetworkM->registerMsg(
      MsgID::msgid_P_SIGN_IN_ACK,
      guarded(alive_,
              [this, life](int32_t, uint32_t, int32_t, MsgData& reply) {
                if (life.expired()) {
                  logInfo("signM: a sign-in reply after the record was cleared is ignored");
                  return;
                }
                onSignReply(reply);
              }),
      owner, false, guarded(alive_, [this, life] {
        // A refused sign-in: the record stays, the next one may go.
        if (!life.expired()) pending_ = false;
      }));
  NetworkM->sendMsg(MsgID::msgid_P_SIGN_IN_REQ, MsgData{{"Type", type}, {"SignIdx", signIdx}});
  return true;
}

void SignModel::onSignReply(const nlohmann::json& reply) {
  pending_ = false;
  // The time goes in before the count because setSignNum runs canRepair. At the month's first
  // sign-in lastSignT is still 0, and a recount at that point would empty the new count and the
  // list.
  setLastTime(reply);
  setReSignNum(reply);
  ServerFieldReader r("sign-in reply");
  if (const nlohmann::json* list = r.list(reply, "SignLst", 1000)) setSignLst(*list);
  setSignNum(reply);
  const auto gold = r.whole(reply, "CurGold", 0, INT64_MAX);
  const nlohmann::json* enc = r.object(reply, "EncIf");
  const nlohmann::json* rewards = enc ? r.list(*enc, "EncInfo", 200) : nullptr;
  r.logFaults();
  if (Player && gold.present()) Player->setGold(*gold.value);
  if (Player && rewards)
    for (const auto& record : *rewards) Player->setEncourage(record);
  if (ActivityM) ActivityM->doUpdateHasMarker();
  if (auto done = std::move(onDone_)) {
    // Emptied before the call: done may call signIn, which stores its own callback here, and
    // clearing afterwards would lose it.
    onDone_ = nullptr;
    done();
  }
}

}  // namespace orv::app
