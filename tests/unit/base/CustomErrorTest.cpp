/*
 * Checks what the error cases carry, how they describe themselves and when two are equal.
 */
#include "base/CustomError.h"

#include "base/RunBlockingTimeoutError.h"

#include <gtest/gtest.h>

using namespace fw;

TEST(CustomError, CasesCarryTheirPayloadAndDefaultIdentity)
{
    // The server's own number stays in code(); errorCode() is the number of the case, 0 here and 1
    // for unknownError, and goes into the description.
    const CustomError server = CustomError::serverError(-40001, "token expired");
    EXPECT_EQ(server.kind(), CustomError::Kind::serverError);
    EXPECT_EQ(server.code(), -40001);
    EXPECT_EQ(server.message(), "token expired");
    EXPECT_EQ(server.errorCode(), 0);
    EXPECT_EQ(server.localizedDescription(),
              "The operation couldn’t be completed. (Fernwick.CustomError error 0.)");

    const CustomError unknown = CustomError::unknownError();
    EXPECT_EQ(unknown.kind(), CustomError::Kind::unknownError);
    EXPECT_EQ(unknown.errorCode(), 1);
    EXPECT_EQ(unknown.localizedDescription(),
              "The operation couldn’t be completed. (Fernwick.CustomError error 1.)");

    // Equality covers the payload, so a different message alone makes two server errors differ.
    EXPECT_EQ(server, CustomError::serverError(-40001, "token expired"));
    EXPECT_NE(server, CustomError::serverError(-40001, "other"));
    EXPECT_NE(server, unknown);
    EXPECT_EQ(RunBlockingTimeoutError{5.0}.seconds, 5.0);
}
