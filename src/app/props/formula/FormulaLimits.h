#pragma once
// Bounds on formula texts. Table formulas are small; the bounds keep a broken
// or hostile text from costing unbounded time or stack, and let an evaluation
// run in fixed-size buffers on the stack.
#include <cstddef>

namespace orv::app::props {

inline constexpr std::size_t kMaxFormulaBytes = 4096;
// Recursion depth of the parser (parentheses, lists, calls, unary chains, if blocks).
inline constexpr int kMaxFormulaNesting = 32;
// Depth of an expression tree, so that compiling a long operator chain stays shallow.
inline constexpr int kMaxExpressionDepth = 96;
inline constexpr int kMaxFormulaArgs = 12;
// Arguments plus locals.
inline constexpr int kMaxFormulaSlots = 64;
inline constexpr int kMaxFormulaStack = 128;
// List elements built while one evaluation runs (constant lists are not counted).
inline constexpr int kMaxFormulaListElements = 512;
inline constexpr int kMaxFormulaResults = 2;

}  // namespace orv::app::props
