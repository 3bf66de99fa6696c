#pragma once
// Splits a formula text into tokens. Numbers are decimal with an optional
// fraction; names are ASCII letters, digits and underscores.
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "app/props/formula/FormulaError.h"

namespace orv::app::props::formula {

enum class Tok : uint8_t {
  End,
  Number,
  Name,
  KwReturn,
  KwIf,
  KwThen,
  KwElseif,
  KwElse,
  KwEnd,
  KwLocal,
  KwAnd,
  KwOr,
  KwNot,
  KwTrue,
  KwFalse,
  Plus,
  Minus,
  Star,
  Slash,
  Hash,
  Eq,
  Ne,
  Lt,
  Le,
  Gt,
  Ge,
  Assign,
  LParen,
  RParen,
  LBrace,
  RBrace,
  LBracket,
  RBracket,
  Comma,
};

struct Token {
  Tok kind = Tok::End;
  std::string_view text;
  double number = 0;
  uint32_t offset = 0;
};

// The tokens of the text, ending with one Tok::End; or the first lexical error.
struct LexResult {
  std::vector<Token> tokens;
  std::optional<FormulaError> error;
};
LexResult lex(std::string_view text);

const char* tokenName(Tok t);

}  // namespace orv::app::props::formula
