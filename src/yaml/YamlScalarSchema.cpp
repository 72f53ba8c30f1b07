#include "yaml/YamlScalarSchema.h"

#include <QLocale>

#include <cmath>
#include <cstdlib>
#include <limits>

#include <locale.h>

namespace fw {

namespace {

bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

bool oneOf(QStringView s, std::initializer_list<QStringView> words)
{
    for (QStringView word : words) {
        if (s == word)
            return true;
    }
    return false;
}

// Digits of `base` (at least one) accumulated into a magnitude; nothing on any other character or
// when the magnitude leaves 64 bits.
std::optional<quint64> magnitude(QStringView digits, int base)
{
    if (digits.isEmpty())
        return std::nullopt;
    quint64 value = 0;
    for (QChar c : digits) {
        const int digit = YamlScalarSchema::hexDigit(c);
        if (digit < 0 || digit >= base)
            return std::nullopt;
        if (value > (std::numeric_limits<quint64>::max() - quint64(digit)) / quint64(base))
            return std::nullopt;
        value = value * quint64(base) + quint64(digit);
    }
    return value;
}

bool signAt(QStringView s, qsizetype i)
{
    return i < s.size() && (s[i] == u'+' || s[i] == u'-');
}

// [-+]?(\.[0-9]+|[0-9]+(\.[0-9]*)?)([eE][-+]?[0-9]+)?
bool isCoreFloat(QStringView s)
{
    qsizetype i = signAt(s, 0) ? 1 : 0;
    qsizetype whole = 0;
    while (i < s.size() && isDigit(s[i])) {
        ++i;
        ++whole;
    }
    qsizetype fraction = 0;
    if (i < s.size() && s[i] == u'.') {
        ++i;
        while (i < s.size() && isDigit(s[i])) {
            ++i;
            ++fraction;
        }
    }
    if (whole == 0 && fraction == 0)
        return false;
    if (i < s.size() && (s[i] == u'e' || s[i] == u'E')) {
        ++i;
        if (signAt(s, i))
            ++i;
        qsizetype exponent = 0;
        while (i < s.size() && isDigit(s[i])) {
            ++i;
            ++exponent;
        }
        if (exponent == 0)
            return false;
    }
    return i == s.size();
}

bool isInfinityOrNaN(QStringView s)
{
    const QStringView unsigned_ = signAt(s, 0) ? s.mid(1) : s;
    return oneOf(unsigned_, {u".inf", u".Inf", u".INF", u".nan", u".NaN", u".NAN"});
}

// The YAML 1.1 number forms, written loosely: digits with underscores, at most one point, an optional
// exponent; base prefixes; sexagesimal groups.
bool isLooseNumber(QStringView s)
{
    const QStringView body = signAt(s, 0) ? s.mid(1) : s;
    if (body.size() > 2 && body[0] == u'0') {
        const QChar prefix = body[1].toLower();
        const QStringView digits = body.mid(2);
        const int base = prefix == u'x' ? 16 : prefix == u'o' ? 8 : prefix == u'b' ? 2 : 0;
        if (base) {
            bool any = false;
            for (QChar c : digits) {
                if (c == u'_')
                    continue;
                const int digit = YamlScalarSchema::hexDigit(c);
                if (digit < 0 || digit >= base)
                    return false;
                any = true;
            }
            return any;
        }
    }
    qsizetype i = 0;
    qsizetype digits = 0;
    bool point = false;
    for (; i < body.size(); ++i) {
        const QChar c = body[i];
        if (isDigit(c)) {
            ++digits;
        } else if (c == u'_') {
            continue;
        } else if (c == u'.' && !point) {
            point = true;
        } else if (c == u':' && digits > 0 && !point) {
            continue;
        } else {
            break;
        }
    }
    if (digits == 0)
        return false;
    if (i < body.size() && (body[i] == u'e' || body[i] == u'E')) {
        ++i;
        if (signAt(body, i))
            ++i;
        const qsizetype start = i;
        while (i < body.size() && isDigit(body[i]))
            ++i;
        if (i == start)
            return false;
    }
    return i == body.size();
}

locale_t cLocale()
{
    static const locale_t locale = newlocale(LC_ALL_MASK, "C", nullptr);
    return locale;
}

// Most scalars in a configuration are names and words: anything that starts with a character no
// null, Boolean or number starts with is a text without further looking.
bool cannotBeNonText(QStringView s)
{
    if (s.isEmpty())
        return false;
    switch (s[0].unicode()) {
    case u'~':
    case u'-':
    case u'+':
    case u'.':
    case u'n':
    case u'N':
    case u't':
    case u'T':
    case u'f':
    case u'F':
    case u'y':
    case u'Y':
    case u'o':
    case u'O':
        return false;
    default:
        return !isDigit(s[0]);
    }
}

} // namespace

int YamlScalarSchema::hexDigit(QChar c)
{
    if (isDigit(c))
        return c.unicode() - u'0';
    if (c >= u'a' && c <= u'f')
        return c.unicode() - u'a' + 10;
    if (c >= u'A' && c <= u'F')
        return c.unicode() - u'A' + 10;
    return -1;
}

bool YamlScalarSchema::isNull(QStringView s)
{
    return s.isEmpty() || oneOf(s, {u"~", u"null", u"Null", u"NULL"});
}

std::optional<bool> YamlScalarSchema::boolean(QStringView s)
{
    if (oneOf(s, {u"true", u"True", u"TRUE"}))
        return true;
    if (oneOf(s, {u"false", u"False", u"FALSE"}))
        return false;
    return std::nullopt;
}

std::optional<qint64> YamlScalarSchema::integer(QStringView s)
{
    if (s.size() > 2 && s[0] == u'0' && (s[1] == u'o' || s[1] == u'x')) {
        const auto value = magnitude(s.mid(2), s[1] == u'o' ? 8 : 16);
        if (!value || *value > quint64(std::numeric_limits<qint64>::max()))
            return std::nullopt;
        return qint64(*value);
    }
    const bool negative = !s.isEmpty() && s[0] == u'-';
    const auto value = magnitude(signAt(s, 0) ? s.mid(1) : s, 10);
    if (!value)
        return std::nullopt;
    constexpr quint64 kLargest = quint64(std::numeric_limits<qint64>::max());
    if (negative)
        return *value <= kLargest + 1 ? std::optional<qint64>(qint64(0 - *value)) : std::nullopt;
    return *value <= kLargest ? std::optional<qint64>(qint64(*value)) : std::nullopt;
}

std::optional<double> YamlScalarSchema::real(QStringView s)
{
    if (isCoreFloat(s)) {
        // Overflow gives ±HUGE_VAL and underflow zero or a denormal, as the schema wants.
        const QByteArray bytes = s.toLatin1();
        return strtod_l(bytes.constData(), nullptr, cLocale());
    }
    const bool negative = !s.isEmpty() && s[0] == u'-';
    const QStringView body = signAt(s, 0) ? s.mid(1) : s;
    if (oneOf(body, {u".inf", u".Inf", u".INF"}))
        return negative ? -HUGE_VAL : HUGE_VAL;
    if (oneOf(s, {u".nan", u".NaN", u".NAN"}))
        return std::numeric_limits<double>::quiet_NaN();
    return std::nullopt;
}

YamlNode YamlScalarSchema::resolve(QString s)
{
    if (cannotBeNonText(s))
        return YamlNode::text(std::move(s));
    if (isNull(s))
        return YamlNode::null();
    if (auto b = boolean(s))
        return YamlNode::boolean(*b);
    if (auto i = integer(s))
        return YamlNode::integer(*i);
    if (auto d = real(s))
        return YamlNode::real(*d);
    return YamlNode::text(std::move(s));
}

bool YamlScalarSchema::readsAsNonText(QStringView s)
{
    if (cannotBeNonText(s))
        return false;
    return isNull(s) || boolean(s) || integer(s) || real(s);
}

bool YamlScalarSchema::mayReadAsNonText(QStringView s)
{
    if (cannotBeNonText(s))
        return false;
    if (readsAsNonText(s) || isInfinityOrNaN(s) || isLooseNumber(s))
        return true;
    return oneOf(s, {u"y", u"Y", u"yes", u"Yes", u"YES", u"n", u"N", u"no", u"No", u"NO", u"on", u"On", u"ON",
                     u"off", u"Off", u"OFF"});
}

QString YamlScalarSchema::realText(double value)
{
    if (std::isnan(value))
        return QStringLiteral(".nan");
    if (std::isinf(value))
        return value < 0 ? QStringLiteral("-.inf") : QStringLiteral(".inf");
    QString text = QString::number(value, 'g', QLocale::FloatingPointShortest);
    // The number form drops the sign of a negative zero, which would then read back as +0.0.
    if (value == 0 && std::signbit(value))
        text = QStringLiteral("-0");
    if (!text.contains(u'.') && !text.contains(u'e'))
        text += QLatin1String(".0");
    return text;
}

} // namespace fw
