/*
 * Builds the message-id table by including one list of names several times, each time with other
 * macro meanings. Fixed ids are compile-time constants, while each server-assigned id is a slot in
 * g_serverIds that MsgID::name refers to. A load checks the whole file into local tables first,
 * then writes all the slots and rebuilds the lookups. The lookups and the slots must change
 * together, or names and numbers would disagree.
 */
#include "app/network/MsgID.h"

#include <climits>
#include <nlohmann/json.hpp>
#include <unordered_map>

#include "app/common/GlobalDefine.h"
#include "base/Log.h"
#include "platform/FileSystem.h"

namespace orv::app {
namespace {

// Gives each server-assigned name its own index, counted from 0. Fixed names expand to nothing and
// use up no slot, so kServerSlotCount is exactly the size g_serverIds needs.
enum ServerSlot : int {
#define MSGID_FIXED(name, number)
#define MSGID_SERVER(name) slot_##name,
#include "app/network/MsgIdNames.inc"
#undef MSGID_FIXED
#undef MSGID_SERVER
  kServerSlotCount
};

// Numbers of the server-assigned ids; 0 until loaded.
int g_serverIds[kServerSlotCount] = {};

struct Entry {
  std::string_view name;
  int fixedNumber;  // 0 for a server-assigned id
  int slot;         // index into g_serverIds, -1 for a fixed id
};

constexpr Entry kEntries[] = {
#define MSGID_FIXED(name, number) {#name, number, -1},
#define MSGID_SERVER(name) {#name, 0, slot_##name},
#include "app/network/MsgIdNames.inc"
#undef MSGID_FIXED
#undef MSGID_SERVER
};

// entryByName knows all the names, with or without a number; the other two maps hold just the ids
// in force. The views and pointers lead into kEntries, which lives as long as the program.
struct Lookup {
  std::unordered_map<std::string_view, const Entry*> entryByName;
  std::unordered_map<std::string_view, int> idByName;
  std::unordered_map<int, std::string_view> nameById;
};

Lookup& lookup();

void rebuildLookup(Lookup& l) {
  l.idByName.clear();
  l.nameById.clear();
  for (const Entry& e : kEntries) {
    int id = e.slot < 0 ? e.fixedNumber : g_serverIds[e.slot];
    // Skips unset slots; otherwise they would all share the number 0 in nameById.
    if (id == 0) continue;
    l.idByName[e.name] = id;
    l.nameById[id] = e.name;
  }
}

Lookup& lookup() {
  // Built on first use, so the fixed ids can be looked up even before any load.
  static Lookup l = [] {
    Lookup built;
    for (const Entry& e : kEntries) built.entryByName[e.name] = &e;
    rebuildLookup(built);
    return built;
  }();
  return l;
}

}  // namespace

// Defines the server-assigned members as references to their slots, so code that reads MsgID::name
// sees a loaded number without any further step.
#define MSGID_FIXED(name, number)
#define MSGID_SERVER(name) const int& MsgID::name = g_serverIds[slot_##name];
#include "app/network/MsgIdNames.inc"
#undef MSGID_FIXED
#undef MSGID_SERVER

bool MsgID::load() {
  auto text = fs::readResource(kMsgIdFile);
  if (!text) {
    logError("%s: message id table not found; server-assigned ids stay unset", kMsgIdFile);
    return false;
  }
  return loadFromText(*text, kMsgIdFile);
}

// Works in passes: check each entry alone, settle numbers claimed twice, count the gaps, then
// publish. Text that is not a JSON object changes nothing. Any other text replaces the whole set,
// so a name it lacks goes back to 0 even if an earlier load had set it.
bool MsgID::loadFromText(const std::string& text, const std::string& source) {
  const char* src = source.c_str();
  nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
  if (j.is_discarded() || !j.is_object()) {
    logError("%s: not a JSON object; message ids unchanged", src);
    return false;
  }
  Lookup& l = lookup();
  bool clean = true;
  // Numbers reserved by the client itself: the fixed ids and the exit message.
  std::unordered_map<int, std::string> reserved;
  reserved[kExitGameMsgId] = "the exit message";
  for (const Entry& e : kEntries)
    if (e.slot < 0) reserved[e.fixedNumber] = std::string(e.name);

  std::vector<std::pair<const Entry*, int>> candidates;
  std::unordered_map<int, std::vector<std::string_view>> claimants;
  for (auto it = j.begin(); it != j.end(); ++it) {
    const std::string& name = it.key();
    auto found = l.entryByName.find(name);
    if (found == l.entryByName.end()) {
      logError("%s: unknown message name %s ignored", src, name.c_str());
      clean = false;
      continue;
    }
    const Entry& e = *found->second;
    const nlohmann::json& v = it.value();
    // The type test comes first because get<int64_t>() throws on a value that is not a number. The
    // range test keeps the cast to int below from losing digits.
    if (!v.is_number_integer() || v.get<int64_t>() < 1 || v.get<int64_t>() > INT_MAX) {
      logError("%s: %s has no positive whole-number id; ignored", src, name.c_str());
      clean = false;
      continue;
    }
    int id = static_cast<int>(v.get<int64_t>());
    // A fixed id cannot be changed by the file. An equal number passes silently, and a different
    // one is logged and makes the result false.
    if (e.slot < 0) {
      if (id != e.fixedNumber) {
        logError("%s: %s is %d in the file but %d in the client; %d kept", src, name.c_str(), id,
                 e.fixedNumber, e.fixedNumber);
        clean = false;
      }
      continue;
    }
    if (isBattleBandId(id)) {
      // A battle-band id would be handed to the local battle engine and never sent.
      logError("%s: %s = %d lies in the battle band %d..%d; ignored", src, name.c_str(), id,
               MSGID_BATTLE_START, MSGID_BATTLE_END - 1);
      clean = false;
      continue;
    }
    if (auto r = reserved.find(id); r != reserved.end()) {
      logError("%s: %s = %d is already used by %s; ignored", src, name.c_str(), id, r->second.c_str());
      clean = false;
      continue;
    }
    // Not written to a slot yet, as a later entry may claim the same number. If two names both ask
    // for a free number such as 1201, claimants[1201] ends up with both, and the next pass refuses
    // both.
    candidates.emplace_back(&e, id);
    claimants[id].push_back(e.name);
  }

  // Two names on one number: neither can be trusted, so both stay unset.
  int fresh[kServerSlotCount] = {};
  for (auto [e, id] : candidates) {
    const auto& names = claimants[id];
    if (names.size() > 1) {
      // Picks a claimant other than this one for the log: with A, B and C on one number, A reports
      // B, while B and C report A.
      std::string_view other = names[0] == e->name ? names[1] : names[0];
      logError("%s: %.*s = %d is also claimed by %.*s; ignored", src, int(e->name.size()), e->name.data(), id,
               int(other.size()), other.data());
      clean = false;
      continue;
    }
    fresh[e->slot] = id;
  }

  size_t missing = 0;
  std::string firstMissing;
  // Counts names absent from the file together with those refused above, since both left their
  // slot in fresh at 0.
  for (const Entry& e : kEntries) {
    if (e.slot < 0 || fresh[e.slot] != 0) continue;
    if (missing++ == 0) firstMissing = std::string(e.name);
  }
  if (missing > 0) {
    logError("%s: %zu message ids have no number (first: %s)", src, missing, firstMissing.c_str());
    clean = false;
  }

  for (int i = 0; i < kServerSlotCount; ++i) g_serverIds[i] = fresh[i];
  rebuildLookup(l);
  return clean;
}

// A known name whose number is not loaded gives nothing, just like an unknown name.
std::optional<int> MsgID::idOf(std::string_view name) {
  const Lookup& l = lookup();
  auto it = l.idByName.find(name);
  if (it == l.idByName.end()) return std::nullopt;
  return it->second;
}

std::optional<std::string_view> MsgID::nameOf(int id) {
  const Lookup& l = lookup();
  auto it = l.nameById.find(id);
  if (it == l.nameById.end()) return std::nullopt;
  return it->second;
}

// Lists names that have no number yet as well, so the result is the same before and after a load.
const std::vector<std::string_view>& MsgID::allNames() {
  static const std::vector<std::string_view> names = [] {
    std::vector<std::string_view> v;
    for (const Entry& e : kEntries) v.push_back(e.name);
    return v;
  }();
  return names;
}

bool MsgID::isFixed(std::string_view name) {
  const Lookup& l = lookup();
  auto it = l.entryByName.find(name);
  return it != l.entryByName.end() && it->second->slot < 0;
}

}  // namespace orv::app
