// The "pageJump" values of items, missions and activities. Any other value is a section's uid.
#pragma once

enum ePageJump : int
{
    JUMP_LOTTERY = 1,
    JUMP_ITEM_SHOP = 2,
    JUMP_PVP_SHOP = 3,
    JUMP_PETS = 5,
    JUMP_PVP = 7,
    JUMP_FRIENDS = 8,
    JUMP_CHAPTERS = 9,
    JUMP_HARD_CHAPTERS = 10,
    JUMP_EXPLORE = 11,
    JUMP_GOLD_BOX = 12,
    JUMP_STAMINA_BOX = 13,
    JUMP_COIN_FACTORY = 14,
    JUMP_BIG_BOSS = 15,
};
