// Feeds a file to the pointer replay reader, then plays every frame it accepted.
#include <unistd.h>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/pointer_record.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    // The process id keeps fuzzing processes running side by side from overwriting each other's
    // input; one process reuses the same file for every input.
    static const std::string path =
        (std::filesystem::temp_directory_path() / ("twinhand-replay-fuzz-" + std::to_string(::getpid()))).string();
    {
        // The inner scope closes the stream, so the bytes are flushed before Load opens the path.
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    twinhand::PointerReplay replay;
    std::string error;
    if (!replay.Load(path, error)) {
        if (error.empty() || error.find('\n') != std::string::npos) std::abort();  // one line, always
        return 0;
    }
    twinhand::PointerState previous, next;
    // The bound is inclusive: three frames give four polls, the last one past the end, and an
    // empty replay is still polled once.
    for (size_t i = 0; i <= replay.FrameCount(); ++i) {
        replay.Poll(previous, next);
        previous = next;
    }
    return 0;
}
