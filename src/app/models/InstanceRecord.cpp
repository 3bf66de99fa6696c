/*
 * Reads an instance's record from a server entry and derives its chapter, place and display names
 * from the id alone. Elite ids are shifted down by ELITE_BASE_ID first, so both kinds share the
 * same arithmetic. The two numeral helpers at the end turn the chapter number into words for the
 * chapter title.
 */
#include "app/models/InstanceRecord.h"

#include <cctype>
#include <nlohmann/json.hpp>

#include "app/common/GameplayConstants.h"
#include "app/common/LangM.h"
#include "app/config/BuildConfig.h"
#include "app/models/ServerFields.h"
#include "app/props/instancebaseprop.h"

namespace orv::app {
namespace {

bool englishBuild() { return config().isEnglish(); }

}  // namespace

namespace {
constexpr int64_t kRecordMaxInstanceId = 999999;
}  // namespace

std::optional<InstanceRecord> InstanceRecord::fromServer(const nlohmann::json& entry) {
  ServerFieldReader r("instance record");
  // Every instance the server records: the campaign's and the special ones.
  auto id = r.whole(entry, "ID", 1, kRecordMaxInstanceId);
  auto sid = r.whole(entry, "SID", 0, 99);
  auto star = r.whole(entry, "Star", 0, INS_MAX_SCORE);
  auto lp = r.whole(entry, "LpNum", 0, 999);
  auto re = r.whole(entry, "ReNum", 0, 999);
  // The shift is done on an int64_t because a plain 32-bit int cannot hold this bound.
  auto reTime = r.whole(entry, "ReTime", 0, int64_t{1} << 40);
  r.logFaults();
  // Only the ID is indispensable; the other fields fall back to 0, so a partly readable entry
  // still gives a record.
  if (!id.present()) return std::nullopt;
  InstanceRecord rec(static_cast<int>(*id.value), static_cast<int>(sid.valueOr(0)));
  rec.data_.score = static_cast<int>(star.valueOr(0));
  rec.lpNum_ = static_cast<int>(lp.valueOr(0));
  rec.data_.reNum = static_cast<int>(re.valueOr(0));
  rec.data_.reTime = reTime.valueOr(0);
  return rec;
}

const props::InstanceBaseRow& InstanceRecord::getRestHeroInsCost() { return props::instancebaseprop().getProp(); }

bool InstanceRecord::isElite() const { return id_ > ELITE_BASE_ID; }

int InstanceRecord::chapter() const {
  const int local = isElite() ? id_ - ELITE_BASE_ID : id_;
  // Ids count from 1, so one is taken off before dividing: 7 gives 6 / 7 + 1 = chapter 1, and 8
  // gives 7 / 7 + 1 = chapter 2. Chapter 0 marks an id below the first instance.
  return local < 1 ? 0 : (local - 1) / kInstancesPerChapter + 1;
}

std::string InstanceRecord::getChipterName() const {
  const int c = chapter();
  // Chapter 0 reads "Zero chapter", bypassing ordinalWord, which would give "Zeroth".
  if (englishBuild()) return (c == 0 ? std::string("Zero") : ordinalWord(c)) + " chapter";
  return "第" + chineseNumeral(c) + "章";
}

std::string InstanceRecord::getName() const {
  const int local = isElite() ? id_ - ELITE_BASE_ID : id_;
  // The remainder also works on the id less one, so the seventh instance gets place 7 and not 0;
  // local id 8 is named "2-1".
  const int place = local < 1 ? 0 : (local - 1) % kInstancesPerChapter + 1;
  std::string name = std::to_string(chapter()) + "-" + std::to_string(place);
  if (isElite()) name = getLangTxt("精英") + " " + name;
  return name;
}

std::string chineseNumeral(int n) {
  static const char* kDigits[] = {"零", "一", "二", "三", "四", "五", "六", "七", "八", "九"};
  if (n <= 0 || n > 99) return n == 0 ? "零" : std::to_string(n);
  if (n < 10) return kDigits[n];
  // From 10 to 19 the leading one is dropped: 12 is "十二", while 25 is "二十五".
  std::string out = n / 10 == 1 ? "" : kDigits[n / 10];
  out += "十";
  if (n % 10) out += kDigits[n % 10];
  return out;
}

std::string ordinalWord(int n) {
  static const char* kOrdinals[] = {"Zeroth",    "First",      "Second",    "Third",      "Fourth",
                                    "Fifth",     "Sixth",      "Seventh",   "Eighth",     "Ninth",
                                    "Tenth",     "Eleventh",   "Twelfth",   "Thirteenth", "Fourteenth",
                                    "Fifteenth", "Sixteenth",  "Seventeenth", "Eighteenth", "Nineteenth"};
  static const char* kTens[] = {"", "", "Twenty", "Thirty", "Forty", "Fifty", "Sixty", "Seventy", "Eighty", "Ninety"};
  static const char* kTensOrdinal[] = {"",          "",          "Twentieth", "Thirtieth", "Fortieth",
                                       "Fiftieth",  "Sixtieth",  "Seventieth", "Eightieth", "Ninetieth"};
  if (n < 0 || n > 99) return std::to_string(n) + "th";
  if (n < 20) return kOrdinals[n];
  if (n % 10 == 0) return kTensOrdinal[n / 10];
  // Compound numbers join the tens word to a lowercased unit ordinal: 22 takes "Twenty" and
  // "Second" and becomes "Twenty-second".
  std::string lower = kOrdinals[n % 10];
  for (char& ch : lower) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  return std::string(kTens[n / 10]) + "-" + lower;
}

}  // namespace orv::app
