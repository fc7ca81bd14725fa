#pragma once
// Every name in content that becomes a path (scenes, templates, animators, sound clips, sprites,
// fonts) is turned into one here. The name must be a plain relative path, and the file it names,
// links followed, must lie inside the content folder and be a regular file no larger than the
// limit of its kind: content never reads outside its folder, nor from a device or a pipe.
#include <cstdint>
#include <string>

namespace twinhand {

// Largest files content may hold, far above what the game ships (its JSON files are a few kB,
// its sounds and sprites tens of kB) and well below what would strain a phone's memory.
namespace content_limits {
inline constexpr std::uintmax_t kJsonBytes = 4u << 20;    // a scene, template or controller
inline constexpr std::uintmax_t kSoundBytes = 64u << 20;  // a WAV file (about 6 min of CD audio)
inline constexpr std::uintmax_t kImageBytes = 16u << 20;  // a PNG file
inline constexpr std::uintmax_t kFontBytes = 32u << 20;   // a font file
// Objects inside objects, templates included: deeper is no game's and would exhaust the stack.
inline constexpr int kNestingDepth = 64;
// Objects one scene or template expands to (templates copy templates: ten copies of ten copies...).
inline constexpr long long kObjectsPerBlueprint = 50000;
// A text of the content (drawing one takes time and memory with its size and line count).
inline constexpr size_t kTextBytes = 4096;
inline constexpr size_t kTextLines = 64;
}  // namespace content_limits

// Whether relative is a plain path of letters, digits, '_', '-', '.' and '/', with no empty, "."
// or ".." parts and no leading '/'.
[[nodiscard]] bool IsPlainRelativePath(const std::string& relative);

// The path of contentDir/relative to open, or "" with error set to one line
// "relative: <reason and what to do>" when the name is not plain, the file is missing, leads
// outside the folder, is not a regular file or is larger than maxBytes.
[[nodiscard]] std::string ContentFilePath(const std::string& contentDir, const std::string& relative,
                                          std::uintmax_t maxBytes, std::string& error);

// Reads contentDir/relative whole, under the same conditions; reading stops at maxBytes, so a
// file that grows meanwhile cannot run away either.
[[nodiscard]] bool ReadContentFile(const std::string& contentDir, const std::string& relative, std::uintmax_t maxBytes,
                                   std::string& text, std::string& error);

}  // namespace twinhand
