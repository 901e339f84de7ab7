# The Debian libraries of packages.txt, grouped by who may use them.
find_package(Threads REQUIRED)
find_package(Boost REQUIRED)
find_package(PkgConfig REQUIRED)
pkg_check_modules(JsonCpp REQUIRED IMPORTED_TARGET jsoncpp)
pkg_check_modules(Sdl REQUIRED IMPORTED_TARGET sdl2 SDL2_image SDL2_ttf SDL2_mixer)
pkg_check_modules(Platform REQUIRED IMPORTED_TARGET libcurl libcrypto pugixml zlib)
pkg_check_modules(Server REQUIRED IMPORTED_TARGET sqlite3)
