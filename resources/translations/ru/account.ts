<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru" sourcelanguage="en">
<context>
    <name>Fernwick</name>
    <message>
        <source>Let's</source>
        <translation>Давай</translation>
    </message>
    <message>
        <source> Hopping</source>
        <translation> прыгать</translation>
    </message>
    <message>
        <source> Jumping</source>
        <translation> скакать</translation>
    </message>
    <message>
        <source> Climbing</source>
        <translation> взбираться</translation>
    </message>
    <message>
        <source> Scaling</source>
        <translation> взлетать</translation>
    </message>
    <message>
        <source>Sign up with Email</source>
        <translation>Регистрация по e-mail</translation>
    </message>
    <message>
        <source>Sign up</source>
        <translation>Зарегистрироваться</translation>
    </message>
    <message>
        <source>Sign Up</source>
        <translation>Регистрация</translation>
    </message>
    <message>
        <source>提示</source>
        <translation>Уведомление</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>ОК</translation>
    </message>
    <message>
        <source>Sign in with Apple</source>
        <translation>Вход с Apple</translation>
    </message>
    <message>
        <source>Fernwick Account</source>
        <translation>Аккаунт Fernwick</translation>
    </message>
    <message>
        <source>Sign in with an email to use our services.</source>
        <translation>Войдите по электронной почте, чтобы пользоваться нашими сервисами.</translation>
    </message>
    <message>
        <source>Your Email</source>
        <translation>Эл. почта</translation>
    </message>
    <message>
        <source>Your Password</source>
        <translation>Пароль</translation>
    </message>
    <message>
        <source>Forgot Password?</source>
        <translation>Забыли пароль?</translation>
    </message>
    <message>
        <source>Signing in...</source>
        <translation>Вход…</translation>
    </message>
    <message>
        <source>Please enter a valid email.</source>
        <translation>Введите действительный адрес электронной почты.</translation>
    </message>
    <message>
        <source>The Password should have at least 6 characters.</source>
        <translation>Пароль должен содержать не менее 6 символов.</translation>
    </message>
    <message>
        <source>The Confirm Password should have at least 6 characters.</source>
        <translation>Подтверждение пароля должно содержать не менее 6 символов.</translation>
    </message>
    <message>
        <source>The Passwords you entered do not match.</source>
        <translation>Введённые пароли не совпадают.</translation>
    </message>
    <message>
        <source>Incorrect email or password</source>
        <translation>Неверный адрес электронной почты или пароль</translation>
    </message>
    <message>
        <source>Account Error</source>
        <translation>Ошибка аккаунта</translation>
    </message>
    <message>
        <source>Forgot Password</source>
        <translation>Забыли пароль</translation>
    </message>
    <message>
        <source>Enter your email address that you use with your account to continue.</source>
        <translation>Чтобы продолжить, введите адрес электронной почты, связанный с вашим аккаунтом.</translation>
    </message>
    <message>
        <source>Processing...</source>
        <translation>Обработка…</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>Продолжить</translation>
    </message>
    <message>
        <source>Account not found</source>
        <translation>Аккаунт не найден</translation>
    </message>
    <message>
        <source>Password reset email sent successfully</source>
        <translation>Письмо для сброса пароля отправлено</translation>
    </message>
    <message>
        <source>Create Account</source>
        <translation>Создать аккаунт</translation>
    </message>
    <message>
        <source>Create account and enjoy a silky-smooth internet experience.</source>
        <translation>Создайте аккаунт и наслаждайтесь невероятно плавным интернетом.</translation>
    </message>
    <message>
        <source>New Password</source>
        <translation>Новый пароль</translation>
    </message>
    <message>
        <source>Retype Password</source>
        <translation>Повторите пароль</translation>
    </message>
    <message>
        <source>Password should have at least 6 characters.</source>
        <translation>Пароль должен быть не короче 6 символов.</translation>
    </message>
    <message>
        <source>Signing up...</source>
        <translation>Регистрация…</translation>
    </message>
    <message>
        <source>Change Password</source>
        <translation>Сменить пароль</translation>
    </message>
    <message>
        <source>Bind Email</source>
        <translation>Привязать e-mail</translation>
    </message>
    <message>
        <source>Danger Zone</source>
        <translation>Опасная зона</translation>
    </message>
    <message>
        <source>Delete Account</source>
        <translation>Удалить аккаунт</translation>
    </message>
    <message>
        <source>Log out</source>
        <translation>Выйти из аккаунта</translation>
    </message>
    <message>
        <source>Logging out...</source>
        <translation>Выход…</translation>
    </message>
    <message>
        <source>Confirm Account Deletion</source>
        <translation>Подтвердите удаление аккаунта</translation>
    </message>
    <message>
        <source>Are you sure you want to delete your account? This action cannot be undone.</source>
        <translation>Вы действительно хотите удалить аккаунт? Это действие нельзя отменить.</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Удалить</translation>
    </message>
    <message>
        <source>Confirm Password</source>
        <translation>Подтвердите пароль</translation>
    </message>
    <message>
        <source>Binding...</source>
        <translation>Привязка…</translation>
    </message>
    <message>
        <source>Email successfully bound.</source>
        <translation>E-mail успешно привязан.</translation>
    </message>
    <message>
        <source>Warning: This action cannot be undone. All your data will be permanently deleted.</source>
        <translation>Внимание: это действие нельзя отменить. Все ваши данные будут удалены безвозвратно.</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Пароль</translation>
    </message>
    <message>
        <source>A verification code has been sent to your email. Please enter the 6-digit code to confirm account deletion.</source>
        <translation>Код подтверждения отправлен на вашу почту. Введите 6-значный код, чтобы подтвердить удаление аккаунта.</translation>
    </message>
    <message>
        <source>Verification Code</source>
        <translation>Код подтверждения</translation>
    </message>
    <message>
        <source>Confirm Delete</source>
        <translation>Подтвердить удаление</translation>
    </message>
    <message>
        <source>Current Password</source>
        <translation>Текущий пароль</translation>
    </message>
    <message>
        <source>Confirm New Password</source>
        <translation>Подтвердите новый пароль</translation>
    </message>
    <message>
        <source>Password changed successfully</source>
        <translation>Пароль успешно изменён</translation>
    </message>
    <message>
        <source>Email</source>
        <translation>Эл. почта</translation>
    </message>
    <message>
        <source>Send Reset Link</source>
        <translation>Отправить ссылку для сброса</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Назад</translation>
    </message>
    <message>
        <source>You are signed out on this computer, but the server could not be reached to end the session there.</source>
        <translation>Вы вышли из аккаунта на этом компьютере, но связаться с сервером, чтобы завершить сеанс на нём, не удалось.</translation>
    </message>
    <message>
        <source>This account was made with Sign in with Apple. Deleting it needs Sign in with Apple, which this computer does not offer.</source>
        <translation>Этот аккаунт создан через «Вход с Apple». Чтобы удалить его, нужен «Вход с Apple», который на этом компьютере недоступен.</translation>
    </message>
</context>
</TS>
