// What the pre-battle screen tests set up alike: a roster of plain heroes,
// a line-up of one type with its first slots filled, and the text of the
// toast a refusal shows.
#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/models/FmtM.h"
#include "app/models/HeroM.h"
#include "app/uitab/common/KitStandIns.h"
#include "engine/core/Node.h"
#include "engine/ui/Text.h"

namespace orv::app::models_test::ready {

// A level-12 green hero with two stars and its first skill.
inline nlohmann::json readyHero(int id) {
  return {{"ID", id}, {"Color", 20}, {"Star", 2}, {"Lvl", 12}, {"Exp", 0}, {"SkillLvl", {1, 0, 0, 0}}};
}

inline void readyRoster(std::initializer_list<int> ids) {
  nlohmann::json heroes = nlohmann::json::array();
  for (int id : ids) heroes.push_back(readyHero(id));
  HeroM->init(heroes);
}

inline nlohmann::json readySlot(int hero, int64_t hire = 0) { return {{"HeroID", hero}, {"HirePID", hire}}; }

// The nine slots of a line-up: `first`, then empty ones.
inline nlohmann::json nineSlots(std::vector<nlohmann::json> first) {
  nlohmann::json s = nlohmann::json::array();
  for (auto& e : first) s.push_back(std::move(e));
  while (s.size() < 9) s.push_back(readySlot(0));
  return s;
}

// The one line-up the player holds, of `fmtType`.
inline void readyLineUp(int fmtType, std::vector<nlohmann::json> first) {
  FmtM->init({{"FmtNum", 1},
              {"FmtIf", nlohmann::json::array({{{"FmtType", fmtType}, {"HeroIf", nineSlots(std::move(first))}}})}});
}

// The text of the toast on `layer`, if one shows.
inline std::optional<std::string> toastTextOn(engine::Node& layer) {
  engine::Node* t = nullptr;
  for (const auto& c : layer.getChildren())
    if (c->getName() == kToastName) t = c.get();
  if (!t) return std::nullopt;
  std::function<std::optional<std::string>(engine::Node&)> find = [&](engine::Node& n) -> std::optional<std::string> {
    if (auto* text = dynamic_cast<engine::ui::Text*>(&n)) return text->getString();
    for (const auto& c : n.getChildren())
      if (auto s = find(*c)) return s;
    return std::nullopt;
  };
  return find(*t);
}

}  // namespace orv::app::models_test::ready
