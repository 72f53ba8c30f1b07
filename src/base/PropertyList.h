#pragma once

#include <cmath>
#include <concepts>
#include <limits>
#include <optional>
#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <type_traits>

namespace fw::PropertyList {

// Converts a stored settings value to `T` the way the platform's property-list bridging does: a number
// converts to a Boolean only when it is 0 or 1 and to a numeric type only when it is exactly
// representable there; a text never converts to a number; containers convert only when every element
// does. None when the value does not convert.
template<typename T> std::optional<T> convert(const QVariant& value);

namespace detail {

inline std::optional<double> number(const QVariant& value)
{
    switch (value.metaType().id()) {
    case QMetaType::Bool:
        return value.toBool() ? 1.0 : 0.0;
    case QMetaType::LongLong:
        return double(value.toLongLong());
    case QMetaType::Double:
        return value.toDouble();
    default:
        return std::nullopt;
    }
}

template<std::integral T> std::optional<T> integer(const QVariant& value)
{
    using Limits = std::numeric_limits<T>;
    switch (value.metaType().id()) {
    case QMetaType::Bool:
        return T(value.toBool() ? 1 : 0);
    case QMetaType::LongLong: {
        const qint64 v = value.toLongLong();
        if constexpr (std::is_signed_v<T>) {
            if (v < qint64(Limits::min()) || v > qint64(Limits::max()))
                return std::nullopt;
        } else {
            if (v < 0 || quint64(v) > quint64(Limits::max()))
                return std::nullopt;
        }
        return T(v);
    }
    case QMetaType::Double: {
        const double d = value.toDouble();
        // Range first: casting an out-of-range double to an integer is undefined.
        if (!std::isfinite(d) || std::trunc(d) != d || d < double(Limits::min()) ||
            d >= double(Limits::max()) + 1.0)
            return std::nullopt;
        return T(d);
    }
    default:
        return std::nullopt;
    }
}

} // namespace detail

template<typename T> std::optional<T> convert(const QVariant& value)
{
    if constexpr (std::is_same_v<T, bool>) {
        const auto n = detail::number(value);
        if (!n || (*n != 0.0 && *n != 1.0))
            return std::nullopt;
        return *n == 1.0;
    } else if constexpr (std::is_integral_v<T>) {
        return detail::integer<T>(value);
    } else if constexpr (std::is_same_v<T, double>) {
        const auto n = detail::number(value);
        if (!n)
            return std::nullopt;
        // A large integer converts only when the double holds it exactly; 2^63 itself is out of range.
        if (value.metaType().id() == QMetaType::LongLong &&
            (*n >= 9223372036854775808.0 || qint64(*n) != value.toLongLong()))
            return std::nullopt;
        return *n;
    } else if constexpr (std::is_same_v<T, float>) {
        const auto n = detail::number(value);
        if (!n || double(float(*n)) != *n)
            return std::nullopt;
        return float(*n);
    } else if constexpr (std::is_same_v<T, QString>) {
        if (value.metaType().id() != QMetaType::QString)
            return std::nullopt;
        return value.toString();
    } else if constexpr (std::is_same_v<T, QByteArray>) {
        if (value.metaType().id() != QMetaType::QByteArray)
            return std::nullopt;
        return value.toByteArray();
    } else if constexpr (std::is_same_v<T, QDateTime>) {
        if (value.metaType().id() != QMetaType::QDateTime)
            return std::nullopt;
        return value.toDateTime();
    } else if constexpr (std::is_same_v<T, QStringList>) {
        if (value.metaType().id() != QMetaType::QVariantList)
            return std::nullopt;
        QStringList list;
        for (const auto& element : value.toList()) {
            auto text = convert<QString>(element);
            if (!text)
                return std::nullopt;
            list.append(*text);
        }
        return list;
    } else if constexpr (std::is_same_v<T, QVariantList>) {
        if (value.metaType().id() != QMetaType::QVariantList)
            return std::nullopt;
        return value.toList();
    } else if constexpr (std::is_same_v<T, QVariantMap>) {
        if (value.metaType().id() != QMetaType::QVariantMap)
            return std::nullopt;
        return value.toMap();
    } else {
        static_assert(!sizeof(T), "not a property-list type");
    }
}

} // namespace fw::PropertyList
