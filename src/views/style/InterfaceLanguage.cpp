#include "views/style/InterfaceLanguage.h"

#include "base/Localization.h"

#include <QGuiApplication>
#include <QLocale>
#include <QTranslator>

namespace fw {

InterfaceLanguage& InterfaceLanguage::shared()
{
    // Never destroyed: its translators stay installed for as long as the application exists.
    static InterfaceLanguage* const instance = new InterfaceLanguage;
    return *instance;
}

InterfaceLanguage::InterfaceLanguage(QObject* parent)
    : QObject(parent)
{}

InterfaceLanguage::~InterfaceLanguage()
{
    removeTranslators();
}

void InterfaceLanguage::apply(const QString& language)
{
    const QString effective = language.isEmpty() ? Localization::systemLanguage() : language;
    removeTranslators();
    m_language = effective;
    m_translators = Localization::loadTables(effective);
    // Qt asks the translator installed last first; Localization asks the tables in file order.
    for (auto it = m_translators.rbegin(); it != m_translators.rend(); ++it)
        QCoreApplication::installTranslator(it->get());
    QLocale::setDefault(QLocale(effective));
    // Set explicitly, so Qt's own check of its (absent) translation of "QT_LAYOUT_DIRECTION" does not
    // turn it back at the next language change.
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        QGuiApplication::setLayoutDirection(layoutDirection(effective));
    // Without tables nothing was installed, yet the texts of the language before must still go.
    if (m_translators.empty() && QCoreApplication::instance()) {
        QEvent event(QEvent::LanguageChange);
        QCoreApplication::sendEvent(QCoreApplication::instance(), &event);
    }
}

Qt::LayoutDirection InterfaceLanguage::layoutDirection(const QString& language)
{
    return QLocale(language).textDirection();
}

void InterfaceLanguage::resetForTesting()
{
    InterfaceLanguage& language = shared();
    disconnect(language.m_storeConnection);
    language.removeTranslators();
    language.m_language.clear();
    QLocale::setDefault(QLocale::system());
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        QGuiApplication::setLayoutDirection(Qt::LeftToRight);
}

void InterfaceLanguage::removeTranslators()
{
    for (const auto& translator : m_translators)
        QCoreApplication::removeTranslator(translator.get());
    m_translators.clear();
}

} // namespace fw
