/*
 * Checks that settings survive being saved and loaded, that a faulty file is refused with an error
 * naming the entry at fault, and which relative names count as staying inside their folder.
 */
#include "platform/host/Settings.h"
#include "platform/host/Disk.h"
#include "support/TempFolder.h"

#include <gmock/gmock.h>

TEST(Settings, ABadFileIsRefusedWithItsKey)
{
    // Each text but the first is an object with a single thing wrong, so the name in the error
    // can't come from another entry: a missing host, a scheme other than http or https, a number
    // for a text, an unknown mode, and a nested value, which is named by its dotted path.
    const std::pair<const char*, const char*> cases[] = {
        {"[1]", "not a JSON object"},
        {R"({"signingSalt": "s"})", "portalHost"},
        {R"({"portalHost": "ftp://a", "signingSalt": "s"})", "portalHost"},
        {R"({"portalHost": "http://a", "signingSalt": 3})", "signingSalt"},
        {R"({"portalHost": "http://a", "signingSalt": "s", "loginMode": "guest"})", "loginMode"},
        {R"({"portalHost": "http://a", "signingSalt": "s", "share": {"key": 1}})", "share.key"},
    };
    const TempFolder folder;
    for (const auto& [text, named] : cases)
    {
        ASSERT_TRUE(host::writeFile(folder / "s.json", text));
        // New for each case, so that a message left from the one before can't pass for this one's.
        std::string error;
        EXPECT_FALSE(host::loadSettings(folder / "s.json", error)) << text;
        EXPECT_THAT(error, testing::HasSubstr(named));
    }
}

TEST(Settings, SavedValuesComeBack)
{
    host::Settings saved;
    // Has to be a valid address although it isn't compared below, since loading refuses the file
    // without one.
    saved.portalHost = "https://portal.example";
    saved.signingSalt = "pepper";
    saved.publisherLogin = false;
    saved.share["key"] = "abc";
    const TempFolder folder;
    ASSERT_TRUE(host::saveSettings(folder / "s.json", saved));

    std::string error;
    const auto loaded = host::loadSettings(folder / "s.json", error);
    ASSERT_TRUE(loaded) << error;
    EXPECT_EQ(loaded->signingSalt, "pepper");
    EXPECT_FALSE(loaded->publisherLogin);
    EXPECT_EQ(loaded->share, saved.share);
}

TEST(Disk, NamesThatLeaveTheirFolderAreUnsafe)
{
    // "a/../../x" goes down one folder and up two, so it ends outside although it starts inside.
    // The backslash and the line break are refused wherever they would lead.
    for (const char* name : {"", ".", "/etc/passwd", "../x", "a/../../x", "a\\b", "a\nb"})
        EXPECT_FALSE(host::isSafeRelativePath(name)) << name;
    EXPECT_TRUE(host::isSafeRelativePath("maps/a.png"));
    EXPECT_FALSE(host::isBareFileName("maps/a.png"));
}
