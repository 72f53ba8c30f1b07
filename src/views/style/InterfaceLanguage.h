#pragma once

#include <memory>
#include <QObject>
#include <QPointer>
#include <QString>
#include <vector>

class QTranslator;

namespace fw {

// The language of the whole interface. apply() installs the language's compiled tables (the .qm files
// of <bundle>/translations/<language>/, the same files Localization::localized reads) as the
// application's translators, makes the language the default QLocale and lays the application out right
// to left for a right-to-left language (Arabic). Qt then sends QEvent::LanguageChange to every widget,
// and each view sets its texts again (see Tr.h for the pattern), so open windows change language at
// once.
//
// The application makes the shared instance follow the store's `localeIdentifier`. Main thread only.
class InterfaceLanguage final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(InterfaceLanguage)

public:
    static InterfaceLanguage& shared();

    explicit InterfaceLanguage(QObject* parent = nullptr);
    // Takes its translators out of the application again.
    ~InterfaceLanguage() override;

    // A language folder name such as "en", "zh-Hans" or "ar"; empty means the system's language. A
    // language without tables leaves the keys' own (English) texts.
    void apply(const QString& language);
    // The language last applied (after resolving empty to the system's).
    QString language() const { return m_language; }

    // Applies the store's `localeIdentifier` now and at every change, for as long as the store exists. The
    // store is the application's LumoStore, or anything else with a QString localeIdentifier() and a
    // signal localeIdentifierChanged(): the kit stays below the backend that keeps the choice.
    template<typename Store> void follow(Store& store)
    {
        disconnect(m_storeConnection);
        m_storeConnection =
            connect(&store, &Store::localeIdentifierChanged, this, [this, store = QPointer<Store>(&store)] {
                if (store)
                    apply(store->localeIdentifier());
            });
        apply(store.localeIdentifier());
    }

    static Qt::LayoutDirection layoutDirection(const QString& language);

    // Tests: the shared instance as before its first apply(), and the application's translators, default
    // locale and layout direction as at a launch, so that no case inherits the language of another.
    static void resetForTesting();

private:
    void removeTranslators();

    QString m_language;
    std::vector<std::unique_ptr<QTranslator>> m_translators;
    QMetaObject::Connection m_storeConnection;
};

} // namespace fw
