/*
 * Builds the notices shown when a VIP level or a daily limit stops a feature. Most factories pass
 * vipNotice a function that writes the reason; it then adds the shared VIP footer, initialises the
 * dialog and sets its order. Their OK goes to the VIP screen through virtualSureEvent, so they
 * carry no callbacks. The two gift-bag dialogs at the end skip that path and remain ordinary
 * confirmations. Wording comes either from getLangTxt or, where word order differs, from separate
 * Chinese and English branches.
 */
#include "app/uitab/costDialongBox/vip/costVipDB.h"

#include "app/MenuM.h"
#include "app/common/ClientConstants.h"
#include "app/common/LangM.h"
#include "app/common/LangMarks.h"
#include "app/models/cost/CostM.h"
#include "app/props/vipopenfuncprop.h"
#include "app/uitab/common/prompt/textureProp.h"
#include "app/uitab/common/text/BaseLabel.h"
#include "app/uitab/common/text/RunAttr.h"
#include "app/uitab/common/uiBaseSuper/NineEnabledButton.h"
#include "engine/ui/Text.h"

namespace orv::app {
namespace {

std::string vipNum(int64_t n) { return std::to_string(n); }

// Makes a notice, lets `body` add its lines, then the footer and the frame.
std::shared_ptr<costVipDB> vipNotice(std::weak_ptr<UIControl> uiC, const std::function<void(costVipDB&)>& body) {
  auto d = engine::make<costVipDB>(nullptr, nullptr, std::move(uiC));
  body(*d);
  d->replenishText();
  d->virtualInit();
  d->setLocalZOrder(costVipDB::kZ);
  return d;
}

// The purchases-used-up notices: today's count in a language's own words,
// then the reason.
std::shared_ptr<costVipDB> usedUpNotice(std::weak_ptr<UIControl> uiC, int func, const char* cn, const char* en,
                                        const char* reason) {
  // Without CostM the notice still opens and reports 0 purchases.
  const int64_t n = CostM ? CostM->getNum(func) : 0;
  // The body runs inside vipNotice, before this function returns, so capturing the locals by
  // reference holds. Storing the body for later would break that.
  return vipNotice(std::move(uiC), [&](costVipDB& d) {
    // Every language but "cn" gets the English sentence. With n = 3 and the escort words it reads
    // "You have bought 3 escorts today".
    if (buildLanguageIs("cn")) {
      d.plain(cn);
      d.red(vipNum(n));
      d.plain("次");
    } else {
      d.plain("You have bought ");
      d.red(vipNum(n));
      d.plain(en);
    }
    // Only the reason is looked up with getLangTxt; cn and en are shown as passed.
    d.plainLine(getLangTxt(reason), true);
  });
}

}  // namespace

// Passes kLen on to ConfirmDB, which the union dialogs leave to its default.
costVipDB::costVipDB(std::function<void()> openFn, std::function<void()> closeFn, std::weak_ptr<UIControl> uiC)
    : ConfirmDB(std::move(openFn), std::move(closeFn), std::move(uiC), kLen) {}

// Call it after the reason, since it appends to whatever text is there. Only the first piece opens
// a paragraph; the other two continue its line.
void costVipDB::replenishText() {
  plainLine(getLangTxt("提升"), true);
  red(getLangTxt("VIP"));
  plain(getLangTxt("等级") + getLangTxt("可以获得更多权限"));
}

// The title is set after the base's init so that init cannot replace it; with no OK button the
// step is skipped.
void costVipDB::virtualInit() {
  baseDB::virtualInit();
  if (sBtn()) sBtn()->getOutlineTitle().setString(getLangTxt("查看特权"));
}

// Walks the text's children in order and keeps those that are BaseLabel. Images add nothing, and
// no separator marks a line change, so the lines run together.
std::string costVipDB::shownText() const {
  std::string s;
  for (const auto& placed : text().childs())
    if (auto* piece = dynamic_cast<const BaseLabel*>(placed.node.get())) s += piece->getString();
  return s;
}

// Acts on the end of a touch only, so one press opens the screen once. It runs no stored callback,
// and without MenuM it does nothing.
void costVipDB::virtualSureEvent(engine::ui::Widget&, engine::ui::TouchEventType eventType) {
  if (eventType == engine::ui::TouchEventType::Ended && MenuM) MenuM->clickVip(1);
}

// States the level needed for the soul altar, then that the player's is too low. The level is
// taken on trust from the caller; nothing here compares it.
std::shared_ptr<costVipDB> AlterBuyNum::create(int level, std::weak_ptr<UIControl> uiC) {
  return vipNotice(std::move(uiC), [&](costVipDB& d) {
    d.plain(getLangTxt("开启灵魂祭坛需要"));
    d.red(" VIP ");
    d.red(vipNum(level));
    d.plainLine(getLangTxt("您当前VIP等级不足"), false);
  });
}

// Gives the altar's level without the second line that AlterBuyNum adds. The sentence is split by
// language because Chinese puts a word between "VIP" and the number.
std::shared_ptr<costVipDB> JumpToSoulAltarNotEnough::create(int level, std::weak_ptr<UIControl> uiC) {
  return vipNotice(std::move(uiC), [&](costVipDB& d) {
    if (buildLanguageIs("cn")) {
      d.plain("解锁灵魂祭坛需要");
      d.red(getLangTxt("VIP"));
      d.plain("等级");
      d.red(vipNum(level));
    } else {
      d.plain("Reach ");
      d.red("VIP");
      d.red(vipNum(level));
      d.plain(" to unlock Altar");
    }
  });
}

std::shared_ptr<costVipDB> arenaBuyNum::create(int level, std::weak_ptr<UIControl> uiC) {
  return vipNotice(std::move(uiC), [&](costVipDB& d) {
    d.plain(getLangTxt("购买 1 次挑战次数需要"));
    d.red(" VIP ");
    d.red(vipNum(level));
  });
}

std::shared_ptr<costVipDB> costArenaCDMax::create(std::weak_ptr<UIControl> uiC) {
  // The level comes from the VIP function table, not from the caller, so the notice follows that
  // table when it changes.
  const int level = props::vipopenfuncprop().getVipLvl(EVF_ArenaCDReset);
  return vipNotice(std::move(uiC), [&](costVipDB& d) {
    d.plain(getLangTxt("立刻清除冷却CD需要"));
    d.red(getLangTxt("VIP") + vipNum(level));
    d.plain(getLangTxt("等级"));
    d.plainLine(getLangTxt("您当前的VIP等级不足"), false);
  });
}

// This and the next two notices differ only in the counter they read and their words; usedUpNotice
// does the rest.
std::shared_ptr<costVipDB> costEscortMax::create(std::weak_ptr<UIControl> uiC) {
  return usedUpNotice(std::move(uiC), EVF_BuyENum, "今日已购买护送", " escorts today", "可购买护送次数不足");
}

std::shared_ptr<costVipDB> costRobMax::create(std::weak_ptr<UIControl> uiC) {
  return usedUpNotice(std::move(uiC), EVF_BuyRobNum, "今日已购买打劫", " robberies today", "可购买打劫次数不足");
}

std::shared_ptr<costVipDB> costHellpBattleMax::create(std::weak_ptr<UIControl> uiC) {
  return usedUpNotice(std::move(uiC), EVF_HelpBattleNum, "今日已购买助战次数", " assists today",
                      "可购买助战次数不足");
}

// Does not use usedUpNotice because its English has another shape: "Bought stamina 3 times today"
// cannot follow the fixed "You have bought ".
std::shared_ptr<costVipDB> costVitMax::create(std::weak_ptr<UIControl> uiC) {
  const int64_t n = CostM ? CostM->getNum(EVF_BuyVit) : 0;
  return vipNotice(std::move(uiC), [&](costVipDB& d) {
    if (buildLanguageIs("cn")) {
      d.plain("今日已经购买体力");
      d.red(vipNum(n));
      d.plain("次");
    } else {
      d.plain("Bought stamina ");
      d.red(vipNum(n));
      d.plain(" times today");
    }
    d.plainLine(getLangTxt("可购买体力次数不足"), true);
  });
}

// Both numbers come from the caller rather than from CostM. With used = 2 and maximum = 2 the
// second line ends in "(2/2)".
std::shared_ptr<costVipDB> costResetHeroInxMax::create(int64_t used, int64_t maximum, std::weak_ptr<UIControl> uiC) {
  return vipNotice(std::move(uiC), [&](costVipDB& d) {
    d.plain(getLangTxt("今日已经重置该副本"));
    d.red(vipNum(used));
    d.plain(getLangTxt("次"));
    // Only English adds this word at the end; elsewhere the opening text stands alone.
    if (buildLanguageIs("en")) d.plain(" today");
    d.plainLine(getLangTxt("可重置次数不足") + " (" + vipNum(used) + "/" + vipNum(maximum) + ")", true);
  });
}

// value is a VIP level for type 1 and a count of resets for type 2, so type decides how it is
// worded.
std::shared_ptr<costVipDB> heroInsDB::create(int type, int64_t value, std::weak_ptr<UIControl> uiC) {
  return vipNotice(std::move(uiC), [&](costVipDB& d) {
    const bool cn = buildLanguageIs("cn");
    if (type == 1 && cn) {
      d.plain("重置英雄本需要");
      d.red(getLangTxt("VIP"));
      d.plain("等级");
      d.red(vipNum(value));
      d.plain("，当前等级不足。");
    } else if (type == 1) {
      d.plain("Reach ");
      d.red("VIP");
      d.red(vipNum(value));
      d.plain(" to reset Heroic Dungeons.");
    } else if (type == 2 && cn) {
      d.plain("今日已经重置英雄本");
      d.red(vipNum(value));
      d.plain("次，可重置英雄本次数不足。");
    } else if (type == 2) {
      d.plain("Reset Heroic Dungeons ");
      d.red(vipNum(value));
      d.plain(" times today");
      // English puts the shortage on its own line, while the Chinese branch joins it to the
      // count's run.
      d.plainLine("Not enough attempts.", false);
    }
  });
}

std::shared_ptr<costVipDB> skillBuyPoint::create(int, std::weak_ptr<UIControl> uiC) {
  return vipNotice(std::move(uiC), [](costVipDB& d) { d.plain(getLangTxt("可购买技能点次数不足")); });
}

// The type picks only the opening two lines. The level that follows is shared, so another type
// would show just the level and the footer.
std::shared_ptr<costVipDB> sweepVip::create(int type, int lvl, std::weak_ptr<UIControl> uiC) {
  return vipNotice(std::move(uiC), [&](costVipDB& d) {
    if (type == 1) {
      d.plain(getLangTxt("无法进行多次扫荡") + langMarks("！"));
      d.plainLine(getLangTxt("进行多次扫荡需要"), true);
    } else if (type == 2) {
      d.plain(getLangTxt("无法进行钻石扫荡") + langMarks("！"));
      d.plainLine(getLangTxt("进行钻石扫荡需要"), true);
    }
    d.red("VIP");
    d.red(vipNum(lvl));
    d.plain(getLangTxt("等级") + " ");
  });
}

// Made without vipNotice, so it has no VIP footer and its OK runs the callback set on it. diamonds
// is the amount still to be charged, already worked out by the caller.
std::shared_ptr<BuyVipBagLevelNotEnough> BuyVipBagLevelNotEnough::create(int64_t diamonds, int level,
                                                                         std::weak_ptr<UIControl> uiC) {
  auto d = engine::make<BuyVipBagLevelNotEnough>(nullptr, nullptr, std::move(uiC), kLen);
  const auto body = dbColor::kBodyBlue;
  d->addRun(getLangTxt("再充值"), body);
  d->addPrice(textureProp::gold, vipNum(diamonds));
  d->addRun(" " + getLangTxt("即可成为"), body);
  // The VIP mark is an image set into the line between two runs, so the level after it is written
  // as a bare number.
  ImageAttr vip;
  vip.path = "res/common/texture/VIP.png";
  d->text().addHorizontalImageItem(vip, std::nullopt);
  d->addRun(" " + vipNum(level), body, false, 27.0f);
  d->addLine(getLangTxt("是否前往充值") + langMarks("？"), body, 40.0f);
  d->virtualInit();
  d->setLocalZOrder(kZ);
  return d;
}

// Names the bag by its level and quotes no price. Unlike the notices above, it leaves its layer
// order to the caller.
std::shared_ptr<VipBagBuyDB> VipBagBuyDB::create(int level, std::weak_ptr<UIControl> uiC) {
  auto d = engine::make<VipBagBuyDB>(nullptr, nullptr, std::move(uiC), kLen);
  d->addRun(getLangTxt("将要购买") + " ", dbColor::kBody);
  d->addRun("VIP " + vipNum(level), dbColor::kRed);
  d->addRun(" " + getLangTxt("优惠礼包"), dbColor::kBody);
  d->addLine(getLangTxt("是否继续？"), dbColor::kBody, 40.0f);
  d->virtualInit();
  return d;
}

}  // namespace orv::app
