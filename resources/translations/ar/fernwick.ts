<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ar" sourcelanguage="en">
<context>
    <name>Fernwick</name>
    <message>
        <source>OK</source>
        <translation>حسنًا</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>إلغاء</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>إنهاء</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>خطأ</translation>
    </message>
    <message>
        <source>Server Error</source>
        <translation>خطأ في الخادم</translation>
    </message>
    <message>
        <source>Success</source>
        <translation>تم بنجاح</translation>
    </message>
    <message>
        <source>Failed</source>
        <translation>فشل</translation>
    </message>
    <message>
        <source>Fernwick</source>
        <translation>Fernwick</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>الإعدادات</translation>
    </message>
    <message>
        <source>Sign in</source>
        <translation>تسجيل الدخول</translation>
    </message>
    <message>
        <source>Update</source>
        <translation>تحديث</translation>
    </message>
    <message>
        <source>New version available: %@</source>
        <translation>يتوفر إصدار جديد: %@</translation>
    </message>
    <message>
        <source>Loading...</source>
        <translation>جارٍ التحميل…</translation>
    </message>
    <message>
        <source>Color Scheme</source>
        <translation>المظهر</translation>
    </message>
    <message>
        <source>App Language</source>
        <translation>لغة التطبيق</translation>
    </message>
    <message>
        <source>System</source>
        <translation>حسب النظام</translation>
    </message>
    <message>
        <source>Light</source>
        <translation>فاتح</translation>
    </message>
    <message>
        <source>Dark</source>
        <translation>داكن</translation>
    </message>
    <message>
        <source>Auto</source>
        <translation>تلقائي</translation>
    </message>
    <message>
        <source>Disconnected</source>
        <translation>غير متصل</translation>
    </message>
    <message>
        <source>Connecting</source>
        <translation>جارٍ الاتصال</translation>
    </message>
    <message>
        <source>Connected</source>
        <translation>متصل</translation>
    </message>
    <message>
        <source>Connection failed</source>
        <translation>فشل الاتصال</translation>
    </message>
    <message>
        <source>Config file have been changed</source>
        <translation>تم تغيير ملف الإعدادات</translation>
    </message>
    <message>
        <source>Tap to reload config</source>
        <translation>انقر لإعادة تحميل الإعدادات</translation>
    </message>
    <message>
        <source>Benchmark</source>
        <translation>اختبار السرعة</translation>
    </message>
    <message>
        <source>Benchmark has begun, please wait.</source>
        <translation>بدأ اختبار السرعة، يُرجى الانتظار.</translation>
    </message>
    <message>
        <source>Benchmark is processing, please wait.</source>
        <translation>اختبار السرعة قيد التنفيذ، يُرجى الانتظار.</translation>
    </message>
    <message>
        <source>Benchmark Finished!</source>
        <translation>اكتمل اختبار السرعة!</translation>
    </message>
    <message>
        <source>System Proxy Changed</source>
        <translation>تم تغيير وكيل النظام</translation>
    </message>
    <message>
        <source>Proxy settings are changed by another process. Fernwick is no longer the default system proxy.</source>
        <translation>غيّرت عملية أخرى إعدادات الوكيل. لم يعد Fernwick وكيل النظام الافتراضي.</translation>
    </message>
    <message>
        <source>Remote Config Update</source>
        <translation>تحديث الإعدادات البعيدة</translation>
    </message>
    <message>
        <source>Succeed!</source>
        <translation>تم بنجاح!</translation>
    </message>
    <message>
        <source>Remote Config Update Fail</source>
        <translation>فشل تحديث الإعدادات البعيدة</translation>
    </message>
    <message>
        <source>Download fail</source>
        <translation>فشل التنزيل</translation>
    </message>
    <message>
        <source>Remote Config Format Error</source>
        <translation>خطأ في تنسيق الإعدادات البعيدة</translation>
    </message>
    <message>
        <source>Updating GEO Databases...</source>
        <translation>جارٍ تحديث قواعد بيانات GEO…</translation>
    </message>
    <message>
        <source>Good luck to you  🙃</source>
        <translation>حظًا موفقًا 🙃</translation>
    </message>
    <message>
        <source>Update GEO Databases Finished.</source>
        <translation>اكتمل تحديث قواعد بيانات GEO.</translation>
    </message>
    <message>
        <source>Update GEO Databases Failed.</source>
        <translation>فشل تحديث قواعد بيانات GEO.</translation>
    </message>
    <message>
        <source>Flush fake-ip cache</source>
        <translation>مسح ذاكرة Fake-IP المؤقتة</translation>
    </message>
    <message>
        <source>Fail on launch protect</source>
        <translation>تم تفعيل حماية التشغيل</translation>
    </message>
    <message>
        <source>You origin Config has been renamed</source>
        <translation>تمت إعادة تسمية ملف إعداداتك الأصلي</translation>
    </message>
    <message>
        <source>Start Fernwick Fail!</source>
        <translation>تعذّر تشغيل Fernwick!</translation>
    </message>
    <message>
        <source>Config loading Fail!</source>
        <translation>تعذّر تحميل الإعدادات!</translation>
    </message>
    <message>
        <source>Can't find config.</source>
        <translation>تعذّر العثور على ملف الإعدادات.</translation>
    </message>
    <message>
        <source>Can't find remote config.</source>
        <translation>تعذّر العثور على الإعدادات البعيدة.</translation>
    </message>
    <message>
        <source>Can't connect to helper.</source>
        <translation>تعذّر الاتصال بالأداة المساعدة.</translation>
    </message>
    <message>
        <source>Unknown Error.</source>
        <translation>خطأ غير معروف.</translation>
    </message>
    <message>
        <source>Fernwick Start Error!</source>
        <translation>خطأ في تشغيل Fernwick!</translation>
    </message>
    <message>
        <source>Ports Open Fail, Please try to restart Fernwick</source>
        <translation>تعذّر فتح المنافذ، يُرجى محاولة إعادة تشغيل Fernwick</translation>
    </message>
    <message>
        <source>fail to create ~/.config/fernwick folder. Please check privileges or manually create folder and restart Fernwick.</source>
        <translation>تعذّر إنشاء المجلد ~/.config/fernwick. يُرجى التحقق من الأذونات أو إنشاء المجلد يدويًا ثم إعادة تشغيل Fernwick.</translation>
    </message>
    <message>
        <source>Fernwick needs to install/update a helper tool with administrator privileges, otherwise Fernwick won't be able to configure system proxy.</source>
        <translation>يحتاج Fernwick إلى تثبيت أداة مساعدة أو تحديثها بصلاحيات المسؤول، وإلا فلن يتمكن من إعداد وكيل النظام.</translation>
    </message>
    <message>
        <source>Legacy Install</source>
        <translation>تثبيت بالطريقة التقليدية</translation>
    </message>
    <message>
        <source>Fernwick use a daemon helper to setup your system proxy. Please enable Fernwick in the Login Items under the Allow in the Background section and relaunch the app</source>
        <translation>يستخدم Fernwick أداة مساعدة تعمل في الخلفية لإعداد وكيل النظام. يُرجى تفعيل Fernwick في «عناصر تسجيل الدخول» ضمن قسم «السماح في الخلفية» ثم إعادة تشغيل التطبيق</translation>
    </message>
    <message>
        <source>If you can not find Fernwick in the settings, you can try reset daemon</source>
        <translation>إذا لم تجد Fernwick في الإعدادات، فيمكنك محاولة إعادة تعيين الخدمة الخلفية</translation>
    </message>
    <message>
        <source>Open System Login Item Setting</source>
        <translation>فتح إعدادات عناصر تسجيل الدخول</translation>
    </message>
    <message>
        <source>Reset Daemon</source>
        <translation>إعادة تعيين الخدمة الخلفية</translation>
    </message>
    <message>
        <source>Please enable the location service for Vireon to detect your current WiFi network's SSID name and provide the auto-suspend services.</source>
        <translation>يُرجى تفعيل خدمة الموقع لـ Fernwick حتى يتمكن من معرفة اسم SSID لشبكة Wi-Fi الحالية وتقديم خدمة الإيقاف المؤقت التلقائي.</translation>
    </message>
    <message>
        <source>Proxy</source>
        <translation>الوكيل</translation>
    </message>
    <message>
        <source>Tun Mode</source>
        <translation>وضع TUN</translation>
    </message>
    <message>
        <source>System Proxy</source>
        <translation>وكيل النظام</translation>
    </message>
    <message>
        <source>Copy Shell Command</source>
        <translation>نسخ أمر الطرفية</translation>
    </message>
    <message>
        <source>Copy Shell Command (External)</source>
        <translation>نسخ أمر الطرفية (خارجي)</translation>
    </message>
    <message>
        <source>Direct Mode</source>
        <translation>الوضع المباشر</translation>
    </message>
    <message>
        <source>Rule Mode</source>
        <translation>وضع القواعد</translation>
    </message>
    <message>
        <source>Global Mode</source>
        <translation>الوضع الشامل</translation>
    </message>
    <message>
        <source>Open Menu</source>
        <translation>فتح القائمة</translation>
    </message>
    <message>
        <source>Open Log</source>
        <translation>فتح السجل</translation>
    </message>
    <message>
        <source>Open Dashboard</source>
        <translation>فتح لوحة التحكم</translation>
    </message>
    <message>
        <source>Open Connection Details</source>
        <translation>فتح تفاصيل الاتصالات</translation>
    </message>
    <message>
        <source>Press Shortcut</source>
        <translation>اضغط على الاختصار</translation>
    </message>
    <message>
        <source>Record Shortcut</source>
        <translation>تسجيل اختصار</translation>
    </message>
    <message>
        <source>Configuration backups in:</source>
        <translation>النسخ الاحتياطية للإعدادات في:</translation>
    </message>
    <message>
        <source>Settings could not be read</source>
        <translation>تعذّرت قراءة الإعدادات</translation>
    </message>
    <message>
        <source>Settings kept as:</source>
        <translation>حُفظت الإعدادات باسم:</translation>
    </message>
    <message>
        <source>Your settings file was damaged and has been kept as:</source>
        <translation>ملف إعداداتك تالف، وقد حُفظ باسم:</translation>
    </message>
    <message>
        <source>Fernwick Helper Stopped</source>
        <translation>توقّف مساعد Fernwick</translation>
    </message>
    <message>
        <source>The system proxy still points at Fernwick and cannot be changed until the helper runs again. Fernwick connects again as soon as it is back.</source>
        <translation>لا يزال وكيل النظام يشير إلى Fernwick ولا يمكن تغييره حتى يعمل المساعد من جديد. يتصل Fernwick مرة أخرى فور عودته.</translation>
    </message>
    <message>
        <source>Fernwick Core Keeps Stopping</source>
        <translation>نواة Fernwick تتوقف باستمرار</translation>
    </message>
    <message>
        <source>Fernwick Core has ended several times in a row. It is started again less and less often; its crash logs are in the logs folder of the configuration folder.</source>
        <translation>توقّفت نواة Fernwick عدة مرات متتالية. يُعاد تشغيلها على فترات تتباعد كل مرة؛ وسجلات أعطالها في مجلد logs داخل مجلد الإعدادات.</translation>
    </message>
    <message>
        <source>TUN Is Off</source>
        <translation>وضع TUN متوقف</translation>
    </message>
    <message>
        <source>Fernwick Core keeps the network rights TUN needs until it is started again. Disconnect and connect to drop them.</source>
        <translation>تحتفظ نواة Fernwick بصلاحيات الشبكة التي يحتاجها TUN حتى يُعاد تشغيلها. افصل الاتصال ثم اتصل من جديد للتخلص منها.</translation>
    </message>
    <message>
        <source>The request could not be read.</source>
        <translation>تعذّرت قراءة الطلب.</translation>
    </message>
    <message>
        <source>This session has ended. Please sign in again.</source>
        <translation>انتهت هذه الجلسة. يُرجى تسجيل الدخول مرة أخرى.</translation>
    </message>
    <message>
        <source>Enter a valid email address and a password of 6 characters or more.</source>
        <translation>أدخل عنوان بريد إلكتروني صالحًا وكلمة مرور من 6 أحرف أو أكثر.</translation>
    </message>
    <message>
        <source>An account with this email address exists already.</source>
        <translation>يوجد حساب بعنوان البريد الإلكتروني هذا بالفعل.</translation>
    </message>
    <message>
        <source>The email address or the password is not right.</source>
        <translation>عنوان البريد الإلكتروني أو كلمة المرور غير صحيحين.</translation>
    </message>
    <message>
        <source>Apple could not confirm this sign-in.</source>
        <translation>تعذّر على Apple تأكيد تسجيل الدخول هذا.</translation>
    </message>
    <message>
        <source>This region is not offered.</source>
        <translation>هذه المنطقة غير متاحة.</translation>
    </message>
    <message>
        <source>The password is not right.</source>
        <translation>كلمة المرور غير صحيحة.</translation>
    </message>
    <message>
        <source>The new password needs 6 characters or more.</source>
        <translation>يجب أن تتكون كلمة المرور الجديدة من 6 أحرف أو أكثر.</translation>
    </message>
    <message>
        <source>No account uses this email address.</source>
        <translation>لا يوجد حساب يستخدم عنوان البريد الإلكتروني هذا.</translation>
    </message>
    <message>
        <source>This verification code is not right.</source>
        <translation>رمز التحقق هذا غير صحيح.</translation>
    </message>
    <message>
        <source>The account has been deleted.</source>
        <translation>تم حذف الحساب.</translation>
    </message>
    <message>
        <source>This Apple ID does not belong to the account.</source>
        <translation>معرّف Apple هذا لا يخص الحساب.</translation>
    </message>
    <message>
        <source>This account has an email address already.</source>
        <translation>لهذا الحساب عنوان بريد إلكتروني بالفعل.</translation>
    </message>
    <message>
        <source>Write a message before you send it.</source>
        <translation>اكتب رسالة قبل إرسالها.</translation>
    </message>
</context>
</TS>
