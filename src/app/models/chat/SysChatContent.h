#pragma once
// Turns one system broadcast into what the chat shows: the kind's sentence in
// the display language as coloured runs (player names as links to their
// checked ids), whether it concerns the viewing player (who then sees it at
// once), the replay or live-watch information behind its link, and whether it
// is a sky-arena line. Every value of the record is read with its kind and
// range; a value that does not read leaves its run out.
#include <array>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string_view>
#include <vector>

#include "app/models/chat/ChatLine.h"
#include "app/models/chat/ChatSysMsg.h"

namespace orv::app {

struct SysChatResult {
  std::vector<ChatTextRun> runs;
  bool notify = false;  // the line concerns the viewing player (or everybody)
  // {chlPlayerID, logIdx, pvpType?, extra?{BSID, EnemyID, type}}
  std::optional<nlohmann::json> mvInfo;
  bool sky = false;
};

class SysChatContent {
 public:
  using Color = std::array<int, 3>;
  static constexpr Color kYellow{255, 255, 0};
  static constexpr Color kGreen{0, 255, 0};
  static constexpr Color kRed{255, 0, 0};
  static constexpr Color kCyan{0, 255, 255};
  // The first kind and the last kind of the catalogue.
  static constexpr int kFirstType = 1;
  static constexpr int kLastType = 30;

  // Nothing when the record, its ChatType or its SysChat is absent, and for
  // an achievement broadcast whose achievement has no row.
  std::optional<SysChatResult> getSysChatContent(const ChatSysMsg& msg) const;
  // The SysChat fields the kind's sentence shows, in sentence order.
  static std::vector<std::string_view> getSysMsgContentParams(int64_t type);
  std::optional<SysChatResult> getSysMsgContent(int64_t type, const std::vector<std::string_view>& valueNames,
                                                const nlohmann::json& sysChat) const;

  // The text of a value: a whole number without a fraction part; nothing
  // for a value that is no finite number or short text.
  static std::optional<std::string> valueText(const nlohmann::json& value);
  // A fraction as a percentage with two decimals: 0.125 -> "12.50%".
  static std::string percentText(double fraction);
};

}  // namespace orv::app
