/*
 * Walks the whole subtree below a node with an explicit stack, then starts one fade of equal
 * length on each descendant it collected.
 */
#include "app/uitab/common/effect/FadeEffect.h"

#include <vector>

#include "engine/actions/Actions.h"
#include "engine/core/Node.h"

namespace orv::app {

void FadeEffect::doObjFadeInOut(const Params& params) {
  if (!params.obj) return;
  // Collected first: every fade starts from a subtree that no longer cascades.
  std::vector<engine::Node*> faded;
  std::vector<engine::Node*> open{params.obj};
  while (!open.empty()) {
    engine::Node* n = open.back();
    open.pop_back();
    for (const auto& c : n->getChildren()) {
      faded.push_back(c.get());
      open.push_back(c.get());
    }
  }
  // `obj` itself is not in the list, so its own cascade flag and opacity stay as they were.
  for (engine::Node* n : faded) n->setCascadeOpacityEnabled(false);
  bool in = params.fadeType == "fadeIn";
  for (engine::Node* n : faded) {
    if (in) n->runAction(engine::FadeIn::create(params.delayTime));
    else n->runAction(engine::FadeOut::create(params.delayTime));
  }
}

}  // namespace orv::app
