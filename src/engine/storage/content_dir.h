#pragma once
// Where the game's own files (scenes, templates, sounds, sprites, fonts) are found when no
// --content is given. Nothing of the build machine is compiled in, so an installed or moved game
// finds them at run time: $TWINHAND_CONTENT, else content/ beside the program, else
// ../share/twinhand/content from the program's folder (the installed layout). A build tree holds a
// link build/content to the source tree's content. In the browser: /content, packed into the page.
#include <string>
#include <vector>

namespace twinhand {

// The folders looked in, in order (the environment variable first when set).
[[nodiscard]] std::vector<std::string> ContentDirCandidates();
// Whether dir holds scenes/index.json, the content's starting point.
[[nodiscard]] bool HoldsContent(const std::string& dir);
// The first candidate that holds scenes/index.json; the last candidate when none does (the load
// error then names it).
[[nodiscard]] std::string DefaultContentDir();

}  // namespace twinhand
