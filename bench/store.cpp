// Saving a store of 500 keys. "tmpfs" is the write alone: on a memory file system the flushes
// cost nothing. "disk" adds the flushes to the device (file and folder fsync). The flush cost is
// the difference between the two.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "platform/store/key_value_store.h"

namespace {

using klonkaro::KeyValueStore;

constexpr int kKeys = 500;

void Fill(KeyValueStore& store) {
  for (int i = 0; i < kKeys; ++i) {
    const std::string key = "level_" + std::to_string(i) + "_best";
    if (i % 3 == 0)
      store.SetInt(key, i * 37);
    else if (i % 3 == 1)
      store.SetFloat(key, static_cast<float>(i) * 0.731f);
    else
      store.SetString(key, "fighter-" + std::to_string(i * 7919));
  }
}

void SaveIn(benchmark::State& state, const std::string& parent) {
  std::string pattern = (std::filesystem::path(parent) / "klonkaro-bench-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) {
    state.SkipWithError("cannot create a folder");
    return;
  }
  const std::filesystem::path folder = pattern;
  {
    KeyValueStore store = KeyValueStore::Open((folder / "prefs.json").string());
    Fill(store);
    int round = 0;
    for (auto _ : state) {
      store.SetInt("level_0_best", ++round);  // a change, so Save writes
      if (!store.Save()) {
        state.SkipWithError("save failed");
        break;
      }
    }
    std::error_code error;
    state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(folder / "prefs.json", error));
  }
  std::filesystem::remove_all(folder);
}

BENCHMARK_CAPTURE(SaveIn, tmpfs_write, std::string("/dev/shm"))->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(SaveIn, disk_write_and_fsync, std::filesystem::temp_directory_path().string())
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
