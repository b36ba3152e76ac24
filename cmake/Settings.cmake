# Build settings: the hosts, registration ids and page addresses of the service.
# Harmless defaults; a release build supplies the real values.
set(CHENGXI_PRODUCTION_HOST "app.chengxi.example" CACHE STRING "Host of the production service")
set(CHENGXI_STAGING_HOST "staging.chengxi.example" CACHE STRING "Host of the staging service")
set(CHENGXI_DEVELOP_HOST "dev.chengxi.example" CACHE STRING "Host of the development service")
set(CHENGXI_WX_PRODUCTION_ID "wx0000000000000001" CACHE STRING "WeChat registration id of production")
set(CHENGXI_WX_TEST_ID "wx0000000000000002" CACHE STRING "WeChat registration id of staging and develop")
set(CHENGXI_SHARE_URL "https://app.chengxi.example/share/" CACHE STRING "Share page address")
set(CHENGXI_DOWNLOAD_URL "http://www.chengxi.example/download" CACHE STRING "Download page address")
set(CHENGXI_STORE_URL "https://apps.apple.com/app/id0000000000" CACHE STRING "App store page address")
set(CHENGXI_BUNDLE_ID "com.chengxi.lawyer" CACHE STRING "Package identifier")
