#include "platform/engine/audio/Audio.h"

#include "platform/engine/files/Files.h"
#include "platform/engine/files/Missing.h"
#include "platform/host/Fresh.h"
#include "platform/host/Log.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <dlfcn.h>

#include <algorithm>
#include <map>

namespace engine::audio
{
namespace
{
constexpr int kSampleRate = 44100;
constexpr int kBufferSamples = 1024;
constexpr int kEffectChannels = 16;
constexpr size_t kRememberedEffects = 32;

enum class Device
{
    NotTried,
    Open,
    Absent
};

struct State
{
    Device device = Device::NotTried;
    Mix_Music* music = nullptr;
    std::string musicFile;
    bool paused = false;
    // Null for a file that could not be loaded.
    std::map<std::string, Mix_Chunk*> effects;
    std::vector<std::string> recent;
    float musicVolume = 1;
    float effectsVolume = 1;
};

// Never destroyed: the mixer's thread may still be playing when the program exits.
State& state = *new State;

void applyVolumes()
{
    if (state.device != Device::Open)
        return;
    Mix_VolumeMusic(static_cast<int>(state.musicVolume * MIX_MAX_VOLUME));
    Mix_Volume(-1, static_cast<int>(state.effectsVolume * MIX_MAX_VOLUME));
}

// While the device opens, the Linux sound library prints to standard error each card and name it tries and misses: a
// dozen lines at every start on a machine without a sound card. They are kept back here; the log says once what failed.
class QuietSoundLibrary
{
public:
    QuietSoundLibrary() : library(dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL)) { SetHandler(&Quiet); }
    ~QuietSoundLibrary()
    {
        SetHandler(nullptr);
        if (library)
            dlclose(library);
    }
    QuietSoundLibrary(const QuietSoundLibrary&) = delete;
    QuietSoundLibrary& operator=(const QuietSoundLibrary&) = delete;

private:
    using Handler = void (*)(const char* file, int line, const char* function, int error, const char* format, ...);
    static void Quiet(const char*, int, const char*, int, const char*, ...) {}

    // Null restores the library's own handler.
    void SetHandler(Handler handler) const
    {
        if (!library)
            return;
        if (auto* set = reinterpret_cast<int (*)(Handler)>(dlsym(library, "snd_lib_error_set_handler")))
            set(handler);
    }

    void* library;
};

// Opens the device when the first sound is played.
bool hasDevice()
{
    if (state.device != Device::NotTried)
        return state.device == Device::Open;
    const QuietSoundLibrary quiet;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0 ||
        Mix_OpenAudio(kSampleRate, MIX_DEFAULT_FORMAT, 2, kBufferSamples) != 0)
    {
        host::logInfo("audio", std::string("playing without sound: ") + SDL_GetError());
        state.device = Device::Absent;
        return false;
    }
    state.device = Device::Open;
    Mix_AllocateChannels(kEffectChannels);
    applyVolumes();
    return true;
}

// The mixer forgets to close a file that it cannot decode, so this closes it instead.
Mix_Chunk* decodeEffect(const char* path)
{
    SDL_RWops* source = SDL_RWFromFile(path, "rb");
    if (!source)
        return nullptr;
    Mix_Chunk* effect = Mix_LoadWAV_RW(source, 0);
    SDL_RWclose(source);
    return effect;
}

// Null without a device. An absent file is reported all the same.
template <class Load>
auto loadSound(const std::string& file, Load load)
{
    const std::string path = files::fullPath(file);
    auto* sound = !path.empty() && hasDevice() ? load(path.c_str()) : nullptr;
    if (path.empty() || (!sound && hasDevice()))
        reportMissing("sound", file);
    return sound;
}
} // namespace

void playMusic(const std::string& file, bool loop)
{
    std::string wanted = file; // a copy: the caller may pass the music now playing, which stopMusic() clears
    stopMusic();
    state.music = loadSound(wanted, Mix_LoadMUS);
    state.musicFile = std::move(wanted);
    if (state.music)
        Mix_PlayMusic(state.music, loop ? -1 : 1);
}

void stopMusic()
{
    if (state.music)
        Mix_FreeMusic(state.music);
    state.music = nullptr;
    state.musicFile.clear();
    state.paused = false;
}

void pauseMusic()
{
    state.paused = true;
    if (state.music)
        Mix_PauseMusic();
}

void resumeMusic()
{
    state.paused = false;
    if (state.music)
        Mix_ResumeMusic();
}

bool isMusicPlaying()
{
    return !state.musicFile.empty() && !state.paused && (!state.music || Mix_PlayingMusic() != 0);
}

const std::string& currentMusic()
{
    return state.musicFile;
}

void playEffect(const std::string& file)
{
    const auto [effect, isNew] = state.effects.try_emplace(file);
    if (isNew)
        effect->second = loadSound(file, decodeEffect);
    if (effect->second)
        Mix_PlayChannel(-1, effect->second, 0);
    state.recent.push_back(file);
    if (state.recent.size() > kRememberedEffects)
        state.recent.erase(state.recent.begin());
}

const std::vector<std::string>& recentEffects()
{
    return state.recent;
}

void setMusicVolume(float volume)
{
    state.musicVolume = std::clamp(volume, 0.0f, 1.0f);
    applyVolumes();
}

float musicVolume()
{
    return state.musicVolume;
}

void setEffectsVolume(float volume)
{
    state.effectsVolume = std::clamp(volume, 0.0f, 1.0f);
    applyVolumes();
}

float effectsVolume()
{
    return state.effectsVolume;
}

void shutDown()
{
    stopMusic();
    if (state.device == Device::Open)
    {
        for (const auto& [file, effect] : state.effects)
            Mix_FreeChunk(effect);
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    state.effects.clear();
    state.device = Device::NotTried;
}

namespace
{
// The device stays open; a fresh start plays nothing, at full volume.
const fresh::Forget forgetSounds([] {
    stopMusic();
    state.recent.clear();
    setMusicVolume(1);
    setEffectsVolume(1);
});
} // namespace
} // namespace engine::audio
