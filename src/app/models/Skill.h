#pragma once
// One of a hero's four skill slots: whether it is open (by the hero's quality
// colour), whether it can still be raised, its values at its level and the
// increase per level, and the coin price of the next level. A skill adds its
// level's power to its hero; a passive skill that raises attributes adds only
// what they are worth in power (the attribute groups never hold it), and on
// an awakened artifact's final attribute also the awakening's share. Both
// shares are terms the skill keeps, so that switching one off takes back
// exactly what it added.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/models/Decimal.h"
#include "app/props/core/TextTemplate.h"
#include "app/props/skillprop.h"
#include "app/props/skillupprop.h"
#include "base/LifeToken.h"

namespace orv::app {

class Hero;

// Values at the skill's level (getInfo).
struct SkillInfo {
  double power = 0;
  double val = 0;
  double val2 = 0;
  double rate = 0;
  double lvdata = 0;
  double sec = 0;
  std::vector<props::Segment> lvldsc;  // the level description
};

// Increase per level (getUpInfo), always between levels 1 and 2.
struct SkillUpInfo {
  double power = 0;
  double val = 0;
  double val2 = 0;
  std::string rate;  // rounded up to two places, with "%"
  double lvdata = 0;
  double sec = 0;  // rounded to three places
};

struct SkillData {
  int id = 0;   // the slot, 1 to 4
  int lvl = 0;  // 0 = not learned
  SkillInfo info;
  SkillUpInfo lowInfo;
};

class Skill {
 public:
  // Opening colour by slot (index 0 = slot 1); a fifth slot would need 100,
  // above the highest colour code.
  static constexpr std::array<int, 5> kOpenColour = {10, 20, 30, 40, 100};
  // A skill can be raised while its level is below the hero's level minus this.
  static constexpr int kLevelAllowance = 0;

  Skill(int slot, int level);
  ~Skill();
  Skill(const Skill&) = delete;
  Skill& operator=(const Skill&) = delete;

  // Binds the skill to its hero, whose skill text row `prop` for the slot and
  // the slot's upgrade row exist (the hero makes no skill without them).
  void setOwnerHero(Hero& hero, const props::SkillRow& prop, bool listens);

  const SkillInfo& getInfo();
  const SkillUpInfo& getUpInfo();
  int64_t getUpCost() const;
  // Applies the level the caller has just written into data.lvl.
  void setUpLv();
  void initSkillToAttr();
  void setSkillToAttr();
  void setSkillByArtifactRate(bool remove = false);

  bool isOpen() const { return open_; }
  bool isAdd() const { return add_; }
  bool artRate() const { return artRate_; }
  Hero* getOwnerHero() const { return owner_; }
  const SkillData& getData() const { return data_; }
  SkillData& getData() { return data_; }
  // The skill text row of (hero, slot) and the slot's upgrade row in the
  // tables in force, looked up on each call (valid until the next frame, as
  // a reload may replace the tables between frames); null before binding or
  // when the tables lost the row.
  const props::SkillRow* getProp() const;
  const props::SkillUpRow* getUpProp() const;
  int getHeroID() const { return heroID_; }
  bool getIsAddAttr() const { return false; }
  std::vector<std::string> getIntroArr() const { return {}; }

  // Removes this skill's two listeners (its own tag only).
  void clear();
  bool listen();

 private:
  void refreshAdd();
  // The text row for a use that needs it; null, logged, when it is gone.
  const props::SkillRow* rowFor(const char* use) const;
  // The shares at `level`; nothing when the text row is gone, and the share
  // held then stays.
  std::optional<Decimal> passiveShare(int level) const;
  std::optional<Decimal> awakeningShare(int level) const;
  void setPassiveTerm(Decimal share);
  void setAwakeningTerm(Decimal share);
  std::string tag() const;

  SkillData data_;
  Hero* owner_ = nullptr;
  int heroID_ = 0;
  bool open_ = false;
  bool add_ = false;
  bool artRate_ = false;
  bool listens_ = false;
  bool passiveApplied_ = false;
  Decimal passiveTerm_;
  Decimal awakeningTerm_;
  std::vector<std::pair<std::string, std::string>> listenerHandles_;
  LifeToken life_;
};

}  // namespace orv::app
