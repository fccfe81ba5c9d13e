/*
 * Checks that the default social layer masks the client token before logging it, and that a
 * four-character token shows nothing.
 */
#include "platform/services/social/social_layer.h"

#include <gtest/gtest.h>

#include "platform/core/log.h"

namespace klonkaro {
namespace {

TEST(SocialLayerTest, TheDefaultLayerLogsOnlyTheTokensLastFourCharacters) {
  LogCapture log;
  // The token has 32 characters, so 28 asterisks stand before CDEF.
  SocialLayer::current().Initialise("klonkaro", "0123456789abcdef0123456789ABCDEF");
  EXPECT_TRUE(log.Contains(LogLevel::Info,
                           "Social: started for klonkaro with client token "
                           "****************************CDEF (no social layer installed)"));
}

TEST(SocialLayerTest, MaskingShowsNoShortTokenAtAll) {
  EXPECT_EQ(SocialLayer::Masked("abcd"), "****");
  EXPECT_EQ(SocialLayer::Masked(""), "");
}

}  // namespace
}  // namespace klonkaro
