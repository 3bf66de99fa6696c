#pragma once
// Fixed picture tables of the older hero and item views, with loaders that
// keep each row's texture: the hero pictures, star, frame, the experience
// bar's two pictures and the level-up mark; the item pictures and frames;
// and the random face of the main city's figures. Rows are addressed by
// their place in the list (1 = first), not by their id field.
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Texture.h"

namespace orv {
class Random;
}

namespace orv::app {

struct IconRow {
  int id = 0;
  std::string name;
  std::string pngPath;
  engine::TexturePtr texture;  // once loaded
};

namespace HeroIconData {

std::vector<IconRow>& hero();
std::vector<IconRow>& star();
std::vector<IconRow>& frame();
std::vector<IconRow>& processBar();
std::vector<IconRow>& upgrade();
// The texture of row i (1 = first), kept in the row; null for a row that
// does not exist.
engine::TexturePtr getIconByID(size_t i);
engine::TexturePtr getFrameByID(size_t i);
engine::TexturePtr getStar(size_t i);
engine::TexturePtr getProcessImgByID(size_t i);
// The level-up mark has no loader of its own.
inline engine::TexturePtr getUpgradeByID(size_t) { return nullptr; }

}  // namespace HeroIconData

namespace PropIconData {

std::vector<IconRow>& prop();
std::vector<IconRow>& frame();
engine::TexturePtr getIconByID(size_t i);
engine::TexturePtr getFrameByID(size_t i);

}  // namespace PropIconData

namespace FaceData {

inline constexpr int kFaceCount = 16;
// "#ziliao-biaoqing" + n + ".png" with n from 0 to 15, drawn from the faces'
// own random sequence (or the one given).
std::string getPlistImg();
std::string getPlistImg(Random& random);
inline void addArmature() {}

}  // namespace FaceData

}  // namespace orv::app
