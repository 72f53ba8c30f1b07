<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_Hant" sourcelanguage="en">
<context>
    <name>Fernwick</name>
    <message>
        <source>Let's</source>
        <translation>一起</translation>
    </message>
    <message>
        <source> Hopping</source>
        <translation>蹦跳</translation>
    </message>
    <message>
        <source> Jumping</source>
        <translation>飛躍</translation>
    </message>
    <message>
        <source> Climbing</source>
        <translation>攀登</translation>
    </message>
    <message>
        <source> Scaling</source>
        <translation>登頂</translation>
    </message>
    <message>
        <source>Sign up with Email</source>
        <translation>使用電子郵件註冊</translation>
    </message>
    <message>
        <source>Sign up</source>
        <translation>註冊</translation>
    </message>
    <message>
        <source>Sign Up</source>
        <translation>註冊</translation>
    </message>
    <message>
        <source>提示</source>
        <translation>提示</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>確定</translation>
    </message>
    <message>
        <source>Sign in with Apple</source>
        <translation>使用 Apple 登入</translation>
    </message>
    <message>
        <source>Fernwick Account</source>
        <translation>Fernwick 帳號</translation>
    </message>
    <message>
        <source>Sign in with an email to use our services.</source>
        <translation>使用電子郵件登入，即可使用我們的服務。</translation>
    </message>
    <message>
        <source>Your Email</source>
        <translation>電子郵件</translation>
    </message>
    <message>
        <source>Your Password</source>
        <translation>密碼</translation>
    </message>
    <message>
        <source>Forgot Password?</source>
        <translation>忘記密碼？</translation>
    </message>
    <message>
        <source>Signing in...</source>
        <translation>正在登入…</translation>
    </message>
    <message>
        <source>Please enter a valid email.</source>
        <translation>請輸入有效的電子郵件地址。</translation>
    </message>
    <message>
        <source>The Password should have at least 6 characters.</source>
        <translation>密碼至少需要 6 個字元。</translation>
    </message>
    <message>
        <source>The Confirm Password should have at least 6 characters.</source>
        <translation>確認密碼至少需要 6 個字元。</translation>
    </message>
    <message>
        <source>The Passwords you entered do not match.</source>
        <translation>兩次輸入的密碼不一致。</translation>
    </message>
    <message>
        <source>Incorrect email or password</source>
        <translation>電子郵件或密碼錯誤</translation>
    </message>
    <message>
        <source>Account Error</source>
        <translation>帳號錯誤</translation>
    </message>
    <message>
        <source>Forgot Password</source>
        <translation>忘記密碼</translation>
    </message>
    <message>
        <source>Enter your email address that you use with your account to continue.</source>
        <translation>請輸入你帳號所使用的電子郵件地址以繼續。</translation>
    </message>
    <message>
        <source>Processing...</source>
        <translation>正在處理…</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>繼續</translation>
    </message>
    <message>
        <source>Account not found</source>
        <translation>找不到帳號</translation>
    </message>
    <message>
        <source>Password reset email sent successfully</source>
        <translation>密碼重設郵件已寄出</translation>
    </message>
    <message>
        <source>Create Account</source>
        <translation>建立帳號</translation>
    </message>
    <message>
        <source>Create account and enjoy a silky-smooth internet experience.</source>
        <translation>建立帳號，暢享絲滑流暢的上網體驗。</translation>
    </message>
    <message>
        <source>New Password</source>
        <translation>新密碼</translation>
    </message>
    <message>
        <source>Retype Password</source>
        <translation>再次輸入密碼</translation>
    </message>
    <message>
        <source>Password should have at least 6 characters.</source>
        <translation>密碼長度至少需為 6 個字元。</translation>
    </message>
    <message>
        <source>Signing up...</source>
        <translation>正在註冊…</translation>
    </message>
    <message>
        <source>Change Password</source>
        <translation>變更密碼</translation>
    </message>
    <message>
        <source>Bind Email</source>
        <translation>綁定電子郵件</translation>
    </message>
    <message>
        <source>Danger Zone</source>
        <translation>危險操作</translation>
    </message>
    <message>
        <source>Delete Account</source>
        <translation>刪除帳號</translation>
    </message>
    <message>
        <source>Log out</source>
        <translation>登出</translation>
    </message>
    <message>
        <source>Logging out...</source>
        <translation>正在登出…</translation>
    </message>
    <message>
        <source>Confirm Account Deletion</source>
        <translation>確認刪除帳號</translation>
    </message>
    <message>
        <source>Are you sure you want to delete your account? This action cannot be undone.</source>
        <translation>確定要刪除你的帳號嗎？此動作無法復原。</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>刪除</translation>
    </message>
    <message>
        <source>Confirm Password</source>
        <translation>確認密碼</translation>
    </message>
    <message>
        <source>Binding...</source>
        <translation>正在綁定…</translation>
    </message>
    <message>
        <source>Email successfully bound.</source>
        <translation>電子郵件已成功綁定。</translation>
    </message>
    <message>
        <source>Warning: This action cannot be undone. All your data will be permanently deleted.</source>
        <translation>警告：此動作無法復原，你的所有資料都將被永久刪除。</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>密碼</translation>
    </message>
    <message>
        <source>A verification code has been sent to your email. Please enter the 6-digit code to confirm account deletion.</source>
        <translation>驗證碼已寄送至你的電子郵件。請輸入 6 位數驗證碼以確認刪除帳號。</translation>
    </message>
    <message>
        <source>Verification Code</source>
        <translation>驗證碼</translation>
    </message>
    <message>
        <source>Confirm Delete</source>
        <translation>確認刪除</translation>
    </message>
    <message>
        <source>Current Password</source>
        <translation>目前的密碼</translation>
    </message>
    <message>
        <source>Confirm New Password</source>
        <translation>確認新密碼</translation>
    </message>
    <message>
        <source>Password changed successfully</source>
        <translation>密碼已成功變更</translation>
    </message>
    <message>
        <source>Email</source>
        <translation>電子郵件</translation>
    </message>
    <message>
        <source>Send Reset Link</source>
        <translation>傳送重設連結</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>返回</translation>
    </message>
    <message>
        <source>You are signed out on this computer, but the server could not be reached to end the session there.</source>
        <translation>你已在這台電腦上登出，但無法連線至伺服器，因此伺服器上的工作階段未能結束。</translation>
    </message>
    <message>
        <source>This account was made with Sign in with Apple. Deleting it needs Sign in with Apple, which this computer does not offer.</source>
        <translation>此帳號是透過「使用 Apple 登入」建立的。刪除它需要「使用 Apple 登入」，而這台電腦不提供此功能。</translation>
    </message>
</context>
</TS>
