#pragma once
// Hero definitions, keyed by hero id, with the shard index (shard item id to hero).
#include <string>
#include <string_view>
#include <unordered_map>

#include "app/props/core/KeyedTable.h"
#include "app/props/core/LangPair.h"
#include "app/props/core/LoadError.h"

namespace orv::app::props {

struct HeroRow {
  int ID = 0;
  TextPair Name;
  TextPair Desc;
  TextPair Desc2;  // background story
  TextPair Desc3;  // the hero's spoken line
  int CareerID = 0;  // main primary: 1 strength, 2 intelligence, 3 agility
  int CareerKind = 0;
  int CareerKind2 = 0;
  int CareerKind3 = 0;
  int CampKind = 0;
  int MPType = 0;   // 1 physical, 2 spell
  int PosType = 0;  // 1 front, 2 middle, 3 back
  int InitHateValue = 0;
  int Sex = 0;
  int Star = 0;      // star when first obtained
  int RealStar = 0;  // rarity shown on icons
  double Forza = 0;
  double Agility = 0;
  double Wit = 0;
  double HP = 0;
  double PAttack = 0;
  double MAttack = 0;
  double PArmor = 0;
  double MArmor = 0;
  double MSpeed = 0;
  double ASpeed = 0;
  int ClipItemID = 0;  // the hero's shard item
  int OpenFlag = 0;    // 1 when released
  std::string OutTime;
  int ReChargeFlag = 0;
  int SoulFlag = 0;
  int VipLvl = 0;
};

class HeroProp : public KeyedTable<HeroRow, 1> {
 public:
  static constexpr std::string_view kName = "heroprop";
  static LoadResult<HeroProp> load(std::string_view text, const std::string& file);

  // The hero whose shard the item is, or 0.
  int getHeroIDByHChipID(int chipItemId) const;

 private:
  std::unordered_map<int, int> chipToHero_;
};

const HeroProp& heroprop();

}  // namespace orv::app::props
