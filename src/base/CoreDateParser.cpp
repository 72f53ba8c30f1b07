/*
 * Parses a timestamp from left to right with one shared position that the small helpers advance
 * only on success. Field widths and separators are checked during the walk, and value ranges once
 * at the end. The fields then become a UTC instant by integer arithmetic alone.
 */
#include "base/CoreDateParser.h"

namespace fw {

namespace {

// Reads exactly `count` ASCII digits at `pos`.
std::optional<int> digits(QStringView text, qsizetype& pos, int count)
{
    // Checking the length first keeps the indexing below inside the text. Two digits may still
    // give up to 99, so the range is left to the caller.
    if (pos + count > text.size())
        return std::nullopt;
    int value = 0;
    for (int i = 0; i < count; ++i) {
        const QChar c = text[pos + i];
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
        value = value * 10 + (c.unicode() - '0');
    }
    pos += count;
    return value;
}

bool isLeapYear(int year)
{
    return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
}

// A day of the proleptic Gregorian calendar, years 1 to 9999 (as QDate knows them).
bool isValidDate(int year, int month, int day)
{
    constexpr int kDaysInMonth[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // The month is checked before it indexes the table.
    if (year < 1 || month < 1 || month > 12 || day < 1)
        return false;
    return day <= kDaysInMonth[month - 1] + (month == 2 && isLeapYear(year) ? 1 : 0);
}

// Days from 1970-01-01 to the given day of the proleptic Gregorian calendar (the civil-days algorithm:
// years counted from March, in eras of 400 years).
qint64 daysSince1970(int year, int month, int day)
{
    // January and February count as the end of the previous year, which puts the leap day last,
    // where it shifts no other month.
    const qint64 y = year - (month <= 2 ? 1 : 0);
    const qint64 era = (y >= 0 ? y : y - 399) / 400;
    const qint64 yearOfEra = y - era * 400;
    // Gives the days since 1 March: 1 April is (153 * 1 + 2) / 5 + 1 - 1 = 31.
    const qint64 dayOfYear = (153 * (month > 2 ? month - 3 : month + 9) + 2) / 5 + day - 1;
    const qint64 dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    // An era has 146097 days, and 719468 moves day zero to 1970-01-01. That date has era 4 and
    // dayOfEra 135080, so 584388 + 135080 - 719468 = 0.
    return era * 146097 + dayOfEra - 719468;
}

bool expect(QStringView text, qsizetype& pos, char c)
{
    // A mismatch leaves the position alone, so callers can try another character at the same
    // place.
    if (pos >= text.size() || text[pos] != QLatin1Char(c))
        return false;
    ++pos;
    return true;
}

} // namespace

std::optional<QDateTime> CoreDateParser::parse(QStringView text)
{
    qsizetype pos = 0;
    const auto year = digits(text, pos, 4);
    if (!year || !expect(text, pos, '-'))
        return std::nullopt;
    const auto month = digits(text, pos, 2);
    if (!month || !expect(text, pos, '-'))
        return std::nullopt;
    const auto day = digits(text, pos, 2);
    if (!day || !(expect(text, pos, 'T') || expect(text, pos, 't')))
        return std::nullopt;
    const auto hour = digits(text, pos, 2);
    if (!hour || !expect(text, pos, ':'))
        return std::nullopt;
    const auto minute = digits(text, pos, 2);
    if (!minute || !expect(text, pos, ':'))
        return std::nullopt;
    const auto second = digits(text, pos, 2);
    if (!second)
        return std::nullopt;

    int millisecond = 0;
    if (expect(text, pos, '.')) {
        int count = 0;
        // isDigit() also accepts digits of other scripts, which the limit of 128 shuts out.
        while (pos < text.size() && text[pos].isDigit() && text[pos].unicode() < 128) {
            if (count < 3)
                millisecond = millisecond * 10 + (text[pos].unicode() - '0');
            // Digits past the third are still counted, so that a tenth one is refused.
            ++count;
            ++pos;
        }
        if (count == 0 || count > 9)
            return std::nullopt;
        // Pads short fractions: ".5" reads as 5 and becomes 500 ms.
        for (int i = count; i < 3; ++i)
            millisecond *= 10;
    }

    int offsetSeconds = 0;
    if (expect(text, pos, 'Z') || expect(text, pos, 'z')) {
        offsetSeconds = 0;
    } else if (pos < text.size() && (text[pos] == QLatin1Char('+') || text[pos] == QLatin1Char('-'))) {
        const int sign = text[pos] == QLatin1Char('-') ? -1 : 1;
        ++pos;
        const auto offsetHours = digits(text, pos, 2);
        if (!offsetHours || !expect(text, pos, ':'))
            return std::nullopt;
        const auto offsetMinutes = digits(text, pos, 2);
        if (!offsetMinutes || *offsetHours > 23 || *offsetMinutes > 59)
            return std::nullopt;
        // The sign covers hours and minutes alike: "-03:30" gives -12600.
        offsetSeconds = sign * (*offsetHours * 3600 + *offsetMinutes * 60);
    } else {
        return std::nullopt;
    }
    // Trailing text makes the whole date invalid.
    if (pos != text.size())
        return std::nullopt;

    // Second 60 is refused, so a leap second gives none.
    if (!isValidDate(*year, *month, *day) || *hour > 23 || *minute > 59 || *second > 59)
        return std::nullopt;
    // Straight to milliseconds since 1970: the answers of a large core hold thousands of these dates,
    // and going through a date, a time and an offset costs several times as much.
    const qint64 seconds =
        daysSince1970(*year, *month, *day) * 86'400 + *hour * 3600 + *minute * 60 + *second;
    // Subtracting the offset leads to UTC: 13:06:01+08:00 becomes 05:06:01.
    return QDateTime::fromMSecsSinceEpoch((seconds - offsetSeconds) * 1000 + millisecond, Qt::UTC);
}

} // namespace fw
