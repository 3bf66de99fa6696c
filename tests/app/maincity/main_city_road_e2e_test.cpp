// The main city against the built server.
#include <gtest/gtest.h>

namespace orv::app::main_city_road {
namespace {}  // namespace
}  // namespace orv::app::main_city_road
