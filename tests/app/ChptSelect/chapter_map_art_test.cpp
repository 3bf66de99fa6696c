// The chapter map's art: every picture its layout and its pages, nodes,
// title, dots, arrow and star box load is shipped, for every chapter and
// stage of the tables, at the sizes the layout and the code place it at.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "app/uitab/ChptSelect/StarBoxOpenDialog.h"
#include "app/uitab/ChptSelect/UIChptSelectController.h"
#include "app/uitab/ChptSelect/chapterInstView.h"
#include "app/uitab/ChptSelect/chapterParts.h"
#include "app/uitab/ChptSelect/uiStarBox.h"
#include "support/CheckoutPaths.h"

namespace orv::app {
namespace {

using Json = nlohmann::json;

struct PngSize {
  uint32_t w = 0, h = 0;
};

// The size in a shipped PNG's header; nothing for a file that is not there
// or not a PNG.
std::optional<PngSize> pngSize(const std::string& rel) {
  std::ifstream f(std::filesystem::path(orv::test::sourceRoot()) / rel, std::ios::binary);
  unsigned char head[24] = {};
  if (!f.read(reinterpret_cast<char*>(head), sizeof head)) return std::nullopt;
  static const unsigned char sig[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  if (!std::equal(sig, sig + 8, head)) return std::nullopt;
  auto be = [&](int at) {
    return uint32_t(head[at]) << 24 | uint32_t(head[at + 1]) << 16 | uint32_t(head[at + 2]) << 8 | head[at + 3];
  };
  return PngSize{be(16), be(20)};
}

Json shipped(const std::string& rel) {
  std::ifstream f(std::filesystem::path(orv::test::sourceRoot()) / rel);
  EXPECT_TRUE(f) << rel;
  return f ? Json::parse(f) : Json::object();
}

// The rows of a shipped table as objects by column name.
std::vector<Json> rows(const char* table) {
  Json file = shipped(std::string("res/props/") + table + ".json");
  std::vector<Json> out;
  for (const auto& r : file["rows"]) {
    Json row;
    for (size_t i = 0; i < file["columns"].size(); ++i) row[file["columns"][i]["name"].get<std::string>()] = r[i];
    out.push_back(row);
  }
  return out;
}

TEST(ChapterMapArt, EveryPictureOfTheLayoutIsShippedAtTheSizeItIsPlacedAt) {
  Json layout = shipped(UIChptSelectController::kLayout);
  std::vector<std::string> pictures;
  std::function<void(const Json&)> walk = [&](const Json& n) {
    if (n.is_object()) {
      for (const auto& [key, v] : n.items())
        if (v.is_string() && v.get<std::string>().ends_with(".png")) pictures.push_back(v.get<std::string>());
      for (const auto& [key, v] : n.items()) walk(v);
    } else if (n.is_array()) {
      for (const auto& v : n) walk(v);
    }
  };
  walk(layout);
  EXPECT_GE(pictures.size(), 10u);
  for (const auto& p : pictures) EXPECT_TRUE(pngSize(p)) << p;

  const std::string t = chapterInstView::kTextures;
  struct Sized {
    std::string file;
    uint32_t w, h;
  };
  // The frames cover the mode panels; the plate and the tabs have sizes in the layout.
  for (const Sized& s : std::vector<Sized>{{t + "border_nor.png", 910, 480},
                                           {t + "border_hero.png", 910, 480},
                                           {t + "title_plate.png", 360, 56},
                                           {t + "mode_on.png", 110, 50},
                                           {t + "mode_off.png", 110, 50}}) {
    SCOPED_TRACE(s.file);
    auto size = pngSize(s.file);
    ASSERT_TRUE(size);
    EXPECT_EQ(size->w, s.w);
    EXPECT_EQ(size->h, s.h);
  }
  // The page buttons stand 40 units outside the frame's sides: they stay clear of the pages.
  for (const char* b : {"upon_btn.png", "next_btn.png"}) {
    auto size = pngSize(t + b);
    ASSERT_TRUE(size) << b;
    EXPECT_LE(size->w, 70u) << b;
  }
}

TEST(ChapterMapArt, EveryChapterAndStageHasItsPicturesAndTheTitlesFitThePlate) {
  const auto chapters = rows("instancechapterprop");
  ASSERT_FALSE(chapters.empty());
  const std::string t = chapterInstView::kTextures;
  const auto plate = pngSize(t + "title_plate.png");
  ASSERT_TRUE(plate);
  // The title's origin stands 50 units left of the plate's middle: the
  // number to its left, the name to its right, both inside the plate.
  const float origin = static_cast<float>(plate->w) / 2 - 50;
  // The name, the table's text, shrinks to the plate's part right of it.
  EXPECT_LE(chapterTitle::kNameFitWidth + chapterTitle::kGap, static_cast<float>(plate->w) - origin);
  int lastStage = 0;
  for (const auto& ch : chapters) {
    const int c = ch["ChapterID"].get<int>();
    SCOPED_TRACE("chapter " + std::to_string(c));
    auto bg = pngSize(chapterView::bgFile(c));
    ASSERT_TRUE(bg);
    EXPECT_EQ(bg->w, static_cast<uint32_t>(chapterView::kWidth));
    EXPECT_EQ(bg->h, static_cast<uint32_t>(chapterView::kHeight));
    for (int stage = lastStage + 1; stage <= ch["EndID"].get<int>(); ++stage) {
      EXPECT_TRUE(pngSize(t + "chapter/" + std::to_string(stage) + "_open.png")) << stage;
      EXPECT_TRUE(pngSize(t + "chapter/" + std::to_string(stage) + "_light.png")) << stage;
    }
    lastStage = std::max(lastStage, ch["EndID"].get<int>());
  }
  // Every stage a page places a node for has its face.
  for (const auto& pos : rows("chapterInstPos")) {
    if (pos["SID"].get<int>() == 0) {
      EXPECT_LE(pos["ID"].get<int>(), lastStage);
    }
  }
}

TEST(ChapterMapArt, TheNodesDotsArrowAndStarBoxPicturesAreShipped) {
  const std::string t = chapterInstView::kTextures;
  for (const std::string& p : {t + "small_open.png", t + "small_close.png", t + "small_unlock.png", t + "star_bg.png",
                               std::string(chapterInstView::kStar), std::string(chapterIndex::kDot),
                               std::string(chapterIndex::kSel), std::string(chapterArrow::kPicture),
                               std::string(uiStarBox::kBox), std::string(uiStarBox::kStar),
                               std::string(uiStarBox::kGlow), std::string(uiStarBox::kMarker),
                               std::string(StarBoxOpenDialog::kOrnament)})
    EXPECT_TRUE(pngSize(p)) << p;
  for (const char* part : {".png", ".plist", ".xml"})
    EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(orv::test::sourceRoot()) /
                                        (std::string(UIChptSelectController::kFingerDir) +
                                         UIChptSelectController::kFingerName + part)))
        << part;
  // Three stars side by side, 25 units apart, on the bar.
  auto bar = pngSize(t + "star_bg.png");
  auto star = pngSize(chapterInstView::kStar);
  ASSERT_TRUE(bar);
  ASSERT_TRUE(star);
  EXPECT_GE(static_cast<float>(bar->w), 50 + static_cast<float>(star->w) * chapterInstView::kStarScale);
  // Dots 20 units apart do not touch.
  auto dot = pngSize(chapterIndex::kDot);
  ASSERT_TRUE(dot);
  EXPECT_LT(static_cast<float>(dot->w), chapterIndex::kGap);
}

}  // namespace
}  // namespace orv::app
