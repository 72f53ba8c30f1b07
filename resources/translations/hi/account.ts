<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="hi" sourcelanguage="en">
<context>
    <name>Fernwick</name>
    <message>
        <source>Let's</source>
        <translation>चलो</translation>
    </message>
    <message>
        <source> Hopping</source>
        <translation> उछलें</translation>
    </message>
    <message>
        <source> Jumping</source>
        <translation> कूदें</translation>
    </message>
    <message>
        <source> Climbing</source>
        <translation> चढ़ें</translation>
    </message>
    <message>
        <source> Scaling</source>
        <translation> शिखर छुएँ</translation>
    </message>
    <message>
        <source>Sign up with Email</source>
        <translation>ईमेल से साइन अप करें</translation>
    </message>
    <message>
        <source>Sign up</source>
        <translation>साइन अप करें</translation>
    </message>
    <message>
        <source>Sign Up</source>
        <translation>साइन अप</translation>
    </message>
    <message>
        <source>提示</source>
        <translation>सूचना</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>ठीक है</translation>
    </message>
    <message>
        <source>Sign in with Apple</source>
        <translation>Apple से साइन इन करें</translation>
    </message>
    <message>
        <source>Fernwick Account</source>
        <translation>Fernwick खाता</translation>
    </message>
    <message>
        <source>Sign in with an email to use our services.</source>
        <translation>हमारी सेवाओं का उपयोग करने के लिए ईमेल से साइन इन करें।</translation>
    </message>
    <message>
        <source>Your Email</source>
        <translation>आपका ईमेल</translation>
    </message>
    <message>
        <source>Your Password</source>
        <translation>आपका पासवर्ड</translation>
    </message>
    <message>
        <source>Forgot Password?</source>
        <translation>पासवर्ड भूल गए?</translation>
    </message>
    <message>
        <source>Signing in...</source>
        <translation>साइन इन हो रहा है…</translation>
    </message>
    <message>
        <source>Please enter a valid email.</source>
        <translation>कृपया एक मान्य ईमेल दर्ज करें।</translation>
    </message>
    <message>
        <source>The Password should have at least 6 characters.</source>
        <translation>पासवर्ड में कम से कम 6 अक्षर होने चाहिए।</translation>
    </message>
    <message>
        <source>The Confirm Password should have at least 6 characters.</source>
        <translation>पुष्टि वाले पासवर्ड में कम से कम 6 अक्षर होने चाहिए।</translation>
    </message>
    <message>
        <source>The Passwords you entered do not match.</source>
        <translation>आपके दर्ज किए गए पासवर्ड मेल नहीं खाते।</translation>
    </message>
    <message>
        <source>Incorrect email or password</source>
        <translation>ईमेल या पासवर्ड गलत है</translation>
    </message>
    <message>
        <source>Account Error</source>
        <translation>खाते में त्रुटि</translation>
    </message>
    <message>
        <source>Forgot Password</source>
        <translation>पासवर्ड भूल गए</translation>
    </message>
    <message>
        <source>Enter your email address that you use with your account to continue.</source>
        <translation>जारी रखने के लिए अपने खाते से जुड़ा ईमेल पता दर्ज करें।</translation>
    </message>
    <message>
        <source>Processing...</source>
        <translation>प्रोसेस हो रहा है…</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>जारी रखें</translation>
    </message>
    <message>
        <source>Account not found</source>
        <translation>खाता नहीं मिला</translation>
    </message>
    <message>
        <source>Password reset email sent successfully</source>
        <translation>पासवर्ड रीसेट ईमेल सफलतापूर्वक भेज दिया गया</translation>
    </message>
    <message>
        <source>Create Account</source>
        <translation>खाता बनाएँ</translation>
    </message>
    <message>
        <source>Create account and enjoy a silky-smooth internet experience.</source>
        <translation>खाता बनाएँ और बेहद सहज इंटरनेट अनुभव का आनंद लें।</translation>
    </message>
    <message>
        <source>New Password</source>
        <translation>नया पासवर्ड</translation>
    </message>
    <message>
        <source>Retype Password</source>
        <translation>पासवर्ड दोबारा लिखें</translation>
    </message>
    <message>
        <source>Password should have at least 6 characters.</source>
        <translation>पासवर्ड कम से कम 6 अक्षरों का होना चाहिए।</translation>
    </message>
    <message>
        <source>Signing up...</source>
        <translation>साइन अप हो रहा है…</translation>
    </message>
    <message>
        <source>Change Password</source>
        <translation>पासवर्ड बदलें</translation>
    </message>
    <message>
        <source>Bind Email</source>
        <translation>ईमेल जोड़ें</translation>
    </message>
    <message>
        <source>Danger Zone</source>
        <translation>खतरनाक क्षेत्र</translation>
    </message>
    <message>
        <source>Delete Account</source>
        <translation>खाता हटाएँ</translation>
    </message>
    <message>
        <source>Log out</source>
        <translation>लॉग आउट करें</translation>
    </message>
    <message>
        <source>Logging out...</source>
        <translation>लॉग आउट हो रहा है…</translation>
    </message>
    <message>
        <source>Confirm Account Deletion</source>
        <translation>खाता हटाने की पुष्टि करें</translation>
    </message>
    <message>
        <source>Are you sure you want to delete your account? This action cannot be undone.</source>
        <translation>क्या आप वाकई अपना खाता हटाना चाहते हैं? इस कार्रवाई को पूर्ववत नहीं किया जा सकता।</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>हटाएँ</translation>
    </message>
    <message>
        <source>Confirm Password</source>
        <translation>पासवर्ड की पुष्टि करें</translation>
    </message>
    <message>
        <source>Binding...</source>
        <translation>जोड़ा जा रहा है…</translation>
    </message>
    <message>
        <source>Email successfully bound.</source>
        <translation>ईमेल सफलतापूर्वक जोड़ दिया गया।</translation>
    </message>
    <message>
        <source>Warning: This action cannot be undone. All your data will be permanently deleted.</source>
        <translation>चेतावनी: इस कार्रवाई को पूर्ववत नहीं किया जा सकता। आपका सारा डेटा हमेशा के लिए हटा दिया जाएगा।</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>पासवर्ड</translation>
    </message>
    <message>
        <source>A verification code has been sent to your email. Please enter the 6-digit code to confirm account deletion.</source>
        <translation>आपके ईमेल पर एक सत्यापन कोड भेजा गया है। खाता हटाने की पुष्टि के लिए कृपया 6 अंकों का कोड दर्ज करें।</translation>
    </message>
    <message>
        <source>Verification Code</source>
        <translation>सत्यापन कोड</translation>
    </message>
    <message>
        <source>Confirm Delete</source>
        <translation>हटाने की पुष्टि करें</translation>
    </message>
    <message>
        <source>Current Password</source>
        <translation>मौजूदा पासवर्ड</translation>
    </message>
    <message>
        <source>Confirm New Password</source>
        <translation>नए पासवर्ड की पुष्टि करें</translation>
    </message>
    <message>
        <source>Password changed successfully</source>
        <translation>पासवर्ड सफलतापूर्वक बदल दिया गया</translation>
    </message>
    <message>
        <source>Email</source>
        <translation>ईमेल</translation>
    </message>
    <message>
        <source>Send Reset Link</source>
        <translation>रीसेट लिंक भेजें</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>वापस</translation>
    </message>
    <message>
        <source>You are signed out on this computer, but the server could not be reached to end the session there.</source>
        <translation>आप इस कंप्यूटर पर साइन आउट हो गए हैं, लेकिन सर्वर तक नहीं पहुँचा जा सका, इसलिए वहाँ सत्र समाप्त नहीं हुआ।</translation>
    </message>
    <message>
        <source>This account was made with Sign in with Apple. Deleting it needs Sign in with Apple, which this computer does not offer.</source>
        <translation>यह खाता Apple से साइन इन करके बनाया गया था। इसे हटाने के लिए Apple से साइन इन आवश्यक है, जो यह कंप्यूटर उपलब्ध नहीं कराता।</translation>
    </message>
</context>
</TS>
