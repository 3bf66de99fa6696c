#include "app/common/ContentReload.h"

#include <map>
#include <memory>
#include <vector>

#include "app/common/LangM.h"
#include "app/common/ruleProp.h"
#include "app/props/core/TableSet.h"
#include "base/Log.h"
#include "engine/ui/BMFont.h"

namespace orv::app {
namespace {
bool& staged() {
  static bool s = false;
  return s;
}
struct Listeners {
  int next = 1;
  std::map<int, ContentReloadListener> byHandle;  // handles rise, so this is the order added
};
Listeners& listeners() {
  static Listeners l;
  return l;
}
}  // namespace

int addContentReloadListener(ContentReloadListener listener) {
  auto& l = listeners();
  const int handle = l.next++;
  if (listener) l.byHandle[handle] = std::move(listener);
  return handle;
}

void removeContentReloadListener(int handle) { listeners().byHandle.erase(handle); }

void stageContentReload(std::unique_ptr<props::TableSet> tables) {
  props::stageTableSet(std::move(tables));
  staged() = true;
}

bool contentReloadStaged() { return staged(); }

void reloadContent(std::function<void()> then) {
  std::vector<props::LoadError> faults;
  auto tables = props::buildTableSet(props::TableSource{}, faults);
  if (!tables)
    for (const auto& f : faults)
      logError("content reload: a table does not load, the tables in force stay: %s", f.describe().c_str());
  if (tables) props::stageTableSet(std::move(tables));
  staged() = true;
  if (!then) return;
  // Runs once, then lets go of itself.
  auto handle = std::make_shared<int>(0);
  *handle = addContentReloadListener([handle, then = std::move(then)] {
    removeContentReloadListener(*handle);
    then();
  });
}

bool applyStagedContent() {
  props::advanceTableSets();
  if (!staged()) return false;
  staged() = false;
  reloadLangM();
  // The rules texts were looked up in the old texts: the next use rebuilds them.
  dropRuleProp();
  engine::ui::forgetBMFonts();
  // A listener may add or remove listeners; each one present now runs once.
  auto current = listeners().byHandle;
  for (auto& [handle, listener] : current)
    if (listeners().byHandle.count(handle)) listener();
  logInfo("update content in force: tables, texts and fonts reloaded");
  return true;
}

}  // namespace orv::app
