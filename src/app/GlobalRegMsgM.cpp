/*
 * Turns server notices and game events into pop-ups over the running scene. init hooks the network
 * messages and initEventListener the event bus; their handlers put nodes up through showPopup,
 * which remembers them weakly so that clear can take them down. Feature announcements pass through
 * showOpenInfo or the level-up chain, with openBuild_ holding the ids already announced. Arrivals
 * during a battle settlement wait in waitLst_ until BATTLE_SUCCESS. checkBattleSpeedOpen marks
 * what the player already has, so it belongs before new stage or VIP events.
 */
#include "app/GlobalRegMsgM.h"

#include <algorithm>

#include "app/MenuM.h"
#include "app/NetworkM.h"
#include "app/common/LangMarks.h"
#include "app/models/arena/ArenaExitListener.h"
#include "app/ObjNotificationM.h"
#include "app/ScenesM.h"
#include "app/ScreenGlobals.h"
#include "app/UIControl.h"
#include "app/common/ClientConstants.h"
#include "app/common/events/ActivityEvents.h"
#include "app/common/events/AppEvents.h"
#include "app/common/events/BattleEvents.h"
#include "app/common/events/CampaignEvents.h"
#include "app/common/events/EvilEvents.h"
#include "app/common/events/PlayerEvents.h"
#include "app/common/events/ShopEvents.h"
#include "app/common/GlobalDefine.h"
#include "app/common/LangM.h"
#include "app/models/Player.h"
#include "app/BattleM.h"
#include "app/models/activity/ActivityM.h"
#include "app/models/instance/InsM.h"
#include "app/models/privateShop/priShopM.h"
#include "app/models/union/UnionM.h"
#include "app/models/vip/VipM.h"
#include "app/common/LuaDefine.h"
#include "app/network/MsgID.h"
#include "app/uitab/common/PanelStandIns.h"
#include "app/uitab/costDialongBox/privateShop/showWatchChange.h"
#include "app/uitab/openFuncPanel/OpenFuncChain.h"
#include "app/uitab/openFuncPanel/openFuncPanel.h"
#include "app/uitab/common/UpgradePanel.h"
#include "app/props/buildopenprop.h"
#include "app/props/vipbuyprop.h"
#include "app/uitab/common/KitScene.h"
#include "app/uitab/common/TopUpSucessPanel.h"
#include "app/uitab/common/UIMsg.h"
#include "app/uitab/common/uiBaseSuper/CenterLayout.h"
#include "base/Log.h"
#include "platform/JsonFields.h"

namespace orv::app {
namespace {

constexpr const char* kWhere = "GlobalRegMsgM";

bool mainCityExists() { return !screenGlobals().MaincityUIC.expired(); }

std::optional<int64_t> readOpt(const nlohmann::json& obj, const char* key, int64_t lo = INT64_MIN,
                               int64_t hi = INT64_MAX) {
  return platform::readInt(obj, key, lo, hi, kWhere).value;
}

bool battleScreenOpen() { return !screenGlobals().BATTLEUIC.expired(); }

void post(std::string_view name, nlohmann::json payload = nullptr) {
  if (!ObjNotificationM) return;
  if (payload.is_null()) ObjNotificationM->postEvent(name);
  else ObjNotificationM->postEvent(name, std::move(payload));
}

// The features the team level-up never announces.
bool announcedElsewhere(int id) {
  // The auto-battle and speed-up features are announced by onVipLevelUp and onInstanceNew, the
  // evil and black-shop ones by their own events.
  switch (id) {
    case EBK_MysteryShop:
    case EBK_HeroChipShop:
    case EBK_BlackShop:
    case EBK_Evil:
    case EBK_BAuto:
    case EBK_BSpeedUp1:
    case EBK_BSpeedUp2:
    case EBK_BSpeedUp3:
      return true;
    default:
      return false;
  }
}

std::shared_ptr<openFuncPanel> makeUnlockPopup(std::string title, const props::BuildOpenRow& row, std::string desc) {
  auto panel = openFuncPanel::create();
  panel->setDesc({std::move(title), std::move(desc), row.IconID, row.BuildID});
  return panel;
}

// The battle screen's wrapper, the owner of the notices about its battle.
std::weak_ptr<UIControl> battleScreenOwner() {
  auto battle = screenGlobals().BATTLEUIC.lock();
  return battle ? battle->uiCPtr() : nullptr;
}

}  // namespace

GlobalRegMsg::GlobalRegMsg() = default;

GlobalRegMsg::~GlobalRegMsg() {
  for (auto& weak : popups_)
    if (auto p = weak.lock()) p->removeFromParent();
}

void GlobalRegMsg::init() {
  openBuild_.clear();
  waitLst_.clear();
  arenaExit_ = std::make_unique<ArenaExitListener>();
  if (!NetworkM) return;
  NetworkM->notPromptDist = false;
  // The message ids are read at this moment, so MsgID::load must have run before; CoreServices
  // calls it first of all.
  NetworkM->registerMsg(
      MsgID::msgid_P_KICKOUT_NTF, [this](int32_t, uint32_t, int32_t, MsgData& d) { onKickOut(d); }, this);
  NetworkM->registerMsg(
      MsgID::msgid_P_RECHARGE_SUCCESS_NTF, [this](int32_t, uint32_t, int32_t, MsgData& d) { onRecharge(d); }, this);
  NetworkM->registerMsg(
      MsgID::msgid_P_GS_DISC_NTF, [this](int32_t, uint32_t, int32_t, MsgData&) { onServerClose(); }, this);
}

void GlobalRegMsg::initEventListener() {
  if (!ObjNotificationM) return;
  auto& bus = *ObjNotificationM;
  const ListenerKey key = ListenerKey::object(this);
  bus.addEventListener(PLAYER_LEVEL_UP, guarded(alive_, [this](EventData* p) {
                         // The bounds are those of a 32-bit int, so the cast further down loses
                         // nothing.
                         auto orign = p ? readOpt(*p, "orign", INT32_MIN, INT32_MAX) : std::nullopt;
                         if (!orign) {
                           logError("GlobalRegMsgM: PLAYER_LEVEL_UP without a whole orign");
                           return;
                         }
                         onLevelUp(static_cast<int>(*orign));
                       }),
                       key);
  bus.addEventListener(PLAYER_DATA_UPDATE, guarded(alive_, [this](EventData* p) {
                         // An update counts as a VIP rise only if it carries vipLvl and a positive
                         // addedNum; others pass without a log line.
                         if (!p || !p->is_object() || !p->contains("vipLvl")) return;
                         auto added = readOpt(*p, "addedNum");
                         auto level = readOpt(*p, "vipLvl");
                         if (level && added && *added > 0) onVipLevelUp(*level);
                       }),
                       key);
  bus.addEventListener(INSTANCE_NEW, guarded(alive_, [this](EventData* p) {
                         if (auto id = p ? readOpt(*p, "id") : std::nullopt) onInstanceNew(*id);
                       }),
                       key);
  bus.addEventListener(PRIVATE_SHOP_SHOW, guarded(alive_, [this](EventData* p) {
                         auto open = p ? platform::readBool(*p, "isOpen", kWhere).value : std::nullopt;
                         // An empty optional also differs from true, so a missing isOpen is
                         // handled like a closed shop.
                         if (open != true || !mainCityExists()) return;
                         if (!(priShopM && priShopM->isClimb())) checkIfFromBattle(SECRECT_OPEN);
                         // The flag is lowered whether or not the shop was announced, but only
                         // after isClimb() has been asked.
                         if (priShopM) priShopM->isClimbFlag = false;
                       }),
                       key);
  bus.addEventListener(EVIL_PROP_SHOW, guarded(alive_, [this](EventData*) { checkIfFromBattle(EBK_Evil); }), key);
  bus.addEventListener(BLACK_SHOP_MEET_SHOW, guarded(alive_, [this](EventData*) { checkIfFromBattle(EBK_BlackShop); }), key);
  bus.addEventListener(BATTLE_SUCCESS, guarded(alive_, [this](EventData*) { flushWaiting(); }), key);
  bus.addEventListener(PRIVATE_SHOP_CWATCH, guarded(alive_, [this](EventData* p) {
                         auto nick = p ? platform::readString(*p, "nickName", kWhere).value : std::nullopt;
                         // A missing name does not stop the notice; it is passed on as an empty
                         // text.
                         onGuardChange(nick.value_or(""));
                       }),
                       key);
  bus.addEventListener(PRIVATE_SHOP_LEFT, guarded(alive_, [this](EventData*) { onMerchantLeft(); }), key);
}

// Drops the announced and waiting ids along with the pop-ups, while the listeners stay registered.
// openBuild_ is empty afterwards, so checkBattleSpeedOpen has to fill it again or features already
// open could be announced as new.
void GlobalRegMsg::clear() {
  openBuild_.clear();
  waitLst_.clear();
  for (auto& weak : popups_)
    if (auto p = weak.lock()) p->removeFromParent();
  popups_.clear();
}

bool GlobalRegMsg::showPopup(const std::shared_ptr<engine::Node>& node, int zOrder) {
  // Pop-ups that closed by themselves are swept out at each call, which keeps the list from
  // growing.
  std::erase_if(popups_, [](const std::weak_ptr<engine::Node>& w) { return w.expired(); });
  // False means that the node is not on screen and not recorded; callers start their opening
  // animation only on true.
  if (!node || !standin::addToRunningScene(node, zOrder)) return false;
  popups_.push_back(node);
  return true;
}

// ---- the three notices ----

void GlobalRegMsg::onKickOut(const nlohmann::json& data) {
  const auto kind = readOpt(data, "KickOutType", INT32_MIN, INT32_MAX);
  // These two kinds end the session with a notice. Any other value, a missing one included, falls
  // through to dropConnection, because an empty optional equals neither constant.
  if (kind == SAME_ACCOUNT_LOGIN || kind == SERVER_KICK) {
    if (MenuM)
      showPopup(MenuM->makePopup(menu_entry::KickOutNotice, nullptr, Menu::ScreenArgs::array({*kind})), MAXPRIORITY + 1);
    if (NetworkM) NetworkM->disconnect();
    return;
  }
  logInfo("GlobalRegMsgM: kick-out of kind %lld; the connection is treated as lost",
          static_cast<long long>(kind.value_or(0)));
  if (NetworkM) NetworkM->dropConnection("kicked out by the server");
}

void GlobalRegMsg::onRecharge(const nlohmann::json& data) {
  if (!data.is_object() || data.empty()) {
    logInfo("GlobalRegMsgM: a recharge notice without body is ignored");
    return;
  }
  // The parts of the notice are handled independently: without a readable CurGold the gold stays
  // as it is and the rest still runs.
  if (auto gold = readOpt(data, "CurGold", 0, PlayerRecord::kMaxAmount); gold && Player) Player->setGold(*gold);
  // The VIP level and experience, then the record (a VipIf that is no
  // record keeps the old one).
  if (auto vipIf = data.find("VipIf"); vipIf != data.end() && vipM) vipM->applyRecharge(*vipIf);
  // Posted after gold and VIP data are updated, so that listeners reading the models find the new
  // values.
  post(VIP_RECHARGE_SUCCESS);
  if (ActivityM) ActivityM->doUpdateHasMarker();
  auto pid = readOpt(data, "PID", INT32_MIN, INT32_MAX);
  const props::VipBuyRow* row = pid ? props::vipbuyprop().getProp(static_cast<int>(*pid)) : nullptr;
  // An unknown item costs only the result panel; the balance, the event and the markers are
  // already done.
  if (!row) {
    logInfo("GlobalRegMsgM: no recharge item %lld; no result panel", static_cast<long long>(pid.value_or(0)));
    return;
  }
  const int64_t giveGold = readOpt(data, "GiveGold", 0, PlayerRecord::kMaxAmount).value_or(0);
  auto panel = TopUpSucessPanel::showRecharge(row->VipExp, row->RcType, giveGold,
                                              vipM ? vipM->getMonthCardLastDays() : 0);
  // This panel does not go through showPopup, so it is recorded here for clear and the destructor
  // to remove.
  if (panel) popups_.push_back(panel);
}

void GlobalRegMsg::onServerClose() {
  if (!mainCityExists()) return;
  auto top = ScenesM ? ScenesM->getCurCCSUI() : nullptr;
  // A player already at the login screen is not told to log in again.
  if (top && top->getName() == Menu::kLoginName) return;
  std::vector<MsgButton> buttons = {{getLangTxt("确定"), [] {
                                       if (MenuM) MenuM->returnLogin();
                                     },
                                     {}}};
  auto box = UIMsg::create(nullptr, std::move(buttons));
  box->setString(getLangTxt("网络断开链接，请重新登录游戏"));
  showPopup(box, kDisconnectBoxDepth);
}

// ---- unlock pop-ups ----

void GlobalRegMsg::onLevelUp(int orign) {
  const int level = Player ? Player->getLvl() : 1;
  auto rowsSpan = props::buildopenprop().rows();
  std::vector<props::BuildOpenRow> rows(rowsSpan.begin(), rowsSpan.end());
  // The table's rows are read-only, so a copy is sorted: by unlock level, then by EqualLvlIdx,
  // with full ties left in table order. The pop-ups follow this order.
  std::stable_sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) {
    return a.OpenLevel != b.OpenLevel ? a.OpenLevel < b.OpenLevel : a.EqualLvlIdx < b.EqualLvlIdx;
  });
  std::vector<openFuncPanel::Desc> records;
  for (const auto& row : rows) {
    if (openBuild_.count(row.BuildID) || announcedElsewhere(row.BuildID)) continue;
    // The old level is excluded and the new one included: going from 4 to 6 takes rows with
    // OpenLevel 5 and 6, but not 4.
    if (!(orign < row.OpenLevel && row.OpenLevel <= level)) continue;
    // Rows of level 2 only send the event; they get no pop-up and no mark in openBuild_.
    if (row.OpenLevel == 2) {
      post(BUILD_FUNC_OPEN, {{"buildID", row.BuildID}});
      continue;
    }
    if (row.BuildID == EBK_Union && UnionM) UnionM->onFirstReq();
    openBuild_.insert(row.BuildID);
    records.push_back(openFuncChain::unlockRecord(row));
    post(BUILD_FUNC_OPEN, {{"buildID", row.BuildID}});
  }
  // The pop-ups of one level-up come one after another.
  openFuncChain::show(records, NEXT_FUNC_OPEN,
                      [this](const std::shared_ptr<openFuncPanel>& p) { return showPopup(p, MAXPRIORITY); });
}

void GlobalRegMsg::onVipLevelUp(int64_t vipLvl) {
  // Clamped while still 64 bits wide, so the cast cannot wrap a large value into a valid level.
  const int level = static_cast<int>(std::clamp<int64_t>(vipLvl, 1, luaDefine::MAX_VIP_LEVEL));
  auto layer = CenterLayout::create(true);
  auto panel = VipUpgradePanel::create(level, kVipPanelWidth);
  const engine::Size size = screenSize();
  layer->addChildByParams({panel, "vipUp", size.width / 2, size.height / 2, std::nullopt});
  // The layer holds the panel, so a strong pointer to the layer in the panel's callback would form
  // a cycle and keep both alive.
  std::weak_ptr<CenterLayout> weakLayer = layer;
  panel->setConfirmEvent([weakLayer] {
    if (auto l = weakLayer.lock()) l->closeActionByKey("vipUp");
  });
  if (showPopup(layer, MAXPRIORITY)) layer->showActionByKey("vipUp");
  if (ActivityM) ActivityM->doUpdateHasMarker();
  // These levels mirror the VIP thresholds in checkBattleSpeedOpen (3, 6, 6 and 10); change both
  // together.
  if (level == 3) {
    showOpenInfo(EBK_BSpeedUp1);
  } else if (level == 6) {
    showOpenInfo(EBK_BAuto);
    showOpenInfo(EBK_BSpeedUp2);
  } else if (level == 10) {
    showOpenInfo(EBK_BSpeedUp3);
  }
}

void GlobalRegMsg::onInstanceNew(int64_t id) {
  const auto& table = props::buildopenprop();
  // Gives the stage id from a feature's unlock row. A missing row gives an empty optional, which
  // equals no id, so nothing is announced for it.
  auto iid = [&](int key) {
    const auto* row = table.getProp(key);
    return row ? std::optional<int64_t>(row->IID) : std::nullopt;
  };
  // Ids below 10000 are compared with the auto-battle and first speed-up rows, the rest with the
  // two later speed-ups.
  if (id < 10000) {
    if (iid(EBK_BAuto) == id) showOpenInfo(EBK_BAuto);
    if (iid(EBK_BSpeedUp1) == id) showOpenInfo(EBK_BSpeedUp1);
  } else {
    if (iid(EBK_BSpeedUp2) == id) showOpenInfo(EBK_BSpeedUp2);
    if (iid(EBK_BSpeedUp3) == id) showOpenInfo(EBK_BSpeedUp3);
  }
}

// Announces an arrival at once, or queues it while the settlement flag is set. Without a main city
// it is dropped, neither queued nor marked. The queue may hold an id twice; flushWaiting deals
// with that.
void GlobalRegMsg::checkIfFromBattle(int buildID) {
  if (!mainCityExists()) return;
  if (BattleM && BattleM->isFromSettlement) waitLst_.push_back(buildID);
  else showOpenInfo(buildID);
}

void GlobalRegMsg::flushWaiting() {
  // Announced in their order, then unmarked: what waits here are arrivals
  // (an invasion, the black-market merchant), and the next arrival of each
  // must be announced again.
  std::deque<int> waiting;
  // The swap empties the queue before any pop-up is made, so an id queued meanwhile waits for the
  // next flush.
  waiting.swap(waitLst_);
  // Two loops are needed: with 7 queued twice, the mark left by the first stops the second, which
  // unmarking inside this loop would undo. SECRECT_OPEN is exempt from that check.
  for (int id : waiting) showOpenInfo(id);
  for (int id : waiting) openBuild_.erase(id);
}

// Marks the auto-battle and speed-up features the player already has, by stage count or by VIP
// level, without showing anything. Later events for them then find the mark in showOpenInfo and
// stay silent.
void GlobalRegMsg::checkBattleSpeedOpen() {
  const auto& table = props::buildopenprop();
  const int64_t vip = Player ? Player->getVipLvl() : 0;
  const int normal = InsM ? InsM->getNormalInsNum() : 0;
  const int elite = InsM ? InsM->getEliteInsNum() : 0;
  auto mark = [&](int key, bool byStages, int64_t vipNeeded) {
    if (byStages || vip >= vipNeeded) openBuild_.insert(key);
  };
  auto iid = [&](int key) -> std::optional<int64_t> {
    const auto* row = table.getProp(key);
    return row ? std::optional<int64_t>(row->IID) : std::nullopt;
  };
  // A missing row counts as not reached, which leaves the decision to the VIP level.
  auto reached = [](int count, std::optional<int64_t> needed) { return needed && count >= *needed; };
  const int64_t eliteBase = luaDefine::ELITE_BASE_ID;
  auto eliteNeeded = [&](int key) -> std::optional<int64_t> {
    auto n = iid(key);
    // Elite stage ids start from a base, while `elite` is a plain count, so the base is taken off:
    // an IID of base + 12 needs 12 elite stages. Normal stages compare their IID directly.
    return n ? std::optional<int64_t>(*n - eliteBase) : std::nullopt;
  };
  mark(EBK_BAuto, reached(normal, iid(EBK_BAuto)), 6);
  mark(EBK_BSpeedUp1, reached(normal, iid(EBK_BSpeedUp1)), 3);
  mark(EBK_BSpeedUp2, reached(elite, eliteNeeded(EBK_BSpeedUp2)), 6);
  mark(EBK_BSpeedUp3, reached(elite, eliteNeeded(EBK_BSpeedUp3)), 10);
}

void GlobalRegMsg::showOpenInfo(int buildID) {
  // SECRECT_OPEN skips the repeat check, so each opening of that shop can be announced.
  if (openBuild_.count(buildID) && buildID != SECRECT_OPEN) return;
  // The mark is set before the main city is checked, so a feature reached without that screen
  // counts as announced and does not pop up later.
  openBuild_.insert(buildID);
  if (!mainCityExists()) return;
  const auto* row = props::buildopenprop().getProp(buildID);
  if (!row) {
    logError("GlobalRegMsgM.showOpenInfo: the feature-unlock table has no row %d", buildID);
    return;
  }
  std::string title = getLangTxt("发现") + " " + row->Name.pick();
  // The secret shop takes its name and icon from the row like the others, but its text from the
  // language table.
  std::string desc = buildID == SECRECT_OPEN ? getLangTxt(kMerchantText) + langMarks("。") : row->Dsc.pick();
  auto panel = makeUnlockPopup(std::move(title), *row, std::move(desc));
  // The callback is stored in the panel itself; a strong pointer there would keep the panel alive
  // for good.
  std::weak_ptr<openFuncPanel> weak = panel;
  panel->setCallBack([weak] {
    if (auto p = weak.lock()) p->removeFromParent();
  });
  if (showPopup(panel, MAXPRIORITY)) panel->actionScale();
}

// ---- the mystery-shop guard ----

void GlobalRegMsg::onGuardChange(const std::string& nickName) {
  if (!priShopM || !priShopM->isOpen()) return;
  const bool battle = battleScreenOpen();
  // The lambda holds nickName by reference, so it must not outlive this call.
  auto open = [this, &nickName](int kind, std::weak_ptr<UIControl> owner) {
    showPopup(showWatchChange::create(nullptr, nullptr, std::move(owner), kind, nickName), MAXPRIORITY + 1);
  };
  // Comparing with true means that anything but a definite yes counts as not being the player's
  // own.
  if (priShopM->isBattle() && priShopM->isSelf() != true) {
    if (battle) {
      post(BATTLE_PAUSE_EVENT);
      // A player as guard gives kind 2. Otherwise the stay times left decide: 0 gives kind 4, and
      // 1 or more gives kind 5.
      if (priShopM->isPlayer()) open(2, battleScreenOwner());
      else if (priShopM->getLastStayTimes() <= 0) open(4, battleScreenOwner());
      else open(5, battleScreenOwner());
    }
  }
  const int64_t me = Player ? Player->getID() : 0;
  // This notice is judged separately from the block above and needs no open battle, so it has no
  // owner; a battle that is open is paused first. An id of 0 means there is no player, and must
  // not match a last id of 0.
  if (priShopM->isPlayer() && me != 0 && priShopM->getLastID() == me && priShopM->isSelf() != true) {
    if (battle) post(BATTLE_PAUSE_EVENT);
    open(1, {});
  }
}

// Shows kind 4, the same as a guard change with no stay times left, but only during a shop battle
// with the battle screen open.
void GlobalRegMsg::onMerchantLeft() {
  if (!priShopM || !priShopM->isBattle() || !battleScreenOpen()) return;
  showPopup(showWatchChange::create(nullptr, nullptr, battleScreenOwner(), 4, ""), MAXPRIORITY + 1);
}

}  // namespace orv::app
