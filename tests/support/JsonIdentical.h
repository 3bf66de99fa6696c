#pragma once
// Equality of JSON values that also tells number kinds apart (5 unsigned is
// not 5 signed) and compares objects key by key in order: what two readers
// must agree on, beyond nlohmann's numeric ==.
#include <nlohmann/json.hpp>

namespace orv::test {

inline bool jsonIdentical(const nlohmann::json& a, const nlohmann::json& b) {
  if (a.type() != b.type()) return false;
  if (a.is_object()) {
    if (a.size() != b.size()) return false;
    for (auto ia = a.begin(), ib = b.begin(); ia != a.end(); ++ia, ++ib)
      if (ia.key() != ib.key() || !jsonIdentical(*ia, *ib)) return false;
    return true;
  }
  if (a.is_array()) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
      if (!jsonIdentical(a[i], b[i])) return false;
    return true;
  }
  return a == b;
}

}  // namespace orv::test
