<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ar" sourcelanguage="en">
<context>
    <name>Fernwick</name>
    <message>
        <source>Setting</source>
        <translation>الإعدادات</translation>
    </message>
    <message>
        <source>Account</source>
        <translation>الحساب</translation>
    </message>
    <message>
        <source>Subscription</source>
        <translation>الاشتراك</translation>
    </message>
    <message>
        <source>How to use</source>
        <translation>طريقة الاستخدام</translation>
    </message>
    <message>
        <source>Submit Feedback</source>
        <translation>إرسال ملاحظات</translation>
    </message>
    <message>
        <source>Terms of Use</source>
        <translation>شروط الاستخدام</translation>
    </message>
    <message>
        <source>Privacy Policy</source>
        <translation>سياسة الخصوصية</translation>
    </message>
    <message>
        <source>About Fernwick</source>
        <translation>حول Fernwick</translation>
    </message>
    <message>
        <source>VPN</source>
        <translation>VPN</translation>
    </message>
    <message>
        <source>Mode</source>
        <translation>الوضع</translation>
    </message>
    <message>
        <source>Rule</source>
        <translation>قواعد</translation>
    </message>
    <message>
        <source>Global</source>
        <translation>شامل</translation>
    </message>
    <message>
        <source>Direct</source>
        <translation>مباشر</translation>
    </message>
    <message>
        <source>Node List</source>
        <translation>قائمة العُقد</translation>
    </message>
    <message>
        <source>Membership</source>
        <translation>العضوية</translation>
    </message>
    <message>
        <source>Free</source>
        <translation>مجاني</translation>
    </message>
    <message>
        <source>Start Failed</source>
        <translation>فشل التشغيل</translation>
    </message>
    <message>
        <source>Checking Helper</source>
        <translation>جارٍ فحص الأداة المساعدة</translation>
    </message>
    <message>
        <source>Helper is Ready</source>
        <translation>الأداة المساعدة جاهزة</translation>
    </message>
    <message>
        <source>Profile loading</source>
        <translation>جارٍ تحميل ملف التعريف</translation>
    </message>
    <message>
        <source>Your session has expired. Please log in again.</source>
        <translation>انتهت صلاحية جلستك. يُرجى تسجيل الدخول مرة أخرى.</translation>
    </message>
    <message>
        <source>We’re diligently processing your request. Please wait…</source>
        <translation>نعمل بجد على معالجة طلبك. يُرجى الانتظار…</translation>
    </message>
    <message>
        <source>Disconnection</source>
        <translation>قطع الاتصال</translation>
    </message>
    <message>
        <source>No Server</source>
        <translation>لا يوجد خادم</translation>
    </message>
    <message>
        <source>Region</source>
        <translation>المنطقة</translation>
    </message>
    <message>
        <source>Your server list is empty, please refresh and try again...</source>
        <translation>قائمة الخوادم فارغة، يُرجى التحديث والمحاولة مرة أخرى…</translation>
    </message>
    <message>
        <source>You are not a VIP yet, please recharge and try again...</source>
        <translation>لست عضوًا في VIP بعد، يُرجى إعادة الشحن والمحاولة مرة أخرى…</translation>
    </message>
    <message>
        <source>Node Selection Failed</source>
        <translation>تعذّر اختيار العُقدة</translation>
    </message>
    <message>
        <source>%@ could not be selected.</source>
        <translation>تعذّر اختيار %@.</translation>
    </message>
    <message>
        <source>The Browser Could Not Be Opened</source>
        <translation>تعذّر فتح المتصفح</translation>
    </message>
    <message>
        <source>Copy this address into a browser:</source>
        <translation>انسخ هذا العنوان إلى متصفح:</translation>
    </message>
</context>
</TS>
