/*
 * Finds the clip for a name and pitch in a list of earlier results, or loads it as a score or WAV
 * file and adds the result, clip or error, to that list.
 */
#include "engine/audio/clip_store.h"

#include "engine/content/content_file.h"

namespace twinhand {

bool ClipStore::IsScore(const std::string& name) {
    // The size test comes first so that the subtraction cannot wrap; a bare ".json" is no score.
    return name.size() > 5 && name.compare(name.size() - 5, 5, ".json") == 0;
}

const AudioClip* ClipStore::Get(const std::string& name, float pitch, std::string& error) {
    for (const Entry& e : entries_)
        if (e.pitch == pitch && e.name == name) {
            // A failed load matches too: it repeats its kept error and is not tried again.
            error = e.error;
            return e.clip.get();
        }
    Entry entry{name, pitch, nullptr, ""};
    const std::string relative = "sounds/" + name;
    if (IsScore(name)) {
        std::string text;
        if (ReadContentFile(contentDir_, relative, content_limits::kJsonBytes, text, entry.error)) {
            entry.clip = AudioClip::FromScore(text, pitch, entry.error);
            if (!entry.clip) entry.error = contentDir_ + "/" + relative + " (" + entry.error + ")";
        }
    } else {
        const std::string path = ContentFilePath(contentDir_, relative, content_limits::kSoundBytes, entry.error);
        if (!path.empty()) {
            entry.clip = AudioClip::LoadWav(path, pitch, entry.error);
            if (!entry.clip) entry.error = path + " (" + entry.error + ")";
        }
    }
    if (entry.clip) entry.clip->name = name;
    error = entry.error;
    // Growing the list moves the entries but not the clips they own, so pointers given out earlier
    // stay valid.
    entries_.push_back(std::move(entry));
    return entries_.back().clip.get();
}

}  // namespace twinhand
