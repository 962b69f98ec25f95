#pragma once
// Where the face a description names (FontModel::family) is found as a
// file, for a platform that lacks it installed: one list (designfaces.txt)
// for every back end and for the pages' cut of the face, keyed by the
// family. Each back end loads the first file it finds, when a form naming
// the face is made, and maps the paths to its own file system.

#include <string_view>
#include <vector>

namespace classlib {

// The files `family` may be loaded from, as POSIX paths, most likely first;
// empty for a family we know no file of (the platform's own lookup then
// decides). Matched as the platforms match families, ignoring ASCII case.
std::vector<std::string_view> FaceFiles(std::string_view family);

} // namespace classlib
