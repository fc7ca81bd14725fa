/*
 * Turns a name from content into a path that can be opened, or reads the file whole. The checks
 * run from cheap to costly: the spelling of the name, then where its links lead, then the kind of
 * file and its size. ReadContentFile goes through ContentFilePath first and counts the bytes again
 * as it reads.
 */
#include "engine/content/content_file.h"

#include <cctype>
#include <filesystem>
#include <fstream>
#include <system_error>

namespace twinhand {

namespace {

namespace fs = std::filesystem;

// Whole MiB, rounded down: 4194304 gives "4194304 bytes (4 MiB)".
std::string Limit(std::uintmax_t bytes) {
    return std::to_string(bytes) + " bytes (" + std::to_string(bytes >> 20) + " MiB)";
}

}  // namespace

bool IsPlainRelativePath(const std::string& relative) {
    if (relative.empty() || relative[0] == '/') return false;
    for (char ch : relative)
        if (!(std::isalnum(static_cast<unsigned char>(ch)) || ch == '_' || ch == '-' || ch == '.' || ch == '/'))
            return false;
    size_t start = 0;
    // The bound includes size() so that a trailing '/' is seen as an empty last part: "a/" is
    // refused on the second round.
    while (start <= relative.size()) {
        size_t end = relative.find('/', start);
        if (end == std::string::npos) end = relative.size();
        const std::string part = relative.substr(start, end - start);
        if (part.empty() || part == "." || part == "..") return false;
        start = end + 1;
    }
    return true;
}

std::string ContentFilePath(const std::string& contentDir, const std::string& relative, std::uintmax_t maxBytes,
                            std::string& error) {
    if (!IsPlainRelativePath(relative)) {
        error = relative +
                ": not a plain name inside the content folder (use letters, digits, '_', '-', '.' and '/', "
                "no '..')";
        return "";
    }
    std::error_code ec;
    const fs::path root = fs::canonical(contentDir, ec);
    // When the root failed the second call is skipped, since its success would clear ec.
    const fs::path file = ec ? fs::path() : fs::canonical(fs::path(contentDir) / relative, ec);
    if (ec) {
        error = relative + ": cannot be read (missing file or no permission)";
        return "";
    }
    // Links are followed, but only to places inside the folder.
    const fs::path inside = file.lexically_relative(root);
    // For root /c, the file /c/a/b.json gives "a/b.json", while /d/x gives "../d/x" and is
    // refused. An empty result means that no relative path exists.
    if (inside.empty() || *inside.begin() == "..") {
        error = relative + ": a link to " + file.string() +
                ", outside the content folder; copy the file into the content folder instead";
        return "";
    }
    const fs::file_status status = fs::status(file, ec);
    if (ec || !fs::is_regular_file(status)) {
        error = relative + ": not a regular file (a folder, device or pipe); content files must be plain files";
        return "";
    }
    const std::uintmax_t size = fs::file_size(file, ec);
    if (ec) {
        error = relative + ": cannot be read (" + ec.message() + ")";
        return "";
    }
    if (size > maxBytes) {
        error = relative + ": " + std::to_string(size) + " bytes, more than the limit of " + Limit(maxBytes) +
                " for this kind of file";
        return "";
    }
    return file.string();
}

bool ReadContentFile(const std::string& contentDir, const std::string& relative, std::uintmax_t maxBytes,
                     std::string& text, std::string& error) {
    const std::string path = ContentFilePath(contentDir, relative, maxBytes, error);
    if (path.empty()) return false;
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = relative + ": cannot be read (missing file or no permission)";
        return false;
    }
    text.clear();
    char chunk[8192];
    // The last read usually comes up short and fails, yet leaves bytes in gcount: 10000 bytes
    // arrive as 8192 and then 1808.
    while (in.read(chunk, sizeof chunk) || in.gcount() > 0) {
        text.append(chunk, static_cast<size_t>(in.gcount()));
        // On this failure text keeps the part already read, so callers must go by the result.
        if (text.size() > maxBytes) {
            error = relative + ": more than the limit of " + Limit(maxBytes) + " for this kind of file";
            return false;
        }
    }
    return true;
}

}  // namespace twinhand
