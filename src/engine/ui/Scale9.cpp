/*
 * Cuts a picture into a three by three grid and stretches the parts over a target box. The insets
 * are first fitted to the picture, then turned into columns and rows on both sides, and the slices
 * that result are drawn one by one. Source y counts down from the picture's top while destination
 * y counts up, so the row offsets on the two sides run in opposite directions.
 */
#include "engine/ui/Scale9.h"

#include <algorithm>

namespace orv::engine::ui {

CapInsets effectiveCapInsets(const CapInsets& in, Size pic) {
  // All four numbers must be zero or less for the default: a 30 by 30 picture then gets (10, 10,
  // 10, 10).
  if (in.size.width <= 0 && in.size.height <= 0 && in.origin.x <= 0 && in.origin.y <= 0)
    return Rect(pic.width / 3, pic.height / 3, pic.width / 3, pic.height / 3);
  float x = std::clamp(in.origin.x, 0.0f, pic.width);
  float y = std::clamp(in.origin.y, 0.0f, pic.height);
  // Limited by what is left beyond x, so the right border cannot become negative: in a picture 30
  // wide, x 20 with width 15 gives 10.
  float w = std::clamp(in.size.width, 0.0f, pic.width - x);
  float h = std::clamp(in.size.height, 0.0f, pic.height - y);
  return Rect(x, y, w, h);
}

std::vector<Slice> nineSlices(Size pic, const CapInsets& insets, Size target) {
  std::vector<Slice> out;
  if (pic.width <= 0 || pic.height <= 0 || target.width <= 0 || target.height <= 0) return out;
  CapInsets c = effectiveCapInsets(insets, pic);
  // Source columns and rows (top-left origin).
  float sl = c.minX(), sr = pic.width - c.maxX(), sc = c.size.width;
  float st = c.minY(), sb = pic.height - c.maxY(), sm = c.size.height;
  // Target borders, shrunk when they would not fit.
  float dl = sl, dr = sr, dt = st, db = sb;
  // Borders of 20 and 10 in a target 15 wide get k = 0.5 and become 10 and 5; the centre is then 0
  // wide and its slices are skipped below.
  if (dl + dr > target.width) {
    float k = target.width / (dl + dr);
    dl *= k;
    dr *= k;
  }
  if (dt + db > target.height) {
    float k = target.height / (dt + db);
    dt *= k;
    db *= k;
  }
  float dc = target.width - dl - dr, dm = target.height - dt - db;
  const float srcX[3] = {0, sl, sl + sc}, srcW[3] = {sl, sc, sr};
  const float srcY[3] = {0, st, st + sm}, srcH[3] = {st, sm, sb};
  const float dstX[3] = {0, dl, dl + dc}, dstW[3] = {dl, dc, dr};
  // Destination rows from the top: y up, so the top row starts highest.
  const float dstY[3] = {target.height - dt, db, 0}, dstH[3] = {dt, dm, db};
  for (int row = 0; row < 3; ++row)
    for (int col = 0; col < 3; ++col) {
      if (srcW[col] <= 0 || srcH[row] <= 0 || dstW[col] <= 0 || dstH[row] <= 0) continue;
      out.push_back({Rect(srcX[col], srcY[row], srcW[col], srcH[row]), Rect(dstX[col], dstY[row], dstW[col], dstH[row])});
    }
  return out;
}

void drawNineSlice(Renderer& r, const DrawState& s, const TextureRef& ref, const CapInsets& insets, Size target,
                   const PictureDraw& how) {
  if (ref.empty() || s.opacity == 0) return;
  if (ref.isPlaceholder()) {
    drawPicture(r, s, ref, Rect(0, 0, target.width, target.height), how);
    return;
  }
  for (const Slice& sl : nineSlices(ref.size, insets, target)) drawPicturePart(r, s, ref, sl.source, sl.dest, how);
}

}  // namespace orv::engine::ui
