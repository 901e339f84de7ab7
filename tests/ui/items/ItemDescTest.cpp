// The item description box.
#include "ui/items/ItemDesc.h"
#include "core/config/EconomyTables.h"
#include "core/player/MaterialList.h"
#include "support/Driver.h"
#include "support/HostPage.h"
#include "support/Tables.h"

#include <gtest/gtest.h>

namespace
{
constexpr int kSmallPotion = 4000001;
} // namespace

// Content out of step with the game can name an item that the table lacks; the box must not describe another.
TEST(ItemDesc, AnItemWithoutARowOpensNoBox)
{
    Driver driver;
    test::LoadSampleTables();
    test::HostPage::AddTo(driver.HostScene());
    const std::string& name = CMaterialList::GetItemConfigByUid(kSmallPotion)->itemName;
    OpenBox<CItemDesc>(kSmallPotion, false);
    driver.Wait(0.5f);
    EXPECT_TRUE(driver.Shows(name));
    driver.Tap({5, 5});
    driver.Wait(0.5f);

    OpenBox<CItemDesc>(4000999, false);
    driver.Wait(0.5f);
    EXPECT_EQ(ShownBox<CItemDesc>(), nullptr);
    EXPECT_FALSE(driver.Shows(name));
}
