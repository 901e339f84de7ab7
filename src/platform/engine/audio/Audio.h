// Music and sound effects, by file name. Without a sound device everything works, silently.
#pragma once

#include <string>
#include <vector>

namespace engine::audio
{
// Replaces the music that plays.
void playMusic(const std::string& file, bool loop = true);
void stopMusic();
void pauseMusic();
void resumeMusic();
// True from playMusic until the music is stopped or ends; false while it is paused.
bool isMusicPlaying();
// The file last given to playMusic; empty once stopped.
const std::string& currentMusic();

// Plays once, over whatever else is playing.
void playEffect(const std::string& file);
// The last few effects asked for, oldest first, so that tests can hear them.
const std::vector<std::string>& recentEffects();

// Volumes run from 0 to 1.
void setMusicVolume(float volume);
float musicVolume();
void setEffectsVolume(float volume);
float effectsVolume();

// Closes the sound device. For the end of the program.
void shutDown();
} // namespace engine::audio
