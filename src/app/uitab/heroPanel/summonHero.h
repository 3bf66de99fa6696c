#pragma once
// The hero-obtained display, in its plain form: over a full-screen backdrop
// that takes every touch, the new-hero mark or, for a hero the player owned
// already, the message of the shards it became; the hero's name on its plate
// with its base stars; and an OK button that takes the display away. The
// summon effects, the hero's figure, the shake and the catalogue button are
// not drawn yet (a log line says so each time it opens); the roster's full
// display takes this one's place under the same name and calls.
#include <memory>
#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"

namespace orv::app {

class summonHero : public engine::ui::Layout {
 public:
  static constexpr const char* kBackdrop = "res/uitab/uiHeroPanel/textures/bg_summon.png";
  static constexpr const char* kNewHeroMark = "res/common/texture/decorate/new_hero_label.png";
  static constexpr const char* kNamePlate = "res/common/texture/background/bg_name_11.png";
  static constexpr const char* kStar = "res/common/texture/star_ins.png";
  static constexpr float kMarkY = 560, kPlateY = 150, kButtonDx = 88, kButtonY = 75;

  // `isChip`: the hero was owned already and came as shards.
  summonHero(int heroId, bool isChip);
  static std::shared_ptr<summonHero> create(int heroId, bool isChip) { return engine::make<summonHero>(heroId, isChip); }
  const char* typeName() const override { return "summonHero"; }

  int heroID() const { return heroID_; }
  bool isChip() const { return isChip_; }
  // The hero's base star (1 without a table row) and the shards a duplicate
  // of that star gives.
  int star() const { return star_; }
  int chip() const { return chip_; }
  const std::string& heroName() const { return name_; }
  // The shard message's two lines (empty for a new hero).
  const std::string& chipLine1() const { return chipLine1_; }
  const std::string& chipLine2() const { return chipLine2_; }
  engine::ui::Button& sure() { return *sure_; }

 private:
  void buildMark(float centreX);
  void buildNamePlate(float centreX);
  void close();

  int heroID_ = 0;
  bool isChip_ = false;
  int star_ = 1;
  int chip_ = 0;
  std::string name_, chipLine1_, chipLine2_;
  std::shared_ptr<engine::ui::Button> sure_;
};

}  // namespace orv::app
