#pragma once

#include <QString>
#include <QVariant>
#include <QVariantList>
#include <type_traits>

// Texts of the interface. Every fixed text a view shows is a key: the English text as written in the
// view, looked up in the tables of the interface language that InterfaceLanguage installed. A key
// without an entry shows as it is written. Texts that come from outside (backend messages, node names,
// e-mail addresses) are shown verbatim and never go through tr().
//
// The pattern every view follows (the language test finds the keys by these calls, so the argument is
// a string literal wherever the text is fixed):
//
//     MyView::MyView(QWidget* parent) : QWidget(parent)
//     {
//         ...build the widgets...
//         retranslate();
//     }
//
//     void MyView::changeEvent(QEvent* event)
//     {
//         QWidget::changeEvent(event);
//         if (event->type() == QEvent::LanguageChange)
//             retranslate();
//     }
//
//     void MyView::retranslate()
//     {
//         m_title->setText(fw::tr("Connected"));
//         m_expiry->setText(fw::fill(fw::tr("Expires on %@"), m_account.vip_expiry));
//         m_window->setWindowTitle(fw::tr(m_pageTitleKey));   // a key kept in a table: see trNoop
//     }
//
// Always write fw::tr with its namespace: inside a QObject a bare tr() is QObject::tr, which looks in
// another context and never finds these tables (the language test refuses it in view sources).
namespace fw {

// `key` in the interface language.
QString tr(const char* key);
QString tr(const QString& key);

// Marks a key kept in a table or constant for the language test and returns it unchanged; the view
// translates it with fw::tr when it shows it:
//
//     constexpr const char* kModes[] = {fw::trNoop("Rule"), fw::trNoop("Global"), fw::trNoop("Direct")};
constexpr const char* trNoop(const char* key)
{
    return key;
}

// Fills the placeholders of a translated text, in the keys' own form: "%@" takes any value as text,
// "%d" (also "%ld", "%lld") an integer, "%.2f" (any count of decimals) a number with a full stop, "%%"
// is a percent sign. A translation may reorder its values with positions: "%2$@ … %1$@". Placeholders
// without a value stay as they are; surplus values are ignored.
QString fillList(const QString& text, const QVariantList& values);

namespace detail {
template<typename Value> QVariant placeholderValue(const Value& value)
{
    if constexpr (std::is_convertible_v<const Value&, QString>)
        return QVariant(QString(value));
    else
        return QVariant::fromValue(value);
}
} // namespace detail

template<typename... Values> QString fill(const QString& text, const Values&... values)
{
    return fillList(text, QVariantList{detail::placeholderValue(values)...});
}

} // namespace fw
