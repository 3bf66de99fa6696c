/*
 * Reads a stage's title and cost from the instance table and the next stage from the campaign
 * model, falling back to an empty title, 0 or none.
 */
#include "journey/ScreenFinds.h"

#include "app/models/instance/InsM.h"
#include "app/props/instanceprop.h"

namespace orv::journey {

std::string Stage::name(const std::string& language) const {
  if (const auto* row = app::props::instanceprop().getProp(id, sid)) return row->Name.pick(language);
  return {};
}

int Stage::cost() const {
  const auto* row = app::props::instanceprop().getProp(id, sid);
  return row ? row->CostVit : 0;
}

std::optional<Stage> nextNormalStage() {
  if (!app::InsM) return std::nullopt;
  auto next = app::InsM->getNextNormalIns();
  // A result may exist without an id, which is dereferenced below.
  if (!next || !next->id) return std::nullopt;
  return Stage{*next->id, next->subStage};
}

}  // namespace orv::journey
