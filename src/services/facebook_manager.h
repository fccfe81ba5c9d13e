#pragma once
// Starts the social layer once per process with the game's client token, a setting of the build
// (never of content, so no scene file or state dump carries it). A build without a well-formed
// token (32 hexadecimal digits) skips the start-up. Lives for the process, reached as
// Game::facebook.

#include <string>
#include <string_view>

#include "platform/engine/component.h"

namespace klonkaro {

class FacebookManager final : public Component {
 public:
  FacebookManager();

  std::string clientToken;

  static bool IsClientToken(std::string_view token);

  void Awake() override;
};

}  // namespace klonkaro
