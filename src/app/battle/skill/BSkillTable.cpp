/*
 * Stores the skills and returns the new size as handle: the first gets 1, which get() maps to
 * index 0.
 */
#include "app/battle/skill/BSkillTable.h"

#include "app/battle/skill/BSkill.h"

namespace orv::app::battle {

// Defined here because destroying the unique_ptrs needs the complete BSkill.
BSkillTable::BSkillTable() = default;
BSkillTable::~BSkillTable() = default;

SkillHandle BSkillTable::add(std::unique_ptr<BSkill> skill) {
  skills_.push_back(std::move(skill));
  return static_cast<SkillHandle>(skills_.size());
}

void BSkillTable::clear() { skills_.clear(); }

void BSkillTable::reserve(std::size_t n) { skills_.reserve(n); }

}  // namespace orv::app::battle
