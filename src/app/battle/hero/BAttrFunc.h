#pragma once
// The combat formulas: attack value, dodge, crit and its multiplier, armour
// transfer, damage, cure, life steal, heavy blow, the attribute bonuses and
// the shortening of harmful effects. Pure reads of the units' attributes and
// of the target's status container, plus draws of 0 to 99 from the battle's
// combat sequence, in the order a hit makes them.
#include <optional>
#include <utility>

namespace orv::app::battle {

class BHero;

namespace BAttrFunc {

double getAttackValue(const BHero* unit, int type);
bool isDodge(const BHero* attacker, const BHero& target);
// The crit chance before the roll (checks and the roll share it).
double critChance(const BHero& attacker, const BHero& target, int type);
bool isCrit(const BHero& attacker, const BHero& target, int type);
// 1 without a crit; a crit sets the battle's crit flag.
double critMultiplier(const BHero* attacker, const BHero& target, int type);
double armourTransfer(const BHero* attacker, const BHero& target, int type);
// The damage (not rounded) and the void prompt when one voided it.
std::pair<double, std::optional<int>> getHurtByValue(const BHero* attacker, double flat, std::optional<double> k,
                                                      BHero& target, int type);
double getCureVlue(const BHero* caster, const BHero& target, double flat, std::optional<double> k, int type);
double getVampireVlue(const BHero* attacker, const BHero& target, double damage, int type);
bool isThumpHurt(const BHero& attacker, const BHero& target);
double getKillHPRegenVlue(const BHero* unit);
double getHPRefValue(const BHero* unit);
double getKillExtMPValue(const BHero* unit);
double getAttackExtMPValue(const BHero* unit);
double getBeAttackExtMPValue(const BHero& unit, double energy);
double decNBuffKeepTime(const BHero& bearer, double keepTime);

}  // namespace BAttrFunc

// Energy and AI energy a unit gains from a loss of `damage` HP, by its row
// position.
namespace BSkillFuncM {
double getHurtMP(const BHero& unit, double damage);
double getHurtAIMP(const BHero& unit, double damage);
}  // namespace BSkillFuncM

}  // namespace orv::app::battle
