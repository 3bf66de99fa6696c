// propgen: builds res/props/<table>.json from content/<table>/.
//
//   propgen [--root DIR] [TABLE ...]    writes the table files (every table when none is named)
//   propgen [--root DIR] --check        regenerates every table and compares it byte for byte
//   propgen [--root DIR] --chosen TABLE lists the cells the authoring files chose
//
// DIR is the repository (default: the current folder). Exits 0 on success,
// 1 when --check finds a difference, 2 on a fault of the authoring files or
// of the command line; a fault writes nothing.
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "PropGen.h"

namespace fs = std::filesystem;
using orv::tools::propgen::Generated;

namespace {

int usage() {
  std::fprintf(stderr, "usage: propgen [--root DIR] [--check | --chosen TABLE | TABLE ...]\n");
  return 2;
}

std::string readAll(const fs::path& p, bool& found) {
  std::ifstream in(p, std::ios::binary);
  found = static_cast<bool>(in);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// A table is named by a plain word ("skillprop"): a name is never a path.
bool plainTableName(const std::string& name) {
  if (name.empty() || name.size() > 64) return false;
  for (unsigned char c : name)
    if (!(std::isalnum(c) || c == '_')) return false;
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  fs::path root = ".";
  bool check = false;
  std::string chosen;
  std::vector<std::string> tables;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--root" && i + 1 < argc) root = argv[++i];
    else if (a == "--check") check = true;
    else if (a == "--chosen" && i + 1 < argc) chosen = argv[++i];
    else if (!a.empty() && a[0] != '-') tables.push_back(a);
    else return usage();
  }
  if ((check && !chosen.empty()) || ((check || !chosen.empty()) && !tables.empty())) return usage();
  if (!chosen.empty()) tables.push_back(chosen);
  for (const std::string& t : tables)
    if (!plainTableName(t)) {
      std::fprintf(stderr, "propgen: \"%s\" is no table name (letters, digits and \"_\" only)\n", t.c_str());
      return 2;
    }

  const fs::path content = root / "content";
  std::vector<fs::path> folders;
  if (tables.empty()) {
    folders = orv::tools::propgen::tableFolders(content);
    if (folders.empty()) {
      std::fprintf(stderr, "propgen: %s holds no table folder\n", content.string().c_str());
      return 2;
    }
  }
  for (const std::string& t : tables) folders.push_back(content / t);

  std::vector<Generated> made;
  bool faulty = false;
  for (const fs::path& f : folders) {
    Generated g = orv::tools::propgen::generate(f);
    for (const std::string& fault : g.faults) std::fprintf(stderr, "propgen: %s\n", fault.c_str());
    faulty = faulty || !g.ok();
    made.push_back(std::move(g));
  }
  if (faulty) return 2;

  if (!chosen.empty()) {
    std::fputs(made.front().chosen.c_str(), stdout);
    return 0;
  }
  int differ = 0;
  for (const Generated& g : made) {
    const fs::path out = root / "res" / "props" / (g.table + ".json");
    if (check) {
      bool found = false;
      const std::string shipped = readAll(out, found);
      if (!found || shipped != g.text) {
        std::fprintf(stderr, "propgen: %s differs from what content/%s/ makes; run propgen %s\n", out.string().c_str(),
                     g.table.c_str(), g.table.c_str());
        differ = 1;
      }
      continue;
    }
    std::ofstream o(out, std::ios::binary | std::ios::trunc);
    o << g.text;
    if (!o) {
      std::fprintf(stderr, "propgen: cannot write %s\n", out.string().c_str());
      return 2;
    }
  }
  return differ;
}
