// Pictures and text assets by resource path from an asset folder.

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "desktop_fixture.h"
#include "engine/resources/folder_resources.h"
#include "platform/log.h"

namespace gacha {
namespace {

// Gives each test an empty scratch folder, a FolderResources reading from it, and the log lines
// written meanwhile, so that a test can check both the answer and what was said about it.
class FolderResourcesTest : public ::testing::Test {
 protected:
  FolderResourcesTest() {
    // The sink holds this, so the destructor puts the former one back before lines is destroyed.
    previous = log::setSink([this](log::Level, std::string_view line) { lines.emplace_back(line); });
  }
  ~FolderResourcesTest() override { log::setSink(previous); }
  void write(const std::string& relative, const std::string& bytes) {
    const auto file = folder.path() / relative;
    // Makes the folders on the way, so a test can write "tables/items.csv" into an empty folder.
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << bytes;
  }

  test::ScratchFolder folder;
  // Must stay below folder, whose path it is built from: members are initialised in the order of
  // declaration.
  FolderResources resources{folder.path()};
  std::vector<std::string> lines;
  log::Sink previous;
};

TEST_F(FolderResourcesTest, PictureSizeComesFromThePngHeader) {
  // Width and height differ so that a reader that swapped them would fail.
  test::writePicture(folder.path(), "Dots/007", 96, 112, {1, 2, 3, 255});
  const auto info = resources.picture("Dots/007");
  ASSERT_TRUE(info);
  EXPECT_EQ(info->width, 96);
  EXPECT_EQ(info->height, 112);
  EXPECT_TRUE(lines.empty());
}

// The browser brings some pictures after the start: one asked for before it came is wanted once, reads as
// absent without a word in the log, and reads at its size once it arrived; a picture that is not on its
// way is still a missing one.
TEST_F(FolderResourcesTest, APictureOnItsWayIsWantedOnceAndReadOnceItArrived) {
  std::vector<std::string> wanted;
  // The callback records each request, so a second request for the same path would show up as a
  // second entry.
  resources.expectPictures({"Comic/comic001"}, [&](const std::string& path) { wanted.push_back(path); });
  EXPECT_FALSE(resources.picture("Comic/comic001"));
  EXPECT_FALSE(resources.picture("Comic/comic001"));
  EXPECT_EQ(wanted, std::vector<std::string>{"Comic/comic001"});
  EXPECT_TRUE(lines.empty()) << lines.front();

  test::writePicture(folder.path(), "Comic/comic001", 640, 1800, {1, 2, 3, 255});
  EXPECT_FALSE(resources.picture("Comic/comic001")) << "read again only when told it arrived";
  resources.arrived("Comic/comic001");
  const auto info = resources.picture("Comic/comic001");
  ASSERT_TRUE(info);
  EXPECT_EQ(info->height, 1800);

  // This path was not among the expected ones: it is logged as missing and not asked for, so
  // wanted stays at one entry.
  EXPECT_FALSE(resources.picture("Comic/comic002"));
  EXPECT_EQ(lines.size(), 1u) << "a picture nobody brings is missing";
  EXPECT_EQ(wanted.size(), 1u);
}

TEST_F(FolderResourcesTest, AMissingPictureIsLoggedOnceByName) {
  EXPECT_FALSE(resources.picture("Dots/999"));
  EXPECT_FALSE(resources.picture("Dots/999"));
  ASSERT_EQ(lines.size(), 1u);
  // The quotes are part of the search, so the resource path itself has to be named and not just
  // the file derived from it.
  EXPECT_NE(lines[0].find("\"Dots/999\""), std::string::npos) << lines[0];
  EXPECT_NE(lines[0].find("Dots/999.png"), std::string::npos) << "says where it looked: " << lines[0];
}

TEST_F(FolderResourcesTest, DamagedPicturesAndPathsOutOfTheFolderReadAsMissing) {
  write("Image/broken.png", "not a png at all, just text that is long enough");
  write("secret.png", "");
  // One file that is no PNG, then paths that climb out, are absolute, go through "..", have an
  // empty part or are empty. The six of them must leave exactly six log lines.
  const char* refused[] = {"Image/broken", "../secret", "/etc/passwd", "Image/../secret", "Image//broken", ""};
  for (const char* path : refused) EXPECT_FALSE(resources.picture(path)) << path;
  EXPECT_EQ(lines.size(), std::size(refused));
}

TEST_F(FolderResourcesTest, TextAssetsAreCsvOrTxtAndCached) {
  write("tables/items.csv", "1,犬\n2,猫");
  write("notes/readme.txt", "hello");
  EXPECT_EQ(resources.text("tables/items"), "1,犬\n2,猫");
  EXPECT_EQ(resources.text("notes/readme"), "hello");
  // With the file gone, only a kept copy can answer the next read.
  std::filesystem::remove(folder.path() / "tables/items.csv");
  EXPECT_EQ(resources.text("tables/items"), "1,犬\n2,猫") << "read once, then kept";
  EXPECT_FALSE(resources.text("tables/none"));
}

// The build folder's game keeps its assets beside it; an installed one finds share/milnea-gacha from bin/,
// wherever the prefix was moved.
TEST_F(FolderResourcesTest, TheAssetFolderIsTheBuildOnesElseTheInstalledOne) {
  const auto root = folder.path();
  std::filesystem::create_directories(root / "moved/usr/bin");
  std::filesystem::create_directories(root / "moved/usr/share/milnea-gacha");
  // Paths compare by their text, so the result must have "bin/.." folded away;
  // "moved/usr/bin/../share/milnea-gacha" would not be equal.
  EXPECT_EQ(assetFolderBeside(root / "moved/usr/bin", "../share/milnea-gacha"), root / "moved/usr/share/milnea-gacha");
  // From here both candidates exist, which puts their order to the test.
  std::filesystem::create_directories(root / "moved/usr/bin/assets");
  EXPECT_EQ(assetFolderBeside(root / "moved/usr/bin", "../share/milnea-gacha"), root / "moved/usr/bin/assets")
      << "a build folder's own assets win";
  EXPECT_EQ(assetFolderBeside(root / "nowhere", "../share/milnea-gacha"), root / "nowhere/assets")
      << "neither: the build folder's, which the game names when it is missing";
  EXPECT_EQ(assetFolderBeside(root / "moved/usr/bin"), root / "moved/usr/bin/assets");
}

}  // namespace
}  // namespace gacha
