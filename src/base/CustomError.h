#pragma once

#include <QString>

namespace fw {

// The application's own error: a backend error answer (`serverError` with the backend's code and
// message) or an error without details (`unknownError`).
class CustomError final
{
public:
    enum class Kind
    {
        serverError,
        unknownError
    };

    static CustomError serverError(qint64 code, QString message);
    static CustomError unknownError();

    Kind kind() const { return m_kind; }
    // The backend's code and message of a `serverError`; 0 and empty for `unknownError`.
    qint64 code() const { return m_code; }
    const QString& message() const { return m_message; }

    // The error's identity as the platform's default error bridging gives it: the domain
    // "Fernwick.CustomError" and the case number (0 for serverError, 1 for unknownError).
    static QString domain();
    int errorCode() const;
    // "The operation couldn’t be completed. (Fernwick.CustomError error 0.)"
    QString localizedDescription() const;

    friend bool operator==(const CustomError&, const CustomError&) = default;

private:
    CustomError(Kind kind, qint64 code, QString message);

    Kind m_kind;
    qint64 m_code;
    QString m_message;
};

} // namespace fw
