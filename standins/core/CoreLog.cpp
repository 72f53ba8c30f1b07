/*
 * Turns log events into single text lines of the form time, level, msg on standard output and
 * hands them on to subscribers. log() compares an event with the shared print level before
 * printing, then emits recorded() whatever that level is, while fatal() goes straight to print().
 * Both meet in print(), which builds the line with formatLine(), quoting the message only when
 * needsQuoting() says so. The process has one CoreLog, so a change of its print level affects
 * every caller.
 */
#include "CoreLog.h"

#include <cstdio>
#include <cstdlib>
#include <QDateTime>
#include <QTimeZone>

namespace fw::standin {

namespace {

// Both conversions between level and text search this table, so a new level needs a row here to be
// readable and printable.
constexpr std::pair<LogLevel, const char*> kLevelTexts[] = {
    {LogLevel::debug, "debug"}, {LogLevel::info, "info"},     {LogLevel::warning, "warning"},
    {LogLevel::error, "error"}, {LogLevel::silent, "silent"},
};

// logrus quotes a value unless every character is a letter, digit or one of "-._/@^+".
bool needsQuoting(const QString& text)
{
    // An empty message must be quoted, so the line ends in msg="" rather than in a bare equals
    // sign.
    if (text.isEmpty())
        return true;
    for (const QChar c : text) {
        const bool plain = (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') ||
                           c == u'-' || c == u'.' || c == u'_' || c == u'/' || c == u'@' || c == u'^' ||
                           c == u'+';
        if (!plain)
            return true;
    }
    return false;
}

// Go's %q for the characters a log message can hold.
QString goQuoted(const QString& text)
{
    QString out;
    // Room for the text and its two quotes; escapes may still make the string grow.
    out.reserve(text.size() + 2);
    out += u'"';
    for (const QChar c : text) {
        switch (c.unicode()) {
        case '"':
            out += QLatin1String("\\\"");
            break;
        case '\\':
            out += QLatin1String("\\\\");
            break;
        case '\n':
            out += QLatin1String("\\n");
            break;
        case '\r':
            out += QLatin1String("\\r");
            break;
        case '\t':
            out += QLatin1String("\\t");
            break;
        default:
            // Other control characters become two hex digits, so code 27 gives \x1b; characters
            // from 0x20 upwards pass unchanged, including non-ASCII ones.
            if (c.unicode() < 0x20)
                out += QStringLiteral("\\x%1").arg(c.unicode(), 2, 16, QLatin1Char('0'));
            else
                out += c;
        }
    }
    out += u'"';
    return out;
}

} // namespace

// The match is exact and case-sensitive: "warning" gives a level, "Warning" gives none.
std::optional<LogLevel> logLevelFromText(const QString& text)
{
    for (const auto& [level, name] : kLevelTexts) {
        if (text == QLatin1String(name))
            return level;
    }
    return std::nullopt;
}

QString logLevelText(LogLevel level)
{
    for (const auto& [candidate, name] : kLevelTexts) {
        if (candidate == level)
            return QLatin1String(name);
    }
    return QStringLiteral("info");
}

QString goTimeText(const QDateTime& time)
{
    const QDateTime local = time.toLocalTime();
    QString text = local.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss"));
    // Padding to three digits keeps the place value: 50 ms becomes "050", trimmed to ".05". At 0
    // ms all three zeros go and no fraction is written.
    QString fraction = QStringLiteral("%1").arg(local.time().msec(), 3, 10, QLatin1Char('0'));
    while (fraction.endsWith(QLatin1Char('0')))
        fraction.chop(1);
    if (!fraction.isEmpty())
        text += QLatin1Char('.') + fraction;
    const int offset = local.offsetFromUtc();
    if (offset == 0)
        return text + QLatin1Char('Z');
    // The sign is written separately, so the division works on the absolute offset: -12600 seconds
    // gives 210 minutes and the text "-03:30".
    const int minutes = std::abs(offset) / 60;
    return text + QStringLiteral("%1%2:%3")
                      .arg(offset < 0 ? QLatin1Char('-') : QLatin1Char('+'))
                      .arg(minutes / 60, 2, 10, QLatin1Char('0'))
                      .arg(minutes % 60, 2, 10, QLatin1Char('0'));
}

CoreLog& CoreLog::shared()
{
    static CoreLog log;
    return log;
}

QString CoreLog::formatLine(const QString& level, const QString& message)
{
    return QStringLiteral("time=\"%1\" level=%2 msg=%3")
        .arg(goTimeText(QDateTime::currentDateTime()), level,
             needsQuoting(message) ? goQuoted(message) : message);
}

// An event of level silent is dropped entirely. With the print level at silent nothing logged here
// is printed, since the enum order puts it above error, yet subscribers still get the events.
void CoreLog::log(LogLevel level, const QString& message)
{
    if (level == LogLevel::silent)
        return;
    if (int(level) >= int(m_printLevel))
        print(logLevelText(level), message);
    Q_EMIT recorded(level, message);
}

// Bypasses the print level and does not emit recorded(), so stream subscribers never see this
// record.
void CoreLog::fatal(const QString& message)
{
    print(QStringLiteral("fatal"), message);
}

void CoreLog::print(const QString& level, const QString& message)
{
    const QByteArray line = formatLine(level, message).toUtf8() + '\n';
    std::fwrite(line.constData(), 1, size_t(line.size()), stdout);
    // Readers wait on these lines through a pipe: never leave one in the buffer.
    std::fflush(stdout);
}

} // namespace fw::standin
