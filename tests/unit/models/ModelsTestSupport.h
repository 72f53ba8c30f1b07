#pragma once

#include "support/TestEnvironment.h"

#include <gtest/gtest.h>
#include <ostream>
#include <QByteArray>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>

// Readable QStrings in failure messages.
inline void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}

namespace fw::test {

// The bytes of tests/fixtures/core/<name>.
inline QByteArray coreFixture(const QString& name)
{
    QFile file(fixturePath(QStringLiteral("core/") + name));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
    return file.readAll();
}

// The fixture parsed, for tests that change one member before decoding.
inline QJsonObject coreFixtureObject(const QString& name)
{
    return QJsonDocument::fromJson(coreFixture(name)).object();
}

// A JSON text written inline in a test; single quotes stand for double quotes to keep tables readable.
inline QByteArray jsonText(const char* text)
{
    return QByteArray(text).replace('\'', '"');
}

inline QJsonValue jsonValue(const char* text)
{
    const QJsonDocument document = QJsonDocument::fromJson(jsonText(text));
    EXPECT_FALSE(document.isNull()) << text;
    return document.isObject() ? QJsonValue(document.object()) : QJsonValue(document.array());
}

} // namespace fw::test
