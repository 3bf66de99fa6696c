#pragma once
// The doors of the main city that open only for a time, as the client's own
// tables time them. A crawl lasts an hour and a half of the world's clock,
// which follows the client's: tried in reading order, such a door was
// reached after its time had run out, and the screens behind it were never
// seen. The crawl tries them before the others, as a player of the evening
// goes to the boss first.
#include <string>
#include <vector>

namespace orv::crawl {

// The names of the city's touch nodes that open only for a time, the
// shortest time first: the world boss's building (a daily window of the
// world boss's table, when one has a length) and the invasion's entry (an
// invasion stays the time of the invasion table from its discovery).
std::vector<std::string> timedCityDoors();

}  // namespace orv::crawl
