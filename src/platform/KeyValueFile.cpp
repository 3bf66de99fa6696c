/*
 * Keeps a JSON object in memory, which load() fills from a file and save() writes back whole. The
 * getters look only at that object and give nothing when the key is absent; the typed ones also do
 * so when the value does not fit the type.
 */
#include "platform/KeyValueFile.h"

#include <cmath>

#include "base/Log.h"
#include "platform/CJson.h"
#include "platform/FileSystem.h"

namespace orv::platform {

KeyValueFile::KeyValueFile(std::string path) : path_(std::move(path)) {}

KeyValueFile::LoadResult KeyValueFile::load() {
  // Emptied first, so that Missing and Corrupt leave no values from an earlier load.
  values_ = nlohmann::json::object();
  if (!fs::isFile(path_)) return LoadResult::Missing;
  auto text = fs::readFile(path_);
  std::optional<nlohmann::json> parsed;
  if (text) parsed = CJson::decode(*text);
  // Text that decodes to something other than an object, such as a list, counts as corrupt.
  if (parsed && parsed->is_object()) {
    values_ = std::move(*parsed);
    return LoadResult::Loaded;
  }
  std::string bad = path_ + ".bad";
  logError("settings file %s is unreadable or corrupted; starting empty, old bytes kept in %s", path_.c_str(),
           bad.c_str());
  // A file that could not be read has no bytes to copy, so no ".bad" file is written then.
  if (text && !fs::writeFileAtomic(bad, *text)) logError("cannot keep a copy of %s", path_.c_str());
  return LoadResult::Corrupt;
}

bool KeyValueFile::save() const {
  auto text = CJson::encode(values_);
  if (!text) {
    logError("settings file %s not saved: content cannot be encoded", path_.c_str());
    return false;
  }
  return fs::writeFileAtomic(path_, *text);
}

std::optional<nlohmann::json> KeyValueFile::get(const std::string& key) const {
  auto it = values_.find(key);
  if (it == values_.end()) return std::nullopt;
  return *it;
}

std::optional<std::string> KeyValueFile::getString(const std::string& key) const {
  auto it = values_.find(key);
  if (it == values_.end() || !it->is_string()) return std::nullopt;
  return it->get<std::string>();
}

std::optional<int64_t> KeyValueFile::getInt(const std::string& key) const {
  auto it = values_.find(key);
  if (it == values_.end()) return std::nullopt;
  if (it->is_number_integer()) {
    // is_number_integer() is true for unsigned values too, and 2^63 would turn negative in an
    // int64_t.
    if (it->is_number_unsigned() && it->get<uint64_t>() > static_cast<uint64_t>(INT64_MAX)) return std::nullopt;
    return it->get<int64_t>();
  }
  if (it->is_number_float()) {
    double d = it->get<double>();
    // 3.0 gives 3 and 3.5 gives nothing. The bounds lie just inside the int64_t range, so the cast
    // cannot overflow.
    if (std::isfinite(d) && d == std::floor(d) && d >= -9.2e18 && d <= 9.2e18) return static_cast<int64_t>(d);
  }
  return std::nullopt;
}

std::optional<double> KeyValueFile::getDouble(const std::string& key) const {
  auto it = values_.find(key);
  if (it == values_.end() || !it->is_number()) return std::nullopt;
  // Whole numbers are converted: a stored 3 gives 3.0.
  return it->get<double>();
}

std::optional<bool> KeyValueFile::getBool(const std::string& key) const {
  auto it = values_.find(key);
  if (it == values_.end() || !it->is_boolean()) return std::nullopt;
  return it->get<bool>();
}

}  // namespace orv::platform
