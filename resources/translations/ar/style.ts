<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ar" sourcelanguage="en">
<context>
    <name>Fernwick</name>
    <message>
        <source>Heading 1</source>
        <translation>عنوان 1</translation>
    </message>
    <message>
        <source>Heading 2</source>
        <translation>عنوان 2</translation>
    </message>
    <message>
        <source>Heading 3</source>
        <translation>عنوان 3</translation>
    </message>
    <message>
        <source>Heading 4</source>
        <translation>عنوان 4</translation>
    </message>
    <message>
        <source>Bold paragraph</source>
        <translation>فقرة بخط عريض</translation>
    </message>
    <message>
        <source>A paragraph takes the font around it and wraps onto as many lines as it needs.</source>
        <translation>تأخذ الفقرة الخط المحيط بها وتلتف على عدد الأسطر الذي تحتاجه.</translation>
    </message>
    <message>
        <source>Secondary text for details and hints</source>
        <translation>نص ثانوي للتفاصيل والتلميحات</translation>
    </message>
    <message>
        <source>A note in the primary colour</source>
        <translation>ملاحظة باللون الأساسي</translation>
    </message>
    <message>
        <source>The connection is ready.</source>
        <translation>الاتصال جاهز.</translation>
    </message>
    <message>
        <source>Your plan ends in three days.</source>
        <translation>تنتهي خطتك بعد ثلاثة أيام.</translation>
    </message>
    <message>
        <source>The connection failed.</source>
        <translation>فشل الاتصال.</translation>
    </message>
    <message>
        <source>Border button</source>
        <translation>زر بإطار</translation>
    </message>
    <message>
        <source>Primary button</source>
        <translation>زر أساسي</translation>
    </message>
    <message>
        <source>Second button</source>
        <translation>زر ثانوي</translation>
    </message>
    <message>
        <source>Words wrap one by one, and a click on the</source>
        <translation>تلتف الكلمات واحدة تلو الأخرى، والنقر على</translation>
    </message>
    <message>
        <source> linked words </source>
        <translation> الكلمات المرتبطة </translation>
    </message>
    <message>
        <source>runs an action.</source>
        <translation>ينفّذ إجراءً.</translation>
    </message>
    <message>
        <source>A grey label that reads on every surface</source>
        <translation>تسمية رمادية تُقرأ على كل سطح</translation>
    </message>
    <message>
        <source>A row of a card</source>
        <translation>صف في بطاقة</translation>
    </message>
    <message>
        <source>A destructive row</source>
        <translation>صف لا يمكن التراجع عنه</translation>
    </message>
    <message>
        <source>A busy row</source>
        <translation>صف قيد التنفيذ</translation>
    </message>
    <message>
        <source>A text link</source>
        <translation>رابط نصي</translation>
    </message>
    <message>
        <source>An input's prompt</source>
        <translation>تلميح حقل الإدخال</translation>
    </message>
</context>
</TS>
