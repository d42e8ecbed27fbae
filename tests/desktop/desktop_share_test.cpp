// Only plain web addresses reach the browser.

#include <gtest/gtest.h>

#include "desktop/desktop_share.h"

namespace gacha::desktop {
namespace {

TEST(DesktopShare, OnlyPlainHttpAndHttpsAddressesAreOpened) {
  const std::pair<const char*, bool> cases[] = {
      {"https://quarnelo.example/apps", true},
      {"http://quarnelo.example/privacy?lang=ja", true},
      {"https://", false},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"https://a.example/ ; rm -rf ~", false},
      {"https://a.example/$(id)`x`", false},
      {"https://a.example/\"x", false},
      {"--help", false},
      {"HTTPS://A.EXAMPLE", true},  // schemes are case-blind
  };
  for (auto [address, safe] : cases) EXPECT_EQ(DesktopShare::isSafeAddress(address), safe) << address;
}

}  // namespace
}  // namespace gacha::desktop
