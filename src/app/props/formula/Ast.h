#pragma once
// Syntax tree of a formula, held in flat arrays and linked by index, so a
// parse makes a handful of allocations however long the text is.
#include <cstdint>
#include <string_view>
#include <vector>

namespace orv::app::props::formula {

enum class ExprKind : uint8_t { Number, Truth, Name, Neg, Not, Len, Binary, And, Or, Call, List, Index };
enum class BinOp : uint8_t { Add, Sub, Mul, Div, Eq, Ne, Lt, Le, Gt, Ge };
// The whole function list of the language.
enum class Func : uint8_t { Floor, Ceil, Min, Max, Rand };

struct Expr {
  ExprKind kind = ExprKind::Number;
  BinOp op = BinOp::Add;
  Func func = Func::Floor;
  double number = 0;      // Number; Truth as 1/0
  std::string_view name;  // Name
  int32_t a = -1;         // unary operand, left operand, indexed list
  int32_t b = -1;         // right operand, index
  uint32_t first = 0;     // Call arguments and List elements in Ast::exprLists
  uint32_t count = 0;
  uint32_t offset = 0;    // where the expression starts in the text
  int depth = 1;          // height of the subtree
};

enum class StmtKind : uint8_t { Return, If, Local, Assign };

struct Clause {
  int32_t cond = -1;   // -1 for the final `else`
  int32_t block = -1;
};

struct Stmt {
  StmtKind kind = StmtKind::Return;
  std::string_view name;  // Local, Assign
  int32_t expr = -1;      // Local, Assign
  uint32_t first = 0;     // Return values in Ast::exprLists; If clauses in Ast::clauses
  uint32_t count = 0;
  uint32_t offset = 0;
};

struct Block {
  uint32_t first = 0;  // statement indexes in Ast::stmtLists
  uint32_t count = 0;
};

struct Ast {
  std::vector<Expr> exprs;
  std::vector<int32_t> exprLists;
  std::vector<Stmt> stmts;
  std::vector<int32_t> stmtLists;
  std::vector<Clause> clauses;
  std::vector<Block> blocks;
  int32_t root = -1;  // the top block
};

}  // namespace orv::app::props::formula
