// Icon ads over real web requests (libcurl) against a small HTTP server this test starts on 127.0.0.1: a
// good list (its short line skipped) shows a downloaded picture and its label; a picture that is not a PNG
// falls back to the default one; a server that is down leaves the icon as it was. Never the internet.

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <thread>

#include "desktop/curl_web.h"
#include "engine/resources/folder_resources.h"
#include "platform/render.h"
#include "platform/ui.h"
#include "services/icon_ad_manager.h"
#include "support/test_driver.h"

namespace gacha {
namespace {

// Answers GETs by path (the query is ignored) from a table; anything else is a 404.
class LocalHttpServer {
 public:
  // Once listen has succeeded the kernel queues connections, so a request may arrive before the
  // thread reaches accept. The thread starts last because it reads listener_ and pages_.
  explicit LocalHttpServer(std::map<std::string, std::string> pages) : pages_(std::move(pages)) {
    listener_ = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the kernel pick a free port, so tests running side by side do not collide;
    // getsockname below reads back which one it was.
    address.sin_port = 0;
    bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address);
    listen(listener_, 8);
    socklen_t size = sizeof address;
    getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &size);
    port_ = ntohs(address.sin_port);
    thread_ = std::thread([this] { serve(); });
  }
  ~LocalHttpServer() {
    stopping_ = true;
    // Wakes a thread blocked in accept, which then fails and ends serve; without it the join could
    // wait forever.
    shutdown(listener_, SHUT_RDWR);
    close(listener_);
    thread_.join();
  }
  std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }

 private:
  // Serves one client at a time: a single read, one answer, then the connection is closed. Only
  // the request's first line matters, so headers beyond the buffer are not waited for.
  void serve() {
    while (!stopping_) {
      const int client = accept(listener_, nullptr, nullptr);
      if (client < 0) return;
      char buffer[4096];
      const ssize_t n = recv(client, buffer, sizeof buffer, 0);
      const std::string request(buffer, n > 0 ? static_cast<std::size_t>(n) : 0);
      // "GET /path?query HTTP/1.1": the path alone.
      std::string path = request.size() > 4 ? request.substr(4, request.find(' ', 4) - 4) : std::string();
      // "GET /a.png?x=1 HTTP/1.1" gave "/a.png?x=1" above and becomes "/a.png" here. Without a '?'
      // find returns npos and the path stays whole.
      path = path.substr(0, path.find('?'));
      const auto page = pages_.find(path);
      std::ostringstream answer;
      if (page == pages_.end())
        answer << "HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
      else
        answer << "HTTP/1.1 200 OK\r\nContent-Length: " << page->second.size() << "\r\nConnection: close\r\n\r\n"
               << page->second;
      const std::string bytes = answer.str();
      // With MSG_NOSIGNAL a client that has already hung up causes a failed send, not a SIGPIPE
      // that would end the test process.
      send(client, bytes.data(), bytes.size(), MSG_NOSIGNAL);
      close(client);
    }
  }
  // Needs no lock: filled before the thread starts and only read afterwards.
  std::map<std::string, std::string> pages_;
  int listener_ = -1;
  int port_ = 0;
  std::atomic<bool> stopping_{false};
  std::thread thread_;
};

// A file that cannot be opened gives an empty string, not an error.
std::string fileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

struct IconAdsTest : ::testing::Test {
  IconAdsTest() : resources(GACHA_ASSET_DIR) {
    Platform& p = driver.scene->platform();
    p.resources = &resources;
    p.web = &web;
  }
  // Builds an icon with its picture and label and points a manager at them; call it before
  // driver.begin(). The starting sprite is what the tests compare with to see whether anything
  // changed.
  template <class Manager>
  Manager& icon(const std::string& list) {
    GameObject& o = driver.scene->create("iconAD");
    o.layer = kLayerUi;
    auto& picture = o.addComponent<Picture>();
    picture.sprite = "Ads/icon_default";
    picture.width = picture.height = 80;
    auto& label = driver.scene->create("iconADText").addComponent<Label>();
    auto& m = o.addComponent<Manager>();
    m.iconImage = &picture;
    m.iconText = &label;
    m.defaultImage = "Ads/white";
    // The two managers name their list address differently, so the branch is chosen at compile
    // time: a plain `if` would need both members in each type.
    if constexpr (std::is_same_v<Manager, IconAdManager2>)
      m.Android_textURL = list;
    else
      m.textURL = list;
    return m;
  }
  /// Frames, with real time passing for the requests, until `ready` or twenty seconds (a bound for a
  /// loaded machine, not a goal).
  template <class F>
  void runUntil(F ready) {
    // Measured on the real clock, because the requests use real sockets however many frames the
    // driver runs.
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!ready() && std::chrono::steady_clock::now() < end) {
      driver.frames(1);
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
  }

  // The platform holds pointers to `resources` and `web`. Members are destroyed in reverse order,
  // so `driver`, declared last, goes before what it points to.
  FolderResources resources;
  desktop::CurlWeb web{10};
  test::TestDriver driver;
};

TEST_F(IconAdsTest, AGoodListShowsADownloadedPictureAndItsLabelAndABadPictureFallsBack) {
  const std::string png = fileBytes(std::string(GACHA_ASSET_DIR) + "/Ads/icon_default.png");
  LocalHttpServer pictures({{"/a.png", png}, {"/bad.png", "<html>not a picture</html>"}});
  // The lists name the first server's pictures, so they are served once its port is known.
  LocalHttpServer lists({{"/good.txt", "text,icon,ios,android\nふたつめの#アプリ," + pictures.url("/a.png") +
                                           ",x,https://example.org/a\nshort,line\n"},
                         {"/bad.txt", "text,icon,ios,android\nこわれた," + pictures.url("/bad.png") + ",x,y\n"}});
  IconAdManager& good = icon<IconAdManager>(lists.url("/good.txt"));
  IconAdManager& bad = icon<IconAdManager>(lists.url("/bad.txt"));
  IconAdManager2& bad2 = icon<IconAdManager2>(lists.url("/bad.txt"));
  driver.begin();
  // Both outcomes, a downloaded picture and the fallback, replace the starting sprite, so the wait
  // ends either way and the checks below tell them apart.
  runUntil([&] {
    return good.iconImage->sprite != "Ads/icon_default" && bad.iconImage->sprite != "Ads/icon_default" &&
           bad2.iconImage->sprite != "Ads/icon_default";
  });
  ASSERT_EQ(good.numOfLine, 1) << "the header and the short line are skipped";
  EXPECT_EQ(good.iconNo, 0);
  EXPECT_TRUE(good.iconImage->sprite.starts_with("Downloaded/")) << good.iconImage->sprite;
  EXPECT_TRUE(resources.picture(good.iconImage->sprite)) << "the download is a picture of its own";
  EXPECT_FLOAT_EQ(good.iconImage->width, 80) << "fitted into the icon's place";
  // The '#' in the list's text becomes a line break on the label.
  EXPECT_EQ(good.iconText->text, "ふたつめの\nアプリ");
  EXPECT_FALSE(good.isInvoking("changeIconAD")) << "no change time is set";

  EXPECT_EQ(bad.iconImage->sprite, "Ads/white") << "not a PNG: the default picture";
  EXPECT_TRUE(bad.isInvoking("changeIconAD")) << "tried again later";
  EXPECT_EQ(bad2.iconImage->sprite, "Ads/white");
  EXPECT_FALSE(bad2.isInvoking("changeIconAD")) << "the second icon does not retry";
}

TEST_F(IconAdsTest, AServerThatIsDownChangesNothing) {
  std::string down;
  {
    // Started only to learn a port that was just free; leaving the block closes it, so connecting
    // there should be refused.
    LocalHttpServer gone({});
    down = gone.url("/list.txt");
  }  // closed: nothing listens there any more
  IconAdManager& m = icon<IconAdManager>(down);
  driver.begin();
  // There is no event to wait for when nothing should happen, so frames run for a fixed half
  // second before the checks.
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(500);
  while (std::chrono::steady_clock::now() < end) driver.frames(1);
  EXPECT_EQ(m.numOfLine, -1);
  EXPECT_EQ(m.iconImage->sprite, "Ads/icon_default") << "the icon keeps its own picture";
}

TEST(CurlWebTest, QuittingCallsOffARequestToAServerThatNeverAnswers) {
  // A server that takes the connection and never says a word.
  const int listener = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ASSERT_EQ(bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  // The kernel completes connections from the backlog although accept is never called, so the
  // client connects, sends its request and then waits.
  ASSERT_EQ(listen(listener, 8), 0);
  socklen_t size = sizeof address;
  getsockname(listener, reinterpret_cast<sockaddr*>(&address), &size);
  const std::string url = "http://127.0.0.1:" + std::to_string(ntohs(address.sin_port)) + "/list.txt";

  // The optional lets the test destroy the CurlWeb at a chosen moment, while the request is still
  // under way.
  std::optional<desktop::CurlWeb> web(std::in_place, 10);
  // Shared ownership keeps the request readable after `web` is gone, for the last two checks.
  const std::shared_ptr<WebRequest> request = web->get(url, 1024);
  std::this_thread::sleep_for(std::chrono::milliseconds(300));  // connected, waiting for an answer
  EXPECT_FALSE(request->done());
  const auto before = std::chrono::steady_clock::now();
  web.reset();  // as when the game quits
  const auto quitting = std::chrono::steady_clock::now() - before;
  close(listener);
  // About 9.7 s of the timeout remain after the 300 ms sleep, so finishing within 2 s shows that
  // the request was called off and did not just run out.
  EXPECT_LT(quitting, std::chrono::seconds(2)) << "quitting waited on the request (its timeout is 10 s)";
  EXPECT_TRUE(request->done());
  EXPECT_TRUE(request->failed());
}

// The header is dropped even though it has four fields, as are the blank line and those with three
// or five. The "\r" must not end up in "D", and ",,,", being four empty fields, still counts as a
// record.
TEST(IconList, OnlyLinesOfExactlyFourFieldsAreRecords) {
  const auto list = parseIconList("header,a,b,c\r\nA,B,C,D\r\n\nonly,three,fields\nfive,f,i,e,ld\n,,,\n");
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0], (IconData{"A", "B", "C", "D"}));
  EXPECT_EQ(list[1], (IconData{}));
  std::string many = "h\n";
  // 500 good lines must be cut down to exactly kMaxIconEntries, so a huge list cannot grow the
  // result without bound.
  for (int i = 0; i < 500; ++i) many += "t,u,v,w\n";
  EXPECT_EQ(parseIconList(many).size(), kMaxIconEntries);
}

}  // namespace
}  // namespace gacha
