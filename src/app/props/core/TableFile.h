#pragma once
// Reads the text of a table file, looked up like every resource (the
// writable folder, where updates land, first). A file over the size bound is
// refused before it is read.
#include <optional>
#include <string>

#include "app/props/core/LoadError.h"

namespace orv::app::props {

struct TableFileText {
  std::optional<std::string> text;
  std::optional<LoadError> error;  // set when there is no text
};

TableFileText readTableFile(const std::string& file);

}  // namespace orv::app::props
