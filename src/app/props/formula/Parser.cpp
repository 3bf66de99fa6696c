/*
 * Turns formula text into a flat Ast by recursive descent. parse() checks the length, lexes, and
 * hands the tokens to a one-use Parser, whose run() parses the outermost block and rejects
 * leftover tokens. Blocks hold statements and statements hold expressions, which descend from 'or'
 * through 'and', comparison, additive, multiplicative and unary down to postfix and primary. Nodes
 * refer to each other by index into the Ast's vectors, and -1 means failure. The first error is
 * kept in error_ and unwinds the descent, so a failed parse yields the error and no tree.
 */
#include "app/props/formula/Parser.h"

#include <algorithm>
#include <string>

#include "app/props/formula/FormulaLimits.h"
#include "app/props/formula/Lexer.h"

namespace orv::app::props::formula {
namespace {

struct FuncName {
  std::string_view text;
  Func func;
};
// Names that parsePrimary treats as functions; one of them used as a value without a call is an
// error.
constexpr FuncName kFunctions[] = {
    {"floor", Func::Floor}, {"ceil", Func::Ceil}, {"min", Func::Min}, {"max", Func::Max}, {"rand", Func::Rand},
};

class Parser {
 public:
  // The token list must end with Tok::End: peek() and take() index it without testing for an empty
  // list.
  Parser(std::string_view text, std::vector<Token> tokens) : text_(text), toks_(std::move(tokens)) {}

  ParseResult run() {
    ParseResult out;
    int32_t root = parseBlock();
    // parseBlock stops at 'end', 'else' and 'elseif' without consuming them, since an enclosing
    // 'if' normally does. At the outermost level there is none, so such a token is reported here.
    if (!error_ && peek().kind != Tok::End) {
      if (peek().kind == Tok::KwEnd || peek().kind == Tok::KwElse || peek().kind == Tok::KwElseif)
        fail(peek().offset, std::string(tokenName(peek().kind)) + " without a matching 'if'");
      else
        fail(peek().offset, std::string("unexpected ") + tokenName(peek().kind));
    }
    if (error_) {
      out.error = std::move(error_);
      return out;
    }
    ast_.root = root;
    out.ast = std::move(ast_);
    return out;
  }

 private:
  const Token& peek() const { return toks_[pos_]; }
  // The position stays on the last token, Tok::End, so peek() remains in range however often a
  // caller takes at the end. The reference is to the token before the step.
  const Token& take() { return toks_[pos_ < toks_.size() - 1 ? pos_++ : pos_]; }
  bool accept(Tok k) {
    if (peek().kind != k) return false;
    take();
    return true;
  }

  // Only the first error is kept, as later ones are mostly consequences of it. Returning -1 lets
  // index-returning callers write 'return fail(...)'.
  int32_t fail(uint32_t offset, std::string msg) {
    if (!error_) error_ = makeFormulaError(text_, offset, std::move(msg));
    return -1;
  }
  bool expect(Tok k, const char* context) {
    if (accept(k)) return true;
    fail(peek().offset, std::string("expected ") + tokenName(k) + " " + context + ", found " + tokenName(peek().kind));
    return false;
  }

  // Guards every recursive descent so that a deeply nested text fails cleanly.
  struct Nest {
    Parser& p;
    bool ok;
    // The count goes up even when the limit is exceeded, because the destructor lowers it in
    // either case. Callers must test ok and return before descending further.
    explicit Nest(Parser& parser) : p(parser), ok(++parser.nesting_ <= kMaxFormulaNesting) {
      if (!ok) p.fail(p.peek().offset, "formula nested too deeply");
    }
    ~Nest() { --p.nesting_; }
  };

  int32_t addExpr(Expr e) {
    // This bounds the height of the tree, which nesting_ does not: '1 + 1 + 1 + ...' is parsed by
    // a loop at constant nesting, yet each operator puts another level on top of the left operand.
    if (e.depth > kMaxExpressionDepth) return fail(e.offset, "expression too deep");
    ast_.exprs.push_back(e);
    return static_cast<int32_t>(ast_.exprs.size() - 1);
  }
  int depthOf(int32_t e) const { return e < 0 ? 0 : ast_.exprs[e].depth; }

  int32_t parseBlock() {
    Nest nest(*this);
    if (!nest.ok) return -1;
    // Indexes are gathered locally because nested blocks append their own lists to stmtLists while
    // this one is being parsed. Appending in one go at the end keeps this block's range
    // contiguous. An empty block is valid and gets count 0.
    std::vector<int32_t> stmts;
    while (!error_) {
      Tok k = peek().kind;
      if (k == Tok::End || k == Tok::KwEnd || k == Tok::KwElse || k == Tok::KwElseif) break;
      int32_t s = parseStatement();
      if (s < 0) return -1;
      stmts.push_back(s);
      if (ast_.stmts[s].kind == StmtKind::Return) {
        // A 'return' must be followed by something that closes the block, so 'return 1 x = 2' is
        // refused at 'x'.
        Tok after = peek().kind;
        if (after != Tok::End && after != Tok::KwEnd && after != Tok::KwElse && after != Tok::KwElseif)
          return fail(peek().offset, "'return' must be the last statement of its block");
        break;
      }
    }
    if (error_) return -1;
    Block b;
    b.first = static_cast<uint32_t>(ast_.stmtLists.size());
    b.count = static_cast<uint32_t>(stmts.size());
    ast_.stmtLists.insert(ast_.stmtLists.end(), stmts.begin(), stmts.end());
    ast_.blocks.push_back(b);
    return static_cast<int32_t>(ast_.blocks.size() - 1);
  }

  int32_t addStmt(Stmt s) {
    ast_.stmts.push_back(s);
    return static_cast<int32_t>(ast_.stmts.size() - 1);
  }

  int32_t parseStatement() {
    const Token& t = peek();
    Stmt s;
    s.offset = t.offset;
    switch (t.kind) {
      case Tok::KwReturn: {
        take();
        s.kind = StmtKind::Return;
        std::vector<int32_t> values;
        // At least one value is required: a bare 'return' fails in parseExpr.
        do {
          int32_t e = parseExpr();
          if (e < 0) return -1;
          values.push_back(e);
        } while (accept(Tok::Comma));
        if (values.size() > static_cast<size_t>(kMaxFormulaResults))
          return fail(t.offset, "'return' gives at most two values");
        s.first = static_cast<uint32_t>(ast_.exprLists.size());
        s.count = static_cast<uint32_t>(values.size());
        ast_.exprLists.insert(ast_.exprLists.end(), values.begin(), values.end());
        return addStmt(s);
      }
      case Tok::KwIf: {
        take();
        s.kind = StmtKind::If;
        std::vector<Clause> clauses;
        // One 'if' chain becomes a run of clauses tried in source order. 'if a then ... elseif b
        // then ... else ... end' gives three, with a single 'end' closing them all. Nested chains
        // append theirs first, hence the local vector.
        do {
          Clause c;
          c.cond = parseExpr();
          if (c.cond < 0 || !expect(Tok::KwThen, "after the condition")) return -1;
          c.block = parseBlock();
          if (c.block < 0) return -1;
          clauses.push_back(c);
        } while (accept(Tok::KwElseif));
        if (accept(Tok::KwElse)) {
          // The 'else' clause leaves cond at its default, since it has no condition to parse.
          Clause c;
          c.block = parseBlock();
          if (c.block < 0) return -1;
          clauses.push_back(c);
        }
        if (!expect(Tok::KwEnd, "to close 'if'")) return -1;
        s.first = static_cast<uint32_t>(ast_.clauses.size());
        s.count = static_cast<uint32_t>(clauses.size());
        ast_.clauses.insert(ast_.clauses.end(), clauses.begin(), clauses.end());
        return addStmt(s);
      }
      case Tok::KwLocal: {
        take();
        s.kind = StmtKind::Local;
        if (peek().kind != Tok::Name) return fail(peek().offset, "expected a name after 'local'");
        s.name = take().text;
        if (!expect(Tok::Assign, "after the local name")) return -1;
        s.expr = parseExpr();
        if (s.expr < 0) return -1;
        return addStmt(s);
      }
      case Tok::Name: {
        // Looking one token ahead is in range, because a Name cannot be the last token; Tok::End
        // is.
        if (toks_[pos_ + 1].kind != Tok::Assign)
          return fail(t.offset, "expected a statement ('return', 'if', 'local' or an assignment)");
        s.kind = StmtKind::Assign;
        s.name = take().text;
        take();  // '='
        s.expr = parseExpr();
        if (s.expr < 0) return -1;
        return addStmt(s);
      }
      default:
        return fail(t.offset, std::string("expected a statement, found ") + tokenName(t.kind));
    }
  }

  int32_t parseExpr() {
    // Parentheses, indexes, arguments and list elements all come back through here, so this guard
    // bounds their recursion.
    Nest nest(*this);
    if (!nest.ok) return -1;
    return parseOr();
  }

  int32_t logical(ExprKind kind, int32_t l, int32_t r, uint32_t offset) {
    Expr e;
    e.kind = kind;
    e.a = l;
    e.b = r;
    e.offset = offset;
    e.depth = 1 + std::max(depthOf(l), depthOf(r));
    return addExpr(e);
  }

  int32_t parseOr() {
    int32_t l = parseAnd();
    // Looping instead of recursing groups to the left: 'a or b or c' becomes '(a or b) or c'. The
    // other binary levels work the same way.
    while (l >= 0 && peek().kind == Tok::KwOr) {
      take();
      int32_t r = parseAnd();
      if (r < 0) return -1;
      l = logical(ExprKind::Or, l, r, ast_.exprs[l].offset);
    }
    return l;
  }

  int32_t parseAnd() {
    int32_t l = parseCompare();
    while (l >= 0 && peek().kind == Tok::KwAnd) {
      take();
      int32_t r = parseCompare();
      if (r < 0) return -1;
      l = logical(ExprKind::And, l, r, ast_.exprs[l].offset);
    }
    return l;
  }

  int32_t binary(BinOp op, int32_t l, int32_t r) {
    Expr e;
    e.kind = ExprKind::Binary;
    e.op = op;
    e.a = l;
    e.b = r;
    e.offset = ast_.exprs[l].offset;
    e.depth = 1 + std::max(depthOf(l), depthOf(r));
    return addExpr(e);
  }

  static std::optional<BinOp> compareOp(Tok k) {
    switch (k) {
      case Tok::Eq: return BinOp::Eq;
      case Tok::Ne: return BinOp::Ne;
      case Tok::Lt: return BinOp::Lt;
      case Tok::Le: return BinOp::Le;
      case Tok::Gt: return BinOp::Gt;
      case Tok::Ge: return BinOp::Ge;
      default: return std::nullopt;
    }
  }

  int32_t parseCompare() {
    int32_t l = parseAdditive();
    // Comparisons chain to the left too: 'a < b < c' is read as '(a < b) < c'.
    while (l >= 0) {
      auto op = compareOp(peek().kind);
      if (!op) break;
      take();
      int32_t r = parseAdditive();
      if (r < 0) return -1;
      l = binary(*op, l, r);
    }
    return l;
  }

  int32_t parseAdditive() {
    int32_t l = parseMultiplicative();
    while (l >= 0 && (peek().kind == Tok::Plus || peek().kind == Tok::Minus)) {
      BinOp op = take().kind == Tok::Plus ? BinOp::Add : BinOp::Sub;
      int32_t r = parseMultiplicative();
      if (r < 0) return -1;
      l = binary(op, l, r);
    }
    return l;
  }

  int32_t parseMultiplicative() {
    int32_t l = parseUnary();
    while (l >= 0 && (peek().kind == Tok::Star || peek().kind == Tok::Slash)) {
      BinOp op = take().kind == Tok::Star ? BinOp::Mul : BinOp::Div;
      int32_t r = parseUnary();
      if (r < 0) return -1;
      l = binary(op, l, r);
    }
    return l;
  }

  // Unary operators bind tighter than the binary ones but looser than an index: 'not a == b' is
  // '(not a) == b', while '-x[1]' negates the element. A run such as '- - x' recurses here without
  // passing parseExpr, so it needs its own guard.
  int32_t parseUnary() {
    Tok k = peek().kind;
    if (k != Tok::Minus && k != Tok::KwNot && k != Tok::Hash) return parsePostfix();
    Nest nest(*this);
    if (!nest.ok) return -1;
    uint32_t offset = take().offset;
    int32_t operand = parseUnary();
    if (operand < 0) return -1;
    Expr e;
    e.kind = k == Tok::Minus ? ExprKind::Neg : k == Tok::KwNot ? ExprKind::Not : ExprKind::Len;
    e.a = operand;
    e.offset = offset;
    e.depth = 1 + depthOf(operand);
    return addExpr(e);
  }

  int32_t parsePostfix() {
    int32_t base = parsePrimary();
    while (base >= 0 && peek().kind == Tok::LBracket) {
      take();
      int32_t index = parseExpr();
      if (index < 0 || !expect(Tok::RBracket, "to close the index")) return -1;
      Expr e;
      e.kind = ExprKind::Index;
      e.a = base;
      e.b = index;
      e.offset = ast_.exprs[base].offset;
      e.depth = 1 + std::max(depthOf(base), depthOf(index));
      base = addExpr(e);
    }
    return base;
  }

  // Parses "E, E, ..." up to `close` into a child list of `e`.
  bool parseList(Expr& e, Tok close, bool allowTrailingComma, const char* context) {
    std::vector<int32_t> items;
    int depth = 0;
    if (peek().kind != close) {
      do {
        // Reached after a comma, this accepts '{1, 2,}'. '{,}' still fails, because its first
        // token is not the closing one.
        if (allowTrailingComma && peek().kind == close) break;
        int32_t item = parseExpr();
        if (item < 0) return false;
        items.push_back(item);
        depth = std::max(depth, depthOf(item));
      } while (accept(Tok::Comma));
    }
    if (!expect(close, context)) return false;
    // Nested lists have stored their items by now, so this range stays contiguous. In '{1, min(2,
    // 3)}' the call takes entries 0 and 1 of exprLists and the outer list takes 2 and 3.
    e.first = static_cast<uint32_t>(ast_.exprLists.size());
    e.count = static_cast<uint32_t>(items.size());
    e.depth = 1 + depth;
    ast_.exprLists.insert(ast_.exprLists.end(), items.begin(), items.end());
    return true;
  }

  int32_t parsePrimary() {
    const Token t = take();
    Expr e;
    e.offset = t.offset;
    switch (t.kind) {
      case Tok::Number:
        e.kind = ExprKind::Number;
        e.number = t.number;
        return addExpr(e);
      case Tok::KwTrue:
      case Tok::KwFalse:
        e.kind = ExprKind::Truth;
        e.number = t.kind == Tok::KwTrue ? 1 : 0;
        return addExpr(e);
      case Tok::Name: {
        const FuncName* fn = nullptr;
        for (const auto& f : kFunctions)
          if (f.text == t.text) fn = &f;
        if (peek().kind == Tok::LParen) {
          if (!fn) return fail(t.offset, "unknown function '" + std::string(t.text) + "'");
          take();
          e.kind = ExprKind::Call;
          e.func = fn->func;
          if (!parseList(e, Tok::RParen, false, "to close the call")) return -1;
          bool twoOrMore = e.func == Func::Min || e.func == Func::Max;
          // min and max take two or more arguments; the other functions, rand included, take
          // exactly one.
          if (twoOrMore ? e.count < 2 : e.count != 1)
            return fail(t.offset, quotedName(t.text) + " takes " + (twoOrMore ? "at least two arguments" : "one argument"));
          return addExpr(e);
        }
        if (fn) return fail(t.offset, "function '" + std::string(t.text) + "' must be called");
        e.kind = ExprKind::Name;
        e.name = t.text;
        return addExpr(e);
      }
      case Tok::LParen: {
        int32_t inner = parseExpr();
        if (inner < 0 || !expect(Tok::RParen, "to close the parenthesis")) return -1;
        // Parentheses add no node, so they cost nesting but no expression depth.
        return inner;
      }
      case Tok::LBrace: {
        Nest nest(*this);
        if (!nest.ok) return -1;
        e.kind = ExprKind::List;
        if (!parseList(e, Tok::RBrace, true, "to close the list")) return -1;
        return addExpr(e);
      }
      default:
        return fail(t.offset, std::string("expected a value, found ") + tokenName(t.kind));
    }
  }

  std::string_view text_;
  std::vector<Token> toks_;
  size_t pos_ = 0;
  int nesting_ = 0;
  Ast ast_;
  std::optional<FormulaError> error_;
};

}  // namespace

ParseResult parse(std::string_view text) {
  ParseResult out;
  // Checked before lexing, so an oversized text produces no tokens.
  if (text.size() > kMaxFormulaBytes) {
    out.error = makeFormulaError(text, 0, "formula longer than " + std::to_string(kMaxFormulaBytes) + " bytes");
    return out;
  }
  LexResult lexed = lex(text);
  if (lexed.error) {
    out.error = std::move(lexed.error);
    return out;
  }
  return Parser(text, std::move(lexed.tokens)).run();
}

}  // namespace orv::app::props::formula
