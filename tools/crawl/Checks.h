#pragma once
// The checks of one settled frame, each over what a person sees: the
// picture, the texts drawn on it (in drawing order) and the controls a
// finger can reach. Each returns one line per fault found.
#include <map>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "crawl/Controls.h"
#include "crawl/Observer.h"
#include "engine/render/Image.h"

namespace orv::crawl {

// One colour over at least `share` of the pixels: the colour and its share.
std::optional<std::string> blankFrame(const engine::Image& frame, double share = 0.98);

// Each node's place in drawing order: its children below zero, the node,
// then the rest.
std::unordered_map<const engine::Node*, size_t> drawRanks(const engine::Node& scene);

// Whether a node and every node above it are shown.
bool shownInTree(const engine::Node& n);

// The first place in drawing order (`drawRanks`) of what lies over the
// topmost node that takes every touch: its own part and what is drawn after
// it. 0 without one: everything is seen.
size_t firstRankOnTop(engine::Node& scene, const std::unordered_map<const engine::Node*, size_t>& rank);

// Whether `n` paints its whole box opaque: a solid picture, or a panel with
// a solid background colour or picture, itself drawn without fading.
bool paintsSolid(const engine::Node& n);

// The shown nodes that paint their box solid, with their places in drawing order.
std::vector<std::pair<size_t, const engine::Node*>> solidsInDrawOrder(
    const std::unordered_map<const engine::Node*, size_t>& rank);

// Whether `seen`, the part of `n` a person could see (it is drawn at
// `drawnAt`), lies wholly under one of `solids` drawn after it and not
// part of it.
bool coveredAfter(const engine::Node& n, const engine::Rect& seen, size_t drawnAt,
                  const std::vector<std::pair<size_t, const engine::Node*>>& solids);

// The texts above the topmost node that takes every touch (a person sees
// nothing of what lies under a dialog's veil); all of them without one.
std::vector<DrawnText> textsOnTop(const std::vector<DrawnText>& frame, engine::Node& scene);

// The texts not wholly covered by a solid picture or panel drawn after them
// (a window over the city, a card in front of another): a person sees
// nothing of those. A text only partly covered stays.
std::vector<DrawnText> textsNotCovered(const std::vector<DrawnText>& frame, engine::Node& scene);

// Whether a text holds a Chinese or Japanese character or full-width punctuation.
bool hasCjk(std::string_view text);

// The English display texts of the text table that have a Chinese form
// (for the Chinese build: such a text shown is in the wrong language).
struct LanguageIndex {
  std::set<std::string> englishWithChinese;
  // Reads every text table file of the folder; false when none reads.
  bool load(const std::string& langDir);
};

// Whether every run of Chinese characters in `text` is a piece of one of
// `typed`: what the player typed, shown back (a comment on its plate, a
// name), is in whatever script the player chose.
bool chineseIsTyped(std::string_view text, const std::set<std::string>& typed);

// Whether a text of the Chinese build holds an English word: a run of
// three or more Latin letters that is not one of the Latin terms the genre
// writes in Chinese too (VIP, BOSS, ...), in a text that is more than one
// token, and not run together with digits or an underscore. A text of one
// Latin token alone, blanks aside, is a name, a code or an id (a nickname,
// an account's number, a union's name): a name is in whatever script its
// owner chose.
bool holdsEnglishWord(std::string_view text);

// Texts in the other language: CJK in the English build, but for the
// player's own words (`typed`); in the Chinese build an English text of the
// table that has its Chinese form, or a text holding an English word
// (`holdsEnglishWord`) that the player did not type.
std::vector<std::string> wrongLanguage(const std::vector<DrawnText>& texts, const std::string& language,
                                       const LanguageIndex& index, const std::set<std::string>& typed = {});

// Labels whose text leaves their box or the screen, and labels over other
// labels. Two labels only pass each other, and are not reported, when one of
// them is `moving` by itself (a figure walking with its name) or a drag
// moves them apart (a caption of the panorama under a bar).
//
// By default two lines are one over the other when their line boxes share
// 40 % of the lower one's height, and a line leaves its box only sideways.
// `byInk` reads the glyphs' own pixels instead: two lines whose inks share
// more than 2 points both ways, and a line whose ink leaves its box up or
// down as well, since the leading above and below a line is empty and may
// rightly overlap a neighbour's.
struct OverflowReading {
  bool byInk = false;
};
std::vector<std::string> textOverflows(const std::vector<DrawnText>& texts,
                                       const std::set<const engine::Node*>& moving = {}, OverflowReading reading = {});

// Lines the engine ended in an ellipsis because the whole text did not fit
// its width even at the smallest size it draws: "Defence Reco..." where the
// text is "Defence Record". A person never reads the rest. Each line drawn
// cut once, with the whole text.
std::vector<std::string> cutTexts(const std::vector<DrawnText>& texts);

// Buttons a finger reaches that carry neither a title nor an icon; with
// `everyControl`, every control a finger reaches that carries neither on
// its box (`isUnlabelledControl`).
std::vector<std::string> unlabelledControls(const std::vector<Control>& controls, bool everyControl);

// A refusal that tells the player he is short of the coins or diamonds a
// purchase he confirmed costs. Some purchases leave that check to the game
// server by design (the mines' energy, for one): the prompt is then the
// answer the player asked for, which reads right, not a fault.
bool isCurrencyShortfall(int64_t code);

// The error texts of the error-code table in both languages (but for the
// currency shortfalls), and the texts shown in a window that are among them.
std::set<std::string> errorTexts();
std::vector<std::string> errorTextsShown(const std::set<std::string>& shown, const std::set<std::string>& errors);

}  // namespace orv::crawl
