#pragma once
// Names of the bus events of the mail. The bus compares them without regard to
// letter case (app/common/EventNames.h).
#include <string_view>

namespace orv::app {

inline constexpr std::string_view MAIL_ADD_NEW_LETTER = "mail_add_new_letter";
inline constexpr std::string_view MAIL_DEL_LETTER = "mail_del_letter";
inline constexpr std::string_view MAIL_UNREAD_CHANGE = "mail_unread_change";

}  // namespace orv::app
