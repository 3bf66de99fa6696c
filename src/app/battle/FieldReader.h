#pragma once
// Checked reading of decoded JSON that comes from outside the engine (battle
// records, fixtures, replay records, request bodies). Every read checks the
// type and range before the value is used; the first fault is kept as one
// line naming the source and the field ("walk_in.json: field
// sides[0].HeroIf[3].FmtIdx: expected a whole number from 1 to 9999"), built
// from a path kept as a flat list, never by walking the value.
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace orv::app::battle {

using MsgData = nlohmann::json;

// Bounds on what a reader takes from a text before it does any work.
inline constexpr std::size_t kMaxRecordTextBytes = 64u << 20;
inline constexpr std::size_t kMaxRecordDepth = 32;
inline constexpr std::size_t kMaxTextField = 256;

// What a value is, in the words of a fault line ("a list", "a text").
const char* kindName(const MsgData& v);

class FieldReader {
 public:
  explicit FieldReader(std::string source) : source_(std::move(source)) {}

  bool failed() const { return !fault_.empty(); }
  // The first fault as one line; empty while there is none.
  const std::string& fault() const { return fault_; }
  const std::string& source() const { return source_; }
  // Records a fault at the current field (only the first one is kept).
  void fail(std::string_view message);

  // The field path: push a member name or a list position, pop when done.
  class Scope {
   public:
    Scope(FieldReader& r, std::string_view key) : r_(r) { r_.path_.push_back(Seg{std::string(key), -1}); }
    Scope(FieldReader& r, std::size_t index) : r_(r) {
      r_.path_.push_back(Seg{{}, static_cast<int64_t>(index)});
    }
    ~Scope() { r_.path_.pop_back(); }
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

   private:
    FieldReader& r_;
  };

  // An object whose members are all among `allowed`; a fault otherwise.
  bool object(const MsgData& v, std::initializer_list<std::string_view> allowed);
  // A list of at most maxItems entries.
  bool list(const MsgData& v, std::size_t maxItems);

  // Typed reads of one value (the field is the current path).
  bool integer(const MsgData& v, int64_t min, int64_t max, int64_t& out);
  bool number(const MsgData& v, double& out);  // finite only
  bool boolean(const MsgData& v, bool& out);
  bool text(const MsgData& v, std::size_t maxBytes, std::string& out);

  // Typed reads of a member of an object; a missing required member is a
  // fault, a missing optional one leaves `out` untouched. Each returns
  // whether the member was present and good.
  const MsgData* member(const MsgData& obj, std::string_view key, bool required);
  template <class Int>
  bool intMember(const MsgData& obj, std::string_view key, bool required, int64_t min, int64_t max, Int& out) {
    const MsgData* v = member(obj, key, required);
    if (!v) return false;
    Scope s(*this, key);
    int64_t value = 0;
    if (!integer(*v, min, max, value)) return false;
    out = static_cast<Int>(value);
    return true;
  }
  template <class Int>
  bool intMember(const MsgData& obj, std::string_view key, bool required, int64_t min, int64_t max,
                 std::optional<Int>& out) {
    Int value{};
    if (!intMember(obj, key, required, min, max, value)) return false;
    out = value;
    return true;
  }
  bool numberMember(const MsgData& obj, std::string_view key, bool required, double& out);
  bool boolMember(const MsgData& obj, std::string_view key, bool required, bool& out);
  bool textMember(const MsgData& obj, std::string_view key, bool required, std::size_t maxBytes, std::string& out);
  // A flag written as 1 (or 0, or true / false): true when set.
  bool flagMember(const MsgData& obj, std::string_view key, bool& out);

 private:
  struct Seg {
    std::string key;
    int64_t index;
  };
  std::string pathText() const;

  std::string source_;
  std::string fault_;
  std::vector<Seg> path_;
};

// Decodes a text of at most kMaxRecordTextBytes nested at most
// kMaxRecordDepth deep; nothing (and a fault on the reader) otherwise.
std::optional<MsgData> decodeRecordText(std::string_view text, FieldReader& reader);

}  // namespace orv::app::battle
