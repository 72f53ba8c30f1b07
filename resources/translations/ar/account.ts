<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ar" sourcelanguage="en">
<context>
    <name>Fernwick</name>
    <message>
        <source>Let's</source>
        <translation>هيا</translation>
    </message>
    <message>
        <source> Hopping</source>
        <translation> نقفز</translation>
    </message>
    <message>
        <source> Jumping</source>
        <translation> نثب</translation>
    </message>
    <message>
        <source> Climbing</source>
        <translation> نتسلّق</translation>
    </message>
    <message>
        <source> Scaling</source>
        <translation> نبلغ القمة</translation>
    </message>
    <message>
        <source>Sign up with Email</source>
        <translation>التسجيل بالبريد الإلكتروني</translation>
    </message>
    <message>
        <source>Sign up</source>
        <translation>التسجيل</translation>
    </message>
    <message>
        <source>Sign Up</source>
        <translation>التسجيل</translation>
    </message>
    <message>
        <source>提示</source>
        <translation>تنبيه</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>حسنًا</translation>
    </message>
    <message>
        <source>Sign in with Apple</source>
        <translation>تسجيل الدخول باستخدام Apple</translation>
    </message>
    <message>
        <source>Fernwick Account</source>
        <translation>حساب Fernwick</translation>
    </message>
    <message>
        <source>Sign in with an email to use our services.</source>
        <translation>سجّل الدخول ببريدك الإلكتروني لاستخدام خدماتنا.</translation>
    </message>
    <message>
        <source>Your Email</source>
        <translation>بريدك الإلكتروني</translation>
    </message>
    <message>
        <source>Your Password</source>
        <translation>كلمة المرور</translation>
    </message>
    <message>
        <source>Forgot Password?</source>
        <translation>هل نسيت كلمة المرور؟</translation>
    </message>
    <message>
        <source>Signing in...</source>
        <translation>جارٍ تسجيل الدخول…</translation>
    </message>
    <message>
        <source>Please enter a valid email.</source>
        <translation>يُرجى إدخال بريد إلكتروني صالح.</translation>
    </message>
    <message>
        <source>The Password should have at least 6 characters.</source>
        <translation>يجب أن تتكون كلمة المرور من 6 أحرف على الأقل.</translation>
    </message>
    <message>
        <source>The Confirm Password should have at least 6 characters.</source>
        <translation>يجب أن تتكون كلمة المرور المؤكَّدة من 6 أحرف على الأقل.</translation>
    </message>
    <message>
        <source>The Passwords you entered do not match.</source>
        <translation>كلمتا المرور اللتان أدخلتهما غير متطابقتين.</translation>
    </message>
    <message>
        <source>Incorrect email or password</source>
        <translation>البريد الإلكتروني أو كلمة المرور غير صحيحة</translation>
    </message>
    <message>
        <source>Account Error</source>
        <translation>خطأ في الحساب</translation>
    </message>
    <message>
        <source>Forgot Password</source>
        <translation>نسيت كلمة المرور</translation>
    </message>
    <message>
        <source>Enter your email address that you use with your account to continue.</source>
        <translation>أدخل عنوان البريد الإلكتروني الذي تستخدمه مع حسابك للمتابعة.</translation>
    </message>
    <message>
        <source>Processing...</source>
        <translation>جارٍ المعالجة…</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>متابعة</translation>
    </message>
    <message>
        <source>Account not found</source>
        <translation>الحساب غير موجود</translation>
    </message>
    <message>
        <source>Password reset email sent successfully</source>
        <translation>تم إرسال رسالة إعادة تعيين كلمة المرور بنجاح</translation>
    </message>
    <message>
        <source>Create Account</source>
        <translation>إنشاء حساب</translation>
    </message>
    <message>
        <source>Create account and enjoy a silky-smooth internet experience.</source>
        <translation>أنشئ حسابًا واستمتع بتجربة إنترنت سلسة للغاية.</translation>
    </message>
    <message>
        <source>New Password</source>
        <translation>كلمة المرور الجديدة</translation>
    </message>
    <message>
        <source>Retype Password</source>
        <translation>أعد كتابة كلمة المرور</translation>
    </message>
    <message>
        <source>Password should have at least 6 characters.</source>
        <translation>يجب ألا تقل كلمة المرور عن 6 أحرف.</translation>
    </message>
    <message>
        <source>Signing up...</source>
        <translation>جارٍ التسجيل…</translation>
    </message>
    <message>
        <source>Change Password</source>
        <translation>تغيير كلمة المرور</translation>
    </message>
    <message>
        <source>Bind Email</source>
        <translation>ربط البريد الإلكتروني</translation>
    </message>
    <message>
        <source>Danger Zone</source>
        <translation>منطقة الخطر</translation>
    </message>
    <message>
        <source>Delete Account</source>
        <translation>حذف الحساب</translation>
    </message>
    <message>
        <source>Log out</source>
        <translation>تسجيل الخروج</translation>
    </message>
    <message>
        <source>Logging out...</source>
        <translation>جارٍ تسجيل الخروج…</translation>
    </message>
    <message>
        <source>Confirm Account Deletion</source>
        <translation>تأكيد حذف الحساب</translation>
    </message>
    <message>
        <source>Are you sure you want to delete your account? This action cannot be undone.</source>
        <translation>هل أنت متأكد من أنك تريد حذف حسابك؟ لا يمكن التراجع عن هذا الإجراء.</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>حذف</translation>
    </message>
    <message>
        <source>Confirm Password</source>
        <translation>تأكيد كلمة المرور</translation>
    </message>
    <message>
        <source>Binding...</source>
        <translation>جارٍ الربط…</translation>
    </message>
    <message>
        <source>Email successfully bound.</source>
        <translation>تم ربط البريد الإلكتروني بنجاح.</translation>
    </message>
    <message>
        <source>Warning: This action cannot be undone. All your data will be permanently deleted.</source>
        <translation>تحذير: لا يمكن التراجع عن هذا الإجراء. سيتم حذف جميع بياناتك نهائيًا.</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>كلمة المرور</translation>
    </message>
    <message>
        <source>A verification code has been sent to your email. Please enter the 6-digit code to confirm account deletion.</source>
        <translation>تم إرسال رمز تحقق إلى بريدك الإلكتروني. يُرجى إدخال الرمز المكوّن من 6 أرقام لتأكيد حذف الحساب.</translation>
    </message>
    <message>
        <source>Verification Code</source>
        <translation>رمز التحقق</translation>
    </message>
    <message>
        <source>Confirm Delete</source>
        <translation>تأكيد الحذف</translation>
    </message>
    <message>
        <source>Current Password</source>
        <translation>كلمة المرور الحالية</translation>
    </message>
    <message>
        <source>Confirm New Password</source>
        <translation>تأكيد كلمة المرور الجديدة</translation>
    </message>
    <message>
        <source>Password changed successfully</source>
        <translation>تم تغيير كلمة المرور بنجاح</translation>
    </message>
    <message>
        <source>Email</source>
        <translation>البريد الإلكتروني</translation>
    </message>
    <message>
        <source>Send Reset Link</source>
        <translation>إرسال رابط إعادة التعيين</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>رجوع</translation>
    </message>
    <message>
        <source>You are signed out on this computer, but the server could not be reached to end the session there.</source>
        <translation>تم تسجيل خروجك على هذا الكمبيوتر، لكن تعذّر الوصول إلى الخادم لإنهاء الجلسة عليه.</translation>
    </message>
    <message>
        <source>This account was made with Sign in with Apple. Deleting it needs Sign in with Apple, which this computer does not offer.</source>
        <translation>تم إنشاء هذا الحساب باستخدام «تسجيل الدخول باستخدام Apple». يتطلب حذفه «تسجيل الدخول باستخدام Apple»، وهو غير متوفر على هذا الكمبيوتر.</translation>
    </message>
</context>
</TS>
