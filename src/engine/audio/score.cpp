/*
 * Turns the JSON text of a score into a Score that can be rendered from any point, or into one
 * error line. Parse reads the top-level fields, works out the rates and lengths at the wanted
 * pitch, then reads the voices and lastly the notes, which refer to voices by index. A Fields
 * reader wraps each JSON object, and they all write to the same error string, so the first fault
 * silences later reads and Parse checks for it before using the values. Upsampling weights and
 * noise are computed here, once, so that rendering needs just lookups for them.
 */
#include "engine/audio/score.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/audio/audio_clip.h"

namespace twinhand {

namespace {

using Json = nlohmann::json;

constexpr double kPi = 3.14159265358979323846;
constexpr size_t kMaxPartials = 32;
constexpr size_t kMaxNotes = 100000;
constexpr double kMaxNoteSeconds = 60;

// Reads the fields of one JSON object, each checked once; the first fault is kept with the name
// of the field it is in.
class Fields {
public:
    // Keeps references to the object and the error string, so both must outlive the reader.
    Fields(const Json& object, std::string where, std::string& error)
        : object_(object), where_(std::move(where)), error_(error) {
        if (!object_.is_object()) Fail("", "expected an object");
    }

    double Number(const char* key, double low, double high, double fallback, bool required = false) {
        const Json* v = Find(key, required);
        if (!v) return fallback;
        if (!v->is_number() || !std::isfinite(v->get<double>()) || v->get<double>() < low || v->get<double>() > high) {
            Fail(key, "expected a number from " + Text(low) + " to " + Text(high));
            return fallback;
        }
        return v->get<double>();
    }
    const Json* Find(const char* key, bool required) {
        // After a fault every lookup gives nullptr and Number gives its fallback. Callers can
        // therefore read several fields in a row, but must check Ok before they divide by a value
        // or follow a required pointer.
        if (!error_.empty()) return nullptr;
        const auto it = object_.find(key);
        if (it != object_.end()) return &*it;
        if (required) Fail(key, "missing");
        return nullptr;
    }
    // Every key must be one of known: a misspelt field is a fault, not a silent default.
    void OnlyKnown(std::initializer_list<const char*> known) {
        if (!error_.empty()) return;
        for (const auto& [key, value] : object_.items()) {
            bool found = false;
            for (const char* k : known) found = found || key == k;
            if (!found) Fail(key.c_str(), "not a field of a score here (misspelt?)");
        }
    }
    void Fail(const char* key, const std::string& what) {
        // Joins the place and the key: where_ "voices.lead" and key "decay" give
        // "voices.lead.decay: ...". An empty key names the object itself.
        if (error_.empty()) error_ = where_ + (*key ? std::string(where_.empty() ? "" : ".") + key : "") + ": " + what;
    }
    [[nodiscard]] bool Ok() const { return error_.empty(); }

private:
    static std::string Text(double v) {
        // std::to_string writes six decimals, so 4410 arrives as "4410.000000". Stripping zeros
        // stops at the point, which leaves the zero of 4410 in place, and then the point goes too.
        std::string s = std::to_string(v);
        while (s.size() > 1 && s.back() == '0') s.pop_back();
        if (s.back() == '.') s.pop_back();
        return s;
    }
    const Json& object_;
    std::string where_;
    std::string& error_;
};

// Modified Bessel function of the first kind, order 0 (for the Kaiser window).
double BesselI0(double x) {
    double sum = 1, term = 1;
    // Each term is the one before times (x / 2k) squared; the sum ends once a term no longer
    // matters at double precision's scale, or after 49 terms.
    for (int k = 1; k < 50 && term > 1e-12 * sum; ++k) {
        term *= (x / (2 * k)) * (x / (2 * k));
        sum += term;
    }
    return sum;
}

// Kaiser-windowed sinc weights for each phase of the upsampling: the kept sample at
// (index - kTapsEachSide + 1 + t) weighs taps[phase * 2 * kTapsEachSide + t] in the output
// frame at index + phase / upsample. A window of 80 dB keeps the images of the kept band out.
std::vector<float> UpsampleTaps(int upsample) {
    constexpr int kSide = Score::kTapsEachSide;
    const double beta = 0.1102 * (80 - 8.7);
    std::vector<float> taps(static_cast<size_t>(upsample * 2 * kSide));
    for (int phase = 0; phase < upsample; ++phase)
        for (int t = 0; t < 2 * kSide; ++t) {
            // Distance in kept samples from the output frame to the weighed sample. In phase 0 the
            // distances are the whole numbers -4 to 5, where the sinc is 0 except at d = 0, so
            // that frame is the kept sample itself. With upsample 4, phase 2 lies halfway between
            // t = 4 (d = -0.5) and t = 5 (d = 0.5).
            const double d = (t - kSide + 1) - static_cast<double>(phase) / upsample;
            const double r = d / kSide;
            const double window = std::abs(r) >= 1 ? 0 : BesselI0(beta * std::sqrt(1 - r * r)) / BesselI0(beta);
            const double sinc = d == 0 ? 1 : std::sin(kPi * d) / (kPi * d);
            taps[static_cast<size_t>(phase * 2 * kSide + t)] = static_cast<float>(sinc * window);
        }
    return taps;
}

// The noise of a noise note: a 32-bit linear congruential generator (scripts/asset_sounds.py makes
// the same numbers) through a one-pole filter whose colour changes evenly over the note.
void MakeNoise(const ScoreVoice& voice, const ScoreNote& note, std::vector<float>& out) {
    std::uint32_t state = note.seed;
    double low = 0;
    const double change = voice.noiseColourEnd - voice.noiseColour;
    const auto length = static_cast<double>(note.length);
    for (long long i = 0; i < note.length; ++i) {
        // The unsigned arithmetic wraps at 32 bits, which is part of the generator: a wider type
        // would give other numbers.
        state = 1664525u * state + 1013904223u;
        const double keep = 1 - (voice.noiseColour + change * static_cast<double>(i) / length);
        // The state is scaled to -1 up to 1, and low moves towards it by the share keep. Colour 0
        // passes the raw noise through; colour 0.9 moves a tenth of the way each sample, which
        // dulls it.
        low += (state / 4294967296.0 * 2 - 1 - low) * keep;
        out.push_back(static_cast<float>(low));
    }
}

ScoreVoice ReadVoice(const Json& json, double rate, Fields& f) {
    ScoreVoice voice;
    if (const Json* partials = f.Find("partials", false)) {
        // An empty list must be refused, because empty partials mark a noise voice everywhere
        // else.
        if (!partials->is_array() || partials->empty() || partials->size() > kMaxPartials) {
            f.Fail("partials", "expected a list of 1 to " + std::to_string(kMaxPartials) + " weights");
            return voice;
        }
        for (const Json& w : *partials) {
            if (!w.is_number() || !std::isfinite(w.get<double>())) {
                f.Fail("partials", "expected numbers");
                return voice;
            }
            voice.partials.push_back(w.get<double>());
        }
    } else if (json.contains("noise")) {
        voice.noiseColour = f.Number("noise", 0, 0.999, 0);
        voice.noiseColourEnd = f.Number("noiseEnd", 0, 0.999, voice.noiseColour);
    } else {
        f.Fail("", "expected \"partials\" (a tone) or \"noise\" (a colour from 0 to 0.999)");
    }
    voice.decay = f.Number("decay", 0, 1000, 0);
    voice.swell = f.Number("swell", 0, 10, 0);
    // Times become samples at the rate passed in, which already includes the pitch, so ramps and
    // fades shorten along with the notes.
    const auto samples = [&](const char* key) { return static_cast<long long>(rate * f.Number(key, 0, 10, 0)); };
    voice.attack = samples("attack");
    voice.fadeIn = samples("fadeIn");
    voice.fadeOut = samples("fadeOut");
    f.OnlyKnown({"partials", "noise", "noiseEnd", "decay", "swell", "attack", "fadeIn", "fadeOut"});
    return voice;
}

}  // namespace

std::unique_ptr<Score> Score::Parse(const std::string& text, float pitch, std::string& error) {
    // Must be empty before the first Fields is made, since a non-empty error counts as an earlier
    // fault.
    error.clear();
    // With exceptions turned off, bad JSON comes back as a discarded value.
    const Json json = Json::parse(text, nullptr, false);
    if (json.is_discarded()) {
        error = "not valid JSON";
        return nullptr;
    }
    auto score = std::make_unique<Score>();
    Fields top(json, "", error);
    // The kept rate must divide the output rate, so that upsampling has a whole number of phases:
    // 22050 (kept at 11025 or 22050) and 44100 are the usual ones.
    const double contentRate = top.Number("rate", 4410, 88200, 0, true);
    score->keep = static_cast<int>(top.Number("keep", 1, 2, 2));
    const int outRate = AudioClip::kRate;
    // The cast above cuts fractions, so 1.5 became 1; comparing with the value as written catches
    // that.
    if (top.Ok() && score->keep != top.Number("keep", 1, 2, 2)) top.Fail("keep", "expected 1 or 2");
    // The order of the tests matters. After a fault contentRate may be its fallback 0, and the
    // last remainder would divide by zero, so Ok is asked first. The whole-number test comes
    // before the casts, which would drop a fraction.
    if (top.Ok() && (contentRate != std::floor(contentRate) || static_cast<long>(contentRate) % score->keep != 0 ||
                     outRate % (static_cast<long>(contentRate) / score->keep) != 0))
        top.Fail("rate",
                 "expected a rate that, divided by keep, divides " + std::to_string(outRate) + " (22050, for example)");
    const double beatsPerMinute = top.Number("beatsPerMinute", 1, 1000, 0, true);
    const double beats = top.Number("beats", 0.01, 1e6, 0, true);
    score->gain = top.Number("gain", 0, 1000, 0, true);
    const Json* wrap = top.Find("wrap", false);
    if (wrap && !wrap->is_boolean()) top.Fail("wrap", "expected true or false");
    score->wrap = wrap && wrap->is_boolean() && wrap->get<bool>();
    const double fadeIn = top.Number("fadeIn", 0, 60, 0), fadeOut = top.Number("fadeOut", 0, 60, 0);
    const Json* voices = top.Find("voices", true);
    if (voices && (!voices->is_object() || voices->empty())) top.Fail("voices", "expected an object of named voices");
    const Json* notes = top.Find("notes", true);
    if (notes && (!notes->is_array() || notes->size() > kMaxNotes))
        top.Fail("notes", "expected a list of at most " + std::to_string(kMaxNotes) + " notes");
    top.OnlyKnown(
        {"$schema", "rate", "keep", "beatsPerMinute", "beats", "wrap", "gain", "fadeIn", "fadeOut", "voices", "notes"});
    if (!top.Ok()) return nullptr;

    // Pitch is applied by synthesising at a lower rate while upsample still follows the content's
    // rate. At 22050 and pitch 2 the rate is 11025: a second of score takes half as many samples,
    // and so half as long to play, and a tone makes twice the cycles in each sample.
    score->rate = contentRate / std::clamp(pitch, AudioClip::kMinPitch, AudioClip::kMaxPitch);
    score->upsample = outRate / (static_cast<int>(contentRate) / score->keep);
    score->fadeIn = static_cast<long long>(score->rate * fadeIn);
    score->fadeOut = static_cast<long long>(score->rate * fadeOut);
    score->taps = UpsampleTaps(score->upsample);
    const double secondsPerBeat = 60 / beatsPerMinute;
    // For example, 8 beats at 120 a minute last 4 s, which is 88200 samples at a rate of 22050.
    score->length = std::llround(beats * secondsPerBeat * score->rate);
    // Length is judged in output frames, so a high pitch lets a longer score fit. The check comes
    // before any noise is made.
    const double seconds = static_cast<double>(score->Frames()) / outRate;
    if (seconds > AudioClip::kMaxSeconds) {
        error = "the score lasts " + std::to_string(static_cast<long long>(seconds)) +
                " s as played (pitch applied), more than the limit of " +
                std::to_string(static_cast<int>(AudioClip::kMaxSeconds)) + " s; shorten it";
        return nullptr;
    }
    // Rendering takes remainders by the number of kept samples and of frames, so a wrapping score
    // needs at least one.
    if (score->KeptSamples() < 1) {
        error = "beats: the score is shorter than one sample";
        return nullptr;
    }

    // Runs parallel to score->voices: a name's position here is the index stored in note.voice.
    std::vector<std::string> names;
    for (const auto& [name, v] : voices->items()) {
        Fields f(v, "voices." + name, error);
        score->voices.push_back(ReadVoice(v, score->rate, f));
        names.push_back(name);
        if (!error.empty()) return nullptr;
    }
    for (size_t i = 0; i < notes->size(); ++i) {
        const Json& n = (*notes)[i];
        Fields f(n, "notes[" + std::to_string(i) + "]", error);
        ScoreNote note;
        const double at = f.Number("at", 0, beats, 0, true);
        // Start and length are cut to whole samples. A note of 0 seconds is accepted and adds
        // nothing to the mix.
        note.start = static_cast<long long>(at * secondsPerBeat * score->rate);
        note.length = static_cast<long long>(score->rate * f.Number("seconds", 0, kMaxNoteSeconds, 0, true));
        note.gain = f.Number("gain", -1000, 1000, 0, true);
        const Json* voice = f.Find("voice", true);
        if (voice) {
            // A value that is not a string is looked up as an empty name.
            const std::string name = voice->is_string() ? voice->get<std::string>() : "";
            note.voice = -1;
            for (size_t v = 0; v < names.size(); ++v)
                if (names[v] == name) note.voice = static_cast<int>(v);
            if (note.voice < 0) f.Fail("voice", "expected the name of one of the score's voices");
        }
        // Ok has to be tested before the index is used, as note.voice is -1 for an unknown name.
        // The kind of voice then decides which fields the note may have: a seed for noise, hz and
        // glide for a tone.
        if (f.Ok() && score->voices[static_cast<size_t>(note.voice)].partials.empty()) {
            note.seed = static_cast<std::uint32_t>(f.Number("seed", 0, 4294967295.0, 0));
            f.OnlyKnown({"at", "seconds", "gain", "voice", "seed"});
        } else if (f.Ok()) {
            // Dividing by the pitched rate is what raises the tone: 440 Hz is about 0.020 cycles a
            // sample at 22050 and about 0.040 at 11025.
            note.cyclesPerSample = f.Number("hz", 1, contentRate / 2, 0, true) / score->rate;
            note.glide = f.Number("glide", -0.99, 10, 0);
            f.OnlyKnown({"at", "seconds", "gain", "voice", "hz", "glide"});
        }
        if (!f.Ok()) return nullptr;
        if (score->voices[static_cast<size_t>(note.voice)].partials.empty()) {
            // Voice, seed and length fix the noise completely, since the colour change is spread
            // over the length; gain and start are applied later and may differ.
            const ScoreNote* same = nullptr;
            for (const ScoreNote& other : score->notes)
                if (other.voice == note.voice && other.seed == note.seed && other.length == note.length) same = &other;
            // An offset rather than a pointer, because score->noise may move as later notes append
            // to it.
            note.noiseAt = same ? same->noiseAt : score->noise.size();
            if (!same) MakeNoise(score->voices[static_cast<size_t>(note.voice)], note, score->noise);
        }
        score->notes.push_back(note);
    }
    return score;
}

}  // namespace twinhand
