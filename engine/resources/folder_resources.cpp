/*
 * Serves text and picture sizes by relative name from an asset folder, plus pictures downloaded
 * during the run, which live in a temporary folder of their own. Names pass through resolve(),
 * which gives an empty path for a refused one. Answers, including failures, are remembered, so a
 * name costs disk access and a warning once. For pictures, arrived() drops the remembered answer;
 * expectPictures() names those whose absence leads to a request instead of a warning.
 */
#include "engine/resources/folder_resources.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <fstream>
#include <sstream>

#include <stdlib.h>

#include "platform/log.h"

namespace gacha {
namespace {

// Text assets bigger than this are not game data; refusing them keeps a stray file from eating memory.
constexpr std::uintmax_t kMaxTextBytes = 16u << 20;

// Resource paths are relative names inside the folder; anything that could climb out is refused.
bool isSafeResourcePath(std::string_view path) {
  if (path.empty() || path.front() == '/' || path.find('\\') != std::string_view::npos ||
      path.find('\0') != std::string_view::npos)
    return false;
  std::size_t start = 0;
  // The bound includes path.size() so that a trailing slash is caught: for "a/" the second round
  // starts at 2, finds an empty part and refuses the name.
  while (start <= path.size()) {
    const std::size_t slash = path.find('/', start);
    const std::string_view part = path.substr(start, slash == std::string_view::npos ? path.npos : slash - start);
    if (part.empty() || part == "." || part == "..") return false;
    if (slash == std::string_view::npos) break;
    start = slash + 1;
  }
  return true;
}

std::uint32_t bigEndian32(const unsigned char* p) {
  // The bytes are widened before shifting, since a high byte shifted by 24 would not fit a signed
  // int. Bytes 0, 0, 2, 128 give 2 * 256 + 128 = 640.
  return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
}

}  // namespace

// The resource folder of downloaded pictures.
constexpr std::string_view kDownloaded = "Downloaded/";

FolderResources::FolderResources(std::filesystem::path folder) : folder_(std::move(folder)) {}

FolderResources::~FolderResources() {
  std::error_code ec;
  // The error_code overload keeps a failed removal from throwing out of the destructor. The name
  // is empty if no picture was ever kept.
  if (!downloads_.empty()) std::filesystem::remove_all(downloads_, ec);
}

std::optional<std::string> FolderResources::keepDownloadedPicture(std::string_view png, int maxSide) {
  const std::optional<PictureInfo> size = pngHeaderSize(png);
  // Only the header is examined here, before anything is created on disk; the pixel data is not
  // decoded.
  if (!size || size->width > maxSide || size->height > maxSide) return std::nullopt;
  if (downloads_.empty()) {
    std::string pattern = (std::filesystem::temp_directory_path() / "gacha-downloads-XXXXXX").string();
    if (!mkdtemp(pattern.data())) {
      log::warning("downloaded pictures cannot be kept: no temporary folder");
      return std::nullopt;
    }
    // mkdtemp has replaced the X's in place, so the pattern now holds the real folder name. Later
    // pictures reuse it.
    downloads_ = pattern;
  }
  // The counter moves on even if the write fails, so a name is not handed out twice. The first
  // picture is stored as "1.png" and known as "Downloaded/1".
  const std::string name = std::to_string(++downloaded_);
  std::ofstream out(downloads_ / (name + ".png"), std::ios::binary);
  out.write(png.data(), static_cast<std::streamsize>(png.size()));
  if (!out) return std::nullopt;
  const std::string path = std::string(kDownloaded) + name;
  // Recording the size now lets picture() answer for this name without opening the file.
  pictures_[path] = size;
  return path;
}

std::filesystem::path FolderResources::resolve(std::string_view path, std::string_view extension) const {
  if (!isSafeResourcePath(path)) return {};
  if (path.starts_with(kDownloaded)) {
    if (downloads_.empty()) return {};
    std::filesystem::path file = downloads_ / std::string(path.substr(kDownloaded.size()));
    // Appended rather than replaced, so a dot in the name survives: "1.5" becomes "1.5.png".
    file += std::string(extension);
    return file;
  }
  std::filesystem::path file = folder_ / std::filesystem::path(std::string(path));
  file += std::string(extension);
  return file;
}

std::filesystem::path FolderResources::picturePath(std::string_view path) const { return resolve(path, ".png"); }

std::optional<std::string> FolderResources::text(std::string_view path) const {
  if (auto it = texts_.find(path); it != texts_.end()) return it->second;
  std::optional<std::string> found;
  // The order matters: when both files exist, the .csv one wins.
  for (const char* extension : {".csv", ".txt"}) {
    const auto file = resolve(path, extension);
    std::error_code ec;
    if (file.empty() || !std::filesystem::is_regular_file(file, ec)) continue;
    // Ends the search rather than trying the next extension, so an oversized .csv is reported
    // missing even with a .txt beside it.
    if (std::filesystem::file_size(file, ec) > kMaxTextBytes || ec) break;
    std::ifstream in(file, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    if (in.bad()) break;
    found = bytes.str();
    break;
  }
  if (!found) log::warning("missing text asset \"" + std::string(path) + "\" in " + folder_.string());
  // A miss is stored too, so a file added later under this name stays unseen by this object.
  texts_.emplace(std::string(path), found);
  return found;
}

void FolderResources::expectPictures(std::set<std::string, std::less<>> paths,
                                     std::function<void(const std::string&)> wanted) {
  expected_ = std::move(paths);
  wanted_ = std::move(wanted);
}

void FolderResources::arrived(std::string_view path) {
  // The next picture() call then looks at the disk again; if an expected file is still absent, it
  // is requested once more.
  if (auto it = pictures_.find(path); it != pictures_.end()) pictures_.erase(it);
}

std::optional<PictureInfo> FolderResources::picture(std::string_view path) const {
  if (auto it = pictures_.find(path); it != pictures_.end()) return it->second;
  std::optional<PictureInfo> info;
  const auto file = picturePath(path);
  std::error_code exists;
  // An expected picture that is absent yields no size for now. That empty answer is remembered
  // below, so repeated calls do not repeat the request.
  if (!file.empty() && expected_.count(path) && !std::filesystem::is_regular_file(file, exists)) {
    if (wanted_) wanted_(std::string(path));
  } else if (file.empty()) {
    log::warning("refused picture path \"" + std::string(path) + "\": it must name a file inside the asset folder");
  } else {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec))
      log::warning("missing picture \"" + std::string(path) + "\" (no " + file.string() + ")");
    else if (!(info = readPngSize(file)))
      log::warning("picture \"" + std::string(path) + "\" is not a readable PNG: " + file.string());
  }
  pictures_.emplace(std::string(path), info);
  return info;
}

std::optional<PictureInfo> FolderResources::readPngSize(const std::filesystem::path& file) {
  std::array<char, 24> head{};
  std::ifstream in(file, std::ios::binary);
  // A file shorter than 24 bytes fails this read and counts as unreadable.
  if (!in.read(head.data(), head.size())) return std::nullopt;
  return pngHeaderSize(std::string_view(head.data(), head.size()));
}

std::optional<PictureInfo> pngHeaderSize(std::string_view bytes) {
  // Signature (8 bytes), then the IHDR chunk: length (4), "IHDR" (4), width (4), height (4), big-endian.
  static constexpr std::array<unsigned char, 8> kSignature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  // The height ends at byte 8 + 4 + 4 + 4 + 4 = 24, so nothing past that is needed.
  if (bytes.size() < 24) return std::nullopt;
  std::array<unsigned char, 24> head{};
  std::copy_n(bytes.begin(), head.size(), reinterpret_cast<char*>(head.data()));
  if (!std::equal(kSignature.begin(), kSignature.end(), head.begin())) return std::nullopt;
  if (head[12] != 'I' || head[13] != 'H' || head[14] != 'D' || head[15] != 'R') return std::nullopt;
  const std::uint32_t w = bigEndian32(&head[16]), h = bigEndian32(&head[20]);
  // PNG allows up to 2^31 - 1; no picture of ours comes near 16384, so larger is a damaged header.
  if (w == 0 || h == 0 || w > 16384 || h > 16384) return std::nullopt;
  return PictureInfo{static_cast<int>(w), static_cast<int>(h)};
}

std::filesystem::path assetFolderBeside(const std::filesystem::path& executableDir,
                                        const std::filesystem::path& installed) {
  std::error_code ec;
  const std::filesystem::path built = executableDir / "assets";
  // A folder beside the executable wins over the installed one. If neither exists, the result is
  // still that first path, so callers may get a folder that is not there.
  if (installed.empty() || std::filesystem::is_directory(built, ec)) return built;
  // From "/opt/game/bin", an installed path of "../share/game" becomes "/opt/game/share/game"; an
  // absolute one replaces the executable's folder altogether.
  const std::filesystem::path placed = (executableDir / installed).lexically_normal();
  return std::filesystem::is_directory(placed, ec) ? placed : built;
}

}  // namespace gacha
