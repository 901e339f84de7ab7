/*
 * Turns the caller's texts and two configured addresses into a dictionary for the platform's share
 * menu, then opens the menu. The outcome comes back through a callback, which shows a toast and,
 * on success alone, sends a request to the game server.
 */
#include "core/net/ShareAPI.h"

#include "core/net/NetworkMgr.h"
#include "platform/host/Settings.h"
#include "platform/share/Share.h"

namespace
{
constexpr int kWebPageContent = 2;
constexpr share::MenuAnchor kMenuAnchor{{100, 100}, 4};

// The share settings name the hosts of the two addresses; without them the publisher's web host serves.
std::string ShareAddress(const char* hostKey, const char* path)
{
    const host::Settings& settings = host::settings();
    return (settings.share.contains(hostKey) ? settings.share.at(hostKey) : settings.webHost) + path;
}

void OnShareResult(share::State state)
{
    // A failed or cancelled share ends here, so no request goes out for it.
    if (state != share::State::Success)
        return share::toast(state == share::State::Failure ? "分享失败" : "分享取消");
    share::toast("分享成功");
    SendRequest("user_social_share", {{"type", 0}}, Wait::No);
}
} // namespace

void CShareAPI::ShareContent(const CShareData& data)
{
    share::Dictionary content{{"content", data.content}, {"title", data.title}, {"description", data.description},
                              {"siteUrl", data.siteUrl}, {"site", data.site},   {"musicUrl", data.musicUrl},
                              {"extInfo", data.extInfo}};
    // Runs before the type, image and url are appended, so it can drop only the caller's texts.
    std::erase_if(content, [](const auto& entry) { return entry.second.empty(); });
    content.emplace_back("type", std::to_string(kWebPageContent));
    content.emplace_back("image", ShareAddress("iconHost", "/icon/icon_152.jpg"));
    content.emplace_back("url", ShareAddress("pageHost", "/zok/"));
    share::showMenu(content, kMenuAnchor, OnShareResult);
}
