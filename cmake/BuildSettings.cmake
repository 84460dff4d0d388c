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

# The ad network: its name in log lines, the maker's app and ad-unit ids in the network's form
# (prefix-PUBLISHER~APP, prefix-PUBLISHER/UNIT), and the devices that get test adverts.
set(VORREL_AD_NETWORK "AdNet" CACHE STRING "The ad network's name in log lines")
set(VORREL_IOS_AD_APP_ID "adnet-4127839056123487~6029384751" CACHE STRING "Ad network app id, iOS")
set(VORREL_IOS_AD_BANNER_ID "adnet-4127839056123487/1847362950" CACHE STRING "Banner ad-unit id, iOS")
set(VORREL_IOS_AD_INTER_ID "adnet-4127839056123487/5938471620" CACHE STRING "Interstitial ad-unit id, iOS")
set(VORREL_ANDROID_AD_APP_ID "adnet-4127839056123487~3816405927" CACHE STRING "Ad network app id, Android")
set(VORREL_ANDROID_AD_BANNER_ID "adnet-4127839056123487/7260193845" CACHE STRING "Banner ad-unit id, Android")
set(VORREL_ANDROID_AD_INTER_ID "adnet-4127839056123487/2094817363" CACHE STRING "Interstitial ad-unit id, Android")
set(VORREL_ANDROID_TEST_DEVICE "3F2A9C7E51B04D86A1E7C53B9F0D2468" CACHE STRING "Registered Android test device")
set(VORREL_IOS_TEST_DEVICE_1 "9d41c07be2a35f8816c4e0d7a9b3f521" CACHE STRING "Registered iOS test device 1")
set(VORREL_IOS_TEST_DEVICE_2 "5be8f13a07c94d62e1a0b7c3d85f9e46" CACHE STRING "Registered iOS test device 2")
set(VORREL_IOS_TEST_DEVICE_3 "c07a2e95f4b1d3680e9a5c7b21f4d8e3" CACHE STRING "Registered iOS test device 3")

# Cross-promotion: the maker's list server, the Android store's web host (the iOS one is
# VORREL_APP_STORE_HOST), the provider token of iOS store links and the four sibling apps of the
# title screen's built-in icons (iOS store id, key, short name).
set(VORREL_PROMO_HOST "promo.example.org" CACHE STRING "Host of the cross-promotion list server")
set(VORREL_ANDROID_STORE_HOST "play.example.org" CACHE STRING "Host of the Android app store's web pages")
set(VORREL_PROVIDER_TOKEN "1180042" CACHE STRING "The maker's provider token in iOS store links")
set(VORREL_SIBLING_1_STORE_ID "1490211301" CACHE STRING "Sibling app 1: iOS store id")
set(VORREL_SIBLING_1_KEY "koipond" CACHE STRING "Sibling app 1: key")
set(VORREL_SIBLING_1_NAME "Koi Pond" CACHE STRING "Sibling app 1: short name")
set(VORREL_SIBLING_2_STORE_ID "1490211302" CACHE STRING "Sibling app 2: iOS store id")
set(VORREL_SIBLING_2_KEY "ninjahop" CACHE STRING "Sibling app 2: key")
set(VORREL_SIBLING_2_NAME "Ninja Hop" CACHE STRING "Sibling app 2: short name")
set(VORREL_SIBLING_3_STORE_ID "1490211303" CACHE STRING "Sibling app 3: iOS store id")
set(VORREL_SIBLING_3_KEY "sushistack" CACHE STRING "Sibling app 3: key")
set(VORREL_SIBLING_3_NAME "Sushi Stack" CACHE STRING "Sibling app 3: short name")
set(VORREL_SIBLING_4_STORE_ID "1490211304" CACHE STRING "Sibling app 4: iOS store id")
set(VORREL_SIBLING_4_KEY "lanternsky" CACHE STRING "Sibling app 4: key")
set(VORREL_SIBLING_4_NAME "Lantern Sky" CACHE STRING "Sibling app 4: short name")

set(VORREL_GENERATED_INCLUDE_DIR ${PROJECT_BINARY_DIR}/generated)
configure_file(${PROJECT_SOURCE_DIR}/cmake/BuildSettings.h.in ${VORREL_GENERATED_INCLUDE_DIR}/BuildSettings.h @ONLY)
