/*
 * Keeps each section of a player in a slot that can hold a committed packed form, a parsed tree
 * and a packed form of pending changes. Reading parses the tree on demand, and edit() marks the
 * section dirty before handing the tree out. The usual path is edit(), then optionally
 * forgetUnchanged(), then commit() or rollback(). The notes in meta_ go through the same steps
 * with metaDirty_ as their mark.
 */
#include "world/PlayerRecord.h"

namespace orv::devserver::world {

using nlohmann::json;

// Object keys are stored in sorted order, so equal trees pack to equal bytes; forgetUnchanged()
// compares on that basis.
PlayerRecord::Packed PlayerRecord::pack(const json& j) {
  std::vector<uint8_t> bytes = json::to_cbor(j);
  // Packed forms live long: they keep no room to grow.
  bytes.shrink_to_fit();
  return std::make_shared<const std::vector<uint8_t>>(std::move(bytes));
}

// Works on a const slot because the tree is mutable. The reference lasts only until the tree is
// reset or replaced, as relax(), rollback() and load() do.
json& PlayerRecord::treeOf(const Slot& s) {
  if (!s.tree) {
    // A slot without a tree always has its packed form: only a section being
    // changed lives as a tree alone.
    s.tree = std::make_unique<json>(s.packed ? json::from_cbor(*s.packed) : json::object());
  }
  return *s.tree;
}

// The packed forms are immutable and can be shared between records, but a tree can be edited and
// so is copied whole.
void PlayerRecord::copySlot(Slot& to, const Slot& from) {
  to.packed = from.packed;
  to.fresh = from.fresh;
  to.tree = from.tree ? std::make_unique<json>(*from.tree) : nullptr;
}

PlayerRecord::PlayerRecord(const PlayerRecord& other) { *this = other; }

PlayerRecord& PlayerRecord::operator=(const PlayerRecord& other) {
  if (this == &other) return *this;
  id_ = other.id_;
  account_ = other.account_;
  sections_.clear();
  for (const auto& [name, slot] : other.sections_) copySlot(sections_[name], slot);
  copySlot(meta_, other.meta_);
  dirty_ = other.dirty_;
  metaDirty_ = other.metaDirty_;
  return *this;
}

const json* PlayerRecord::section(const std::string& name) const {
  auto it = sections_.find(name);
  return it == sections_.end() ? nullptr : &treeOf(it->second);
}

// Call it again for changes made after forgetUnchanged(): commit() takes the fresh form, so a
// change through an older reference would not reach the packed one.
json& PlayerRecord::edit(const std::string& name) {
  Slot& s = sections_[name];
  dirty_.insert(name);
  // Whatever was packed of an earlier look at the change is stale now.
  s.fresh.reset();
  return treeOf(s);
}

std::vector<std::string> PlayerRecord::sectionNames() const {
  std::vector<std::string> out;
  out.reserve(sections_.size());
  for (const auto& [name, slot] : sections_) out.push_back(name);
  return out;
}

const json& PlayerRecord::meta() const { return treeOf(meta_); }

json& PlayerRecord::editMeta() {
  metaDirty_ = true;
  meta_.fresh.reset();
  return treeOf(meta_);
}

void PlayerRecord::forgetUnchanged() {
  for (auto it = dirty_.begin(); it != dirty_.end();) {
    Slot& s = sections_[*it];
    if (!s.fresh) s.fresh = pack(treeOf(s));
    // A section never committed has nothing to compare with and stays dirty, even when it is
    // empty. For one edited from 5 to 6 and back to 5 the bytes match, and the mark goes.
    if (s.packed && *s.packed == *s.fresh) {
      s.fresh.reset();
      it = dirty_.erase(it);
      continue;
    }
    ++it;
  }
  if (metaDirty_) {
    if (!meta_.fresh) meta_.fresh = pack(treeOf(meta_));
    if (meta_.packed && *meta_.packed == *meta_.fresh) {
      meta_.fresh.reset();
      metaDirty_ = false;
    }
  }
}

void PlayerRecord::commit() {
  for (const std::string& name : dirty_) {
    Slot& s = sections_[name];
    // Reuses the bytes forgetUnchanged() made, which saves packing the same tree twice.
    s.packed = s.fresh ? std::move(s.fresh) : pack(treeOf(s));
    s.fresh.reset();
  }
  if (metaDirty_) {
    meta_.packed = meta_.fresh ? std::move(meta_.fresh) : pack(treeOf(meta_));
    meta_.fresh.reset();
  }
  dirty_.clear();
  metaDirty_ = false;
}

void PlayerRecord::rollback() {
  for (const std::string& name : dirty_) {
    auto it = sections_.find(name);
    if (it == sections_.end()) continue;
    // A section the change made goes; any other is read again from its packed form.
    if (!it->second.packed) {
      sections_.erase(it);
      continue;
    }
    it->second.tree.reset();
    it->second.fresh.reset();
  }
  if (metaDirty_) {
    // Notes that were never committed have no packed form either, so the next read finds an empty
    // object.
    meta_.tree.reset();
    meta_.fresh.reset();
  }
  dirty_.clear();
  metaDirty_ = false;
}

// Dirty slots are skipped because their tree is the only place the change is sure to exist.
// Pointers from section() and meta() into released trees end here.
bool PlayerRecord::relax() {
  bool released = false;
  auto let = [&released](Slot& s) {
    if (!s.tree) return;
    s.tree.reset();
    released = true;
  };
  for (auto& [name, slot] : sections_)
    if (slot.packed && !dirty_.count(name)) let(slot);
  if (meta_.packed && !metaDirty_) let(meta_);
  return released;
}

PlayerRecord PlayerRecord::snapshot() const {
  PlayerRecord out(id_, account_);
  // A section added since the last commit has no packed form and is left out; one being edited
  // appears with its old contents.
  for (const auto& [name, slot] : sections_)
    if (slot.packed) out.sections_[name].packed = slot.packed;
  out.meta_.packed = meta_.packed;
  return out;
}

void PlayerRecord::load(const std::string& name, json body) {
  Slot& s = sections_[name];
  // Packed before the move below empties the body.
  s.packed = pack(body);
  s.tree = std::make_unique<json>(std::move(body));
  s.fresh.reset();
}

void PlayerRecord::loadMeta(json meta) {
  meta_.packed = pack(meta);
  meta_.tree = std::make_unique<json>(std::move(meta));
  meta_.fresh.reset();
}

// Nothing has a packed form until the first commit(), so a rollback() before it removes every
// section.
PlayerRecord PlayerRecord::seed(int64_t playerId, std::string account, const json& enterGame, json meta) {
  PlayerRecord r(playerId, std::move(account));
  for (auto& [key, value] : enterGame.items()) {
    if (key == "ErrCode" || key == "SvrTime") continue;
    r.sections_[key].tree = std::make_unique<json>(value);
    r.dirty_.insert(key);
  }
  // The record speaks for the player it is given to.
  if (auto it = r.sections_.find("PlayerIf"); it != r.sections_.end() && it->second.tree->is_object())
    (*it->second.tree)["ID"] = playerId;
  r.meta_.tree = std::make_unique<json>(std::move(meta));
  r.metaDirty_ = true;
  return r;
}

json PlayerRecord::enterGameRecord() const {
  json out = json::object();
  // Includes changes not yet committed, and leaves every section parsed until relax().
  for (const auto& [name, slot] : sections_) out[name] = treeOf(slot);
  return out;
}

}  // namespace orv::devserver::world
