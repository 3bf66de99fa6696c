#pragma once
// Career-kind codes (roles) used by hero definitions and equipment fitting.
// The table names the codes; the client reads only the codes themselves.
#include <string>
#include <string_view>

#include "app/props/core/KeyedTable.h"
#include "app/props/core/LoadError.h"

namespace orv::app::props {

struct CareerKindRow {
  int ID = 0;
  std::string Name_CN;  // the role
  std::string Desc_CN;  // the role's weapon word
};

class CareerKindProp : public KeyedTable<CareerKindRow, 1> {
 public:
  static constexpr std::string_view kName = "careerkindprop";
  static LoadResult<CareerKindProp> load(std::string_view text, const std::string& file);
};

const CareerKindProp& careerkindprop();

}  // namespace orv::app::props
