#pragma once
// The status-effect kinds by id: one factory per id. The battle's own kinds
// are there from the start; the effect families add theirs, and a test may
// put a kind of its own under an id. An id without a kind makes nothing.
#include <array>
#include <memory>

#include "app/battle/buff/BBuff.h"

namespace orv::app::battle {

using BuffFactory = std::unique_ptr<BBuff> (*)();

class BBuffRegistry {
 public:
  static constexpr int kMaxId = 199;

  BBuffRegistry();
  // Puts (or replaces) the kind of an id; false for an id outside 1 to kMaxId.
  bool add(int id, BuffFactory factory);
  void remove(int id);
  bool has(int id) const;
  // A new effect of the id's kind, or none.
  std::unique_ptr<BBuff> make(int id) const;

 private:
  std::array<BuffFactory, kMaxId + 1> kinds_{};
};

}  // namespace orv::app::battle
