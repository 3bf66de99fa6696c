/*
 * Loads the stock challenge notes and serves them by type or as preset lists. After the shared
 * loader succeeds, the load measures every note against the board's cut and makes sure winners and
 * losers each have a preset, so both lists from presets are non-empty on a loaded table.
 */
#include "app/props/sysnotemsg.h"

#include "app/props/core/ShippedTable.h"
#include "app/props/core/TableLoader.h"

namespace orv::app::props {

namespace {
// Characters of a UTF-8 text (continuation bytes not counted).
size_t sysNoteChars(std::string_view text) {
  // Continuation bytes have the form 10xxxxxx, so a three-byte Chinese character counts once,
  // through its lead byte.
  size_t n = 0;
  for (unsigned char c : text)
    if ((c & 0xC0) != 0x80) ++n;
  return n;
}
}  // namespace

LoadResult<SysNoteMsg> SysNoteMsg::load(std::string_view text, const std::string& file) {
  using R = SysNoteMsgRow;
  Schema<R> s("sysnotemsg", {"ID"});
  s.col("ID", &R::ID).col("Flag", &R::Flag).pair("Msg", &R::Msg, PairNaming::BareChinese);
  s.keyRange("ID", kFirstType, kLastType, "a challenge-note type");
  auto result = loadTable<SysNoteMsg>(s, text, file);
  if (!result.ok()) return result;
  // The board offers every row as a preset: each must fit the cut, and
  // each list needs one at least.
  std::vector<LoadError> faults;
  int rowNo = 0;
  bool wins = false, losses = false;
  for (const R& row : result.table->rows()) {
    ++rowNo;
    (row.Flag == 1 ? wins : losses) = true;
    const std::string key = "ID " + std::to_string(row.ID);
    // The two languages are measured differently: 24 Chinese characters of three bytes each pass
    // although they take 72 bytes, while English text is limited to 24 bytes.
    if (sysNoteChars(row.Msg.cn) > kPresetCut)
      faults.push_back(LoadError{file, rowNo, key, "Msg", "longer than the board's cut of 24 characters"});
    if (row.Msg.en.empty() || row.Msg.en.size() > static_cast<size_t>(kPresetCut))
      faults.push_back(LoadError{file, rowNo, key, "Msg_EN", "empty or longer than the board's cut of 24 bytes"});
  }
  if (!wins) faults.push_back(LoadError{file, 0, "", "Flag", "no preset of a winner (Flag 1)"});
  if (!losses) faults.push_back(LoadError{file, 0, "", "Flag", "no preset of a loser (Flag other than 1)"});
  if (!faults.empty()) return LoadResult<SysNoteMsg>::failure(std::move(faults));
  return result;
}

// The pointers refer to the table's own rows and are valid only as long as those are. With `win`
// false, flags 0 and 2 both match, as neither equals 1.
std::vector<const SysNoteMsgRow*> SysNoteMsg::presets(bool win) const {
  std::vector<const SysNoteMsgRow*> out;
  for (const SysNoteMsgRow& row : rows())
    if ((row.Flag == 1) == win) out.push_back(&row);
  return out;
}

std::optional<std::string> SysNoteMsg::noteText(int64_t noteType) const {
  // Tested on the 64-bit value, before the cast below could narrow a large type into a valid one.
  if (noteType < kFirstType || noteType > kLastType) return std::nullopt;
  const SysNoteMsgRow* row = getProp(static_cast<int>(noteType));
  if (!row) return std::nullopt;
  return row->Msg.pick();
}

const SysNoteMsg& sysnotemsg() { return shippedTable<SysNoteMsg>(); }

}  // namespace orv::app::props
