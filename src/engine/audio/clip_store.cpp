#include "engine/audio/clip_store.h"

#include "engine/content/content_file.h"

namespace twinhand {

const AudioClip* ClipStore::Get(const std::string& name, float pitch, std::string& error) {
    for (const Entry& e : entries_)
        if (e.pitch == pitch && e.name == name) {
            error = e.error;
            return e.clip.get();
        }
    Entry entry{name, pitch, nullptr, ""};
    const std::string path = ContentFilePath(contentDir_, "sounds/" + name, content_limits::kSoundBytes, entry.error);
    if (!path.empty()) {
        entry.clip = AudioClip::LoadWav(path, pitch, entry.error);
        if (!entry.clip) entry.error = path + " (" + entry.error + ")";
    }
    if (entry.clip) entry.clip->name = name;
    error = entry.error;
    entries_.push_back(std::move(entry));
    return entries_.back().clip.get();
}

}  // namespace twinhand
