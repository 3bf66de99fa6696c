/*
 * Fixes the texts that identify shop events on the bus, as compile-time views of string literals
 * that need no set-up before their first use. Since letter case does not count there, a new text
 * must differ from the others in more than its case, or two events become one.
 */
#pragma once
// Names of the bus events of the shops. The bus compares them without regard
// to letter case (app/common/EventNames.h).
#include <string_view>

namespace orv::app {

inline constexpr std::string_view BLACK_SHOP_MEET_SHOW = "black_shop_meet_show";
inline constexpr std::string_view PRIVATE_CLOSE_FMT_INFO = "private_close_fmt_info";
inline constexpr std::string_view PRIVATE_SHOP_AVG_REFRE = "private_shop_avg_refre";
inline constexpr std::string_view PRIVATE_SHOP_CLGGOLD_CHANGE = "private_shop_clggold_change";
inline constexpr std::string_view PRIVATE_SHOP_CWATCH = "private_shop_cwatch";
inline constexpr std::string_view PRIVATE_SHOP_EXIT = "private_shop_exit";
// The text repeats the constant's spelling letter for letter; code that writes the text out itself
// needs the same letters.
inline constexpr std::string_view PRIVATE_SHOP_GDPLAER_GDTIME = "private_shop_gdplaer_gdtime";
inline constexpr std::string_view PRIVATE_SHOP_GD_UNIONINFO = "private_shop_gd_unioninfo";
inline constexpr std::string_view PRIVATE_SHOP_LEFT = "private_shop_left";
inline constexpr std::string_view PRIVATE_SHOP_MSG = "private_shop_msg";
inline constexpr std::string_view PRIVATE_SHOP_MSHOPBTOVER_NTF = "private_shop_mshopbtover_ntf";
inline constexpr std::string_view PRIVATE_SHOP_SET_ENC = "private_shop_set_enc";
inline constexpr std::string_view PRIVATE_SHOP_SET_FMT = "private_shop_set_fmt";
inline constexpr std::string_view PRIVATE_SHOP_SHOW = "private_shop_show";
inline constexpr std::string_view SHOP_BUY = "shop_buy";

}  // namespace orv::app
