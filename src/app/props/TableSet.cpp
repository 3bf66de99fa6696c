/*
 * Keeps the table sets and replaces them whole, so a reload changes every table at once. A set is
 * built and checked on its own, waits as staged, and takes force when advanceTableSets() runs.
 */
#include "app/props/core/TableSet.h"

#include "app/props/TableRegistry.h"
#include "platform/FileSystem.h"

namespace orv::app::props {

std::string TableSource::fileFor(std::string_view tableName) const {
  const std::string name = tableFileName(tableName);
  if (!stagedRoot.empty()) {
    const std::string staged = fs::joinPath(stagedRoot, name);
    if (fs::isFile(staged)) return staged;
  }
  return name;
}

// The first shippedTables() call also numbers the tables, so the slot indexes exist before a slot
// is looked up.
TableSet::TableSet(TableSource source) : source_(std::move(source)), slots_(shippedTables().size()) {}

TableSet::~TableSet() {
  for (Slot& s : slots_)
    if (s.data) s.destroy(s.data);
}

std::vector<LoadError> TableSet::loadAll() {
  std::vector<LoadError> all;
  for (const auto& t : shippedTables()) {
    auto errors = t.loadInto(*this);
    all.insert(all.end(), errors.begin(), errors.end());
  }
  if (!ruleFaults_) {
    // Filled before the rules run, so a later loadAll() returns the kept faults instead of
    // checking and logging again. The rules run even when a table failed to load.
    ruleFaults_.emplace();
    for (TableRule rule : tableRules()) {
      for (auto& e : rule(*this)) {
        orv::logError("data table: %s", e.describe().c_str());
        ruleFaults_->push_back(std::move(e));
      }
    }
  }
  all.insert(all.end(), ruleFaults_->begin(), ruleFaults_->end());
  return all;
}

namespace {

struct Sets {
  std::unique_ptr<TableSet> inForce;
  std::unique_ptr<TableSet> staged;
  std::unique_ptr<TableSet> retired;  // replaced at the last swap; lives one frame longer
};

Sets& sets() {
  static Sets s;
  return s;
}

}  // namespace

TableSet& tablesInForce() {
  Sets& s = sets();
  if (!s.inForce) s.inForce = std::make_unique<TableSet>(TableSource{});
  return *s.inForce;
}

std::unique_ptr<TableSet> buildTableSet(const TableSource& source, std::vector<LoadError>& faults) {
  auto set = std::make_unique<TableSet>(source);
  auto errors = set->loadAll();
  if (errors.empty()) return set;
  faults.insert(faults.end(), errors.begin(), errors.end());
  return nullptr;
}

void stageTableSet(std::unique_ptr<TableSet> set) {
  if (set) sets().staged = std::move(set);
}

bool tableSetStaged() { return sets().staged != nullptr; }

bool advanceTableSets() {
  Sets& s = sets();
  // Comes before the staged check, so the next call frees the retired set even with nothing
  // staged; references into it must not outlive that.
  s.retired.reset();
  if (!s.staged) return false;
  s.retired = std::move(s.inForce);
  s.inForce = std::move(s.staged);
  return true;
}

void resetTableSets() {
  Sets& s = sets();
  s.staged.reset();
  s.retired.reset();
  s.inForce.reset();
}

}  // namespace orv::app::props
