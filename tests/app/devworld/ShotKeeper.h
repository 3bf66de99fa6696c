#pragma once
// The pictures of the end-to-end screen tests: the last drawn frame written
// as a PNG into ORVANE_SHOT_DIR, or into a folder of the test's own name in
// its working folder, and the colours in a box of it, which tell a drawn box
// from an empty one.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

#include "engine/core/Director.h"
#include "engine/core/Geometry.h"
#include "engine/render/Image.h"

namespace orv::app {

class ShotKeeper {
 public:
  ShotKeeper(engine::Director& director, const char* defaultDir) : director_(director) {
    const char* dir = std::getenv("ORVANE_SHOT_DIR");
    dir_ = dir ? dir : defaultDir;
    std::filesystem::create_directories(dir_);
  }
  const std::string& dir() const { return dir_; }

  // Keeps the last frame under `name`; the number of colours in `box`
  // (design units from the bottom left), sampled every second pixel.
  size_t keep(const char* name, engine::Rect box) {
    auto shot = director_.readLastFrame();
    EXPECT_TRUE(shot);
    if (!shot) return 0;
    EXPECT_TRUE(engine::writePng(*shot, dir_ + "/" + name));
    std::set<uint32_t> colours;
    for (int y = static_cast<int>(box.minY()); y < static_cast<int>(box.maxY()); y += 2)
      for (int x = static_cast<int>(box.minX()); x < static_cast<int>(box.maxX()); x += 2)
        if (auto p = shot->pixel(x, shot->height - 1 - y)) colours.insert(uint32_t(p->r) << 16 | p->g << 8 | p->b);
    return colours.size();
  }

 private:
  engine::Director& director_;
  std::string dir_;
};

}  // namespace orv::app
