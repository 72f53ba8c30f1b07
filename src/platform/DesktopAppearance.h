#pragma once

#include <QObject>

namespace fw {

// The desktop's own light or dark preference, as far as the desktop states one. Qt 6.4 has no
// colour-scheme API, so the Linux form asks the freedesktop settings portal (PortalDesktopAppearance);
// tests use FixedDesktopAppearance. Subclasses report what they learn through setPreference(). Main
// thread only.
class DesktopAppearance : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DesktopAppearance)

public:
    // The portal's values of "color-scheme": 0, 1, 2.
    enum class Preference
    {
        none,
        dark,
        light,
    };

    explicit DesktopAppearance(QObject* parent = nullptr);
    ~DesktopAppearance() override;

    // The application's source: a PortalDesktopAppearance on the session bus, created on first use.
    static DesktopAppearance& shared();

    // `none` also while the desktop has not answered yet or when nothing answers at all.
    Preference preference() const { return m_preference; }

Q_SIGNALS:
    void preferenceChanged();

protected:
    // Announces a change when the value differs.
    void setPreference(Preference preference);

private:
    Preference m_preference = Preference::none;
};

} // namespace fw
