/*
 * Describes the columns of the attribute-kind table, limits the ids its rows may carry, and serves
 * the shipped copy through one accessor.
 */
#include "app/props/attrkindprop.h"

#include "app/common/ClientConstants.h"
#include "app/props/core/ShippedTable.h"
#include "app/props/core/TableLoader.h"

namespace orv::app::props {

LoadResult<AttrKindProp> AttrKindProp::load(std::string_view text, const std::string& file) {
  using R = AttrKindRow;
  Schema<R> s("attrkindprop", {"AttrID"});
  // The primary, combat and secondary attributes, and holy attack (5).
  s.keyRanges("AttrID", {{Attr_Forza, Attr_Agility}, {5, 5}, {Attr_HP, Attr_AtkSpeed}, {Attr_PCrit, Attr_ExtRtAck}},
              "an attribute id");
  // ToPowerConvFactor is the weight that getPowerByAttr2 multiplies by, so at 0.5 an amount of 40
  // counts as 20.
  s.col("AttrID", &R::AttrID)
      .col("Name", &R::Name)
      .pair("Desc", &R::Desc)
      .pair("Desc2", &R::Desc2)
      .col("AttrLvlDesc", &R::AttrLvlDesc)
      .col("ToPowerConvFactor", &R::ToPowerConvFactor);
  return loadTable<AttrKindProp>(s, text, file);
}

const AttrKindProp& attrkindprop() { return shippedTable<AttrKindProp>(); }

}  // namespace orv::app::props
