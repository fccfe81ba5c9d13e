#pragma once
// Content text to JSON. A number beyond a double's range is no syntax error here: it reads as an
// infinity, so the field that meets it fails with the file, the object path and the field named.

#include <nlohmann/json.hpp>
#include <string>

namespace klonkaro {

using Json = nlohmann::json;

class ContentJson {
 public:
  // Throws ContentError naming the file, the line and the column when the text is not JSON.
  static Json Parse(const std::string& text, const std::string& file);
};

}  // namespace klonkaro
