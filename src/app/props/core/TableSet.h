#pragma once
// The data tables in force. Every registered table has one slot in a set, and
// lookups read the set in force through a plain pointer (nothing counted,
// nothing allocated once a slot is loaded). A reload builds a whole new set,
// loads and checks every table in it, and stages it; the frame loop puts a
// staged set in force at the start of the next frame, and the set it replaces
// lives one frame longer, so rows taken during the frame of the swap stay
// valid until that frame ends. Code that needs a row across frames keeps its
// key, not the row.
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/props/core/LoadError.h"
#include "app/props/core/TableFile.h"
#include "base/Log.h"

namespace orv::app::props {

inline std::string tableFileName(std::string_view tableName) { return "res/props/" + std::string(tableName) + ".json"; }

// Where a set reads its files: the resource lookup (the update in force
// first, then the shipped tree), or, for the tables an update being staged
// brings, "<stagedRoot>/res/props/<name>.json".
struct TableSource {
  std::string stagedRoot;  // empty: the resource lookup only
  // The name to read: a full path into the staged tree when it holds the
  // table, else the resource name.
  std::string fileFor(std::string_view tableName) const;
};

// One table with the faults of its load; a table that failed stays empty.
template <class T>
struct ShippedSlot {
  T table;
  std::vector<LoadError> errors;
};

template <class T>
LoadResult<T> loadTableFrom(const TableSource& source) {
  const std::string file = source.fileFor(T::kName);
  TableFileText read = readTableFile(file);
  if (!read.text) return LoadResult<T>::failure({*read.error});
  return T::load(*read.text, file);
}

// Loads a table from its file, fresh; no set is touched.
template <class T>
LoadResult<T> loadTableFile() {
  return loadTableFrom<T>(TableSource{});
}

template <class T>
ShippedSlot<T> makeSlot(const TableSource& source) {
  ShippedSlot<T> s;
  LoadResult<T> r = loadTableFrom<T>(source);
  if (r.table) s.table = std::move(*r.table);
  s.errors = std::move(r.errors);
  return s;
}

namespace detail {
inline constexpr std::size_t kNotRegistered = static_cast<std::size_t>(-1);
// The slot of T in every set; assigned when the registry is built.
template <class T>
std::size_t& tableSlotIndex() {
  static std::size_t index = kNotRegistered;
  return index;
}
}  // namespace detail

class TableSet {
 public:
  // One empty slot per registered table; slots load on first use.
  explicit TableSet(TableSource source);
  ~TableSet();
  TableSet(const TableSet&) = delete;
  TableSet& operator=(const TableSet&) = delete;

  // T's slot of this set, loaded (faults logged) on first use; null for a
  // table that is not registered.
  template <class T>
  const ShippedSlot<T>* slot() {
    const std::size_t i = detail::tableSlotIndex<T>();
    if (i >= slots_.size()) return nullptr;
    Slot& s = slots_[i];
    if (!s.data) {
      auto* loaded = new ShippedSlot<T>(makeSlot<T>(source_));
      s.data = loaded;
      s.destroy = [](void* p) { delete static_cast<ShippedSlot<T>*>(p); };
      for (const auto& e : loaded->errors) orv::logError("data table: %s", e.describe().c_str());
      s.errors = &loaded->errors;
    }
    return static_cast<const ShippedSlot<T>*>(s.data);
  }

  // Loads every slot not yet loaded, then (the first time) runs the
  // registry's rules over the set; every fault of every table and rule.
  std::vector<LoadError> loadAll();
  const TableSource& source() const { return source_; }

 private:
  friend struct TableSetAccess;
  struct Slot {
    void* data = nullptr;
    void (*destroy)(void*) = nullptr;
    const std::vector<LoadError>* errors = nullptr;
  };
  TableSource source_;
  std::vector<Slot> slots_;
  // The rules' faults, logged once; nothing before the first loadAll.
  std::optional<std::vector<LoadError>> ruleFaults_;
};

// The set in force, made (empty, reading through the resource lookup) on
// first use.
TableSet& tablesInForce();

// Builds a set from `source` and loads every table of it. Returns the set
// when every table loaded, else null, with every fault in `faults`.
std::unique_ptr<TableSet> buildTableSet(const TableSource& source, std::vector<LoadError>& faults);

// Queues a loaded set; it takes force at the next advanceTableSets(). A set
// staged before that replaces the earlier one.
void stageTableSet(std::unique_ptr<TableSet> set);
bool tableSetStaged();

// The frame loop calls this at the start of every frame: the set retired by
// the last swap is released, then a staged set, if any, takes force (the one
// it replaces is kept until the next call). True when a set took force.
bool advanceTableSets();

// Drops every set (tests; the next lookup loads afresh).
void resetTableSets();

}  // namespace orv::app::props
