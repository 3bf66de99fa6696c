#include "app/ScreenFactories.h"

#include <climits>
#include <memory>
#include <optional>

#include "app/MenuM.h"
#include "app/common/ClientConstants.h"
#include "app/models/BagM.h"
#include "app/models/HeroM.h"
#include "app/uitab/ChptSelect/UIChptSelectController.h"
#include "app/uitab/achievement/achiController.h"
#include "app/uitab/activity/UIActivityController.h"
#include "app/uitab/altar/UIAltarController.h"
#include "app/uitab/altar/discountShop/UIDiscountShopController.h"
#include "app/uitab/altar/heroCard/UIHeroCardController.h"
#include "app/uitab/altar/moneytree/UIMoneyTreeController.h"
#include "app/uitab/arena/ArenaSubPanels.h"
#include "app/uitab/arena/UIArena.h"
#include "app/uitab/arena/arenaRankScreen.h"
#include "app/uitab/arena/arenaRecordScreen.h"
#include "app/uitab/arena/arenaRuleScreen.h"
#include "app/uitab/arena/winWithRankUp.h"
#include "app/uitab/arenaEntrance/uiArenaEntranceController.h"
#include "app/uitab/awaken/UIAwakenController.h"
#include "app/uitab/bag/UIBag.h"
#include "app/uitab/bag/goodsCompose/compose.h"
#include "app/uitab/bag/goodsInfo/BagForgePage.h"
#include "app/uitab/bag/useGoods/useGoods.h"
#include "app/uitab/battleReadyNew/UIBattleReadyControllerNew.h"
#include "app/uitab/battleReadyNew/readyScreenEntries.h"
#include "app/uitab/battleSettlement/UIChapterSettlementController.h"
#include "app/uitab/chat/UIChatMenuController.h"
#include "app/uitab/chatPanel/UIChatController.h"
#include "app/uitab/climbTower/UIClimbTowerController.h"
#include "app/uitab/common/MenuBars.h"
#include "app/uitab/dpsResult/UIDpsResultController.h"
#include "app/uitab/escort/UIEscortController.h"
#include "app/uitab/escort/playerInfo/escortRobLimit.h"
#include "app/uitab/evil/uiEvilController.h"
#include "app/uitab/freePK/uiFreePK.h"
#include "app/uitab/friend/uiFriendController.h"
#include "app/uitab/goodsInformation/UIGoodsInfo.h"
#include "app/uitab/goodsSource/UIGoodsSource.h"
#include "app/uitab/handbook/UIHandBookController.h"
#include "app/uitab/headAttr/UIHeadAttrController.h"
#include "app/uitab/heroAttr/heroEquipSelector/compare/EquipCompare.h"
#include "app/uitab/heroAttr/heroEquipSelector/cultivate/EquipComMain.h"
#include "app/uitab/heroEquip/UIHeroEquipController.h"
#include "app/uitab/heroPanel/UIHeroPanelController.h"
#include "app/uitab/ladder/UILadderController.h"
#include "app/uitab/lineup/ui/lineupController.h"
#include "app/uitab/login/noticePanel/noticePanel.h"
#include "app/uitab/mail/UIMailController.h"
#include "app/uitab/maincity/UIMainCityController.h"
#include "app/uitab/maincity/UIResMenuController.h"
#include "app/uitab/mainmenu/UIMainMenuController.h"
#include "app/uitab/mine/UIMineController.h"
#include "app/uitab/privateShop/uiPrivateShopController.h"
#include "app/uitab/rankList/UIRankListController.h"
#include "app/uitab/speIns/speInsScreenEntries.h"
#include "app/uitab/talent/UITalentController.h"
#include "app/uitab/task/UITaskController.h"
#include "app/uitab/vip/UIVipController.h"
#include "app/uitab/vip/uiTouchGold.h"
#include "app/uitab/worldBoss/UIWorldBossController.h"
#include "app/uitab/worldBoss/worldBossRankController.h"
#include "app/uitab/wushuang/UISkyController.h"
#include "app/uitab/wushuang/UIWushuangController.h"
#include "app/uitab/wushuang/UIWushuangLineupController.h"

namespace orv::app {
namespace {

using Args = nlohmann::json;
namespace L = screen_layout;
namespace E = menu_entry;
constexpr ScreenPlace Own = ScreenPlace::OwnLayer;
constexpr ScreenPlace City = ScreenPlace::MainCity;
constexpr ScreenPlace Bar = ScreenPlace::Bar;
constexpr ScreenPlace Popup = ScreenPlace::Popup;

// A screen whose controller takes no argument.
template <class Controller>
UIControllerPtr plain(const Args&) {
  return std::make_shared<Controller>();
}

// ---- the screens that read their arguments ----

UIControllerPtr mainMenuScreen(const Args& a) {
  bool fromMainMenu = a.is_array() && a.size() > 0 && a[0].is_boolean() && a[0].get<bool>();
  bool fromMainCity = a.is_array() && a.size() > 1 && a[1].is_boolean() && a[1].get<bool>();
  return std::make_shared<UIMainMenuController>(fromMainMenu, fromMainCity);
}

// The chat screen: its optional parameter table is the first argument.
UIControllerPtr chatScreen(const Args& a) {
  return std::make_shared<UIChatController>(a.is_array() && !a.empty() ? a[0] : nlohmann::json());
}

// The friends screen: the start parameter ({startType "search"}, or none) first.
UIControllerPtr friendScreen(const Args& a) {
  return std::make_shared<uiFriendController>(a.is_array() && !a.empty() ? a[0] : nlohmann::json());
}

// The PvP hall: its model (1 ladder, 2 arena) first; none is the ladder.
UIControllerPtr pvpHallScreen(const Args& a) {
  int model = UILadderController::kLadder;
  if (a.is_array() && !a.empty() && a[0].is_number_integer()) {
    // Another model is logged by the hall, which then opens the ladder.
    const auto v = a[0].get<int64_t>();
    model = v >= INT_MIN && v <= INT_MAX ? static_cast<int>(v) : 0;
  }
  return std::make_shared<UILadderController>(model);
}

// The campaign's pre-battle screen: [instance id, sub-stage, the goods id looked for (optional)];
// the instance itself comes from InsM, which the opener told first.
UIControllerPtr battleReadyScreen(const Args& a) {
  int64_t goods = 0;
  if (a.is_array() && a.size() > 2 && a[2].is_number_integer()) goods = a[2].get<int64_t>();
  return std::make_shared<UIBattleReadyControllerNew>(goods);
}

// The campaign's chapter map: its optional parameter table is the first argument.
UIControllerPtr chapterMapScreen(const Args& a) {
  return std::make_shared<UIChptSelectController>(a.is_array() && !a.empty() ? a[0] : nlohmann::json());
}

// The hero roster: [options]; {isTask: true} switches the menu bar's task entry off.
UIControllerPtr heroPanelScreen(const Args& a) {
  const nlohmann::json* o = a.is_array() && !a.empty() && a[0].is_object() ? &a[0] : nullptr;
  const bool isTask = o && o->contains("isTask") && (*o)["isTask"].is_boolean() && (*o)["isTask"].get<bool>();
  return std::make_shared<UIHeroPanelController>(isTask);
}

// The line-up screen: [mode, limit data ({sex} of a special trial, the
// escort robbery's target, or null)].
UIControllerPtr lineupScreen(const Args& a) {
  if (!a.is_array() || a.empty() || !a[0].is_number_integer()) return nullptr;
  LineupLimit limit;
  if (a.size() > 1)
    if (auto rob = escortUi::readRobLimit(a[1])) limit = std::move(*rob);
  if (a.size() > 1 && a[1].is_object() && a[1].contains("sex") && a[1]["sex"].is_number_integer())
    limit.sex = a[1]["sex"].get<int>();
  return std::make_shared<lineupController>(a[0].get<int>(), limit);
}

// The VIP privileges (page 1) and the recharge offers (page 2), read-only.
UIControllerPtr vipScreen(const Args& a) {
  const int page = a.is_array() && !a.empty() && a[0].is_number_integer() ? a[0].get<int>() : 1;
  return std::make_shared<UIVipController>(page);
}

// The awakening screen: the hero to show first (optional) is the first argument.
UIControllerPtr awakenScreen(const Args& a) {
  std::optional<int> hero;
  if (a.is_array() && !a.empty() && a[0].is_number_integer()) {
    const int64_t id = a[0].get<int64_t>();
    if (id > 0 && id <= INT32_MAX) hero = static_cast<int>(id);
  }
  return std::make_shared<UIAwakenController>(hero);
}

// The leaderboards: [] categories, [true, chapter] one union chapter's
// damage board, [false, null, 2] the recharge boards.
UIControllerPtr rankListScreen(const Args& a) {
  const bool fromUnion = a.is_array() && !a.empty() && a[0].is_boolean() && a[0].get<bool>();
  std::optional<int64_t> chapter;
  if (a.is_array() && a.size() > 1 && a[1].is_number_integer()) chapter = a[1].get<int64_t>();
  int rtype = UIRankListController::kCategories;
  if (a.is_array() && a.size() > 2 && a[2].is_number_integer() &&
      a[2].get<int64_t>() == UIRankListController::kRecharge)
    rtype = UIRankListController::kRecharge;
  return std::make_shared<UIRankListController>(fromUnion, chapter, rtype);
}

// The series arenas' line-up: {"sky": true} for the sky arena's line-ups.
UIControllerPtr wushuangLineupScreen(const Args& a) {
  const nlohmann::json* o = a.is_array() && !a.empty() && a[0].is_object() ? &a[0] : nullptr;
  const bool sky = o && o->contains("sky") && (*o)["sky"].is_boolean() && (*o)["sky"].get<bool>();
  return std::make_shared<UIWushuangLineupController>(sky);
}

// The merchant's screen: the router names the soul branch by its own
// SHOP_HEROCHIP, the screen by the server's shop type.
UIControllerPtr privateShopScreen(const Args& a) {
  const nlohmann::json arg = a.is_array() && !a.empty() ? a[0] : nlohmann::json();
  std::optional<int> type = priShop::shopTypeOf(arg, SHOP_HEROCHIP);
  if (!type) logError("privateShop: the shop type %s names no shop; the merchant's opens", arg.dump().c_str());
  return std::make_shared<priShop::uiPrivateShopController>(type);
}

// ---- the pop-ups ----

// A pop-up's first argument as a goods id; absent when it is not a whole number.
std::optional<int64_t> firstId(const Args& a) {
  if (!a.is_array() || a.empty() || !a[0].is_number_integer()) return std::nullopt;
  return a[0].get<int64_t>();
}

// The goods the bag holds under `id`, or a fresh one of that id (a dialog may
// open on goods the player has none of).
std::shared_ptr<Goods> heldOrNew(int64_t id) {
  std::shared_ptr<Goods> held = BagM ? BagM->getObjById(id) : nullptr;
  return held ? held : Bag::newObj(id);
}

// The coin exchange over the opening screen (the main city without one).
engine::NodePtr touchGoldPopup(UIControl* parent, const Args&) {
  std::weak_ptr<UIControl> owner;
  if (parent) owner = std::static_pointer_cast<UIControl>(parent->ptr());
  return uiTouchGold::create(std::move(owner));
}

// The experience-book dialog over a screen: the book's goods id is the first argument.
engine::NodePtr useGoodsPopup(UIControl* parent, const Args& a) {
  const auto id = firstId(a);
  if (!parent || !id) return nullptr;
  return useGoods::create(heldOrNew(*id), std::static_pointer_cast<UIControl>(parent->ptr()));
}

// The notice that the account left the game: its kind is the first argument.
engine::NodePtr kickOutPopup(UIControl*, const Args& a) {
  const int kind = a.is_array() && !a.empty() && a[0].is_number_integer() ? a[0].get<int>() : 0;
  return noticePanel::create<noticeLeaveGame>(kind);
}

// An item's information and its ways to obtain: the goods id first; the
// information takes the opener's sound key second, the ways to obtain the
// hero a hero shard is wanted for.
engine::NodePtr goodsInfoPopup(UIControl* parent, const Args& a) {
  const auto id = firstId(a);
  if (!id) return nullptr;
  const std::string sound = a.size() > 1 && a[1].is_string() ? a[1].get<std::string>() : std::string();
  return UIGoodsInfo::create(*id, parent, sound);
}

engine::NodePtr goodsSourcePopup(UIControl* parent, const Args& a) {
  const auto id = firstId(a);
  if (!id) return nullptr;
  std::optional<int> hero;
  if (a.size() > 1 && a[1].is_number_integer()) hero = a[1].get<int>();
  return UIGoodsSource::create(*id, parent, nullptr, hero);
}

// The bag's compose dialog over a screen: the material's goods id is the first argument.
engine::NodePtr goodsComposePopup(UIControl* parent, const Args& a) {
  const auto id = firstId(a);
  if (!parent || !id) return nullptr;
  return compose::create(heldOrNew(*id), std::static_pointer_cast<UIControl>(parent->ptr()));
}

// The compose page of an equipment item over a bag screen: the product's goods id first.
engine::NodePtr equipComposePopup(UIControl* parent, const Args& a) {
  const auto id = firstId(a);
  if (!parent || !id) return nullptr;
  return bagForge::openPage(std::static_pointer_cast<UIControl>(parent->ptr()), *id);
}

template <class Screen>
std::unique_ptr<ArenaSubScreen> arenaSubScreen(UIArena& owner) {
  auto screen = std::make_unique<Screen>();
  screen->init(owner);
  return screen;
}

// The arena screen's record, leaderboard and rules panels and its rank-up
// pop-up after a won fight.
void installArenaScreenHooks() {
  ArenaScreenHooks& hooks = arenaScreenHooks();
  hooks.makeSubScreen = [](ArenaSubKind kind, UIArena& owner) -> std::unique_ptr<ArenaSubScreen> {
    switch (kind) {
      case ArenaSubKind::Record: return arenaSubScreen<arenaRecordScreen>(owner);
      case ArenaSubKind::Rank: return arenaSubScreen<arenaRankScreen>(owner);
      case ArenaSubKind::Rules: return arenaSubScreen<arenaRuleScreen>(owner);
    }
    return nullptr;
  };
  hooks.showWinPopup = [](UIArena& owner) { showArenaWinPopup(owner); };
}

}  // namespace

const std::vector<ScreenRow>& screenTable() {
  // A row without a factory is a feature this build has no screen for (the
  // router tells the player it is not open yet), or the login screen, whose
  // controller holds the application and is registered by it.
  static const std::vector<ScreenRow> rows = {
      // entry, layout, screen name, place, gate, the feature's text in the locked toast, factory
      {E::Login, L::Login, Menu::kLoginName, Own, 0, nullptr},
      {E::MainCity, L::MainCity, Menu::kMainCityName, Own, 0, nullptr, plain<UIMainCityController>},
      {E::ResMenu, L::ResMenu, menu_bar::kResName, Bar, 0, nullptr, plain<UIResMenuController>},
      {E::MainMenu, L::MainMenu, menu_bar::kMainName, Bar, 0, nullptr, mainMenuScreen},
      {E::ChatMenu, L::ChatMenu, menu_bar::kChatName, Bar, 0, nullptr, plain<UIChatMenuController>},
      {E::ClimbTower, L::ClimbTower, "uiClimbTower", Own, OSTREL_OPEN, "遗迹秘境", plain<UIClimbTowerController>},
      {E::TouchGold, nullptr, nullptr, Popup, TOUCHGOLD_OPEN, "点金之手", nullptr, touchGoldPopup},
      {E::FreePK, L::FreePK, "uiFreePK", Own, LADDER_OPEN, "自由PK", plain<uiFreePK>},
      // The escort screen reads everything from the escort model and the server.
      {E::Escort, L::Escort, "UIEscortController", Own, ESCORT_OPEN, "神石护送", plain<escortUi::UIEscortController>},
      // The talent donation is a page of the bag-like screens.
      {E::Donate, L::Bag, "uiDonate", Own, TALENT_OPEN, "天赋研究院"},
      {E::Arena, L::Arena, "UIArena", Own, EBK_Arena, "竞技场", plain<UIArena>},
      // The PvP hub behind the main city's arena entry.
      {E::ArenaEntrance, L::SpeIns, "uiArenaEntranceController", Own, EBK_Arena, "竞技场",
       plain<uiArenaEntranceController>},
      // The ladder model's gate; the arena model takes the arena's row.
      {E::PvpHall, L::PvpHall, "UILadderController", Own, LADDER_OPEN, "自由PK", pvpHallScreen},
      // Only the common shop is gated (the router asks for the gate by type).
      {E::Shop, L::Shop, "uiShop", Own, SHOP_OPEN, "商店"},
      {E::Union, L::Union, "uiUnion", Own, EBK_Union, "公会"},
      // The challenge realm and the trial ground.
      {E::SpeIns, L::SpeIns, "uiSpeInsController", Own, MID_SPEINS_OPEN, "挑战之境", midSpeInsScreen},
      {E::LifeStream, L::SpeIns, "uiLifeStreamController", Own, SPEINS_OPEN, "试炼之地", lifeStreamScreen},
      // The underground mines rebuild everything from the mine model.
      {E::Mine, L::Mine, "uiMine", Own, MINE_OPEN, "地下矿穴", plain<mineUi::UIMineController>},
      // [activity type to select first or null, tab "normal", "reward" or "recharge" or null].
      {E::Activity, L::Activity, "uiActivity", Own, 0, nullptr, activityUi::UIActivityController::fromRouterArgs},
      {E::Friend, L::Friend, "uiFriend", Own, 0, nullptr, friendScreen},
      {E::Awaken, L::Awaken, "uiAwaken", Own, 0, nullptr, awakenScreen},
      {E::ChapterMap, L::ChapterMap, "uiChptSelect", Own, 0, nullptr, chapterMapScreen},
      {E::RankList, L::RankList, "uiRankList", Own, 0, nullptr, rankListScreen},
      // The invasion list is read from the invasion model.
      {E::Evil, L::Evil, "uiEvil", Own, 0, nullptr, plain<evilUi::uiEvilController>},
      {E::Chat, L::Chat, "uiChat", Own, 0, nullptr, chatScreen},
      {E::Vip, L::Vip, "uiVip", Own, 0, nullptr, vipScreen},
      {E::Bag, L::Bag, "uiBag", Own, 0, nullptr, plain<UIBag>},
      {E::HeroPanel, L::HeroPanel, "uiHeroPanel", Own, 0, nullptr, heroPanelScreen},
      // The talent tree and its reset: [params], params {goDonate} or none.
      {E::Talent, L::Talent, "uiTalent", Own, 0, nullptr, UITalentController::fromRouterArgs},
      {E::Lineup, L::Lineup, "uiLineup", Own, 0, nullptr, lineupScreen},
      // The equipment of one slot: [{HeroID, Pos}]; a hero not owned or a slot outside 1-6 opens nothing.
      {E::HeroEquip, L::HeroEquip, "uiHeroEquip", Own, 0, nullptr, UIHeroEquipController::fromRouterArgs},
      // The player's profile.
      {E::HeadAttr, L::HeadAttr, "uiHeadAtrr", Own, 0, nullptr, plain<UIHeadAttrController>},
      // The catalogue of equipment, gems and heroes.
      {E::HandBook, L::HandBook, "uiHandBook", Own, 0, nullptr, plain<UIHandBookController>},
      // The summoning altar; its soul panel follows the server's reply.
      {E::Altar, L::Altar, "uiAltar", Own, 0, nullptr, plain<altar::UIAltarController>},
      {E::UnionShop, L::Shop, "uiShop", Own, 0, nullptr},
      // The discount shop reads its sales from the activity model.
      {E::DiscountShop, L::Shop, "uiShop", Own, 0, nullptr, plain<discountShop::UIDiscountShopController>},
      {E::AreaShop, L::Shop, "uiShop", Own, 0, nullptr},
      {E::Mail, L::Mail, "uiMail", City, 0, nullptr, plain<UIMailController>},
      {E::Task, L::Task, "uiTaskController", Own, 0, nullptr, plain<UITaskController>},
      {E::BattleReady, L::BattleReady, "UIBattleReadyControllerNew", Own, 0, nullptr, battleReadyScreen},
      {E::PrivateShop, L::PrivateShop, "uiPrivateShopController", Own, 0, nullptr, privateShopScreen},
      // The achievement monument.
      {E::Achievement, L::Achievement, "uiAchievement", Own, 0, nullptr, plain<achiController>},
      {E::ReBorn, L::ReBorn, "uiReBorn", Own, 0, nullptr},
      // The card-flip hero draw: [{"ActivityType", "ActivityID"}]; one naming no running draw opens nothing.
      {E::HeroCard, L::HeroCard, "uiHeroCard", Own, 0, nullptr, altar::UIHeroCardController::fromRouterArgs},
      {E::WorldBossRank, L::WorldBossRank, "uiWorldBossRank", Own, 0, nullptr, plain<worldBossRankController>},
      {E::WorldBoss, L::WorldBoss, "UIWorldBossController", Own, 0, nullptr, plain<UIWorldBossController>},
      // The money tree: [{ActivityType, ...}] names its activity; one naming none opens nothing.
      {E::MoneyTree, L::MoneyTree, "uiMoneyTree", Own, 0, nullptr, moneytree::UIMoneyTreeController::fromRouterArgs},
      {E::Wushuang, L::Wushuang, "uiWushuang", Own, 0, nullptr, plain<UIWushuangController>},
      {E::WushuangLineup, L::WushuangLineup, "uiWushuangLineup", Own, 0, nullptr, wushuangLineupScreen},
      // The sky arena shares the series arenas' layout.
      {E::Sky, L::Wushuang, "uiSky", Own, 0, nullptr, plain<UISkyController>},
      {E::ClanWar, L::ClanWar, "uiClanWar", Own, 0, nullptr},
      // The damage statistics after a battle.
      {E::DpsResult, L::DpsResult, "uiDpsResult", Own, 0, nullptr, UIDpsResultController::fromRouterArgs},
      // The pre-battle screens of the invasion's stages, the special and the union instances.
      {E::EvilBattleReady, L::BattleReady, "UIEvilBattleReadyController", Own, 0, nullptr, evilBattleReadyScreen},
      {E::SpeInsBattleReady, L::BattleReady, "UISpeInsBattleReadyControllerNew", Own, 0, nullptr,
       speInsBattleReadyScreen},
      {E::UnionInsBattleReady, L::BattleReady, "UIUnionInsBattleReady", Own, 0, nullptr, unionInsBattleReadyScreen},
      {E::KickOutNotice, nullptr, nullptr, Popup, 0, nullptr, nullptr, kickOutPopup},
      {E::GoodsInfo, nullptr, nullptr, Popup, 0, nullptr, nullptr, goodsInfoPopup},
      {E::GoodsSource, nullptr, nullptr, Popup, 0, nullptr, nullptr, goodsSourcePopup},
      {E::GoodsCompose, nullptr, nullptr, Popup, 0, nullptr, nullptr, goodsComposePopup},
      {E::UseGoods, nullptr, nullptr, Popup, 0, nullptr, nullptr, useGoodsPopup},
      {E::EquipCompose, nullptr, nullptr, Popup, 0, nullptr, nullptr, equipComposePopup},
  };
  return rows;
}

void registerScreenFactories(Menu& menu) {
  installArenaScreenHooks();
  for (const ScreenRow& row : screenTable()) menu.addScreen(row);
  // The battle result screens the battle-over router opens.
  registerSettlementScreens();
  // The comparison popup of the kit's equipment sheets and previews.
  installEquipCompare();
  menu.hooks().awakenableHeroCount = [] { return HeroM ? HeroM->getAwakenHeroLst().size() : size_t{0}; };
  // The world boss's closed window: the refusal the router asks first.
  menu.hooks().worldBossRefusal = [] { return UIWorldBossController::closedRefusal(); };
}

}  // namespace orv::app
