#pragma once
// Packaged resources read from the built asset folder: "Dots/007" is <folder>/Dots/007.png, "tables/items"
// is <folder>/tables/items.csv (or .txt). Answers are cached, so asking every frame costs a map lookup.
// A missing or unreadable picture is logged once, by name, and then reads as absent.
//
// Pictures can be on their way (the browser brings some after the start): such a picture reads as absent,
// without a word in the log, until `arrived` says its file is in; the first question about it is passed
// on, so whatever brings them can bring that one first.

#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <optional>
#include <string>
#include <string_view>

#include "platform/render.h"

namespace gacha {

class FolderResources final : public Resources {
 public:
  explicit FolderResources(std::filesystem::path folder);
  ~FolderResources() override;
  FolderResources(const FolderResources&) = delete;
  FolderResources& operator=(const FolderResources&) = delete;

  std::optional<std::string> text(std::string_view path) const override;
  std::optional<PictureInfo> picture(std::string_view path) const override;
  /// Writes the picture into a folder of this run's own (made on first use in the system's temporary
  /// folder, 0700, removed with these resources), named "Downloaded/<n>".
  std::optional<std::string> keepDownloadedPicture(std::string_view png, int maxSide) override;

  /// Pictures not in the folder yet that will be; `wanted` hears of the first question about each.
  void expectPictures(std::set<std::string, std::less<>> paths, std::function<void(const std::string&)> wanted);
  /// The file of an expected picture is in the folder now (or should be looked for again): the next
  /// question reads the folder, and asks `wanted` again while the file is still not there.
  void arrived(std::string_view path);

  /// The PNG file of a picture's resource path, whether it exists or not; empty for a path that would
  /// leave the folder ("../x", "/etc/x").
  std::filesystem::path picturePath(std::string_view path) const;
  const std::filesystem::path& folder() const { return folder_; }

  /// Width and height from a PNG file's header, without decoding it; nothing when it is not a PNG.
  static std::optional<PictureInfo> readPngSize(const std::filesystem::path& file);

 private:
  std::filesystem::path resolve(std::string_view path, std::string_view extension) const;

  std::filesystem::path folder_;
  std::filesystem::path downloads_;  // empty until the first downloaded picture
  int downloaded_ = 0;
  mutable std::map<std::string, std::optional<std::string>, std::less<>> texts_;
  mutable std::map<std::string, std::optional<PictureInfo>, std::less<>> pictures_;
  std::set<std::string, std::less<>> expected_;
  std::function<void(const std::string&)> wanted_;
};

/// The asset folder of a running executable: `executableDir`/assets in a build folder; else, when given, the
/// installed one, `installed` taken from `executableDir` ("../share/milnea-gacha" from bin/), so a moved
/// prefix or a DESTDIR still finds it. The build folder's path when neither is there.
std::filesystem::path assetFolderBeside(const std::filesystem::path& executableDir,
                                        const std::filesystem::path& installed = {});

}  // namespace gacha
