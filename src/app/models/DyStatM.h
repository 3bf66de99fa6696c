#pragma once
// The nine module flags that decide which entry points screens show: all on,
// except that every build hides module 5, store builds also hide module 6,
// and a store build under review hides all nine. They are computed when an
// enter-game record carries its module-flag section (its content is not
// read) and kept until the next such record.
#include <array>
#include <optional>

#include "base/ServiceRef.h"

namespace orv::app {

class ModuleFlags {
 public:
  static constexpr int kFlagCount = 9;

  // Computes the flags from the build (AppStorePackge) and the store-review
  // mode (IsCheckVersion of the session globals).
  void init();
  // The flag of a module (1 to 9); nothing before the first init, after a
  // clear, or for another index. Readers treat anything but true as hidden.
  std::optional<bool> getModelIsOpen(int index) const;
  void clear() { DyStatLst_.reset(); }

 private:
  std::optional<std::array<bool, kFlagCount>> DyStatLst_;
};

inline ServiceRef<ModuleFlags> DyStatM{"DyStatM"};

}  // namespace orv::app
