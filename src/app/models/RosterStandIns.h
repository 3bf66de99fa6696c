#pragma once
// The roster, the line-ups and the talents in their least form, with the
// call shapes their own models keep: until those land, the roster owns no
// hero record (getHeroById answers nothing), the line-ups keep their section
// and the talents answer their reputation level.
#include <cstddef>
#include <nlohmann/json.hpp>

#include "app/models/SectionModel.h"
#include "base/ServiceRef.h"

namespace orv::app {

class Hero;

class HeroRoster : public SectionModel {
 public:
  HeroRoster() : SectionModel("HeroM") {}
  // Takes the HeroIf list of the enter-game HeroLst section.
  using SectionModel::init;
  // The player's own record of a hero; none until the roster holds records.
  Hero* getHeroById(int heroId) { (void)heroId; return nullptr; }
  // The hero-menu marker.
  bool useNewGoods() const { return false; }
  // Hero blocks in the last list taken.
  size_t heroBlockCount() const;
};

class Formations : public SectionModel {
 public:
  Formations() : SectionModel("FmtM") {}
};

class TalentModel : public SectionModel {
 public:
  TalentModel() : SectionModel("talentM") {}
  // The reputation level of the last TalentIf (ReptLvl); 0 without one.
  int getReptLv() const;
};

inline ServiceRef<HeroRoster> HeroM{"HeroM"};
inline ServiceRef<Formations> FmtM{"FmtM"};
inline ServiceRef<TalentModel> talentM{"talentM"};

}  // namespace orv::app
