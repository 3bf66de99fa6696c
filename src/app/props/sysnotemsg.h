#pragma once
// The challenge notes: the stock messages a challenge carries when the
// challenger wrote none of their own, keyed by the note type the server
// sends (1 to 62; the mystery-shop guards pick one at random).
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/props/core/KeyedTable.h"
#include "app/props/core/LangPair.h"
#include "app/props/core/LoadError.h"

namespace orv::app::props {

struct SysNoteMsgRow {
  int ID = 0;
  int Flag = 0;  // the preset list: 1 a winner's notes, any other a loser's
  TextPair Msg;  // Msg (Chinese) and Msg_EN
};

class SysNoteMsg : public KeyedTable<SysNoteMsgRow, 1> {
 public:
  static constexpr std::string_view kName = "sysnotemsg";
  static constexpr int kFirstType = 1, kLastType = 62;
  static LoadResult<SysNoteMsg> load(std::string_view text, const std::string& file);
  // The note of a type in the build's language; nothing for a type without a row.
  std::optional<std::string> noteText(int64_t noteType) const;

  // The post-battle board cuts a note at this many characters (bytes in an
  // English build); every preset fits in both languages.
  static constexpr int kPresetCut = 24;
  // The presets of a winner (list 1) or a loser (any other list), by id.
  std::vector<const SysNoteMsgRow*> presets(bool win) const;
};

const SysNoteMsg& sysnotemsg();

}  // namespace orv::app::props
