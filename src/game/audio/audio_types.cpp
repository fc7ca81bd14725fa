/*
 * Registers the audio components, with the record and enum they use, so that content can set their
 * fields and call their operations by name. Playback state and run-time handles are not exposed.
 */
#include "game/audio/audio_types.h"

#include "engine/content/field_rules.h"
#include "engine/content/type_registry.h"
#include "game/audio/audio_manager.h"
#include "game/audio/feedback_cue.h"
#include "game/audio/hand_over_cue.h"
#include "game/audio/music_loop.h"

namespace twinhand {

void RegisterAudioTypes(TypeRegistry& registry) {
    // `source` is made at run time and is not content.
    registry.Record<Sound>("Sound")
        .Field("name", &Sound::name)
        .Field("clip", &Sound::clip, FileNameIn("sounds"))
        .Field("volume", &Sound::volume)
        .Field("pitch", &Sound::pitch)
        .Field("loop", &Sound::loop)
        .Field("isSFX", &Sound::isSFX)
        .Field("pitchVariation", &Sound::pitchVariation);

    // IsPlaying is not registered as an operation; code such as MusicLoop calls it directly.
    registry.Component<AudioManager>("AudioManager")
        .Field("sounds", &AudioManager::sounds)
        .Operation("Play", &AudioManager::Play)
        .Operation("Stop", &AudioManager::Stop)
        .Operation("StopAll", &AudioManager::StopAll);

    // Same order as CueMoment's values, 0 to 3, since the names carry no numbers: "OnTouch" is
    // third and stands for 2.
    registry.Enum<CueMoment>({"OnEnable", "OnDisable", "OnTouch", "OnCall"});
    registry.Component<FeedbackCue>("FeedbackCue")
        .Field("sound", &FeedbackCue::sound)
        .Field("vibrate", &FeedbackCue::vibrate)
        .Field("pattern", &FeedbackCue::pattern)
        .Field("when", &FeedbackCue::when)
        .Field("touchTag", &FeedbackCue::touchTag)
        .Operation("Play", &FeedbackCue::Play);

    // Has no fields of its own: the sound and vibration come from the FeedbackCue on the same
    // object.
    registry.Component<HandOverCue>("HandOverCue");

    registry.Component<MusicLoop>("MusicLoop").Field("sound", &MusicLoop::sound);
}

}  // namespace twinhand
