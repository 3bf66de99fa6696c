#pragma once
// The special instances, one row per line and difficulty level: the line (1
// trial, 2 bone, 3 to 6 the middle lines of men, blades, women and magic),
// the level, the instance fought, the line-up type it is fought with, the
// host's large portrait (trial and bone only), the level's background and
// title pictures under res/uitab/uiSpeIns/textures/, the plays a day the
// line allows and the sex a hero must have on the line (0: any).
#include <string>
#include <string_view>

#include "app/props/core/KeyedTable.h"
#include "app/props/core/LoadError.h"

namespace orv::app::props {

struct SpeInsRow {
  int Line = 0;
  int Level = 0;
  int InsID = 0;
  int LineupType = 0;
  std::string BigHeroPath;
  std::string BattleBgPath;
  std::string FontPath;
  int MaxCount = 0;
  int LimitSex = 0;
};

class SpeInsProp : public KeyedTable<SpeInsRow, 2> {
 public:
  static constexpr std::string_view kName = "speinsprop";
  static constexpr int kFirstLine = 1, kLastLine = 6;
  static LoadResult<SpeInsProp> load(std::string_view text, const std::string& file);
};

const SpeInsProp& speinsprop();

}  // namespace orv::app::props
