// Shares a draw or a level-up through the platform's share menu, and tells the game server when it worked.
#pragma once

#include <string>

// Empty texts are left out of the share.
struct CShareData
{
    std::string content = {};
    std::string title = {};
    std::string description = {};
    std::string site = {};
    std::string siteUrl = {};
    std::string musicUrl = {};
    std::string extInfo = {};
};

class CShareAPI
{
public:
    static void ShareContent(const CShareData& data);
};
