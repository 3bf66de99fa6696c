/*
 * Keeps the chosen stones in a map by id and redraws the whole list from it after each change.
 * addDonateGoods and setNullDonateGoods alter the map and call rebuild, which sorts the entries,
 * lays out the rows and shows the panel only while there are entries. A tap does not touch the
 * map: doRemoveOneGoods starts a flight and posts the negative count, and the entry goes once that
 * count comes back through addDonateGoods.
 */
#include "app/uitab/privateShop/breakDown/DonateGoodsPanel.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "app/ObjNotificationM.h"
#include "app/common/ClientConstants.h"
#include "app/common/events/TalentEvents.h"
#include "app/uitab/common/KitScene.h"
#include "engine/actions/Actions.h"

namespace orv::app::priShop {

using namespace engine;

DonateGoodsPanel::DonateGoodsPanel() { setAnchorPoint({0, 0}); }

std::shared_ptr<DonateGoodsPanel> DonateGoodsPanel::create(Size size, std::weak_ptr<Node> flightHost) {
  auto p = make<DonateGoodsPanel>();
  p->setContentSize(size);
  p->flightHost_ = std::move(flightHost);
  p->list_ = ui::ListView::create();
  p->list_->setContentSize(size);
  p->list_->setDirection(ui::ScrollView::Direction::Vertical);
  p->list_->setItemsMargin(kRowGap);
  p->list_->setPosition(0, 0);
  p->addChild(p->list_);
  p->showGoodsPanel(false);
  return p;
}

// For a known id only the count changes and the goods passed in are ignored. With 3 chosen, n = -3
// gives 0 and erases the entry; choosing that stone again later gives it a new index, so it stands
// last. An unknown id with n of 0 or less adds nothing.
void DonateGoodsPanel::addDonateGoods(int64_t id, int64_t n, std::shared_ptr<Goods> goods) {
  auto it = entries_.find(id);
  if (it != entries_.end()) {
    it->second.num += n;
    if (it->second.num <= 0) entries_.erase(it);
  } else if (n > 0) {
    entries_[id] = {nextIdx_++, id, std::move(goods), n};
  }
  rebuild();
}

void DonateGoodsPanel::setNullDonateGoods() {
  entries_.clear();
  nextIdx_ = 1;
  rebuild();
}

void DonateGoodsPanel::showGoodsPanel(bool flag) {
  setVisible(flag);
  if (list_) list_->setTouchEnabled(flag);
}

std::vector<DonateEntry> DonateGoodsPanel::entries() const {
  std::vector<DonateEntry> out;
  out.reserve(entries_.size());
  for (const auto& [id, e] : entries_) out.push_back(e);
  // The map runs by id, so the order of choice has to be restored here. Indexes do not repeat,
  // because nextIdx_ restarts only when the map is emptied.
  std::sort(out.begin(), out.end(), [](const DonateEntry& a, const DonateEntry& b) { return a.addIdx < b.addIdx; });
  return out;
}

const DonateEntry* DonateGoodsPanel::entryOf(int64_t id) const {
  auto it = entries_.find(id);
  return it == entries_.end() ? nullptr : &it->second;
}

// The icons belong to the rows and are held weakly here, so an icon that has gone gives null.
EncImg* DonateGoodsPanel::iconOf(int64_t id) const {
  auto it = icons_.find(id);
  return it == icons_.end() ? nullptr : it->second.lock().get();
}

void DonateGoodsPanel::rebuild() {
  if (!list_) return;
  list_->removeAllItems();
  icons_.clear();
  const auto ordered = entries();
  const float width = getContentSize().width;
  const float rowH = kCell * kIconScale;
  // The free width is shared among the columns, half a gap before the first icon. An icon is 90 *
  // 0.9 = 81 wide, so a width of 300 leaves (300 - 243) / 3 = 19 and the icons start at 9.5, 109.5
  // and 209.5. Below 243 the gap stays 0.
  const float gap = std::max(0.0f, (width - kColumns * rowH) / kColumns);
  std::weak_ptr<Node> self = weak_from_this();
  ui::LayoutPtr row;
  for (size_t i = 0; i < ordered.size(); ++i) {
    const DonateEntry& e = ordered[i];
    // A new row starts at indexes 0, 3, 6 and so on; seven entries make three rows, the last with
    // one icon.
    if (i % kColumns == 0) {
      row = ui::Layout::create();
      row->setContentSize({width, rowH});
      list_->pushBackCustomItem(row);
    }
    EncRecord rec;
    rec.ID = ERK_Item;
    rec.Param1 = e.num;
    rec.Param2 = e.id;
    auto icon = EncImg::create(rec, true);
    icon->setScale(kIconScale);
    icon->setAnchorPoint({0, 0});
    icon->setPosition(gap / 2 + static_cast<float>(i % kColumns) * (rowH + gap), 0);
    icon->setTouchEnabled(true);
    const int64_t id = e.id;
    // The removal rebuilds the rows, so it waits until the touch is over.
    icon->addClickEventListener([self, id](ui::Widget&) {
      auto me = std::static_pointer_cast<DonateGoodsPanel>(self.lock());
      if (!me) return;
      me->scheduleOnce(
          [self, id](float) {
            auto panel = std::static_pointer_cast<DonateGoodsPanel>(self.lock());
            if (!panel) return;
            // Looked up again, as the entry may have gone between the tap and this call.
            if (const DonateEntry* entry = panel->entryOf(id)) {
              // The pointer leads into the map, where the event may erase the entry, so a copy is
              // passed on.
              const DonateEntry copy = *entry;
              panel->doRemoveOneGoods(copy);
            }
          },
          0, "remove_" + std::to_string(id));
    });
    row->addChild(icon);
    icons_[id] = icon;
  }
  list_->refreshView();
  showGoodsPanel(!entries_.empty());
}

void DonateGoodsPanel::doRemoveOneGoods(const DonateEntry& entry) {
  // An entry already gone starts no flight and posts no event, so its count is not taken off
  // twice.
  if (!entryOf(entry.id)) return;
  // The flight first: the post below rebuilds the list.
  if (auto host = flightHost_.lock(); host)
    if (EncImg* from = iconOf(entry.id)) {
      EncRecord rec;
      rec.ID = ERK_Item;
      rec.Param1 = entry.num;
      rec.Param2 = entry.id;
      auto copy = EncImg::create(rec, true);
      // Lets the fade reach the icon's child nodes too.
      copy->setCascadeOpacityEnabled(true);
      copy->setScale(kIconScale);
      copy->setAnchorPoint({0, 0});
      copy->setPosition(host->convertToNodeSpace(from->convertToWorldSpace({0, 0})));
      const Size screen = screenSize();
      const Size s = copy->getContentSize();
      // The copy is anchored at its lower left corner, so half its scaled size is taken off to
      // centre it: 40.5 for a side of 90.
      const Vec2 centre = host->convertToNodeSpace(
          {screen.width / 2 - s.width * kIconScale / 2, screen.height / 2 - s.height * kIconScale / 2});
      ++flights_;
      std::weak_ptr<Node> self = weak_from_this();
      copy->runAction(
          Sequence::create(Spawn::create(MoveTo::create(kRemoveFlight, centre), FadeOut::create(kRemoveFlight)),
                           CallFunc::create([self] {
                             if (auto me = std::static_pointer_cast<DonateGoodsPanel>(self.lock())) --me->flights_;
                           }),
                           RemoveSelf::create()));
      host->addChild(copy, 1000);
    }
  if (ObjNotificationM)
    ObjNotificationM->postEvent(TALENT_BAG_DONATE_NUM_SURE, EventData{{"id", entry.id},
                                                                      {"num", 0},
                                                                      {"subNum", -entry.num},
                                                                      {"remove", true},
                                                                      {"obj", entry.id},
                                                                      {"isNumSelect", true}});
}

}  // namespace orv::app::priShop
