#pragma once
// A hero's artifact (its id is the hero id): a level refined with magic
// stones, an artifact star (the resonance star ceiling), four attributes that
// unlock at fixed levels and grow with the level, and four resonance grids,
// each naming a partner hero whose star and artifact level raise the
// attribute of the grid's number. With all four grids unlocked and every
// partner at star 5 the artifact is awake: its hero's final attribute counts
// 1 + rate / 100 times. Every amount goes through the hero's outside-amount
// operation; the awakening is a rate the hero applies when it writes the
// final attribute, so it is switched on and off exactly.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/models/Decimal.h"
#include "app/models/HeroBlock.h"
#include "app/props/artifactprop.h"

namespace orv::app {

class Hero;

struct ArtifactData {
  int lvl = 0;           // 0 after a break-down
  int ArtifactStar = 0;  // 0 to 5
  std::string name;
  int maxLvl = 0;                    // the level table's row count
  std::array<Decimal, 4> value{};    // each attribute's amount, resonance included
  std::array<Decimal, 4> base{};     // the amounts of the level alone
  // "+" and the gain of one level while the attribute is unlocked; nothing
  // while it is locked.
  std::array<std::optional<std::string>, 4> next;
  int64_t needMs = 0;  // magic stones for the next level; 0 at the top
};

// A partner's artifact level and star.
struct PartnerArtifact {
  int ArtLvl = 0;
  int Star = 0;
};

class Artifact {
 public:
  // Partners below this hero level keep their amounts when this hero changes.
  static constexpr int kPartnerRefreshLevel = 25;

  Artifact(const ArtifactBlock& block, bool readOnly);
  Artifact(const Artifact&) = delete;
  Artifact& operator=(const Artifact&) = delete;

  // Binds the hero (whose artifact row is `prop`) and adds everything. What
  // the hero's totals are built around (the four attribute ids and their
  // unlock levels, the final attribute and the awakening rate) is read from
  // the row here and kept for the record's life; the level amounts are read
  // from the row in force whenever they are recomputed.
  void setOwnerHero(Hero& hero, const props::ArtifactRow& prop);
  void setLvl(int artifactLvl) { data_.lvl = artifactLvl; }
  // The resonance star ceiling (0 to 5); setResGridAddValue applies it.
  void setArtifactStar(int ceiling) { data_.ArtifactStar = ceiling; }
  void afAddAttr();
  void setResGridInfo(const std::array<ResGridRecord, 4>& grids);
  // Recomputes the four amounts. `removeAwake` false tells that the
  // awakening is known not to be applied.
  void setResGridAddValue(std::optional<bool> removeAwake = std::nullopt);
  // Refreshes the artifacts that take this hero as a partner.
  void setResArtfactAttrInfo(std::optional<bool> removeAwake = std::nullopt);
  // Writes this hero's star and artifact level into the unlocked grid
  // records that name it, as the server keeps them after a change.
  void notePartnerInGrids();
  void resetAttr();
  void setAwakeAttr();
  // Takes the awakening away: exactly what it added (the skills' shares too).
  void removeAwakening();
  void setNeedMsToNext();

  const ArtifactData& getData() const { return data_; }
  int getHeroID() const { return heroID_; }
  const std::array<Decimal, 4>& getValue() const { return data_.value; }
  const std::array<std::string, 4>& getAttrName() const { return attrName_; }
  // The artifact levels that unlock the four attributes.
  const std::array<int, 4>& getLockLv() const { return lockLv_; }
  const std::vector<std::string>& getUpDesc() const { return upDesc_; }
  const std::array<ResGridRecord, 4>& getResGridInfo() const { return grids_; }
  int getArtifactStar() const { return data_.ArtifactStar; }
  int64_t getNeedMsToNext() const { return data_.needMs; }
  int getFinalAttrID() const { return finalAttrID_; }
  Decimal getAddFinalAttrRate() const { return rate_; }
  // What the awakening adds, as a fraction of the final attribute (0.25 for 25 %).
  Decimal getAwakeningFraction() const { return awakeningFraction_; }
  bool isAwakeningApplied() const { return awakeningApplied_; }
  const std::array<Decimal, 4>& getResAddRate() const { return resAddRate_; }
  const std::vector<int>& getResArtLst() const { return resArtLst_; }
  int getLockNum() const { return lockNum_; }
  bool isReadOnly() const { return readOnly_; }
  bool resInitFlag() const { return resInitFlag_; }
  void setResInitFlag(bool done) { resInitFlag_ = done; }

  int getRealStar(int star) const;
  bool getAwakeFlag();
  Hero* getResHeroByGrid(int grid) const;
  std::optional<PartnerArtifact> getResArtObjByGrid(int grid) const;
  int getResHeroHTStar() const;
  bool getResonateFlag() const;

 private:
  void initProps(const props::ArtifactRow& prop);
  void _initAttrTotal();
  void _initResGridAddValue();
  // Switches the awakening on or off (the rate, the hero's written value and
  // every skill's share follow); no effect when it already is so.
  void setAwakening(bool on);
  bool awakeTest(bool recordMode) const;
  bool recordMode() const { return readOnly_ || !resInitFlag_; }
  int partnerOf(int grid) const;
  Decimal levelAmount(int i, int levels) const;

  Hero* owner_ = nullptr;
  bool readOnly_ = false;
  int heroID_ = 0;  // also the artifact's id, the key of its row
  int finalAttrID_ = 0;
  Decimal awakeningFraction_;
  ArtifactData data_;
  std::array<ResGridRecord, 4> grids_{};
  std::array<Decimal, 4> resAddRate_{};
  std::array<int, 4> attrID_{};
  std::array<int, 4> lockLv_{};
  std::array<std::string, 4> attrName_;
  int lockNum_ = 0;
  Decimal rate_ = Decimal::fromInt(1);
  bool awakeningApplied_ = false;
  std::vector<int> resArtLst_;
  bool resInitFlag_ = false;
  std::vector<std::string> upDesc_;
};

}  // namespace orv::app
