#include "core/net/Signature.h"

#include <gtest/gtest.h>

// The digests were worked out with another MD5 implementation, from the texts in the comments.
TEST(Signature, CoversTheCheckStringTheTimeAndTheSalt)
{
    const std::string salt = "abcdefghijklm";
    // 1772416800abcdefghijklm
    EXPECT_EQ(RequestSignature("", 1772416800, salt), "9d8b6f4c9f179e5adb016a50f2526e8e");
    // 5&1&2&3&1772416800abcdefghijklm
    EXPECT_EQ(RequestSignature("5&1&2&3", 1772416800, salt), "ee6fa9aeb764e5d08b7d90633779dccd");
    // &1048576&1001&dev&1772416800abcdefghijklm
    EXPECT_EQ(LoginSignature("", 1048576, 1001, "dev", 1772416800, salt), "667993846cf39d65305e2ad0c7aee517");
    // ann&1050627&1000&dev&1772416800abcdefghijklm
    EXPECT_EQ(LoginSignature("ann", 1050627, 1000, "dev", 1772416800, salt), "45492eab10adb76923f0370042b6277a");
}
