#pragma once
// Registers the control kinds: action locks, forced targets, displacement
// and wandering.
namespace orv::app::battle {

class BBuffRegistry;

void addControlKinds(BBuffRegistry& registry);

}  // namespace orv::app::battle
