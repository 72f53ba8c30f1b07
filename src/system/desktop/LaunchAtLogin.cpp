/*
 * Joins LoginServiceKit to an observable value: the constructor and setIsEnable each read the
 * login item's status and publish it.
 */
#include "system/desktop/LaunchAtLogin.h"

#include "system/desktop/LoginServiceKit.h"

#include <QCoreApplication>

namespace fw {

LaunchAtLogin& LaunchAtLogin::shared()
{
    static LaunchAtLogin instance;
    return instance;
}

LaunchAtLogin::LaunchAtLogin()
{
    m_isEnableVirable.accept(isEnable());
}

bool LaunchAtLogin::isEnable() const
{
    return LoginServiceKit::isLoginItemEnabled();
}

void LaunchAtLogin::setIsEnable(bool enable)
{
    const QString path = QCoreApplication::applicationFilePath();
    if (enable)
        LoginServiceKit::addLoginItems(path);
    else
        LoginServiceKit::removeLoginItems(path);
    // The results of the calls above cannot serve here: false also means the item was already in
    // the requested state.
    m_isEnableVirable.accept(isEnable());
}

} // namespace fw
