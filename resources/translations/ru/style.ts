<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru" sourcelanguage="en">
<context>
    <name>Fernwick</name>
    <message>
        <source>Heading 1</source>
        <translation>Заголовок 1</translation>
    </message>
    <message>
        <source>Heading 2</source>
        <translation>Заголовок 2</translation>
    </message>
    <message>
        <source>Heading 3</source>
        <translation>Заголовок 3</translation>
    </message>
    <message>
        <source>Heading 4</source>
        <translation>Заголовок 4</translation>
    </message>
    <message>
        <source>Bold paragraph</source>
        <translation>Жирный абзац</translation>
    </message>
    <message>
        <source>A paragraph takes the font around it and wraps onto as many lines as it needs.</source>
        <translation>Абзац берёт окружающий шрифт и переносится на столько строк, сколько нужно.</translation>
    </message>
    <message>
        <source>Secondary text for details and hints</source>
        <translation>Второстепенный текст для подробностей и подсказок</translation>
    </message>
    <message>
        <source>A note in the primary colour</source>
        <translation>Заметка в основном цвете</translation>
    </message>
    <message>
        <source>The connection is ready.</source>
        <translation>Подключение готово.</translation>
    </message>
    <message>
        <source>Your plan ends in three days.</source>
        <translation>Ваш тариф закончится через три дня.</translation>
    </message>
    <message>
        <source>The connection failed.</source>
        <translation>Не удалось подключиться.</translation>
    </message>
    <message>
        <source>Border button</source>
        <translation>Кнопка с рамкой</translation>
    </message>
    <message>
        <source>Primary button</source>
        <translation>Основная кнопка</translation>
    </message>
    <message>
        <source>Second button</source>
        <translation>Второстепенная кнопка</translation>
    </message>
    <message>
        <source>Words wrap one by one, and a click on the</source>
        <translation>Слова переносятся по одному, а щелчок по</translation>
    </message>
    <message>
        <source> linked words </source>
        <translation> связанным словам </translation>
    </message>
    <message>
        <source>runs an action.</source>
        <translation>запускает действие.</translation>
    </message>
    <message>
        <source>A grey label that reads on every surface</source>
        <translation>Серая подпись, которая читается на любом фоне</translation>
    </message>
    <message>
        <source>A row of a card</source>
        <translation>Строка карточки</translation>
    </message>
    <message>
        <source>A destructive row</source>
        <translation>Необратимое действие</translation>
    </message>
    <message>
        <source>A busy row</source>
        <translation>Строка в работе</translation>
    </message>
    <message>
        <source>A text link</source>
        <translation>Текстовая ссылка</translation>
    </message>
    <message>
        <source>An input's prompt</source>
        <translation>Подсказка поля ввода</translation>
    </message>
</context>
</TS>
