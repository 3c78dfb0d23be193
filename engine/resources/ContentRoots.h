#pragma once
// Where the content is, found from the program's own folder (SDL's base path)
// instead of a path compiled in:
//   $GAME_ASSETS_DIR                       a folder named by the environment
//   <base>/../share/hushrun/assets         an installed build (cmake --install)
//   <base>/assets                          a folder carried next to the program
//   the build tree's generated and authored content, only when the program
//   runs from the build tree it was built in (developers, tests)
// On Android the content is the APK's assets: one root, the empty path, which
// SDL's file functions read from the package.
#include <filesystem>
#include <vector>

namespace eng {

class ContentRoots {
public:
    // The roots for a program in `base` (empty when unknown).
    static std::vector<std::filesystem::path> find(const std::filesystem::path& base);
    // The roots of this program (SDL_GetBasePath).
    static std::vector<std::filesystem::path> defaults();
};

}  // namespace eng
