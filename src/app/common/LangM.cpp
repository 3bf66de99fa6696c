/*
 * Loads the JSON text tables into one table and answers lookups in the build's language. The first
 * call of LangM() reads the files, and later calls reuse the result until reloadLangM() replaces
 * it. Problems in the data are logged and skipped, and a text that cannot be resolved comes back
 * as its own key, so a lookup always yields something to show.
 */
#include "app/common/LangM.h"

#include <map>
#include <nlohmann/json.hpp>

#include "app/config/BuildConfig.h"
#include "base/Log.h"
#include "platform/FileSystem.h"

namespace orv::app {
namespace {

std::optional<std::string> takeText(const nlohmann::json& entry, const char* lang, const std::string& source,
                                    const std::string& key) {
  auto it = entry.find(lang);
  if (it == entry.end()) return std::nullopt;
  if (!it->is_string()) {
    logError("%s: text \"%s\" has a non-text \"%s\" entry; ignored", source.c_str(), key.c_str(), lang);
    return std::nullopt;
  }
  return it->get<std::string>();
}

LangTable loadFromResources() {
  // File name -> resource name; a file of the writable tree and one of the
  // shipped tree with the same name are one file, read through the lookup
  // that prefers the writable copy.
  std::map<std::string, std::string> files;
  // Both roots are listed because a file may exist in just one of them; a name found twice gives
  // the same resource name, so emplace can ignore the second.
  for (const std::string& root : {fs::resourceRoot(), fs::updateRoot()}) {
    for (const std::string& path : fs::listFiles(fs::joinPath(root, kLangDir), ".json")) {
      std::string name = path.substr(path.find_last_of('/') + 1);
      files.emplace(name, std::string(kLangDir) + "/" + name);
    }
  }
  LangTable table;
  if (files.empty()) logError("%s: no text tables found; texts show as written", kLangDir);
  // The map runs in file-name order, which makes it predictable which file wins when two define
  // the same key.
  for (const auto& [name, resource] : files) {
    auto text = fs::readResource(resource);
    if (!text) {
      logError("%s: cannot be read; its texts show as written", resource.c_str());
      continue;
    }
    table.addFile(*text, resource);
  }
  return table;
}

// The optional tells "not loaded yet" from "loaded but empty", so a missing text folder is not
// searched again on each lookup.
std::optional<LangTable>& current() {
  static std::optional<LangTable> table;
  return table;
}

}  // namespace

void LangTable::addFile(const std::string& text, const std::string& source) {
  // With exceptions switched off, a syntax error gives a discarded value, which is tested next.
  nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
  if (j.is_discarded() || !j.is_object()) {
    logError("%s: not a JSON object; its texts show as written", source.c_str());
    return;
  }
  for (auto it = j.begin(); it != j.end(); ++it) {
    const std::string& key = it.key();
    if (!it->is_object()) {
      logError("%s: text \"%s\" has no language entry; ignored", source.c_str(), key.c_str());
      continue;
    }
    LangEntry entry{takeText(*it, "cn", source, key), takeText(*it, "en", source, key)};
    auto [at, inserted] = entries_.try_emplace(key, std::move(entry));  // leaves entry intact when present
    // A repeated key with identical texts passes silently; only a real difference is logged.
    if (!inserted && (at->second.cn != entry.cn || at->second.en != entry.en))
      logError("%s: text \"%s\" is already in the table with other texts; first kept", source.c_str(),
               key.c_str());
  }
}

const LangEntry* LangTable::find(std::string_view key) const {
  auto it = entries_.find(key);
  return it == entries_.end() ? nullptr : &it->second;
}

std::string LangTable::lookup(std::string_view text, std::string_view language) const {
  const LangEntry* e = find(text);
  if (!e) return std::string(text);
  // Stays null for a language other than cn and en, which then shows the key just as a missing
  // translation does.
  const std::optional<std::string>* shown = nullptr;
  if (language == "cn") shown = &e->cn;
  else if (language == "en") shown = &e->en;
  if (!shown || !shown->has_value()) return std::string(text);
  return **shown;
}

const LangTable& LangM() {
  auto& t = current();
  if (!t) t = loadFromResources();
  return *t;
}

// This replaces the table's contents, so a LangEntry pointer from an earlier find() must not be
// used afterwards.
void reloadLangM() { current() = loadFromResources(); }

std::string getLangTxt(std::string_view text) { return LangM().lookup(text, config().ORVANE_LANGUAGE); }

}  // namespace orv::app
