#pragma once
// Helpers of the widget tests: a renderer that records what is drawn, and a
// text service that "renders" each line as a box of its measured size.
#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/render/Renderer.h"
#include "engine/text/TextService.h"

namespace orv::test {}

namespace orv::engine::ui::test {

// Code inside orv::engine::ui names the shared helpers of orv::test as
// test::X; where this namespace is in sight that name is looked up here, so
// it takes in the shared ones.
using namespace ::orv::test;

class RecordingRenderer : public Renderer {
 public:
  RecordingRenderer() : Renderer(Size(1136, 640)) {}
  void drawQuad(const TexturedQuad& q) override {
    Renderer::drawQuad(q);
    quads.push_back(q);
  }
  void fillQuad(const Quad& q, Color4B c) override {
    Renderer::fillQuad(q, c);
    fills.push_back({q, c});
  }
  void drawPlaceholder(const Quad& q, const std::string& label, uint8_t opacity, SkinKind kind, Color3B tint,
                       bool grey) override {
    Renderer::drawPlaceholder(q, label, opacity, kind, tint, grey);
    placeholders.push_back(label);
    skins.push_back(kind);
  }
  void pushClip(const Rect& world) override {
    Renderer::pushClip(world);
    clipsPushed.push_back(world);
  }
  // The bounding box of a quad's corners.
  static Rect box(const Quad& q) {
    float x0 = std::min({q.bl.x, q.br.x, q.tr.x, q.tl.x}), x1 = std::max({q.bl.x, q.br.x, q.tr.x, q.tl.x});
    float y0 = std::min({q.bl.y, q.br.y, q.tr.y, q.tl.y}), y1 = std::max({q.bl.y, q.br.y, q.tr.y, q.tl.y});
    return Rect(x0, y0, x1 - x0, y1 - y0);
  }
  std::vector<TexturedQuad> quads;
  std::vector<std::pair<Quad, Color4B>> fills;
  std::vector<std::string> placeholders;
  std::vector<SkinKind> skins;  // as asked by the widget (Auto: by name)
  std::vector<Rect> clipsPushed;
};

// The fixed headless metrics ("a" = 10, "你" = 20 at size 20), but lines
// render as opaque boxes of their measured width and line height, so drawing
// positions can be checked.
class BoxTextService : public FixedMetricsTextService {
 public:
  Image renderLine(std::string_view text, const TextStyle& st) override {
    int w = static_cast<int>(measureWidth(text, st.font, st.size)), h = static_cast<int>(st.size);
    ++rendered;
    if (w <= 0) return {};
    return Image(w, h, st.color);
  }
  int rendered = 0;
};

inline bool near(const Rect& a, const Rect& b, float eps = 1e-3f) {
  return std::fabs(a.minX() - b.minX()) < eps && std::fabs(a.minY() - b.minY()) < eps &&
         std::fabs(a.size.width - b.size.width) < eps && std::fabs(a.size.height - b.size.height) < eps;
}

}  // namespace orv::engine::ui::test
