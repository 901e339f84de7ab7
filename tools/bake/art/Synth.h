// Plays the notes of a sound entry on a few simple instruments, and encodes the result.
#pragma once

#include "tools/bake/art/Script.h"

namespace art
{
// The bytes of the MP3 file for `NAME.mp3 tempo=N [loop]: voices`.
std::string synthesise(const Statement& sound);
} // namespace art
