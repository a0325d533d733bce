# Imported targets for the Debian libraries, so that a module lists them by one name.
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)

pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2)
add_library(qv::sdl2 INTERFACE IMPORTED)
target_link_libraries(qv::sdl2 INTERFACE PkgConfig::SDL2)

pkg_check_modules(SDL2_MIXER REQUIRED IMPORTED_TARGET SDL2_mixer)
add_library(qv::sdl2_mixer INTERFACE IMPORTED)
target_link_libraries(qv::sdl2_mixer INTERFACE PkgConfig::SDL2_MIXER)

pkg_check_modules(EPOXY REQUIRED IMPORTED_TARGET epoxy)
add_library(qv::gl INTERFACE IMPORTED)
target_link_libraries(qv::gl INTERFACE PkgConfig::EPOXY)

pkg_check_modules(BULLET REQUIRED IMPORTED_TARGET bullet)
add_library(qv::bullet INTERFACE IMPORTED)
target_link_libraries(qv::bullet INTERFACE PkgConfig::BULLET)

pkg_check_modules(FREETYPE REQUIRED IMPORTED_TARGET freetype2)
add_library(qv::freetype INTERFACE IMPORTED)
target_link_libraries(qv::freetype INTERFACE PkgConfig::FREETYPE)

# Debian ships the stb implementations compiled into libstb.
pkg_check_modules(STB REQUIRED IMPORTED_TARGET stb)
add_library(qv::stb INTERFACE IMPORTED)
target_link_libraries(qv::stb INTERFACE PkgConfig::STB)

find_package(nlohmann_json 3 REQUIRED)
add_library(qv::json INTERFACE IMPORTED)
target_link_libraries(qv::json INTERFACE nlohmann_json::nlohmann_json)

if(QV_TESTS)
  find_package(GTest REQUIRED)
  add_library(qv_test_support INTERFACE)
endif()
if(QV_BENCH)
  find_package(benchmark REQUIRED)
endif()
