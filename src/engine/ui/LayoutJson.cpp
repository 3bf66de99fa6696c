/*
 * Turns the values of one JSON object into typed optionals, with an error that sticks once set.
 * The typed readers all reach their value through get, which finds nothing for an absent key, a
 * null value or a reader that has already failed. An empty result therefore means either "not
 * given" or "wrong", and the caller tells them apart with ok(). Narrower readers build on wider
 * ones, as byte does on integer and integer on number, each adding its own check.
 */
#include "engine/ui/LayoutJson.h"

#include <cmath>

namespace orv::engine::ui::layout_json {

void NodeReader::fail(const std::string& what) {
  // Only the first error is kept, with the node's place in front, as in: root.children[2]: "size"
  // is negative.
  if (error_.empty()) error_ = where_ + ": " + what;
}

void NodeReader::take(const NodeReader& nested) {
  // The nested message already starts with its own place, so it is copied unchanged.
  if (!nested.ok() && error_.empty()) error_ = nested.error_;
}

const Json* NodeReader::get(const char* key) {
  if (!ok()) return nullptr;
  auto it = node_.find(key);
  return it == node_.end() || it->is_null() ? nullptr : &*it;
}

std::optional<float> NodeReader::numberAt(const Json& v, const char* key) {
  if (!v.is_number()) {
    fail(std::string("\"") + key + "\" needs numbers");
    return std::nullopt;
  }
  double d = v.get<double>();
  // This bound also serves the later casts: whole numbers up to 1e7 fit a float exactly and lie
  // within an int, so integer can go through number without losing digits.
  if (!std::isfinite(d) || std::fabs(d) > 1e7) {
    fail(std::string("\"") + key + "\" is out of range");
    return std::nullopt;
  }
  return static_cast<float>(d);
}

std::optional<std::string> NodeReader::str(const char* key) {
  const Json* v = get(key);
  if (!v) return std::nullopt;
  if (!v->is_string()) {
    fail(std::string("\"") + key + "\" is not a text");
    return std::nullopt;
  }
  return v->get<std::string>();
}

std::optional<bool> NodeReader::boolean(const char* key) {
  const Json* v = get(key);
  if (!v) return std::nullopt;
  if (!v->is_boolean()) {
    fail(std::string("\"") + key + "\" is not true or false");
    return std::nullopt;
  }
  return v->get<bool>();
}

std::optional<float> NodeReader::number(const char* key) {
  const Json* v = get(key);
  if (!v) return std::nullopt;
  return numberAt(*v, key);
}

std::optional<int> NodeReader::integer(const char* key) {
  auto n = number(key);
  if (!n) return std::nullopt;
  // The test is on the value, not on how it is written: 3.0 is accepted as 3, while 3.5 fails.
  if (std::floor(*n) != *n) {
    fail(std::string("\"") + key + "\" is not a whole number");
    return std::nullopt;
  }
  return static_cast<int>(*n);
}

std::optional<uint8_t> NodeReader::byte(const char* key) {
  auto n = integer(key);
  if (!n) return std::nullopt;
  if (*n < 0 || *n > 255) {
    fail(std::string("\"") + key + "\" is not within 0..255");
    return std::nullopt;
  }
  return static_cast<uint8_t>(*n);
}

std::optional<Vec2> NodeReader::vec2(const char* key) {
  const Json* v = get(key);
  if (!v) return std::nullopt;
  if (!v->is_array() || v->size() != 2) {
    fail(std::string("\"") + key + "\" is not two numbers");
    return std::nullopt;
  }
  auto x = numberAt((*v)[0], key), y = numberAt((*v)[1], key);
  if (!x || !y) return std::nullopt;
  return Vec2(*x, *y);
}

std::optional<Size> NodeReader::size(const char* key) {
  auto v = vec2(key);
  if (!v) return std::nullopt;
  if (v->x < 0 || v->y < 0) {
    fail(std::string("\"") + key + "\" is negative");
    return std::nullopt;
  }
  return Size(v->x, v->y);
}

std::optional<Rect> NodeReader::rect(const char* key) {
  const Json* v = get(key);
  if (!v) return std::nullopt;
  if (!v->is_array() || v->size() != 4) {
    fail(std::string("\"") + key + "\" is not four numbers");
    return std::nullopt;
  }
  float f[4];
  for (size_t i = 0; i < 4; ++i) {
    auto n = numberAt((*v)[i], key);
    if (!n) return std::nullopt;
    f[i] = *n;
  }
  if (f[2] < 0 || f[3] < 0) {
    fail(std::string("\"") + key + "\" has a negative size");
    return std::nullopt;
  }
  return Rect(f[0], f[1], f[2], f[3]);
}

std::optional<Color4B> NodeReader::color4(const char* key) {
  const Json* v = get(key);
  if (!v) return std::nullopt;
  if (!v->is_array() || (v->size() != 3 && v->size() != 4)) {
    fail(std::string("\"") + key + "\" is not a colour [r, g, b] or [r, g, b, a]");
    return std::nullopt;
  }
  // Alpha starts at 255, so [10, 20, 30] comes out opaque.
  uint8_t c[4] = {0, 0, 0, 255};
  for (size_t i = 0; i < v->size(); ++i) {
    const Json& e = (*v)[i];
    // Parts must be written as integers, so 255.0 is refused here although byte would take it.
    if (!e.is_number_integer() || e.get<long long>() < 0 || e.get<long long>() > 255) {
      fail(std::string("\"") + key + "\" has a part outside 0..255");
      return std::nullopt;
    }
    c[i] = static_cast<uint8_t>(e.get<int>());
  }
  return Color4B{c[0], c[1], c[2], c[3]};
}

std::optional<Color3B> NodeReader::color3(const char* key) {
  const Json* v = get(key);
  // Checked before color4, which would accept the four parts and leave the alpha to be dropped
  // silently.
  if (v && v->is_array() && v->size() == 4) {
    fail(std::string("\"") + key + "\" is not a colour [r, g, b]");
    return std::nullopt;
  }
  auto c = color4(key);
  if (!c) return std::nullopt;
  return Color3B{c->r, c->g, c->b};
}

std::optional<Picture> NodeReader::picture(const char* key) {
  const Json* v = get(key);
  if (!v) return std::nullopt;
  if (v->is_string()) return Picture{v->get<std::string>(), TextureResType::Local};
  if (v->is_object()) {
    auto file = v->find("file"), frame = v->find("frame");
    // Just one of the two keys may be present. An object with both matches neither test and ends
    // in the error below.
    if (file != v->end() && file->is_string() && frame == v->end())
      return Picture{file->get<std::string>(), TextureResType::Local};
    if (frame != v->end() && frame->is_string() && file == v->end())
      return Picture{frame->get<std::string>(), TextureResType::Plist};
  }
  fail(std::string("\"") + key + "\" is not a picture (a path, {\"file\": ...} or {\"frame\": ...})");
  return std::nullopt;
}

std::optional<int> NodeReader::choice(const char* key, std::initializer_list<const char*> names) {
  auto s = str(key);
  if (!s) return std::nullopt;
  int i = 0;
  for (const char* n : names) {
    // The result is a position, so "center" among left, center, right gives 1. Callers map it to
    // an enum, which makes the order of their names significant.
    if (*s == n) return i;
    ++i;
  }
  fail(std::string("\"") + key + "\" has an unknown value \"" + *s + "\"");
  return std::nullopt;
}

std::optional<NodeReader> NodeReader::object(const char* key) {
  const Json* v = get(key);
  if (!v) return std::nullopt;
  if (!v->is_object()) {
    fail(std::string("\"") + key + "\" is not an object");
    return std::nullopt;
  }
  // The new reader refers to the value inside this document, which must outlive it. Its errors
  // stay with it until the caller passes it to take.
  return NodeReader(*v, where_ + "." + key);
}

}  // namespace orv::engine::ui::layout_json
