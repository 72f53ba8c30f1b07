<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="en">
<context>
    <name>Fernwick</name>
    <message>
        <source>Heading 1</source>
        <translation>Heading 1</translation>
    </message>
    <message>
        <source>Heading 2</source>
        <translation>Heading 2</translation>
    </message>
    <message>
        <source>Heading 3</source>
        <translation>Heading 3</translation>
    </message>
    <message>
        <source>Heading 4</source>
        <translation>Heading 4</translation>
    </message>
    <message>
        <source>Bold paragraph</source>
        <translation>Bold paragraph</translation>
    </message>
    <message>
        <source>A paragraph takes the font around it and wraps onto as many lines as it needs.</source>
        <translation>A paragraph takes the font around it and wraps onto as many lines as it needs.</translation>
    </message>
    <message>
        <source>Secondary text for details and hints</source>
        <translation>Secondary text for details and hints</translation>
    </message>
    <message>
        <source>A note in the primary colour</source>
        <translation>A note in the primary colour</translation>
    </message>
    <message>
        <source>The connection is ready.</source>
        <translation>The connection is ready.</translation>
    </message>
    <message>
        <source>Your plan ends in three days.</source>
        <translation>Your plan ends in three days.</translation>
    </message>
    <message>
        <source>The connection failed.</source>
        <translation>The connection failed.</translation>
    </message>
    <message>
        <source>Border button</source>
        <translation>Border button</translation>
    </message>
    <message>
        <source>Primary button</source>
        <translation>Primary button</translation>
    </message>
    <message>
        <source>Second button</source>
        <translation>Second button</translation>
    </message>
    <message>
        <source>Words wrap one by one, and a click on the</source>
        <translation>Words wrap one by one, and a click on the</translation>
    </message>
    <message>
        <source> linked words </source>
        <translation> linked words </translation>
    </message>
    <message>
        <source>runs an action.</source>
        <translation>runs an action.</translation>
    </message>
    <message>
        <source>A grey label that reads on every surface</source>
        <translation>A grey label that reads on every surface</translation>
    </message>
    <message>
        <source>A row of a card</source>
        <translation>A row of a card</translation>
    </message>
    <message>
        <source>A destructive row</source>
        <translation>A destructive row</translation>
    </message>
    <message>
        <source>A busy row</source>
        <translation>A busy row</translation>
    </message>
    <message>
        <source>A text link</source>
        <translation>A text link</translation>
    </message>
    <message>
        <source>An input's prompt</source>
        <translation>An input's prompt</translation>
    </message>
</context>
</TS>
