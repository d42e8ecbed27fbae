// The collection book: page board, key holder pin ("Image/pinOrange"), chain links, plate, padlock,
// medal, the locked page's panel, page arrows and the comic button.

#include "parts.h"

#include <string>

namespace art {

namespace {

void page(Sheet& sheet) {
  const int w = 150, h = 240;
  Canvas c(w, h);
  fillShaded(c, roundRect(1, 1, 148, 238, 8), pal::wood, 2);
  Canvas board(w, h);
  fill(board, roundRect(7, 7, 136, 226, 4), rgb(0xfdf1dc));
  // A soft dotted pattern, like a felt board, so pins read anywhere on it.
  for (int y = 10; y < 232; y += 6)
    for (int x = 10 + (y / 6 % 2) * 3; x < 142; x += 6) board.set(x, y, rgb(0xf3e0c2));
  Canvas inner(w, h);
  fill(inner, cut(roundRect(6, 6, 138, 228, 5), roundRect(7, 7, 136, 226, 4)), pal::wood.lo);
  board.draw(inner, 0, 0);
  c.draw(board, 0, 0);
  // The title plate at the top and the page number tag at the bottom.
  Canvas plate(w, h);
  fillShaded(plate, roundRect(30, 2, 90, 17, 5), pal::pink, 1);
  fill(plate, roundRect(34, 4, 82, 1, 0), pal::pink.hi);
  fillShaded(plate, roundRect(56, 222, 38, 15, 5), pal::lemon, 1);
  for (float x : {34.f, 116.f}) fill(plate, circle(x, 10.5f, 1.5f), pal::rose.lo);
  outline(plate, pal::ink);
  c.draw(plate, 0, 0);
  // Stickers in the corners of the board.
  Canvas stickers(w, h);
  fillShaded(stickers, star(16, 28, 6, 2.8f, 5), pal::yellow, 1);
  fillShaded(stickers, heart(134, 28, 10), pal::pink, 1);
  fillShaded(stickers, star(134, 212, 5, 2.3f, 5), pal::mint, 1);
  fillShaded(stickers, heart(16, 212, 9), pal::lilac, 1);
  outline(stickers, pal::ink);
  c.draw(stickers, 0, 0);
  // Washi tape holding the title plate.
  fill(c, polygon({{24, 3}, {33, 0}, {37, 10}, {28, 13}}), rgb(0xbfe6ff, 200));
  fill(c, polygon({{126, 3}, {117, 0}, {113, 10}, {122, 13}}), rgb(0xbfe6ff, 200));
  outline(c, pal::ink);
  sheet.save("Book/page", c);
}

void pin(Sheet& sheet) {
  Canvas c(12, 12);
  fill(c, ellipse(6.5f, 9.5f, 4, 1.6f), rgb(0x4a3656, 60));
  fill(c, stroke(6, 6, 6, 10, 0.6f), pal::silver.lo);
  fillShaded(c, circle(6, 5, 4.2f), pal::orange, 1);
  fill(c, ellipse(4.8f, 3.6f, 1.4f, 1), pal::orange.hi);
  c.set(4, 3, pal::white);
  outline(c, pal::ink);
  sheet.save("Image/pinOrange", c);
}

void chain(Sheet& sheet) {
  Canvas front(6, 9);
  fill(front, cut(roundRect(1, 1, 4, 7, 2), roundRect(2, 2.5f, 2, 4, 1)), pal::silver.base);
  front.set(1, 3, pal::white);
  front.set(4, 5, pal::silver.lo);
  front.set(4, 6, pal::silver.lo);
  outline(front, pal::inkSoft);
  sheet.save("Book/chain", front);
  Canvas side(4, 9);
  fill(side, roundRect(1, 1, 2, 7, 1), pal::silver.base);
  side.set(1, 2, pal::white);
  side.set(2, 6, pal::silver.lo);
  outline(side, pal::inkSoft);
  sheet.save("Book/chain_side", side);
}

void plate(Sheet& sheet) {
  // A clear acrylic charm with a pastel rim and the ring hole at the top; its face frames a 128 px character.
  Canvas c(38, 42);
  fillShaded(c, unite(roundRect(1, 5, 36, 36, 9), circle(19, 5, 4)), {pal::white, rgb(0xfdf8ff), rgb(0xe6dcf5), pal::ink}, 1);
  fill(c, circle(19, 5, 1.6f), {});
  Canvas rim(38, 42);
  fill(rim, cut(roundRect(2, 6, 34, 34, 8), roundRect(3, 7, 32, 32, 7)), pal::pink.hi);
  c.draw(rim, 0, 0);
  c.set(5, 11, pal::white);
  c.set(5, 12, pal::white);
  c.set(6, 10, pal::white);
  outline(c, pal::ink);
  sheet.save("Book/plate", c);
}

void padlock(Sheet& sheet) {
  Canvas c(12, 14);
  fill(c, cut(roundRect(2.5f, 0.5f, 7, 9, 3.5f), roundRect(4, 2, 4, 7, 2)), pal::silver.base);
  fillShaded(c, roundRect(1, 6, 10, 7.5f, 2), pal::yellow, 1);
  fill(c, circle(6, 9, 1.2f), pal::ink);
  c.set(6, 10, pal::ink);
  c.set(6, 11, pal::ink);
  outline(c, pal::ink);
  sheet.save("Book/padlock", c);
}

void medal(Sheet& sheet) {
  Canvas c(24, 30);
  fillShaded(c, polygon({{6, 0}, {11, 0}, {13, 12}, {8, 14}}), pal::blue, 1);
  fillShaded(c, polygon({{18, 0}, {13, 0}, {11, 12}, {16, 14}}), pal::red, 1);
  Canvas coin = coinArt(18, pal::lemon, "");
  c.draw(coin, 3, 11);
  outline(c, pal::ink);
  sheet.save("Book/medal", c);
}

void lockPanel(Sheet& sheet) {
  const int w = 80, h = 30;
  Canvas c(w, h);
  fill(c, roundRect(1, 1, 78, 28, 8), rgb(0x4a3656, 200));
  fill(c, cut(roundRect(1, 1, 78, 28, 8), roundRect(2, 2, 76, 26, 7)), rgb(0xffffff, 120));
  sheet.save("Book/lock_panel", c);
}

void buttons(Sheet& sheet) {
  for (int dir = 0; dir < 2; ++dir) {
    Canvas b = buttonArt(20, 20, pal::lemon, 9);
    Canvas a = iconArt(Icon::Arrow, 12);
    if (dir == 0) a = mirrored(a);
    b.draw(withShadow(a, 1, withAlpha(pal::lemon.lo, 255)), 4, 2);
    sheet.save(dir == 0 ? "Book/arrow_left" : "Book/arrow_right", b);
  }
  Canvas comic = buttonArt(24, 24, pal::mint, 11);
  comic.draw(iconArt(Icon::Comic, 15), 4, 3);
  sheet.save("Book/btn_comic", comic);
}

}  // namespace

void drawBook(Sheet& sheet) {
  page(sheet);
  pin(sheet);
  chain(sheet);
  plate(sheet);
  padlock(sheet);
  medal(sheet);
  lockPanel(sheet);
  buttons(sheet);
}

}  // namespace art
