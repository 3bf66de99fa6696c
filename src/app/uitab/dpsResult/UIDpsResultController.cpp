/*
 * Fills the statistics screen from a battle record and keeps titles, boxes, rows and fight tabs in
 * step. A record enters through setData, which waits in pending_ until onEnter has built
 * children_, then sorts the enemy once per column and calls buildRows. The rows start on column 1
 * with count-ups running; selectColumn and selectFight stop these and let applyColumn write final
 * values into the same row widgets. The selected column lives in dpsChildren, and the three maxima
 * set by buildRows are the bar scales for the later switches.
 */
#include "app/uitab/dpsResult/UIDpsResultController.h"

#include <algorithm>
#include <cmath>

#include "app/Audio.h"
#include "app/ScenesM.h"
#include "app/common/LangM.h"
#include "app/config/BuildConfig.h"
#include "app/models/ServerFields.h"
#include "app/uitab/common/CustomRadioButton.h"
#include "app/uitab/common/button/PanelBackButton.h"
#include "base/Log.h"

namespace orv::app {

using namespace engine;

namespace {

struct DpsColumnTexts {
  const char* box;
  const char* suffix;
  const char* own;
  const char* enemy;
  const char* widget;
  const char* label;
};

constexpr DpsColumnTexts kDpsColumns[3] = {
    {"输出", "输出伤害", "我方输出伤害", "敌方输出伤害", "dps_chex", "dps_lab"},
    {"治疗", "治疗数据", "我方治疗数据", "敌方治疗数据", "milk_chex", "milk_lab"},
    {"承伤", "承受伤害", "我方承受伤害", "敌方承受伤害", "bear_chex", "bear_lab"},
};
constexpr Color3B kDpsLabelLit{255, 230, 120}, kDpsLabelDim{200, 200, 200};
constexpr float kDpsTabColumn = 90;

// Turns a column from 1 to 3 into an array index; a number outside goes to the nearest end, so 0
// gives index 0 and 7 gives index 2.
int dpsColumnIndex(int column) { return std::clamp(column, 1, 3) - 1; }

// The label is returned even when the host or the named widget is missing; it is then simply not
// attached, and retitle can set its text without a check.
std::shared_ptr<ui::Text> dpsTitleOn(ui::Widget* host, const std::string& name) {
  auto label = ui::Text::create("", config().FONT_NAME, static_cast<float>(config().FONT_SIZE_2));
  label->setAnchorPoint({0.5f, 0.5f});
  if (auto* img = host ? host->seekByNameAs<ui::Widget>(name) : nullptr) {
    const Size s = img->getContentSize();
    label->setPosition(s.width / 2, s.height / 2);
    img->addChild(label);
  }
  return label;
}

// The shown number of a value: whole, rounded up.
std::string dpsWhole(double v) {
  // NaN and infinity must be caught before the cast to int64_t, which is undefined for them. 12.1
  // shows as "13".
  if (!std::isfinite(v) || v <= 0) return "0";
  return std::to_string(static_cast<int64_t>(std::ceil(v)));
}

// The bar's share in whole percent, rounded down and capped at 100: 2 on a scale of 3 gives 66,
// and 1 on a scale of 1000 gives 0. A scale of 0, when nobody has a value in the column, gives 0
// instead of a division by zero.
float dpsPercent(double v, double scale) {
  if (!(scale > 0) || !(v > 0)) return 0;
  return static_cast<float>(std::floor(std::min(v, scale) / scale * 100));
}

}  // namespace

// ---- fixed parts ----

dpsChildren::dpsChildren(UIDpsResultController& controller, std::optional<std::string> nickname1,
                         std::optional<std::string> nickname2)
    : nick1_(std::move(nickname1)), nick2_(std::move(nickname2)) {
  ui::Widget* root = controller.uiWidget();
  if (root) {
    auto title = dpsTitleOn(root, "titleBg_img");
    title->setString(getLangTxt("战后统计"));
  }
  ourTitle_ = dpsTitleOn(root, "ourTitle_img");
  enemyTitle_ = dpsTitleOn(root, "enemyTitle_img");
  // weak_from_this yields a usable pointer only once a shared_ptr owns the controller, so this
  // object is built in onEnter and not in the controller's constructor. The box listeners keep the
  // weak form so that they do not hold the screen alive.
  std::weak_ptr<UIController> weak = controller.weak_from_this();
  for (int i = 0; i < 3; ++i) {
    const DpsColumnTexts& c = kDpsColumns[i];
    auto* box = root ? root->seekByNameAs<ui::CheckBox>(c.widget) : nullptr;
    boxes_[i] = box;
    if (!box) continue;
    // The layout's own caption is hidden because a translated label is put in the middle of the
    // box instead.
    if (auto* own = box->seekByNameAs<ui::Text>(c.label)) own->setVisible(false);
    labels_[i] = ui::Text::create(getLangTxt(c.box), config().FONT_NAME, 22);
    labels_[i]->setAnchorPoint({0.5f, 0.5f});
    const Size s = box->getContentSize();
    labels_[i]->setPosition(s.width / 2, s.height / 2);
    box->addChild(labels_[i], 1);
    const int column = i + 1;
    box->addEventListener([weak, column](ui::CheckBox&, ui::CheckBox::EventType) {
      if (auto self = std::static_pointer_cast<UIDpsResultController>(weak.lock())) self->selectColumn(column);
    });
  }
  setSelectButton(1);
  retitle(1);
}

ui::CheckBox* dpsChildren::box(int column) const { return boxes_[dpsColumnIndex(column)]; }

void dpsChildren::setSelectButton(int column) {
  selected_ = std::clamp(column, 1, 3);
  for (int i = 0; i < 3; ++i) {
    const bool on = i == selected_ - 1;
    if (boxes_[i]) {
      boxes_[i]->setSelected(on);
      boxes_[i]->setTouchEnabled(!on);
    }
    if (labels_[i]) labels_[i]->setColor(on ? kDpsLabelLit : kDpsLabelDim);
  }
}

void dpsChildren::retitle(int column) {
  const DpsColumnTexts& c = kDpsColumns[dpsColumnIndex(column)];
  // With nicknames the title is the name followed by the column's suffix; without them it is the
  // fixed own or enemy wording.
  if (nick1_ && nick2_) {
    ourTitle_->setString(*nick1_ + getLangTxt(c.suffix));
    enemyTitle_->setString(*nick2_ + getLangTxt(c.suffix));
  } else {
    ourTitle_->setString(getLangTxt(c.own));
    enemyTitle_->setString(getLangTxt(c.enemy));
  }
}

// ---- the screen ----

UIDpsResultController::UIDpsResultController(std::optional<std::string> nickname1, std::optional<std::string> nickname2)
    : nick1_(std::move(nickname1)), nick2_(std::move(nickname2)) {
  // Nicknames stand for both sides or for neither.
  if (!nick1_ || !nick2_) nick1_.reset(), nick2_.reset();
}

UIDpsResultController::~UIDpsResultController() { stopCountUps(); }

double UIDpsResultController::valueOf(const DpsItem& item, int column) {
  switch (column) {
    case 2: return item.tmTt;
    case 3: return item.bearTt;
    default: return item.damage;
  }
}

ui::Widget* UIDpsResultController::panel() const {
  auto* root = uiWidget();
  return root ? root->seekByNameAs<ui::Widget>("Dps_Panel") : nullptr;
}

void UIDpsResultController::onEnter() {
  if (Audio) Audio->playSound(kSound, uiC(), false);
  children_ = std::make_unique<dpsChildren>(*this, nick1_, nick2_);
  if (auto ui = uiCPtr(); ui && ui->getLayer()) {
    std::weak_ptr<UIControl> weakUi = ui;
    // The callback needs the button that create is still about to return, so it reads it from a
    // holder filled afterwards. The holder is weak, since a strong one would make the button own
    // itself through its callback.
    auto holder = std::make_shared<std::weak_ptr<Node>>();
    auto back = PanelBackButton::create(ui->getLayer().get(), [weakUi, holder](ui::Widget&, ui::TouchEventType) {
      if (auto button = holder->lock()) button->removeFromParent();
      // The screen is destroyed by name, so the name must still lead to this very screen;
      // otherwise a tap could close another one opened under the same name.
      auto me = weakUi.lock();
      if (me && ScenesM && ScenesM->screenOf(me->getRealName()) == me) ScenesM->destroyCCSUI(me->getRealName(), true);
    });
    *holder = back;
    back_ = back;
  }
  // children_ is set by now, so setData builds the rows instead of storing the record again.
  // pending_ is emptied first, after the record has been moved out.
  if (pending_) {
    DpsData record = std::move(*pending_);
    pending_.reset();
    setData(record);
  }
}

void UIDpsResultController::onExit() {
  if (switches_ == 0) stopCountUps();
}

void UIDpsResultController::stopCountUps() {
  for (auto& c : countUps_) c->stop();
}

void UIDpsResultController::setData(const DpsData& record) {
  if (!children_) {
    // Not entered yet: the record waits for onEnter.
    pending_ = record;
    return;
  }
  // The old count-ups stop before their rows go, and all lists are emptied before the new record
  // is looked at.
  stopCountUps();
  for (auto& r : ourRows_) r->removeFromParent();
  for (auto& r : enemyRows_) r->removeFromParent();
  ourRows_.clear();
  enemyRows_.clear();
  countUps_.clear();
  role_.clear();
  for (auto& list : enemyBy_) list.clear();
  // If either side is empty, no rows are shown for the other side either.
  if (record.role.empty() || record.enemy.empty()) return;
  role_ = record.role;
  for (int c = 1; c <= 3; ++c) {
    auto& list = enemyBy_[c - 1];
    list = record.enemy;
    // Largest value first; equal values keep the record's order. Damage of 300, 500, 500 ranks the
    // second unit, the third, then the first.
    std::stable_sort(list.begin(), list.end(),
                     [c](const DpsItem& a, const DpsItem& b) { return valueOf(a, c) > valueOf(b, c); });
  }
  buildRows();
}

void UIDpsResultController::buildRows() {
  // The maxima must stand before the rows are made, because the damage bars take their target from
  // damageMax_. They run over all units, so an enemy below the five shown still counts in a
  // column's scale.
  damageMax_ = tmMax_ = bearMax_ = 0;
  for (const auto* side : {&role_, &enemyBy_[0]})
    for (const DpsItem& i : *side) {
      damageMax_ = std::max(damageMax_, i.damage);
      tmMax_ = std::max(tmMax_, i.tmTt);
      bearMax_ = std::max(bearMax_, i.bearTt);
    }
  auto* area = panel();
  if (!area) return;
  const Size s = area->getContentSize();
  // The tab column is taken off first and the rest halved, with 10 free on both sides of a row. A
  // panel 890 wide gives halves of 400 and rows of 380, own rows from x 100 and enemy rows from x
  // 500.
  const float half = (s.width - kDpsTabColumn) / 2;
  const float rowW = half - 20;
  const size_t enemyCount = std::min(enemyBy_[0].size(), kMaxEnemies);
  auto place = [&](const DpsItem& item, bool enemy, size_t k) {
    auto row = dpsHeroObj::create(item, rowW, enemy);
    row->setAnchorPoint({0, 1});
    const float x = enemy ? kDpsTabColumn + half + 10 : kDpsTabColumn + 10;
    // Rows hang from the panel's top by their upper edge: row 0 at the full height, row 2 at 144
    // below it.
    row->setPosition(x, s.height - static_cast<float>(k) * dpsHeroObj::kHeight);
    area->addChild(row);
    // Column 1 counts up: the number to its total, the bar to its share.
    std::weak_ptr<dpsHeroObj> weakRow = row;
    // Number and bar count separately and may end on different ticks: a damage of 7 takes 7 ticks,
    // while its bar at 40 percent takes 20. The callbacks hold the row weakly, so a count-up does
    // not keep a removed row alive.
    auto number = std::make_shared<DpsCountUp>(item.damage, [weakRow](double v) {
      if (auto r = weakRow.lock()) r->number().setString(dpsWhole(v));
    });
    auto bar = std::make_shared<DpsCountUp>(dpsPercent(item.damage, damageMax_), [weakRow](double v) {
      if (auto r = weakRow.lock()) r->bar().setPercent(static_cast<float>(v));
    });
    countUps_.push_back(number);
    countUps_.push_back(bar);
    number->start();
    bar->start();
    return row;
  };
  for (size_t k = 0; k < role_.size() && k < kMaxUnits; ++k) ourRows_.push_back(place(role_[k], false, k));
  for (size_t k = 0; k < enemyCount; ++k) enemyRows_.push_back(place(enemyBy_[0][k], true, k));
}

void UIDpsResultController::selectColumn(int column) {
  if (!children_) return;
  column = std::clamp(column, 1, 3);
  if (column == children_->selected()) {
    children_->setSelectButton(column);  // a tap on the lit box keeps it lit
    return;
  }
  if (Audio) Audio->playSound(kSound, uiC(), false);
  // The running count-ups must end before applyColumn writes, or their next tick would put damage
  // sums over the new column's values.
  if (switches_++ == 0) stopCountUps();
  applyColumn(column);
}

// Writes a column's final values without animation. The column must be 1 to 3, as it indexes
// scales() and enemyBy_ directly. Own rows keep their unit and change just number and bar; enemy
// rows keep their place but take the k-th unit of the column's ranking, so their icon changes too.
void UIDpsResultController::applyColumn(int column) {
  children_->retitle(column);
  children_->setSelectButton(column);
  const double scale = scales()[column - 1];
  for (size_t k = 0; k < ourRows_.size() && k < role_.size(); ++k) {
    const double v = valueOf(role_[k], column);
    ourRows_[k]->number().setString(dpsWhole(v));
    ourRows_[k]->bar().setPercent(dpsPercent(v, scale));
  }
  const auto& ranked = enemyBy_[column - 1];
  for (size_t k = 0; k < enemyRows_.size() && k < ranked.size(); ++k) {
    const DpsItem& item = ranked[k];
    enemyRows_[k]->icon().setIcon(DpsIconParams::of(item));
    const double v = valueOf(item, column);
    enemyRows_[k]->number().setString(dpsWhole(v));
    enemyRows_[k]->bar().setPercent(dpsPercent(v, scale));
  }
}

void UIDpsResultController::showMoreDpsData(const std::vector<DpsData>& fights) {
  // Fights past the third are dropped, which also keeps the index into kFightNames within its
  // three entries.
  fights_.assign(fights.begin(), fights.begin() + static_cast<std::ptrdiff_t>(std::min(fights.size(), kMaxFights)));
  // The old tabs go before the early return, so an empty list clears them.
  if (tabs_) tabs_->removeFromParent();
  tabs_.reset();
  auto* area = panel();
  if (!area || fights_.empty()) return;
  tabs_ = CustomRadioButtonGroup::create(std::string("vertical"), 10.0f);
  static const char* const kFightNames[kMaxFights] = {"第1场", "第2场", "第3场"};
  for (size_t i = 0; i < fights_.size(); ++i) {
    auto button = CustomRadioButton::create(kTabOff, kTabOn);
    button->setTitleText(getLangTxt(kFightNames[i]));
    tabs_->addButton(button);
  }
  // The first tab is chosen before the callback is set, so this cannot run selectFight and cut
  // short the first record's count-up.
  tabs_->setSelectedButton(1);
  std::weak_ptr<UIController> weak = weak_from_this();
  tabs_->setButtonSelectedCallback([weak](CustomRadioButton& b) {
    if (auto self = std::static_pointer_cast<UIDpsResultController>(weak.lock())) self->selectFight(b.getIndex());
  });
  tabs_->setPosition(0, area->getContentSize().height);
  area->addChild(tabs_, 5);
}

// Shows another fight in the column now selected. setData builds the rows in damage order and
// starts counting; both are overruled at once by stopping the count-ups and applying the column.
// With column 2 selected, fight 2 thus appears ranked by healing with its values standing.
void UIDpsResultController::selectFight(int fight) {
  if (fight < 1 || static_cast<size_t>(fight) > fights_.size()) return;
  const int column = this->column();
  setData(fights_[static_cast<size_t>(fight) - 1]);
  stopCountUps();
  if (children_) applyColumn(column);
  if (tabs_) tabs_->setSelectedButton(fight);
}

// ---- opening ----

std::shared_ptr<UIDpsResultController> UIDpsResultController::open(const ScreenLayerPtr& layer,
                                                                   const std::vector<SettleDps>& fights) {
  if (fights.empty() || !ScenesM) return nullptr;
  const SettleDps& first = fights.front();
  std::optional<std::string> n1, n2;
  // One empty nickname drops both, so the titles never mix a name with the fixed wording.
  if (!first.nickname1.empty() && !first.nickname2.empty()) n1 = first.nickname1, n2 = first.nickname2;
  auto screen = std::make_shared<UIDpsResultController>(n1, n2);
  if (!ScenesM->addCCSUI(screen, kLayout, kName, layer)) return nullptr;
  // This works whether or not onEnter has already run, since setData keeps an early record until
  // then.
  screen->setData(first.data);
  if (fights.size() > 1) {
    std::vector<DpsData> all;
    for (const auto& f : fights) all.push_back(f.data);
    screen->showMoreDpsData(all);
  }
  return screen;
}

// Reads a record field by field with a range for each and a fallback where the reader gives no
// value: level 1, star 1 and colour 10, the same as the defaults of DpsIconParams, and 0 for the
// totals. Entries that are no objects are skipped, and the faults of both sides are logged
// together at the end.
DpsData UIDpsResultController::dpsDataFromJson(const nlohmann::json& record) {
  DpsData out;
  if (!record.is_object()) return out;
  ServerFieldReader r("damage statistics");
  auto side = [&](const char* key, std::vector<DpsItem>& into) {
    const nlohmann::json* list = r.list(record, key, kMaxUnits);
    if (!list) return;
    for (const auto& e : *list) {
      if (!e.is_object()) continue;
      DpsItem i;
      i.id = static_cast<int>(r.whole(e, "id", 0, 999999).valueOr(0));
      i.lvl = static_cast<int>(r.whole(e, "lvl", 0, 9999).valueOr(1));
      i.star = static_cast<int>(r.whole(e, "star", 0, 10).valueOr(1));
      i.color = static_cast<int>(r.whole(e, "color", 0, 99).valueOr(10));
      i.damage = r.number(e, "damage", 0, 1e15).valueOr(0);
      i.bearTt = r.number(e, "bearTt", 0, 1e15).valueOr(0);
      i.tmTt = r.number(e, "tmTt", 0, 1e15).valueOr(0);
      into.push_back(i);
    }
  };
  side("role", out.role);
  side("enemy", out.enemy);
  r.logFaults();
  return out;
}

UIControllerPtr UIDpsResultController::fromRouterArgs(const nlohmann::json& a) {
  auto screen = std::make_shared<UIDpsResultController>(std::nullopt, std::nullopt);
  // The screen has not been entered here, so the record waits in pending_. Arguments that are no
  // array, or an empty one, give a screen without rows.
  if (a.is_array() && !a.empty()) screen->setData(dpsDataFromJson(a[0]));
  return screen;
}

}  // namespace orv::app
