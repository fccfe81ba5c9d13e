#pragma once
// A tree of keys. Children are owned by their parent and never move, so a child's `parent` stays
// valid as siblings are added; a tree is not copied or moved for the same reason.

#include <memory>
#include <string>
#include <vector>

namespace klonkaro {

class DataContainer {
 public:
  explicit DataContainer(std::string key, DataContainer* parent = nullptr)
      : parent(parent), _key(std::move(key)) {}
  DataContainer(const DataContainer&) = delete;
  DataContainer& operator=(const DataContainer&) = delete;

  // The new child, whose parent is this node.
  DataContainer& Add(std::string key) {
    children.push_back(std::make_unique<DataContainer>(std::move(key), this));
    return *children.back();
  }
  const std::string& key() const { return _key; }

  DataContainer* parent;
  std::vector<std::unique_ptr<DataContainer>> children;

 private:
  std::string _key;
};

}  // namespace klonkaro
