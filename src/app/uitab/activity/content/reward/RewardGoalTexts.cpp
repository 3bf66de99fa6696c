/*
 * Composes the texts of a goal row as coloured segments. rewardGoalLine() picks the wording by
 * goal type, with chapterLine() and heroColourName() decoding the targets that pack two facts into
 * one number. rewardLine() joins the name found by rewardName() with the count. Whatever cannot be
 * described comes back empty, and ContentRewardItem::addDescInfo() skips such a line.
 */
#include "app/uitab/activity/content/reward/RewardGoalTexts.h"

#include <cstdint>

#include "app/common/ClientConstants.h"
#include "app/common/LangM.h"
#include "app/common/LuaDefine.h"
#include "app/config/BuildConfig.h"
#include "app/models/BagM.h"
#include "app/models/activity/ActivityFields.h"
#include "app/models/goods/Goods.h"
#include "app/models/goods/ResInfo.h"
#include "app/props/heroprop.h"
#include "app/uitab/activity/content/claimList/ClaimListTexts.h"

namespace orv::app::activityUi {

namespace {

const engine::Color3B kWhite = engine::Color3B::white();

TitleSegment caption(const std::string& text) { return {text, kGoalCyan}; }
TitleSegment number(const std::string& text) { return {text, kGoalYellow}; }
// A target as it reads: whole numbers plain, anything else in cents.
std::string targetText(double v) { return claimAmountText(v); }

struct HeroColour {
  const char* name;
  engine::Color3B color;
};
// The order is the encoding: heroColourName() reads entry colour - 1, so 1 is the first entry and
// 6 the last. The names are keys for the text table, not the final text.
constexpr HeroColour kHeroColours[] = {
    {"白色", {255, 255, 255}}, {"绿色", {99, 239, 61}},  {"蓝色", {0, 255, 255}},
    {"紫色", {233, 80, 227}},  {"橙色", {244, 161, 71}}, {"红色", {255, 10, 10}},
};

std::vector<TitleSegment> chapterLine(double p1) {
  const int64_t code = activitySaturate(p1);
  const bool elite = code >= luaDefine::ELITE_BASE_ID;
  // A heroic code is the base plus the chapter: base + 3 gives chapter 3, and a plain 3 stays 3.
  const std::string chapter = std::to_string(code % luaDefine::ELITE_BASE_ID);
  // The English word order differs, with the difficulty after the chapter, so each language has
  // its own list of segments.
  if (config().isEnglish())
    return {{"Clear Chapter ", kWhite},
            number(chapter),
            caption(" ("),
            elite ? TitleSegment{"Heroic mode", kGoalMagenta} : TitleSegment{"Normal mode", kGoalGreen},
            caption(")")};
  return {caption("通关"), elite ? TitleSegment{"英雄难度", kGoalMagenta} : TitleSegment{"普通难度", kGoalGreen},
          caption("战役第 "), number(chapter), caption(" 章")};
}

}  // namespace

TitleSegment heroColourName(double p1) {
  const int64_t code = activitySaturate(p1);
  // 42 splits into colour 4 and plus 2 and reads "紫色+2" in purple; 40 has no suffix. 75 has no
  // entry in the table and reads "7+5" in white.
  const int64_t colour = code / 10, plus = code % 10;
  const std::string suffix = plus != 0 ? "+" + std::to_string(plus) : "";
  if (colour >= 1 && colour <= 6) {
    const HeroColour& c = kHeroColours[colour - 1];
    return {getLangTxt(c.name) + suffix, c.color};
  }
  return {std::to_string(colour) + suffix, kWhite};
}

// For the two hero goals p1 is the quality or star count and p2 the number of heroes, so p2 is
// written first. The other types use p1 alone.
std::vector<TitleSegment> rewardGoalLine(int64_t type, double p1, double p2) {
  switch (type) {
    case luaDefine::ACT_Ins_Chapter: return chapterLine(p1);
    case luaDefine::ACT_PlayerLvl_Risen:
      return {caption(getLangTxt("战队等级达到")), number(targetText(p1)), caption(getLangTxt("级"))};
    case luaDefine::ACT_TeamPower: return {caption(getLangTxt("所有英雄总战力达到 ")), number(targetText(p1))};
    case luaDefine::ACT_Hero_Color:
      return {caption(getLangTxt("拥有")), number(targetText(p2)), caption(getLangTxt("个 ")), heroColourName(p1),
              caption(getLangTxt(" 品质的英雄"))};
    case luaDefine::ACT_Hero_Star: {
      const std::string star = config().ORVANE_LANGUAGE == "cn" ? "星" : "-star";
      return {caption(getLangTxt("同时拥有")), number(targetText(p2)), caption(getLangTxt("个 ")),
              number(targetText(p1) + star), caption(getLangTxt(" 的英雄"))};
    }
    case luaDefine::ACT_Arena_Rank: return {caption(getLangTxt("竞技场最高排名到 ")), number(targetText(p1))};
    case luaDefine::ACT_GetTowerBox:
      return {caption(getLangTxt("开启遗迹秘境魔王宝箱 ")), number(targetText(p1)), caption(getLangTxt(" 次"))};
    default: return {};
  }
}

std::string rewardName(const EncRecord& rec) {
  if (rec.ID == ERK_Hero) {
    // The range is checked before the cast, since an id beyond 32 bits would be cut down to a
    // different number and could name the wrong hero.
    const props::HeroRow* row =
        rec.Param2 > 0 && rec.Param2 <= INT32_MAX ? props::heroprop().getProp(static_cast<int>(rec.Param2)) : nullptr;
    return row ? row->Name.pick() : std::string();
  }
  if (rec.ID == ERK_Item) {
    // The bag is asked first; an item it does not give is built from its id just to read the name,
    // so a reward the player does not own is named too.
    std::shared_ptr<Goods> goods = BagM ? BagM->getObjById(rec.Param2) : nullptr;
    if (!goods) goods = Bag::newObj(rec.Param2);
    return goods ? goods->getName() : std::string();
  }
  // The resource's name through the text table, so that each build reads
  // its own language.
  const std::optional<ResInfo> res = resInfoOfKind(rec.ID);
  return res ? res->name : std::string();
}

std::vector<TitleSegment> rewardLine(const std::optional<EncRecord>& first) {
  // Tested before the name lookup, which needs a record to read.
  if (!first || first->Param1 <= 0) return {};
  const std::string name = rewardName(*first);
  if (name.empty()) return {};
  return {{getLangTxt("奖励") + ": ", kWhite}, number(name + " x " + std::to_string(first->Param1))};
}

}  // namespace orv::app::activityUi
