/*
 * Runs the sign-in, sign-up and reset checks on plain strings. Each returns the message of the
 * first rule broken, or nothing when the input passes, so the table pins the order of the rules as
 * much as the rules: e-mail, password length, length of the repeat, then equality.
 */
#include "views/account/CredentialCheck.h"

#include <gtest/gtest.h>

using namespace fw;

TEST(CredentialCheck, TheFirstFailingCheckSpeaks)
{
    struct Row
    {
        const char* name;
        QString email;
        QString password;
        QString confirm;
        const char* signIn;
        const char* signUp;
    };
    // Stands for "no message" in the table. EXPECT_STREQ takes two null pointers as equal, so
    // passing rows need no branch of their own.
    const char* ok = nullptr;
    const Row rows[] = {
        {"all empty", "", "", "", CredentialCheck::kInvalidEmail, CredentialCheck::kInvalidEmail},
        {"no domain", "ann@example", "secret1", "secret1", CredentialCheck::kInvalidEmail,
         CredentialCheck::kInvalidEmail},
        {"blanks around the e-mail pass", " ann@example.com\n", "secret", "secret", ok, ok},
        {"five characters", "ann@example.com", "12345", "12345", CredentialCheck::kShortPassword,
         CredentialCheck::kShortPassword},
        {"six blanks pass", "ann@example.com", "      ", "      ", ok, ok},
        {"short repeat before mismatch", "ann@example.com", "secret1", "sec", ok,
         CredentialCheck::kShortConfirmPassword},
        {"case counts", "ann@example.com", "Secret1", "secret1", ok, CredentialCheck::kPasswordMismatch},
        // Five letters with combining accents are ten code units but five characters.
        {"characters, not code units", "ann@example.com",
         QString::fromUtf8("e\u0301e\u0301e\u0301e\u0301e\u0301"),
         QString::fromUtf8("e\u0301e\u0301e\u0301e\u0301e\u0301"), CredentialCheck::kShortPassword,
         CredentialCheck::kShortPassword},
        {"six accented letters", "ann@example.com", QString::fromUtf8("ééééé\u00e9"),
         QString::fromUtf8("ééééé\u00e9"), ok, ok},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Sign-in never sees the repeat: "secret1" with "sec" passes here, and at sign-up fails as
        // too short although the two also differ.
        const auto signIn = CredentialCheck::signIn(row.email, row.password);
        const auto signUp = CredentialCheck::signUp(row.email, row.password, row.confirm);
        EXPECT_STREQ(signIn.value_or(nullptr), row.signIn);
        EXPECT_STREQ(signUp.value_or(nullptr), row.signUp);
    }
}

TEST(CredentialCheck, TheResetFormChecksTheEmailAlone)
{
    EXPECT_STREQ(CredentialCheck::email(QString()).value_or(nullptr), CredentialCheck::kInvalidEmail);
    // A domain without a dot is refused.
    EXPECT_STREQ(CredentialCheck::email(QStringLiteral("a@b")).value_or(nullptr),
                 CredentialCheck::kInvalidEmail);
    // Blanks around the address are ignored, whereas blanks in a password count as characters.
    EXPECT_FALSE(CredentialCheck::email(QStringLiteral("\tann@example.com  ")).has_value());
}
