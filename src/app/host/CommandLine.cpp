/*
 * Turns the argument list into a ClientOptions record, or into one error text when something in it
 * is not understood. The arguments are walked once from left to right; an option that takes values
 * pulls them from the list itself, so the walk goes on after them. The first bad argument ends the
 * parse, and the options gathered so far are dropped. The tester options and their usage lines are
 * compiled in under the same ORVANE_DEV_TOOLS switch, so the two must be changed together.
 */
#include "app/host/CommandLine.h"

#include <charconv>

namespace orv::app {

const char* commandLineUsage() {
  return "usage: orvane [--headless] [--frames N] [--screenshot FILE]\n"
         "  --headless          run without a window\n"
         "  --frames N          stop after N frames\n"
         "  --screenshot FILE   write the last frame as PNG\n"
#ifdef ORVANE_DEV_TOOLS
         "  --dev-battle FILE   fight the battle fixture FILE on the battle screen\n"
         "  --dev-sign-in       show the sign-in view on a plain screen\n"
         "  --dev-arena FILE    challenge the file's arena opponent from the main city\n"
         "  --dev-instance ID SID  open the instance's pre-battle screen from the main city (a special\n"
         "                      instance's level: its own screen)\n"
         "  --dev-open ENTRY[:ARG]  open a router entry from the main city (pvpHall:1 the ladder hall,\n"
         "                      pvpHall:2 the arena hall, activity:19 the activity screen at the\n"
         "                      sign-in, discountShop the running discount sales, moneyTree and\n"
         "                      heroCard the running money tree and card-flip draw)\n"
         "  --dev-equip HERO SLOT  open the equipment screen on an owned hero's slot (1 to 6) from the main city\n"
#endif
      ;
}

// `args` must not hold the program's own name, since parsing starts at index 0 and would refuse it
// as unknown. An option given twice keeps its last value: "--frames 5 --frames 9" gives 9.
std::optional<ClientOptions> parseCommandLine(const std::vector<std::string>& args, std::string& error) {
  ClientOptions o;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Steps `i` onto the value, so the loop does not read it again as an option. The value may
    // look like an option: "--screenshot --headless" names a file "--headless". The pointer is
    // into `args`.
    auto value = [&](const char* name) -> const std::string* {
      if (i + 1 >= args.size()) {
        error = std::string(name) + " needs a value";
        return nullptr;
      }
      return &args[++i];
    };
    if (a == "--headless") {
      o.headless = true;
    } else if (a == "--frames") {
      const std::string* v = value("--frames");
      if (!v) return std::nullopt;
      uint64_t n = 0;
      auto [p, ec] = std::from_chars(v->data(), v->data() + v->size(), n);
      // The end pointer catches trailing text: "12x" parses as 12 but stops at the "x". An empty
      // text, "-1" and a number too large for 64 bits fail through `ec`. 0 is refused because
      // runClient passes 0 to a windowed run without a limit.
      if (ec != std::errc() || p != v->data() + v->size() || n == 0) {
        error = "--frames needs a whole number above 0, not \"" + *v + "\"";
        return std::nullopt;
      }
      o.frames = n;
    } else if (a == "--screenshot") {
      const std::string* v = value("--screenshot");
      if (!v) return std::nullopt;
      if (v->empty()) {
        error = "--screenshot needs a file name";
        return std::nullopt;
      }
      o.screenshot = *v;
#ifdef ORVANE_DEV_TOOLS
    } else if (a == "--dev-battle") {
      const std::string* v = value("--dev-battle");
      if (!v) return std::nullopt;
      if (v->empty()) {
        error = "--dev-battle needs a fixture file";
        return std::nullopt;
      }
      o.devBattle = *v;
    } else if (a == "--dev-sign-in") {
      o.devSignIn = true;
    } else if (a == "--dev-arena") {
      const std::string* v = value("--dev-arena");
      if (!v) return std::nullopt;
      if (v->empty()) {
        error = "--dev-arena needs an opponent file";
        return std::nullopt;
      }
      o.devArena = *v;
    } else if (a == "--dev-instance") {
      const std::string* idText = value("--dev-instance");
      if (!idText) return std::nullopt;
      // A second call takes the argument after the id; with "--dev-instance 12" alone it fails
      // here.
      const std::string* sidText = value("--dev-instance");
      if (!sidText) return std::nullopt;
      int id = 0, sid = 0;
      auto [ip, iec] = std::from_chars(idText->data(), idText->data() + idText->size(), id);
      auto [sp, sec] = std::from_chars(sidText->data(), sidText->data() + sidText->size(), sid);
      // A signed parse accepts "-1", so the lower bounds are needed; sub-stage 0 is valid, id 0 is
      // not.
      if (iec != std::errc() || ip != idText->data() + idText->size() || id < 1 || id > 999999 ||
          sec != std::errc() || sp != sidText->data() + sidText->size() || sid < 0 || sid > 99) {
        error = "--dev-instance needs an instance id (1 to 999999) and a sub-stage (0 to 99), not \"" + *idText +
                " " + *sidText + "\"";
        return std::nullopt;
      }
      o.devInstance = std::make_pair(id, sid);
    } else if (a == "--dev-open") {
      const std::string* v = value("--dev-open");
      if (!v) return std::nullopt;
      auto request = parseDevOpen(*v, error);
      if (!request) return std::nullopt;
      o.devOpen = std::move(*request);
    } else if (a == "--dev-equip") {
      const std::string* heroText = value("--dev-equip");
      if (!heroText) return std::nullopt;
      const std::string* slotText = value("--dev-equip");
      if (!slotText) return std::nullopt;
      // Any whole numbers: the screen itself refuses a hero not owned or a slot outside 1 to 6.
      int hero = 0, slot = 0;
      auto [hp, hec] = std::from_chars(heroText->data(), heroText->data() + heroText->size(), hero);
      auto [sp, sec] = std::from_chars(slotText->data(), slotText->data() + slotText->size(), slot);
      // Negative numbers pass, but "+3" does not, as from_chars takes no plus sign.
      if (heroText->empty() || hec != std::errc() || hp != heroText->data() + heroText->size() || slotText->empty() ||
          sec != std::errc() || sp != slotText->data() + slotText->size()) {
        error = "--dev-equip needs a hero id and a slot, not \"" + *heroText + " " + *slotText + "\"";
        return std::nullopt;
      }
      o.devEquip = std::make_pair(hero, slot);
#endif
    } else if (a == "--help" || a == "-h") {
      // Parsing goes on, so a bad argument after --help still fails the whole line.
      o.help = true;
    } else {
      // Without ORVANE_DEV_TOOLS the --dev options end up here too.
      error = "unknown argument \"" + a + "\"";
      return std::nullopt;
    }
  }
  return o;
}

}  // namespace orv::app
