#pragma once
// The series tests' game-server session on a loopback server: the shared
// loopback session under the series tests' name.
#include "app/models/LoopbackGameSession.h"

namespace orv::app::series_test {

using SeriesLoopback = ::orv::test::LoopbackGameSession;

}  // namespace orv::app::series_test
