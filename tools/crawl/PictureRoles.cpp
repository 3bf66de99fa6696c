#include "crawl/PictureRoles.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <set>

namespace orv::crawl {
namespace {

std::string_view stemOf(std::string_view path) {
  if (const size_t slash = path.find_last_of('/'); slash != std::string_view::npos) path.remove_prefix(slash + 1);
  if (const size_t dot = path.rfind('.'); dot != std::string_view::npos) path = path.substr(0, dot);
  return path;
}

bool endsWith(std::string_view s, std::string_view end) {
  return s.size() >= end.size() && s.substr(s.size() - end.size()) == end;
}

// The badges the client draws over a control to call the player to it: the
// red disc with its "!" (every screen's and menu's red dot, `kMarker`), the
// red corner with its star (an item that can be made or put on), and the
// sparkle of an activity that is new. Each says "look here", never what the
// control does.
constexpr std::array<std::string_view, 3> kBadges = {
    "texture/decorate/marker_2.png", "texture/decorate/marker_1.png", "texture/decorate/new_word.png"};

// Words that name what a picture is drawn on, wherever they stand in its
// name: a background ("bg", "powerBg", "career_1_bg"), a frame ("frame",
// "equip_icon_frame", "kuang"), a plate or a board. A button that shows
// one of these and nothing else shows a shape, not a word or a sign.
const std::set<std::string, std::less<>> kUnderWords = {"bg", "background", "frame", "kuang", "plate", "board",
                                                        "border"};

// Words of shape, size, colour and state: a name made of these alone (once
// digits are left out) says nothing of what the control does ("btn_5",
// "common_btn_blue", "button_big", "tab_1", "tab_select"); a name with any
// other word names its icon ("close_btn", "add_1", "tab_hero"). "ok" is
// here too: no shipped picture draws a word, so a face called "btn_ok" is
// a plain plate that its title makes an OK ("ok_fight" draws the swords).
const std::set<std::string, std::less<>> kPlainWords = {
    "btn",     "button",   "common", "big",    "small",    "normal", "press",    "pressed", "down",    "disable",
    "disabled", "dis",     "n",      "s",      "d",        "p",      "h",        "blue",    "green",   "red",
    "yellow",  "orange",   "purple", "gray",   "grey",     "white",  "long",     "short",   "new",     "com",
    "ui",      "public",   "base",   "di",     "an",       "niu",    "anniu",    "light",   "dark",    "on",
    "off",     "sel",      "select", "selected", "img",    "image",  "pic",      "texture", "default", "tab",
    "tabs",    "page",     "round",  "circle", "ok"};

// How far apart two points of one row of a picture's middle must be in
// brightness (of 255, over black) to show a mark. The shipped plates and
// plain faces stay under 56 (a bronze disc's rim light), their icons over
// 70 (a bag, a plus in a disc).
constexpr double kMarkContrast = 64;
constexpr int kMarkSamples = 12;

}  // namespace

bool showsAMark(const engine::Image& image, engine::Rect region, bool rotated) {
  if (image.empty() || region.size.width < 1 || region.size.height < 1) return false;
  // The picture's own width and height: a frame stored turned lies across.
  const double w = rotated ? region.size.height : region.size.width;
  const double h = rotated ? region.size.width : region.size.height;
  auto brightness = [&](double px, double py) {
    // A point of the picture, from its top left, in the stored image: turned
    // a quarter clockwise, the picture's rows are the image's columns.
    const double sx = rotated ? region.size.width - 1 - py : px, sy = rotated ? px : py;
    const auto c = image.pixel(static_cast<int>(region.minX() + sx), static_cast<int>(region.minY() + sy));
    if (!c) return 0.0;
    return (0.299 * c->r + 0.587 * c->g + 0.114 * c->b) * c->a / 255.0;
  };
  for (int j = 0; j < kMarkSamples; ++j) {
    const double py = std::floor(h * (0.25 + 0.5 * (j + 0.5) / kMarkSamples));
    double lo = 255, hi = 0;
    for (int i = 0; i < kMarkSamples; ++i) {
      const double b = brightness(std::floor(w * (0.25 + 0.5 * (i + 0.5) / kMarkSamples)), py);
      lo = std::min(lo, b);
      hi = std::max(hi, b);
    }
    if (hi - lo > kMarkContrast) return true;
  }
  return false;
}

std::vector<std::string> pictureWords(std::string_view path) {
  std::vector<std::string> out;
  std::string word;
  char before = 0;
  for (char ch : stemOf(path)) {
    const auto u = static_cast<unsigned char>(ch);
    if (!std::isalpha(u)) {
      if (!word.empty()) out.push_back(std::move(word));
      word.clear();
    } else {
      if (std::isupper(u) && std::islower(static_cast<unsigned char>(before)) && !word.empty()) {
        out.push_back(std::move(word));
        word.clear();
      }
      word += static_cast<char>(std::tolower(u));
    }
    before = ch;
  }
  if (!word.empty()) out.push_back(std::move(word));
  return out;
}

PictureRole pictureRole(std::string_view path) {
  for (std::string_view badge : kBadges)
    if (endsWith(path, badge)) return PictureRole::Badge;
  // The kit's backgrounds and its quality frames have folders of their own
  // ("texture/background/bg_25.png", "icons/color/40.png", "texture/color/
  // goods/3.png", "icons/item_frame/1.png"): whatever their name, a panel or
  // an icon stands on them.
  for (std::string_view folder : {"/background/", "/color/", "/item_frame/"})
    if (path.find(folder) != std::string_view::npos) return PictureRole::Frame;
  const auto words = pictureWords(path);
  // A name of digits alone is a content id: a hero's head, a goods picture.
  if (words.empty()) return PictureRole::Icon;
  bool plain = true;
  for (const auto& w : words) {
    if (kUnderWords.count(w)) return PictureRole::Frame;
    plain = plain && kPlainWords.count(w) > 0;
  }
  return plain ? PictureRole::Frame : PictureRole::Icon;
}

}  // namespace orv::crawl
