/*
 * Lays out a row of shortcut tiles from one fixed table and handles the taps on them. The
 * constructor makes a tile per table entry and gives it a tap handler that ends in selectFor, the
 * same function select uses. selectFor looks the entry up by id, asks lockedNotice about its gate,
 * and then either shows the notice or has MenuM open the destination.
 */
#include "app/uitab/battleSettlement/pieces/SettleJumpList.h"

#include "app/MenuM.h"
#include "app/common/ClientConstants.h"
#include "app/common/LangM.h"
#include "app/config/BuildConfig.h"
#include "app/models/Player.h"
#include "app/props/buildopenprop.h"
#include "app/uitab/common/InfoPanel.h"
#include "base/Log.h"

namespace orv::app {

using namespace engine;

// The ids must stay unique, since they are the keys of tiles_ and what selectFor searches by. An
// entry without a gate skips the level check altogether.
const std::vector<SettleJumpList::Entry>& SettleJumpList::entries() {
  static const std::vector<Entry> all{
      {1, "召唤英雄", "call_btn_1.png", std::nullopt, Destination::Altar},
      {2, "技能提升", "add_btn2_1.png", std::nullopt, Destination::HeroRoster},
      {3, "等级提升", "lv_up_btn_1.png", std::nullopt, Destination::HeroRoster},
      {4, "强化装备", "stren_btn_1.png", std::nullopt, Destination::HeroRoster},
      {5, "神器强化", "artifact_btn_1.png", ARTIFACT_OPEN, Destination::HeroRoster},
      {6, "宝石镶嵌", "inlay_btn_1.png", INLAY_OPEN, Destination::HeroRoster},
      {7, "天赋调整", "talent_btn_1.png", TALENT_OPEN, Destination::Quartermaster},
  };
  return all;
}

SettleJumpList::SettleJumpList(std::function<void(int)> onSelect, std::optional<ScreenRef> uiC)
    : onSelect_(std::move(onSelect)), uiC_(std::make_shared<std::optional<ScreenRef>>(std::move(uiC))) {
  setAnchorPoint({0, 0});
  setContentSize({kWidth, kHeight});
  list_ = ui::ListView::create();
  list_->setDirection(ui::ScrollView::Direction::Horizontal);
  list_->setBounceEnabled(true);
  list_->setItemsMargin(kMargin);
  list_->setAnchorPoint({0, 0});
  list_->setContentSize({kWidth, kHeight});
  addChild(list_);
  for (const Entry& e : entries()) {
    // The weak pointer expires with the list, so a tap on a tile that outlives it does nothing.
    // The tap reads the same notice target as select.
    std::weak_ptr<std::optional<ScreenRef>> target = uiC_;
    auto tile = JumpButtonUI::create(
        [target](int id) {
          if (auto t = target.lock()) selectFor(id, *t);
        },
        e.id);
    tile->setIconPath(std::string(kIconDir) + e.icon);
    tile->setTitle(getLangTxt(e.title));
    tile->redraw();
    // The tile draws around its own origin (bottom centre): a cell of its
    // size holds it in the list.
    auto cell = ui::Layout::create();
    cell->setContentSize({JumpButtonUI::kWidth, JumpButtonUI::kHeight});
    tile->setPosition(JumpButtonUI::kWidth / 2, 0);
    cell->addChild(tile);
    list_->pushBackCustomItem(cell);
    tiles_[e.id] = tile;
  }
  // Lays the tiles out side by side now, not on the first scroll.
  list_->refreshView();
}

std::shared_ptr<SettleJumpList> SettleJumpList::create(std::function<void(int)> onSelect,
                                                       std::optional<ScreenRef> uiC) {
  return make<SettleJumpList>(std::move(onSelect), std::move(uiC));
}

JumpButtonUI* SettleJumpList::tile(int id) const {
  auto it = tiles_.find(id);
  return it == tiles_.end() ? nullptr : it->second.get();
}

std::optional<std::string> SettleJumpList::lockedNotice(int gate) {
  const props::BuildOpenRow* row = props::buildopenprop().find(std::array<int, 1>{gate});
  if (!row) {
    logError("JumpList: feature %d has no unlock row; it counts as open", gate);
    return std::nullopt;
  }
  // The unlock level itself counts as open: with OpenLevel 20, level 20 gives no notice and level
  // 19 does. Without a Player the feature counts as closed.
  if (Player && Player->getLvl() >= row->OpenLevel) return std::nullopt;
  const std::string lvl = std::to_string(row->OpenLevel);
  // The two wordings differ in order: English puts the feature's name first and the level last,
  // the other form starts with the level.
  if (config().isEnglish()) return row->Name.en + " Unlock at Lv." + lvl;
  return lvl + getLangTxt("战队等级开放") + row->Name.cn;
}

void SettleJumpList::selectFor(int id, const std::optional<ScreenRef>& uiC) {
  const Entry* entry = nullptr;
  for (const Entry& e : entries())
    if (e.id == id) entry = &e;
  // An id that is not in the table is ignored without a notice.
  if (!entry) return;
  if (entry->gate) {
    if (auto notice = lockedNotice(*entry->gate)) {
      auto panel = InfoPanel::create();
      panel->setText(*notice);
      panel->fadeInOut(uiC ? uiC : maincityOwner());
      return;
    }
  }
  // Checked after the gate, so the notice for a closed feature appears even when there is no menu
  // to open.
  if (!MenuM) return;
  // Tiles 2 to 6 all lead to the hero roster and differ only in picture, title and gate; the other
  // two destinations have one tile each.
  switch (entry->destination) {
    case Destination::Altar: MenuM->clickAltar(); break;
    case Destination::HeroRoster: MenuM->heroPanel(); break;
    case Destination::Quartermaster: MenuM->clickQuartermaster(); break;
  }
}

}  // namespace orv::app
