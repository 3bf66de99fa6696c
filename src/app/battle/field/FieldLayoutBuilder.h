#pragma once
// The battle's field layout from the stage layout table and the object type
// table: for each of the four slots, the type's kind, size and attack
// phases, the slot's first cell, hit points and parameter record. A slot
// whose type has no row is left empty, with a log line.
#include <cstddef>
#include <string_view>

#include "app/battle/BattleRecords.h"
#include "app/battle/pos/BScene.h"

namespace orv::app::props {
struct FieldScenesRow;
class FieldProp;
}  // namespace orv::app::props

namespace orv::app::battle {

// Whether a name may name a field object's animation files: 1 to
// kMaxFieldAniName letters, digits and underscores.
inline constexpr std::size_t kMaxFieldAniName = 64;
bool isFieldAniName(std::string_view name);

// The layout of a stage row (none: no field objects).
FieldSceneLayout buildFieldLayout(const props::FieldScenesRow* row, const props::FieldProp& types);
// The layout of the battle's instance from the shipped tables.
FieldSceneLayout buildFieldLayout(const InsKey& insID);

}  // namespace orv::app::battle
