/*
 * Decides gem fitting from plain numbers, reading the gem table just to turn an id into its
 * attribute, and joins the warning from separately looked-up pieces.
 */
#include "app/uitab/heroEquip/GemFit.h"

#include "app/common/LangM.h"
#include "app/props/gemprop.h"
#include "app/uitab/heroEquip/heroEquipProp.h"

namespace orv::app::gemFit {
namespace {

// Returns 0 for an empty hole and for an unknown gem alike, which sameAttrElsewhere treats as no
// attribute.
int attrOf(int gemId) {
  if (gemId == 0) return 0;
  const props::GemRow* row = props::gemprop().getProp(gemId);
  return row ? row->AddAttrID : 0;
}

}  // namespace

bool fits(int gemKind, int gemCareer, int subKind, int itemCareer) {
  if (gemKind != subKind) return false;
  return itemCareer == 0 || gemCareer == 0 || gemCareer == itemCareer;
}

bool sameAttrElsewhere(const std::array<int, 4>& gems, int hole, int attr) {
  if (attr == 0) return false;
  const bool ownHole = hole >= 1 && hole <= static_cast<int>(gems.size());
  // With hole attributes 5, 7, 0, 0, a gem of attribute 5 is refused in hole 2 but may replace its
  // like in hole 1.
  if (ownHole && attrOf(gems[static_cast<size_t>(hole - 1)]) == attr) return false;
  for (size_t i = 0; i < gems.size(); ++i)
    if (static_cast<int>(i) + 1 != hole && attrOf(gems[i]) == attr) return true;
  return false;
}

std::string careerName(int itemCareer) {
  switch (itemCareer) {
    case 1: return getLangTxt("物理系或全系");
    case 2: return getLangTxt("法术系或全系");
    default: break;
  }
  if (itemCareer != 0)
    if (auto cfg = heroEquipProp::equipCareerConfig(itemCareer)) return cfg->name_cn + getLangTxt("系或全系");
  return getLangTxt("全系");
}

std::string misfitWarning(int subKind, int itemCareer) {
  return getLangTxt("只可镶嵌") + heroEquipProp::equipType(subKind).value_or(std::string()) + getLangTxt("类型") +
         careerName(itemCareer) + getLangTxt("宝石");
}

}  // namespace orv::app::gemFit
