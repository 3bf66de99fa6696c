#pragma once
// Typed reading of one layout node (internal to the layout loader). The first
// value of the wrong kind records an error; later reads then return nothing.
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "engine/core/Geometry.h"
#include "engine/ui/UiTypes.h"

namespace orv::engine::ui {

class Widget;

namespace layout_json {

using Json = nlohmann::json;

struct Picture {
  std::string name;
  TextureResType type = TextureResType::Local;
};

class NodeReader {
 public:
  NodeReader(const Json& node, std::string where) : node_(node), where_(std::move(where)) {}

  bool ok() const { return error_.empty(); }
  const std::string& error() const { return error_; }
  const std::string& where() const { return where_; }
  const Json& json() const { return node_; }
  bool has(const char* key) const { return node_.contains(key); }
  void fail(const std::string& what);

  std::optional<std::string> str(const char* key);
  std::optional<bool> boolean(const char* key);
  std::optional<float> number(const char* key);
  std::optional<int> integer(const char* key);
  std::optional<uint8_t> byte(const char* key);
  std::optional<Vec2> vec2(const char* key);
  std::optional<Size> size(const char* key);
  std::optional<Rect> rect(const char* key);
  std::optional<Color3B> color3(const char* key);
  std::optional<Color4B> color4(const char* key);
  std::optional<Picture> picture(const char* key);
  // The place of the key's text among `names`.
  std::optional<int> choice(const char* key, std::initializer_list<const char*> names);
  // A nested object read with the same rules.
  std::optional<NodeReader> object(const char* key);
  // Merges a nested reader's error into this one.
  void take(const NodeReader& nested);

 private:
  const Json* get(const char* key);
  std::optional<float> numberAt(const Json& v, const char* key);
  const Json& node_;
  std::string where_;
  std::string error_;
};

// Applies the keys of the widget's own type (and of its base types).
void readTypeProperties(Widget& w, NodeReader& r);

}  // namespace layout_json
}  // namespace orv::engine::ui
