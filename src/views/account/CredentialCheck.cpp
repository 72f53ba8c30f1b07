#include "views/account/CredentialCheck.h"

#include "base/Utils.h"

#include <QTextBoundaryFinder>

namespace fw {

int CredentialCheck::characterCount(const QString& text)
{
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    int count = 0;
    while (finder.toNextBoundary() != -1)
        ++count;
    return count;
}

bool CredentialCheck::isLongEnough(const QString& password)
{
    // Every character is at least one code unit: a text that short cannot be long enough.
    return password.size() >= kMinimumPasswordLength && characterCount(password) >= kMinimumPasswordLength;
}

std::optional<const char*> CredentialCheck::email(const QString& email)
{
    if (email.isEmpty() || !Utils::isValidEmail(email))
        return kInvalidEmail;
    return std::nullopt;
}

std::optional<const char*> CredentialCheck::signIn(const QString& email, const QString& password)
{
    if (const auto failure = CredentialCheck::email(email))
        return failure;
    if (!isLongEnough(password))
        return kShortPassword;
    return std::nullopt;
}

std::optional<const char*> CredentialCheck::signUp(const QString& email, const QString& password,
                                                   const QString& confirmPassword)
{
    if (const auto failure = signIn(email, password))
        return failure;
    if (!isLongEnough(confirmPassword))
        return kShortConfirmPassword;
    if (password != confirmPassword)
        return kPasswordMismatch;
    return std::nullopt;
}

} // namespace fw
