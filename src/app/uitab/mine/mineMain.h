#pragma once
// The mine screen's main page, between the own mines and the rob page: the
// button that opens a new mine, the search for a mine to rob with its coin
// price, the VIP mine-count hint, and a column of time items, one per own
// mine (the last on top), plus the rob's item apart from them.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/UIControl.h"
#include "app/uitab/mine/minePage.h"
#include "base/LifeToken.h"

namespace orv::app {
class BaseLabel;
}

namespace orv::app::mineUi {

class mineBtnArm;
class mineTimeInfoItem;

class mineMain : public minePage {
 public:
  static constexpr float kLabelSize = 25;
  static constexpr float kItemGap = 50;
  static constexpr const char* kExploitGuide = "dixiakuangxue_kk";
  static constexpr const char* kExploreGuide = "dixiakuangxue_kf";

  // Built on a copy of the screen's "main_layer"; listens to
  // MINE_LIST_UPDATE while it lives.
  static std::shared_ptr<mineMain> create(std::weak_ptr<UIControl> uiC);
  const char* typeName() const override { return "mineMain"; }

  // Rebuilds the time items from the screen's pages.
  void setMineTimeItem();
  // The time items of these pages (in page order): the rob item when the
  // last page has a mine index, and one item per leading own-mine page.
  void placeTimeItems(const std::vector<minePage*>& pages);
  // The price of the next search (HuntMineCost of the count after today's).
  void setSearchGold();
  void setremindLab(const std::string& text);

  std::optional<int64_t> getOwnIdx() const override { return std::nullopt; }
  bool getIsFinish() const override { return false; }
  int getMineType() const override { return kMainPageType; }
  // Drops the listener and the time items' clocks.
  void onExit() override;

  // The two buttons' taps (true: the tap acted, for the tutorial).
  bool onExploit();
  bool onExplore();

  int64_t searchGold() const { return searchGold_; }
  std::string remindText() const;
  std::string priceText() const;
  // Whether a higher VIP level raises the mine limit (read at building).
  bool unlockFlag() const { return unlockFlag_; }
  // Own items top to bottom (the last own mine first).
  const std::vector<std::shared_ptr<mineTimeInfoItem>>& timeItems() const { return items_; }
  mineTimeInfoItem* robItem() const { return robItem_.get(); }
  mineBtnArm* exploitButton() const { return exploit_.get(); }
  mineBtnArm* exploreButton() const { return explore_.get(); }

 private:
  void build();
  void clearItems();
  void openNewMineChoice();

  std::weak_ptr<UIControl> uiC_;
  std::shared_ptr<engine::ui::Widget> panel_;
  int64_t searchGold_ = 0;
  std::shared_ptr<BaseLabel> remind_, price_;
  bool unlockFlag_ = false;
  std::shared_ptr<mineBtnArm> exploit_, explore_;
  std::vector<std::shared_ptr<mineTimeInfoItem>> items_;
  std::shared_ptr<mineTimeInfoItem> robItem_;
  LifeToken alive_;
};

}  // namespace orv::app::mineUi
