/*
 * Looks up how a secret area kind is shown and which icon and name a reward gets. Kinds go through
 * the bounds check in getCon(), which the other kind lookups build on, so an unknown kind comes
 * back as null or nullopt and not as a wrong row. Names are stored as text keys and translated on
 * each read.
 */
#include "app/uitab/climbTower/config/TowerSecretTypeCon.h"

#include <array>

#include "app/common/ClientConstants.h"
#include "app/common/LangM.h"
#include "app/models/climbtower/TowerKinds.h"
#include "app/props/core/LangPair.h"
#include "app/props/goodsprop.h"
#include "app/uitab/climbTower/config/TowerFloorCon.h"

namespace orv::app::TowerSecretTypeCon {

namespace {

constexpr int kKinds = 9;

// The order matters: getCon() takes slot kind - 1 without comparing the kind field, so kind 7 must
// stay the seventh row. A new kind needs both a row at the end and a larger kKinds.
const std::array<TowerSecretTypeRow, kKinds>& rows() {
  static const std::array<TowerSecretTypeRow, kKinds> kRows = {{
      {1, "secret_normal_guard.png", "普通守卫", {255, 255, 255}},
      {2, "secret_lotsof_guard.png", "一大群守卫", {0, 255, 255}},
      {3, "secret_rare_guard.png", "稀有精英", {255, 255, 0}},
      {4, "secret_adventure.png", "冒险者队伍", {255, 0, 255}},
      {5, "secret_boss.png", "最终BOSS", {255, 0, 0}},
      {6, "secret_gateway.png", "神秘传送门", {255, 0, 255}},
      {7, "secret_businessman.png", "神秘商人", {255, 0, 255}},
      {8, "secret_party.png", "矮人酒会", {255, 255, 0}},
      {9, "secret_abandon.png", "废弃营地", {0, 255, 0}},
  }};
  return kRows;
}

}  // namespace

const TowerSecretTypeRow* getCon(int kind) {
  if (kind < 1 || kind > kKinds) return nullptr;
  return &rows()[static_cast<size_t>(kind - 1)];
}

// A code whose kind falls outside 1 to 9 gives null, so callers have to check the result.
const TowerSecretTypeRow* getConOfCode(int code) { return getCon(towerKindOf(code)); }

std::string nameOf(const TowerSecretTypeRow& row) { return getLangTxt(row.nameKey); }

std::optional<std::string> cardImagePath(int kind) {
  const TowerSecretTypeRow* row = getCon(kind);
  if (!row) return std::nullopt;
  return TowerFloorCon::getImgPath() + row->imgName;
}

// The two empty answers differ: nullopt means there is no icon, while an empty string for ERK_Item
// tells the caller to draw the item's own icon. Testing only for a value would treat the empty
// string as a path.
std::optional<std::string> getEncIconPath(int resourceKind) {
  switch (resourceKind) {
    case ERK_Coin:
    case ERK_SkillP: return "res/common/texture/coin.png";
    case ERK_Gold: return "res/common/texture/gold.png";
    case ERK_Vit: return "res/common/texture/vit.png";
    case ERK_Item: return std::string{};
    case ERK_Exp: return "res/common/texture/EXP.png";
    case ERK_TqMedal: return "res/common/texture/TqMedal.png";
    case ERK_FWMedal:
    case ERK_UnionMedal: return "res/common/texture/FWMedal.png";
    case ERK_SunMoney: return "res/common/texture/SunMoney.png";
    case ERK_MagicStone: return "res/common/texture/ladder_coin.png";
    case ERK_VipExp: return "res/common/texture/head/goods/65001.jpg";
    case ERK_HeroChip: return "res/common/texture/heroclip_coin.png";
    case ERK_BSoul: return "res/common/texture/zhanhun.png";
    case ERK_AlCoin: return "res/common/texture/wushuang.png";
    case ERK_SkyCoin: return "res/common/texture/sky.png";
    default: return std::nullopt;  // a hero, plunder energy or an unknown kind
  }
}

// itemId matters only for ERK_Item. An item without a goods row gives an empty string, whereas a
// resource kind without a name gives nullopt.
std::optional<std::string> getEncName(int resourceKind, int itemId) {
  switch (resourceKind) {
    case ERK_Exp: return "团队经验";  // the tower's own caption for the team's experience
    case ERK_Item: {
      const props::GoodsRow* row = props::goodsprop().rowOf(itemId);
      return row ? row->Name.pick() : std::string{};
    }
    default: {
      // The name comes back as a view and is copied into a string, so the caller owns what it
      // gets.
      const std::optional<std::string_view> name = ERK_CN_NAME(resourceKind);
      return name ? std::optional<std::string>(std::string(*name)) : std::nullopt;
    }
  }
}

}  // namespace orv::app::TowerSecretTypeCon
