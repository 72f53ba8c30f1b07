<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru" sourcelanguage="en">
<context>
    <name>Fernwick</name>
    <message>
        <source>OK</source>
        <translation>ОК</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Выйти</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Ошибка</translation>
    </message>
    <message>
        <source>Server Error</source>
        <translation>Ошибка сервера</translation>
    </message>
    <message>
        <source>Success</source>
        <translation>Успешно</translation>
    </message>
    <message>
        <source>Failed</source>
        <translation>Ошибка</translation>
    </message>
    <message>
        <source>Fernwick</source>
        <translation>Fernwick</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Настройки</translation>
    </message>
    <message>
        <source>Sign in</source>
        <translation>Войти</translation>
    </message>
    <message>
        <source>Update</source>
        <translation>Обновить</translation>
    </message>
    <message>
        <source>New version available: %@</source>
        <translation>Доступна новая версия: %@</translation>
    </message>
    <message>
        <source>Loading...</source>
        <translation>Загрузка…</translation>
    </message>
    <message>
        <source>Color Scheme</source>
        <translation>Оформление</translation>
    </message>
    <message>
        <source>App Language</source>
        <translation>Язык приложения</translation>
    </message>
    <message>
        <source>System</source>
        <translation>Как в системе</translation>
    </message>
    <message>
        <source>Light</source>
        <translation>Светлое</translation>
    </message>
    <message>
        <source>Dark</source>
        <translation>Тёмное</translation>
    </message>
    <message>
        <source>Auto</source>
        <translation>Авто</translation>
    </message>
    <message>
        <source>Disconnected</source>
        <translation>Отключено</translation>
    </message>
    <message>
        <source>Connecting</source>
        <translation>Подключение</translation>
    </message>
    <message>
        <source>Connected</source>
        <translation>Подключено</translation>
    </message>
    <message>
        <source>Connection failed</source>
        <translation>Ошибка подключения</translation>
    </message>
    <message>
        <source>Config file have been changed</source>
        <translation>Файл конфигурации изменён</translation>
    </message>
    <message>
        <source>Tap to reload config</source>
        <translation>Нажмите, чтобы перезагрузить конфигурацию</translation>
    </message>
    <message>
        <source>Benchmark</source>
        <translation>Тест скорости</translation>
    </message>
    <message>
        <source>Benchmark has begun, please wait.</source>
        <translation>Тест скорости запущен, подождите.</translation>
    </message>
    <message>
        <source>Benchmark is processing, please wait.</source>
        <translation>Идёт тест скорости, подождите.</translation>
    </message>
    <message>
        <source>Benchmark Finished!</source>
        <translation>Тест скорости завершён!</translation>
    </message>
    <message>
        <source>System Proxy Changed</source>
        <translation>Системный прокси изменён</translation>
    </message>
    <message>
        <source>Proxy settings are changed by another process. Fernwick is no longer the default system proxy.</source>
        <translation>Настройки прокси изменены другим процессом. Fernwick больше не является системным прокси по умолчанию.</translation>
    </message>
    <message>
        <source>Remote Config Update</source>
        <translation>Обновление удалённой конфигурации</translation>
    </message>
    <message>
        <source>Succeed!</source>
        <translation>Успешно!</translation>
    </message>
    <message>
        <source>Remote Config Update Fail</source>
        <translation>Не удалось обновить удалённую конфигурацию</translation>
    </message>
    <message>
        <source>Download fail</source>
        <translation>Ошибка загрузки</translation>
    </message>
    <message>
        <source>Remote Config Format Error</source>
        <translation>Ошибка формата удалённой конфигурации</translation>
    </message>
    <message>
        <source>Updating GEO Databases...</source>
        <translation>Обновление баз данных GEO…</translation>
    </message>
    <message>
        <source>Good luck to you  🙃</source>
        <translation>Удачи 🙃</translation>
    </message>
    <message>
        <source>Update GEO Databases Finished.</source>
        <translation>Обновление баз данных GEO завершено.</translation>
    </message>
    <message>
        <source>Update GEO Databases Failed.</source>
        <translation>Не удалось обновить базы данных GEO.</translation>
    </message>
    <message>
        <source>Flush fake-ip cache</source>
        <translation>Очистить кэш Fake-IP</translation>
    </message>
    <message>
        <source>Fail on launch protect</source>
        <translation>Сработала защита запуска</translation>
    </message>
    <message>
        <source>You origin Config has been renamed</source>
        <translation>Ваша исходная конфигурация переименована</translation>
    </message>
    <message>
        <source>Start Fernwick Fail!</source>
        <translation>Не удалось запустить Fernwick!</translation>
    </message>
    <message>
        <source>Config loading Fail!</source>
        <translation>Не удалось загрузить конфигурацию!</translation>
    </message>
    <message>
        <source>Can't find config.</source>
        <translation>Конфигурация не найдена.</translation>
    </message>
    <message>
        <source>Can't find remote config.</source>
        <translation>Удалённая конфигурация не найдена.</translation>
    </message>
    <message>
        <source>Can't connect to helper.</source>
        <translation>Не удалось подключиться к вспомогательному инструменту.</translation>
    </message>
    <message>
        <source>Unknown Error.</source>
        <translation>Неизвестная ошибка.</translation>
    </message>
    <message>
        <source>Fernwick Start Error!</source>
        <translation>Ошибка запуска Fernwick!</translation>
    </message>
    <message>
        <source>Ports Open Fail, Please try to restart Fernwick</source>
        <translation>Не удалось открыть порты. Попробуйте перезапустить Fernwick</translation>
    </message>
    <message>
        <source>fail to create ~/.config/fernwick folder. Please check privileges or manually create folder and restart Fernwick.</source>
        <translation>Не удалось создать папку ~/.config/fernwick. Проверьте права доступа или создайте папку вручную и перезапустите Fernwick.</translation>
    </message>
    <message>
        <source>Fernwick needs to install/update a helper tool with administrator privileges, otherwise Fernwick won't be able to configure system proxy.</source>
        <translation>Fernwick необходимо установить или обновить вспомогательный инструмент с правами администратора, иначе Fernwick не сможет настроить системный прокси.</translation>
    </message>
    <message>
        <source>Legacy Install</source>
        <translation>Установить классическим способом</translation>
    </message>
    <message>
        <source>Fernwick use a daemon helper to setup your system proxy. Please enable Fernwick in the Login Items under the Allow in the Background section and relaunch the app</source>
        <translation>Fernwick использует фоновую службу для настройки системного прокси. Включите Fernwick в объектах входа, в разделе «Разрешить в фоне», и перезапустите приложение</translation>
    </message>
    <message>
        <source>If you can not find Fernwick in the settings, you can try reset daemon</source>
        <translation>Если Fernwick нет в настройках, попробуйте сбросить фоновую службу</translation>
    </message>
    <message>
        <source>Open System Login Item Setting</source>
        <translation>Открыть настройки объектов входа</translation>
    </message>
    <message>
        <source>Reset Daemon</source>
        <translation>Сбросить фоновую службу</translation>
    </message>
    <message>
        <source>Please enable the location service for Vireon to detect your current WiFi network's SSID name and provide the auto-suspend services.</source>
        <translation>Включите службы геолокации для Fernwick, чтобы он мог определять SSID текущей сети Wi-Fi и автоматически приостанавливать работу.</translation>
    </message>
    <message>
        <source>Proxy</source>
        <translation>Прокси</translation>
    </message>
    <message>
        <source>Tun Mode</source>
        <translation>Режим TUN</translation>
    </message>
    <message>
        <source>System Proxy</source>
        <translation>Системный прокси</translation>
    </message>
    <message>
        <source>Copy Shell Command</source>
        <translation>Копировать команду для терминала</translation>
    </message>
    <message>
        <source>Copy Shell Command (External)</source>
        <translation>Копировать команду для терминала (внешняя)</translation>
    </message>
    <message>
        <source>Direct Mode</source>
        <translation>Прямой режим</translation>
    </message>
    <message>
        <source>Rule Mode</source>
        <translation>Режим правил</translation>
    </message>
    <message>
        <source>Global Mode</source>
        <translation>Глобальный режим</translation>
    </message>
    <message>
        <source>Open Menu</source>
        <translation>Открыть меню</translation>
    </message>
    <message>
        <source>Open Log</source>
        <translation>Открыть журнал</translation>
    </message>
    <message>
        <source>Open Dashboard</source>
        <translation>Открыть панель управления</translation>
    </message>
    <message>
        <source>Open Connection Details</source>
        <translation>Открыть сведения о подключениях</translation>
    </message>
    <message>
        <source>Press Shortcut</source>
        <translation>Нажмите сочетание клавиш</translation>
    </message>
    <message>
        <source>Record Shortcut</source>
        <translation>Записать сочетание клавиш</translation>
    </message>
    <message>
        <source>Configuration backups in:</source>
        <translation>Резервные копии конфигурации:</translation>
    </message>
    <message>
        <source>Settings could not be read</source>
        <translation>Не удалось прочитать настройки</translation>
    </message>
    <message>
        <source>Settings kept as:</source>
        <translation>Настройки сохранены как:</translation>
    </message>
    <message>
        <source>Your settings file was damaged and has been kept as:</source>
        <translation>Файл настроек повреждён и сохранён как:</translation>
    </message>
    <message>
        <source>Fernwick Helper Stopped</source>
        <translation>Помощник Fernwick остановлен</translation>
    </message>
    <message>
        <source>The system proxy still points at Fernwick and cannot be changed until the helper runs again. Fernwick connects again as soon as it is back.</source>
        <translation>Системный прокси по-прежнему указывает на Fernwick, и его нельзя изменить, пока помощник снова не заработает. Fernwick подключится снова, как только он вернётся.</translation>
    </message>
    <message>
        <source>Fernwick Core Keeps Stopping</source>
        <translation>Ядро Fernwick продолжает останавливаться</translation>
    </message>
    <message>
        <source>Fernwick Core has ended several times in a row. It is started again less and less often; its crash logs are in the logs folder of the configuration folder.</source>
        <translation>Ядро Fernwick завершилось несколько раз подряд. Оно перезапускается всё реже; журналы сбоев находятся в папке logs папки конфигурации.</translation>
    </message>
    <message>
        <source>TUN Is Off</source>
        <translation>TUN выключен</translation>
    </message>
    <message>
        <source>Fernwick Core keeps the network rights TUN needs until it is started again. Disconnect and connect to drop them.</source>
        <translation>Ядро Fernwick сохраняет сетевые права, нужные TUN, до следующего запуска. Отключитесь и подключитесь снова, чтобы их снять.</translation>
    </message>
    <message>
        <source>The request could not be read.</source>
        <translation>Не удалось прочитать запрос.</translation>
    </message>
    <message>
        <source>This session has ended. Please sign in again.</source>
        <translation>Этот сеанс завершён. Войдите снова.</translation>
    </message>
    <message>
        <source>Enter a valid email address and a password of 6 characters or more.</source>
        <translation>Введите действительный адрес электронной почты и пароль не короче 6 символов.</translation>
    </message>
    <message>
        <source>An account with this email address exists already.</source>
        <translation>Учётная запись с этим адресом электронной почты уже существует.</translation>
    </message>
    <message>
        <source>The email address or the password is not right.</source>
        <translation>Адрес электронной почты или пароль указаны неверно.</translation>
    </message>
    <message>
        <source>Apple could not confirm this sign-in.</source>
        <translation>Apple не удалось подтвердить этот вход.</translation>
    </message>
    <message>
        <source>This region is not offered.</source>
        <translation>Этот регион недоступен.</translation>
    </message>
    <message>
        <source>The password is not right.</source>
        <translation>Пароль указан неверно.</translation>
    </message>
    <message>
        <source>The new password needs 6 characters or more.</source>
        <translation>Новый пароль должен содержать не менее 6 символов.</translation>
    </message>
    <message>
        <source>No account uses this email address.</source>
        <translation>Нет учётной записи с этим адресом электронной почты.</translation>
    </message>
    <message>
        <source>This verification code is not right.</source>
        <translation>Этот код подтверждения неверен.</translation>
    </message>
    <message>
        <source>The account has been deleted.</source>
        <translation>Учётная запись удалена.</translation>
    </message>
    <message>
        <source>This Apple ID does not belong to the account.</source>
        <translation>Этот Apple ID не принадлежит учётной записи.</translation>
    </message>
    <message>
        <source>This account has an email address already.</source>
        <translation>У этой учётной записи уже есть адрес электронной почты.</translation>
    </message>
    <message>
        <source>Write a message before you send it.</source>
        <translation>Напишите сообщение, прежде чем отправлять его.</translation>
    </message>
</context>
</TS>
