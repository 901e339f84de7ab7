#include "tools/bake/art/Synth.h"

#include "tools/bake/art/Arguments.h"

#include <lame/lame.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <memory>
#include <numbers>

namespace art
{
namespace
{
constexpr int kSampleRate = 22050;
constexpr int kKilobitsPerSecond = 48;
constexpr float kLoudestSample = 0.6f;
constexpr float kLongestSeconds = 120;

struct Instrument
{
    // The strengths of the first harmonics.
    std::array<float, 4> harmonics;
    float attackSeconds;
    float decayPerSecond;
    float releaseSeconds;
    // Octaves a second by which the pitch moves.
    float glide;
};

const std::map<std::string, Instrument> kInstruments = {
    {"bell", {{1, 0.1f, 0.05f, 0.2f}, 0.003f, 4, 0.5f, 0}},  {"pluck", {{1, 0.5f, 0.25f, 0.1f}, 0.003f, 8, 0.1f, 0}},
    {"flute", {{1, 0.15f, 0.1f, 0}, 0.04f, 0.8f, 0.12f, 0}}, {"pad", {{1, 0.25f, 0.05f, 0}, 0.4f, 0.2f, 0.6f, 0}},
    {"bass", {{1, 0.4f, 0.15f, 0}, 0.008f, 3, 0.05f, 0}},    {"drum", {{1, 0.2f, 0, 0}, 0.002f, 18, 0.05f, -9}},
    {"whoop", {{1, 0.2f, 0, 0}, 0.005f, 12, 0.05f, 7}}};

// "A4", "C#5" or "Bb3".
float frequencyOf(const std::string& note, const Arguments& source)
{
    const size_t step = note.size() < 2 ? std::string::npos : std::string("C D EF G A B").find(note[0]);
    if (step == std::string::npos)
        source.fail("'" + note + "' is not a note");
    const int accidental = note[1] == '#' ? 1 : note[1] == 'b' ? -1 : 0;
    const float octave = source.toNumber(note.substr(accidental == 0 ? 1 : 2));
    return 440 * std::exp2(octave - 4 + (static_cast<float>(step) + accidental - 9) / 12);
}

void addTone(std::vector<float>& samples, const Instrument& instrument, float frequency, float start, float seconds,
             float gain)
{
    const auto first = static_cast<size_t>(start * kSampleRate);
    const auto count = static_cast<size_t>((seconds + instrument.releaseSeconds) * kSampleRate);
    samples.resize(std::max(samples.size(), first + count));
    float phase = 0;
    for (size_t i = 0; i < count; ++i)
    {
        const float time = static_cast<float>(i) / kSampleRate;
        const float level = std::min(time / instrument.attackSeconds, 1.0f) *
                            std::exp(-time * instrument.decayPerSecond) *
                            std::min(1 - (time - seconds) / instrument.releaseSeconds, 1.0f);
        phase += frequency * std::exp2(instrument.glide * time) / kSampleRate;
        phase -= std::floor(phase);
        for (size_t h = 0; h < instrument.harmonics.size(); ++h)
            samples[first + i] +=
                gain * level * instrument.harmonics[h] * std::sin(2 * std::numbers::pi_v<float> * phase * (h + 1));
    }
}

// Returns the time at which the voice's last beat ends.
float addVoice(std::vector<float>& samples, const Statement& voice, float secondsPerBeat)
{
    Arguments arguments(voice);
    if (voice.head() != "voice")
        voice.fail("a sound holds only 'voice' lines");
    const auto instrument = kInstruments.find(arguments.required("an instrument"));
    if (instrument == kInstruments.end())
        voice.fail("unknown instrument");
    const float gain = arguments.number("gain", 1);
    const float beat = secondsPerBeat * arguments.number("beat", 1);
    std::vector<std::string> notes;
    while (const auto note = arguments.next())
        notes.push_back(*note);

    float time = 0;
    for (auto rounds = static_cast<int>(arguments.number("repeat", 1)); rounds > 0; --rounds)
        for (const std::string& note : notes)
        {
            const auto parts = split(note, ':');
            const float seconds = beat * (parts.size() > 1 ? arguments.toNumber(parts[1]) : 1);
            if (!(seconds > 0 && time + seconds <= kLongestSeconds))
                voice.fail("'" + note + "' has no length, or makes the sound too long");
            for (const std::string& pitch : split(parts[0], '+'))
            {
                if (pitch != "-")
                    addTone(samples, instrument->second, frequencyOf(pitch, arguments), time, seconds, gain);
            }
            time += seconds;
        }
    arguments.finish();
    return time;
}

// Lets what rings past the end sound over the beginning, so that the loop has no seam.
void foldTail(std::vector<float>& samples, size_t length)
{
    for (size_t i = length; i < samples.size(); ++i)
        samples[i % length] += samples[i];
    samples.resize(length);
}

std::string encode(const std::vector<float>& samples)
{
    const std::unique_ptr<lame_global_flags, decltype(&lame_close)> lame(lame_init(), lame_close);
    lame_set_in_samplerate(lame.get(), kSampleRate);
    lame_set_num_channels(lame.get(), 1);
    lame_set_brate(lame.get(), kKilobitsPerSecond);
    lame_set_quality(lame.get(), 7);
    lame_set_bWriteVbrTag(lame.get(), 0);
    // The encoder's documented worst case, and room for the last frames.
    std::vector<unsigned char> bytes(samples.size() * 5 / 4 + 2 * 7200);
    const auto room = static_cast<int>(bytes.size());
    const int body = lame_init_params(lame.get()) < 0
                         ? -1
                         : lame_encode_buffer_ieee_float(lame.get(), samples.data(), samples.data(),
                                                         static_cast<int>(samples.size()), bytes.data(), room);
    const int tail = body < 0 ? -1 : lame_encode_flush(lame.get(), bytes.data() + body, room - body);
    if (tail < 0)
        throw std::runtime_error("the MP3 encoder failed");
    return {bytes.begin(), bytes.begin() + body + tail};
}
} // namespace

std::string synthesise(const Statement& sound)
{
    Arguments arguments(sound);
    const bool loop = arguments.flag("loop");
    const float secondsPerBeat = 60 / arguments.number("tempo", 120);
    const float gain = arguments.number("gain", 1);
    arguments.finish();

    std::vector<float> samples;
    float seconds = 0;
    for (const Statement& voice : sound.children)
        seconds = std::max(seconds, addVoice(samples, voice, secondsPerBeat));
    if (loop)
        foldTail(samples, static_cast<size_t>(seconds * kSampleRate) + 1);
    float peak = 0;
    for (const float sample : samples)
        peak = std::max(peak, std::abs(sample));
    if (peak == 0)
        sound.fail("the sound has no notes");
    for (float& sample : samples)
        sample *= gain * kLoudestSample / peak;
    return encode(samples);
}
} // namespace art
