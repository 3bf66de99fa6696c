// The development server's city pushes, in process.
#include <gtest/gtest.h>

namespace orv::devserver::world::city_pushes_test {
namespace {}  // namespace
}  // namespace orv::devserver::world::city_pushes_test
