#pragma once
// A content folder of a test's own under /tmp (scenes, animators, sounds), removed when the test
// ends, and a silent audio backend that reads its sounds from there.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/audio/audio_backend.h"
#include "engine/core/world.h"
#include "support/temp_dir.h"

namespace twinhand::testing {

class TempContent : public TempDir {
public:
    // A 16-bit mono PCM WAV of silence, seconds long, at sounds/<name>.
    void WriteWav(const std::string& name, float seconds) const {
        const std::uint32_t rate = 44100;
        const std::uint32_t dataBytes = static_cast<std::uint32_t>(seconds * rate) * 2;
        std::string wav = "RIFF";
        auto u32 = [&wav](std::uint32_t v) {
            for (int i = 0; i < 4; ++i) wav += static_cast<char>((v >> (8 * i)) & 0xff);
        };
        auto u16 = [&wav](std::uint16_t v) {
            wav += static_cast<char>(v & 0xff);
            wav += static_cast<char>(v >> 8);
        };
        u32(36 + dataBytes);
        wav += "WAVEfmt ";
        u32(16);
        u16(1);  // PCM
        u16(1);  // mono
        u32(rate);
        u32(rate * 2);
        u16(2);
        u16(16);
        wav += "data";
        u32(dataBytes);
        wav.append(dataBytes, '\0');
        Write("sounds/" + name, wav);
    }

    // Replaces the world's audio backend by a silent one reading this folder's sounds.
    SilentAudio& UseSilentAudio(World& world, Log& log) const {
        return static_cast<SilentAudio&>(world.Add<AudioBackend>(std::make_unique<SilentAudio>(path, world.time, log)));
    }
};

}  // namespace twinhand::testing
