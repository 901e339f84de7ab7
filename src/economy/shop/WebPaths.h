// The pages of the web host that the game opens.
#pragma once

constexpr const char* kPetMuseumPath = "/zok/m/petMuseumCenter.jsp";
