#pragma once
// Counts the allocations made while an instance is alive (every form of
// operator new, and malloc and its kin from any library), to show that a hot
// path allocates nothing.
#include <cstddef>

namespace orv::app::props {

class AllocationCounter {
 public:
  AllocationCounter();
  ~AllocationCounter();
  std::size_t count() const;
};

}  // namespace orv::app::props
