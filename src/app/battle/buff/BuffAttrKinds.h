#pragma once
// Registers the attribute-change kinds and the immunities.
namespace orv::app::battle {

class BBuffRegistry;

void addAttrChangeKinds(BBuffRegistry& registry);

}  // namespace orv::app::battle
