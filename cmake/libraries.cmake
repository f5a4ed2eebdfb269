# Third-party libraries, all from Debian packages (scripts/packages.txt).

find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
pkg_check_modules(SYSTEM_LIBRARIES REQUIRED IMPORTED_TARGET
                  sdl2 epoxy freetype2 stb bullet libenet libcurl cpp-httplib sqlite3 libpq libssl libcrypto yaml-0.1 fmt pugixml
                  zlib)

add_library(quenzo_libraries INTERFACE)
target_link_libraries(quenzo_libraries INTERFACE PkgConfig::SYSTEM_LIBRARIES Recast Detour DetourCrowd Threads::Threads)
# The web transfer library and PostgreSQL's client are opened by name when first needed (engine/base/shared_library.h),
# and nothing calls them directly, so the programs do not link them: only their headers are used.
target_link_options(quenzo_libraries INTERFACE LINKER:--as-needed)
