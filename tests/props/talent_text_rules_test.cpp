// What every talent description must hold: it names the attributes the
// talent raises, each once, and no other attribute.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/props/attrkindprop.h"
#include "app/props/talentskillprop.h"

namespace orv::app::props {
namespace {

// Attribute labels of one language, longest first, so that a label holding a
// shorter one ("Physical Crit Resistance", "Physical Crit") is read whole.
std::vector<std::pair<std::string, int>> labels(bool english) {
  std::vector<std::pair<std::string, int>> out;
  for (const AttrKindRow& r : attrkindprop().rows()) out.emplace_back(english ? r.Desc.en : r.Desc.cn, r.AttrID);
  std::stable_sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a.first.size() > b.first.size(); });
  return out;
}

// How often the text names each attribute.
std::map<int, int> attributesNamed(std::string_view text, const std::vector<std::pair<std::string, int>>& known) {
  std::map<int, int> named;
  for (size_t i = 0; i < text.size();) {
    auto hit = std::find_if(known.begin(), known.end(),
                            [&](const auto& l) { return !l.first.empty() && text.substr(i).starts_with(l.first); });
    if (hit == known.end()) {
      ++i;
    } else {
      ++named[hit->second];
      i += hit->first.size();
    }
  }
  return named;
}

TEST(TalentTextRules, DescriptionNamesEachRaisedAttributeOnce) {
  const auto cn = labels(false), en = labels(true);
  for (const TalentSkillRow& r : talentskillprop().rows()) {
    SCOPED_TRACE("talent " + std::to_string(r.ID));
    std::map<int, int> want = {{r.AddAttrID1, 1}};
    if (r.AddAttrID2 != 0) want[r.AddAttrID2] = 1;  // two bonuses of one attribute still name it once
    EXPECT_EQ(attributesNamed(r.AttrDec.cn, cn), want) << r.AttrDec.cn;
    EXPECT_EQ(attributesNamed(r.AttrDec.en, en), want) << r.AttrDec.en;
  }
}

// The reader itself: longest labels win, and repeats are counted.
TEST(TalentTextRules, AttributeReaderCountsWholeLabels) {
  const auto cn = labels(false), en = labels(true);
  EXPECT_EQ(attributesNamed("提升法术强度和法术强度。", cn), (std::map<int, int>{{13, 2}}));
  EXPECT_EQ(attributesNamed("提升受治疗效果和治疗效果。", cn), (std::map<int, int>{{58, 1}, {59, 1}}));
  EXPECT_EQ(attributesNamed("Raises Physical Crit Resistance.", en), (std::map<int, int>{{53, 1}}));
  EXPECT_EQ(attributesNamed("Raises nothing at all.", en), (std::map<int, int>{}));
}

}  // namespace
}  // namespace orv::app::props
