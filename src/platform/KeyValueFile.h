#pragma once
// A small settings file: string keys to JSON values (text, numbers, booleans,
// lists, nested maps), kept in memory and written whole and atomically.
#include <cstdint>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace orv::platform {

class KeyValueFile {
 public:
  enum class LoadResult { Loaded, Missing, Corrupt };

  // `path` is a real path, usually fs::joinPath(fs::writableDir(), name).
  explicit KeyValueFile(std::string path);

  // Replaces the content with the file's. A missing file loads as empty. A
  // file that does not parse as one JSON object loads as empty with a log
  // line, and its bytes are kept beside it as "<path>.bad" before any save
  // can overwrite them.
  LoadResult load();
  // Writes the whole content atomically; false (logged) on failure.
  bool save() const;

  bool has(const std::string& key) const { return values_.contains(key); }
  // Absent keys and values of another type read as nothing.
  std::optional<nlohmann::json> get(const std::string& key) const;
  std::optional<std::string> getString(const std::string& key) const;
  // Whole numbers only (a real number with no fraction also counts).
  std::optional<int64_t> getInt(const std::string& key) const;
  std::optional<double> getDouble(const std::string& key) const;
  std::optional<bool> getBool(const std::string& key) const;

  void set(const std::string& key, nlohmann::json value) { values_[key] = std::move(value); }
  bool erase(const std::string& key) { return values_.erase(key) > 0; }
  void clear() { values_ = nlohmann::json::object(); }

  // The whole content (always an object).
  const nlohmann::json& values() const { return values_; }
  const std::string& path() const { return path_; }

 private:
  std::string path_;
  nlohmann::json values_ = nlohmann::json::object();
};

}  // namespace orv::platform
