#include "app/common/ContentReload.h"

#include "app/ScreenResources.h"
#include "app/common/LangM.h"
#include "app/models/CacheM.h"
#include "app/props/core/TableSet.h"
#include "base/Log.h"
#include "engine/ui/BMFont.h"

namespace orv::app {
namespace {
bool& staged() {
  static bool s = false;
  return s;
}
}  // namespace

void stageContentReload(std::unique_ptr<props::TableSet> tables) {
  props::stageTableSet(std::move(tables));
  staged() = true;
}

bool contentReloadStaged() { return staged(); }

bool applyStagedContent() {
  props::advanceTableSets();
  if (!staged()) return false;
  staged() = false;
  reloadLangM();
  engine::ui::forgetBMFonts();
  purgeUnusedTextures();
  if (CacheM) CacheM->dropHeldLayouts();
  logInfo("update content in force: tables, texts and fonts reloaded");
  return true;
}

}  // namespace orv::app
