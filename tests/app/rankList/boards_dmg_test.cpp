// The union-chapter damage rows: the line-up power read from the HeroInfo
// text, whatever the text holds.
#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "app/uitab/rankList/unionDmg/DmgItem.h"

namespace orv::app::boards_dmg_test {
namespace {

using Json = nlohmann::json;

// Each text goes straight to the static parser, so no screen or server takes part. An absent
// result means no usable power and is kept apart from a real 0.
TEST(DmgItemHeroInfo, ThePowerOfADecodedRecordElseNone) {
  struct Case {
    const char* what;
    Json heroInfo;
    std::optional<int64_t> power;
  };
  // A fraction is cut off, not rounded: 12.9 gives 12. The last text is valid JSON with a valid
  // power; its filler alone is kMaxHeroInfo characters, so the wrapping pushes it past the limit
  // and length alone rejects it.
  const Case cases[] = {
      {"a record", R"({"Power": 5321, "HeroFmt": {"HeroLst": []}})", 5321},
      {"a fractional power", R"({"Power": 12.9})", 12},
      {"power 0", R"({"Power": 0})", 0},
      {"no power", R"({"HeroFmt": {}})", std::nullopt},
      {"a negative power", R"({"Power": -3})", std::nullopt},
      {"a power as text", R"({"Power": "5321"})", std::nullopt},
      {"not JSON", "{Power: 5321", std::nullopt},
      {"a list", "[5321]", std::nullopt},
      {"empty", "", std::nullopt},
      {"a record, not a text", Json{{"Power", 5321}}, std::nullopt},
      {"too long", "{\"Power\": 1, \"x\": \"" + std::string(DmgItem::kMaxHeroInfo, 'a') + "\"}", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(DmgItem::heroInfoPower(c.heroInfo), c.power) << c.what;
}

}  // namespace
}  // namespace orv::app::boards_dmg_test
