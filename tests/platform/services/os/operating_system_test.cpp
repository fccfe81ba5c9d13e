/*
 * Tests the operating-system service at two levels: the replaceable current instance with its
 * static address checks, and the SDL implementation. A fake goes in through SetCurrent and has to
 * come out again before it is destroyed, because game code reaches the service through that one
 * shared slot. The SDL cases pass a null window where just kind, version, quitting and refused
 * addresses matter; the last case starts SDL video and needs a real window. A refusal is checked
 * twice, by its return value and by the error line it logs.
 */
#include "platform/services/os/operating_system.h"

#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <sstream>

#include "build_settings.h"
#include "platform/core/log.h"
#include "platform/services/os/sdl_operating_system.h"

namespace klonkaro {
namespace {

// Records requests instead of acting on them, so a test can read opened and quit afterwards. Being
// a Phone also sets it apart from the desktop or browser default.
class FakeOs final : public OperatingSystem {
 public:
  PlatformKind kind() const override { return PlatformKind::Phone; }
  std::string version() const override { return "9.9.9"; }
  bool OpenURL(std::string_view url) override {
    opened = std::string(url);
    return true;
  }
  void RequestQuit() override { quit = true; }
  bool quitRequested() const override { return quit; }
  ScreenSize screenSize() const override { return {1080, 2400}; }
  Rect safeArea() const override { return {0, 90, 1080, 2250}; }
  std::string opened;
  bool quit = false;
};

TEST(OperatingSystemTest, GameCodeReachesTheInstalledOneAndTheDefaultComesBack) {
  // Kept from before the swap, so the last check can compare addresses and prove that the same
  // default object is back.
  OperatingSystem& real = OperatingSystem::current();
  FakeOs fake;
  // Null means no replacement was installed; the default itself is not handed back here.
  EXPECT_EQ(OperatingSystem::SetCurrent(&fake), nullptr);
  OperatingSystem::current().OpenURL("https://example.org/review");
  OperatingSystem::current().RequestQuit();
  EXPECT_EQ(fake.opened, "https://example.org/review");
  EXPECT_TRUE(fake.quit);
  EXPECT_EQ(OperatingSystem::current().kind(), PlatformKind::Phone);
  // The fake lives on this test's stack, so it must be uninstalled before the test returns.
  EXPECT_EQ(OperatingSystem::SetCurrent(nullptr), &fake);
  EXPECT_EQ(&OperatingSystem::current(), &real);
}

TEST(OperatingSystemTest, OnlyWebAddressesWithAHostAreOpenable) {
  struct Case {
    const char* url;
    bool ok;
  };
  for (Case c : {Case{"https://example.org", true}, Case{"http://example.org/a?b=c#d", true},
                 Case{"HTTPS://Example.org/", true}, Case{"https://user@example.org", true},
                 Case{"file:///etc/passwd", false}, Case{"javascript:alert(1)", false},
                 Case{"https://", false}, Case{"https:///path", false}, Case{"https://exa mple.org", false},
                 Case{"https://example.org/\n--flag", false}, Case{"ftp://example.org", false},
                 Case{"example.org", false}, Case{"", false}, Case{"https://@example.org", false}}) {
    EXPECT_EQ(OperatingSystem::IsOpenableUrl(c.url), c.ok) << c.url;
  }
}

TEST(OperatingSystemTest, StoreLinksAreTheBuildsStoreSchemeOnly) {
  const std::string store(BuildSettings::kStoreDetailsLink);
  EXPECT_TRUE(OperatingSystem::IsStoreLink(store + "?id=a.b&reviewId=0"));
  const std::string scheme = store.substr(0, store.find(':') + 1);
  for (std::string url : {scheme, scheme + "details?id=a b", std::string("intent://x"),
                          std::string("file:///x"), std::string("javascript:alert(1)"), std::string("")}) {
    EXPECT_FALSE(OperatingSystem::IsStoreLink(url)) << url;
  }
}

TEST(SdlOperatingSystemTest, KindComesFromTheBuildAndUnsafeAddressesAreRefused) {
  SdlOperatingSystem os(nullptr);
#ifdef __EMSCRIPTEN__
  EXPECT_EQ(os.kind(), PlatformKind::Browser);  // node has no touch
#else
  EXPECT_EQ(os.kind(), PlatformKind::Desktop);
#endif
  // A second object, because PlayAsPhone changes the kind and the checks below still need os with
  // its own.
  SdlOperatingSystem phone(nullptr);
  phone.PlayAsPhone();
  EXPECT_EQ(phone.kind(), PlatformKind::Phone);
  LogCapture log;
  EXPECT_FALSE(os.OpenURL("file:///etc/passwd"));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "OpenURL: refused 'file:///etc/passwd'"));
  if (os.kind() != PlatformKind::Phone) {
    const std::string storeLink = std::string(BuildSettings::kStoreDetailsLink) + "?id=x";
    EXPECT_FALSE(os.OpenURL(storeLink)) << "no store app to take it";
    EXPECT_TRUE(log.Contains(LogLevel::Error, "OpenURL: refused '" + storeLink + "'"));
  }
  EXPECT_FALSE(os.quitRequested());
  os.RequestQuit();
  EXPECT_TRUE(os.quitRequested());
}

TEST(SdlOperatingSystemTest, VersionIsTheProjectVersion) {
#ifndef KLONKARO_VERSION
  GTEST_SKIP() << "the build does not define KLONKARO_VERSION for klonkaro_services";
#else
  std::ifstream in(std::string(KLONKARO_TEST_DATA) + "/../../CMakeLists.txt");
  ASSERT_TRUE(in);
  std::stringstream text;
  text << in.rdbuf();
  std::smatch m;
  std::string s = text.str();
  // Group 1 is the number alone: "project(klonkaro VERSION 1.2.3" gives "1.2.3". The \s parts also
  // match line breaks, so the call may span lines.
  ASSERT_TRUE(std::regex_search(s, m, std::regex(R"(project\(\s*klonkaro\s+VERSION\s+([0-9.]+))")));
  EXPECT_EQ(SdlOperatingSystem(nullptr).version(), m[1].str());
  EXPECT_EQ(std::string(KLONKARO_VERSION), m[1].str());
#endif
}

#ifndef __EMSCRIPTEN__  // the browser's video needs a page
TEST(SdlOperatingSystemTest, ScreenAndSafeAreaAreTheWholeWindowOnDesktop) {
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
  SDL_Window* window = SDL_CreateWindow("os", 0, 0, 320, 200, SDL_WINDOW_HIDDEN);
  ASSERT_NE(window, nullptr) << SDL_GetError();
  SdlOperatingSystem os(window);
  EXPECT_EQ(os.screenSize(), (ScreenSize{320, 200}));
  EXPECT_EQ(os.safeArea(), (Rect{0, 0, 320, 200}));
  // The window is taken away before it is destroyed, so os never holds a dead pointer.
  os.SetWindow(nullptr);
  ScreenSize display = os.screenSize();  // the display's mode without a window
  EXPECT_GT(display.width, 0);
  EXPECT_GT(display.height, 0);
  SDL_DestroyWindow(window);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  // With video shut down there is neither a window nor a display to ask, and the size falls to
  // zero.
  EXPECT_EQ(os.screenSize(), (ScreenSize{0, 0}));
}
#endif

}  // namespace
}  // namespace klonkaro
