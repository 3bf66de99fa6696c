#pragma once
// The currency icons that dialog bodies put in front of amounts: diamonds
// (`gold`), stamina (`vit`) and coins (`coin`), each with its picture, scale
// and the colour its amounts are written in.
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "engine/core/Geometry.h"

namespace orv::app {

struct textureEntry {
  const char* path;
  float scale;
  engine::Color3B color;
};

namespace textureProp {

inline constexpr textureEntry gold{"res/common/texture/gold.png", 0.6f, {16, 158, 255}};
inline constexpr textureEntry vit{"res/common/texture/vit.png", 0.6f, {246, 100, 66}};
inline constexpr textureEntry coin{"res/common/texture/coin.png", 0.6f, {255, 223, 77}};
// The escort's currency, the magic-stone shards artifacts are refined with.
inline constexpr textureEntry magicStone{"res/common/texture/ladder_coin.png", 0.6f, {196, 140, 255}};

// One field of an entry by its key: "path", "scale" or "color"; nothing for
// any other key.
using Field = std::variant<std::string, float, engine::Color3B>;
std::optional<Field> fieldOf(const textureEntry& entry, std::string_view key);
inline std::optional<Field> getGoldByKey(std::string_view key) { return fieldOf(gold, key); }
inline std::optional<Field> getVitByKey(std::string_view key) { return fieldOf(vit, key); }
inline std::optional<Field> getCoinByKey(std::string_view key) { return fieldOf(coin, key); }

}  // namespace textureProp
}  // namespace orv::app
