// Which gems a hole takes and the warning when it takes none, against the
// shipped gem table (10021 and 10022 add attribute 11, 10031 adds 14, 10041
// adds 15).
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "app/common/LangM.h"
#include "app/uitab/heroEquip/GemFit.h"
#include "app/uitab/heroEquip/heroEquipProp.h"

namespace orv::app {
namespace {

TEST(GemFit, KindAndCareer) {
  struct Case {
    int gemKind, gemCareer, subKind, itemCareer;
    bool fits;
  } cases[] = {
      {3, 0, 3, 0, true},                       // same kind, any career
      {2, 0, 3, 0, false},                      // another kind never fits
      {2, 1, 2, 0, true},                       // an item of every career takes any gem of its kind
      {2, 2, 2, 0, true},  {2, 1, 2, 1, true},  // the item's own career
      {2, 0, 2, 1, true},                       // a gem of every career
      {2, 2, 2, 1, false}, {2, 1, 2, 2, false}, {1, 1, 2, 1, false},  // the career does not save a wrong kind
      {2, 3, 2, 3, true},
  };
  for (const auto& c : cases)
    EXPECT_EQ(gemFit::fits(c.gemKind, c.gemCareer, c.subKind, c.itemCareer), c.fits)
        << c.gemKind << "/" << c.gemCareer << " into " << c.subKind << "/" << c.itemCareer;
}

TEST(GemFit, SameAttributeElsewhere) {
  struct Case {
    std::array<int, 4> gems;
    int hole, attr;
    bool blocked;
  } cases[] = {
      {{0, 0, 0, 0}, 1, 11, false},         {{10021, 0, 0, 0}, 2, 11, true},  // another hole carries 11
      {{10021, 0, 0, 0}, 1, 11, false},      // the hole's own gem gives way to its own attribute
      {{10021, 10031, 0, 0}, 2, 11, true},   // replacing 14 by 11 beside an 11
      {{10021, 10031, 0, 0}, 2, 15, false},  // a new attribute
      {{10022, 10021, 0, 0}, 1, 11, false},  // the hole's own gem has it, whatever the others
      {{0, 0, 0, 10031}, 3, 14, true},       // the fourth entry counts too
      {{10021, 0, 0, 0}, 2, 0, false},       // a gem without a row carries nothing
      {{10021, 0, 0, 0}, 0, 11, true},       // no hole of its own: every gem is another's
      {{10021, 0, 0, 0}, 5, 11, true},
  };
  for (const auto& c : cases)
    EXPECT_EQ(gemFit::sameAttrElsewhere(c.gems, c.hole, c.attr), c.blocked) << "hole " << c.hole << " attr " << c.attr;
}

TEST(GemFit, WarningNamesKindAndCareer) {
  struct Case {
    int career;
    std::string words;
  } cases[] = {
      {0, getLangTxt("全系")},         {1, getLangTxt("物理系或全系")},
      {2, getLangTxt("法术系或全系")}, {3, heroEquipProp::equipCareerConfig(3)->name_cn + getLangTxt("系或全系")},
      {4, getLangTxt("全系")},         {-1, getLangTxt("全系")},
  };
  // The kind's name is the display record's, which keeps the language of its
  // first load (an earlier test may have loaded it in the other language).
  for (const auto& c : cases) {
    EXPECT_EQ(gemFit::careerName(c.career), c.words) << c.career;
    EXPECT_EQ(gemFit::misfitWarning(2, c.career),
              getLangTxt("只可镶嵌") + *heroEquipProp::equipType(2) + getLangTxt("类型") + c.words + getLangTxt("宝石"))
        << c.career;
  }
  // A sub-kind without a name leaves the gap empty rather than showing a number.
  EXPECT_EQ(gemFit::misfitWarning(7, 0),
            getLangTxt("只可镶嵌") + getLangTxt("类型") + getLangTxt("全系") + getLangTxt("宝石"));
}

}  // namespace
}  // namespace orv::app
