#pragma once
// Text measured and drawn with SDL_ttf. A font file that is not shipped falls
// back to the system CJK font (logged once per file).
#include <SDL_ttf.h>

#include <map>
#include <set>
#include <string>

#include "engine/text/TextService.h"

namespace orv::engine {

class TtfTextService final : public TextService {
 public:
  TtfTextService();
  ~TtfTextService() override;
  bool ready() const { return ready_; }

  float measureWidth(std::string_view text, const std::string& font, float size) override;
  float lineHeight(const std::string& font, float size) override;
  Image renderLine(std::string_view text, const TextStyle& style) override;

  // Where the fallback font is looked for.
  static std::string fallbackFontPath();

 private:
  TTF_Font* font(const std::string& path, int size, int outline = 0);
  bool ready_ = false;
  std::map<std::tuple<std::string, int, int>, TTF_Font*> fonts_;
  std::set<std::string> reported_;
};

}  // namespace orv::engine
