#include "platform/engine/content_json.h"

#include <limits>
#include <variant>
#include <vector>

#include "platform/engine/reflect_context.h"

namespace klonkaro {
namespace {

constexpr int kNumberOverflow = 406;  // nlohmann's out_of_range id for a number beyond a double

using Step = std::variant<std::string, size_t>;  // an object's key or an array's index
using DomParser = nlohmann::detail::json_sax_dom_parser<Json>;

// Builds the tree like Json::parse while following where in it the parser is, so a failure can
// say which value failed.
class TrackingParser final : public DomParser {
 public:
  explicit TrackingParser(Json& root) : DomParser(root, false) {}

  bool null() { return Element(), DomParser::null(); }
  bool boolean(bool v) { return Element(), DomParser::boolean(v); }
  bool number_integer(Json::number_integer_t v) { return Element(), DomParser::number_integer(v); }
  bool number_unsigned(Json::number_unsigned_t v) { return Element(), DomParser::number_unsigned(v); }
  bool number_float(Json::number_float_t v, const std::string& s) {
    return Element(), DomParser::number_float(v, s);
  }
  bool string(std::string& v) { return Element(), DomParser::string(v); }
  bool binary(Json::binary_t& v) { return Element(), DomParser::binary(v); }
  bool start_object(size_t n) {
    Element();
    frames_.push_back({false, 0, {}});
    return DomParser::start_object(n);
  }
  bool key(std::string& k) {
    frames_.back().key = k;
    return DomParser::key(k);
  }
  bool end_object() {
    frames_.pop_back();
    return DomParser::end_object();
  }
  bool start_array(size_t n) {
    Element();
    frames_.push_back({true, 0, {}});
    return DomParser::start_array(n);
  }
  bool end_array() {
    frames_.pop_back();
    return DomParser::end_array();
  }
  template <class Exception>
  bool parse_error(size_t position, const std::string& token, const Exception& e) {
    errorPosition = position;
    errorToken = token;
    errorId = e.id;
    return DomParser::parse_error(position, token, e);
  }

  // The steps from the root to the value being read when the parser failed.
  std::vector<Step> FailedValue() const {
    std::vector<Step> steps;
    for (size_t i = 0; i < frames_.size(); ++i) {
      const Frame& f = frames_[i];
      bool innermost = i + 1 == frames_.size();
      if (f.array)
        steps.emplace_back(innermost ? f.count : f.count - 1);
      else
        steps.emplace_back(f.key);
    }
    return steps;
  }

  size_t errorPosition = 0;
  std::string errorToken;
  int errorId = 0;

 private:
  struct Frame {
    bool array;
    size_t count;  // elements begun so far
    std::string key;
  };
  void Element() {
    if (!frames_.empty() && frames_.back().array) ++frames_.back().count;
  }
  std::vector<Frame> frames_;
};

Json* Follow(Json& root, const std::vector<Step>& steps) {
  Json* node = &root;
  for (const Step& step : steps) {
    if (const auto* key = std::get_if<std::string>(&step)) {
      auto it = node->is_object() ? node->find(*key) : node->end();
      if (it == node->end()) return nullptr;
      node = &*it;
    } else {
      size_t index = std::get<size_t>(step);
      if (!node->is_array() || index >= node->size()) return nullptr;
      node = &(*node)[index];
    }
  }
  return node;
}

[[noreturn]] void NotJson(const std::string& text, size_t byte, const std::string& file) {
  size_t line = 1, col = 1;
  for (size_t i = 0; i < byte && i < text.size(); ++i) {
    if (text[i] == '\n') {
      ++line;
      col = 1;
    } else {
      ++col;
    }
  }
  throw ContentError(file + ": line " + std::to_string(line) + ", column " + std::to_string(col) +
                     ": not valid JSON");
}

}  // namespace

Json ContentJson::Parse(const std::string& text, const std::string& file) {
  // Each number too big for a double is blanked to a zero of the same length (so later lines and
  // columns stay true) and the text parsed again; its place then gets an infinity of its sign.
  std::string source = text;
  std::vector<std::pair<std::vector<Step>, bool>> overflows;  // where, and negative
  while (true) {
    Json root;
    TrackingParser parser(root);
    if (Json::sax_parse(std::string_view(source), &parser)) {
      for (auto& [where, negative] : overflows)
        if (Json* value = Follow(root, where))
          *value =
              negative ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();
      return root;
    }
    const std::string& token = parser.errorToken;
    size_t end = parser.errorPosition;
    bool blankable = parser.errorId == kNumberOverflow && !token.empty() && end >= token.size() &&
                     source.compare(end - token.size(), token.size(), token) == 0;
    if (!blankable) NotJson(source, end, file);
    overflows.push_back({parser.FailedValue(), token[0] == '-'});
    source.replace(end - token.size(), token.size(), "0" + std::string(token.size() - 1, ' '));
  }
}

}  // namespace klonkaro
