#pragma once

// What the stand-in says when it refuses a request of the service's routes, in its own words: a real
// backend words its refusals its own way, not as the application's fallback texts for the same cases, so
// a test can tell a shown backend message from a fallback. The application's translation tables carry
// each of these texts (a test of the views reads this file to check that).
namespace fw::standin::RefusalText {

inline constexpr auto kUnreadableRequest = "The request could not be read.";
inline constexpr auto kSessionEnded = "This session has ended. Please sign in again.";
inline constexpr auto kInvalidCredentials =
    "Enter a valid email address and a password of 6 characters or more.";
inline constexpr auto kEmailTaken = "An account with this email address exists already.";
inline constexpr auto kWrongCredentials = "The email address or the password is not right.";
inline constexpr auto kAppleNotConfirmed = "Apple could not confirm this sign-in.";
inline constexpr auto kRegionNotOffered = "This region is not offered.";
inline constexpr auto kWrongPassword = "The password is not right.";
inline constexpr auto kNewPasswordTooShort = "The new password needs 6 characters or more.";
inline constexpr auto kNoSuchAccount = "No account uses this email address.";
inline constexpr auto kWrongCode = "This verification code is not right.";
inline constexpr auto kAccountDeleted = "The account has been deleted.";
inline constexpr auto kAppleIdMismatch = "This Apple ID does not belong to the account.";
inline constexpr auto kAlreadyBound = "This account has an email address already.";
inline constexpr auto kEmptyMessage = "Write a message before you send it.";

} // namespace fw::standin::RefusalText
