<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr" sourcelanguage="en">
<context>
    <name>Fernwick</name>
    <message>
        <source>Heading 1</source>
        <translation>Titre 1</translation>
    </message>
    <message>
        <source>Heading 2</source>
        <translation>Titre 2</translation>
    </message>
    <message>
        <source>Heading 3</source>
        <translation>Titre 3</translation>
    </message>
    <message>
        <source>Heading 4</source>
        <translation>Titre 4</translation>
    </message>
    <message>
        <source>Bold paragraph</source>
        <translation>Paragraphe en gras</translation>
    </message>
    <message>
        <source>A paragraph takes the font around it and wraps onto as many lines as it needs.</source>
        <translation>Un paragraphe reprend la police qui l’entoure et passe à la ligne autant de fois qu’il le faut.</translation>
    </message>
    <message>
        <source>Secondary text for details and hints</source>
        <translation>Texte secondaire pour les détails et les conseils</translation>
    </message>
    <message>
        <source>A note in the primary colour</source>
        <translation>Une note dans la couleur principale</translation>
    </message>
    <message>
        <source>The connection is ready.</source>
        <translation>La connexion est prête.</translation>
    </message>
    <message>
        <source>Your plan ends in three days.</source>
        <translation>Votre abonnement se termine dans trois jours.</translation>
    </message>
    <message>
        <source>The connection failed.</source>
        <translation>La connexion a échoué.</translation>
    </message>
    <message>
        <source>Border button</source>
        <translation>Bouton à bordure</translation>
    </message>
    <message>
        <source>Primary button</source>
        <translation>Bouton principal</translation>
    </message>
    <message>
        <source>Second button</source>
        <translation>Bouton secondaire</translation>
    </message>
    <message>
        <source>Words wrap one by one, and a click on the</source>
        <translation>Les mots passent à la ligne un par un, et un clic sur les</translation>
    </message>
    <message>
        <source> linked words </source>
        <translation> mots liés </translation>
    </message>
    <message>
        <source>runs an action.</source>
        <translation>lance une action.</translation>
    </message>
    <message>
        <source>A grey label that reads on every surface</source>
        <translation>Un libellé gris lisible sur toutes les surfaces</translation>
    </message>
    <message>
        <source>A row of a card</source>
        <translation>Une ligne d’une carte</translation>
    </message>
    <message>
        <source>A destructive row</source>
        <translation>Une ligne irréversible</translation>
    </message>
    <message>
        <source>A busy row</source>
        <translation>Une ligne occupée</translation>
    </message>
    <message>
        <source>A text link</source>
        <translation>Un lien texte</translation>
    </message>
    <message>
        <source>An input's prompt</source>
        <translation>L’invite d’un champ</translation>
    </message>
</context>
</TS>
