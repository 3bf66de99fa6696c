// The union-instance chapters' statuses, counts and sweeps, read from the
// player's own and the union-wide record of a chapter.
#include <algorithm>

#include "app/TimeEventM.h"
#include "app/common/ClientConstants.h"
#include "app/models/Player.h"
#include "app/models/ServerFields.h"
#include "app/models/union/UnionM.h"
#include "app/props/instanceprop.h"
#include "app/props/unionbaseprop.h"
#include "app/props/unionprogressprops.h"
#include "app/props/vipnumprop.h"

namespace orv::app {

namespace {

constexpr int64_t kRecordMax = int64_t{1} << 50;
constexpr double kMaxHp = 1e15;
constexpr int64_t kClosedChapterCost = 9999999;

// The fields used from a chapter record, either the player's own or the union-wide one. 0 stands
// for a field that is missing or unreadable, so the rules below treat 0 as "not set".
struct Rec {
  int64_t OpenTime = 0, InsID = 0, LPInsID = 0, PassFlag = 0, Dmg = 0, LstChlgT = 0, ChlgNum = 0;
};

Rec readRec(const nlohmann::json* j) {
  Rec r;
  // No record reads as all zeros, so callers can pass on the result of a lookup without checking
  // it.
  if (!j || !j->is_object()) return r;
  ServerFieldReader f("union chapter record");
  r.OpenTime = f.whole(*j, "OpenTime", 0, kRecordMax).valueOr(0);
  r.InsID = f.whole(*j, "InsID", 0, kRecordMax).valueOr(0);
  r.LPInsID = f.whole(*j, "LPInsID", 0, kRecordMax).valueOr(0);
  r.PassFlag = f.whole(*j, "PassFlag", 0, 1).valueOr(0);
  // Read as a number because it may have a fraction, which is cut off; a damage below 1 thus
  // counts as none.
  r.Dmg = static_cast<int64_t>(f.number(*j, "Dmg", 0, kMaxHp).valueOr(0));
  r.LstChlgT = f.whole(*j, "LstChlgT", 0, kRecordMax).valueOr(0);
  r.ChlgNum = f.whole(*j, "ChlgNum", 0, 1000).valueOr(0);
  f.logFaults();
  return r;
}

int chlgPerDay() { return std::max(0, props::unionbaseprop().getProp().InsChapterChlgNum); }

}  // namespace

std::optional<std::pair<int64_t, int64_t>> UnionModel::getChapterInsRange(int64_t chapterId) const {
  if (chapterId < 1 || chapterId > INT32_MAX) return std::nullopt;
  const auto& table = props::unioninschapterprop();
  const auto* row = table.getProp(static_cast<int>(chapterId));
  if (!row) return std::nullopt;
  const auto* prev = chapterId > 1 ? table.getProp(static_cast<int>(chapterId - 1)) : nullptr;
  // A chapter begins right after the one before it ends: with EndID 20 there and 30 here the range
  // is 21 to 30. Without a row for the chapter before, the fixed start is used.
  const int64_t start = prev ? prev->EndID + 1 : props::kUnionInsStartId + 1;
  return std::make_pair(start, static_cast<int64_t>(row->EndID));
}

std::string UnionModel::getChapterStatus(int64_t chapterId) const {
  const auto range = getChapterInsRange(chapterId);
  if (!range) return "unopened";
  // A chapter is released unless its first instance says it is not yet.
  if (range->first <= INT32_MAX)
    if (const auto* first = props::instanceprop().getProp(static_cast<int>(range->first), 0);
        first && !first->OpenFlag.empty() && first->OpenFlag.front() == 0)
      return "unopened";
  const Rec pub = readRec(getPubChapterInfo(chapterId));
  // Not opened yet. Chapter 1 can be opened at any time and is "close"; a later one is "close"
  // once the chapter before it has its PassFlag, and "lock" until then.
  if (pub.OpenTime == 0) {
    if (chapterId == 1) return "close";
    return readRec(getPubChapterInfo(chapterId - 1)).PassFlag == 1 ? "close" : "lock";
  }
  // Passing the last instance closes the chapter again: with a range of 11 to 15, InsID and
  // LPInsID both 15 give "close", both 14 still "open".
  if (pub.InsID != 0 && pub.InsID == pub.LPInsID && pub.InsID == range->second) return "close";
  return "open";
}

int64_t UnionModel::getCurChapterCurInsID(int64_t chapterId) const {
  const auto range = getChapterInsRange(chapterId);
  if (!range) return 0;
  const Rec pub = readRec(getPubChapterInfo(chapterId));
  if (pub.InsID == 0) return range->first;
  // The record stays on the passed instance until the next is fought: 12 and 12 give 13. In a
  // range that ends at 15, 15 and 15 stay at 15.
  if (pub.InsID == pub.LPInsID && pub.InsID != range->second) return pub.InsID + 1;
  return pub.InsID;
}

std::string UnionModel::getCurChapterCurInsStatus(int64_t chapterId, int64_t insId) const {
  const auto range = getChapterInsRange(chapterId);
  if (!range) return "close";
  const Rec pub = readRec(getPubChapterInfo(chapterId));
  // Before the first fight the record names no instance, and the first one of the chapter is the
  // one to fight.
  if (insId == range->first && pub.InsID == 0) return "open";
  if (insId < pub.InsID) return "com";
  // With InsID 12 and LPInsID 12, 11 and 12 are "com", 13 is "open" and 14 is "close". With
  // LPInsID 11, 12 is "open" and 13 is "close".
  if (insId == pub.InsID) return pub.InsID == pub.LPInsID ? "com" : "open";
  // The test against 0 is needed because an empty record has InsID and LPInsID equal as well.
  if (insId == pub.InsID + 1 && pub.InsID == pub.LPInsID && pub.InsID != 0) return "open";
  return "close";
}

int UnionModel::getCurChapterTodayLastChlgNums(int64_t chapterId) const {
  if (getChapterStatus(chapterId) != "open") return 0;
  const Rec own = readRec(getPriChapterInfo(chapterId));
  // ChlgNum belongs to the day of the last try. With 3 tries a day and 2 used, 1 is left if that
  // was today and 3 if it was earlier. Without TimeEventM no try counts as today's.
  const bool today = own.LstChlgT > 0 && TimeEventM && TimeEventM->isToday(own.LstChlgT);
  return static_cast<int>(std::max<int64_t>(0, chlgPerDay() - (today ? own.ChlgNum : 0)));
}

int UnionModel::getChapterCanChlMaxNum() const { return chlgPerDay(); }

int UnionModel::getInsOpenLvl() const { return props::unionbaseprop().getProp().InsOpenLvl; }

int UnionModel::getTodayLastChlgNums() const {
  // Without a union, or below the union level the instances need, there are no tries, whatever the
  // records say.
  if (getPerUnionID() == 0 || getUnionLvl() < getInsOpenLvl()) return 0;
  int64_t sum = 0;
  for (int chapter = 1; chapter <= getChapterNums(); ++chapter) sum += getCurChapterTodayLastChlgNums(chapter);
  return static_cast<int>(std::min<int64_t>(sum, INT32_MAX));
}

std::optional<UnionChlgPlayer> UnionModel::getCurChapterChlgPIf(int64_t chapterId) const {
  const nlohmann::json* pub = getPubChapterInfo(chapterId);
  ServerFieldReader r("union chapter challenger");
  const nlohmann::json* who = pub ? r.object(*pub, "ChlgPIf") : nullptr;
  if (!who) return std::nullopt;
  UnionChlgPlayer p;
  p.PlayerID = r.whole(*who, "PlayerID", 0, kRecordMax).valueOr(0);
  p.MID = r.whole(*who, "MID", 0, kRecordMax).valueOr(0);
  p.Lvl = r.whole(*who, "Lvl", 0, 10000).valueOr(0);
  if (auto it = who->find("Nickname"); it != who->end() && it->is_string()) p.Nickname = it->get<std::string>();
  r.logFaults();
  // A record without a player id means that nobody is fighting the chapter.
  if (p.PlayerID == 0) return std::nullopt;
  return p;
}

double UnionModel::getCurChapterDmg(int64_t chapterId, int64_t insId) const {
  const Rec own = readRec(getPriChapterInfo(chapterId));
  const Rec pub = readRec(getPubChapterInfo(chapterId));
  // The player's own record can be left from an earlier opening or instance. Its damage counts
  // only if both records name the same OpenTime and InsID and that instance is the one asked for;
  // otherwise the result is 0.
  const bool agree = own.OpenTime != 0 && own.OpenTime == pub.OpenTime && own.InsID != 0 &&
                     own.InsID == pub.InsID && own.InsID == insId;
  return agree ? static_cast<double>(own.Dmg) : 0;
}

int UnionModel::getCurChapterCurInsHookNums(int64_t chapterId, int64_t insId) const {
  const int left = getCurChapterTodayLastChlgNums(chapterId);
  // A sweep uses up a normal try, so as many are left as tries, but only once the player has done
  // damage to this very instance.
  return left > 0 && getCurChapterDmg(chapterId, insId) != 0 ? left : 0;
}

int64_t UnionModel::getOpenChapterCost(int64_t chapterId) const {
  // Opening costs liveness only after the chapter has been passed once; until then it is free.
  if (readRec(getPubChapterInfo(chapterId)).PassFlag != 1) return 0;
  const auto* row = chapterId >= 1 && chapterId <= INT32_MAX
                        ? props::unioninschapterprop().getProp(static_cast<int>(chapterId))
                        : nullptr;
  // A passed chapter without a table row gets the fixed closed cost in place of a price.
  return row ? row->NeedLiveness : kClosedChapterCost;
}

int UnionModel::getHookFreeVipLvl() const { return props::vipnumprop().firstLevelWithoutValue(EVF_SpeInsHookCostGold); }

int UnionModel::getKillBossExtConV() const { return props::unionbaseprop().getProp().KillBossExtConV; }

int UnionModel::getPassExtConVinLT() const { return props::unionbaseprop().getProp().InsPassExtConVinLT; }

int UnionModel::getHookCostGold() const {
  // Without a player the price for VIP level 0 is used, and a negative table value counts as 0.
  return std::max(0, props::vipnumprop().numAt(EVF_SpeInsHookCostGold, Player ? Player->getVipLvl() : 0));
}

}  // namespace orv::app
