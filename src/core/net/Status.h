// The "status" codes that many commands share. A code of a single feature is named beside that feature.
#pragma once

constexpr int kStatusOk = 1000;
constexpr int kStatusSystemError = 1001;
constexpr int kStatusBadRequest = 1003;
constexpr int kStatusNotEnoughGold = 1005;
constexpr int kStatusNotEnoughDiamonds = 1042;

// The codes that the player sees as a system error with its number.
constexpr bool IsGenericError(int status)
{
    return status == kStatusSystemError || status == 1004 || status == 1007 || status == 1013;
}

// Why a login to the game server is refused. The last two answer a silent re-login.
constexpr int kLoginBanned = 1009;
constexpr int kLoginBadPublisherToken = 1020;
constexpr int kLoginNoSuchAccount = 1021;
constexpr int kLoginWrongPassword = 1022;
// An account that had too many wrong passwords, refused for a while even with the right one. Unlike a wrong password,
// this does not make the client forget its saved account: a guest's password is kept nowhere else, so a stranger's
// guesses would otherwise take the guest from its owner.
constexpr int kLoginTooManyFailures = 1025;
constexpr int kLoginTokenExpired = 1062;
constexpr int kLoginTokenRejected = 1063;
