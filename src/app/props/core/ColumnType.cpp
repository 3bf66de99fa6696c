/*
 * Translates column types between their JSON declaration and ColumnType. parseColumnType finds the
 * kind by name and, for the kinds that take a signature, reads the argument names and the optional
 * result settings; describe writes the same form back. Both rely on one name table and on
 * hasSignature, so a new kind has to be entered in the table and, if it takes arguments, in
 * hasSignature too.
 */
#include "app/props/core/ColumnType.h"

#include <cstdint>

#include <nlohmann/json.hpp>

namespace orv::app::props {
namespace {

struct KindName {
  const char* name;
  ColumnKind kind;
};
constexpr KindName kKinds[] = {
    {"int", ColumnKind::Int},           {"number", ColumnKind::Number},     {"text", ColumnKind::Text},
    {"intList", ColumnKind::IntList},   {"numberList", ColumnKind::NumberList}, {"level", ColumnKind::Level},
    {"formula", ColumnKind::Formula},   {"formulaText", ColumnKind::FormulaText}, {"segments", ColumnKind::Segments},
    {"pieces", ColumnKind::Pieces},     {"joined", ColumnKind::Joined},     {"record", ColumnKind::Record},
};

const char* kindName(ColumnKind k) {
  for (const auto& e : kKinds)
    if (e.kind == k) return e.name;
  return "?";
}

// Decides both what parseColumnType demands and what describe writes. The other kinds compare
// equal on kind alone, as their parsed signature stays at its default.
bool hasSignature(ColumnKind k) {
  return k == ColumnKind::Level || k == ColumnKind::Formula || k == ColumnKind::FormulaText;
}

const char* resultKindName(ResultKind r) {
  switch (r) {
    case ResultKind::Number: return "number";
    case ResultKind::Truth: return "truth";
    case ResultKind::Any: return "any";
  }
  return "?";
}

}  // namespace

std::string ColumnType::describe() const {
  // Plain kinds are written as a bare quoted name, such as "int", matching the short form that the
  // parser accepts.
  if (!hasSignature(kind)) return std::string("\"") + kindName(kind) + "\"";
  nlohmann::json j;
  j["type"] = kindName(kind);
  if (kind == ColumnKind::Formula) {
    j["args"] = signature.args;
  } else {
    j["arg"] = signature.args.empty() ? std::string() : signature.args[0];
  }
  // Defaults are left out. A level column with argument L and one numeric result gives
  // {"arg":"L","type":"level"}, with the keys sorted by the JSON library.
  if (signature.maxResults != 1) j["results"] = signature.maxResults;
  if (signature.results != ResultKind::Number) j["returns"] = resultKindName(signature.results);
  return j.dump();
}

std::optional<ColumnType> parseColumnType(const nlohmann::json& decl, std::string& error) {
  // A declaration may be the type name itself or an object holding it under "type"; the pointer
  // lets both forms share the checks below.
  const nlohmann::json* typeField = &decl;
  if (decl.is_object()) {
    auto it = decl.find("type");
    if (it == decl.end()) {
      error = "column declaration has no \"type\"";
      return std::nullopt;
    }
    typeField = &*it;
  }
  if (!typeField->is_string()) {
    error = "column type must be a text";
    return std::nullopt;
  }
  const std::string name = typeField->get<std::string>();
  std::optional<ColumnKind> kind;
  for (const auto& e : kKinds)
    if (name == e.name) kind = e.kind;
  if (!kind) {
    error = "unknown column type \"" + name + "\"";
    return std::nullopt;
  }
  ColumnType t{*kind, {}};
  if (!hasSignature(*kind)) return t;
  // The short form has no room for argument names, so a bare "level" is refused while a bare "int"
  // has already been returned.
  if (!decl.is_object()) {
    error = "column type \"" + name + "\" needs its argument names";
    return std::nullopt;
  }
  if (*kind == ColumnKind::Formula) {
    auto args = decl.find("args");
    if (args == decl.end() || !args->is_array()) {
      error = "a formula column needs \"args\", a list of names";
      return std::nullopt;
    }
    // The order of the names is kept and matters, since signatures are compared as a whole.
    for (const auto& a : *args) {
      if (!a.is_string()) {
        error = "argument names must be texts";
        return std::nullopt;
      }
      t.signature.args.push_back(a.get<std::string>());
    }
  } else {
    auto arg = decl.find("arg");
    if (arg == decl.end() || !arg->is_string()) {
      error = "column type \"" + name + "\" needs \"arg\", its argument name";
      return std::nullopt;
    }
    t.signature.args.push_back(arg->get<std::string>());
  }
  if (auto r = decl.find("results"); r != decl.end()) {
    // Read wide: a huge count must not wrap round to 1 or 2.
    const int64_t n = r->is_number_integer() ? r->get<int64_t>() : 0;
    // A count that is not an integer became 0 above and fails here, as does 2.0. Unsigned values
    // are also compared in their own type, because a large one may not fit int64_t.
    if (n < 1 || n > 2 || (r->is_number_unsigned() && r->get<uint64_t>() > 2)) {
      error = "\"results\" must be 1 or 2";
      return std::nullopt;
    }
    t.signature.maxResults = static_cast<int>(n);
  }
  // When absent, the result kind keeps the default of FormulaSignature. A value that is not a text
  // is refused like an unknown word.
  if (auto r = decl.find("returns"); r != decl.end()) {
    std::string v = r->is_string() ? r->get<std::string>() : "";
    if (v == "number") t.signature.results = ResultKind::Number;
    else if (v == "truth") t.signature.results = ResultKind::Truth;
    else if (v == "any") t.signature.results = ResultKind::Any;
    else {
      error = "\"returns\" must be \"number\", \"truth\" or \"any\"";
      return std::nullopt;
    }
  }
  return t;
}

}  // namespace orv::app::props
