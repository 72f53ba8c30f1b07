#pragma once

#include "views/style/Tr.h"

#include <optional>
#include <QString>

namespace fw {

// The local checks of the e-mail forms, in the order the forms run them; the first failure wins and its
// text key (for fw::tr) is the answer, none when every check passes. Nothing is trimmed or changed: the
// e-mail check trims only to judge, and the forms send what the user typed.
class CredentialCheck final
{
public:
    // Counted in characters as the user typed them (a letter with its accents is one).
    static constexpr int kMinimumPasswordLength = 6;

    static constexpr auto kInvalidEmail = fw::trNoop("Please enter a valid email.");
    static constexpr auto kShortPassword = fw::trNoop("The Password should have at least 6 characters.");
    static constexpr auto kShortConfirmPassword =
        fw::trNoop("The Confirm Password should have at least 6 characters.");
    static constexpr auto kPasswordMismatch = fw::trNoop("The Passwords you entered do not match.");

    CredentialCheck() = delete;

    static std::optional<const char*> email(const QString& email);
    static std::optional<const char*> signIn(const QString& email, const QString& password);
    static std::optional<const char*> signUp(const QString& email, const QString& password,
                                             const QString& confirmPassword);

    // The characters of `text` as the user sees them (a letter with its accents is one).
    static int characterCount(const QString& text);
    // Whether `password` has the characters a password needs.
    static bool isLongEnough(const QString& password);
};

} // namespace fw
