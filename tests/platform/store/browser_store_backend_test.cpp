/*
 * Runs the key-value store's browser backend under Node, with an in-memory map in place of
 * localStorage. The fixture installs a fresh map before each test. Tests then go through
 * KeyValueStore, or use the test_storage helpers to plant and inspect raw entries behind its back.
 */
#ifdef __EMSCRIPTEN__
#include "platform/store/browser_store_backend.h"

#include <emscripten/emscripten.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/core/log.h"
#include "platform/store/key_value_store.h"

namespace klonkaro {
namespace {

// Node has no local storage: a map stands in, and can be made to refuse writes like a full one.
// clang-format off
EM_JS(void, test_storage_reset, (), {
  var items = new Map();
  globalThis.klonkaroStorageFull = false;
  globalThis.localStorage = {
    getItem: function(k) { return items.has(k) ? items.get(k) : null; },
    setItem: function(k, v) {
      // Throws before the map is touched, so a refused write leaves any older value in place.
      if (globalThis.klonkaroStorageFull) throw new Error("QuotaExceededError");
      items.set(k, String(v));
    },
    removeItem: function(k) { items.delete(k); },
    keys: function() { return Array.from(items.keys()); }
  };
});
EM_JS(void, test_storage_full, (int full), { globalThis.klonkaroStorageFull = !!full; });
// The arguments arrive as addresses in the program's memory and must be turned into JavaScript
// strings first.
EM_JS(void, test_storage_set, (const char* key, const char* value), {
  localStorage.setItem(UTF8ToString(key), UTF8ToString(value));
});
// Compares with null, so a key holding an empty string still counts as present.
EM_JS(int, test_storage_has, (const char* key), {
  return localStorage.getItem(UTF8ToString(key)) !== null;
});
EM_JS(int, test_storage_count, (), { return localStorage.keys().length; });
// 1 when exactly one key starts with `prefix` and holds `value`.
EM_JS(int, test_storage_one_with_prefix, (const char* prefix, const char* value), {
  var p = UTF8ToString(prefix);
  var found = localStorage.keys().filter(function(k) { return k.startsWith(p); });
  return found.length == 1 && localStorage.getItem(found[0]) === UTF8ToString(value);
});
// clang-format on

constexpr const char* kKey = "klonkaro/prefs";

class BrowserStoreBackendTest : public ::testing::Test {
 protected:
  // Also clears the full flag, so a test that stops early cannot make the next one's writes fail.
  void SetUp() override { test_storage_reset(); }
};

TEST_F(BrowserStoreBackendTest, SavesThroughTheSwapKeyAndLoadsBack) {
  {
    KeyValueStore store = KeyValueStore::Open(kKey);
    store.SetInt("coins", 120);
    store.SetFloat("volume", 0.1f);
    store.SetString("name", "h\xC3\xA9llo");
    ASSERT_TRUE(store.Save());
  }
  EXPECT_TRUE(test_storage_has(kKey));
  // The swap key must be gone once a save completes, leaving one entry in all.
  EXPECT_FALSE(test_storage_has("klonkaro/prefs.new"));
  EXPECT_EQ(test_storage_count(), 1);
  const KeyValueStore store = KeyValueStore::Open(kKey);
  EXPECT_EQ(store.GetInt("coins"), 120);
  EXPECT_EQ(store.GetFloat("volume"), 0.1f);
  EXPECT_EQ(store.GetString("name"), "h\xC3\xA9llo");
}

TEST_F(BrowserStoreBackendTest, InterruptedFirstSaveIsFoundUnderTheSwapKey) {
  // Plants the swap key alone, as if the page had closed before the main key was written.
  test_storage_set("klonkaro/prefs.new", R"({"klonkaro-store": 1, "ints": {"coins": 7}})");
  EXPECT_EQ(KeyValueStore::Open(kKey).GetInt("coins"), 7);
}

TEST_F(BrowserStoreBackendTest, ValueThatDoesNotParseGoesAsideWithAnError) {
  test_storage_set(kKey, "{ cut sho");
  LogCapture log;
  KeyValueStore store = KeyValueStore::Open(kKey);
  EXPECT_FALSE(store.HasKey("coins"));
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_EQ(log.lines()[0].level, LogLevel::Error);
  EXPECT_NE(log.lines()[0].text.find("moved aside to local storage \"klonkaro/prefs.corrupt-"),
            std::string::npos)
      << log.lines()[0].text;
  EXPECT_FALSE(test_storage_has(kKey));
  EXPECT_TRUE(test_storage_one_with_prefix("klonkaro/prefs.corrupt-", "{ cut sho"));
}

TEST_F(BrowserStoreBackendTest, RefusedWriteKeepsValuesAndIsRetried) {
  KeyValueStore store = KeyValueStore::Open(kKey);
  store.SetInt("coins", 5);
  test_storage_full(1);
  LogCapture log;
  EXPECT_FALSE(store.Save());
  EXPECT_TRUE(store.last_save_failed());
  EXPECT_EQ(log.lines().size(), 1u);
  // Neither the main key nor the swap key may remain; the 5 lives on in the store's memory.
  EXPECT_EQ(test_storage_count(), 0);
  test_storage_full(0);
  // Nothing was set since the failure, so the store has to remember that its values are still
  // unsaved.
  EXPECT_TRUE(store.Save());
  EXPECT_EQ(KeyValueStore::Open(kKey).GetInt("coins"), 5);
}

}  // namespace
}  // namespace klonkaro
#endif  // __EMSCRIPTEN__
