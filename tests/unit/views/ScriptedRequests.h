#pragma once

#include "backend/JsonAnswer.h"

#include <functional>
#include <QJsonDocument>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>
#include <utility>

namespace fw::test {

// Plays one ApiService method for the pages: keeps the resolver of the request in flight (with its
// message, if any) until the test settles it, and, as the backend client does, cancels a pending
// request when a newer one of the same kind is sent.
class ScriptedRequests final
{
public:
    std::function<void(JsonResolver)> plan()
    {
        return [this](JsonResolver resolve) { arrive(std::move(resolve), QString()); };
    }
    std::function<void(JsonResolver, const QString&)> ticket()
    {
        return [this](JsonResolver resolve, const QString& message) { arrive(std::move(resolve), message); };
    }

    int sent() const { return m_sent; }
    bool isPending() const { return bool(m_pending); }
    const QStringList& messages() const { return m_messages; }

    // Settles the pending request with the JSON `body`, or rejects it like a transport failure.
    void answer(const QByteArray& body)
    {
        settle(JsonAnswer::fulfilled(QJsonDocument::fromJson(body).object(), 200));
    }
    void fail() { settle(JsonAnswer::rejected(QStringLiteral("connection refused"))); }

private:
    void arrive(JsonResolver resolve, const QString& message)
    {
        if (m_pending)
            std::exchange(m_pending, nullptr)(JsonAnswer::cancelled());
        ++m_sent;
        m_messages.append(message);
        m_pending = std::move(resolve);
    }
    void settle(const JsonAnswer& answer)
    {
        if (m_pending)
            std::exchange(m_pending, nullptr)(answer);
    }

    JsonResolver m_pending;
    int m_sent = 0;
    QStringList m_messages;
};

} // namespace fw::test
