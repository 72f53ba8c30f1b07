<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="hi" sourcelanguage="en">
<context>
    <name>Fernwick</name>
    <message>
        <source>Heading 1</source>
        <translation>शीर्षक 1</translation>
    </message>
    <message>
        <source>Heading 2</source>
        <translation>शीर्षक 2</translation>
    </message>
    <message>
        <source>Heading 3</source>
        <translation>शीर्षक 3</translation>
    </message>
    <message>
        <source>Heading 4</source>
        <translation>शीर्षक 4</translation>
    </message>
    <message>
        <source>Bold paragraph</source>
        <translation>बोल्ड अनुच्छेद</translation>
    </message>
    <message>
        <source>A paragraph takes the font around it and wraps onto as many lines as it needs.</source>
        <translation>अनुच्छेद आसपास के फ़ॉन्ट का उपयोग करता है और ज़रूरत के अनुसार कई पंक्तियों में बँट जाता है।</translation>
    </message>
    <message>
        <source>Secondary text for details and hints</source>
        <translation>विवरण और संकेतों के लिए गौण पाठ</translation>
    </message>
    <message>
        <source>A note in the primary colour</source>
        <translation>मुख्य रंग में एक नोट</translation>
    </message>
    <message>
        <source>The connection is ready.</source>
        <translation>कनेक्शन तैयार है।</translation>
    </message>
    <message>
        <source>Your plan ends in three days.</source>
        <translation>आपका प्लान तीन दिन में समाप्त हो जाएगा।</translation>
    </message>
    <message>
        <source>The connection failed.</source>
        <translation>कनेक्शन विफल रहा।</translation>
    </message>
    <message>
        <source>Border button</source>
        <translation>बॉर्डर वाला बटन</translation>
    </message>
    <message>
        <source>Primary button</source>
        <translation>मुख्य बटन</translation>
    </message>
    <message>
        <source>Second button</source>
        <translation>द्वितीयक बटन</translation>
    </message>
    <message>
        <source>Words wrap one by one, and a click on the</source>
        <translation>शब्द एक-एक करके अगली पंक्ति में जाते हैं, और</translation>
    </message>
    <message>
        <source> linked words </source>
        <translation> लिंक किए गए शब्दों </translation>
    </message>
    <message>
        <source>runs an action.</source>
        <translation>पर क्लिक करने से एक क्रिया चलती है।</translation>
    </message>
    <message>
        <source>A grey label that reads on every surface</source>
        <translation>एक धूसर लेबल जो हर सतह पर पढ़ा जा सकता है</translation>
    </message>
    <message>
        <source>A row of a card</source>
        <translation>कार्ड की एक पंक्ति</translation>
    </message>
    <message>
        <source>A destructive row</source>
        <translation>एक विनाशकारी पंक्ति</translation>
    </message>
    <message>
        <source>A busy row</source>
        <translation>व्यस्त पंक्ति</translation>
    </message>
    <message>
        <source>A text link</source>
        <translation>एक टेक्स्ट लिंक</translation>
    </message>
    <message>
        <source>An input's prompt</source>
        <translation>इनपुट का संकेत</translation>
    </message>
</context>
</TS>
