/*
 * Builds account files byte by byte, lets CLoginData read them on construction, and checks both
 * the values it gives and the bytes it writes back. Texts are stored as a two-byte length, low
 * byte first, and then the characters in reverse; a sealed password takes the place of the
 * reversed one. Sealing depends on a device key file, which some cases swap or damage between a
 * write and a read. The switches in the file also set the engine's volumes, so the fixture resets
 * those first.
 */
#include "core/net/LoginData.h"
#include "platform/engine/audio/Audio.h"
#include "platform/engine/files/Files.h"
#include "platform/host/Disk.h"
#include "platform/host/KeyStore.h"
#include "support/TempFolder.h"

#include <gmock/gmock.h>

using namespace std::string_literals;
using testing::HasSubstr;
using testing::Not;

namespace
{
// A temporary account: user 7 and port 9933 masked by hand, "ann", "secret" in the old reversed form, "h1", one
// reserved text, music off, sound and hints on.
const std::string kHead = "\x01\xe0\x96\x3a\x5c\x2a\xb0\x3a\x5c\x03\0nna"s;
const std::string kOldPassword = "\x06\0terces"s;
// The literal is split because "\0" directly followed by "1" would be read as one octal escape.
// After the address come a four-byte count of 1, the reserved text "r", and one byte each for
// music, sound and hints.
const std::string kTail = "\x02\0"
                          "1h\x01\0\0\0\x01\0r\0\x01\x01"s;
const std::string kOldFile = kHead + kOldPassword + kTail;

class AccountFile : public testing::Test
{
protected:
    AccountFile()
    {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        engine::files::setWritableFolder(folder.Path());
        // As a fresh account's switches leave them.
        engine::audio::setMusicVolume(1);
        // The volumes belong to the engine, not to the fixture, so a case that switches them off
        // would otherwise affect the next one.
        engine::audio::setEffectsVolume(1);
    }

    std::string Read() const { return host::readFile(path).value_or(""); }
    void Write(const std::string& bytes) { ASSERT_TRUE(host::writeFile(path, bytes)); }

    TempFolder folder;
    // Built from folder, so it has to be declared after it.
    const std::filesystem::path path = folder / "frostmoor_116.aps";
};
} // namespace

TEST_F(AccountFile, AnOldFileIsReadAndThenSavedWithItsPasswordSealed)
{
    Write(kOldFile);
    // The first round reads the old form; the second reads what the first left on disk, and must
    // find the same values.
    for (int start = 0; start < 2; ++start)
    {
        CLoginData login;
        const CUserData& user = *login.GetUserData();
        EXPECT_EQ(user.GetAccountName() + ' ' + user.GetPasswd() + ' ' + user.GetServerIP(), "ann secret h1");
        EXPECT_EQ(user.userId.Get(), 7);
        EXPECT_EQ(user.serverPort.Get(), 9933);
        EXPECT_TRUE(login.isTemporary && !login.IsMusicOn() && login.IsSoundOn() && login.IsReminderOn());
        EXPECT_EQ(engine::audio::musicVolume(), 0);
    }
    // Only the password field between head and tail may change its bytes.
    EXPECT_TRUE(Read().starts_with(kHead));
    EXPECT_TRUE(Read().ends_with(kTail));
    EXPECT_THAT(Read(), Not(HasSubstr("secret")));
    EXPECT_THAT(Read(), Not(HasSubstr("terces")));
}

TEST_F(AccountFile, APasswordSealedUnderAnotherKeyIsNoPassword)
{
    const std::string sealed = host::seal("secret").value();
    // The high length byte is fixed at zero, which holds only while the sealed text is shorter
    // than 256 bytes.
    const std::string field = {static_cast<char>(sealed.size()), '\0'};
    const std::filesystem::path keys = std::getenv("FROSTMOOR_KEY_DIR");
    const TempFolder otherDevice;
    // Sealing came first, under the usual key; only the reading happens under the other folder,
    // and the old value is put back for later cases.
    setenv("FROSTMOOR_KEY_DIR", otherDevice.Path().c_str(), 1);
    Write(kHead + field + sealed + kTail);
    CLoginData login;
    setenv("FROSTMOOR_KEY_DIR", keys.c_str(), 1);
    EXPECT_EQ(login.GetUserData()->GetPasswd(), "");
    EXPECT_EQ(login.GetUserData()->GetAccountName(), "ann");
}

// The key file may be damaged by hand, or by a disk: saving meanwhile, as any switch and the end of the game do, must
// not cost the password that it sealed.
TEST_F(AccountFile, APasswordThatCannotBeUnsealedIsKeptUntilTheKeyFileIsMended)
{
    const std::string sealed = host::seal("secret").value();
    Write(kHead + std::string{static_cast<char>(sealed.size()), '\0'} + sealed + kTail);
    const std::string key = host::readFile(host::deviceKeyFile()).value();
    ASSERT_TRUE(host::writeFile(host::deviceKeyFile(), key + "\n"));
    {
        CLoginData login;
        EXPECT_EQ(login.GetUserData()->GetPasswd(), "");
        // The file says music off, so this is a real change and forces a save while the password
        // can't be unsealed.
        login.SetIsMusicOn(true);
    }
    ASSERT_TRUE(host::writeFile(host::deviceKeyFile(), key));
    CLoginData mended;
    EXPECT_EQ(mended.GetUserData()->GetPasswd(), "secret");
    EXPECT_TRUE(mended.IsMusicOn());
    // Damaged again while the game runs.
    ASSERT_TRUE(host::writeFile(host::deviceKeyFile(), key + "\n"));
    // Here the password is known in memory but can't be sealed anew, so the save has to leave the
    // stored one usable.
    mended.SetIsMusicOn(false);
    ASSERT_TRUE(host::writeFile(host::deviceKeyFile(), key));
    EXPECT_EQ(CLoginData().GetUserData()->GetPasswd(), "secret");

    // With a whole key, a new password does replace the one that was kept.
    mended.GetUserData()->SetPasswd("another");
    mended.SaveToBinary();
    EXPECT_EQ(CLoginData().GetUserData()->GetPasswd(), "another");
}

TEST_F(AccountFile, ADamagedFileGivesItsCompleteFields)
{
    for (std::size_t size = 0; size < kOldFile.size(); ++size)
    {
        Write(kOldFile.substr(0, size));
        CLoginData login;
        // One byte for the temporary flag and four for the user id: 5 bytes suffice for the id,
        // while the name needs all 14 of the head.
        EXPECT_EQ(login.GetUserData()->userId.Get(), size >= 5 ? 7 : 0) << size;
        EXPECT_EQ(login.GetUserData()->GetAccountName(), size >= kHead.size() ? "ann" : "") << size;
        // The hints byte is the last of the file, so each cut loses it and hints fall back to off;
        // sound is on by default as well as in the file.
        EXPECT_TRUE(login.IsSoundOn() && !login.IsReminderOn()) << size;
    }
    for (std::size_t i = 0; i < kOldFile.size(); ++i)
    {
        std::string flipped = kOldFile;
        // Flipping the top bit turns a length of 3 into 131, or a count of 1 into 129, far beyond
        // the data that follows.
        flipped[i] ^= '\x80';
        Write(flipped);
        EXPECT_LE(CLoginData().reservedList.size(), 1u) << i;
    }
}

TEST_F(AccountFile, OnlyAChangeIsSaved)
{
    CLoginData login;
    // These three calls repeat the defaults and there is no user to remove, so not even an empty
    // file may appear.
    login.SetIsMusicOn(true);
    login.SetIsSoundOn(true);
    login.SetIsReminderOn(false);
    login.RemoveUserData();
    EXPECT_FALSE(std::filesystem::exists(path));

    login.SetIsSoundOn(false);
    // Music on, sound off, hints off: the last three bytes.
    EXPECT_TRUE(Read().ends_with("\x01\0\0"s));
    EXPECT_EQ(engine::audio::effectsVolume(), 0);
    EXPECT_EQ(engine::audio::musicVolume(), 1);

    login.GetUserData()->SetAccountName("ann");
    login.SaveToBinary();
    login.RemoveUserData();
    // Names are stored reversed, so "nna" is what a leftover "ann" would look like.
    EXPECT_THAT(Read(), Not(HasSubstr("nna")));
}
