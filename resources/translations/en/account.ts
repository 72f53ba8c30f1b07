<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="en">
<context>
    <name>Fernwick</name>
    <message>
        <source>Let's</source>
        <translation>Let's</translation>
    </message>
    <message>
        <source> Hopping</source>
        <translation> Hopping</translation>
    </message>
    <message>
        <source> Jumping</source>
        <translation> Jumping</translation>
    </message>
    <message>
        <source> Climbing</source>
        <translation> Climbing</translation>
    </message>
    <message>
        <source> Scaling</source>
        <translation> Scaling</translation>
    </message>
    <message>
        <source>Sign up with Email</source>
        <translation>Sign up with Email</translation>
    </message>
    <message>
        <source>Sign up</source>
        <translation>Sign up</translation>
    </message>
    <message>
        <source>Sign Up</source>
        <translation>Sign Up</translation>
    </message>
    <message>
        <source>提示</source>
        <translation>Notice</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Sign in with Apple</source>
        <translation>Sign in with Apple</translation>
    </message>
    <message>
        <source>Fernwick Account</source>
        <translation>Fernwick Account</translation>
    </message>
    <message>
        <source>Sign in with an email to use our services.</source>
        <translation>Sign in with an email to use our services.</translation>
    </message>
    <message>
        <source>Your Email</source>
        <translation>Your Email</translation>
    </message>
    <message>
        <source>Your Password</source>
        <translation>Your Password</translation>
    </message>
    <message>
        <source>Forgot Password?</source>
        <translation>Forgot Password?</translation>
    </message>
    <message>
        <source>Signing in...</source>
        <translation>Signing in...</translation>
    </message>
    <message>
        <source>Please enter a valid email.</source>
        <translation>Please enter a valid email.</translation>
    </message>
    <message>
        <source>The Password should have at least 6 characters.</source>
        <translation>The Password should have at least 6 characters.</translation>
    </message>
    <message>
        <source>The Confirm Password should have at least 6 characters.</source>
        <translation>The Confirm Password should have at least 6 characters.</translation>
    </message>
    <message>
        <source>The Passwords you entered do not match.</source>
        <translation>The Passwords you entered do not match.</translation>
    </message>
    <message>
        <source>Incorrect email or password</source>
        <translation>Incorrect email or password</translation>
    </message>
    <message>
        <source>Account Error</source>
        <translation>Account Error</translation>
    </message>
    <message>
        <source>Forgot Password</source>
        <translation>Forgot Password</translation>
    </message>
    <message>
        <source>Enter your email address that you use with your account to continue.</source>
        <translation>Enter your email address that you use with your account to continue.</translation>
    </message>
    <message>
        <source>Processing...</source>
        <translation>Processing...</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>Continue</translation>
    </message>
    <message>
        <source>Account not found</source>
        <translation>Account not found</translation>
    </message>
    <message>
        <source>Password reset email sent successfully</source>
        <translation>Password reset email sent successfully</translation>
    </message>
    <message>
        <source>Create Account</source>
        <translation>Create Account</translation>
    </message>
    <message>
        <source>Create account and enjoy a silky-smooth internet experience.</source>
        <translation>Create account and enjoy a silky-smooth internet experience.</translation>
    </message>
    <message>
        <source>New Password</source>
        <translation>New Password</translation>
    </message>
    <message>
        <source>Retype Password</source>
        <translation>Retype Password</translation>
    </message>
    <message>
        <source>Password should have at least 6 characters.</source>
        <translation>Password should have at least 6 characters.</translation>
    </message>
    <message>
        <source>Signing up...</source>
        <translation>Signing up...</translation>
    </message>
    <message>
        <source>Change Password</source>
        <translation>Change Password</translation>
    </message>
    <message>
        <source>Bind Email</source>
        <translation>Bind Email</translation>
    </message>
    <message>
        <source>Danger Zone</source>
        <translation>Danger Zone</translation>
    </message>
    <message>
        <source>Delete Account</source>
        <translation>Delete Account</translation>
    </message>
    <message>
        <source>Log out</source>
        <translation>Log out</translation>
    </message>
    <message>
        <source>Logging out...</source>
        <translation>Logging out...</translation>
    </message>
    <message>
        <source>Confirm Account Deletion</source>
        <translation>Confirm Account Deletion</translation>
    </message>
    <message>
        <source>Are you sure you want to delete your account? This action cannot be undone.</source>
        <translation>Are you sure you want to delete your account? This action cannot be undone.</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>Confirm Password</source>
        <translation>Confirm Password</translation>
    </message>
    <message>
        <source>Binding...</source>
        <translation>Binding...</translation>
    </message>
    <message>
        <source>Email successfully bound.</source>
        <translation>Email successfully bound.</translation>
    </message>
    <message>
        <source>Warning: This action cannot be undone. All your data will be permanently deleted.</source>
        <translation>Warning: This action cannot be undone. All your data will be permanently deleted.</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Password</translation>
    </message>
    <message>
        <source>A verification code has been sent to your email. Please enter the 6-digit code to confirm account deletion.</source>
        <translation>A verification code has been sent to your email. Please enter the 6-digit code to confirm account deletion.</translation>
    </message>
    <message>
        <source>Verification Code</source>
        <translation>Verification Code</translation>
    </message>
    <message>
        <source>Confirm Delete</source>
        <translation>Confirm Delete</translation>
    </message>
    <message>
        <source>Current Password</source>
        <translation>Current Password</translation>
    </message>
    <message>
        <source>Confirm New Password</source>
        <translation>Confirm New Password</translation>
    </message>
    <message>
        <source>Password changed successfully</source>
        <translation>Password changed successfully</translation>
    </message>
    <message>
        <source>Email</source>
        <translation>Email</translation>
    </message>
    <message>
        <source>Send Reset Link</source>
        <translation>Send Reset Link</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Back</translation>
    </message>
    <message>
        <source>You are signed out on this computer, but the server could not be reached to end the session there.</source>
        <translation>You are signed out on this computer, but the server could not be reached to end the session there.</translation>
    </message>
    <message>
        <source>This account was made with Sign in with Apple. Deleting it needs Sign in with Apple, which this computer does not offer.</source>
        <translation>This account was made with Sign in with Apple. Deleting it needs Sign in with Apple, which this computer does not offer.</translation>
    </message>
</context>
</TS>
