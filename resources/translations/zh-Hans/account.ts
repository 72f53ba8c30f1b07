<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_Hans" sourcelanguage="en">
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
        <translation>飞跃</translation>
    </message>
    <message>
        <source> Climbing</source>
        <translation>攀登</translation>
    </message>
    <message>
        <source> Scaling</source>
        <translation>登顶</translation>
    </message>
    <message>
        <source>Sign up with Email</source>
        <translation>使用邮箱注册</translation>
    </message>
    <message>
        <source>Sign up</source>
        <translation>注册</translation>
    </message>
    <message>
        <source>Sign Up</source>
        <translation>注册</translation>
    </message>
    <message>
        <source>提示</source>
        <translation>提示</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>Sign in with Apple</source>
        <translation>通过 Apple 登录</translation>
    </message>
    <message>
        <source>Fernwick Account</source>
        <translation>Fernwick 账户</translation>
    </message>
    <message>
        <source>Sign in with an email to use our services.</source>
        <translation>使用电子邮箱登录，即可使用我们的服务。</translation>
    </message>
    <message>
        <source>Your Email</source>
        <translation>邮箱</translation>
    </message>
    <message>
        <source>Your Password</source>
        <translation>密码</translation>
    </message>
    <message>
        <source>Forgot Password?</source>
        <translation>忘记密码？</translation>
    </message>
    <message>
        <source>Signing in...</source>
        <translation>正在登录…</translation>
    </message>
    <message>
        <source>Please enter a valid email.</source>
        <translation>请输入有效的邮箱地址。</translation>
    </message>
    <message>
        <source>The Password should have at least 6 characters.</source>
        <translation>密码至少需要 6 个字符。</translation>
    </message>
    <message>
        <source>The Confirm Password should have at least 6 characters.</source>
        <translation>确认密码至少需要 6 个字符。</translation>
    </message>
    <message>
        <source>The Passwords you entered do not match.</source>
        <translation>两次输入的密码不一致。</translation>
    </message>
    <message>
        <source>Incorrect email or password</source>
        <translation>邮箱或密码错误</translation>
    </message>
    <message>
        <source>Account Error</source>
        <translation>账户错误</translation>
    </message>
    <message>
        <source>Forgot Password</source>
        <translation>忘记密码</translation>
    </message>
    <message>
        <source>Enter your email address that you use with your account to continue.</source>
        <translation>请输入你的账户所使用的邮箱地址以继续。</translation>
    </message>
    <message>
        <source>Processing...</source>
        <translation>正在处理…</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>继续</translation>
    </message>
    <message>
        <source>Account not found</source>
        <translation>未找到账户</translation>
    </message>
    <message>
        <source>Password reset email sent successfully</source>
        <translation>密码重置邮件已发送</translation>
    </message>
    <message>
        <source>Create Account</source>
        <translation>创建账户</translation>
    </message>
    <message>
        <source>Create account and enjoy a silky-smooth internet experience.</source>
        <translation>创建账户，畅享丝滑流畅的上网体验。</translation>
    </message>
    <message>
        <source>New Password</source>
        <translation>新密码</translation>
    </message>
    <message>
        <source>Retype Password</source>
        <translation>再次输入密码</translation>
    </message>
    <message>
        <source>Password should have at least 6 characters.</source>
        <translation>密码长度至少为 6 个字符。</translation>
    </message>
    <message>
        <source>Signing up...</source>
        <translation>正在注册…</translation>
    </message>
    <message>
        <source>Change Password</source>
        <translation>更改密码</translation>
    </message>
    <message>
        <source>Bind Email</source>
        <translation>绑定邮箱</translation>
    </message>
    <message>
        <source>Danger Zone</source>
        <translation>危险操作</translation>
    </message>
    <message>
        <source>Delete Account</source>
        <translation>删除账户</translation>
    </message>
    <message>
        <source>Log out</source>
        <translation>退出登录</translation>
    </message>
    <message>
        <source>Logging out...</source>
        <translation>正在退出登录…</translation>
    </message>
    <message>
        <source>Confirm Account Deletion</source>
        <translation>确认删除账户</translation>
    </message>
    <message>
        <source>Are you sure you want to delete your account? This action cannot be undone.</source>
        <translation>确定要删除你的账户吗？此操作无法撤销。</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>删除</translation>
    </message>
    <message>
        <source>Confirm Password</source>
        <translation>确认密码</translation>
    </message>
    <message>
        <source>Binding...</source>
        <translation>正在绑定…</translation>
    </message>
    <message>
        <source>Email successfully bound.</source>
        <translation>邮箱绑定成功。</translation>
    </message>
    <message>
        <source>Warning: This action cannot be undone. All your data will be permanently deleted.</source>
        <translation>警告：此操作无法撤销，你的所有数据都将被永久删除。</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>密码</translation>
    </message>
    <message>
        <source>A verification code has been sent to your email. Please enter the 6-digit code to confirm account deletion.</source>
        <translation>验证码已发送到你的邮箱。请输入 6 位验证码以确认删除账户。</translation>
    </message>
    <message>
        <source>Verification Code</source>
        <translation>验证码</translation>
    </message>
    <message>
        <source>Confirm Delete</source>
        <translation>确认删除</translation>
    </message>
    <message>
        <source>Current Password</source>
        <translation>当前密码</translation>
    </message>
    <message>
        <source>Confirm New Password</source>
        <translation>确认新密码</translation>
    </message>
    <message>
        <source>Password changed successfully</source>
        <translation>密码修改成功</translation>
    </message>
    <message>
        <source>Email</source>
        <translation>邮箱</translation>
    </message>
    <message>
        <source>Send Reset Link</source>
        <translation>发送重置链接</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>返回</translation>
    </message>
    <message>
        <source>You are signed out on this computer, but the server could not be reached to end the session there.</source>
        <translation>你已在这台电脑上退出登录，但无法连接服务器，因此服务器上的会话未能结束。</translation>
    </message>
    <message>
        <source>This account was made with Sign in with Apple. Deleting it needs Sign in with Apple, which this computer does not offer.</source>
        <translation>此账户是用“通过 Apple 登录”创建的。删除它需要“通过 Apple 登录”，而这台电脑不提供该功能。</translation>
    </message>
</context>
</TS>
