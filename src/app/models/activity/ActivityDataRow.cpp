/*
 * Turns one JSON row of the server's activity table into an ActivityDataRow. The key fields are
 * read first and decide whether there is a row; the fields after them fall back one by one, so a
 * damaged text or picture costs that field and not the activity. Numbers, stamps and nested
 * records go through the ServerFieldReader, which also takes the fault notes, while texts are
 * checked here and report to the same reader.
 */
#include "app/models/activity/ActivityDataRow.h"

#include <limits>
#include <string_view>

#include "app/TimeEventM.h"
#include "app/models/ServerFields.h"
#include "app/models/activity/IconShow.h"

namespace orv::app {

namespace {

// Used with both signs, so a value of -2147483648 is already out of range; what passes fits 32
// bits although the row stores 64.
constexpr int64_t kAnyWhole = std::numeric_limits<int32_t>::max();
constexpr size_t kMaxRewardEntries = 100;
constexpr size_t kMaxRowText = 4096;

// Returns the Field and not a plain number, so the caller decides what absence means: it rejects
// the row for StartTime, but gives 0 for a daily window.
Field<int64_t> rowTime(ServerFieldReader& r, const nlohmann::json& row, std::string_view key) {
  return r.whole(row, key, TimeEvent::kEarliestServerSecs, TimeEvent::kLatestServerSecs);
}

std::string rowText(ServerFieldReader& r, const nlohmann::json& row, const char* key) {
  auto it = row.find(key);
  // A missing key and a JSON null are normal and read as empty without a fault.
  if (it == row.end() || it->is_null()) return {};
  // The type test has to come first, because get_ref throws on a value that is no string. The size
  // counts bytes, so text in a multi-byte script reaches the limit with fewer characters.
  if (!it->is_string() || it->get_ref<const std::string&>().size() > kMaxRowText) {
    r.fault(key, "not a text of at most 4096 bytes; read as empty");
    return {};
  }
  return it->get<std::string>();
}

}  // namespace

std::optional<ActivityDataRow> readActivityRow(ServerFieldReader& r, const nlohmann::json& row) {
  if (!row.is_object()) {
    r.fault("row", "not a record");
    return std::nullopt;
  }
  auto id = r.whole(row, "ActID", 0, INT64_MAX);
  auto idx = r.whole(row, "Idx", -kAnyWhole, kAnyWhole);
  auto start = rowTime(r, row, "StartTime");
  auto end = rowTime(r, row, "EndTime");
  // The four reads are done before this test, so one bad key field does not keep the others from
  // being read.
  if (!id.present() || !idx.present() || !start.present() || !end.present()) {
    r.fault("row", "without a readable ActID, Idx, StartTime or EndTime");
    return std::nullopt;
  }
  ActivityDataRow d;
  d.ActivityID = *id.value;
  // Both indices start as the server's and IdxDis stays 0, so PropIdx == Idx + IdxDis holds before
  // any renumbering.
  d.Idx = d.PropIdx = *idx.value;
  d.StartTime = *start.value;
  d.EndTime = *end.value;
  d.ShowOrder = r.whole(row, "ShowOrder", -kAnyWhole, kAnyWhole).valueOr(0);
  d.ActivityKind = r.whole(row, "ActKind", -kAnyWhole, kAnyWhole).valueOr(0);
  d.ActDays = r.whole(row, "ActDays", 0, 36500).valueOr(0);
  d.AfterDays = r.whole(row, "AfterDays", 0, 36500).valueOr(0);
  d.ActivityType = r.whole(row, "ActType", -kAnyWhole, kAnyWhole).valueOr(0);
  d.DailyFlag = r.whole(row, "DailyFlag", -kAnyWhole, kAnyWhole).valueOr(0);
  d.ActivityTitle = rowText(r, row, "ActTitle");
  d.ActivityContent = rowText(r, row, "ActContent");
  d.Desc1 = rowText(r, row, "Desc1");
  d.Desc2 = rowText(r, row, "Desc2");
  static constexpr std::array<const char*, 5> kTargets{"Target_P1", "Target_P2", "Target_P3", "Target_P4", "Target_P5"};
  // An unreadable target stays absent instead of becoming 0, so each activity kind can choose its
  // own meaning for it. Target_P1 lands in Target_Param[0].
  for (size_t i = 0; i < kTargets.size(); ++i) {
    auto v = r.number(row, kTargets[i], -1e15, 1e15);
    if (v.present()) d.Target_Param[i] = *v.value;
  }
  static constexpr std::array<std::array<const char*, 2>, 3> kWindows{
      {{"ET1_Start", "ET1_End"}, {"ET2_Start", "ET2_End"}, {"ET3_Start", "ET3_End"}}};
  // Each end is read on its own: a good ET1_Start with a bad ET1_End gives {start, 0}, which
  // counts as no window.
  for (size_t w = 0; w < kWindows.size(); ++w)
    for (size_t e = 0; e < 2; ++e) d.ET[w][e] = rowTime(r, row, kWindows[w][e]).valueOr(0);
  if (const nlohmann::json* enc = r.object(row, "EncIf")) {
    if (const nlohmann::json* list = r.list(*enc, "EncInfo", kMaxRewardEntries)) {
      nlohmann::json entries = nlohmann::json::array();
      // Entries that are no records are dropped one at a time and the order of the rest is kept:
      // [{...}, 5, {...}] gives two entries.
      for (const auto& e : *list) {
        if (e.is_object()) {
          entries.push_back(e);
        } else {
          r.fault("EncInfo", "an entry that is no record; left out");
        }
      }
      // The braces make an object, since the inner pair begins with a string.
      d.EncIf = {{"EncInfo", std::move(entries)}};
    }
  }
  if (auto it = row.find("IconShow"); it != row.end() && !it->is_null()) {
    if (it->is_string()) d.IconShow = parseIconShow(it->get_ref<const std::string&>());
    // An empty text means no icon and is not reported. The string test before get_ref keeps a
    // number or a record from throwing here.
    if (!d.IconShow && !(it->is_string() && it->get_ref<const std::string&>().empty()))
      r.fault("IconShow", "not a record literal of ID, Param1, Param2 and UseIconType; no icon");
  }
  if (auto img = rowText(r, row, "ActImgPath"); !img.empty()) {
    // The panel loads it from the resources: a relative path that stays inside them.
    if (img.find("..") != std::string::npos || img[0] == '/' || img.find('\\') != std::string::npos ||
        img.find(':') != std::string::npos) {
      // The test for two dots looks at characters and not at path parts, so "act/a..b.png" is
      // refused as well. The row is still returned, without a picture.
      r.fault("ActImgPath", "not a relative resource path; no picture");
    } else {
      d.activityContentImgPath = std::move(img);
    }
  }
  return d;
}

}  // namespace orv::app
