// Where the platform hands over to the game.
#pragma once

namespace engine
{
class Application;
}

namespace host
{
// The game defines this. The first call makes its application object, which lasts to the end of the process.
engine::Application& createApplication();
} // namespace host
