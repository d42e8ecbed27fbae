#pragma once
// Resources held in memory: text assets by path, and pictures that exist at a given size.

#include <map>
#include <string>

#include "platform/render.h"

namespace gacha::test {

class FakeResources final : public Resources {
 public:
  std::map<std::string, std::string, std::less<>> texts;
  std::map<std::string, PictureInfo, std::less<>> pictures;

  std::optional<std::string> text(std::string_view path) const override {
    auto it = texts.find(path);
    return it == texts.end() ? std::nullopt : std::optional<std::string>(it->second);
  }
  std::optional<PictureInfo> picture(std::string_view path) const override {
    auto it = pictures.find(path);
    return it == pictures.end() ? std::nullopt : std::optional<PictureInfo>(it->second);
  }

  /// Minimal valid tables: `items` items of series 1, one series, one story page.
  void smallTables(int items = 15) {
    std::string t = "itemNo,seriesNo,pic,name,desc,rare,posX,posY,gapX,gapY,prev,next,share";
    for (int i = 1; i <= items; ++i) t += "\n" + std::to_string(i) + ",1,p,item" + std::to_string(i) + ",d,,0,0,0,0,0,0,10";
    texts["tables/items"] = t;
    texts["tables/series"] = "no,j,e,dir,m,mm,t,b\n1,ミルネア,Milnea,Series01,m,mm,t,b";
    texts["tables/scenario"] = "no,date,text,fonts\n1,はじまりの日,おはなし,20";
  }
};

}  // namespace gacha::test
