/*
 * Maps the button table's columns onto its rows and serves the shipped copy.
 */
#include "app/props/buttonviewprop.h"

#include "app/props/core/ShippedTable.h"

namespace orv::app::props {

LoadResult<ButtonViewProp> ButtonViewProp::load(std::string_view text, const std::string& file) {
  using R = ButtonViewRow;
  Schema<R> s("buttonviewprop", {"ButtonName"});
  s.col("ButtonName", &R::ButtonName).col("OpenGuideID", &R::OpenGuideID).col("OpenLvl", &R::OpenLvl);
  // The key is text, so loadNamed is told which member holds the name.
  return loadNamed<ButtonViewProp>(s, &R::ButtonName, text, file);
}

const ButtonViewProp& buttonviewprop() { return shippedTable<ButtonViewProp>(); }

}  // namespace orv::app::props
