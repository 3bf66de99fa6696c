#pragma once
// The doors of the main city that open only in a window of the day, as the
// client's own tables time them. A crawl lasts an hour and a half of the
// world's clock, which follows the client's: tried in reading order, such a
// door was reached after its window had closed, and the screens behind it
// were never seen. The crawl tries them before the others, as a player of
// the evening goes to the boss first.
#include <set>
#include <string>

namespace orv::crawl {

// The names of the city's touch panels whose feature has a daily window of
// some length in its table (the world boss's building, by the windows of
// the world boss's table); none when no window has a length.
std::set<std::string> timedCityDoors();

}  // namespace orv::crawl
