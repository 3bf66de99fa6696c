#pragma once
// An owned grid of the roster: the recruitable heroes first, then the owned
// ones. A tap on an owned card opens the hero detail screen on the full
// owned list at that hero; a tap on a recruitable card asks the screen to
// recruit it. Each card is a tutorial target "HeroBase_" + its place.
//
// Refreshes: CHIP_TO_SUMMON_HERO (a hero was recruited) resets the grid
// from fresh lists it keeps to itself; HERO_HAVE_ADD_SUMMON (heroes became
// recruitable) takes fresh lists and hands them to the screen too; the
// screen resets it when the detail screen closes. A reset ends with the
// menu bar's hero marker notice.
#include <memory>
#include <string>

#include "app/uitab/heroPanel/heroLayoutView/RosterGrid.h"

namespace orv::app {

class OwnedRosterGrid : public RosterGrid {
 public:
  static constexpr const char* kGuidePrefix = "HeroBase_";

  OwnedRosterGrid(std::weak_ptr<UIHeroPanelController> parent, int selectType);

  void setOneData(int index, int heroId) override;
  void setHeroData() { rebindAll(); }
  void resetData(std::shared_ptr<const heroData> lists) override;
  void addNewCan();
  // The hero marker notice: NOTICE_VISIBLE with tag 1 when an owned card has
  // equipment work or a hero can be recruited, else 0; none while a card is
  // still to be made.
  void isNotice();
  // What a tap on card `index` (from 1) does; true when it acted as a
  // tutorial step may go on.
  bool act(int index);

  // How many of the entries are recruitable (they come first).
  size_t canNum() const { return canNum_; }
  bool hasReset() const { return hasReset_; }

 protected:
  bool notOwned() const override { return false; }
  void onBuilt() override;
  // The all tab's extra tutorial targets for card `index` showing `heroId`.
  virtual void registerGuides(int /*index*/, int /*heroId*/) {}
  void registerGuide(int index, const std::string& name);
  // What the grid takes from a recruit's notice before it resets.
  virtual void noteRecruit(const EventData* /*payload*/) {}
  void subscribe() override;

  size_t canNum_ = 0;
  bool hasReset_ = false;
};

}  // namespace orv::app
