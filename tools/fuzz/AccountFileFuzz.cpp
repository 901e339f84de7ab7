// The saved account file, as a damaged disk or another program may leave it. Whatever the login data makes of it
// must be what it reads back after saving it.
#include "core/net/LoginData.h"
#include "platform/engine/files/Files.h"
#include "platform/host/Disk.h"
#include "tools/fuzz/OffScreen.h"

#include <cstdlib>
#include <tuple>

namespace
{
auto Fields(CLoginData& login)
{
    CUserData& user = *login.GetUserData();
    return std::tuple(login.isTemporary, user.GetAccountName(), user.GetPasswd(), user.GetServerIP(),
                      user.serverPort.Get(), user.userId.Get(), login.reservedList, login.IsMusicOn(),
                      login.IsSoundOn(), login.IsReminderOn());
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::Screen();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string path = engine::files::writableFolder() + CLoginData::AccountFileName();
    if (!host::writeFile(path, {reinterpret_cast<const char*>(data), size}))
        std::abort();
    auto read = std::make_unique<CLoginData>();
    const auto fields = Fields(*read);
    read.reset(); // which saves it
    if (Fields(*std::make_unique<CLoginData>()) != fields)
        std::abort();
    return 0;
}
