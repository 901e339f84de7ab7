// What the game asks of the device: its id and versions, update prompts and local notifications.
#pragma once

#include <string>

class CPlatformAPI
{
public:
    static std::string GetUDID();
    static bool IsJainbroken() { return false; }
    // The application's version, "a.b.c".
    static std::string GetSourVersion();
    static std::string GetOSVersion();
    // a, b and c packed at bits 20, 10 and 0.
    static int GetVersion();
    // a and b side by side: "1.10.2" gives "110". It is a folder in the addresses of resource updates.
    static std::string GetTopTwoVersion();

    // This platform has no update prompts and no local notifications.
    static void ShowUpdateDlg() {}
    static void ShowUpdateDlgByForce() {}
    static void OnRefuseClick() {}
    static void addLocalNoti(const char* /*text*/, int /*seconds*/, int /*repeat*/ = 0) {}
    static void cancelLocalNoti(const char* /*text*/) {}
};
