/*
 * Splits a line into at most three parts and rebuilds it as level and message if the second and
 * third parts have the expected openings. A line that does not fit is returned as it came.
 */
#include "core/CoreLogLineFormatter.h"

#include "base/StandardOutput.h"

namespace fw {

QString CoreLogLineFormatter::format(const QString& line)
{
    // At most three blank-separated parts; runs of blanks count as one, the third part keeps its own.
    QStringList parts;
    qsizetype pos = 0;
    // Takes the first two words only, so blanks inside the message survive. `time="x" level=info
    // msg="Start ok"` splits into three parts and becomes "[info] Start ok".
    while (parts.size() < 2) {
        while (pos < line.size() && line[pos] == QLatin1Char(' '))
            ++pos;
        if (pos >= line.size())
            break;
        const qsizetype end = line.indexOf(QLatin1Char(' '), pos);
        parts.append(line.mid(pos, end < 0 ? -1 : end - pos));
        pos = end < 0 ? line.size() : end;
    }
    while (pos < line.size() && line[pos] == QLatin1Char(' '))
        ++pos;
    if (pos < line.size())
        parts.append(line.mid(pos));

    // A blank inside the time value shifts the parts, the second no longer begins with "level",
    // and the line stays unchanged.
    if (parts.size() != 3 || !parts[1].startsWith(QLatin1String("level")) ||
        !parts[2].startsWith(QLatin1String("msg")))
        return line;

    const QString level = QString(parts[1]).remove(QStringLiteral("level="));
    QString message = QString(parts[2]).remove(QStringLiteral("msg=\""));
    while (!message.isEmpty() && (message.endsWith(QLatin1Char('"')) || message.endsWith(QLatin1Char('\n'))))
        message.chop(1);
    if (message.contains(QLatin1String("time=")))
        StandardOutput::printLine(message);
    return QLatin1Char('[') + level + QStringLiteral("] ") + message;
}

} // namespace fw
