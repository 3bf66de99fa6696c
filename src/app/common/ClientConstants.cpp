/*
 * Stateless lookups from plain int codes to a VIP function or a display name. A code without an
 * entry gives an empty optional, not a default, so callers must test the result before using it.
 */
#include "app/common/ClientConstants.h"

#include "app/common/LuaDefine.h"

namespace orv::app {

std::optional<int> costType2VipFunc(int costType) {
  if (costType == luaDefine::COST_BUY_VIT) return EVF_BuyVit;
  if (costType == luaDefine::COST_BUY_COIN) return EVF_Gold2Coin;
  if (costType == luaDefine::COST_BUY_SKILLP) return EVF_BuySkillP;
  return std::nullopt;
}

// The views point at string literals, so they stay valid for the whole run and may be kept without
// copying.
std::optional<std::string_view> ERK_CN_NAME(int kind) {
  switch (kind) {
    case ERK_Coin: return "金币";
    case ERK_Gold: return "钻石";
    case ERK_Vit: return "体力";
    case ERK_Item: return "道具";
    case ERK_Exp: return "战队经验";
    case ERK_SkillP: return "技能点";
    case ERK_TqMedal: return "天启勋章";
    case ERK_FWMedal: return "战争币";
    case ERK_SunMoney: return "太阳石币";
    case ERK_MagicStone: return "神石碎片";
    case ERK_VipExp: return "VIP经验";
    case ERK_UnionMedal: return "公会勋章";
    case ERK_HeroChip: return "英灵碎片";
    case ERK_PlunderEnergy: return "能量";
    case ERK_BSoul: return "战魂";
    case ERK_AlCoin: return "无双战币";
    case ERK_SkyCoin: return "天空战币";
    default: return std::nullopt;  // ERK_Hero names a hero, not an amount
  }
}

}  // namespace orv::app
