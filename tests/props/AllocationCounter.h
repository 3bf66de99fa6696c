#pragma once
// Counts global operator new calls made while an instance is alive, to show
// that a hot path allocates nothing.
#include <cstddef>

namespace orv::app::props {

class AllocationCounter {
 public:
  AllocationCounter();
  ~AllocationCounter();
  std::size_t count() const;
};

}  // namespace orv::app::props
