#include "app/ScreenFactories.h"

#include <climits>
#include <memory>
#include <optional>

#include "app/MenuM.h"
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

void registerScreenFactories(Menu& menu) {
  using Args = Menu::ScreenArgs;
  installArenaScreenHooks();
  menu.setController(menu_entry::MainCity, [](const Args&) { return std::make_shared<UIMainCityController>(); });
  menu.setController(menu_entry::ResMenu, [](const Args&) { return std::make_shared<UIResMenuController>(); });
  menu.setController(menu_entry::MainMenu, [](const Args& a) {
    bool fromMainMenu = a.is_array() && a.size() > 0 && a[0].is_boolean() && a[0].get<bool>();
    bool fromMainCity = a.is_array() && a.size() > 1 && a[1].is_boolean() && a[1].get<bool>();
    return std::make_shared<UIMainMenuController>(fromMainMenu, fromMainCity);
  });
  menu.setController(menu_entry::ChatMenu, [](const Args&) { return std::make_shared<UIChatMenuController>(); });
  // The chat screen: its optional parameter table is the first argument.
  menu.setController(menu_entry::Chat, [](const Args& a) {
    return std::make_shared<UIChatController>(a.is_array() && !a.empty() ? a[0] : nlohmann::json());
  });
  menu.setController(menu_entry::Mail, [](const Args&) { return std::make_shared<UIMailController>(); });
  // The friends screen: the start parameter ({startType "search"}, or none) first.
  menu.setController(menu_entry::Friend, [](const Args& a) {
    return std::make_shared<uiFriendController>(a.is_array() && !a.empty() ? a[0] : nlohmann::json());
  });
  menu.setController(menu_entry::Bag, [](const Args&) { return std::make_shared<UIBag>(); });
  // The experience-book dialog over a screen: the book's goods id is the first argument.
  menu.setPopup(menu_entry::UseGoods, [](UIControl* parent, const Args& a) -> engine::NodePtr {
    if (!parent || !a.is_array() || a.empty() || !a[0].is_number_integer()) return nullptr;
    const int64_t id = a[0].get<int64_t>();
    std::shared_ptr<Goods> book = BagM ? BagM->getObjById(id) : nullptr;
    if (!book) book = Bag::newObj(id);
    return useGoods::create(book, std::static_pointer_cast<UIControl>(parent->ptr()));
  });
  // The notice that the account left the game: its kind is the first argument.
  menu.setPopup(menu_entry::KickOutNotice, [](UIControl*, const Args& a) -> engine::NodePtr {
    const int kind = a.is_array() && !a.empty() && a[0].is_number_integer() ? a[0].get<int>() : 0;
    return noticePanel::create<noticeLeaveGame>(kind);
  });
  // The achievement monument.
  menu.setController(menu_entry::Achievement, [](const Args&) { return std::make_shared<achiController>(); });
  // An item's information and its ways to obtain: the goods id first; the
  // information takes the opener's sound key second, the ways to obtain the
  // hero a hero shard is wanted for.
  menu.setPopup(menu_entry::GoodsInfo, [](UIControl* parent, const Args& a) -> engine::NodePtr {
    if (!a.is_array() || a.empty() || !a[0].is_number_integer()) return nullptr;
    const std::string sound = a.size() > 1 && a[1].is_string() ? a[1].get<std::string>() : std::string();
    return UIGoodsInfo::create(a[0].get<int64_t>(), parent, sound);
  });
  menu.setPopup(menu_entry::GoodsSource, [](UIControl* parent, const Args& a) -> engine::NodePtr {
    if (!a.is_array() || a.empty() || !a[0].is_number_integer()) return nullptr;
    std::optional<int> hero;
    if (a.size() > 1 && a[1].is_number_integer()) hero = a[1].get<int>();
    return UIGoodsSource::create(a[0].get<int64_t>(), parent, nullptr, hero);
  });
  // The ranked arena.
  menu.setController(menu_entry::Arena, [](const Args&) { return std::make_shared<UIArena>(); });
  // The free duels.
  // The PvP hall: its model (1 ladder, 2 arena) first; none is the ladder.
  menu.setController(menu_entry::PvpHall, [](const Args& a) {
    int model = UILadderController::kLadder;
    if (a.is_array() && !a.empty() && a[0].is_number_integer()) {
      // Another model is logged by the hall, which then opens the ladder.
      const auto v = a[0].get<int64_t>();
      model = v >= INT_MIN && v <= INT_MAX ? static_cast<int>(v) : 0;
    }
    return std::make_shared<UILadderController>(model);
  });
  menu.setController(menu_entry::FreePK, [](const Args&) { return std::make_shared<uiFreePK>(); });
  menu.setController(menu_entry::Task, [](const Args&) { return std::make_shared<UITaskController>(); });
  // The bag's compose dialog over a screen: the material's goods id is the first argument.
  menu.setPopup(menu_entry::GoodsCompose, [](UIControl* parent, const Args& a) -> engine::NodePtr {
    if (!parent || !a.is_array() || a.empty() || !a[0].is_number_integer()) return nullptr;
    const int64_t id = a[0].get<int64_t>();
    std::shared_ptr<Goods> material = BagM ? BagM->getObjById(id) : nullptr;
    if (!material) material = Bag::newObj(id);
    return compose::create(material, std::static_pointer_cast<UIControl>(parent->ptr()));
  });
  // The compose page of an equipment item over a bag screen: the product's goods id first.
  menu.setPopup(menu_entry::EquipCompose, [](UIControl* parent, const Args& a) -> engine::NodePtr {
    if (!parent || !a.is_array() || a.empty() || !a[0].is_number_integer()) return nullptr;
    return bagForge::openPage(std::static_pointer_cast<UIControl>(parent->ptr()), a[0].get<int64_t>());
  });
  // The catalogue of equipment, gems and heroes.
  menu.setController(menu_entry::HandBook, [](const Args&) { return std::make_shared<UIHandBookController>(); });
  // The campaign's pre-battle screen: [instance id, sub-stage, the goods id looked for (optional)];
  // the instance itself comes from InsM, which the opener told first.
  menu.setController(menu_entry::BattleReady, [](const Args& a) {
    int64_t goods = 0;
    if (a.is_array() && a.size() > 2 && a[2].is_number_integer()) goods = a[2].get<int64_t>();
    return std::make_shared<UIBattleReadyControllerNew>(goods);
  });
  // The campaign's chapter map: its optional parameter table is the first argument.
  menu.setController(menu_entry::ChapterMap, [](const Args& a) {
    return std::make_shared<UIChptSelectController>(a.is_array() && !a.empty() ? a[0] : nlohmann::json());
  });
  // The damage statistics after a battle.
  UIDpsResultController::registerMenuEntry(menu);
  // The battle result screens the battle-over router opens.
  registerSettlementScreens();
  // The hero roster: [options]; {isTask: true} switches the menu bar's task entry off.
  menu.setController(menu_entry::HeroPanel, [](const Args& a) {
    const nlohmann::json* o = a.is_array() && !a.empty() && a[0].is_object() ? &a[0] : nullptr;
    const bool isTask = o && o->contains("isTask") && (*o)["isTask"].is_boolean() && (*o)["isTask"].get<bool>();
    return std::make_shared<UIHeroPanelController>(isTask);
  });
  // The line-up screen: [mode, limit data ({sex} of a special trial, the
  // escort robbery's target, or null)].
  menu.setController(menu_entry::Lineup, [](const Args& a) -> UIControllerPtr {
    if (!a.is_array() || a.empty() || !a[0].is_number_integer()) return nullptr;
    LineupLimit limit;
    if (a.size() > 1)
      if (auto rob = escortUi::readRobLimit(a[1])) limit = std::move(*rob);
    if (a.size() > 1 && a[1].is_object() && a[1].contains("sex") && a[1]["sex"].is_number_integer())
      limit.sex = a[1]["sex"].get<int>();
    return std::make_shared<lineupController>(a[0].get<int>(), limit);
  });
  // The comparison popup of the kit's equipment sheets and previews.
  installEquipCompare();
  // The equipment screen of one slot: [{HeroID, Pos}]; a hero not owned or a slot outside 1-6 opens nothing.
  menu.setController(menu_entry::HeroEquip,
                     [](const Args& a) -> UIControllerPtr { return UIHeroEquipController::fromRouterArgs(a); });
  // The pre-battle screens of the invasion's stages, the special and the union instances.
  registerReadyScreenEntries(menu);
  // The trial ground and the challenge realm.
  registerSpeInsScreenEntries(menu);
  // The VIP privileges (page 1) and the recharge offers (page 2), read-only.
  menu.setController(menu_entry::Vip, [](const Args& a) -> UIControllerPtr {
    const int page = a.is_array() && !a.empty() && a[0].is_number_integer() ? a[0].get<int>() : 1;
    return std::make_shared<UIVipController>(page);
  });
  // The talent tree and its reset: [params], params {goDonate} or none.
  menu.setController(menu_entry::Talent,
                     [](const Args& a) -> UIControllerPtr { return UITalentController::fromRouterArgs(a); });
  // The coin exchange over the opening screen (the main city without one).
  menu.setPopup(menu_entry::TouchGold, [](UIControl* parent, const Args&) -> engine::NodePtr {
    std::weak_ptr<UIControl> owner;
    if (parent) owner = std::static_pointer_cast<UIControl>(parent->ptr());
    return uiTouchGold::create(std::move(owner));
  });
  // The player's profile.
  menu.setController(menu_entry::HeadAttr, [](const Args&) { return std::make_shared<UIHeadAttrController>(); });
  // The awakening screen: the hero to show first (optional) is the first argument.
  menu.setController(menu_entry::Awaken, [](const Args& a) -> UIControllerPtr {
    std::optional<int> hero;
    if (a.is_array() && !a.empty() && a[0].is_number_integer()) {
      const int64_t id = a[0].get<int64_t>();
      if (id > 0 && id <= INT32_MAX) hero = static_cast<int>(id);
    }
    return std::make_shared<UIAwakenController>(hero);
  });
  // The PvP hub behind the main city's arena entry.
  menu.setController(menu_entry::ArenaEntrance,
                     [](const Args&) { return std::make_shared<uiArenaEntranceController>(); });
  // The leaderboards: [] categories, [true, chapter] one union chapter's
  // damage board, [false, null, 2] the recharge boards.
  menu.setController(menu_entry::RankList, [](const Args& a) {
    const bool fromUnion = a.is_array() && !a.empty() && a[0].is_boolean() && a[0].get<bool>();
    std::optional<int64_t> chapter;
    if (a.is_array() && a.size() > 1 && a[1].is_number_integer()) chapter = a[1].get<int64_t>();
    int rtype = UIRankListController::kCategories;
    if (a.is_array() && a.size() > 2 && a[2].is_number_integer() &&
        a[2].get<int64_t>() == UIRankListController::kRecharge)
      rtype = UIRankListController::kRecharge;
    return std::make_shared<UIRankListController>(fromUnion, chapter, rtype);
  });
  // The series arenas' screens; the line-up screen takes {"sky": true} for the sky arena's line-ups.
  menu.setController(menu_entry::Wushuang, [](const Args&) { return std::make_shared<UIWushuangController>(); });
  menu.setController(menu_entry::Sky, [](const Args&) { return std::make_shared<UISkyController>(); });
  menu.setController(menu_entry::WushuangLineup, [](const Args& a) {
    const nlohmann::json* o = a.is_array() && !a.empty() && a[0].is_object() ? &a[0] : nullptr;
    const bool sky = o && o->contains("sky") && (*o)["sky"].is_boolean() && (*o)["sky"].get<bool>();
    return std::make_shared<UIWushuangLineupController>(sky);
  });
  // The summoning altar takes no argument; the soul panel follows the server's reply.
  menu.setController(menu_entry::Altar, [](const Args&) { return std::make_shared<altar::UIAltarController>(); });
  // The money tree: [{ActivityType, ...}] names its activity; one naming none opens nothing.
  menu.setController(menu_entry::MoneyTree,
                     [](const Args& a) { return moneytree::UIMoneyTreeController::fromRouterArgs(a); });
  // The card-flip hero draw: [{"ActivityType", "ActivityID"}]; one naming no running draw opens nothing.
  menu.setController(menu_entry::HeroCard,
                     [](const Args& a) { return altar::UIHeroCardController::fromRouterArgs(a); });
  // The discount shop reads its sales from the activity model; no argument.
  menu.setController(menu_entry::DiscountShop,
                     [](const Args&) { return std::make_shared<discountShop::UIDiscountShopController>(); });
  menu.setController(menu_entry::ClimbTower, [](const Args&) { return std::make_shared<UIClimbTowerController>(); });
  // The underground mines rebuild everything from the mine model; they take no argument.
  menu.setController(menu_entry::Mine, [](const Args&) { return std::make_shared<mineUi::UIMineController>(); });
  // The escort screen reads everything from the escort model and the server; no argument.
  menu.setController(menu_entry::Escort, [](const Args&) { return std::make_shared<escortUi::UIEscortController>(); });
  // The invasion list is read from the invasion model; it takes no argument.
  menu.setController(menu_entry::Evil, [](const Args&) { return std::make_shared<evilUi::uiEvilController>(); });
  // The merchant's screen: the router names the soul branch by its own
  // SHOP_HEROCHIP, the screen by the server's shop type.
  menu.setController(menu_entry::PrivateShop, [](const Args& a) {
    const nlohmann::json arg = a.is_array() && !a.empty() ? a[0] : nlohmann::json();
    std::optional<int> type = priShop::shopTypeOf(arg, SHOP_HEROCHIP);
    if (!type) logError("privateShop: the shop type %s names no shop; the merchant's opens", arg.dump().c_str());
    return std::make_shared<priShop::uiPrivateShopController>(type);
  });
  menu.hooks().awakenableHeroCount = [] { return HeroM ? HeroM->getAwakenHeroLst().size() : size_t{0}; };
  // The world boss: its screen, and the closed window's refusal the router asks first.
  menu.setController(menu_entry::WorldBoss, [](const Args&) { return std::make_shared<UIWorldBossController>(); });
  menu.hooks().worldBossRefusal = [] { return UIWorldBossController::closedRefusal(); };
  menu.setController(menu_entry::WorldBossRank,
                     [](const Args&) { return std::make_shared<worldBossRankController>(); });
  // The activity screen: [activity type to select first or null, tab "normal", "reward" or "recharge" or null].
  menu.setController(menu_entry::Activity,
                     [](const Args& a) { return activityUi::UIActivityController::fromRouterArgs(a); });
}

}  // namespace orv::app
