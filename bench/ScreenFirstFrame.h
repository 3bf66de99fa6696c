#pragma once
// The loop of a screen's first-frame benchmark: each iteration opens the
// screen and steps one frame (timed), then, untimed, checks what that frame
// built and closes the screen again. A failed check ends the benchmark with
// `failure` as its error.
#include <benchmark/benchmark.h>

#include <functional>
#include <memory>

#include "app/ScenesM.h"
#include "engine/core/Director.h"

namespace orv::bench {

template <class Screen>
void timeScreenFirstFrame(benchmark::State& state, engine::Director& director, const char* layout, const char* name,
                          const std::function<bool(Screen&)>& built, const char* failure) {
  for (auto _ : state) {
    auto screen = std::make_shared<Screen>();
    auto ui = app::ScenesM->addCCSUI(screen, layout, name);
    director.stepFrame(1.0 / 60);
    state.PauseTiming();
    if (!built(*screen)) {
      state.SkipWithError(failure);
      break;
    }
    if (ui) app::ScenesM->destroyCCSUI(ui->getRealName());
    director.stepFrame(1.0 / 60);
    state.ResumeTiming();
  }
}

}  // namespace orv::bench
