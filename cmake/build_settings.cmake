# The identifiers of the game's outside accounts: the one place their defaults live. A release
# build passes its own with -D (the cache keeps them); code reads them from the generated
# build_settings.h, never from literals of its own.
set(KLONKARO_ANDROID_APP_ID "com.klonkaro.game" CACHE STRING "The game's application id in the phone store")
set(KLONKARO_STORE_DETAILS_LINK "market://details" CACHE STRING
  "The phone store's details page, in the store's own link scheme (opened on phones only)")
set(KLONKARO_STORE_WEB_DETAILS_LINK "https://klonkaro.example/store/details" CACHE STRING
  "The store's details page on the web (opened on desktops and in browsers)")
set(KLONKARO_ADVERTS_APP_ID "klonkaro-house" CACHE STRING "The adverts account")
set(KLONKARO_REWARDED_AD_UNIT "klonkaro-house-rewarded" CACHE STRING "The rewarded advert unit")
set(KLONKARO_INTERSTITIAL_AD_UNIT "klonkaro-house-interstitial" CACHE STRING "The interstitial advert unit")
set(KLONKARO_SOCIAL_APP_ID "klonkaro" CACHE STRING "The social account's application id")
# No token is built in: a build that wants the social start-up passes its own.
set(KLONKARO_SOCIAL_CLIENT_TOKEN "" CACHE STRING "The social account's client token (32 hexadecimal digits)")
option(KLONKARO_ANALYTICS "Keep analytics events in the data folder (off: they are only debug-logged)" ON)
if(KLONKARO_ANALYTICS)
  set(KLONKARO_ANALYTICS_CXX true)
else()
  set(KLONKARO_ANALYTICS_CXX false)
endif()

# Each value goes into a C++ string literal: only the characters of ids and links are let in.
foreach(setting KLONKARO_ANDROID_APP_ID KLONKARO_STORE_DETAILS_LINK KLONKARO_STORE_WEB_DETAILS_LINK
    KLONKARO_ADVERTS_APP_ID KLONKARO_REWARDED_AD_UNIT KLONKARO_INTERSTITIAL_AD_UNIT KLONKARO_SOCIAL_APP_ID)
  if(NOT "${${setting}}" MATCHES "^[A-Za-z0-9._:/~-]+$")
    message(FATAL_ERROR "${setting} ('${${setting}}') must be a non-empty id or link of letters, digits and ._:/~-")
  endif()
endforeach()
if(NOT KLONKARO_SOCIAL_CLIENT_TOKEN MATCHES "^([0-9a-fA-F]{32})?$")
  message(FATAL_ERROR "KLONKARO_SOCIAL_CLIENT_TOKEN must be empty or 32 hexadecimal digits")
endif()

configure_file(${PROJECT_SOURCE_DIR}/cmake/build_settings.h.in ${PROJECT_BINARY_DIR}/generated/build_settings.h @ONLY)
add_library(klonkaro_build_settings INTERFACE)
target_include_directories(klonkaro_build_settings INTERFACE ${PROJECT_BINARY_DIR}/generated)
