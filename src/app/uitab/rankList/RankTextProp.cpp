#include "app/uitab/rankList/RankTextProp.h"

#include <nlohmann/json.hpp>

namespace orv::app::rankTextProp {

const RankTextTable& getProp(int rtype) { return builtIn(rtype); }
const RankTextTable& builtIn(int) {
  static const RankTextTable empty;
  return empty;
}
std::optional<RankTextTable> parse(const nlohmann::json&, int) { return std::nullopt; }

}  // namespace orv::app::rankTextProp
