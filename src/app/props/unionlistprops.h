#pragma once
// The union's small lists: the logos (unioniconprop), the log templates
// (unionlogprop), the mercenary sites (unionmcrysiteprop) and the grids of
// the union shop (shopuniongridprop).
#include <string>
#include <string_view>
#include <vector>

#include "app/props/core/KeyedTable.h"
#include "app/props/core/LoadError.h"
#include "app/props/core/TextTemplate.h"

namespace orv::app::props {

struct UnionIconRow {
  int IconID = 0;  // 1..12; the picture is "res/common/texture/union/logo/<IconID>.png"
  std::string IconName_CN;
};

class UnionIconProp : public KeyedTable<UnionIconRow, 1> {
 public:
  static constexpr std::string_view kName = "unioniconprop";
  static LoadResult<UnionIconProp> load(std::string_view text, const std::string& file);
};
const UnionIconProp& unioniconprop();

// One kind of union log entry: its title, the Chinese line as pieces with the
// entry's values between them, and the English line with "{,}" for each value.
struct UnionLogRow {
  int LogType = 0;  // 1..8
  std::string Title;
  PieceTemplate Content;
  std::string Content_EN;
};

class UnionLogProp : public KeyedTable<UnionLogRow, 1> {
 public:
  static constexpr std::string_view kName = "unionlogprop";
  static LoadResult<UnionLogProp> load(std::string_view text, const std::string& file);
};
const UnionLogProp& unionlogprop();

struct UnionMcrySiteRow {
  int Site = 0;
  int UnlockCdt = 0;  // kind of condition
  int UnlockLvl = 0;  // its level
};

class UnionMcrySiteProp : public KeyedTable<UnionMcrySiteRow, 1> {
 public:
  static constexpr std::string_view kName = "unionmcrysiteprop";
  static LoadResult<UnionMcrySiteProp> load(std::string_view text, const std::string& file);
};
const UnionMcrySiteProp& unionmcrysiteprop();

// Grid GridIdx of the union shop is open from union level NeedUnionLvl.
struct ShopUnionGridRow {
  int GridIdx = 0;
  int NeedUnionLvl = 0;
};

class ShopUnionGridProp : public KeyedTable<ShopUnionGridRow, 1> {
 public:
  static constexpr std::string_view kName = "shopuniongridprop";
  static LoadResult<ShopUnionGridProp> load(std::string_view text, const std::string& file);
};
const ShopUnionGridProp& shopuniongridprop();

}  // namespace orv::app::props
