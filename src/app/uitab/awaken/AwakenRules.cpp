/*
 * Works out the awakening screen's texts and checks from the star table, hero data and server
 * replies, and keeps no state between calls. Star lookups go through starRow, whose result can be
 * null, so its users here test it before reading a field. The reply readers range-check each field
 * and copy it only when present; an empty optional tells the caller to leave its own value alone.
 * failureOf judges the error code apart from them, so a caller can turn a failed reply away before
 * reading its fields.
 */
#include "app/uitab/awaken/AwakenRules.h"

#include <nlohmann/json.hpp>

#include "app/common/LangM.h"
#include "app/models/Hero.h"
#include "app/models/Player.h"
#include "app/models/ServerFields.h"
#include "app/props/commonprop.h"

namespace orv::app::awaken {

namespace {

// Kept refining values and battle-soul totals stay far below this.
constexpr double kAwakenMaxWashValue = 1e9;
constexpr int64_t kAwakenMaxCount = PlayerRecord::kMaxAmount;

}  // namespace

std::string rankKey(int star) {
  switch (star) {
    case 5: return "待觉醒";
    case 6: return "觉醒一阶";
    case 7: return "觉醒二阶";
    case 8: return "觉醒三阶";
    case 9: return "觉醒四阶";
    case 10: return "觉醒五阶";
    default: return "";
  }
}

// The tens digit picks the tier: 25 / 10 is 2, the second tier, while codes below 10 or from 60 up
// give "".
std::string tierKey(int colourCode) {
  switch (colourCode / 10) {
    case 1: return "白";
    case 2: return "绿";
    case 3: return "蓝";
    case 4: return "紫";
    case 5: return "橙";
    default: return "";
  }
}

int nextStar(int star) { return star >= kTopStar ? kTopStar : star + 1; }

const props::HeroStarRow* starRow(int heroId, int star) { return props::herostarprop().getProp(heroId, star); }

// Adds the rows of stars 1 to `star`, both ends included, so star 3 sums three rows. A star
// without a row adds nothing, and a star below 1 gives zero. An id other than 1 or 2 reads the
// agility column.
Decimal growthUpTo(int heroId, int star, int primaryId) {
  Decimal sum;
  for (int s = 1; s <= star; ++s) {
    const props::HeroStarRow* row = starRow(heroId, s);
    if (!row) continue;
    const double v = primaryId == 1 ? row->UpForza : primaryId == 2 ? row->UpWit : row->UpAgility;
    sum += Decimal::fromDouble(v);
  }
  return sum;
}

// The top star is tested first because nextStar stays at 10 there and would look up the hero's
// present row as if it were the next. The null test must come before the three comparisons, which
// read the row.
Shortage firstShortage(const Hero& hero, int64_t shards, int64_t runes) {
  const HeroData& d = hero.getData();
  if (d.star >= kTopStar) return Shortage::AtTop;
  const props::HeroStarRow* row = starRow(d.id, nextStar(d.star));
  if (!row) return Shortage::NoRow;
  if (shards < row->ClipNum) return Shortage::Shards;
  if (runes < row->AwakenCostRune) return Shortage::Runes;
  if (d.color < row->AwakenNeedColor) return Shortage::Colour;
  return Shortage::None;
}

std::string shortageText(Shortage s, const std::string& runeName, bool english) {
  switch (s) {
    case Shortage::Shards: return getLangTxt("觉醒需求的灵魂石不足");
    case Shortage::Runes: return english ? "Not enough " + runeName : "觉醒需求的" + runeName + "不足";
    case Shortage::Colour: return getLangTxt("觉醒需求的英雄品质不足");
    case Shortage::AtTop: return getLangTxt("本英雄已觉醒满阶");
    case Shortage::NoRow:
    case Shortage::None: return "";
  }
  return "";
}

// A negative value brings its own sign from toString, so only the other branch adds one: 12 reads
// "+12".
DiffText diffText(Decimal diff, bool showZero) {
  if (diff < Decimal()) return {diff.toString(), kRed};
  if (diff.isZero() && !showZero) return {"", kGreen};
  return {"+" + diff.toString(), kGreen};
}

// Without HeroIf the star stays empty but the two counts are still read, so the bag can be updated
// even when the star cannot.
AwakenReply readAwakenReply(const nlohmann::json& reply) {
  AwakenReply out;
  ServerFieldReader r("awakening reply");
  if (const nlohmann::json* hero = r.object(reply, "HeroIf")) {
    auto star = r.whole(*hero, "Star", 1, kTopStar);
    if (star.present()) out.star = static_cast<int>(*star.value);
  } else {
    r.fault("HeroIf", "missing: the star stays");
  }
  auto clip = r.whole(reply, "ClipNum", 0, kAwakenMaxCount);
  auto rune = r.whole(reply, "RuneNum", 0, kAwakenMaxCount);
  if (clip.present()) out.clipNum = *clip.value;
  if (rune.present()) out.runeNum = *rune.value;
  r.logFaults();
  return out;
}

WashValues readWashReply(const nlohmann::json& reply, const char* what) {
  WashValues out;
  ServerFieldReader r(what);
  // Both name lists share the index order strength, agility, intelligence, which differs from the
  // primary ids of growthUpTo, where 2 is intelligence and 3 agility.
  static constexpr const char* kKept[3] = {"WForza", "WAgility", "WWit"};
  static constexpr const char* kRolled[3] = {"LWForza", "LWAgility", "LWWit"};
  if (const nlohmann::json* hero = r.object(reply, "HeroIf")) {
    for (int i = 0; i < 3; ++i) {
      auto w = r.number(*hero, kKept[i], 0, kAwakenMaxWashValue);
      auto lw = r.number(*hero, kRolled[i], 0, kAwakenMaxWashValue);
      if (w.present()) out.w[i] = Decimal::fromDouble(*w.value);
      if (lw.present()) out.lw[i] = Decimal::fromDouble(*lw.value);
    }
    auto soul = r.whole(*hero, "BSoul", 0, kAwakenMaxCount);
    if (soul.present()) out.heroBSoul = *soul.value;
  } else {
    r.fault("HeroIf", "missing: the hero's values stay");
  }
  auto cur = r.whole(reply, "CurBSoul", 0, kAwakenMaxCount);
  if (cur.present()) out.curBSoul = *cur.value;
  r.logFaults();
  return out;
}

std::optional<int> failureOf(const nlohmann::json& reply, bool* failed) {
  ServerFieldReader r("reply error code");
  auto code = r.whole(reply, "ErrCode", INT32_MIN, INT32_MAX);
  *failed = !reply.is_object() || !code.present() || *code.value != 0;
  return code.present() ? std::optional<int>(static_cast<int>(*code.value)) : std::nullopt;
}

}  // namespace orv::app::awaken
