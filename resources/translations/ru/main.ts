<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru" sourcelanguage="en">
<context>
    <name>Fernwick</name>
    <message>
        <source>Setting</source>
        <translation>Настройки</translation>
    </message>
    <message>
        <source>Account</source>
        <translation>Аккаунт</translation>
    </message>
    <message>
        <source>Subscription</source>
        <translation>Подписка</translation>
    </message>
    <message>
        <source>How to use</source>
        <translation>Как пользоваться</translation>
    </message>
    <message>
        <source>Submit Feedback</source>
        <translation>Отправить отзыв</translation>
    </message>
    <message>
        <source>Terms of Use</source>
        <translation>Условия использования</translation>
    </message>
    <message>
        <source>Privacy Policy</source>
        <translation>Политика конфиденциальности</translation>
    </message>
    <message>
        <source>About Fernwick</source>
        <translation>О Fernwick</translation>
    </message>
    <message>
        <source>VPN</source>
        <translation>VPN</translation>
    </message>
    <message>
        <source>Mode</source>
        <translation>Режим</translation>
    </message>
    <message>
        <source>Rule</source>
        <translation>Правила</translation>
    </message>
    <message>
        <source>Global</source>
        <translation>Глобальный</translation>
    </message>
    <message>
        <source>Direct</source>
        <translation>Напрямую</translation>
    </message>
    <message>
        <source>Node List</source>
        <translation>Список узлов</translation>
    </message>
    <message>
        <source>Membership</source>
        <translation>Тариф</translation>
    </message>
    <message>
        <source>Free</source>
        <translation>Бесплатный</translation>
    </message>
    <message>
        <source>Start Failed</source>
        <translation>Сбой запуска</translation>
    </message>
    <message>
        <source>Checking Helper</source>
        <translation>Проверка вспомогательного инструмента</translation>
    </message>
    <message>
        <source>Helper is Ready</source>
        <translation>Вспомогательный инструмент готов</translation>
    </message>
    <message>
        <source>Profile loading</source>
        <translation>Загрузка профиля</translation>
    </message>
    <message>
        <source>Your session has expired. Please log in again.</source>
        <translation>Срок действия сеанса истёк. Войдите снова.</translation>
    </message>
    <message>
        <source>We’re diligently processing your request. Please wait…</source>
        <translation>Мы усердно обрабатываем ваш запрос. Пожалуйста, подождите…</translation>
    </message>
    <message>
        <source>Disconnection</source>
        <translation>Отключение</translation>
    </message>
    <message>
        <source>No Server</source>
        <translation>Нет сервера</translation>
    </message>
    <message>
        <source>Region</source>
        <translation>Регион</translation>
    </message>
    <message>
        <source>Your server list is empty, please refresh and try again...</source>
        <translation>Список серверов пуст. Обновите его и повторите попытку…</translation>
    </message>
    <message>
        <source>You are not a VIP yet, please recharge and try again...</source>
        <translation>У вас пока нет VIP-статуса. Пополните счёт и повторите попытку…</translation>
    </message>
    <message>
        <source>Node Selection Failed</source>
        <translation>Не удалось выбрать узел</translation>
    </message>
    <message>
        <source>%@ could not be selected.</source>
        <translation>Не удалось выбрать %@.</translation>
    </message>
    <message>
        <source>The Browser Could Not Be Opened</source>
        <translation>Не удалось открыть браузер</translation>
    </message>
    <message>
        <source>Copy this address into a browser:</source>
        <translation>Скопируйте этот адрес в браузер:</translation>
    </message>
</context>
</TS>
