#include "app/uitab/maincity/UIMainCityController.h"

#include <nlohmann/json.hpp>

#include "app/Audio.h"
#include "app/MenuM.h"
#include "app/MesPushM.h"
#include "app/ObjNotificationM.h"
#include "app/ScenesM.h"
#include "app/ScreenGlobals.h"
#include "app/common/ClientConstants.h"
#include "app/common/GlobalDefine.h"
#include "app/common/LangM.h"
#include "app/common/ZARConfig.h"
#include "app/common/events/AppEvents.h"
#include "app/common/events/CampaignEvents.h"
#include "app/common/events/ShopEvents.h"
#include "app/guide/GuideM.h"
#include "app/models/ChatScheduler.h"
#include "app/models/DyStatM.h"
#include "app/models/Player.h"
#include "app/models/instance/InsM.h"
#include "app/models/mail/MailM.h"
#include "app/models/mine/MineM.h"
#include "app/models/privateShop/priShopM.h"
#include "app/models/talentM.h"
#include "app/models/worldboss/WorldBossM.h"
#include "app/props/dialogprop.h"
#include "app/uitab/common/KitScene.h"
#include "app/uitab/common/MenuBars.h"
#include "app/uitab/common/MenuButtons.h"
#include "app/uitab/evil/EvilCityEntry.h"
#include "app/uitab/head/UIHeadController.h"
#include "app/uitab/maincity/DialogBox.h"
#include "app/uitab/maincity/MainEnterUI.h"
#include "app/uitab/maincity/UIResMenuController.h"
#include "app/uitab/maincity/partner/WallController.h"
#include "app/uitab/maincity/playerNickname.h"
#include "app/uitab/maincity/services/MainCityServices.h"
#include "app/uitab/maincity/shortcut/ShortcutUI.h"
#include "app/uitab/maincity/shortcut/TaskMainLineUI.h"
#include "app/uitab/maincity/view/MainCityScroll.h"
#include "app/uitab/maincity/view/buildInformation.h"
#include "app/uitab/maincity/view/mainCreateFloatMist.h"
#include "app/uitab/onLineGift/OnLineEnterUI.h"
#include "base/Log.h"
#include "base/Runtime.h"
#include "engine/actions/Actions.h"
#include "engine/core/Director.h"
#include "engine/nodes/Layer.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"
#include "platform/JsonFields.h"

namespace orv::app {

namespace {

using engine::ui::TouchEventType;

// A bool field of a bus payload; nothing when it is missing or not a bool.
std::optional<bool> payloadBool(const EventData* payload, const char* key) {
  if (!payload || !payload->is_object()) return std::nullopt;
  auto it = payload->find(key);
  return it == payload->end() ? std::nullopt : platform::boolValue(*it);
}

// The holder panel of a building that does not stand on the near layer, and
// how far the holder moves to take it.
struct Holder {
  const char* building;
  const char* panel;
  engine::Vec2 shift;
};
constexpr Holder kHolders[] = {{"achievement", "bg8_achievement", {0, 0}},
                               {"speinsmid", "bg7_other_special_ins", {36, 53}},
                               {"union", "bg9_union", {155, 130}},
                               {"top", "bg9_world_rank", {60, 60}}};

}  // namespace

UIMainCityController::UIMainCityController()
    : touch_(CityBuildingTouch::Hooks{}) {}

UIMainCityController::~UIMainCityController() = default;

std::weak_ptr<UIMainCityController> UIMainCityController::weakSelf() {
  return std::static_pointer_cast<UIMainCityController>(shared_from_this());
}

// ---- resources ----

std::vector<std::string> UIMainCityController::getSyncTextures() const {
  static const char* const kFiles[] = {"bg1-1.png", "bg2-1.png", "bg3-1.png",  "bg4-1.png",  "bg5-1.png",
                                       "bg6-1.png", "bg7-1.png", "bg8-1.png",  "bg9-1.png",  "bg9-2.png",
                                       "bg9-3.png", "bg9-4.png", "bg10-1.png", "bg11-1.png", "wallArea.png"};
  std::vector<std::string> list;
  for (const char* f : kFiles) list.push_back(std::string(kTextureDir) + f);
  return list;
}

std::vector<std::string> UIMainCityController::getSyncAnimations() const {
  static const char* const kBuilds[] = {"union",  "achievement",   "arena", "callingboard", "instance", "ladder",
                                        "lifestream", "mailbox", "quartermaster", "shop", "sunshine", "tower"};
  static const char* const kBoss[] = {"npc_2.xml",  "npc_5.xml",     "npc_16.xml",         "npc_20.xml",
                                      "npc_31.xml", "npc_10500.xml", "shitoudiaoluo.xml"};
  std::vector<std::string> list;
  for (const char* b : kBuilds) list.push_back(std::string(kBuildAnimDir) + b + ".xml");
  if (WorldBossM && WorldBossM->getIsOpen())
    for (const char* f : kBoss) list.push_back(std::string(kWorldBossAnimDir) + f);
  return list;
}

// ---- entry ----

void UIMainCityController::onEnter() {
  auto city = uiCPtr();
  auto* root = uiWidget();
  if (!city || !root) {
    logError("MainCity: entered without its wrapper or layout; nothing is built");
    return;
  }
  auto layer = city->getLayer();
  const engine::Size screen = screenSize();
  std::weak_ptr<UIMainCityController> self = weakSelf();
  touch_ = CityBuildingTouch(CityBuildingTouch::Hooks{
      [self](const std::string& name, bool pressed) {
        if (auto c = self.lock()) c->tint(name, pressed);
      },
      [](const std::string& name) {
        if (ObjNotificationM) ObjNotificationM->postEvent(Menu::kMenuEvent, EventData{{"name", name}});
      }});
  markers_ = std::make_unique<CityMarkers>([self](const std::string& building) -> std::shared_ptr<engine::Node> {
    auto c = self.lock();
    if (!c) return nullptr;
    for (auto& [id, b] : c->buildArm_)
      if (b->buildCfg().name == building) return b->labBg;
    return nullptr;
  });

  // 1. The frame rate of the city; the channel's advert; no local reminder while playing.
  if (auto* d = engine::Director::current()) d->setAnimationInterval(1.0 / AniFPS);
  ChannelPlugin* channel = ZARConfig::channel();
  if (channel) channel->showTextAd();
  if (MesPushM) MesPushM->stop();
  // 2. A player who has never been named is asked for a name first.
  if (Player && Player->getData() && Player->getNickname().empty() && layer)
    layer->addChild(playerNickname::create(Player->getNickname(), city), kNicknameZ);
  // 3. The marquee with its welcome line. The chat's restart comes with the bars (step 12).
  chat_ = std::make_unique<MainCityChat>();
  chat_->mountMarquee(*root);
  // 4. The city is the default parent of every pop-up from now on.
  screenGlobals().MaincityUIC = city;
  screenGlobals().LoadComplete = true;
  // 5. A touch no widget takes goes on to the city's touch layer.
  if (layer) layer->setSwallowTouches(false);
  bindMenuButtons(*root);
  if (auto* keep = dynamic_cast<engine::ui::Text*>(root->seekByName("keepName"))) keep->setString(getLangTxt("主城"));
  // 6. The layers, the buildings and the sunshine.
  services_ = std::make_unique<MainCityServices>(city);
  services_->setHooks(MainCityServices::Hooks{
      [self](int status) {
        auto c = self.lock();
        if (!c) return;
        auto it = c->buildArm_.find(WORLD_BOSS_OPEN);
        if (it != c->buildArm_.end()) it->second->setTimeInfo(status);
      },
      [self] {
        auto c = self.lock();
        if (auto* panel = c ? c->mainEnterUI() : nullptr) panel->passToday();
      }});
  std::shared_ptr<engine::Node> rootNode = root->shared_from_this();
  scroll_ = std::make_unique<MainCityScroll>(rootNode, screen.width, [weakCity = std::weak_ptr<UIControl>(city)] {
    auto c = weakCity.lock();
    return c ? c->updateNum() : 0;
  });
  lookUpPanels();
  createBuildings();
  if (ObjNotificationM)
    if (auto h = ObjNotificationM->addEventListener(
            BUILD_FUNC_OPEN,
            [self](EventData* payload) {
              if (auto c = self.lock()) c->onBuildFuncOpen(payload);
            },
            std::nullopt, root))
      listenerHandles_.emplace_back(std::string(BUILD_FUNC_OPEN), *h);
  if (auto sun = scroll_->createSunshine()) buildArmaLst_[MainCityScroll::kSunshine] = sun;
  // 7. The two drifting mists.
  startMainCityMists(*root, screen.width);
  // 8. The main entry panel, and the channel's own city widgets.
  if (layer) {
    auto panel = MainEnterUI::create([] {});
    panel->setPosition(kMainEnterX, screen.height - kMainEnterTopGap);
    layer->addChild(panel);
    mainEnter_ = panel;
    auto evil = evilUi::EvilCityEntry::create();
    evil->setPosition(kMainEnterX + MainEnterUI::kWidth + 10, screen.height - kMainEnterTopGap);
    layer->addChild(evil);
    if (channel) channel->initSDKMainCityUI(*layer);
  }
  // 9. The partners on the near layer.
  mountPartnerWall();
  // 10. The touch layer under every screen.
  if (auto* d = engine::Director::current(); d && d->getRunningScene()) scroll_->createTouchLayer(*d->getRunningScene());
  // 11. The blacklist.
  services_->askBlacklist();
  // 12. The bars, the head widget, the chat and the activities' handlers.
  mountBarsAndHead();
  chat_->startChat();
  services_->registerActivities();
  // 13.
  playMusic();
  // 14.
  services_->startMail();
  // 15. The union marker; the altar marker; the return to the foreground.
  markers_->make(CityMarkers::kUnion);
  markers_->show(CityMarkers::kUnion, CityMarkers::unionWantsMarker());
  listenMarkers();
  services_->listenForeground();
  // 16. The task and mystery-shop pushes; the merchant's building; the talent marker's test.
  services_->registerModelPushes();
  if (talentM) talentM->skillRedLightTest();
  // 17. The sweep bridge, the pushed model data, the mines and their marker.
  services_->startSweep();
  services_->registerModData();
  services_->registerMines();
  markers_->make(CityMarkers::kMine);
  // 18.
  services_->serviceTick();
  services_->registerInvitations();
  services_->registerAchievement();
  services_->checkArenaPower();
  // 19.
  services_->listenBlackShop();
  // 20.
  services_->startEvil();
  // 21. The layer images at their scales.
  scroll_->setLayerImageScales();
  // 22. The level watch, the union warehouse; a claimable star box lights the campaign.
  services_->startLevelWatch();
  services_->registerUnionWarehouse();
  if (InsM && InsM->boxCanGet() && ObjNotificationM)
    ObjNotificationM->postEvent(INSTANCE_RED_SHOW, EventData{{"isShow", true}});
  // 23.
  services_->startServiceTimer();
  services_->listenFloatBar();
  // 24. The activity table on the next frame; the union's first load again after 0.5 s.
  services_->requestActivityTable();
  services_->reloadUnionLater();
  // 25.
  services_->startCrossDayTimer();
  // 26.
  if (WorldBossM && WorldBossM->getIsOpen()) services_->askWorldBoss();
  // 27.
  if (channel) channel->onEnterMaincity();
  // A player expects the main-line entry, the shortcuts and the icon strip in the city.
  mainLineEnter();
  shortcutEnter();
  onlineBag();
  startGiveWay();
}

void UIMainCityController::lookUpPanels() {
  auto* root = uiWidget();
  for (int n = 1; n <= MainCityScroll::kLayers; ++n) {
    auto* panel = root ? root->seekByName(MainCityScroll::panelName(n)) : nullptr;
    if (!panel) {
      logError("MainCity: the layout has no %s", MainCityScroll::panelName(n).c_str());
      continue;
    }
    layers_[n - 1] = panel->shared_from_this();
  }
}

std::shared_ptr<engine::Node> UIMainCityController::layerPanel(int n) const {
  return n >= 1 && n <= MainCityScroll::kLayers ? layers_[n - 1].lock() : nullptr;
}

std::shared_ptr<engine::Node> UIMainCityController::building(const std::string& name) const {
  auto it = buildArmaLst_.find(name);
  return it == buildArmaLst_.end() ? nullptr : it->second.lock();
}

void UIMainCityController::createBuildings() {
  for (const BuildInfo& cfg : buildInformation()) {
    auto build = mainCityBuild::create(cfg);
    placeBuilding(build);
    buildArm_[cfg.BuildID] = build;
    buildArmaLst_[cfg.name] = build;
  }
}

void UIMainCityController::placeBuilding(const mainCityBuildPtr& build) {
  const std::string& name = build->buildCfg().name;
  auto* root = uiWidget();
  std::shared_ptr<engine::Node> parent = layerPanel(MainCityScroll::kLayers);
  bool shown = true;
  for (const Holder& h : kHolders) {
    if (name != h.building) continue;
    auto* holder = root ? root->seekByName(h.panel) : nullptr;
    if (!holder) {
      logError("MainCity: the layout has no %s; %s stands on the near layer", h.panel, h.building);
      break;
    }
    holder->setPosition(holder->getPosition() + h.shift);
    parent = holder->shared_from_this();
    if (name == "top") shown = DyStatM && DyStatM->getModelIsOpen(kTopModuleFlag).value_or(false);
  }
  if (name == "privateShop") shown = priShopM && priShopM->isOpen();
  if (!parent) {
    logError("MainCity: no layer takes the building %s", name.c_str());
    return;
  }
  parent->addChild(build);
  build->setBuildPos();
  wireBuilding(build, shown);
  // A building has the layers in front of it and the buildings before it
  // drawn over it; its captions go over them all, where a player reads them
  // whole, the near layer's over those behind it.
  for (int n = 1; n <= MainCityScroll::kLayers; ++n)
    if (parent == layerPanel(n) || parent->getParent() == layerPanel(n).get()) {
      if (auto holder = captionHolder(n)) build->liftPlatesTo(*holder);
      break;
    }
}

std::shared_ptr<engine::Node> UIMainCityController::captionHolder(int n) {
  if (auto held = captionHolders_[n - 1].lock()) return held;
  auto* root = uiWidget();
  if (!root || !scroll_) return nullptr;
  auto holder = engine::ui::Layout::create();
  holder->setName(MainCityScroll::panelName(n) + "_captions");
  // As wide as its layer: the captions stand on the surface the player
  // drags, cut by the screen's edge as the layer's pictures are.
  if (auto layer = layerPanel(n)) holder->setContentSize(layer->getContentSize());
  // Over every layer panel (the near layer is the last of them), a nearer
  // layer's captions over those of the layers behind it.
  auto near = layerPanel(MainCityScroll::kLayers);
  root->addChild(holder, (near ? near->getLocalZOrder() + 1 : 0) + n);
  scroll_->follow(n, holder);
  captionHolders_[n - 1] = holder;
  return holder;
}

void UIMainCityController::wireBuilding(const mainCityBuildPtr& build, bool shown) {
  const std::string name = build->buildCfg().name;
  build->setVisible(shown);
  auto area = build->touchLayout;
  if (!area) {
    logError("MainCity: the building %s has no touch area", name.c_str());
    return;
  }
  area->setName(name);
  area->setSwallowTouches(false);
  area->setTouchEnabled(shown);
  std::weak_ptr<UIMainCityController> self = weakSelf();
  area->addTouchEventListener(
      [self, name](engine::ui::Widget&, TouchEventType phase, std::optional<int>) {
        auto c = self.lock();
        return c && c->onBuildingTouch(name, phase);
      });
  if (GuideM)
    GuideM->regGuidNodeClickEvent(
        area, name,
        [self, name](engine::Node&, TouchEventType phase, int) {
          auto c = self.lock();
          return c && c->onBuildingTouch(name, phase);
        },
        build);
}

bool UIMainCityController::onBuildingTouch(const std::string& name, TouchEventType phase) {
  auto it = buildArmaLst_.find(name);
  auto build = it == buildArmaLst_.end() ? nullptr : std::dynamic_pointer_cast<mainCityBuild>(it->second.lock());
  if (!build) return false;
  engine::Node* area = build->touchLayout ? static_cast<engine::Node*>(build->touchLayout.get()) : build.get();
  const engine::Vec2 at = area->convertToWorldSpace({0, 0});
  return touch_.onTouch(name, phase, at);
}

void UIMainCityController::tint(const std::string& name, bool pressed) {
  auto it = buildArmaLst_.find(name);
  auto build = it == buildArmaLst_.end() ? nullptr : std::dynamic_pointer_cast<mainCityBuild>(it->second.lock());
  if (build) build->setColor(pressed ? kPressedTint : build->buildCfg().color);
}

void UIMainCityController::onBuildFuncOpen(const EventData* payload) {
  std::optional<int64_t> id;
  if (payload && payload->is_object())
    if (auto it = payload->find("buildID"); it != payload->end()) id = platform::intValue(*it, 0, 1000000);
  if (!id) {
    logError("MainCity: a feature opening without a readable buildID is ignored");
    return;
  }
  auto it = buildArm_.find(static_cast<int>(*id));
  if (it != buildArm_.end()) {
    if (it->second->lab) it->second->lab->setTextColor({kUnlockedText.r, kUnlockedText.g, kUnlockedText.b, 255});
    openBuildID_.insert(it->first);
    return;
  }
  if (*id == LADDER_OPEN)
    if (auto bar = std::dynamic_pointer_cast<UIResMenuController>(resController.lock())) bar->openFreePK();
}

void UIMainCityController::listenMarkers() {
  auto* node = uiWidget();
  if (!ObjNotificationM || !node || !markers_) return;
  markers_->listen(node, ListenerKey::object(this));
  std::weak_ptr<UIMainCityController> self = weakSelf();
  // The mystery merchant's building stands in the city only while he stays.
  auto handle = ObjNotificationM->addEventListener(
      PRIVATE_SHOP_SHOW,
      [self](EventData* payload) {
        auto c = self.lock();
        auto open = payloadBool(payload, "isOpen");
        if (!c) return;
        if (!open) {
          logError("MainCity: a mystery-merchant event without a readable isOpen is ignored");
          return;
        }
        c->showBuilding("privateShop", *open);
      },
      ListenerKey::object(this), node);
  if (handle) listenerHandles_.emplace_back(std::string(PRIVATE_SHOP_SHOW), *handle);
}

void UIMainCityController::showBuilding(const std::string& name, bool on) {
  auto build = std::dynamic_pointer_cast<mainCityBuild>(building(name));
  if (!build) return;
  build->setVisible(on);
  if (build->touchLayout) build->touchLayout->setTouchEnabled(on);
}

void UIMainCityController::mountPartnerWall() {
  auto near = layerPanel(MainCityScroll::kLayers);
  if (!near) return;
  std::weak_ptr<UIMainCityController> self = weakSelf();
  WallHooks hooks;
  hooks.onPartnerTouch = [self](const CityTouch& t) {
    if (auto c = self.lock()) c->onPartnerTouch(t);
  };
  hooks.randomHint = [] { return props::getRandom(); };
  hooks.makeBubble = [] {
    auto box = DialogBox::create();
    std::weak_ptr<DialogBox> weak = box;
    return PartnerBubble{box, [weak](const std::string& text) {
                           if (auto b = weak.lock()) b->say(text);
                         }};
  };
  hooks.meetsCaption = [self](const engine::Rect& box) {
    auto c = self.lock();
    if (!c) return false;
    // The captions stand over the near layer on their plates: a name under
    // a plate, beside its letters, is as hidden as one under the letters.
    for (const auto& [id, build] : c->buildArm_) {
      if (!build || !build->lab || build->lab->getString().empty()) continue;
      for (const engine::Node* plate : {static_cast<const engine::Node*>(build->labBg.get()),
                                        static_cast<const engine::Node*>(build->timeImg.get())}) {
        if (!plate) continue;
        bool shown = true;
        for (const engine::Node* n = plate; n && shown; n = n->getParent()) shown = n->isVisible();
        if (!shown) continue;
        const engine::Size size = plate->getContentSize();
        const engine::Rect at = plate->nodeToWorldTransform().applyRect(engine::Rect(0, 0, size.width, size.height));
        const engine::Rect x = box.intersection(at);
        if (x.size.width > kCaptionSlack && x.size.height > kCaptionSlack) return true;
      }
    }
    return false;
  };
  auto wall = WallController::create(near, uiCPtr(), std::move(hooks), static_cast<uint32_t>(rng().raw()));
  near->addChild(wall);
  wall_ = wall;
}

void UIMainCityController::mountBarsAndHead() {
  // The menu bars, the resource bar and the chat ticker come one a frame;
  // the head card comes after them, so that it is drawn over the resource
  // bar's band in the corner it shares with it (under the bar the backdrop
  // dimmed the portrait and cut the level), and under whatever screen opens
  // on the city's layer later.
  syncLoadResMenuChat(*this, true, MenuBarOptions{false, true}, true, [](UIController& screen) {
    auto* c = dynamic_cast<UIMainCityController*>(&screen);
    if (!c) return;
    c->mountHead();
    if (auto bar = screen.uiResMenu.lock()) {
      c->resController = bar->controllerPtr();
      if (MenuM) MenuM->canHideUI.push_back(bar->controllerPtr());
    }
    c->loaded_ = true;
  });
}

void UIMainCityController::mountHead() {
  auto city = uiCPtr();
  auto layer = city ? city->getLayer() : nullptr;
  if (!ScenesM || !layer || headWidget.lock()) return;
  auto head = ScenesM->addCCSUI(std::make_shared<UIHeadController>(), UIHeadController::kLayout,
                                UIHeadController::kScreenName, layer);
  headWidget = head;
  if (head && MenuM) MenuM->canHideUI.push_back(head->controllerPtr());
}

void UIMainCityController::mainLineEnter() {
  auto city = uiCPtr();
  auto layer = city ? city->getLayer() : nullptr;
  if (mainLine_ || !layer) return;
  mainLine_ = TaskMainLineUI::mountOn(*layer, screenSize().height);
}

void UIMainCityController::shortcutEnter() {
  auto city = uiCPtr();
  auto layer = city ? city->getLayer() : nullptr;
  if (shortcut_ || !layer) return;
  // The main-line plate above the bar names the next stage already.
  shortcut_ = ShortcutUI::mountOn(*layer, screenSize().height, 0, false);
}

void UIMainCityController::onlineBag() {
  auto city = uiCPtr();
  auto layer = city ? city->getLayer() : nullptr;
  if (onlineEnter_ || !layer) return;
  onlineEnter_ = OnLineEnterUI::mountOn(*layer, city, screenSize());
}

// ---- scroll ----

void UIMainCityController::setMainCityAlign(const std::string& side) {
  if (scroll_) scroll_->setMainCityAlign(side);
}

void UIMainCityController::onPartnerTouch(const CityTouch& phase) {
  if (scroll_) scroll_->onPartnerTouch(phase);
}

void UIMainCityController::syncHorizOrVertMove(bool horizontal) {
  if (scroll_) scroll_->syncHorizOrVertMove(horizontal);
}

// ---- resume ----

void UIMainCityController::onResume() {
  // The city turns to a building unlocked while it was covered; the last one handled decides.
  for (int id : openBuildID_) {
    auto it = buildArm_.find(id);
    if (it == buildArm_.end() || !scroll_) continue;
    it->second->setView(mainCityBuild::kOpenLook);
    const float x = it->second->getPositionX();
    scroll_->setNearPosition({x < kResumeSplitX ? -x / 2 + kResumeLeftShift : -x / 2, 0});
    scroll_->syncHorizOrVertMove(true);
  }
  openBuildID_.clear();
  if (services_) services_->checkArenaPower();
  // Back on top: lines concerning the player reach the city's own marquee again.
  if (ChatScheduler) ChatScheduler->clearTopScrollFontPanel();
  playMusic();
  if (auto* panel = mainEnterUI()) panel->refresh();
  if (ChannelPlugin* channel = ZARConfig::channel()) channel->onEnterMaincity();
}

// ---- exit ----

void UIMainCityController::dropListeners() {
  if (!ObjNotificationM) return;
  for (auto& [event, handle] : listenerHandles_) ObjNotificationM->removeEventListenerNoToString(event, handle);
  listenerHandles_.clear();
}

// The wrapper has dropped the city's message registrations already.
void UIMainCityController::onExit() {
  if (services_) services_->stop();
  if (auto* panel = mainEnterUI()) panel->removeListen();
  if (mainLine_) mainLine_->removeListen();
  if (shortcut_) shortcut_->removeListen();
  if (onlineEnter_) {
    onlineEnter_->removeListen();
    onlineEnter_->doClear();
  }
  dropListeners();
  if (markers_) markers_->removeListeners();
  if (scroll_) scroll_->stop();
  if (auto* root = uiWidget()) root->unschedule(kGiveWayKey);
  if (chat_) chat_->stop();
  services_.reset();
  scroll_.reset();
  chat_.reset();
  mainLine_.reset();
  shortcut_.reset();
  onlineEnter_.reset();
}

CrossDayCheck* UIMainCityController::crossDayCheck() const { return services_ ? services_->crossDay() : nullptr; }
MainCityMailLoad* UIMainCityController::mailLoad() const { return services_ ? services_->mailLoad() : nullptr; }
AchievementForPower* UIMainCityController::powerTracker() const {
  return services_ ? services_->powerTracker() : nullptr;
}
MainCitySweep* UIMainCityController::sweep() const { return services_ ? services_->sweep() : nullptr; }

void UIMainCityController::playMusic() {
  auto screen = screenGlobals().MaincityUIC.lock();
  if (!Audio || !screen) return;
  std::weak_ptr<UIController> self = weak_from_this();
  Audio->playMusic(
      kMusic, screen.get(), true,
      [self] {
        if (auto c = self.lock()) c->playMusic();
      },
      kMusicVolume);
}

}  // namespace orv::app
