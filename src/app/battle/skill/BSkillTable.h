#pragma once
// Every skill object of a battle, by handle, in creation order. Like units,
// skills live until the battle ends: a skill a transformation replaces is
// retired, not freed, so that a projectile or a timer that names it by
// handle still finds its data.
#include <cstdint>
#include <memory>
#include <vector>

namespace orv::app::battle {

class BSkill;

using SkillHandle = uint32_t;  // 0 names no skill
inline constexpr SkillHandle kNoSkill = 0;

class BSkillTable {
 public:
  BSkillTable();
  ~BSkillTable();
  BSkillTable(const BSkillTable&) = delete;
  BSkillTable& operator=(const BSkillTable&) = delete;

  SkillHandle add(std::unique_ptr<BSkill> skill);
  BSkill* get(SkillHandle h) const { return h >= 1 && h <= skills_.size() ? skills_[h - 1].get() : nullptr; }
  std::size_t size() const { return skills_.size(); }
  void clear();
  void reserve(std::size_t n);

 private:
  std::vector<std::unique_ptr<BSkill>> skills_;
};

}  // namespace orv::app::battle
