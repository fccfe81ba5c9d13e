#pragma once
// The social account's layer, started once with the game's application id and client token.
// Until a social layer installs its provider, starting only records it in the debug log (never
// the token in full) and reaches no network.

#include <string>
#include <string_view>

namespace klonkaro {

class SocialLayer {
 public:
  virtual ~SocialLayer() = default;

  virtual void Initialise(std::string_view appId, std::string_view clientToken) = 0;

  // The installed one; without one, the recording provider above.
  static SocialLayer& current();
  // Installs social (null: back to the default) and returns the one installed before, or null
  // for the default. social must outlive its installation.
  static SocialLayer* SetCurrent(SocialLayer* social);

  // The token as a log may show it: its last four characters.
  static std::string Masked(std::string_view clientToken);

 protected:
  SocialLayer() = default;
};

}  // namespace klonkaro
