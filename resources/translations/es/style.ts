<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es" sourcelanguage="en">
<context>
    <name>Fernwick</name>
    <message>
        <source>Heading 1</source>
        <translation>Título 1</translation>
    </message>
    <message>
        <source>Heading 2</source>
        <translation>Título 2</translation>
    </message>
    <message>
        <source>Heading 3</source>
        <translation>Título 3</translation>
    </message>
    <message>
        <source>Heading 4</source>
        <translation>Título 4</translation>
    </message>
    <message>
        <source>Bold paragraph</source>
        <translation>Párrafo en negrita</translation>
    </message>
    <message>
        <source>A paragraph takes the font around it and wraps onto as many lines as it needs.</source>
        <translation>Un párrafo toma la fuente que lo rodea y se ajusta en tantas líneas como necesite.</translation>
    </message>
    <message>
        <source>Secondary text for details and hints</source>
        <translation>Texto secundario para detalles y sugerencias</translation>
    </message>
    <message>
        <source>A note in the primary colour</source>
        <translation>Una nota en el color principal</translation>
    </message>
    <message>
        <source>The connection is ready.</source>
        <translation>La conexión está lista.</translation>
    </message>
    <message>
        <source>Your plan ends in three days.</source>
        <translation>Tu plan termina en tres días.</translation>
    </message>
    <message>
        <source>The connection failed.</source>
        <translation>La conexión ha fallado.</translation>
    </message>
    <message>
        <source>Border button</source>
        <translation>Botón con borde</translation>
    </message>
    <message>
        <source>Primary button</source>
        <translation>Botón principal</translation>
    </message>
    <message>
        <source>Second button</source>
        <translation>Botón secundario</translation>
    </message>
    <message>
        <source>Words wrap one by one, and a click on the</source>
        <translation>Las palabras se ajustan una a una, y un clic en las</translation>
    </message>
    <message>
        <source> linked words </source>
        <translation> palabras enlazadas </translation>
    </message>
    <message>
        <source>runs an action.</source>
        <translation>ejecuta una acción.</translation>
    </message>
    <message>
        <source>A grey label that reads on every surface</source>
        <translation>Una etiqueta gris que se lee sobre cualquier superficie</translation>
    </message>
    <message>
        <source>A row of a card</source>
        <translation>Una fila de una tarjeta</translation>
    </message>
    <message>
        <source>A destructive row</source>
        <translation>Una fila que no se puede deshacer</translation>
    </message>
    <message>
        <source>A busy row</source>
        <translation>Una fila ocupada</translation>
    </message>
    <message>
        <source>A text link</source>
        <translation>Un enlace de texto</translation>
    </message>
    <message>
        <source>An input's prompt</source>
        <translation>La indicación de un campo</translation>
    </message>
</context>
</TS>
