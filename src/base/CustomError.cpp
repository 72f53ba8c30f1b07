/*
 * Builds the two kinds of error and words them by domain and case number alone, which keeps the
 * backend's code and message out of the text.
 */
#include "base/CustomError.h"

namespace fw {

CustomError::CustomError(Kind kind, qint64 code, QString message)
    : m_kind(kind)
    , m_code(code)
    , m_message(std::move(message))
{}

CustomError CustomError::serverError(qint64 code, QString message)
{
    return CustomError(Kind::serverError, code, std::move(message));
}

CustomError CustomError::unknownError()
{
    return CustomError(Kind::unknownError, 0, {});
}

QString CustomError::domain()
{
    return QStringLiteral("Fernwick.CustomError");
}

int CustomError::errorCode() const
{
    // The case number, not the backend's code: serverError(500, ...) still gives 0.
    return m_kind == Kind::serverError ? 0 : 1;
}

QString CustomError::localizedDescription() const
{
    return QStringLiteral("The operation couldn’t be completed. (%1 error %2.)")
        .arg(domain())
        .arg(errorCode());
}

} // namespace fw
