#pragma once
// Editor layouts: widget trees described in our own JSON format, shipped
// under res/ (for example res/uitab/<screen>/<screen>.json).
//
//   {"version": 1, "root": NODE}
//
// NODE is an object. Keys every node may have (all optional but "type"):
//   "type"            widget type: "Widget", "Layout", "ImageView", "Button",
//                     "CheckBox", "Text", "TextBMFont", "LoadingBar",
//                     "ScrollView", "ListView", "PageView", "TextField",
//                     "EditBox", "RichText". An unknown type is logged and
//                     built as a Layout, so the rest of the file still loads.
//   "name" string, "tag" integer, "zOrder" integer
//   "position" [x, y], "anchor" [x, y], "size" [w, h] (fixes the size)
//   "scale" number or [sx, sy], "rotation" degrees clockwise
//   "visible" bool, "enabled" bool, "opacity" 0..255, "color" [r, g, b]
//   "touchEnabled" bool, "swallowTouches" bool
//   "children" [NODE, ...]: inside a ScrollView they go into its inner
//                     container, inside a ListView they become its items,
//                     inside a PageView its pages.
//
// Values used below: PICTURE is "path/of/file.png", {"file": "path"} or
// {"frame": "atlas frame name"}; INSETS is [x, y, width, height] (the
// stretchable centre, picture pixels from the top left); COLOR4 is
// [r, g, b] or [r, g, b, a].
//
// Per type:
//   Layout (also ScrollView, ListView, PageView): "backgroundColor" [r, g, b],
//     "backgroundOpacity", "backgroundImage" PICTURE, "backgroundScale9" bool,
//     "backgroundCapInsets" INSETS, "clipping" bool, "clipRadius" number.
//   ImageView: "image" PICTURE, "textureRect" [x, y, w, h], "scale9" bool,
//     "capInsets" INSETS, "flipX" bool, "flipY" bool.
//   Button: "normal", "pressed", "disabled" PICTURE, "scale9", "capInsets",
//     "title" {"text", "font", "size", "color" [r, g, b]}, "pressedZoom" bool,
//     "zoomScale" number, "bright" bool.
//   CheckBox: "background", "backgroundSelected", "cross",
//     "backgroundDisabled", "crossDisabled" PICTURE, "selected" bool, "bright".
//   Text: "text", "font", "fontSize", "textColor" COLOR4,
//     "outline" {"color" COLOR4, "size"}, "shadow" {"color" COLOR4,
//     "offset" [x, y]}, "maxLineWidth", "areaSize" [w, h], "fitWidth",
//     "hAlign" "left"|"center"|"right", "vAlign" "top"|"center"|"bottom",
//     "kerning" number.
//   TextBMFont: "font" (a .fnt path), "text".
//   LoadingBar: "image" PICTURE, "percent", "direction" "left"|"right",
//     "scale9", "capInsets".
//   ScrollView: "direction" "vertical"|"horizontal"|"both"|"none",
//     "innerSize" [w, h], "bounce" bool.
//   ListView: the ScrollView keys, "itemsMargin", "gravity" "left"|"right"|
//     "centerHorizontal"|"top"|"bottom"|"centerVertical".
//   PageView: the ScrollView keys, "turnThreshold" (share of a page).
//   TextField: "text", "placeholder", "font", "fontSize",
//     "placeholderFontSize", "textColor" COLOR4, "placeholderColor" COLOR4,
//     "maxLength" (characters), "password" bool, "hAlign".
//   EditBox: the TextField keys, "background" PICTURE, "capInsets".
//   RichText: "wrapWidth", "verticalSpace", "elements" [ELEMENT, ...] where
//     ELEMENT is {"text", "font", "size", "color" [r, g, b], "opacity",
//     "underline" bool, "tag"}, {"image" PICTURE, "scale", "color",
//     "opacity", "tag"} or {"newline": true}.
//
// Unknown keys are ignored. A key of the wrong kind (a position that is not
// two numbers, a colour outside 0..255, children that are not a list ...)
// makes the node malformed, and then the whole file is refused. Missing
// pictures draw as labelled placeholders.
#include <string>
#include <string_view>

#include "engine/ui/Widget.h"

namespace orv::engine::ui {

// Reads the file through the resource lookup (writable directory first).
// Nothing when it is missing, does not parse or holds a malformed node; the
// log line names the file.
WidgetPtr loadLayout(const std::string& path);

// The same for a text already read; `source` names it in log lines.
WidgetPtr loadLayoutFromString(std::string_view json, const std::string& source);

}  // namespace orv::engine::ui
