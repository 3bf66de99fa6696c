/*
 * Keeps running totals per unit id in one map for each side and turns them into per-second figures
 * on request. Hits and cures first resolve a unit to the record it counts under, a summon to its
 * owner's, and add nothing when there is none. Units must therefore be filed through init or
 * onAddHero before their hits count.
 */
#include "app/uitab/uiBattle/UIBDps.h"

#include <cmath>

namespace orv::app {

void UIBDps::init(const std::vector<DpsUnit>& side1, const std::vector<DpsUnit>& side2) {
  for (const auto* side : {&side1, &side2}) {
    for (const auto& unit : *side) onAddHero(unit);
  }
}

void UIBDps::onAddHero(const DpsUnit& unit) {
  if (unit.summon) return;
  auto& map = unit.mine ? player_ : enemy_;
  map.try_emplace(unit.id, Totals{unit.id, unit.lvl, unit.star, unit.color});
}

std::optional<UIBDps::Ref> UIBDps::countedAs(const DpsUnit& unit) const {
  if (!unit.summon) return Ref{unit.id, unit.mine};
  if (!unit.owner) return std::nullopt;
  return Ref{unit.owner->id, unit.owner->mine};
}

UIBDps::Totals* UIBDps::find(Ref ref) {
  auto& map = ref.mine ? player_ : enemy_;
  auto it = map.find(ref.id);
  return it == map.end() ? nullptr : &it->second;
}

void UIBDps::beHurt(const DpsUnit& victim, const DpsUnit* attacker, double value) {
  // Written as a negation so that NaN is refused too; one NaN or infinity would spoil a total for
  // good.
  if (!(value > 0) || !std::isfinite(value)) return;
  if (attacker && attacker->key == victim.key) return;
  // Each side of the hit counts on its own: a unit without a record (a
  // summon without owner, a unit the screen never filed) is left out.
  if (std::optional<Ref> v = countedAs(victim)) {
    if (Totals* rec = find(*v)) rec->damage += value;
  }
  if (!attacker) return;
  if (std::optional<Ref> a = countedAs(*attacker)) {
    if (Totals* rec = find(*a)) rec->dps += value;
  }
}

void UIBDps::beCure(const DpsUnit&, const DpsUnit* healer, double value) {
  if (!(value > 0) || !std::isfinite(value) || !healer) return;
  std::optional<Ref> h = countedAs(*healer);
  if (Totals* rec = h ? find(*h) : nullptr) rec->cure += value;
}

DpsData UIBDps::getDpsData(double elapsedSeconds) const {
  // 500 damage in a battle of 0 seconds is divided by 10 and shows as 50.
  double t = elapsedSeconds > 0 && std::isfinite(elapsedSeconds) ? elapsedSeconds : kEmptyBattleSeconds;
  auto perSecond = [t](double total) { return Decimal::fromDouble(total / t).roundTo(2); };
  auto item = [&](const Totals& r) {
    // The fields are filled by position and the names cross over: Totals::dps is damage dealt and
    // fills DpsItem::damage, while Totals::damage is damage taken and fills bearTt.
    return DpsItem{r.id, r.lvl, r.star, r.color, r.dps, perSecond(r.dps), r.damage, perSecond(r.damage),
                   r.cure, perSecond(r.cure)};
  };
  DpsData data;
  for (const auto& [id, r] : player_) data.role.push_back(item(r));
  for (const auto& [id, r] : enemy_) data.enemy.push_back(item(r));
  return data;
}

}  // namespace orv::app
