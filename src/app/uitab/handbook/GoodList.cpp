/*
 * Shows a grid of item or hero cells and keeps the cells it has built in itemArr_, found by a
 * string key. Both setData overloads turn their input into keyed elements and pass them to show,
 * which hides the old cells, builds those whose key is new and lays out the current ones. Each
 * cell draws an icon and a name from its element and hands itself to the shared callback when
 * tapped.
 */
#include "app/uitab/handbook/GoodList.h"

#include <cmath>

#include "app/effects/MyShaderM.h"
#include "app/props/goodsprop.h"
#include "app/uitab/handbook/heroDetail/HeroNameM.h"
#include "app/uitab/common/uiBaseSuper/NineEnabledImageView.h"

namespace orv::app {

using namespace engine;

namespace {
// Left free on both sides of the name, so the text gets the cell width less 16.
constexpr float kNameMargin = 8;
}  // namespace

// ---- cells ----

void GoodListCell::build(GoodListCallback callback) {
  callback_ = std::move(callback);
  setContentSize({kWidth, kHeight});
  NineSliceParams p;
  p.path = kBackground;
  p.width = kWidth;
  p.height = kHeight;
  auto bg = NineEnabledImageView::create(p);
  bg->setPosition(kWidth / 2, kHeight / 2);
  addChild(bg);
  nameLab_ = BaseLabel::create();
  nameLab_->setFontSize(18);
  nameLab_->setAnchorPoint({0.5f, 0.5f});
  nameLab_->setPosition(kWidth / 2, 25);
  // A long name stays within its cell, drawn smaller, clear of its neighbours'.
  nameLab_->setFitWidth(kWidth - kNameMargin * 2);
  addChild(nameLab_, 2);
  setTouchEnabled(true);
  // The listener is stored in the cell itself, so it holds the cell weakly. build therefore has to
  // run after make, once a shared_ptr owns the cell.
  std::weak_ptr<Node> weak = weak_from_this();
  addTouchEventListener([weak](ui::Widget&, ui::TouchEventType t) {
    // Only a touch that ends on the cell counts as a tap; the other touch events are ignored.
    if (t != ui::TouchEventType::Ended) return;
    auto self = std::static_pointer_cast<GoodListCell>(weak.lock());
    if (self && self->callback_) self->callback_(*self);
  });
}

std::shared_ptr<GoodListItem> GoodListItem::create(std::optional<int> id, GoodListCallback callback,
                                                   std::optional<bool> showLvl) {
  auto cell = make<GoodListItem>();
  cell->build(std::move(callback));
  cell->setData(id, showLvl);
  return cell;
}

void GoodListItem::setData(std::optional<int> id, std::optional<bool> showLvl) {
  // A repeated id returns before anything is redrawn, so a different showLvl has no effect while
  // the id stays the same.
  if (!id || *id == id_) return;
  id_ = *id;
  if (goodUI_) goodUI_->removeFromParent();
  const props::GoodsRow* row = props::goodsprop().rowOf(id_);
  // An id without a goods row gets an empty name, but its icon is still requested.
  nameLab_->setString(row ? row->Name.pick() : std::string());
  goodUI_ = EquipUI::create(static_cast<int64_t>(id_));
  goodUI_->setLvlVisible(showLvl.value_or(true));
  // The icon covers part of the cell, and the cell is what listens for taps, so the icon must not
  // take the touch.
  goodUI_->setTouchEnabled(false);
  goodUI_->setAnchorPoint({0.5f, 1});
  goodUI_->setPosition(kWidth / 2, kHeight - 15);
  addChild(goodUI_, 1);
}

// Lets show fill either kind of cell through one call; an element of the other kind leaves the
// cell as it was.
void GoodListItem::setElement(const GoodListElement& element, std::optional<bool> showLvl) {
  if (const int* id = std::get_if<int>(&element)) setData(*id, showLvl);
}

std::shared_ptr<HeroListItem> HeroListItem::create(std::optional<HeroModel> model, GoodListCallback callback) {
  auto cell = make<HeroListItem>();
  cell->build(std::move(callback));
  if (model) cell->setData(*model);
  return cell;
}

void HeroListItem::setData(const HeroModel& model) {
  // Redraws only when one of these five fields differs. The name is not compared, so a change of
  // name alone keeps the old label.
  if (obj_ && obj_->id == model.id && obj_->have == model.have && obj_->color == model.color &&
      obj_->star == model.star && obj_->lvl == model.lvl)
    return;
  obj_ = model;
  if (heroUI_) heroUI_->removeFromParent();
  const HeroNameM::FullName name = HeroNameM::getHeroFullName(model.name, model.color);
  nameLab_->setString(name.fullName);
  nameLab_->setColor(name.color);
  HeroIconParams p;
  p.id = model.id;
  p.color = model.color;
  p.star = model.star;
  if (model.lvl) p.lvl = HeroIconParams::levelText(*model.lvl);
  heroUI_ = ActorIcon::create(p, false);
  heroUI_->showHeroRealStar(model.id);
  heroUI_->setTouchEnabled(false);
  // A hero not owned has its head greyed. This is skipped when there is no shader manager or the
  // icon has no head node.
  if (!model.have && MyShaderM)
    if (auto& head = heroUI_->uiMap().head) MyShaderM->setEffect(head.get(), SHADERE_GRAY);
  heroUI_->setAnchorPoint({0.5f, 1});
  heroUI_->setPosition(kWidth / 2, kHeight + 5);
  addChild(heroUI_, 1);
}

void HeroListItem::setElement(const GoodListElement& element, std::optional<bool>) {
  if (const HeroModel* m = std::get_if<HeroModel>(&element)) setData(*m);
}

// ---- grid ----

GoodList::GoodList(std::optional<float> row, std::optional<float>, std::optional<float> spaceX,
                   std::optional<float> spaceY, GoodListCallback callback, GoodListCellClass cellClass)
    : callback_(std::move(callback)), cellClass_(cellClass) {
  if (row && *row >= 1) row_ = static_cast<int>(*row);
  if (spaceX) spaceX_ = *spaceX;
  if (spaceY) spaceY_ = *spaceY;
  setAnchorPoint({0, 0});
}

std::shared_ptr<GoodList> GoodList::create(std::optional<float> row, std::optional<float> col,
                                           std::optional<float> spaceX, std::optional<float> spaceY,
                                           GoodListCallback callback, GoodListCellClass cellClass) {
  return make<GoodList>(row, col, spaceX, spaceY, std::move(callback), cellClass);
}

void GoodList::setData(const std::vector<int>* ids, std::optional<bool> showLvl) {
  // Compares addresses, not contents: the same vector passed again is ignored even if its ids have
  // changed.
  if (!ids || ids == lstData_) return;
  lstData_ = ids;
  std::vector<std::pair<std::string, GoodListElement>> elements;
  for (int id : *ids) elements.push_back({std::to_string(id), GoodListElement(id)});
  show(elements, showLvl);
}

void GoodList::setData(std::vector<HeroModel> heroes) {
  heroData_ = std::move(heroes);
  // Replaces the remembered id list, so going back to that same id vector after showing heroes is
  // not mistaken for a repeat and does redraw.
  lstData_ = &heroData_;
  // The counter makes the keys differ from call to call: the second list's first hero is "hero
  // 2.0", which cannot match "hero 1.0". Hero cells are thus built anew for each list, while item
  // cells are reused by id.
  const uint64_t list = ++heroLists_;
  std::vector<std::pair<std::string, GoodListElement>> elements;
  for (size_t i = 0; i < heroData_.size(); ++i)
    elements.push_back({"hero " + std::to_string(list) + "." + std::to_string(i), GoodListElement(heroData_[i])});
  show(elements, std::nullopt);
}

void GoodList::show(const std::vector<std::pair<std::string, GoodListElement>>& elements,
                    std::optional<bool> showLvl) {
  // Every cell built so far is hidden first; otherwise cells missing from the new list would stay
  // on screen.
  hideItems();
  curItemArr_.clear();
  int site = 0;
  for (const auto& [key, element] : elements) {
    ++site;
    // A cell found here is reused as it stands, so showLvl matters only when the cell is first
    // built. Ids should be distinct within a list: a repeated one finds the same cell, which ends
    // up in the later slot.
    auto it = itemArr_.find(key);
    if (it == itemArr_.end()) {
      auto holder = ui::Layout::create();
      std::shared_ptr<GoodListCell> cell;
      if (cellClass_ == GoodListCellClass::Hero) cell = HeroListItem::create(std::nullopt, callback_);
      else cell = GoodListItem::create(std::nullopt, callback_, showLvl);
      cell->siteID = site;
      cell->setAnchorPoint({0, 1});
      cell->setElement(element, showLvl);
      holder->addChild(cell);
      holder->setVisible(false);
      addChild(holder);
      it = itemArr_.emplace(key, Record{holder, cell, showLvl}).first;
    }
    // Sites count from 1 in list order. A reused cell may have moved, for example from site 5 to
    // site 2, so this is set on each showing.
    it->second.item->siteID = site;
    curItemArr_.push_back(it->second);
  }
  resetItemPosition();
}

void GoodList::hideItems() {
  for (auto& [key, rec] : itemArr_) {
    rec.holder->setVisible(false);
    rec.holder->setPosition(0, 0);
  }
}

void GoodList::resetItemPosition() {
  const int n = static_cast<int>(curItemArr_.size());
  // Rounds up: 7 cells at 3 to a row give (7 + 2) / 3 = 3 rows, the last holding one cell.
  const int rows = (n + row_ - 1) / row_;
  // The empty case is separate because zero rows would otherwise give a height of minus one gap.
  const float H = n == 0 ? 0 : static_cast<float>(rows) * kSlotHeight + static_cast<float>(rows - 1) * spaceY_;
  // Cells are anchored at their top left and hang below their holder's point, so the first row
  // starts at the full height and later rows step down towards 0.
  float x = 0, y = H;
  for (int i = 0; i < n; ++i) {
    Record& rec = curItemArr_[static_cast<size_t>(i)];
    rec.holder->setPosition(x, y);
    rec.holder->setVisible(true);
    x += kSlotWidth + spaceX_;
    if ((i + 1) % row_ == 0) {
      x = 0;
      y -= kSlotHeight + spaceY_;
    }
  }
  // The width is that of a full row, including the gap after its last slot, even when fewer cells
  // are shown.
  setContentSize({static_cast<float>(row_) * (kSlotWidth + spaceX_), H});
}

// The pointers are borrowed in list order; the records keep ownership of the cells.
std::vector<GoodListCell*> GoodList::shownCells() const {
  std::vector<GoodListCell*> out;
  for (const auto& rec : curItemArr_) out.push_back(rec.item.get());
  return out;
}

}  // namespace orv::app
