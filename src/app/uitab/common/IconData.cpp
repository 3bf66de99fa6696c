/*
 * Holds small picture tables as function-local statics and loads a row's texture the first time it
 * is asked for. The ID getters and getStar pass their table and a place to loadRow, which stores
 * the texture in the row for later calls. The tables are returned by reference, so all callers
 * share the same rows, and a change to one is seen everywhere. Face names need no table: they are
 * built from a random number.
 */
#include "app/uitab/common/IconData.h"

#include "base/Clock.h"
#include "base/OwnRandom.h"
#include "base/Random.h"
#include "engine/core/Director.h"
#include "engine/resources/TextureCache.h"

namespace orv::app {
namespace {

engine::TexturePtr loadRow(std::vector<IconRow>& rows, size_t i) {
  // Places count from 1, so 1 reads rows[0]. Testing for 0 matters because i is unsigned and i - 1
  // would wrap to a huge index.
  if (i < 1 || i > rows.size()) return nullptr;
  IconRow& row = rows[i - 1];
  // Without a running director nothing is loaded and null is returned. The row stays empty, so a
  // later call tries again.
  if (!row.texture && engine::Director::current()) row.texture = engine::textureCache().addImage(row.pngPath);
  return row.texture;
}

}  // namespace

namespace HeroIconData {

// Rows 5 and 6 name the same files as rows 1 and 2, yet each row keeps its own texture pointer.
std::vector<IconRow>& hero() {
  static std::vector<IconRow> rows = {
      {1, "英雄1", "res/common/icons/hero/11.png", nullptr}, {2, "英雄2", "res/common/icons/hero/12.png", nullptr},
      {3, "英雄3", "res/common/icons/hero/13.png", nullptr}, {4, "英雄4", "res/common/icons/hero/14.png", nullptr},
      {5, "英雄5", "res/common/icons/hero/11.png", nullptr}, {6, "英雄6", "res/common/icons/hero/12.png", nullptr},
  };
  return rows;
}

std::vector<IconRow>& star() {
  static std::vector<IconRow> rows = {{1, "星星", "res/common/textures/Star1.png", nullptr}};
  return rows;
}

std::vector<IconRow>& frame() {
  static std::vector<IconRow> rows = {{1, "边框1", "res/common/textures/Avatar_Frame1.png", nullptr}};
  return rows;
}

// Order matters to getProcessImgByID: 1 is the bar's background and 2 its filling.
std::vector<IconRow>& processBar() {
  static std::vector<IconRow> rows = {{1, "bg", "res/uitab/uiSweep/textures/progressBg.png", nullptr},
                                      {2, "process", "res/uitab/uiSweep/textures/progress.png", nullptr}};
  return rows;
}

std::vector<IconRow>& upgrade() {
  static std::vector<IconRow> rows = {{1, "upgrade", "res/uitab/uiSweep/textures/hero_upgrade.png", nullptr}};
  return rows;
}

engine::TexturePtr getIconByID(size_t i) { return loadRow(hero(), i); }
engine::TexturePtr getFrameByID(size_t i) { return loadRow(frame(), i); }
engine::TexturePtr getStar(size_t i) { return loadRow(star(), i); }
engine::TexturePtr getProcessImgByID(size_t i) { return loadRow(processBar(), i); }

}  // namespace HeroIconData

namespace PropIconData {

// The third row carries id 1 again. getIconByID(3) still finds it, because loadRow goes by place
// and never reads the id.
std::vector<IconRow>& prop() {
  static std::vector<IconRow> rows = {{1, "道具1", "res/common/icons/item/1.png", nullptr},
                                      {2, "道具2", "res/common/icons/item/2.png", nullptr},
                                      {1, "道具3", "res/common/icons/item/3.png", nullptr}};
  return rows;
}

std::vector<IconRow>& frame() {
  static std::vector<IconRow> rows = {{1, "边框1", "res/common/textures/Item_Grid1.png", nullptr},
                                      {1, "边框2", "res/common/textures/Item_Grid2.png", nullptr}};
  return rows;
}

engine::TexturePtr getIconByID(size_t i) { return loadRow(prop(), i); }
engine::TexturePtr getFrameByID(size_t i) { return loadRow(frame(), i); }

}  // namespace PropIconData

namespace FaceData {

// A draw of 7 gives "#ziliao-biaoqing7.png".
std::string getPlistImg(Random& random) {
  return "#ziliao-biaoqing" + std::to_string(random.below(kFaceCount)) + ".png";
}

std::string getPlistImg() {
  // The faces draw from a sequence of their own, never the battle's.
  static OwnRandom faces("faces");
  // The generator is static, so each call continues the sequence where the last one stopped.
  return getPlistImg(faces.get());
}

}  // namespace FaceData

}  // namespace orv::app
