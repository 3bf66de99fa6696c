// Bitmap fonts (.fnt text) from any text. The first line is a text to set in
// the font, the rest the font file. What the parser accepts keeps its
// promises (glyphs on listed pages, page files inside the font's folder); the
// font is then loaded from the writable folder like a downloaded update and
// the text laid out and drawn with it.
#include <string>

#include "FuzzSupport.h"
#include "engine/core/Director.h"
#include "engine/resources/TextureCache.h"
#include "engine/ui/BMFont.h"
#include "engine/ui/TextBMFont.h"
#include "platform/FileSystem.h"

namespace {
constexpr size_t kMaxInput = 256 * 1024;
constexpr const char* kFont = "res/fuzz/font.fnt";
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > kMaxInput) return 0;
  orv::fuzz::beginInput(size);
  auto& director = orv::fuzz::headlessDirector();
  orv::fuzz::ByteReader in(data, size);
  const std::string shown(in.line());
  const std::string_view fnt = in.rest();
  using namespace orv::engine::ui;

  std::string why;
  auto parsed = parseBMFont(fnt, kFont, &why);
  FUZZ_CHECK(parsed.has_value() == why.empty());
  if (parsed) {
    FUZZ_CHECK(!parsed->pageFiles.empty() && parsed->lineHeight > 0);
    for (const auto& page : parsed->pageFiles)
      FUZZ_CHECK(page.empty() || (page.rfind("res/fuzz/", 0) == 0 && orv::fs::isSafeRelativePath(page)));
    for (const auto& [id, g] : parsed->glyphs) {
      FUZZ_CHECK(g.page >= 0 && static_cast<size_t>(g.page) < parsed->pageFiles.size());
      FUZZ_CHECK(!parsed->pageFiles[g.page].empty());
    }
  }

  const std::string path = orv::fs::joinPath(orv::fs::writableDir(), kFont);
  orv::fs::makeDirectories(orv::fs::joinPath(orv::fs::writableDir(), "res/fuzz"));
  FUZZ_CHECK(orv::fs::writeFileAtomic(path, std::string(fnt)));
  forgetBMFonts();
  auto label = TextBMFont::create(shown, kFont);
  FUZZ_CHECK(label->usesFallback() != parsed.has_value());
  director.getRunningScene()->addChild(label);
  director.stepFrame(1.0 / 32.0);
  label->setString(shown + "\n" + shown);
  director.stepFrame(1.0 / 32.0);
  label->removeFromParent();
  label.reset();
  forgetBMFonts();
  director.textureCache().removeUnusedTextures();
  return 0;
}
