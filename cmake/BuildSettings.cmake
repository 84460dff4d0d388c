# Everything the build decides is compiled in through one generated header.
set(VORREL_DEBUG_PC 0 CACHE STRING "Keyboard play keys d, f, j on the play screen")
set(VORREL_DEBUG_CLEAR 0 CACHE STRING "The settings button opens the ending")
set(VORREL_DEBUG_AD 0 CACHE STRING "No adverts and no analytics events")
set(VORREL_DEBUG_AD_TEST 0 CACHE STRING "Advert requests in test mode")
set(VORREL_DEBUG_AD_BLUE 0 CACHE STRING "Keep the TestBanner placeholder visible")
set(VORREL_DEBUG_HELP 0 CACHE STRING "Declared only")
set(VORREL_DEBUG_SELECT 0 CACHE STRING "Force the highest unlocked stage on the stage select")

# Outside pages: the privacy policy and the maker's page of apps.
set(VORREL_WEB_HOST "www.example.org" CACHE STRING "Host of the maker's web site (privacy policy, Android apps page)")
set(VORREL_APP_STORE_HOST "apps.example.org" CACHE STRING "Host of the iOS App Store (the maker's developer page)")
set(VORREL_IOS_DEVELOPER "vorrel-games" CACHE STRING "The maker's developer name in the iOS App Store page path")
set(VORREL_IOS_DEVELOPER_ID "0000000000" CACHE STRING "The maker's numeric developer id in the iOS App Store")

set(VORREL_GENERATED_INCLUDE_DIR ${PROJECT_BINARY_DIR}/generated)
set(VORREL_SOUND_DIR ${PROJECT_BINARY_DIR}/assets/Sound)
configure_file(${PROJECT_SOURCE_DIR}/cmake/BuildSettings.h.in ${VORREL_GENERATED_INCLUDE_DIR}/BuildSettings.h @ONLY)
