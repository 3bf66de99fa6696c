#pragma once
// Where in a table file the JSON parser gave up, so that a broken file (a
// text cell that is not UTF-8, a cut-off row) is reported by row and column
// rather than as the whole file.
#include <string>
#include <string_view>

namespace orv::app::props {

struct ParseFault {
  std::string message;  // the parser's reason, short
  int row = 0;          // from 1; 0 when the fault is not inside "rows"
  std::string column;   // the declared column of the cell, or "cell N"; empty when not in a cell
};

// Only for a text the JSON parser refuses. Runs the parser once more over it,
// following the path to the fault (rows, their cells, the declared column
// names) without building the document.
ParseFault locateParseFault(std::string_view text);

}  // namespace orv::app::props
