/*
 * Holds the access point to the platform object and the two address checks that stand before
 * opening a link. Game code gets either the installed object or a windowless SDL fallback through
 * InstalledService. The checks look at the text alone and open nothing themselves.
 */
#include "platform/services/os/operating_system.h"

#include <cctype>

#include "build_settings.h"
#include "platform/services/installed_service.h"
#include "platform/services/os/sdl_operating_system.h"

namespace klonkaro {

namespace {

bool StartsWithNoCase(std::string_view s, std::string_view prefix) {
  if (s.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i) {
    // tolower is undefined for negative values, which a plain char above 0x7F can be, hence the
    // casts.
    if (std::tolower(static_cast<unsigned char>(s[i])) !=
        std::tolower(static_cast<unsigned char>(prefix[i]))) {
      return false;
    }
  }
  return true;
}

bool HasNoSpaceOrControl(std::string_view url) {
  for (char c : url) {
    auto u = static_cast<unsigned char>(c);
    // Bytes above 0x7F pass, so UTF-8 text in an address is accepted.
    if (u <= 0x20 || u == 0x7F) return false;
  }
  return true;
}

}  // namespace

OperatingSystem& OperatingSystem::current() {
  static SdlOperatingSystem fallback(nullptr);
  return InstalledService<OperatingSystem>::Get(fallback);
}

OperatingSystem* OperatingSystem::SetCurrent(OperatingSystem* os) {
  return InstalledService<OperatingSystem>::Set(os);
}

bool OperatingSystem::IsOpenableUrl(std::string_view url) {
  size_t schemeLength = 0;
  if (StartsWithNoCase(url, "https://")) {
    schemeLength = 8;
  } else if (StartsWithNoCase(url, "http://")) {
    schemeLength = 7;
  } else {
    return false;
  }
  if (!HasNoSpaceOrControl(url)) return false;
  std::string_view rest = url.substr(schemeLength);
  size_t hostEnd = rest.find_first_of("/?#");
  std::string_view host = rest.substr(0, hostEnd);
  return !host.empty() && host.front() != '@' && host.front() != ':';
}

bool OperatingSystem::IsStoreLink(std::string_view url) {
  const std::string_view link = BuildSettings::kStoreDetailsLink;
  // If the link has no colon, npos + 1 wraps to 0 and the scheme is empty, which the next line
  // refuses; otherwise an empty prefix would match every address.
  const std::string_view scheme = link.substr(0, link.find(':') + 1);  // "market:"
  return !scheme.empty() && url.size() > scheme.size() && StartsWithNoCase(url, scheme) &&
         HasNoSpaceOrControl(url);
}

}  // namespace klonkaro
