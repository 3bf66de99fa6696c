/*
 * Maps a hero's source code to its text and to the screen, activity or dialog it leads to. runGo
 * is the entry: it picks the destination by code, and the helpers test the conditions and show a
 * toast or dialog when one fails. The screen is reached only through the GoContext, whose
 * callbacks may be empty and whose screen may be gone, so the helpers test them before use.
 * Levels, union and campaign progress are read from the global models at the time of the tap.
 */
#include "app/uitab/activity/content/wantedHero/WantedHeroGo.h"

#include <nlohmann/json.hpp>
#include <optional>

#include "app/MenuM.h"
#include "app/UIControl.h"
#include "app/common/ClientConstants.h"
#include "app/common/LangM.h"
#include "app/common/LuaDefine.h"
#include "app/config/BuildConfig.h"
#include "app/models/Player.h"
#include "app/models/instance/InsM.h"
#include "app/models/privateShop/priShopM.h"
#include "app/models/union/UnionM.h"
#include "app/props/altarbaseprop.h"
#include "app/props/buildopenprop.h"
#include "app/props/instancechapterprop.h"
#include "app/uitab/costDialongBox/vip/costVipDB.h"
#include "app/uitab/onLineGift/uiFirstRecharge.h"
#include "base/Log.h"

namespace orv::app::activityUi::wantedHero {

namespace {

// Ties a source code to the key of its unlock row and to the words of its locked toast. shopOpen
// refuses a code that is not in the table below.
struct LockedShop {
  int64_t code;
  int featureKey;
  const char* cn;  // the shop's name in the Chinese sentence
  const char* en;  // the English words before the level
};

constexpr LockedShop kLockedShops[] = {
    {kArenaShop, ARENA_OPEN, "竞技场商店", "Arena Shop Unlock at Lv."},
    {kRelicShop, OSTREL_OPEN, "遗迹秘境商店", "Relic Shop Unlock at Lv."},
    {kUnionShop, SHOP_UNION_OPEN, "公会商店", "Guild Shop Unlock at Lv."},
    {kSoulShop, SHOP_HEROCHIP_OPEN, "灵魂分店", "Soul Shop Unlock at Lv."},
};

const LockedShop* lockedShop(int64_t code) {
  for (const LockedShop& s : kLockedShops)
    if (s.code == code) return &s;
  return nullptr;
}

// Without a player the lowest levels are assumed, 1 for the team and 0 for VIP.
int teamLevel() { return Player ? Player->getLvl() : 1; }
int64_t vipLevel() { return Player ? Player->getVipLvl() : 0; }

void toast(const GoContext& ctx, const std::string& text) {
  if (ctx.toast) ctx.toast(text);
}

// True when the team level reaches the shop's unlock level; otherwise the
// locked toast. A feature without an unlock row stays locked (logged).
bool shopOpen(int64_t code, const GoContext& ctx) {
  const LockedShop* shop = lockedShop(code);
  const props::BuildOpenRow* row = shop ? props::buildopenprop().getProp(shop->featureKey) : nullptr;
  if (!row) {
    logError("specific hero: source %lld has no unlock row; nothing opens", static_cast<long long>(code));
    return false;
  }
  // The unlock level itself is enough: with OpenLevel 20, level 20 passes and level 19 gets the
  // toast.
  if (teamLevel() >= row->OpenLevel) return true;
  toast(ctx, lockedShopText(code, row->OpenLevel));
  return false;
}

// Null once the screen is gone, since the context holds it weakly.
ScreenLayerPtr screenLayer(const GoContext& ctx) {
  auto s = ctx.screen.lock();
  return s ? s->getLayer() : nullptr;
}

// The callback's result is dropped, so runGo returns true even if no such activity could be
// selected.
void jump(const GoContext& ctx, int64_t actType) {
  if (ctx.jumpToActivity) ctx.jumpToActivity(actType);
}

// With a needed level of 5, VIP 5 opens the altar and VIP 4 gets the dialog. Only the dialog needs
// the screen's layer, so a missing screen does not stop the altar from opening.
void soulAltar(const GoContext& ctx) {
  const int need = props::altarbaseprop().getProp().SoulOpenVipLvl;
  if (vipLevel() >= need) {
    MenuM->clickAltar();
    return;
  }
  ScreenLayerPtr layer = screenLayer(ctx);
  if (!layer) {
    logError("specific hero: no activity screen to take the soul altar notice");
    return;
  }
  layer->addChild(JumpToSoulAltarNotEnough::create(need, ctx.screen));
}

}  // namespace

// The keys stand in the order of the code constants, one place lower: code 4 reads kKeys[3],
// "VIP4福利". A new code needs its key at the matching place and a higher upper bound.
const char* sourceTextKey(int64_t code) {
  static constexpr const char* kKeys[] = {"竞技场商店兑换", "遗迹秘境商店兑换", "每日签到", "VIP4福利",
                                          "VIP10福利",      "召唤祭坛",         "公会商店", "灵魂分店",
                                          "英雄战役",       "灵魂祭坛",         "首充活动", "VIP12福利"};
  return code >= 1 && code <= 12 ? kKeys[code - 1] : nullptr;
}

std::string sourceText(int64_t code) {
  const char* key = sourceTextKey(code);
  return key ? getLangTxt(key) : std::string();
}

// For the arena shop at level 20 the English text is "Arena Shop Unlock at Lv.20". A code that is
// not a locked shop gives an empty string.
std::string lockedShopText(int64_t code, int level) {
  const LockedShop* shop = lockedShop(code);
  if (!shop) return "";
  if (config().isEnglish()) return shop->en + std::to_string(level);
  return std::string(shop->cn) + "在战队等级" + std::to_string(level) + "级时候开放";
}

// True means the code is known, not that something opened: a locked shop shows its toast and still
// returns true. Without the router, known codes return false as well.
bool runGo(int64_t code, const GoContext& ctx) {
  if (!MenuM) {
    logError("specific hero: no router; source %lld opens nothing", static_cast<long long>(code));
    return false;
  }
  switch (code) {
    case kArenaShop:
      if (shopOpen(code, ctx)) MenuM->clickShop(nullptr, {{"type", SHOP_ARENA}});
      return true;
    case kRelicShop:
      if (shopOpen(code, ctx)) MenuM->clickShop(nullptr, {{"type", SHOP_CLIMB}});
      return true;
    case kDailySign: jump(ctx, luaDefine::ACT_Sign); return true;
    // The three VIP sources open the same activity; which level was meant is not passed on.
    case kVip4:
    case kVip10:
    case kVip12: jump(ctx, luaDefine::ACT_VipLvl); return true;
    case kAltar: MenuM->clickAltar(); return true;
    case kUnionShop:
      // The level is checked before the union, so a player who fails both sees only the level
      // toast. A union id of 0 counts as no union.
      if (!shopOpen(code, ctx)) return true;
      if (!UnionM || UnionM->getPerUnionID() == 0) {
        toast(ctx, getLangTxt("您尚未加入任何公会"));
        return true;
      }
      MenuM->clickUnionShop(screenLayer(ctx), SHOP_UNION);
      return true;
    case kSoulShop:
      if (!shopOpen(code, ctx)) return true;
      if (!priShopM || !priShopM->isOpen()) {
        toast(ctx, getLangTxt("神秘商人未到访"));
        return true;
      }
      MenuM->clickPrivateShop(SHOP_HEROCHIP);
      return true;
    case kHeroCampaign: {
      // No campaign model counts as nothing cleared. If endID(1) were 10, 9 cleared would show the
      // toast and 10 would open the hero campaign.
      const int cleared = InsM ? InsM->getNormalInsNum() : 0;
      if (cleared < props::instancechapterprop().endID(1)) {
        toast(ctx, getLangTxt("英雄本未开放"));
        return true;
      }
      MenuM->clickInstance(nullptr, {{"isHero", true}});
      return true;
    }
    case kSoulAltar: soulAltar(ctx); return true;
    case kFirstRecharge: uiFirstRecharge::create(); return true;
    default: return false;
  }
}

}  // namespace orv::app::activityUi::wantedHero
