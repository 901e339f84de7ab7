// The rooms of the home base, by uid.
#pragma once

enum e_MainButtonType : unsigned
{
    kRoomPets = 2000001,
    kRoomStorage = 2001001,
    // The factory's rows hold its capacity, the farm's its gold per hour; both go by the workshop level.
    kRoomCoinFactory = 2002001,
    kRoomCoinFarm = 2003001,
    kRoomFriends = 2004001,
    kRoomLottery = 2005001,
    kRoomPvp = 2006001,
    kRoomMail = 2007001,
    kRoomShop = 2008001,
    kRoomAchievements = 2009001,
    // No button leads there: reaching its level only changes the planet's looks.
    kRoomGrownPlanet = 2010001,
    kRoomCampaign = 2011001,
    kRoomWishingPool = 2013001,
    kRoomExplore = 2014001,
    kRoomBigBoss = 2015001,
    kRoomWorldBoss = 2016001,
};
