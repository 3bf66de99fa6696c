/*
 * Splits a formula's text into tokens in one pass from left to right, and turns byte offsets into
 * the line and column of an error message. Each token keeps the offset where it starts, and a
 * successful list ends with an End token. The first error stops the scan and leaves the token list
 * empty.
 */
#include "app/props/formula/Lexer.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace orv::app::props {

std::string FormulaError::describe() const {
  return "line " + std::to_string(line) + ", column " + std::to_string(column) + ": " + message;
}

FormulaError makeFormulaError(std::string_view text, uint32_t offset, std::string message) {
  FormulaError e;
  e.message = std::move(message);
  e.offset = offset;
  for (uint32_t i = 0; i < offset && i < text.size(); ++i) {
    if (text[i] == '\n') {
      ++e.line;
      e.column = 1;
    } else {
      ++e.column;
    }
  }
  return e;
}

}  // namespace orv::app::props

namespace orv::app::props::formula {
namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isNameStart(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_'; }
bool isNameChar(char c) { return isNameStart(c) || isDigit(c); }

struct Keyword {
  std::string_view text;
  Tok kind;
};
// Function names such as floor are absent here and come out as Tok::Name.
constexpr Keyword kKeywords[] = {
    {"return", Tok::KwReturn}, {"if", Tok::KwIf},       {"then", Tok::KwThen}, {"elseif", Tok::KwElseif},
    {"else", Tok::KwElse},     {"end", Tok::KwEnd},     {"local", Tok::KwLocal}, {"and", Tok::KwAnd},
    {"or", Tok::KwOr},         {"not", Tok::KwNot},     {"true", Tok::KwTrue}, {"false", Tok::KwFalse},
};

}  // namespace

// There is no default case, so a compiler can warn when a Tok has no name here.
const char* tokenName(Tok t) {
  switch (t) {
    case Tok::End: return "end of text";
    case Tok::Number: return "number";
    case Tok::Name: return "name";
    case Tok::KwReturn: return "'return'";
    case Tok::KwIf: return "'if'";
    case Tok::KwThen: return "'then'";
    case Tok::KwElseif: return "'elseif'";
    case Tok::KwElse: return "'else'";
    case Tok::KwEnd: return "'end'";
    case Tok::KwLocal: return "'local'";
    case Tok::KwAnd: return "'and'";
    case Tok::KwOr: return "'or'";
    case Tok::KwNot: return "'not'";
    case Tok::KwTrue: return "'true'";
    case Tok::KwFalse: return "'false'";
    case Tok::Plus: return "'+'";
    case Tok::Minus: return "'-'";
    case Tok::Star: return "'*'";
    case Tok::Slash: return "'/'";
    case Tok::Hash: return "'#'";
    case Tok::Eq: return "'=='";
    case Tok::Ne: return "'~='";
    case Tok::Lt: return "'<'";
    case Tok::Le: return "'<='";
    case Tok::Gt: return "'>'";
    case Tok::Ge: return "'>='";
    case Tok::Assign: return "'='";
    case Tok::LParen: return "'('";
    case Tok::RParen: return "')'";
    case Tok::LBrace: return "'{'";
    case Tok::RBrace: return "'}'";
    case Tok::LBracket: return "'['";
    case Tok::RBracket: return "']'";
    case Tok::Comma: return "','";
  }
  return "token";
}

LexResult lex(std::string_view text) {
  LexResult out;
  auto fail = [&](size_t at, std::string msg) {
    out.tokens.clear();
    out.error = makeFormulaError(text, static_cast<uint32_t>(at), std::move(msg));
    return out;
  };
  size_t i = 0;
  const size_t n = text.size();
  while (true) {
    while (i < n && (text[i] == ' ' || text[i] == '\t' || text[i] == '\r' || text[i] == '\n')) ++i;
    Token t;
    // Taken after the blanks are skipped, so the End token of "1 " has offset 2.
    t.offset = static_cast<uint32_t>(i);
    if (i >= n) {
      t.kind = Tok::End;
      out.tokens.push_back(t);
      return out;
    }
    const char c = text[i];
    // A dot starts a number only when a digit follows: ".5" is a number, a lone "." falls through
    // to the unexpected character error.
    if (isDigit(c) || (c == '.' && i + 1 < n && isDigit(text[i + 1]))) {
      size_t j = i;
      while (j < n && isDigit(text[j])) ++j;
      if (j < n && text[j] == '.') {
        ++j;
        while (j < n && isDigit(text[j])) ++j;
      }
      // A number must not run into a name or a second dot. There is no exponent form: "1e5" fails
      // at offset 1, and "1.2.3" at offset 3.
      if (j < n && (isNameChar(text[j]) || text[j] == '.')) return fail(j, "malformed number");
      double v = 0;
      // std::from_chars ignores the locale, so the decimal point stays a dot everywhere. It must
      // consume the whole run found above.
      auto [ptr, ec] = std::from_chars(text.data() + i, text.data() + j, v);
      if (ec != std::errc() || ptr != text.data() + j || !std::isfinite(v)) return fail(i, "number out of range");
      t.kind = Tok::Number;
      t.number = v;
      t.text = text.substr(i, j - i);
      i = j;
    } else if (isNameStart(c)) {
      size_t j = i;
      while (j < n && isNameChar(text[j])) ++j;
      t.text = text.substr(i, j - i);
      t.kind = Tok::Name;
      // The whole word is compared, so "if" becomes a keyword while "iffy" stays a name.
      for (const auto& k : kKeywords)
        if (k.text == t.text) t.kind = k.kind;
      i = j;
    } else {
      // Peeks at the next byte without reading past the end of the text.
      auto two = [&](char next) { return i + 1 < n && text[i + 1] == next; };
      size_t len = 1;
      switch (c) {
        case '+': t.kind = Tok::Plus; break;
        case '-':
          // This also rejects "1--2"; with a blank, "1- -2" gives two Minus tokens.
          if (two('-')) return fail(i, "comments are not part of the formula language");
          t.kind = Tok::Minus;
          break;
        case '*': t.kind = Tok::Star; break;
        case '/': t.kind = Tok::Slash; break;
        case '#': t.kind = Tok::Hash; break;
        case '(': t.kind = Tok::LParen; break;
        case ')': t.kind = Tok::RParen; break;
        case '{': t.kind = Tok::LBrace; break;
        case '}': t.kind = Tok::RBrace; break;
        case '[': t.kind = Tok::LBracket; break;
        case ']': t.kind = Tok::RBracket; break;
        case ',': t.kind = Tok::Comma; break;
        // The two-character form is tried first, so "===" reads as Eq followed by Assign.
        case '=':
          if (two('=')) {
            t.kind = Tok::Eq;
            len = 2;
          } else {
            t.kind = Tok::Assign;
          }
          break;
        case '~':
          if (!two('=')) return fail(i, "expected '~='");
          t.kind = Tok::Ne;
          len = 2;
          break;
        case '<':
          t.kind = two('=') ? Tok::Le : Tok::Lt;
          len = two('=') ? 2 : 1;
          break;
        case '>':
          t.kind = two('=') ? Tok::Ge : Tok::Gt;
          len = two('=') ? 2 : 1;
          break;
        default: {
          // Where char is signed, a byte from 0x80 up would be negative and print with extra
          // leading digits; as unsigned, 0xc3 prints as 0xc3.
          unsigned char u = static_cast<unsigned char>(c);
          char buf[48];
          if (u >= 0x21 && u < 0x7f) {
            std::snprintf(buf, sizeof buf, "unexpected character '%c'", c);
          } else {
            std::snprintf(buf, sizeof buf, "unexpected byte 0x%02x", u);
          }
          return fail(i, buf);
        }
      }
      t.text = text.substr(i, len);
      // For "a<=b" the operator starts at 1 with len 2, so the scan goes on at 3.
      i += len;
    }
    // Every branch above has moved i forward by at least one byte, which is what makes the loop
    // end.
    out.tokens.push_back(t);
  }
}

}  // namespace orv::app::props::formula
