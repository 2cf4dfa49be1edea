# Every outside library the project links, found once here. All come from the Debian packages
# listed in scripts/packages.txt.
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(fmt REQUIRED)
find_package(nlohmann_json REQUIRED)
find_package(glm REQUIRED)
find_package(OpenSSL REQUIRED)
find_package(SQLite3 REQUIRED)
find_package(CURL REQUIRED)

pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2)
pkg_check_modules(SDL2_MIXER REQUIRED IMPORTED_TARGET SDL2_mixer)
pkg_check_modules(EPOXY REQUIRED IMPORTED_TARGET epoxy)
pkg_check_modules(BULLET REQUIRED IMPORTED_TARGET bullet)
pkg_check_modules(PHYSFS REQUIRED IMPORTED_TARGET physfs)
pkg_check_modules(LIBZIP REQUIRED IMPORTED_TARGET libzip)
find_package(ZLIB REQUIRED)  # bundle entries are checked against their CRC-32

if(NOT TARGET glm::glm)
  add_library(glm::glm ALIAS glm)
endif()

if(BF_BUILD_TESTS)
  find_package(GTest REQUIRED)
endif()
if(BF_BUILD_BENCH)
  find_package(benchmark REQUIRED)
  pkg_check_modules(GMP REQUIRED IMPORTED_TARGET gmp)
  find_package(Boost REQUIRED)
endif()
