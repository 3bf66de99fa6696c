#include "engine/render/MissingArt.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <string_view>

#include "engine/render/Renderer.h"

namespace orv::engine {

namespace {

std::string lowerStem(const std::string& name) {
  std::string_view v(name);
  // The folder goes first, so a dot in a folder name cannot cut the stem: "ui.v2/Btn_OK.png"
  // becomes "btn_ok".
  if (auto slash = v.find_last_of("/\\"); slash != std::string_view::npos) v.remove_prefix(slash + 1);
  if (auto dot = v.find_last_of('.'); dot != std::string_view::npos) v = v.substr(0, dot);
  std::string out(v);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

bool has(const std::string& s, std::string_view part) { return s.find(part) != std::string::npos; }

// The palette.
constexpr Color4B kPanelFill{34, 40, 56, 235}, kPanelEdge{118, 132, 168, 255};
constexpr Color4B kButtonFill{198, 136, 46, 255}, kButtonLight{236, 184, 92, 255}, kButtonEdge{92, 56, 18, 255};
constexpr Color4B kFieldFill{246, 243, 232, 255}, kFieldEdge{128, 128, 140, 255};
constexpr Color4B kBarFill{88, 186, 92, 255}, kBarEdge{36, 86, 40, 255};
constexpr Color4B kTrackFill{26, 32, 44, 255}, kTrackEdge{92, 102, 124, 255};
constexpr Color4B kTabFill{66, 86, 128, 255}, kTabEdge{150, 170, 210, 255};
constexpr Color4B kTileFill{52, 58, 74, 200}, kTileEdge{96, 104, 124, 220};
constexpr Color4B kDivider{150, 150, 160, 160};
constexpr Color4B kPortraitFill{96, 110, 150, 255};

Color4B faded(Color4B c, uint8_t opacity) {
  // The product is computed as int, so it does not wrap at 8 bits: alpha 235 at opacity 128 gives
  // 117.
  c.a = static_cast<uint8_t>(c.a * opacity / 255);
  return c;
}

// A point of the quad at (u, v) in its own units from the bottom-left corner.
struct QuadFrame {
  Vec2 origin, ex, ey;  // unit vectors along the bottom and left sides
  float w = 0, h = 0;
  explicit QuadFrame(const Quad& q) : origin(q.bl) {
    Vec2 bx{q.br.x - q.bl.x, q.br.y - q.bl.y}, by{q.tl.x - q.bl.x, q.tl.y - q.bl.y};
    w = std::hypot(bx.x, bx.y);
    h = std::hypot(by.x, by.y);
    // A side of length 0 gets a zero vector instead of a division by zero.
    ex = w > 0 ? Vec2{bx.x / w, bx.y / w} : Vec2{};
    ey = h > 0 ? Vec2{by.x / h, by.y / h} : Vec2{};
  }
  // Working along the quad's own sides makes every shape follow its rotation.
  Vec2 at(float u, float v) const { return {origin.x + ex.x * u + ey.x * v, origin.y + ex.y * u + ey.y * v}; }
  Quad rect(float x0, float y0, float x1, float y1) const { return {at(x0, y0), at(x1, y0), at(x1, y1), at(x0, y1)}; }
};

// A rectangle with rounded corners inside the frame, inset by `in` units:
// a middle band and a few stepped rows per corner.
void roundedRect(Renderer& r, const QuadFrame& f, float in, float radius, Color4B c) {
  float x0 = in, y0 = in, x1 = f.w - in, y1 = f.h - in;
  if (x1 <= x0 || y1 <= y0 || c.a == 0) return;
  // Taking the inset off the radius keeps nested corners concentric: radius 12 inset by 2 becomes
  // 10. The cap at half the shorter side stops opposite corners from overlapping.
  float rad = std::clamp(radius - in, 0.0f, std::min(x1 - x0, y1 - y0) / 2);
  if (rad < 1) {
    r.fillQuad(f.rect(x0, y0, x1, y1), c);
    return;
  }
  // The middle band stops rad short of the top and bottom, leaving room for the stepped rows.
  r.fillQuad(f.rect(x0, y0 + rad, x1, y1 - rad), c);
  constexpr int kSteps = 3;
  float step = rad / kSteps;
  for (int i = 0; i < kSteps; ++i) {
    float mid = rad - (i + 0.5f) * step;  // distance from the corner's centre row
    // The circle gives how far each row is pulled in. With rad 9 the rows are 3 high and their
    // insets are about 4.0, 1.2 and 0.1, from the outside inwards.
    float inset = rad - std::sqrt(std::max(0.0f, rad * rad - mid * mid));
    float a = y0 + i * step, b = a + step;
    r.fillQuad(f.rect(x0 + inset, a, x1 - inset, b), c);
    // The same row mirrored to the top; a and b already contain y0, so it is added back.
    r.fillQuad(f.rect(x0 + inset, y1 - b + y0, x1 - inset, y1 - a + y0), c);
  }
}

// Forwards the skin's fills to `to`, each colour as its grey (the weights of
// the grey shader).
class GreyFills : public Renderer {
 public:
  explicit GreyFills(Renderer& to) : Renderer(to.designSize()), to_(to) {}
  void fillQuad(const Quad& q, Color4B c) override {
    // The tab fill (66, 86, 128) becomes 85 in all three channels; alpha is kept.
    const auto y = static_cast<uint8_t>(std::lround(0.299 * c.r + 0.587 * c.g + 0.114 * c.b));
    to_.fillQuad(q, {y, y, y, c.a});
  }

 private:
  Renderer& to_;
};

void framed(Renderer& r, const QuadFrame& f, float radius, Color4B edge, Color4B fill, uint8_t opacity) {
  // Normally 2 units, but at most a quarter of either side, so a quad 4 high gets a border of 1
  // and keeps a visible fill.
  float border = std::min({2.0f, f.w / 4, f.h / 4});
  // The edge is a full shape, and the inset fill drawn after it leaves only a rim uncovered.
  roundedRect(r, f, 0, radius, faded(edge, opacity));
  roundedRect(r, f, border, radius, faded(fill, opacity));
}

}  // namespace

SkinKind skinKindForName(const std::string& name) {
  std::string s = lowerStem(name);
  if (s.empty()) return SkinKind::Plain;
  // The first match wins, so the order of the tests matters: "btn_back" is a button although
  // "back" also marks a panel, and "head_frame" is a portrait, not an icon frame.
  if (has(s, "btn") || has(s, "button")) return SkinKind::Button;
  if (has(s, "input") || has(s, "edit") || has(s, "bg_name")) return SkinKind::TextField;
  if (has(s, "division") || has(s, "divider") || has(s, "line")) return SkinKind::Divider;
  if (has(s, "bar") || has(s, "progress") || has(s, "loading")) {
    // A bar's background is the groove it fills, drawn empty and dark so
    // that the filled part shows against it.
    if (has(s, "bg") || has(s, "back") || has(s, "track")) return SkinKind::Track;
    return SkinKind::Bar;
  }
  if (has(s, "tab")) return SkinKind::Tab;
  if (has(s, "head") || has(s, "portrait")) return SkinKind::Portrait;
  if (has(s, "frame") || has(s, "quality") || has(s, "kuang")) return SkinKind::IconFrame;
  if (has(s, "bg") || has(s, "back") || has(s, "panel") || has(s, "board")) return SkinKind::Panel;
  return SkinKind::Plain;
}

Color4B qualityColourForName(const std::string& name) {
  static constexpr std::array<std::pair<std::string_view, Color4B>, 6> kColours{{
      {"white", {220, 220, 220, 255}},
      {"green", {84, 190, 84, 255}},
      {"blue", {70, 130, 220, 255}},
      {"purple", {160, 90, 210, 255}},
      {"orange", {236, 150, 40, 255}},
      {"red", {214, 60, 56, 255}},
  }};
  std::string s = lowerStem(name);
  // Colour words take precedence over a digit: "frame_red_2" is red, while "quality_3" falls
  // through to the digit and gives blue.
  for (const auto& [word, colour] : kColours)
    if (has(s, word)) return colour;
  // A trailing quality digit: 1 white ... 6 red.
  if (!s.empty() && s.back() >= '1' && s.back() <= '6') return kColours[static_cast<size_t>(s.back() - '1')].second;
  // A neutral grey when the name gives no quality.
  return {150, 150, 160, 255};
}

void drawMissingSkin(Renderer& r, const Quad& q, SkinKind kind, const std::string& name, uint8_t opacity,
                     Color3B tint, bool grey) {
  if (grey) {
    // The same shapes through a renderer that turns each fill to its grey.
    GreyFills greys(r);
    drawMissingSkin(greys, q, kind, name, opacity, tint, false);
    return;
  }
  if (opacity == 0) return;
  QuadFrame f(q);
  if (f.w <= 0 || f.h <= 0) return;
  // skinKindForName does not return Auto, so after this line the kind is a concrete one.
  if (kind == SkinKind::Auto) kind = skinKindForName(name);
  float shortSide = std::min(f.w, f.h);
  switch (kind) {
    case SkinKind::Panel:
      framed(r, f, std::min(12.0f, shortSide / 4), kPanelEdge, kPanelFill, opacity);
      break;
    case SkinKind::Button: {
      float rad = std::min(10.0f, shortSide / 3);
      framed(r, f, rad, kButtonEdge, kButtonFill, opacity);
      // A lighter upper half reads as a raised face.
      QuadFrame top = f;
      // On a button 40 high the light part starts 18 up and is 22 high. The height must shrink
      // along with the moved origin, or the light part would stick out above the button.
      float lift = f.h * 0.45f;
      top.origin = f.at(0, lift);
      top.h = f.h - lift;
      // The inset leaves the darker edge visible around the light part.
      roundedRect(r, top, std::min(3.0f, shortSide / 6), rad, faded(kButtonLight, opacity));
      break;
    }
    case SkinKind::TextField:
      framed(r, f, std::min(6.0f, shortSide / 4), kFieldEdge, kFieldFill, opacity);
      break;
    case SkinKind::Bar:
      framed(r, f, std::min(6.0f, shortSide / 2), kBarEdge, kBarFill, opacity);
      break;
    case SkinKind::Track:
      framed(r, f, std::min(6.0f, shortSide / 2), kTrackEdge, kTrackFill, opacity);
      break;
    case SkinKind::Tab:
      framed(r, f, std::min(8.0f, shortSide / 4), kTabEdge, kTabFill, opacity);
      break;
    case SkinKind::IconFrame: {
      // For this kind the name also selects the edge colour, and the border is up to 4 units wide
      // to show it.
      Color4B edge = qualityColourForName(name);
      roundedRect(r, f, 0, std::min(8.0f, shortSide / 5), faded(edge, opacity));
      roundedRect(r, f, std::min(4.0f, shortSide / 8), std::min(8.0f, shortSide / 5), faded(kTileFill, opacity));
      break;
    }
    case SkinKind::Portrait: {
      // White counts as no tint and keeps the default fill; the other kinds ignore the tint.
      const bool tinted = !(tint.r == 255 && tint.g == 255 && tint.b == 255);
      // A radius of half the shorter side turns a square quad into a stepped disc.
      framed(r, f, shortSide / 2, kTileEdge, tinted ? Color4B{tint.r, tint.g, tint.b, 255} : kPortraitFill, opacity);
      break;
    }
    case SkinKind::Divider: {
      // The line is at most 2 units thick and centred; a quad 1 high is filled completely, from 0
      // to 1.
      float mid = f.h / 2, half = std::min(1.0f, f.h / 2);
      r.fillQuad(f.rect(0, mid - half, f.w, mid + half), faded(kDivider, opacity));
      break;
    }
    case SkinKind::Plain:
    case SkinKind::Auto:
      framed(r, f, std::min(8.0f, shortSide / 4), kTileEdge, kTileFill, opacity);
      break;
  }
}

bool showMissingArtNames() {
#if defined(ORVANE_DEV_TOOLS)
  // The environment is read once, on the first call, so later changes have no effect; only the
  // exact value "1" turns it on.
  static const bool on = [] {
    const char* v = std::getenv("ORVANE_SHOW_MISSING_ART");
    return v && std::string_view(v) == "1";
  }();
  return on;
#else
  return false;
#endif
}

}  // namespace orv::engine
