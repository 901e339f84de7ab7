/*
 * Checks sealing of texts and the secrets derived for this device, both of which rest on one key
 * file in the folder named by an environment variable. The tests point that variable at other
 * folders to play another device, a disk that can't store a key, and a damaged key file.
 */
#include "platform/host/KeyStore.h"

#include "platform/host/Disk.h"
#include "support/TempFolder.h"

#include <gmock/gmock.h>

TEST(KeyStore, OnlyUntouchedBytesUnsealAndOnlyOnThisDevice)
{
    const std::string sealed = host::seal("hunter22").value();
    EXPECT_EQ(host::unseal(sealed), "hunter22");
    // Sealing the same text twice must not give the same bytes, or equal texts could be told from
    // their sealed forms.
    EXPECT_NE(host::seal("hunter22"), sealed);
    using enum std::filesystem::perms;
    EXPECT_EQ(std::filesystem::status(host::deviceKeyFile()).permissions(), owner_read | owner_write);

    // Takes each byte in turn, flipping its lowest bit and also cutting the text off before it; at
    // 0 the cut leaves nothing.
    for (std::size_t i = 0; i < sealed.size(); ++i)
    {
        std::string flipped = sealed;
        flipped[i] ^= 1;
        EXPECT_FALSE(host::unseal(flipped)) << i;
        EXPECT_FALSE(host::unseal(sealed.substr(0, i))) << i;
    }

    const std::string secret = host::deviceSecret("a");
    EXPECT_EQ(host::deviceSecret("a"), secret);
    EXPECT_NE(host::deviceSecret("b"), secret);

    const TempFolder otherDevice;
    // Takes effect within the same process, so the key has to follow the variable and can't be
    // kept from the first call.
    setenv("FROSTMOOR_KEY_DIR", otherDevice.Path().c_str(), 1);
    EXPECT_NE(host::deviceSecret("a"), secret);
    EXPECT_FALSE(host::unseal(sealed));
}

TEST(KeyStore, NothingIsSealedWithoutAStoredKey)
{
    const TempFolder folder;
    ASSERT_TRUE(host::writeFile(folder / "file", ""));
    // A regular file stands where a folder would be needed, so the key can't be stored, whatever
    // rights the tests run with.
    setenv("FROSTMOOR_KEY_DIR", (folder / "file/keys").c_str(), 1);
    EXPECT_FALSE(host::seal("hunter22"));
    EXPECT_EQ(host::deviceSecret("a"), "");
}

TEST(KeyStore, AKeyFileThatIsNoKeyIsLeftAlone)
{
    const TempFolder folder;
    setenv("FROSTMOOR_KEY_DIR", folder.Path().c_str(), 1);
    const std::string key(32, 'k');
    const std::string copied = key + "\n";
    // Lengths of 33, 0 and 31, where a key has exactly 32 bytes. A new key written over such a
    // file would destroy what might still be restored by hand.
    for (const std::string& bytes : {copied, std::string(), std::string(31, 'k')})
    {
        ASSERT_TRUE(host::writeFile(host::deviceKeyFile(), bytes));
        EXPECT_FALSE(host::seal("hunter22"));
        EXPECT_EQ(host::deviceSecret("a"), "");
        EXPECT_EQ(host::readFile(host::deviceKeyFile()), bytes);
    }
    ASSERT_TRUE(host::writeFile(host::deviceKeyFile(), key));
    EXPECT_EQ(host::unseal(host::seal("hunter22").value()), "hunter22");
}
