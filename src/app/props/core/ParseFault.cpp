#include "app/props/core/ParseFault.h"

#include <cstdint>
#include <vector>

#include <nlohmann/json.hpp>

namespace orv::app::props {
namespace {

using nlohmann::json;

constexpr std::size_t kMaxMessage = 120;
constexpr std::size_t kMaxColumns = 4096;

// Follows the first three levels of the document (the top object, "rows" or
// "columns", one row or declaration); deeper levels are only counted.
class Locator final : public nlohmann::json_sax<json> {
 public:
  ParseFault fault;

  bool null() override { return value(); }
  bool boolean(bool) override { return value(); }
  bool number_integer(number_integer_t) override { return value(); }
  bool number_unsigned(number_unsigned_t) override { return value(); }
  bool number_float(number_float_t, const string_t&) override { return value(); }
  bool binary(binary_t&) override { return value(); }
  bool string(string_t& s) override {
    value();
    // {"columns": [..., {"name": "HP", ...}, ...]}: remember the declared names.
    if (depth_ == 3 && levels_[0].key == "columns" && levels_[1].array && !levels_[2].array &&
        levels_[2].key == "name" && levels_[1].count <= kMaxColumns) {
      if (names_.size() < levels_[1].count) names_.resize(levels_[1].count);
      names_[levels_[1].count - 1] = s.substr(0, 64);
    }
    return true;
  }
  bool start_object(std::size_t) override { return open(false); }
  bool start_array(std::size_t) override { return open(true); }
  bool end_object() override { return close(); }
  bool end_array() override { return close(); }
  bool key(string_t& k) override {
    if (depth_ >= 1 && depth_ <= levels_.size()) levels_[depth_ - 1].key = k.substr(0, 64);
    return true;
  }

  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& ex) override {
    fault.message = reason(ex.what());
    // In "rows": the row, and the cell, being read. A fault right inside a
    // list is in the element that was about to start.
    if (levels_.size() >= 2 && !levels_[0].array && levels_[0].key == "rows" && levels_[1].array) {
      const bool inRowList = depth_ == 2;
      const std::size_t row = inRowList ? levels_[1].count : levels_[1].count - 1;
      fault.row = static_cast<int>(row + 1);
      if (depth_ >= 3 && levels_.size() >= 3 && levels_[2].array) {
        const std::size_t cell = depth_ == 3 ? levels_[2].count : levels_[2].count - 1;
        fault.column = cell < names_.size() && !names_[cell].empty() ? names_[cell] : "cell " + std::to_string(cell + 1);
      }
    }
    return false;
  }

 private:
  struct Level {
    bool array = false;
    std::size_t count = 0;  // elements started (lists)
    std::string key;        // the latest key (objects)
  };

  // A value starts in the innermost container.
  bool value() {
    if (depth_ >= 1 && depth_ == levels_.size() && levels_.back().array) ++levels_.back().count;
    return true;
  }
  bool open(bool array) {
    value();
    ++depth_;
    if (depth_ <= 3) levels_.push_back(Level{array, 0, {}});
    return true;
  }
  bool close() {
    if (depth_ <= 3 && !levels_.empty()) levels_.pop_back();
    if (depth_ > 0) --depth_;
    return true;
  }

  // "[json.exception.parse_error.101] parse error at line 1, column 9: syntax
  // error while parsing value - invalid string: ill-formed UTF-8 byte; last
  // read: ..." -> "line 1, column 9: invalid string: ill-formed UTF-8 byte"
  static std::string reason(std::string what) {
    if (auto at = what.find("parse error at "); at != std::string::npos) what = what.substr(at + 15);
    if (auto last = what.find("; last read"); last != std::string::npos) what.resize(last);
    const auto syntax = what.find("syntax error while parsing ");
    const auto dash = syntax == std::string::npos ? std::string::npos : what.find(" - ", syntax);
    if (dash != std::string::npos) what = what.substr(0, syntax) + what.substr(dash + 3);
    if (what.size() > kMaxMessage) what.resize(kMaxMessage);
    // Only ASCII is kept, so a message never carries the broken bytes on.
    for (char& c : what)
      if (static_cast<unsigned char>(c) >= 0x80 || static_cast<unsigned char>(c) < 0x20) c = '?';
    return what;
  }

  std::vector<Level> levels_;
  std::size_t depth_ = 0;
  std::vector<std::string> names_;
};

}  // namespace

ParseFault locateParseFault(std::string_view text) {
  Locator locator;
  json::sax_parse(text.begin(), text.end(), &locator);
  if (locator.fault.message.empty()) locator.fault.message = "not valid JSON";
  return locator.fault;
}

}  // namespace orv::app::props
