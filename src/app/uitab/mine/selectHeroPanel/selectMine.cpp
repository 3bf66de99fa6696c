/*
 * Wires the new-mine choice into a panel of the layout and keeps the placeholder page in step with
 * it. choose swaps the placeholder, then opens the offers at once if the model has them; otherwise
 * it parks that step in eventf_ and sends a request, and MINE_RECOMMEND_HERO later runs the step
 * through onOffers. isRemove_ says that a placeholder stands, eventf_ that an answer is awaited,
 * and close resets both. Panel and screen are looked up again at each use, so either may be gone
 * by then.
 */
#include "app/uitab/mine/selectHeroPanel/selectMine.h"

#include "app/Audio.h"
#include "app/ObjNotificationM.h"
#include "app/common/LangM.h"
#include "app/common/MyArm.h"
#include "app/common/events/MineEvents.h"
#include "app/guide/GuideM.h"
#include "app/models/mine/MineM.h"
#include "app/models/mine/MineRequests.h"
#include "app/uitab/common/text/MyLabel.h"
#include "app/uitab/mine/UIMineController.h"
#include "app/uitab/mine/mineBtnArm.h"
#include "app/uitab/mine/minePage.h"
#include "app/uitab/mine/selectHeroPanel/selectMineHero.h"
#include "base/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"

namespace orv::app::mineUi {

using namespace engine;

namespace {

constexpr const char* kChoiceGoldGuide = "dixiakuangxue_xlx";
constexpr const char* kChoiceCloseGuide = "dixiakuangxue_qx2";

}  // namespace

selectMine::selectMine(std::weak_ptr<UIControl> uiC) : uiC_(std::move(uiC)) {}
selectMine::~selectMine() = default;

std::shared_ptr<selectMine> selectMine::create(std::weak_ptr<UIControl> uiC) {
  auto p = std::make_shared<selectMine>(std::move(uiC));
  p->build();
  return p;
}

void selectMine::build() {
  auto c = uiC_.lock();
  ui::Widget* root = c ? c->getWidget() : nullptr;
  ui::Widget* panel = root ? root->seekByNameAs<ui::Widget>(kPanel) : nullptr;
  if (!panel) {
    logError("selectMine: the layout lacks %s; no mine can be chosen", kPanel);
    return;
  }
  // panel_ is weak, so this object does not keep the panel alive; later uses lock it and skip
  // their work on the panel when it is gone.
  panel_ = std::static_pointer_cast<ui::Widget>(panel->shared_from_this());
  panel->setVisible(false);

  struct Choice {
    const char* button;
    const char* arm;
    const char* label;
    Color3B color;
    int type;
  };
  const Choice choices[] = {
      {kGoldButton, "jinkuang", "黄金宝藏", Color3B{255, 223, 77}, minePage::kGoldMine},
      {kReputationButton, "lianjinshi", "声望石仓库", Color3B{0, 255, 0}, minePage::kReputationMine},
  };
  for (const Choice& ch : choices) {
    auto* b = panel->seekByNameAs<ui::Widget>(ch.button);
    if (!b) {
      // A missing button costs only its own choice; the loop goes on to the other.
      logError("selectMine: the layout lacks %s", ch.button);
      continue;
    }
    // The animated mine stands in for the layout's button.
    b->setVisible(false);
    // The animation and the label go to the button's own parent, so the hidden button's position
    // is valid for them unchanged.
    const Vec2 at = b->getPosition();
    const int type = ch.type;
    // The token is tested before this is touched, since the callback can outlive the object.
    auto arm = mineBtnArm::create(ch.arm, [w = alive_.watch(), this, type] {
      if (!w.expired()) choose(type);
      return true;
    });
    arm->setName(std::string(ch.button) + "_arm");
    arm->setPosition(at);
    if (arm->arm()) arm->arm()->play(ch.arm, -1);
    b->getParent()->addChild(arm, 2);
    // The tutorial's click on the gold mine runs the same choose as an ordinary touch.
    if (type == minePage::kGoldMine && GuideM && arm->touchPanel())
      GuideM->regGuidNodeClickEvent(arm->touchPanel()->shared_from_this(), kChoiceGoldGuide,
                                    [w = alive_.watch(), this](Node&, ui::TouchEventType t, int) {
                                      if (!w.expired() && t == ui::TouchEventType::Ended) choose(minePage::kGoldMine);
                                      return true;
                                    });
    auto label = MyLabel::newOutline(getLangTxt(ch.label), 22, ch.color);
    label->setPosition(at.x, at.y - 80);
    b->getParent()->addChild(label, 2);
  }
  if (auto* point = panel->seekByName(kLinePoint)) {
    auto line = MyLabel::create(getLangTxt("开采收集新的秘藏"), 20, Color3B{170, 170, 170});
    line->setPosition(point->getPosition());
    point->getParent()->addChild(line, 2);
  }
  if (auto* close = panel->seekByNameAs<ui::Button>(kCloseButton)) {
    close->addTouchEventListener(
        ui::Widget::TouchEventListener(guarded(alive_, [this](ui::Widget&, ui::TouchEventType t) {
          if (t == ui::TouchEventType::Ended) this->close();
        })));
    if (GuideM)
      GuideM->regGuidNodeClickEvent(close->shared_from_this(), kChoiceCloseGuide,
                                    [w = alive_.watch(), this](Node&, ui::TouchEventType t, int) {
                                      if (!w.expired() && t == ui::TouchEventType::Ended) this->close();
                                      return true;
                                    });
  }
  if (ObjNotificationM)
    ObjNotificationM->addEventListener(MINE_RECOMMEND_HERO, guarded(alive_, [this](EventData*) { onOffers(); }),
                                       ListenerKey::object(this), panel);
}

bool selectMine::shown() const {
  auto p = panel_.lock();
  return p && p->isVisibleFlagSet();
}

void selectMine::show(bool noPlaceholderYet) {
  // Only the flag is dropped, not the page: a later removePage then returns at once and leaves the
  // filled page standing.
  if (noPlaceholderYet) isRemove_ = false;
  if (auto p = panel_.lock()) p->setVisible(true);
}

void selectMine::choose(int mineType) {
  if (mineType != minePage::kGoldMine && mineType != minePage::kReputationMine) return;
  auto screen = mineScreenOf(uiC_);
  if (!screen) return;
  if (mineM) {
    mineM->setIsChangeFmt(false);
    mineM->setIsMineAssist(false);
  }
  // Must come before the new page is added: removePage looks just below the insert index for the
  // old placeholder, and it clears the flag that the next line sets for the new one.
  removePage();
  isRemove_ = true;
  screen->setMineTitle(mineType);
  screen->addMineInfo(UIMineController::kOwnMinePage, nullptr, mineType, false);
  if (mineM) mineM->setMineType(mineType);
  if (mineM && mineM->isReHeo()) {
    eventf_ = nullptr;
    openOffers();
    return;
  }
  // Set before the request goes out, because onOffers ignores an answer that finds eventf_ empty.
  eventf_ = [this] { openOffers(); };
  mineReq::sendRecommendHero();
}

void selectMine::onOffers() {
  // Offers that come after the panel closed stay in the model only.
  if (!eventf_) return;
  // Moved out and cleared before the call, so the step runs once per request and may itself set a
  // new eventf_ without losing it.
  auto fn = std::move(eventf_);
  eventf_ = nullptr;
  if (shown()) fn();
}

void selectMine::openOffers() {
  auto screen = mineScreenOf(uiC_);
  selectMineHero* heroes = screen ? screen->selectHeroPanel() : nullptr;
  if (heroes) {
    // The cards are replaced before the panel shows, so offers of an earlier choice do not appear.
    // The choice panel below is hidden even if there is no offers panel.
    heroes->initHeroInfo(selectMineHero::kNewMineOffers);
    heroes->show();
  }
  if (auto p = panel_.lock()) p->setVisible(false);
}

void selectMine::removePage() {
  if (!isRemove_) return;
  // Cleared before the checks, so a removal that fails below is not tried again on the next call.
  isRemove_ = false;
  auto screen = mineScreenOf(uiC_);
  if (!screen) return;
  // With the insert index at 3 the placeholder is page 2. The index drops to 2 for the removal,
  // and goes back to 3 if that page turns out to hold a mine.
  const int at = screen->insertIndex() - 1;
  if (at < 0) {
    logError("selectMine: no placeholder page to take off");
    return;
  }
  screen->setInsertIndex(at);
  minePage* page = screen->pageAt(static_cast<std::size_t>(at));
  // Only a page without a mine is a placeholder.
  if (!page || page->getOwnIdx()) {
    logError("selectMine: page %d is no placeholder; it stays", at);
    screen->setInsertIndex(at + 1);
    return;
  }
  screen->removePage(page);
  screen->setStatusItem();
  screen->updatePageView();
}

void selectMine::close() {
  if (Audio) Audio->playEffByKey("bd_box_close", this);
  eventf_ = nullptr;
  if (auto p = panel_.lock()) p->setVisible(false);
  removePage();
  // Puts back the main title, which choose had replaced with that of the mine type.
  if (auto screen = mineScreenOf(uiC_)) screen->setMineTitle(kMainTitle);
}

}  // namespace orv::app::mineUi
