/*
 * Carries the life cycle shared by the mine team views: a derived view calls buildFrame() first,
 * then fills named layout parts, builds its team row and starts a countdown. Each tick asks the
 * derived computeLeft() for the seconds left and calls close() when they run out, the same path
 * the back button takes. close() and onExit() both drop the tooltip listener and call onClosing(),
 * so overrides must stand repeated calls. Callbacks given to other objects hold the view weakly,
 * and the timer is guarded by alive_.
 */
#include "app/uitab/mine/compare/mineTeamView.h"

#include <algorithm>
#include <utility>

#include "app/ObjNotificationM.h"
#include "app/UIControl.h"
#include "app/common/events/TowerEvents.h"
#include "app/models/mine/MineM.h"
#include "app/uitab/climbTower/fight/climbTowerHeroIconLst.h"
#include "app/uitab/common/KitScene.h"
#include "app/uitab/common/button/PanelBackButton.h"
#include "app/uitab/privateShop/playerInfo/monsterInfo.h"
#include "base/Log.h"
#include "engine/ui/LayoutLoader.h"
#include "platform/JsonFields.h"

namespace orv::app::mineUi {

using namespace engine;

namespace {

// The range passed on, 0 to INT32_MAX, is what makes the cast to int lossless. A missing key or
// unusable value gives none, not 0, so callers can tell the two apart.
std::optional<int> teamWhole(const nlohmann::json& rec, const char* key) {
  auto it = rec.find(key);
  if (it == rec.end()) return std::nullopt;
  auto v = platform::intValue(*it, 0, INT32_MAX);
  return v ? std::optional<int>(static_cast<int>(*v)) : std::nullopt;
}

std::optional<double> teamNumber(const nlohmann::json& rec, const char* key) {
  auto it = rec.find(key);
  if (it == rec.end()) return std::nullopt;
  return platform::numberValue(*it);
}

}  // namespace

mineTeamView::mineTeamView(std::weak_ptr<UIControl> uiC) : uiC_(std::move(uiC)) {}

// Does not go through close(), because shared_from_this() cannot be used once destruction has
// begun. Both steps do nothing when an earlier close has already done them.
mineTeamView::~mineTeamView() {
  dropListeners();
  if (tooltip_) tooltip_->removeFromParent();
}

// Needs a shared_ptr that already owns the view, so it cannot be used from a constructor.
std::weak_ptr<mineTeamView> mineTeamView::weakSelf() {
  return std::static_pointer_cast<mineTeamView>(shared_from_this());
}

// Must run before part() and any content building, since it sets root_. If the layout fails to
// load, an empty root of screen size takes its place, so the view still has its shade, tooltip and
// back button.
void mineTeamView::buildFrame(const std::string& layoutFile) {
  const Size screen = screenSize();
  setContentSize(screen);
  setBackGroundColorType(BackGroundColorType::Solid);
  setBackGroundColor(Color3B::black());
  setBackGroundColorOpacity(kBgAlpha);
  setTouchEnabled(true);
  setSwallowTouches(true);

  root_ = ui::loadLayout(layoutFile);
  if (!root_) {
    logError("%s: the layout %s does not load; the view is built without it", typeName(), layoutFile.c_str());
    root_ = ui::Layout::create();
    root_->setContentSize(screen);
  }
  root_->setAnchorPoint({0.5f, 0.5f});
  root_->setPosition(screen.width / 2, screen.height / 2);
  addChild(root_, 1);

  // The tooltip stands above the view, so it is a child of the view itself:
  // it goes with it whatever layer the caller chose.
  tooltip_ = priShop::monsterInfo::create();
  addChild(tooltip_, kTooltipZ);
  if (ObjNotificationM) {
    // The key is kept as text so that dropListeners() can name the same listener later; an empty
    // key means that none is registered.
    listenerKey_ = ListenerKey::object(this).text();
    std::weak_ptr<mineTeamView> weak = weakSelf();
    ObjNotificationM->addEventListener(
        TOWER_SHOW_EMENY_INFO,
        [weak](EventData* d) {
          auto me = weak.lock();
          if (me && !me->closed_ && me->tooltip_ && d) me->tooltip_->setData(*d);
        },
        ListenerKey(listenerKey_), this);
  }
  std::weak_ptr<mineTeamView> weak = weakSelf();
  backBtn_ = PanelBackButton::create(this, [weak](ui::Widget&, ui::TouchEventType) {
    if (auto me = weak.lock()) me->close();
  });
}

// Requires buildFrame() to have run, because the fallback dereferences root_. A missing node is
// logged and its content lands on the root, so callers get a usable reference either way.
Node& mineTeamView::part(const std::string& name) const {
  if (Node* n = root_ ? root_->seekByName(name) : nullptr) return *n;
  logError("%s: the layout has no node %s; its content goes on the root", typeName(), name.c_str());
  return *root_;
}

// Optional fields that cannot be read stay empty in the member. HeroID must be above 0, or the
// record is skipped; the skips are logged once per list, not once per record.
std::vector<TowerTeamMember> mineTeamView::membersOf(const nlohmann::json& heroLst) {
  std::vector<TowerTeamMember> out;
  if (!heroLst.is_array()) return out;
  bool skipped = false;
  for (const nlohmann::json& h : heroLst) {
    const std::optional<int> id = h.is_object() ? teamWhole(h, "HeroID") : std::nullopt;
    if (!id || *id <= 0) {
      skipped = true;
      continue;
    }
    TowerTeamMember m;
    m.HeroID = *id;
    m.Lvl = teamWhole(h, "Lvl");
    m.Color = teamWhole(h, "Color");
    m.Star = teamWhole(h, "Star");
    // A hero without kept hit points is whole.
    // A kept record with no usable maximum still shows a fallen hero as
    // fallen: the bar's end is at least 1.
    const std::optional<double> cur = teamNumber(h, "CurHP"), max = teamNumber(h, "MaxHP");
    // Without a CurHP both hit point fields keep their defaults. A CurHP of 50 with no maximum
    // gives 50 of 50, 0 with none gives 0 of 1, and 120 of 100 gives 100 of 100.
    if (cur) {
      m.MaxHP = max && *max > 0 ? *max : std::max(*cur, 1.0);
      m.CurHP = std::clamp(*cur, 0.0, m.MaxHP);
    }
    out.push_back(std::move(m));
  }
  if (skipped) logError("mine team view: a hero record without a readable HeroID is not shown");
  return out;
}

// With five icons and r at 3, the order becomes 1, 2, 4, 5, 3. An r of none, 0 or beyond the row
// leaves everything as it was.
void mineTeamView::placeRecommended(climbTowerHeroIconLst& row, std::optional<int> r) {
  if (!r || *r < 1 || static_cast<size_t>(*r) > row.iconArr.size()) return;
  const size_t at = static_cast<size_t>(*r - 1);
  auto picked = row.iconArr[at];
  if (auto* plus = dynamic_cast<myActorIconPlus*>(picked.get())) plus->setCommended();
  row.iconArr.erase(row.iconArr.begin() + static_cast<std::ptrdiff_t>(at));
  row.iconArr.push_back(std::move(picked));
  // A scrolling row shows the icons inside cells, so the cells must be put back in the new order.
  // Shared pointers to them are collected first, because removeAllItems() could otherwise release
  // them before they are added again.
  if (row.listV) {
    std::vector<ui::WidgetPtr> cells;
    for (const auto& icon : row.iconArr)
      if (Node* cell = icon->getParent())
        cells.push_back(std::static_pointer_cast<ui::Widget>(cell->shared_from_this()));
    row.listV->removeAllItems();
    for (const auto& cell : cells) row.listV->pushBackCustomItem(cell);
    return;
  }
  // Without a list the icons stand at fixed places, so each one is moved to the position of its
  // new index.
  for (size_t i = 0; i < row.iconArr.size(); ++i) row.iconArr[i]->setPosition(row.rowPosition(static_cast<int>(i)));
}

void mineTeamView::buildRow(Node& holder, const nlohmann::json& heroLst, std::optional<int> lvl,
                            std::optional<int> recommended) {
  climbTowerHeroIconLst::Params p;
  p.heroLst = membersOf(heroLst);
  p.lvl = lvl;
  p.size = kIconSize;
  p.isPlayer = true;
  row_ = climbTowerHeroIconLst::create(std::move(p));
  placeRecommended(*row_, recommended);
  // Centred on the holder: the icons' span, or the strip.
  float from = 0, to = 0;
  if (row_->listV) {
    from = row_->listV->getPosition().x;
    to = from + row_->listV->getContentSize().width;
  } else if (!row_->iconArr.empty()) {
    from = to = row_->iconArr.front()->getPosition().x;
    for (const auto& icon : row_->iconArr) {
      from = std::min(from, icon->getPosition().x);
      to = std::max(to, icon->getPosition().x);
    }
    // The positions mark where icons start, so one icon size is added to reach the end of the
    // last. Icons of 100 at 10, 120 and 230 span 10 to 330; their middle is 170, and in a holder
    // 700 wide the row goes to x 180.
    to += row_->m_nIconSize;
  }
  const Size s = holder.getContentSize();
  row_->setAnchorPoint({0, 0});
  row_->setPosition(s.width / 2 - (from + to) / 2,
                    (s.height - row_->m_nIconSize) / 2 - priShop::baseHeroIconLst::kRowY);
  holder.addChild(row_, 2);
}

// The first tick runs at once, so the label is never left blank for a second. That tick may
// already close the view, and then no timer is started.
void mineTeamView::startCountdown(std::shared_ptr<ui::Text> label) {
  time_ = std::move(label);
  tick();
  if (closed_) return;
  schedule(guarded(alive_, [this](float) { tick(); }), 1.0, kCountdownKey);
}

// No value from computeLeft() counts as 0 and closes the view. The label is updated before the
// check, so it shows the last value even on the closing tick.
void mineTeamView::tick() {
  if (closed_) return;
  const std::optional<int64_t> left = computeLeft();
  left_ = left.value_or(0);
  if (time_) time_->setString(MineModel::getStringTime().getPlunderLeftTime(left_));
  if (left_ <= 0) close();
}

void mineTeamView::dropListeners() {
  if (ObjNotificationM && !listenerKey_.empty())
    ObjNotificationM->removeEventListener(TOWER_SHOW_EMENY_INFO, ListenerKey(listenerKey_));
  listenerKey_.clear();
}

// closed_ is set first so that calls arriving during the teardown return at once. The local shared
// pointer is needed because removeFromParent() may release the last other owner while this method
// still runs.
void mineTeamView::close() {
  if (closed_) return;
  closed_ = true;
  auto keep = shared_from_this();
  unschedule(kCountdownKey);
  dropListeners();
  onClosing();
  if (tooltip_) tooltip_->removeFromParent();
  removeFromParent();
}

// Covers removal by a parent or a scene change, where close() was not called. After close() the
// listener key is already empty, so dropping again has no effect.
void mineTeamView::onExit() {
  // Off the scene the view hears nothing more, whoever removed it.
  dropListeners();
  onClosing();
  if (isRunning()) ui::Layout::onExit();
}

}  // namespace orv::app::mineUi
