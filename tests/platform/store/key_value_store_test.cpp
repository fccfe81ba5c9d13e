// Desktop: the file backend (the browser build has its own test).
#ifndef __EMSCRIPTEN__
#include "platform/store/key_value_store.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/log.h"
#include "platform/store/file_store_backend.h"

namespace klonkaro {
namespace {

namespace fs = std::filesystem;

// Binary mode keeps each byte as it is, so results can be compared exactly with planted text. A
// file that cannot be opened reads as an empty string.
std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The temporary stream closes at the end of the statement, so the text is in the file before a
// store opens it. An existing file is replaced.
void WriteFile(const fs::path& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

// Exposes the bit pattern, since == takes -0.0f for 0.0f: as bits they are 0x80000000 and 0.
std::uint32_t Bits(float value) {
  std::uint32_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  return bits;
}

// Gives each test its own folder, so lock files, temporaries and set-aside copies of one test
// cannot reach another.
class KeyValueStoreTest : public ::testing::Test {
 protected:
  void SetUp() override { dir_ = MakeTempDir(testing::TempDir()); }
  void TearDown() override { fs::remove_all(dir_); }

  static std::string MakeTempDir(const std::string& parent) {
    // mkdtemp overwrites the six X's in place and creates the folder, so the pattern has to be a
    // writable string.
    std::string pattern = (fs::path(parent) / "klonkaro-store-XXXXXX").string();
    return mkdtemp(pattern.data());
  }

  // Every file but the store's lock file, sorted.
  std::vector<fs::path> FilesIn(const fs::path& dir) const {
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(dir))
      if (entry.path().extension() != ".lock") files.push_back(entry.path());
    // Directory order is unspecified; sorting makes indexes and whole-list comparisons dependable.
    std::sort(files.begin(), files.end());
    return files;
  }

  // The lock, the temporaries and the set-aside copies all have names that begin with this path,
  // which the checks below rely on.
  std::string Path() const { return dir_ + "/prefs.json"; }

  std::string dir_;
};

TEST_F(KeyValueStoreTest, EachTypeRoundTripsExactly) {
  // Values that lose something if written carelessly: the sign of zero, fractions with no exact
  // binary form, the limits, the smallest denormal and the infinities. 16777217 is 2^24 + 1, which
  // a float cannot hold, so the literal is already 16777216.
  const std::vector<float> floats = {0.1f,
                                     -0.0f,
                                     1.0f / 3.0f,
                                     std::numeric_limits<float>::max(),
                                     std::numeric_limits<float>::min(),
                                     std::numeric_limits<float>::denorm_min(),
                                     std::numeric_limits<float>::infinity(),
                                     -std::numeric_limits<float>::infinity(),
                                     16777217.0f};
  const std::vector<std::int32_t> ints = {0, -1, std::numeric_limits<std::int32_t>::min(),
                                          std::numeric_limits<std::int32_t>::max()};
  // Covers UTF-8 and characters that JSON must escape. The last string passes its length of 10,
  // because without it the text would end at the nul, after three characters.
  const std::vector<std::string> strings = {"",
                                            "Ann",
                                            "h\xC3\xA9llo \xE2\x9C\x93",
                                            "quote \" back\\slash",
                                            "line\nbreak\ttab",
                                            std::string("nul\0inside", 10)};
  {
    // The inner scope ends this store before the file is reopened. While it lived, the second one
    // would count as another copy and log a line, and the empty-log check would fail.
    KeyValueStore store = KeyValueStore::Open(Path());
    for (std::size_t i = 0; i < floats.size(); ++i) store.SetFloat("f" + std::to_string(i), floats[i]);
    store.SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
    for (std::size_t i = 0; i < ints.size(); ++i) store.SetInt("i" + std::to_string(i), ints[i]);
    for (std::size_t i = 0; i < strings.size(); ++i) store.SetString("s" + std::to_string(i), strings[i]);
    store.SetString("key with spaces and \xC3\xBC", "x");
    ASSERT_TRUE(store.Save());
  }
  LogCapture log;
  const KeyValueStore store = KeyValueStore::Open(Path());
  EXPECT_TRUE(log.lines().empty());
  for (std::size_t i = 0; i < floats.size(); ++i)
    EXPECT_EQ(Bits(store.GetFloat("f" + std::to_string(i))), Bits(floats[i])) << floats[i];
  // NaN differs from everything, itself included, and its bits are not compared; it just has to
  // come back as NaN.
  EXPECT_TRUE(std::isnan(store.GetFloat("nan")));
  for (std::size_t i = 0; i < ints.size(); ++i) EXPECT_EQ(store.GetInt("i" + std::to_string(i)), ints[i]);
  for (std::size_t i = 0; i < strings.size(); ++i)
    EXPECT_EQ(store.GetString("s" + std::to_string(i)), strings[i]);
  EXPECT_EQ(store.GetString("key with spaces and \xC3\xBC"), "x");
}

TEST_F(KeyValueStoreTest, AKeyHoldsOneTypeAndOthersReadAsFallback) {
  {
    KeyValueStore store = KeyValueStore::Open(Path());
    EXPECT_EQ(store.GetInt("missing", 7), 7);
    EXPECT_EQ(store.GetString("missing", "none"), "none");
    store.SetInt("a", 1);
    store.SetFloat("a", 2.5f);  // replaces the int
    store.SetString("b", "text");
    store.SetInt("b", 3);  // replaces the string
    store.SetFloat("c", 0.0f);
    store.SetFloat("c", -0.0f);  // equal as floats, yet a different value to keep
    ASSERT_TRUE(store.Save());
  }
  const KeyValueStore store = KeyValueStore::Open(Path());
  // Would give 1 if the int had survived beside the float that replaced it.
  EXPECT_EQ(store.GetInt("a", -1), -1);
  EXPECT_EQ(store.GetFloat("a"), 2.5f);
  EXPECT_EQ(store.GetString("a", "fallback"), "fallback");
  EXPECT_EQ(store.GetInt("b"), 3);
  EXPECT_EQ(store.GetString("b", "fallback"), "fallback");
  // -0.0f == 0.0f, so only the sign bit tells them apart. The fallback is positive, so a missing
  // key fails here too.
  EXPECT_TRUE(std::signbit(store.GetFloat("c", 1.0f)));
  EXPECT_TRUE(store.HasKey("a"));
  EXPECT_FALSE(store.HasKey("A"));
}

TEST_F(KeyValueStoreTest, DeleteKeyAndDeleteAllReachTheFile) {
  {
    KeyValueStore store = KeyValueStore::Open(Path());
    store.SetInt("a", 1);
    store.SetInt("b", 2);
    store.SetString("c", "3");
    // Saves with b present, so the next save has to take it out of a file that already holds it.
    ASSERT_TRUE(store.Save());
    store.DeleteKey("b");
    EXPECT_FALSE(store.HasKey("b"));
    ASSERT_TRUE(store.Save());
  }
  {
    KeyValueStore store = KeyValueStore::Open(Path());
    EXPECT_EQ(store.GetInt("a"), 1);
    EXPECT_FALSE(store.HasKey("b"));
    store.DeleteAll();
    EXPECT_FALSE(store.HasKey("a"));
    EXPECT_FALSE(store.HasKey("c"));
    ASSERT_TRUE(store.Save());
  }
  const KeyValueStore store = KeyValueStore::Open(Path());
  EXPECT_FALSE(store.HasKey("a"));
  EXPECT_FALSE(store.HasKey("c"));
  EXPECT_EQ(FilesIn(dir_), std::vector<fs::path>{Path()});  // no temporary left behind
}

TEST_F(KeyValueStoreTest, UnusableFileIsMovedAsideReportedAndDefaultsUsed) {
  // Unusable as a whole: cut short, empty, not JSON, an array instead of an object, a marker of 2
  // instead of 1, and no marker. The last two hold a well-formed "a" that must still not be read.
  // The length 11 keeps the leading nul in the third text.
  const std::vector<std::string> bad = {
      "{ \"klonkaro-store\": 1, \"ints\": {\"a\": 1",  // cut short
      "",
      std::string("\x00\xFF\xFE garbage", 11),
      "[1, 2]",
      R"({"klonkaro-store": 2, "ints": {"a": 1}})",
      R"({"ints": {"a": 1}})",
  };
  for (const std::string& text : bad) {
    SCOPED_TRACE(text);
    // Starts each text with an empty folder, so the single file found below comes from this round.
    fs::remove_all(dir_);
    fs::create_directory(dir_);
    WriteFile(Path(), text);
    LogCapture log;
    KeyValueStore store = KeyValueStore::Open(Path());
    EXPECT_FALSE(store.HasKey("a"));
    ASSERT_EQ(log.lines().size(), 1u);
    const LogLine& line = log.lines()[0];
    EXPECT_EQ(line.level, LogLevel::Error);
    EXPECT_NE(line.text.find(Path() + " is unusable"), std::string::npos) << line.text;
    EXPECT_NE(line.text.find("moved aside to " + Path() + ".corrupt-"), std::string::npos) << line.text;

    const std::vector<fs::path> files = FilesIn(dir_);
    ASSERT_EQ(files.size(), 1u);
    // rfind with position 0 tests for a prefix: it returns 0 when the name starts that way and
    // npos otherwise.
    EXPECT_EQ(files[0].string().rfind(Path() + ".corrupt-", 0), 0u);
    EXPECT_EQ(ReadFile(files[0]), text);  // kept as it was

    store.SetInt("a", 5);
    ASSERT_TRUE(store.Save());
    // The first store is still open, so this one is a second copy that can read but not save. The
    // log count was checked earlier, so a line from it does no harm.
    EXPECT_EQ(KeyValueStore::Open(Path()).GetInt("a"), 5);
  }
}

// One unusable value loses only its key: the rest is kept, and the text as it was is set aside.
TEST_F(KeyValueStoreTest, UnusableValuesAreDroppedAndNamedTheRestKept) {
  struct Case {
    std::string text;
    std::vector<std::string> named;  // in the error line
  };
  // 2147483648 is one above the largest 32-bit int, -2147483649 one below the smallest, and 1.5 is
  // no integer. In the last text "a" is first an int and then a float, and the int 1 stays. What
  // survives is the same in each case: a, f and s.
  const Case cases[] = {
      {R"({"klonkaro-store": 1, "ints": {"coins": 2147483648, "a": 1}, "floats": {"f": 0.5}, "strings": {"s": "x"}})",
       {"\"coins\" (wrong type or out of range)"}},
      {R"({"klonkaro-store": 1, "ints": {"a": 1, "b": 1.5, "c": -2147483649}, "floats": {"f": 0.5, "g": "lots"},
           "strings": {"s": "x", "t": 5}})",
       {"\"b\"", "\"c\"", "\"g\"", "\"t\""}},
      {R"({"klonkaro-store": 1, "ints": {"a": 1}, "floats": {"f": 0.5, "a": 2}, "strings": {"s": "x"}})",
       {"\"a\" (stored twice, the first kept)"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    fs::remove_all(dir_);
    fs::create_directory(dir_);
    WriteFile(Path(), c.text);
    LogCapture log;
    {
      KeyValueStore store = KeyValueStore::Open(Path());
      EXPECT_EQ(store.GetInt("a"), 1);
      EXPECT_EQ(store.GetFloat("f"), 0.5f);
      EXPECT_EQ(store.GetString("s"), "x");
      EXPECT_EQ(store.values().size(), 3u);
      // One line names every dropped key, however many there are; the second text drops four.
      ASSERT_EQ(log.lines().size(), 1u);
      const std::string& line = log.lines()[0].text;
      EXPECT_NE(line.find(Path() + " has unreadable values"), std::string::npos) << line;
      for (const std::string& name : c.named) EXPECT_NE(line.find(name), std::string::npos) << line;
      EXPECT_NE(line.find("moved aside to " + Path() + ".corrupt-"), std::string::npos) << line;
      // The original file was moved aside, so this save has to put a usable one back in its place
      // though no value was set.
      EXPECT_TRUE(store.Save());  // the kept keys, without the dropped ones
    }
    const std::vector<fs::path> files = FilesIn(dir_);
    ASSERT_EQ(files.size(), 2u);
    // "prefs.json" is a prefix of the copy's name and sorts first, so the copy is at index 1.
    EXPECT_EQ(ReadFile(files[1]), c.text);  // the copy set aside, as it was
    const KeyValueStore reopened = KeyValueStore::Open(Path());
    EXPECT_EQ(reopened.values().size(), 3u);
    EXPECT_EQ(reopened.GetInt("a"), 1);
  }
}

// Two unusable files in quick succession must get different names, or the second move would
// overwrite the first copy.
TEST_F(KeyValueStoreTest, SecondCorruptCopyDoesNotReplaceTheFirst) {
  LogCapture log;
  WriteFile(Path(), "first");
  { KeyValueStore store = KeyValueStore::Open(Path()); }
  WriteFile(Path(), "second");
  { KeyValueStore store = KeyValueStore::Open(Path()); }
  EXPECT_EQ(log.lines().size(), 2u);
  std::vector<std::string> kept;
  for (const fs::path& file : FilesIn(dir_)) kept.push_back(ReadFile(file));
  // Sorted by content, because the order of the copies' names need not be the order in which they
  // were made.
  std::sort(kept.begin(), kept.end());
  EXPECT_EQ(kept, (std::vector<std::string>{"first", "second"}));
}

TEST_F(KeyValueStoreTest, SaveCreatesAMissingFolder) {
  // Two folder levels are missing, so creating just the last one would not be enough.
  const std::string path = dir_ + "/new/data/prefs.json";
  KeyValueStore store = KeyValueStore::Open(path);
  store.SetInt("coins", 3);
  ASSERT_TRUE(store.Save());
  EXPECT_EQ(KeyValueStore::Open(path).GetInt("coins"), 3);
}

// Root can write into read-only folders, so the folder is made unusable by a file in its place.
TEST_F(KeyValueStoreTest, FailedSaveKeepsValuesAndIsRetried) {
  const std::string folder = dir_ + "/profile";
  const std::string path = folder + "/prefs.json";
  WriteFile(folder, "a file where the folder should be");
  LogCapture log;
  KeyValueStore store = KeyValueStore::Open(path);
  // Finding nothing to read is no error, even with a file where the folder belongs; the trouble is
  // reported at the first save.
  EXPECT_TRUE(log.lines().empty());
  store.SetInt("coins", 120);
  store.SetString("name", "Ann");

  // Unsaved changes alone do not count as failing; the status turns with a failed Save and turns
  // back with a good one.
  EXPECT_EQ(store.saveStatus(), KeyValueStore::SaveStatus::Saving);
  EXPECT_FALSE(store.Save());
  EXPECT_TRUE(store.last_save_failed());
  EXPECT_EQ(store.saveStatus(), KeyValueStore::SaveStatus::Failing);
  EXPECT_EQ(store.GetInt("coins"), 120);
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_EQ(log.lines()[0].level, LogLevel::Error);
  EXPECT_NE(log.lines()[0].text.find("saving " + path + " failed"), std::string::npos) << log.lines()[0].text;

  EXPECT_FALSE(store.Save());  // nothing changed, but the values are still unsaved
  // Each failed attempt logs its own line, unlike a store held elsewhere, which speaks once.
  EXPECT_EQ(log.lines().size(), 2u);

  fs::remove(folder);
  fs::create_directory(folder);
  // The same store object recovers by itself once the folder is usable, with no value set again.
  EXPECT_TRUE(store.Save());
  EXPECT_FALSE(store.last_save_failed());
  EXPECT_EQ(store.saveStatus(), KeyValueStore::SaveStatus::Saving);
  const KeyValueStore reopened = KeyValueStore::Open(path);
  EXPECT_EQ(reopened.GetInt("coins"), 120);
  EXPECT_EQ(reopened.GetString("name"), "Ann");
}

// Two copies of the game on one data folder: the first holds it for its life, a second reads
// what is there, says once that it plays without saving, and never writes or moves the file.
TEST_F(KeyValueStoreTest, ASecondCopyOnTheFolderPlaysWithoutSaving) {
  LogCapture log;
  // Held by pointer so that the test can end the first copy midway and let go of its lock.
  auto first = std::make_unique<KeyValueStore>(KeyValueStore::Open(Path()));
  first->SetInt("coins", 7);
  ASSERT_TRUE(first->Save());
  {
    // Opened in the same process, so the lock has to keep out a second store there as well as one
    // in another process.
    KeyValueStore second = KeyValueStore::Open(Path());
    EXPECT_EQ(second.GetInt("coins"), 7);
    ASSERT_EQ(log.lines().size(), 1u);
    const std::string& line = log.lines()[0].text;
    EXPECT_NE(line.find("another copy of the game holds " + Path() + ".lock"), std::string::npos) << line;
    EXPECT_NE(line.find("plays without saving"), std::string::npos) << line;
    EXPECT_EQ(second.saveStatus(), KeyValueStore::SaveStatus::HeldElsewhere);
    EXPECT_EQ(first->saveStatus(), KeyValueStore::SaveStatus::Saving);
    second.SetInt("coins", 99);
    EXPECT_FALSE(second.Save());
    EXPECT_FALSE(second.Save());
    EXPECT_EQ(log.lines().size(), 1u) << "said once";
  }
  // The first copy still saves after the second has come and gone; the 8 read at the end shows
  // that neither 99 nor 100 reached the file.
  first->SetInt("coins", 8);
  EXPECT_TRUE(first->Save());

  // Another process: the lock is the kernel's, held by the process that took it.
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    KeyValueStore store = KeyValueStore::Open(Path());
    store.SetInt("coins", 100);
    // _exit skips destructors and the test framework's shutdown, so the inherited copy of first is
    // not torn down in the child. Exit code 0 means the save was refused, as it should be.
    _exit(store.Save() ? 1 : 0);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
      << "the child saved while the parent held the file";
  // No temporary and no set-aside copy either: copies without the lock leave the folder as they
  // found it.
  EXPECT_EQ(FilesIn(dir_), std::vector<fs::path>{Path()});

  first.reset();  // the lock goes with its holder
  KeyValueStore next = KeyValueStore::Open(Path());
  EXPECT_EQ(next.GetInt("coins"), 8);
  next.SetInt("coins", 9);
  EXPECT_TRUE(next.Save());
}

// A copy killed mid-save leaves its temporary file: the next copy to hold the folder clears it,
// and only it (a copy without the lock may see the holder's own write in flight).
TEST_F(KeyValueStoreTest, TheCopyHoldingTheFolderClearsTemporariesKilledCopiesLeft) {
  // The first name extends this store's own path; the second has the same ending but belongs to
  // other.json, so clearing by the ending alone would be wrong.
  const std::string leftover = Path() + ".tmp-4242-0", other = dir_ + "/other.json.tmp-4242-0";
  WriteFile(leftover, "{\"coins\":");
  WriteFile(other, "{}");
  {
    KeyValueStore first = KeyValueStore::Open(Path());
    EXPECT_FALSE(fs::exists(leftover));
    EXPECT_TRUE(fs::exists(other)) << "another file's temporary is not ours to clear";
    // Put back while first holds the folder, so to the second copy it looks like a write the
    // holder has not finished.
    WriteFile(leftover, "{\"coins\":");
    KeyValueStore second = KeyValueStore::Open(Path());
    EXPECT_TRUE(fs::exists(leftover)) << "cleared by a copy that does not hold the folder";
  }
  // Both earlier copies are gone, so this one gets the lock and with it the duty to clear.
  KeyValueStore next = KeyValueStore::Open(Path());
  EXPECT_FALSE(fs::exists(leftover));
}

// A browser tab learns only after opening that another tab holds the progress: from then on the
// store writes nothing, says so once and reports it.
TEST_F(KeyValueStoreTest, ABackendHeldElsewhereAfterOpeningStopsTheWrites) {
  // Write always succeeds and counts its calls, so a failed Save can come only from the store
  // heeding writeBlocked. The test flips held to play the other tab.
  struct LateLockedBackend final : StoreBackend {
    StoreRead Read() override { return {}; }
    StoreOutcome Write(std::string_view) override {
      ++writes;
      return {true, {}};
    }
    StoreOutcome SetAside() override { return {true, {}}; }
    std::string Describe() const override { return "late"; }
    std::string writeBlocked() const override { return held ? "another tab holds it" : std::string(); }
    bool held = false;
    int writes = 0;
  };
  auto owned = std::make_unique<LateLockedBackend>();
  // Taken before the move: the store owns the backend from then on, and the reference stays good
  // while the store lives.
  LateLockedBackend& backend = *owned;
  LogCapture log;
  KeyValueStore store(std::move(owned));
  store.SetInt("coins", 1);
  ASSERT_TRUE(store.Save());
  backend.held = true;
  // The status follows the backend at once, before any Save has been refused.
  EXPECT_EQ(store.saveStatus(), KeyValueStore::SaveStatus::HeldElsewhere);
  store.SetInt("coins", 2);
  EXPECT_FALSE(store.Save());
  EXPECT_FALSE(store.Save());
  // Still the one write from before the block; the two refused saves never reached the backend.
  EXPECT_EQ(backend.writes, 1);
  ASSERT_EQ(log.lines().size(), 1u) << "said once";
  EXPECT_NE(log.lines()[0].text.find("another tab holds it; this copy plays without saving"),
            std::string::npos)
      << log.lines()[0].text;
  EXPECT_EQ(store.GetInt("coins"), 2);
}

// The state a child saves for counter n; every field can be checked against the counter.
constexpr int kFillerKeys = 50;
// Sets the values but does not save them; the caller must call Save. Everything derives from the
// counter, so a file mixing two saves would contradict itself. HoldsState repeats these formulas
// and must change with them.
void SaveState(KeyValueStore& store, std::int32_t counter) {
  store.SetInt("counter", counter);
  // Unsigned arithmetic wraps modulo 2^32 where signed would be undefined: counter 1 gives
  // 2654435761, and counter 2 gives 5308871522 - 4294967296 = 1013904226.
  store.SetString("check", std::to_string(static_cast<std::uint32_t>(counter) * 2654435761u));
  store.SetFloat("half", static_cast<float>(counter) * 0.5f);
  for (int i = 0; i < kFillerKeys; ++i) store.SetInt("filler" + std::to_string(i), counter + i);
}

::testing::AssertionResult HoldsState(const KeyValueStore& store, std::int32_t counter) {
  // Gathers every mismatch before reporting, so one failure shows how much of the state is off.
  std::ostringstream problems;
  if (store.GetString("check") != std::to_string(static_cast<std::uint32_t>(counter) * 2654435761u))
    problems << " check=" << store.GetString("check");
  if (store.GetFloat("half") != static_cast<float>(counter) * 0.5f)
    problems << " half=" << store.GetFloat("half");
  for (int i = 0; i < kFillerKeys; ++i)
    if (store.GetInt("filler" + std::to_string(i)) != counter + i) problems << " filler" << i;
  if (problems.str().empty()) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "counter " << counter << ":" << problems.str();
}

// A child saves increasing counters until it is killed at a random moment; the file must then hold
// a state the child saved: the last one it reported, or the one it was about to report, and once
// the next copy opens it no temporary file is left beside it.
TEST_F(KeyValueStoreTest, KillAtAnyMomentLeavesALastSavedState) {
  // Page cache contents survive a killed process, so tmpfs loses nothing here and keeps it fast.
  const std::string folder = fs::is_directory("/dev/shm") ? MakeTempDir("/dev/shm") : dir_;
  const std::string path = folder + "/kill.json";
  // The fixed seed repeats the same delays in each run, though where in a save the kill lands
  // still varies.
  std::mt19937 random(20261223);
  std::int32_t known = 0;
  for (int round = 0; round < 1000; ++round) {
    int reports[2];
    ASSERT_EQ(pipe(reports), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      // Each side closes the pipe end it does not use; the parent's half of this matters for its
      // last read loop.
      close(reports[0]);
      KeyValueStore store = KeyValueStore::Open(path);
      // Carries on from the file: with 41 saved, the child starts at 42, and with no file yet it
      // starts at 1.
      for (std::int32_t counter = store.GetInt("counter") + 1;; ++counter) {
        SaveState(store, counter);
        // The child leaves through _exit, as it must not run on into the rest of the test. Codes 2
        // and 3 tell a failed save from a failed report.
        if (!store.Save()) _exit(2);
        // Reported only after Save returns, so a report never runs ahead of the file.
        if (write(reports[1], &counter, sizeof counter) != static_cast<ssize_t>(sizeof counter)) _exit(3);
      }
    }
    // Without this the parent would itself keep the pipe open, and the loop that drains it after
    // the kill would wait forever instead of reaching its end.
    close(reports[1]);
    // The clock starts at the first report: starting a child can take longer than a save.
    std::int32_t reported = known;
    std::int32_t value;
    // Blocks until the first report. If the child ends without one, the read returns 0 and the
    // check below fails.
    const bool started = read(reports[0], &value, sizeof value) == static_cast<ssize_t>(sizeof value);
    if (started) reported = value;
    // Waits 0 to 1499 microseconds, so the kill can fall at different points of a save.
    std::this_thread::sleep_for(std::chrono::microseconds(random() % 1500));
    kill(child, SIGKILL);
    int status = 0;
    // Waiting first makes sure the child is gone, and its lock and pipe end with it, before the
    // reports are drained and the file is opened.
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(started && WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
        << "child ended by itself: " << status;
    while (read(reports[0], &value, sizeof value) == static_cast<ssize_t>(sizeof value)) reported = value;
    close(reports[0]);

    LogCapture log;
    // The log has to stay empty: a line here would mean a damaged file or a lock that outlived its
    // holder.
    const KeyValueStore store = KeyValueStore::Open(path);
    ASSERT_TRUE(log.lines().empty()) << "round " << round << ": " << log.lines()[0].text;
    const std::int32_t counter = store.GetInt("counter");
    // With 7 last reported, the file holds 7 if the kill came before save 8 took effect, and 8 if
    // it came after that but before the report.
    ASSERT_TRUE(counter == reported || counter == reported + 1)
        << "round " << round << ": counter " << counter << ", last reported " << reported;
    if (counter > 0) {
      ASSERT_TRUE(HoldsState(store, counter)) << "round " << round;
    }
    known = counter;
    ASSERT_EQ(FilesIn(folder), std::vector<fs::path>{path}) << "round " << round << ": a temporary left";
  }
  // TearDown removes dir_ but knows nothing of a folder made under /dev/shm.
  if (folder != dir_) fs::remove_all(folder);
  // A round waits for a report and so adds at least 1; a thousand rounds reach 1000 by that alone,
  // and more needs a round with several saves.
  EXPECT_GT(known, 1000);  // some kills landed after several saves of a round, not just the first
}

}  // namespace
}  // namespace klonkaro
#endif  // __EMSCRIPTEN__
