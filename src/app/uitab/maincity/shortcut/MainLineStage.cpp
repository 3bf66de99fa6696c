/*
 * Always answers that no stage is left; going to one does nothing.
 */
#include "app/uitab/maincity/shortcut/MainLineStage.h"

namespace orv::app {

std::optional<MainLineStage> findMainLineStage() { return std::nullopt; }

void goToMainLineStage(const MainLineStage&) {}

}  // namespace orv::app
