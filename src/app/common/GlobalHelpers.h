#pragma once
// Small helpers that every subsystem calls: emptiness and size of a decoded
// record, rounding, a random whole number in a range, the hero level cap, the
// lines of a tutorial speech text, cutting a typed text to a length, the
// date text of the server, and the held screen of the main menu.
#include <cstdint>
#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orv {
class Random;
}

namespace orv::app {

class UIControl;

// True when the value is absent (null pointer or JSON null), is not an object
// or array, or has no entry.
bool tableisempty(const nlohmann::json* value);
bool tableisempty(const nlohmann::json& value);
// Number of entries of an object or array; 0 for anything else.
size_t tableitemnum(const nlohmann::json& value);

// The largest whole number not above value + 0.5 (2.5 gives 3, -2.5 gives -2).
double numround(double value);
// The same for a decoded value: numbers are rounded, anything else comes back
// unchanged.
nlohmann::json numround(const nlohmann::json& value);

// a when b - a <= 0, else a + a draw from the shared random sequence below
// b - a: for a < b a whole number from a to b - 1. Battle code uses it, so it
// consumes the same sequence as every combat roll.
int64_t randomRang(int64_t a, int64_t b);
inline int64_t randomRang(int a, int b) { return randomRang(int64_t(a), int64_t(b)); }
// With real bounds the span goes to the random source cut to a whole number.
double randomRang(double a, double b);
// The same range drawn from a sequence of the caller's own (screens and
// effects must not consume the battle's sequence).
int64_t randomRangOf(Random& random, int64_t a, int64_t b);

// The hero level cap for a squad level: 10 up to squad level 10, then the
// squad level itself.
int getOwnerHeroMaxLvl(int squadLevel);

// The lines of a tutorial speech text: pieces between "#" separators, an empty
// piece as one blank, no empty last line after a closing "#".
std::vector<std::string> getLineMsg(std::string_view text);

// The text cut after the character that makes the count reach `limit` (each
// character counts 1, or its length in bytes in an English build), then passed
// through the sensitive-word filter.
std::string limitStrLen(std::string_view text, int limit);
// The text through the sensitive-word filter (unchanged without one).
std::string filterSensitiveWords(std::string text);
// Installs the sensitive-word filter used by limitStrLen (the chat's word
// filter installs itself at start); an empty function restores "no filter".
void setSensitiveWordFilter(std::function<std::string(std::string)> filter);

// A player's avatar id as the head picture id (the same id).
inline int64_t getPlayerMID(int64_t avatarId) { return avatarId; }

// Device-local epoch seconds of a "YYYY-MM-DD hh:mm:ss" text; nothing, and a
// log line, for a text of another form.
std::optional<int64_t> string2time(std::string_view text);

// Holds one screen of the main menu: pushing replaces the held one, popping
// forgets it. Held weakly, so a closed screen reads as none.
class MenuItemCtrl {
 public:
  void push(const std::shared_ptr<UIControl>& wrapper) { held_ = wrapper; }
  void pop() { held_.reset(); }
  std::shared_ptr<UIControl> held() const { return held_.lock(); }

 private:
  std::weak_ptr<UIControl> held_;
};
MenuItemCtrl& menuItemCtrl();

}  // namespace orv::app
