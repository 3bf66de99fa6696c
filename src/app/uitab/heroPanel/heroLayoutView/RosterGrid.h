#pragma once
// What the roster's four card grids share: the geometry (three cards a row,
// 215 by 240 cards 265 apart, 715 wide; a not-owned grid has a 50 high
// divider on top), the progressive building of the cards by a repeating
// action of the grid itself, the deferred refresh and the event
// subscriptions.
//
// Building: a few cards at once, then a few per 0.01 s tick until every
// entry has its card. A refresh asked for before the last card exists is
// remembered and carried out once, when the build ends. Because the builder
// is an action of the grid, a grid that leaves the scene mid-build stops
// building and no later tick reaches it.
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/ObjNotificationM.h"
#include "app/props/heroprop.h"
#include "engine/ui/Layout.h"

namespace orv::app {

class HeroImg;
class heroData;
class UIControl;
class UIHeroPanelController;

// One card's hero: its id, its table row and, for an owned hero, its place
// in the full owned list (from 1; 0 for the others).
struct RosterGridEntry {
  int heroId = 0;
  props::HeroRow row;
  int key = 0;
};

class RosterGrid : public engine::ui::Layout {
 public:
  static constexpr float kWidth = 715;
  static constexpr float kRowStep = 265;
  static constexpr float kFirstRowBelowTop = 250;
  static constexpr float kDividerHeight = 50, kDividerX = 20;
  static constexpr float kColumnX[3] = {10, 245, 480};
  static constexpr double kTickSeconds = 0.01;
  static constexpr int kBuildTag = 4301;

  // selectType 0 for the all tab, else 1 strength, 2 intelligence, 3 agility.
  RosterGrid(std::weak_ptr<UIHeroPanelController> parent, int selectType);
  ~RosterGrid() override;

  // Computes the entries, takes the size, starts building and subscribes.
  void start();

  virtual void _initData() = 0;
  void _initView();
  // Binds card `index` (from 1) to `heroId`.
  virtual void setOneData(int index, int heroId) = 0;
  // Binds every card again, stopping at the first card not yet made.
  void rebindAll();
  // Adopts `lists` (when given) and refreshes the grid from it; while
  // building, only notes that a refresh is due.
  virtual void resetData(std::shared_ptr<const heroData> lists) = 0;
  // Drops the grid's event subscriptions.
  void exit();

  // ---- state ----
  bool building() const { return building_; }
  bool initHeroImgOk() const { return !building_; }
  int selectType() const { return selectType_; }
  size_t imgNum() const { return entries_.size(); }
  size_t oldNum() const { return oldNum_; }
  const std::vector<RosterGridEntry>& entries() const { return entries_; }
  const std::vector<std::shared_ptr<HeroImg>>& cards() const { return heroImg_; }
  HeroImg* card(int index) const;
  const std::shared_ptr<const heroData>& lists() const { return heroData_; }
  engine::ui::Layout* divider() const { return div_.get(); }
  bool listening() const { return !events_.empty(); }
  // The height a grid of `count` cards takes.
  float heightFor(size_t count) const;

 protected:
  virtual bool notOwned() const = 0;
  virtual size_t firstBatch() const = 0;
  virtual size_t perTick() const = 0;
  // A card for the next place; the all-tab owned grid takes pooled ones.
  virtual std::shared_ptr<HeroImg> newCard();
  // Runs once when the last first-build card exists.
  virtual void onBuilt() = 0;
  // The grid's event subscriptions, made when it starts.
  virtual void subscribe() = 0;

  // Makes cards up to `count`, each placed and bound as it comes.
  void makeCards(size_t count);
  // Brings the cards to the entry count: surplus removed from the end, the
  // new height taken, the list view laid out again, missing cards added,
  // every card placed again.
  void bringCardsToEntries();
  // While the first build runs a refresh is owed, not done: true then, and
  // the grid's onBuilt catches up.
  bool deferWhileBuilding();
  // Reads the lists again, remembering the old entry count.
  void reread();
  void layoutCards();
  void relayoutList();
  void listen(std::string_view event, std::function<void(RosterGrid&, EventData*)> fn);
  void postPrestrain();
  UIHeroPanelController* parent() const;
  UIControl* screen() const;

  std::weak_ptr<UIHeroPanelController> parentNode_;
  std::shared_ptr<const heroData> heroData_;
  std::vector<RosterGridEntry> entries_;
  std::vector<std::shared_ptr<HeroImg>> heroImg_;
  std::shared_ptr<engine::ui::Layout> div_;
  size_t oldNum_ = 0;
  bool building_ = true;
  bool refreshDue_ = false;

 private:
  void tick();
  std::vector<std::string> events_;
  int selectType_;
};

}  // namespace orv::app
