/*
 * Builds the tab boxes and list views from the layout and passes on the player's choices to the
 * open screen's list control. Tabs are built first, then the lists are handed over in tab order,
 * and tab 1 is filled at the end. A chosen tab posts an event, which the control answers by
 * bringing its list to the front, and setSelectedLstView fills that list if it is still empty.
 * Scrolling goes the same way, from the list through the view to the control.
 */
#include "app/uitab/lineup/selectHero/selectHeroView.h"

#include <nlohmann/json.hpp>

#include "app/Audio.h"
#include "app/ObjNotificationM.h"
#include "app/common/LangM.h"
#include "app/common/events/LineUpEvents.h"
#include "app/models/FmtM.h"
#include "app/uitab/common/text/CaptionFit.h"
#include "app/uitab/common/text/MyLabel.h"
#include "app/uitab/lineup/LineupDef.h"
#include "app/uitab/lineup/fmt/inSideLineup.h"
#include "app/uitab/lineup/selectHero/listViewCtrl.h"
#include "base/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/ListView.h"

namespace orv::app {

using namespace engine;

selectHeroView::selectHeroView() = default;

// Building is a separate step after make because it takes shared and weak pointers to the view
// itself, which need an owner.
std::shared_ptr<selectHeroView> selectHeroView::create() {
  auto view = make<selectHeroView>();
  if (!view->build()) return nullptr;
  return view;
}

// Looked up at each use rather than kept, so the view follows the line-up record and gets null
// when there is none.
std::shared_ptr<listViewCtrl> selectHeroView::ctrl() const { return LINEUP_DEF ? LINEUP_DEF->SELHEROLSTCTRL : nullptr; }

// Null for numbers outside 1 to 5, and also for a tab that is hidden or has no box in the layout.
lineUpSingleChex* selectHeroView::tab(int t) const {
  if (t < 1 || t > kTabs) return nullptr;
  return tabs_[static_cast<size_t>(t - 1)].get();
}

bool selectHeroView::build() {
  root_ = ui::loadLayout(kLayout);
  if (!root_) {
    logError("selectHeroView: the layout %s is missing; the hero list stays empty", kLayout);
    return false;
  }
  setContentSize(root_->getContentSize());
  addChild(root_);
  initCheckBoxs();
  initLstViews();
  return true;
}

void selectHeroView::initCheckBoxs() {
  group_ = singleChexDelegate::create();
  const int mode = LINEUP_DEF ? LINEUP_DEF->TYPE : 0;
  // The fifth tab, the hired heroes, counts only where the mode allows them; without the formation
  // model there are four.
  tabCount_ = FmtM && FmtM->getIsCanUseMercenary(mode) ? kTabs : kTabs - 1;
  std::weak_ptr<selectHeroView> self = std::static_pointer_cast<selectHeroView>(ptr());
  for (int t = 1; t <= kTabs; ++t) {
    auto* box = root_->seekByNameAs<ui::CheckBox>(kBoxPrefix + std::to_string(t));
    if (!box) {
      logError("selectHeroView: the layout has no %s%d", kBoxPrefix, t);
      continue;
    }
    // A hidden box gets neither a title nor a tab object, so its entry in tabs_ stays null and the
    // loops over tabs_ test for that.
    if (t > tabCount_) {
      box->setVisible(false);
      box->setTouchEnabled(false);
      continue;
    }
    LabelParams lp;
    lp.text = getLangTxt(kTitles[static_cast<size_t>(t - 1)]);
    lp.size = kTitleSize;
    lp.color = lineUpSingleChex::kUnselectedTitle;
    auto title = MyLabel::newOutline(lp);
    MyLabel::centreOn(*title, *box);
    // Right of the middle, clear of the tab's mark: narrower by the shift on both sides.
    title->setPosition(title->getPosition().x + kTitleShift, title->getPosition().y);
    // Moving the title 10 to the right costs that much room on the right, and taking it off both
    // sides keeps the text centred on its new place. The width is the box's less 20 and less twice
    // the button margin.
    title->setFitWidth(box->getContentSize().width - 2 * (ui::Button::kTitleMargin + kTitleShift));
    box->addChild(title, 2);
    auto chex = lineUpSingleChex::create(
        {std::static_pointer_cast<ui::CheckBox>(box->ptr()), title, lineUpSingleChex::kLineupType, true});
    chex->setDelegate(group_, kKeys[static_cast<size_t>(t - 1)]);
    // The event goes out first, so the control can make the tab the shown one before the list is
    // filled and the empty note is judged. The view is held weakly, as the tab object it owns
    // keeps this function.
    chex->setEvent([self, t] {
      auto me = self.lock();
      if (!me) return;
      if (ObjNotificationM) ObjNotificationM->postEvent(LINEUP_CHECKBOX_HERO_SELECT, EventData{{"type", t}});
      if (Audio) Audio->playEffByKey(kTabSound, me.get());
      me->setSelectedLstView(t);
    });
    tabs_[static_cast<size_t>(t - 1)] = chex;
  }
  group_->postEvent(lineUpSingleChex::kAllKey);
}

void selectHeroView::initLstViews() {
  auto control = ctrl();
  auto* panel = root_->seekByNameAs<ui::Widget>(kListPanel);
  if (!control || !panel) {
    logError("selectHeroView: no list control or no %s; the hero list stays empty", kListPanel);
    return;
  }
  for (int t = 1; t <= kTabs; ++t) {
    auto* list = panel->seekByNameAs<ui::ListView>(kListPrefix + std::to_string(t));
    if (!list) {
      logError("selectHeroView: the layout has no %s%d", kListPrefix, t);
      break;  // the lists go by tab number: none after a missing one
    }
    // Tab 1 starts in front and enabled, matching the control's own starting tab; the others lie
    // behind it and take no input.
    list->setLocalZOrder(t == 1 ? listViewCtrl::kFrontZ : listViewCtrl::kBackZ);
    list->setEnabled(t == 1);
    control->initLstView(std::static_pointer_cast<ui::ListView>(list->ptr()));
  }

  // Until the grid's saved figures stand, the lists take no touch.
  const Size ps = panel->getContentSize();
  // Added beside the panel, not inside it, with the panel's position and anchor but 1.5 times its
  // width.
  swallow_ = ui::Layout::create();
  swallow_->setContentSize({ps.width * kSwallowWidthFactor, ps.height});
  swallow_->setPosition(panel->getPosition());
  swallow_->setAnchorPoint(panel->getAnchorPoint());
  inSideLineup* model = lineupModel();
  // An empty line-up has no saved figures to wait for, so the layer then lets touches through from
  // the start.
  const bool locked = model && !model->getFmt().allEmpty();
  swallow_->setTouchEnabled(locked);
  swallow_->setSwallowTouches(locked);
  if (auto* parent = panel->getParent()) parent->addChild(swallow_, kSwallowZ);
  std::weak_ptr<ui::Layout> weakSwallow = swallow_;
  std::weak_ptr<selectHeroView> self = std::static_pointer_cast<selectHeroView>(ptr());
  if (ObjNotificationM)
    ObjNotificationM->addEventListener(
        LINEUP_LOADCOMPLETEEVENT,
        [self](EventData*) {
          auto me = self.lock();
          // A repeated report finds the layer already gone and does nothing.
          if (!me || !me->swallow_) return;
          me->swallow_->removeFromParent();
          me->swallow_.reset();
        },
        ListenerKey::object(this), this);

  for (auto& t : tabs_)
    if (t) t->initTouchEvnet();
  for (auto& t : tabs_)
    if (t) t->setCanTouchByInitCom();
  // Tab 1 is filled directly, since its list is in front without any tab having been chosen.
  setSelectedLstView(1);
}

// Fills a list once. The flag is set only after the list was found, so a call that comes too early
// can be repeated later with effect.
void selectHeroView::setSelectedLstView(int t) {
  if (t < 1 || t > kTabs || filled_[static_cast<size_t>(t - 1)]) return;
  auto control = ctrl();
  ui::ListView* list = control ? control->list(t) : nullptr;
  if (!list) return;  // the lists are not handed over yet
  filled_[static_cast<size_t>(t - 1)] = true;
  control->push(t);
  // Needs the rows from push, and starts those in view without waiting for a scroll; the listener
  // below takes care of the rest.
  control->initVisibleRows(t);
  std::weak_ptr<selectHeroView> self = std::static_pointer_cast<selectHeroView>(ptr());
  list->addEventListener([self](ui::ScrollView& sender, ui::ScrollView::EventType type) {
    if (type != ui::ScrollView::EventType::Scrolling) return;
    if (auto me = self.lock()) me->scrollingEvent(sender);
  });
}

void selectHeroView::scrollingEvent(ui::ScrollView& list) {
  if (auto control = ctrl()) control->scrollingEvent(list);
}

void selectHeroView::onExit() { ui::Layout::onExit(); }

}  // namespace orv::app
