/*
 * Runs the mine screen, which turns between the player's own mine pages, the main page and at most
 * one rob page. onEnter builds the fixed parts, then the pages, then the bus listeners; from there
 * on taps send requests, and the answers come back as events that change pages, markers and
 * energy. pages_, the page view and the dots in statusItems_ are parallel lists, changed together
 * in insertPage and removePage. Own mines stand before the main page and the rob page last, so
 * several methods read the model's mine count as an index.
 */
#include "app/ScreenTable.h"
#include "app/uitab/mine/UIMineController.h"

#include <algorithm>

#include "app/Audio.h"
#include "app/ObjNotificationM.h"
#include "app/ScenesM.h"
#include "app/TimeEventM.h"
#include "app/common/GameplayConstants.h"
#include "app/common/LangM.h"
#include "app/common/LangMarks.h"
#include "app/common/MyArm.h"
#include "app/common/events/BattleEvents.h"
#include "app/common/events/MineEvents.h"
#include "app/guide/GuideM.h"
#include "app/models/Player.h"
#include "app/models/ServerFields.h"
#include "app/models/mine/MineM.h"
#include "app/models/mine/MineRecords.h"
#include "app/models/mine/MineRequests.h"
#include "app/props/minetimetypeprop.h"
#include "app/uitab/common/InfoPanel.h"
#include "app/uitab/common/KitStandIns.h"
#include "app/uitab/common/MenuBars.h"
#include "app/uitab/common/ScreenRef.h"
#include "app/uitab/common/button/PanelBackButton.h"
#include "app/uitab/common/ruleInfo.h"
#include "app/uitab/mainmenu/UIMainMenuController.h"
#include "app/uitab/mine/assist/uiAssist.h"
#include "app/uitab/mine/mineAwardBox.h"
#include "app/uitab/mine/mineCountMax.h"
#include "app/uitab/mine/mineDefRecord/mineRecordScreen.h"
#include "app/uitab/mine/mineDialogBox.h"
#include "app/uitab/mine/mineInfo/mineInfo.h"
#include "app/uitab/mine/mineInfo/mineStatusItem.h"
#include "app/uitab/mine/mineMain.h"
#include "app/uitab/mine/minePage.h"
#include "app/uitab/mine/plunder/plunderMineInfo.h"
#include "app/uitab/mine/selectHeroPanel/selectMine.h"
#include "app/uitab/mine/selectHeroPanel/selectMineHero.h"
#include "base/Log.h"
#include "engine/actions/Actions.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutLoader.h"

namespace orv::app::mineUi {

using namespace engine;
using ui::TouchEventType;
using Json = nlohmann::json;

namespace {

constexpr int kMineRules = 11;
constexpr const char* kMarkerPicture = "res/common/texture/decorate/marker_2.png";
constexpr float kMarkerScale = 0.9f, kClaimMarkerScale = 0.7f;
constexpr const char* kPanelOpenSound = "res/common/sounds/effect/button/panel_1_open.mp3";
constexpr const char* kTurnSound = "res/common/sounds/effect/button/bag_push_panel.mp3";
constexpr const char* kCountFont = "res/common/fonts/rank_number.fnt";
constexpr const char* kTitlePrefix = "res/uitab/uiMine/textures/title_label_";
constexpr const char* kAnimations = "res/uitab/uiMine/animations/";
constexpr const char* kEnergyPicture = "res/uitab/uiMine/textures/energy.png";
constexpr const char* kCloseButton = "res/common/texture/button/close_btn.png";
constexpr const char* kCloseButtonPressed = "res/common/texture/button/close_btn_2.png";
constexpr const char* kFlower = "res/uitab/uiMine/textures/flower.png";
constexpr const char* kRecordsLayout = screen_layout::PvpHall;
constexpr const char* kBackGuide = "Mine_Button_sel_return";
constexpr const char* kFont = "";
// The dots stand this far apart on their bar.
constexpr float kDotSpacing = 56;
constexpr uint8_t kSearchOpacity = 150, kRecordsOpacity = 180;
// These layers are children of the same root, and the higher number stands in front: the
// assistance list over the search overlay, and that over the records panel.
constexpr int kOverlayZ = 500, kRecordsZ = 400, kAssistZ = 600;
// One tick drives both the search countdown and the check for finished mines, so a change here
// alters how long a search overlay stays up.
constexpr double kArrowFade = 1.0, kTickSeconds = 1.0;
constexpr float kRecordAreaW = 750, kRecordAreaH = 480;
// The records title's centre below the panel's top: under the 60-point
// resource bar, above the list area that ends 100 points below the top.
constexpr float kRecordTitleDrop = 80;
const Color4B kYellow{255, 222, 0, 255};

std::string mineLang(const char* text) { return getLangTxt(text); }

// A missing node is logged and comes back as null, so one absent part does not stop the screen
// from being built. Callers have to test the result.
ui::Widget* mineNode(ui::Widget* root, const char* name) {
  auto* w = root ? root->seekByNameAs<ui::Widget>(name) : nullptr;
  if (!w) logError("UIMineController: the layout lacks %s", name);
  return w;
}

void mineButtonTitle(ui::Widget* w, const std::string& text) {
  if (auto* b = dynamic_cast<ui::Button*>(w)) b->setTitleText(text);
}

void mineSound(const char* file, const void* owner) {
  if (Audio) Audio->playSound(file, owner);
}

void mineEffect(std::string_view key, const void* owner) {
  if (Audio) Audio->playEffByKey(key, owner);
}

// This helper and the next put both sides of a comparison on the same clock, so a server time goes
// through mineWall before it is compared with this value. Without TimeEventM the present is 0, and
// a mine with a positive end time counts as still running.
int64_t mineNowWall() { return TimeEventM ? TimeEventM->getTimes() : 0; }
int64_t mineWall(int64_t serverSecs) { return TimeEventM ? TimeEventM->getServTZTimes(serverSecs) : serverSecs; }

// The payload of a bus event as an object (empty when it is none).
const Json& mineObject(const Json* p) {
  // Static, so that the reference returned for a missing payload stays valid after the call. A
  // reference to a real payload lasts only as long as the event's own data.
  static const Json empty = Json::object();
  return p && p->is_object() ? *p : empty;
}

}  // namespace

// ---- construction and entry ----

UIMineController::UIMineController() = default;
UIMineController::~UIMineController() = default;

// Needs a controller that a shared pointer already owns, so it cannot be called from the
// constructor; its first use is in onEnter.
std::weak_ptr<UIMineController> UIMineController::weakSelf() {
  return std::static_pointer_cast<UIMineController>(shared_from_this());
}

void UIMineController::onEnter() {
  if (entered_) return;
  entered_ = true;
  closing_ = false;
  auto* root = uiWidget();
  // entered_ is already set at this point, so a later onExit still runs in full, and the parts it
  // touches have to cope with never having been built.
  if (!root) {
    logError("UIMineController: the screen has no layout; nothing is built");
    return;
  }
  // 1. the common bars; the pay and sign-in buttons stay off on this screen,
  // and so does the city's task corner, which would stand on the page dots
  syncLoadResMenuChat(*this, true, MenuBarOptions{}, true, [](UIController& screen) {
    switchOffTopUpAndSignIn(screen);
    if (auto menu = screen.uiMainMenu.lock())
      if (auto* bars = dynamic_cast<UIMainMenuController*>(menu->getControler())) bars->setTaskEnabled(false);
  });
  // 2. back button, also a tutorial target
  std::weak_ptr<UIMineController> self = weakSelf();
  // The callbacks on this screen hold the controller weakly. A strong reference in a widget's
  // callback could keep the controller alive through its own widgets, and a tap after its end now
  // does nothing.
  back_ = PanelBackButton::create(root, [self](ui::Widget&, TouchEventType t) {
    if (t != TouchEventType::Ended) return;
    if (auto me = self.lock()) me->close();
  });
  if (GuideM && back_)
    GuideM->regGuidNodeClickEvent(back_, kBackGuide, [self](Node&, TouchEventType t, int) {
      if (t != TouchEventType::Ended) return false;
      if (auto me = self.lock()) me->close();
      return true;
    });
  // 3. to 5. nodes, markers, buttons, arrows
  buildButtons();
  buildArrows();
  // 6. and 7. energy and its purchase
  buildEnergy();
  // 8. the main page (dot kind 0)
  main_ = mineMain::create(wrapper());
  // pages_ is still empty here, so the main page goes in at index 0. Own mines are later inserted
  // in front of it and push it back; with two mines it ends at index 2.
  if (main_) insertPage(main_, pageCount(), mineStatusItem::kMainPage, false);
  // 9. the records panel, the search overlay, the choice panels
  buildRecordsPanel();
  buildSearchOverlay();
  selectMine_ = selectMine::create(wrapper());
  selectHero_ = selectMineHero::create(wrapper());
  // 10. the pages, then the main page's time items
  placeMinePages();
  // This waits until placeMinePages has added the mine pages; the markers and listeners follow
  // once the pages stand.
  if (main_) main_->setMineTimeItem();
  // 11. markers
  setHelpMarker(mineM && mineM->getAssistFlag() && !mineM->IsMaxMine());
  setRecordMarkers(mineM && mineM->getMineDefRecordFlag());
  // 12. listeners, the assistance layer, the finish checker
  addListeners();
  assistLayer_ = ui::Layout::create();
  assistLayer_->setName("mine_assist_layer");
  assistLayer_->setContentSize(root->getContentSize());
  // The layer covers the whole root in front of everything else placed here, so it must take no
  // touches itself while it is empty, or the screen below would be out of reach.
  assistLayer_->setTouchEnabled(false);
  root->addChild(assistLayer_, kAssistZ);
  startFinishChecker();
}

void UIMineController::buildButtons() {
  auto* root = uiWidget();
  std::weak_ptr<UIMineController> self = weakSelf();
  // A node of another type gives null just like a missing one. currentIndex then answers 0, and
  // the page lists are still kept without a view.
  view_ = dynamic_cast<ui::PageView*>(mineNode(root, kPageView));
  dotBar_ = mineNode(root, kDotBar);
  prevArrow_ = mineNode(root, kPrevButton);
  nextArrow_ = mineNode(root, kNextButton);
  titleImage_ = mineNode(root, kTitleImage);
  // Both arrows stay hidden until setArrows knows how many pages there are.
  if (prevArrow_) prevArrow_->setVisible(false);
  if (nextArrow_) nextArrow_->setVisible(false);
  if (view_) {
    // The starting position is the baseline for onPageTurn. Without it, the first turn made
    // without a finger could pass for a swipe.
    lastMove_ = view_->getTouchMovePosition();
    view_->addEventListener([self](ui::PageView&, ui::PageView::EventType) {
      if (auto me = self.lock()) me->onPageTurn();
    });
  }
  // The marker hangs on its button and moves with it, 8 points in from the top right corner: on a
  // button of 100 by 60 its centre is at (92, 52). A null button gives a null marker, which the
  // marker setters test for.
  auto marker = [](ui::Widget* button, float scale) -> std::shared_ptr<ui::ImageView> {
    if (!button) return nullptr;
    auto m = ui::ImageView::create(kMarkerPicture);
    m->setScale(scale);
    const Size s = button->getContentSize();
    m->setPosition(s.width - 8, s.height - 8);
    m->setVisible(false);
    button->addChild(m, 5);
    return m;
  };
  // Finds a button by name and ties the end of a tap on it to a member function. The widget is
  // returned, or null when the layout lacks it, so that a marker and a title can be added.
  auto wire = [&](const char* name, void (UIMineController::*fn)()) -> ui::Widget* {
    auto* w = mineNode(root, name);
    if (w)
      w->addTouchEventListener([self, fn](ui::Widget&, TouchEventType t) {
        if (t != TouchEventType::Ended) return;
        if (auto me = self.lock()) ((*me).*fn)();
      });
    return w;
  };
  ui::Widget* help = wire(kHelpButton, &UIMineController::openAssistInvites);
  ui::Widget* record = wire(kRecordButton, &UIMineController::showRecords);
  wire(kRuleButton, &UIMineController::openRules);
  helpMarker_ = marker(help, kMarkerScale);
  recordMarker_ = marker(record, kMarkerScale);
  mineButtonTitle(record, mineLang("防守记录"));
  mineButtonTitle(help, mineLang("协助邀请"));
}

void UIMineController::buildArrows() {
  std::weak_ptr<UIMineController> self = weakSelf();
  for (auto [arrow, step] : {std::pair{prevArrow_, -1}, std::pair{nextArrow_, 1}}) {
    if (!arrow) continue;
    // The endless fade works on the opacity only, while setArrows switches visibility, so the two
    // do not undo each other.
    arrow->runAction(RepeatForever::create(Sequence::create(FadeIn::create(kArrowFade), FadeOut::create(kArrowFade))));
    // step comes from a structured binding, which a C++17 lambda cannot capture by plain name,
    // hence the copy step = step.
    arrow->addTouchEventListener([self, step = step](ui::Widget&, TouchEventType t) {
      if (t != TouchEventType::Ended) return;
      if (auto me = self.lock()) me->moveBy(step);
    });
  }
}

void UIMineController::buildEnergy() {
  auto* root = uiWidget();
  if (auto* point = mineNode(root, kEnergyPoint)) {
    energyLabel_ = ui::Text::create("", kFont, 22);
    const Size s = point->getContentSize();
    // Centred on the point: from its middle the count ran past its right end.
    energyLabel_->setAnchorPoint({0.5f, 0.5f});
    energyLabel_->setPosition(s.width / 2, s.height / 2);
    // The count stays between the icon and the plus.
    energyLabel_->setFitWidth(std::max(1.0f, s.width));
    point->addChild(energyLabel_);
  }
  // Called even when the energy point is missing, because refreshEnergy returns at once without a
  // label. The same method serves the later energy events.
  refreshEnergy();
  std::weak_ptr<UIMineController> self = weakSelf();
  if (auto* add = mineNode(root, kAddEnergyButton))
    add->addTouchEventListener([self](ui::Widget&, TouchEventType t) {
      if (t != TouchEventType::Ended) return;
      if (auto me = self.lock()) me->openBuyEnergy();
    });
}

void UIMineController::buildRecordsPanel() {
  auto* root = uiWidget();
  ui::WidgetPtr loaded = ui::loadLayout(kRecordsLayout);
  // An empty layout of the root's size takes the place of one that did not load. The code below
  // uses the panel unchecked and takes its positions from the panel's size, so some panel has to
  // exist.
  if (!loaded) {
    logError("UIMineController: %s did not load; the records panel is bare", kRecordsLayout);
    loaded = ui::Layout::create();
    loaded->setContentSize(root->getContentSize());
  }
  recordsPanel_ = loaded;
  recordsPanel_->setName("mine_records_panel");
  recordsPanel_->setVisible(false);
  recordsPanel_->setTouchEnabled(true);
  // The open panel keeps touches to itself, so a drag on the list does not turn the mine pages
  // behind it.
  recordsPanel_->setSwallowTouches(true);
  auto* backdrop = recordsPanel_->seekByNameAs<ui::Layout>("ladder_panel");
  // When the named backdrop is missing, the panel itself is darkened, provided it is a layout.
  if (!backdrop) backdrop = dynamic_cast<ui::Layout*>(recordsPanel_.get());
  if (backdrop) {
    backdrop->setBackGroundColorType(ui::Layout::BackGroundColorType::Solid);
    backdrop->setBackGroundColor(Color3B{0, 0, 0});
    backdrop->setBackGroundColorOpacity(kRecordsOpacity);
  }
  // The ladder's own parts stay out of this panel.
  for (const char* name : {"hall_img", "history_img", "record_img", "rules_img", "tab_bar", "tab_line_img"})
    if (auto* w = recordsPanel_->seekByNameAs<ui::Widget>(name)) w->setVisible(false);
  const Size full = recordsPanel_->getContentSize();
  recordArea_ = recordsPanel_->seekByNameAs<ui::Widget>("content_panel");
  if (!recordArea_) {
    auto area = ui::Layout::create();
    area->setContentSize(Size{kRecordAreaW, kRecordAreaH});
    area->setAnchorPoint(Vec2(0.5f, 0));
    area->setPosition(full.width / 2, 60);
    recordsPanel_->addChild(area, 1);
    // A plain pointer is enough, since the panel now holds the area as its child and keeps it
    // alive.
    recordArea_ = area.get();
  }
  std::weak_ptr<UIMineController> self = weakSelf();
  auto closeBtn = ui::Button::create(kCloseButton, kCloseButtonPressed);
  closeBtn->setName("mine_records_close");
  closeBtn->setPosition(full.width - 60, full.height - 60);
  closeBtn->addTouchEventListener([self](ui::Widget&, TouchEventType t) {
    if (t != TouchEventType::Ended) return;
    auto me = self.lock();
    if (!me || !me->recordsPanel_) return;
    mineEffect("bd_box_close", me->uiC());
    // Closing only hides the panel. The panel and the record list in it are kept, and showRecords
    // uses them again.
    me->recordsPanel_->setVisible(false);
  });
  recordsPanel_->addChild(closeBtn, 3);
  // the title between two flowers, in the band between the list area and
  // the resource bar that stays over the panel
  const float titleY = full.height - kRecordTitleDrop;
  auto title = ui::Text::create(mineLang("防守记录"), kFont, 30);
  title->setName(kRecordTitle);
  title->setAnchorPoint(Vec2(0.5f, 0.5f));
  title->setPosition(full.width / 2, titleY);
  recordsPanel_->addChild(title, 2);
  for (float side : {-1.0f, 1.0f}) {
    auto flower = ui::ImageView::create(kFlower);
    flower->setName(kRecordFlower);
    flower->setAnchorPoint(Vec2(0.5f, 0.5f));
    // side is -1 and then 1, so on a panel 960 wide the flowers stand at 360 and 600. The right
    // one is mirrored to face the title.
    flower->setPosition(full.width / 2 + side * 120, titleY);
    if (side > 0) flower->setScaleX(-1);
    recordsPanel_->addChild(flower, 2);
  }
  // the bottom bar: the claimable energy and the claim-all, each centred on
  // the bar's line; standing up from it, the button and its marker reached
  // over the list's lowest row and hid its energy amount
  const float barY = 40;
  auto claimText = ui::Text::create(mineLang("可领取") + langMarks("："), kFont, 22);
  claimText->setAnchorPoint(Vec2(1, 0.5f));
  claimText->setPosition(full.width / 2 - 60, barY);
  recordsPanel_->addChild(claimText, 2);
  auto icon = ui::ImageView::create(kEnergyPicture);
  icon->setAnchorPoint(Vec2(0.5f, 0.5f));
  icon->setPosition(full.width / 2 - 35, barY);
  recordsPanel_->addChild(icon, 2);
  claimableLabel_ = ui::Text::create("", kFont, 22);
  claimableLabel_->setTextColor(kYellow);
  // Anchored at its left end, so a longer amount grows to the right, away from the icon. The text
  // before the icon is anchored at its right end for the same reason.
  claimableLabel_->setAnchorPoint(Vec2(0, 0.5f));
  claimableLabel_->setPosition(full.width / 2 - 10, barY);
  recordsPanel_->addChild(claimableLabel_, 2);
  auto claim = ui::Button::create("res/common/texture/button/btn_1.png");
  claim->setName("mine_claim_all");
  claim->setTitleText(mineLang("一键领取"));
  claim->setAnchorPoint(Vec2(0.5f, 0.5f));
  claim->setPosition(full.width / 2 + 200, barY);
  claim->addTouchEventListener([self](ui::Widget&, TouchEventType t) {
    if (t != TouchEventType::Ended) return;
    if (auto me = self.lock()) me->claimAll();
  });
  recordsPanel_->addChild(claim, 2);
  claimMarker_ = ui::ImageView::create(kMarkerPicture);
  claimMarker_->setScale(kClaimMarkerScale);
  const Size cs = claim->getContentSize();
  claimMarker_->setPosition(cs.width - 6, cs.height - 6);
  claimMarker_->setVisible(false);
  claim->addChild(claimMarker_, 5);
  // This has to follow the creation of claimableLabel_, because refreshClaimable passes over a
  // missing label and the amount would stay blank until the next refresh.
  refreshClaimable();
  root->addChild(recordsPanel_, kRecordsZ);
}

void UIMineController::buildSearchOverlay() {
  auto* root = uiWidget();
  const Size full = root->getContentSize();
  searchLayer_ = ui::Layout::create();
  searchLayer_->setName("mine_search_layer");
  searchLayer_->setContentSize(full);
  searchLayer_->setBackGroundColorType(ui::Layout::BackGroundColorType::Solid);
  searchLayer_->setBackGroundColor(Color3B{0, 0, 0});
  searchLayer_->setBackGroundColorOpacity(kSearchOpacity);
  searchLayer_->setTouchEnabled(true);
  // While it is visible, the overlay swallows touches, so the pages and buttons behind it cannot
  // be used during a search.
  searchLayer_->setSwallowTouches(true);
  searchLayer_->setVisible(false);
  searchArm_ = MyArm::newArm("tansuo", kAnimations);
  searchArm_->setPosition(full.width / 2, full.height / 2 + 40);
  searchLayer_->addChild(searchArm_);
  searchLabel_ = ui::TextBMFont::create("", kCountFont);
  searchLabel_->setPosition(full.width / 2, full.height / 2 - 90);
  searchLayer_->addChild(searchLabel_);
  root->addChild(searchLayer_, kOverlayZ);
}

void UIMineController::placeMinePages() {
  if (!mineM) return;
  // addMineInfo inserts each page at insertIndex_ and then moves that index on, so the pages keep
  // the order of the model's list.
  for (const Json& record : mineM->getMLst()) {
    bool finished = false;
    ServerFieldReader r("mine page");
    const auto type = r.whole(record, "MineType", 1, 2);
    const auto timeType = r.whole(record, "TimeType", 0, INT32_MAX);
    const auto start = r.whole(record, "MStartMT", 0, mine::kLatestSecs);
    // Both the duration row and the start time are needed to tell whether a mine has ended; with
    // either one missing the page counts as unfinished. A start at 1000 with a NeedMineT of 3600
    // ends at 4600, and from that second on the mine is finished.
    if (const auto* row =
            timeType.present() ? props::minetimetypeprop().getProp(static_cast<int>(*timeType.value)) : nullptr;
        row && start.present())
      finished = mineNowWall() >= mineWall(*start.value + row->NeedMineT);
    r.logFaults();
    addMineInfo(kOwnMinePage, &record,
                type.present() ? std::optional<int>(static_cast<int>(*type.value)) : std::nullopt, finished);
  }
  // The rob page is also needed when the rob itself is over but its award flag is still set. It
  // then arrives already finished; for a rob still held, the finished state is left open.
  if (mineM->getHasPlunderMine() || mineM->getPlunderAwardFlag()) {
    const auto& rob = mineM->getPlunderMine();
    const Json target{{"MineInfo", rob.MineInfo}, {"StartBtT", rob.StartBtT}};
    ServerFieldReader r("rob page");
    const auto type = r.whole(rob.MineInfo, "MineType", 1, 2);
    r.logFaults();
    addMineInfo(kRobPage, &target, static_cast<int>(type.valueOr(1)),
                mineM->getHasPlunderMine() ? std::nullopt : std::optional<bool>(true));
  }
  // Each addMineInfo has scrolled the view to its new page, so the view is brought back to the
  // main page at the end. Its index equals the number of own mines: with two mines at 0 and 1 it
  // is 2. The lower bound of 0 keeps a negative count from turning into a huge unsigned index.
  if (view_) {
    const auto mainIndex = static_cast<std::size_t>(std::max<int64_t>(0, mineM->getMnum()));
    if (mainIndex < pages_.size()) {
      view_->setCurrentPageIndex(mainIndex);
      setStatusItem();
      setArrows();
    }
  }
}

void UIMineController::addListeners() {
  auto* root = uiWidget();
  if (!ObjNotificationM || !root) return;
  std::weak_ptr<UIMineController> self = weakSelf();
  // Registers one member function per event. The callback looks the controller up again at each
  // event, and listeners_ collects the registrations so that onExit can drop them with one call.
  auto on = [&](std::string_view name, void (UIMineController::*fn)(const Json*)) {
    listeners_.listen(
        name, ListenerKey::object(this),
        [self, fn](EventData* p) {
          if (auto me = self.lock()) ((*me).*fn)(p);
        },
        root);
  };
  on(MINE_PLUNDER_PLAYER, &UIMineController::onPlunderPlayer);
  on(MINE_INFO, &UIMineController::onMineInfo);
  on(MINE_ENC_ACK, &UIMineController::onEncAck);
  on(MINE_FINISH, &UIMineController::onMineFinish);
  on(MINE_ASSIST_NTF, &UIMineController::onAssistNtf);
  on(MINE_OPEN_ASSIST, &UIMineController::onOpenAssist);
  on(MINE_ENERGY_UPDATE, &UIMineController::onEnergyUpdate);
  on(REMOVE_PLUNDER_MINE, &UIMineController::onRemovePlunder);
  on(MINE_DEF_RECORD, &UIMineController::onDefRecord);
  on(Battle_Exit_Event, &UIMineController::onBattleExit);
}

void UIMineController::startFinishChecker() {
  auto* root = uiWidget();
  std::weak_ptr<UIMineController> self = weakSelf();
  // Each tick compares the mines' end times with the clock, so a dot changes when a mine runs out
  // even if no event arrives.
  root->runAction(
      RepeatForever::create(Sequence::create(DelayTime::create(kTickSeconds), CallFunc::create(guarded(alive_, [self] {
                                               if (auto me = self.lock()) me->checkFinished();
                                             })))));
}

// Only the dots change here, and only towards finished; the pages keep their own state. A page
// without an end time is passed over.
void UIMineController::checkFinished() {
  const int64_t now = mineNowWall();
  // The dots stand in page order, one per page.
  for (std::size_t i = 0; i < statusItems_.size() && i < pages_.size(); ++i)
    if (auto end = pages_[i] ? pages_[i]->endTime() : std::nullopt; end && statusItems_[i] && mineWall(*end) < now)
      statusItems_[i]->setFinish(true);
}

// ---- pages ----

void UIMineController::insertPage(const std::shared_ptr<minePage>& page, std::size_t index, int dotKind,
                                  bool finished) {
  // An index past the end is brought back to it, and the same index then serves pages_, the view
  // and statusItems_. These three must agree, because the current page and its dot are found by
  // position.
  index = std::min(index, pages_.size());
  pages_.insert(pages_.begin() + static_cast<std::ptrdiff_t>(index), page);
  if (view_) view_->insertPage(page, index);
  auto dot = mineStatusItem::create(dotKind);
  if (dot) {
    dot->setItemInfo(wrapper(), page.get());
    dot->setFinish(finished);
    if (dotBar_) dotBar_->addChild(dot);
  }
  // A null dot is stored too. Leaving it out would shift the dots behind it onto the wrong pages.
  statusItems_.insert(statusItems_.begin() + static_cast<std::ptrdiff_t>(index), dot);
  layoutDots();
}

void UIMineController::removePage(const minePage* page) {
  auto at = indexOf(page);
  if (!at) return;
  // This reference keeps the page alive until the end of the method. Without it, erasing the entry
  // from pages_ could destroy the page before the view has let go of it.
  std::shared_ptr<minePage> keep = pages_[*at];
  keep->onExit();
  // The dot has to go while the page is still in pages_, because removeStatusItem finds the dot by
  // the page's index there.
  removeStatusItem(page);
  pages_.erase(pages_.begin() + static_cast<std::ptrdiff_t>(*at));
  if (view_) view_->removePage(keep.get());
  // rob_ is a second reference to the rob page. Clearing it here means that every way of removing
  // that page also empties robPage().
  if (rob_ == keep) rob_.reset();
}

std::optional<std::size_t> UIMineController::indexOf(const minePage* page) const {
  for (std::size_t i = 0; i < pages_.size(); ++i)
    if (pages_[i].get() == page) return i;
  return std::nullopt;
}

void UIMineController::removeStatusItem(const minePage* page) {
  auto at = indexOf(page);
  if (!at || *at >= statusItems_.size()) return;
  auto it = statusItems_.begin() + static_cast<std::ptrdiff_t>(*at);
  if (*it) (*it)->removeFromParent();
  statusItems_.erase(it);
  layoutDots();
}

void UIMineController::layoutDots() {
  if (!dotBar_) return;
  const Size bar = dotBar_->getContentSize();
  const float n = static_cast<float>(statusItems_.size());
  // The row of dots is centred on the bar: with 3 dots on a bar 400 wide they stand at 144, 200
  // and 256. An even number leaves the middle free, so 2 dots stand at 172 and 228.
  for (std::size_t i = 0; i < statusItems_.size(); ++i)
    if (statusItems_[i])
      statusItems_[i]->setPosition(bar.width / 2 + (static_cast<float>(i) - (n - 1) / 2) * kDotSpacing, bar.height / 2);
}

void UIMineController::addMineInfo(int kind, const Json* record, std::optional<int> mineType,
                                   std::optional<bool> finished) {
  // An own mine goes in at insertIndex_, in front of the main page, and a rob page goes to the
  // end. Other methods rely on this order when they compare a page index with the model's mine
  // count.
  if (kind == kOwnMinePage) {
    auto page = mineInfo::create(wrapper());
    if (!page) return;
    if (record) page->setMiningInfo(*record);
    page->setIsFinish(finished);
    int dotKind = mineType.value_or(minePage::kGoldMine);
    if (record) {
      ServerFieldReader r("mine page");
      // The type in the record wins over the argument; the argument, or else the gold mine, counts
      // only when the record has no usable type.
      dotKind = static_cast<int>(r.whole(*record, "MineType", 1, 2).valueOr(dotKind));
      r.logFaults();
    }
    if (mineType) {
      // A placeholder knows its type only from the choice that made it.
      if (!record) page->mineType = std::clamp(*mineType, minePage::kGoldMine, minePage::kReputationMine);
      page->setBg(*mineType);
    }
    // Clamped because insertIndex_ is kept apart from pages_ and may lie past its end after a
    // removal.
    const auto at = static_cast<std::size_t>(std::clamp<int>(insertIndex_, 0, static_cast<int>(pages_.size())));
    insertPage(page, at, dotKind, finished.value_or(false));
    if (view_) view_->scrollToPage(at);
    ++insertIndex_;
  } else if (kind == kRobPage) {
    // There is one rob page at most, so a new target replaces the old page together with its dot.
    if (rob_) removePage(rob_.get());
    auto page = plunderMineInfo::create(wrapper(), record ? *record : Json::object());
    if (!page) return;
    page->setIsFinish(finished.value_or(false));
    rob_ = page;
    const std::size_t at = pages_.size();
    // The rob dots come after the two own kinds: type 1 gives dot kind 3 and type 2 gives 4.
    insertPage(page, at, mineType.value_or(minePage::kGoldMine) + 2, finished.value_or(false));
    if (view_) view_->scrollToPage(at);
  } else {
    logError("UIMineController: no page of kind %d", kind);
    return;
  }
  updatePageView();
}

void UIMineController::setMineTitle(int type) {
  // The picture's name follows the type, so type 2 loads the file ending in title_label_2.png. The
  // name is kept even when the layout has no title image.
  titlePicture_ = kTitlePrefix + std::to_string(type) + ".png";
  if (auto* img = dynamic_cast<ui::ImageView*>(titleImage_)) img->loadTexture(titlePicture_);
}

void UIMineController::setStatusItem() {
  const std::size_t cur = currentIndex();
  for (std::size_t i = 0; i < statusItems_.size(); ++i)
    if (statusItems_[i]) statusItems_[i]->setImage(i == cur);
}

// Goes by each page's own finished flag, where checkFinished goes by the clock.
void UIMineController::setStatusItemFinish() {
  for (std::size_t i = 0; i < statusItems_.size() && i < pages_.size(); ++i)
    if (statusItems_[i] && pages_[i] && pages_[i]->getIsFinish()) statusItems_[i]->setFinish(true);
}

void UIMineController::updatePageView() {
  setStatusItem();
  setArrows();
}

void UIMineController::setArrows() {
  const std::size_t n = pageCount();
  const std::size_t cur = currentIndex();
  // An arrow shows only when there is a page on its side: of three pages, the first has only the
  // next arrow and the middle one has both. Writing cur + 1 < n avoids n - 1, which would wrap
  // around with no pages.
  if (prevArrow_) prevArrow_->setVisible(n >= 2 && cur > 0);
  if (nextArrow_) nextArrow_->setVisible(n >= 2 && cur + 1 < n);
}

void UIMineController::onPageTurn() {
  mineSound(kTurnSound, uiC());
  setStatusItem();
  setArrows();
  minePage* page = currentPage();
  if (!view_ || !page) return;
  const Vec2 move = view_->getTouchMovePosition();
  // A changed touch position tells a swipe from a turn made by code. gotoPage refreshes its target
  // itself, so without this test an arrow tap could ask the server twice for the same mine.
  if (lastMove_ != move) {
    lastMove_ = move;
    if (mineM && static_cast<int64_t>(currentIndex()) < mineM->getMnum()) refreshOwnPage(page);
  }
  setMineTitle(page->getMineType());
}

void UIMineController::refreshOwnPage(minePage* page) {
  // Pages without an own index, such as a mine page that has not been started, have nothing to ask
  // for. The optional is tested and not its value, since 0 is a valid index.
  auto own = page ? page->getOwnIdx() : std::nullopt;
  if (!own) return;
  // A finished mine shows its award at once, while one that is still running asks the server for
  // its present state.
  if (page->getIsFinish()) page->showAward(Json{{"type", 1}, {"income", 0}, {"Idx", *own}});
  else mineReq::sendGetMineInfo(*own, true);
}

void UIMineController::moveBy(int step) {
  const std::size_t n = pageCount();
  if (n == 0) return;
  const std::size_t cur = currentIndex();
  // At either end the target stays the current page, so a step forward on the last of three pages
  // gives index 2 again. gotoPage then still refreshes that page.
  std::size_t to = cur;
  if (step < 0 && cur > 0) to = cur - 1;
  if (step > 0 && cur + 1 < n) to = cur + 1;
  gotoPage(to);
}

void UIMineController::gotoPage(std::size_t index) {
  if (!view_ || index >= pageCount()) return;
  view_->scrollToPage(index);
  // The page is taken by the target index and not through currentPage, so the result does not
  // depend on how far the scroll has come.
  minePage* page = pageAt(index);
  if (mineM && static_cast<int64_t>(index) < mineM->getMnum()) refreshOwnPage(page);
}

// ---- search overlay ----

void UIMineController::showSearch() {
  if (!searchLayer_) return;
  searchLayer_->setVisible(true);
  if (searchArm_) searchArm_->play("tansuo_2", MaxLoopNum);
  // A countdown that is still running is stopped first; two of them would lower the same counter
  // twice in each tick.
  if (searchTimer_) searchLayer_->stopAction(searchTimer_);
  searchCount_ = kSearchSeconds;
  searchShownCount_.reset();
  if (searchLabel_) searchLabel_->setString("");
  std::weak_ptr<UIMineController> self = weakSelf();
  searchTimer_ = searchLayer_->runAction(
      RepeatForever::create(Sequence::create(DelayTime::create(kTickSeconds), CallFunc::create(guarded(alive_, [self] {
                                               if (auto me = self.lock()) me->tickSearch();
                                             })))));
}

void UIMineController::tickSearch() {
  // searchShownCount_ is the number on the label, and searchCount_ is already the next one.
  // Started at 3, the label is blank for the first second, then shows 3 and 2, and the third tick
  // closes the overlay.
  searchShownCount_ = searchCount_;
  if (searchLabel_) searchLabel_->setString(std::to_string(searchCount_));
  --searchCount_;
  if (searchCount_ <= 0) hideSearch();
}

void UIMineController::hideSearch() {
  if (!searchLayer_) return;
  // This can run from inside the timer's own tick, from a search reply or from onExit. The handle
  // is emptied afterwards, so a later call does not try to stop the same action again.
  if (searchTimer_) searchLayer_->stopAction(searchTimer_);
  searchTimer_ = ActionHandle();
  searchLayer_->setVisible(false);
  if (searchArm_) searchArm_->stop();
  if (searchLabel_) searchLabel_->setString("");
  searchShownCount_.reset();
}

// ---- the mine-count hint ----

// One rule for the screen, the main page and the limit notice.
std::string UIMineController::remindText() { return mineRemindText(); }

void UIMineController::setRemindText() {
  if (main_) main_->setremindLab(remindText());
}

// ---- markers, energy, records ----

void UIMineController::setHelpMarker(bool shown) {
  if (helpMarker_) helpMarker_->setVisible(shown);
}

// The dot on the record button and the one on claim-all report the same thing and are switched
// together.
void UIMineController::setRecordMarkers(bool shown) {
  if (recordMarker_) recordMarker_->setVisible(shown);
  if (claimMarker_) claimMarker_->setVisible(shown);
}

void UIMineController::refreshEnergy() {
  if (!energyLabel_) return;
  // Without the model the label reads 0/0.
  const int64_t energy = mineM ? mineM->getEnergy() : 0;
  const int limit = mineM ? mineM->getEnergyLimit() : 0;
  energyLabel_->setString(std::to_string(energy) + "/" + std::to_string(limit));
}

void UIMineController::refreshClaimable() {
  if (claimableLabel_) claimableLabel_->setString("+ " + std::to_string(mineM ? mineM->getDefEnergy() : 0));
}

void UIMineController::showRecords() {
  mineSound(kPanelOpenSound, uiC());
  if (recordsPanel_) recordsPanel_->setVisible(true);
  refreshClaimable();
  if (!records_) {
    records_ = mineRecordScreen::create(wrapper());
    // The list is created at the first opening and then kept. It is added here only when it has no
    // parent yet, since a node must not be given a second one.
    if (records_ && !records_->getParent() && recordArea_) recordArea_->addChild(records_);
  }
  // Fetched at each opening, so a list kept from an earlier one is brought up to date.
  if (records_) records_->fetch();
}

void UIMineController::claimAll() {
  mineEffect("bd_box_close", uiC());
  // With nothing to claim, no request is sent and the tap only makes its sound.
  if (mineM && mineM->getDefEnergy() != 0) mineReq::sendRcvEnergy(0);
}

void UIMineController::openAssistInvites() {
  mineSound(kPanelOpenSound, uiC());
  if (!mineM) return;
  // The flag is set before the request goes out, because onOpenAssist reads it to tell an answer
  // the player asked for from one that merely updates the marker.
  mineM->setOpenAssistFlag(true);
  mineReq::sendOpenHm(true);
}

void UIMineController::openBuyEnergy() {
  // Dialogs go on the screen's layer and not on the layout root. When the wrapper is gone there is
  // no layer, and the tap has no effect.
  auto layer = this->layer();
  if (!layer) return;
  if (auto box = mineDialogBox::create(nullptr, nullptr, wrapper(), mineDialogBox::kBuyEnergy))
    layer->addChild(box, kDialogZ);
}

void UIMineController::openRules() {
  mineSound(kPanelOpenSound, uiC());
  auto layer = this->layer();
  if (!layer) return;
  ruleInfo::Params p;
  p.uiC = screenRefOf(uiC());
  p.type = kMineRules;
  layer->addChild(ruleInfo::create(std::move(p)), kDialogZ);
}

void UIMineController::showInfoPanel(const std::string& text) { showToast(text, uiC()); }

void UIMineController::postListUpdate() {
  if (ObjNotificationM) ObjNotificationM->postEvent(MINE_LIST_UPDATE);
}

// ---- bus events ----

void UIMineController::onPlunderPlayer(const Json* p) {
  ServerFieldReader r("mine search");
  const auto ext = r.whole(mineObject(p), "ExtType", 0, 1);
  r.logFaults();
  // A search that found nothing lets the overlay run out.
  if (ext.valueOr(1) != 0 || !mineM) return;
  // A found target ends the overlay before its countdown does, and the target's page then takes
  // the place of any earlier rob page.
  hideSearch();
  const auto& rob = mineM->getPlunderMine();
  const Json target{{"MineInfo", rob.MineInfo}, {"StartBtT", rob.StartBtT}};
  ServerFieldReader t("rob page");
  const auto type = t.whole(rob.MineInfo, "MineType", 1, 2);
  t.logFaults();
  addMineInfo(kRobPage, &target, static_cast<int>(type.valueOr(1)), std::nullopt);
  if (main_) main_->setSearchGold();
  postListUpdate();
}

void UIMineController::onMineInfo(const Json* p) {
  // The payload's type decides what happens. Type 1 fills the mine page being looked at, provided
  // it has no index yet; type 3 adds a page for a mine the player has joined; type 2 updates the
  // current page with new data. Any other type changes no page, but the help marker is still set
  // at the end.
  const Json& payload = mineObject(p);
  ServerFieldReader r("mine screen info");
  const auto type = r.whole(payload, "type", 1, 3);
  // data is a copy or a null value, and the reference keeps that temporary alive to the end of the
  // method. The code below therefore tests is_object before it reads a field.
  const Json& data = payload.contains("data") ? payload["data"] : Json();
  if (type.valueOr(0) == 1 || type.valueOr(0) == 3) {
    // The reply's records, checked as the model checks them.
    std::optional<Json> perMine =
        mine::readPerMineIf(data.is_object() && data.contains("PerMineIf") ? data["PerMineIf"] : Json(), r);
    const Json mineInfoRecord = mine::readMineInfo(r.object(data.is_object() ? data : Json::object(), "MineInfo"), r);
    if (type.valueOr(0) == 1) {
      auto* page = dynamic_cast<mineInfo*>(currentPage());
      // Only a page without an own index may take the record. A repeated answer, or one that
      // arrives after the player has turned to a running mine, leaves that page as it is.
      if (page && !page->getOwnIdx() && perMine) {
        page->setMiningInfo(*perMine);
        page->initMine(mineInfoRecord);
        if (selectHero_) selectHero_->hide();
        setRemindText();
        postListUpdate();
      }
    } else if (perMine) {
      ServerFieldReader m("joined mine");
      const auto mineType = m.whole(*perMine, "MineType", 1, 2);
      addMineInfo(kOwnMinePage, nullptr, static_cast<int>(mineType.valueOr(1)), std::nullopt);
      // addMineInfo has already moved insertIndex_ on, so the new page is one before it: inserted
      // at 2, the index is 3 and the page is found at 3 - 1 = 2. The page was made without a
      // record and gets its data here.
      const std::size_t at = static_cast<std::size_t>(std::max(0, insertIndex_ - 1));
      if (auto* page = dynamic_cast<mineInfo*>(pageAt(at))) {
        page->setMiningInfo(*perMine);
        page->initMine(mineInfoRecord);
      }
      setRemindText();
      postListUpdate();
    }
  } else if (type.valueOr(0) == 2 && data.is_object()) {
    const int64_t me = Player ? Player->getID() : 0;
    std::optional<int64_t> idx;
    if (const Json* lst = r.list(data, "MinePLst", mine::kMaxPositions))
      for (const Json& pos : *lst) {
        if (!pos.is_object() || !pos.contains("PlayerIf")) continue;
        // An unreadable player ID becomes -1, which cannot equal the 0 that stands for a missing
        // Player.
        if (r.whole(pos["PlayerIf"], "PlayerID", 0, INT64_MAX).valueOr(-1) != me) continue;
        if (auto i = r.whole(pos, "Idx", 0, INT64_MAX / 2); i.present()) idx = *i.value;
      }
    auto* page = dynamic_cast<mineInfo*>(currentPage());
    // The reply may belong to a page the player has since left, so it is used only when its index
    // matches the current page's. Testing idx first keeps two empty optionals from counting as a
    // match.
    if (page && idx && page->getOwnIdx() == idx) page->initMine(data);
  }
  r.logFaults();
  setHelpMarker(mineM && mineM->getAssistMineNum() > 0 && !mineM->IsMaxMine());
}

void UIMineController::onEncAck(const Json* p) {
  auto layer = this->layer();
  if (!layer) return;
  // The box reaches the screen through its wrapper, never through the payload.
  if (auto box = mineAwardBox::create(mineObject(p), wrapper())) {
    layer->addChild(box, kDialogZ);
    box->doInit();
  }
}

void UIMineController::onMineFinish(const Json* p) {
  ServerFieldReader r("mine finish");
  const auto idx = r.whole(mineObject(p), "Idx", 0, INT64_MAX / 2);
  r.logFaults();
  if (!idx.present() || !mineM) return;
  for (const auto& page : pages_)
    if (page && page->getOwnIdx() == *idx.value) {
      // The removal changes pages_ while the loop is walking through it, which makes the loop's
      // iterators invalid, so the break has to follow at once.
      removePage(page.get());
      break;
    }
  setStatusItem();
  updatePageView();
  mineM->clearMine(*idx.value);
  // Taken anew from the model after clearMine, so that the next mine is again inserted in front of
  // the main page and not behind it. The upper bound keeps the index within the pages that exist.
  insertIndex_ = static_cast<int>(std::clamp<int64_t>(mineM->getMnum(), 0, static_cast<int64_t>(pages_.size())));
  setRemindText();
  // Every mine index counts, 0 too.
  if (minePage* cur = currentPage()) {
    // After the removal another page may stand at the current index. It is refreshed and gives the
    // title, as if the player had turned to it.
    refreshOwnPage(cur);
    setMineTitle(cur->getMineType());
  }
  setHelpMarker(mineM->getAssistMineNum() > 0 && !mineM->IsMaxMine());
  postListUpdate();
}

void UIMineController::onAssistNtf(const Json*) { setHelpMarker(mineM && !mineM->IsMaxMine()); }

void UIMineController::onOpenAssist(const Json* p) {
  if (!mineM) return;
  const Json& payload = mineObject(p);
  const int64_t me = Player ? Player->getID() : 0;
  const int64_t now = mineNowWall();
  Json remaining = Json::array();
  if (payload.contains("MineLst") && payload["MineLst"].is_array())
    for (const Json& info : payload["MineLst"]) {
      ServerFieldReader r("mine invitation");
      const Json* lst = r.list(info, "MinePLst", mine::kMaxPositions);
      const auto timeType = r.whole(info, "TimeType", 0, INT32_MAX);
      const auto* row =
          timeType.present() ? props::minetimetypeprop().getProp(static_cast<int>(*timeType.value)) : nullptr;
      // An invitation stays in the list only if it has positions, a known duration and an end
      // still to come, and if the player holds none of its positions. Anything unreadable is
      // dropped.
      if (!lst || lst->empty() || !row) continue;
      const auto start = r.whole((*lst)[0], "StartMineT", 0, mine::kLatestSecs);
      // The first position's start counts for the whole mine. Started at 1000 with a NeedMineT of
      // 600, the invitation is dropped from 1600 on.
      if (!start.present() || mineWall(*start.value + row->NeedMineT) <= now) continue;
      bool holdsMe = false;
      for (const Json& pos : *lst)
        if (pos.is_object() && pos.contains("PlayerIf") &&
            r.whole(pos["PlayerIf"], "PlayerID", 0, INT64_MAX).valueOr(-1) == me)
          holdsMe = true;
      if (!holdsMe) remaining.push_back(info);
    }
  if (mineM->getOpenAssistFlag()) {
    // The flag is used up by this answer, so a later one that was not asked for only sets the
    // marker and does not open the list again.
    mineM->setOpenAssistFlag(false);
    if (!assistLayer_) return;
    // An earlier list is cleared first, so two openings do not stack two lists.
    assistLayer_->removeAllChildren();
    // The count the list shows is the count it holds.
    const std::size_t num = remaining.size();
    if (auto list = uiAssist::create(wrapper(), Json{{"Num", num}, {"MineLst", std::move(remaining)}}))
      if (!list->getParent()) assistLayer_->addChild(list);
  } else {
    setHelpMarker(mineM->getAssistMineNum() > 0 && !mineM->IsMaxMine());
  }
}

void UIMineController::onEnergyUpdate(const Json*) {
  refreshEnergy();
  refreshClaimable();
  // This only switches the markers off, once nothing is left to claim. Switching them on is left
  // to onDefRecord.
  if (mineM && mineM->getDefEnergy() == 0) setRecordMarkers(false);
}

void UIMineController::onRemovePlunder(const Json*) {
  if (mineM) mineM->dropPlunderTarget();
  if (rob_) removePage(rob_.get());
  // With the rob page gone, the last page is the main page, which is why the title below is set to
  // the main page's type. The count is tested first because 0 - 1 would wrap around in an unsigned
  // index.
  if (view_ && pageCount() > 0) view_->setCurrentPageIndex(pageCount() - 1);
  updatePageView();
  setMineTitle(minePage::kMainPageType);
  postListUpdate();
}

void UIMineController::onDefRecord(const Json*) {
  refreshClaimable();
  setRecordMarkers(mineM && mineM->getMineDefRecordFlag());
}

void UIMineController::onBattleExit(const Json*) {
  // Only the battle mark is cleared. The energy stays spent, unlike after a refused start, because
  // this battle did take place.
  if (mineM) mineM->setIsPlundering(false);
}

// ---- exit ----

void UIMineController::close() {
  // The back button and its tutorial target both lead here, so one tap may arrive twice; the flag
  // lets only the first call destroy the screen. onEnter resets it.
  if (closing_) return;
  closing_ = true;
  if (auto* ui = uiC(); ui && ScenesM) ScenesM->destroyCCSUI(ui->getRealName());
}

void UIMineController::onExit() {
  if (!entered_) return;
  entered_ = false;
  // The listeners go first, so an event posted while the pages are leaving no longer reaches this
  // screen.
  listeners_.removeAll();
  for (const auto& page : pages_)
    if (page) page->onExit();
  hideSearch();
}

// ---- what the parts and tests read ----

engine::ui::PageView* UIMineController::pageView() const { return view_; }
std::size_t UIMineController::pageCount() const { return pages_.size(); }
std::size_t UIMineController::currentIndex() const { return view_ ? view_->getCurrentPageIndex() : 0; }
minePage* UIMineController::pageAt(std::size_t index) const {
  return index < pages_.size() ? pages_[index].get() : nullptr;
}
minePage* UIMineController::currentPage() const { return pageAt(currentIndex()); }
mineMain* UIMineController::mainPage() const { return main_.get(); }
minePage* UIMineController::robPage() const { return rob_.get(); }
engine::ui::Widget* UIMineController::recordArea() const { return recordArea_; }
ScreenLayerPtr UIMineController::layer() const {
  auto c = uiCPtr();
  return c ? c->getLayer() : nullptr;
}
bool UIMineController::searchShown() const { return searchLayer_ && searchLayer_->isVisible(); }
// Empty when the overlay is hidden, and also during its first second, before a tick has put a
// number on the label.
std::optional<int> UIMineController::searchCount() const { return searchShown() ? searchShownCount_ : std::nullopt; }
bool UIMineController::recordsShown() const { return recordsPanel_ && recordsPanel_->isVisible(); }
bool UIMineController::helpMarkerShown() const { return helpMarker_ && helpMarker_->isVisible(); }
bool UIMineController::recordMarkerShown() const { return recordMarker_ && recordMarker_->isVisible(); }
bool UIMineController::claimMarkerShown() const { return claimMarker_ && claimMarker_->isVisible(); }
std::string UIMineController::energyText() const { return energyLabel_ ? energyLabel_->getString() : std::string(); }
std::string UIMineController::claimableText() const {
  return claimableLabel_ ? claimableLabel_->getString() : std::string();
}
bool UIMineController::prevArrowShown() const { return prevArrow_ && prevArrow_->isVisible(); }
bool UIMineController::nextArrowShown() const { return nextArrow_ && nextArrow_->isVisible(); }

std::shared_ptr<UIMineController> mineScreenOf(const std::weak_ptr<UIControl>& uiC) {
  // The locked pointer is a temporary that lives until the call has returned, so the wrapper
  // cannot vanish while its controller is being fetched.
  return mineScreenOf(uiC.lock().get());
}
std::shared_ptr<UIMineController> mineScreenOf(const UIControl* uiC) {
  if (!uiC) return nullptr;
  // A wrapper that holds another screen's controller gives null, so callers have to test the
  // result.
  return std::dynamic_pointer_cast<UIMineController>(uiC->controllerPtr());
}

}  // namespace orv::app::mineUi
