// Every shipped scene, template and resource reads without a ContentError: unknown fields, bad
// references and numbers where an enum wants its name all fail here first.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/engine/content.h"
#include "platform/engine/world.h"

namespace klonkaro {
namespace {

TEST(ShippedContentTest, EverySceneTemplateAndResourceReads) {
  namespace fs = std::filesystem;
  const fs::path assets = fs::path(KLONKARO_TEST_DATA) / ".." / ".." / "assets";
  std::vector<std::string> names;
  for (const char* folder : {"scenes", "templates", "resources"})
    for (const auto& e : fs::recursive_directory_iterator(assets / folder))
      if (e.is_regular_file() && e.path().extension() == ".json")
        names.push_back(fs::relative(e.path(), assets).replace_extension().generic_string());
  ASSERT_GT(names.size(), 10u);

  World world;
  Content& content = world.Service<Content>();
  content.SetAssetsFolder(assets.string());
  for (const std::string& name : names) {
    try {
      content.Template(name);
    } catch (const ContentError& e) {
      ADD_FAILURE() << e.what();
    }
  }
}

}  // namespace
}  // namespace klonkaro
