#pragma once

#include <optional>
#include <QByteArray>
#include <QString>
#include <QStringList>

namespace fw::standin {

// The DNS side of the stand-in's DNS-over-HTTPS resolver: reads a query message (RFC 1035 wire format,
// as RFC 8484 carries it) and answers TXT questions for the discovery name with the configured records.
// Every other name is NXDOMAIN; other types of the discovery name get an empty answer.
class DnsTxtResponder final
{
public:
    enum class Mode
    {
        Answer,    // the records
        Empty,     // NOERROR without records
        NxDomain,  // the discovery name does not exist
        Truncated, // the first record only, with the TC flag: the rest did not fit
    };

    static std::optional<Mode> modeFromText(const QString& text);

    void setName(const QString& name) { m_name = name; }
    void setRecords(const QStringList& records) { m_records = records; }
    // Largest character-string in a record's data; longer records are split into several strings.
    void setChunk(int chunk) { m_chunk = chunk; }
    void setMode(Mode mode) { m_mode = mode; }

    // The answer message, or none when `query` is not a query message with one question.
    std::optional<QByteArray> answer(const QByteArray& query) const;

private:
    QByteArray txtData(const QString& record) const;

    QString m_name;
    QStringList m_records;
    int m_chunk = 255;
    Mode m_mode = Mode::Answer;
};

} // namespace fw::standin
