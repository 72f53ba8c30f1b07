#pragma once

#include <optional>
#include <QByteArray>
#include <QByteArrayView>
#include <QJsonValue>
#include <QLatin1StringView>
#include <QList>
#include <QString>

namespace fw::json {

// The members of a body shaped {"<outer>": {"<key>": {...}, ...}}, the form of the core's large
// answers, found without parsing the body as one document: each member is parsed on its own when it is
// read, so decoding a large answer needs one member's document at a time instead of the whole answer's
// (several times the size of the text).
class JsonMembers final
{
public:
    // Where a member's object lies in the body, and its name.
    struct Member
    {
        QString key;
        qsizetype offset = 0;
        qsizetype length = 0;
    };

    // The members in the order a parsed QJsonObject gives them (by name, in code-point order; of
    // several members with one name only the last), or none when the body is not of that form: other
    // top-level keys, a member that is not an object, anything that is not JSON around the members.
    // Then the body is for the whole-document parser, whose errors say what is wrong.
    static std::optional<JsonMembers> of(const QByteArray& body, QLatin1StringView outer);

    const QList<Member>& members() const { return m_members; }
    // The member's object as it stands in the body, not yet checked.
    QByteArrayView text(const Member& member) const
    {
        return QByteArrayView(m_body).sliced(member.offset, member.length);
    }
    // The member's object; none when it is not JSON (then the body is not either).
    std::optional<QJsonValue> value(const Member& member) const;

private:
    explicit JsonMembers(const QByteArray& body);

    QByteArray m_body;
    QList<Member> m_members;
};

} // namespace fw::json
