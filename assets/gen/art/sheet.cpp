/*
 * Writes finished pictures as PNG files and keeps them by name for later lookup. A failed write
 * only sets a flag, and an unknown name gives a shared 1x1 canvas.
 */
#include "art.h"

namespace art {

void Sheet::save(const std::string& name, const Canvas& artPicture, int factor) {
  saveFinal(name, factor == 1 ? artPicture : artPicture.scaled(factor));
}

void Sheet::saveFinal(const std::string& name, const Canvas& picture) {
  if (!picture.savePng(dir_ + "/" + name + ".png")) failed_ = true;
  pictures_.insert_or_assign(name, picture);
}

const Canvas& Sheet::get(const std::string& name) const {
  static const Canvas empty(1, 1);
  const auto it = pictures_.find(name);
  return it == pictures_.end() ? empty : it->second;
}

}  // namespace art
