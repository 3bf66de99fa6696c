#pragma once
// A filter every string a text widget is given passes through first: the
// application's rules for the language it shows. None by default: a text
// shows as given.
#include <string>

namespace orv::engine::ui {

using TextDisplayFilter = std::string (*)(const std::string&);
void setTextDisplayFilter(TextDisplayFilter filter);
TextDisplayFilter textDisplayFilter();

}  // namespace orv::engine::ui
