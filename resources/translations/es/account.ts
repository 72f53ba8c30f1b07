<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es" sourcelanguage="en">
<context>
    <name>Fernwick</name>
    <message>
        <source>Let's</source>
        <translation>Vamos a</translation>
    </message>
    <message>
        <source> Hopping</source>
        <translation> brincar</translation>
    </message>
    <message>
        <source> Jumping</source>
        <translation> saltar</translation>
    </message>
    <message>
        <source> Climbing</source>
        <translation> trepar</translation>
    </message>
    <message>
        <source> Scaling</source>
        <translation> escalar</translation>
    </message>
    <message>
        <source>Sign up with Email</source>
        <translation>Registrarse con correo</translation>
    </message>
    <message>
        <source>Sign up</source>
        <translation>Registrarse</translation>
    </message>
    <message>
        <source>Sign Up</source>
        <translation>Registro</translation>
    </message>
    <message>
        <source>提示</source>
        <translation>Aviso</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>Aceptar</translation>
    </message>
    <message>
        <source>Sign in with Apple</source>
        <translation>Iniciar sesión con Apple</translation>
    </message>
    <message>
        <source>Fernwick Account</source>
        <translation>Cuenta de Fernwick</translation>
    </message>
    <message>
        <source>Sign in with an email to use our services.</source>
        <translation>Inicia sesión con tu correo electrónico para usar nuestros servicios.</translation>
    </message>
    <message>
        <source>Your Email</source>
        <translation>Tu correo</translation>
    </message>
    <message>
        <source>Your Password</source>
        <translation>Tu contraseña</translation>
    </message>
    <message>
        <source>Forgot Password?</source>
        <translation>¿Olvidaste tu contraseña?</translation>
    </message>
    <message>
        <source>Signing in...</source>
        <translation>Iniciando sesión…</translation>
    </message>
    <message>
        <source>Please enter a valid email.</source>
        <translation>Introduce un correo electrónico válido.</translation>
    </message>
    <message>
        <source>The Password should have at least 6 characters.</source>
        <translation>La contraseña debe tener al menos 6 caracteres.</translation>
    </message>
    <message>
        <source>The Confirm Password should have at least 6 characters.</source>
        <translation>La confirmación de la contraseña debe tener al menos 6 caracteres.</translation>
    </message>
    <message>
        <source>The Passwords you entered do not match.</source>
        <translation>Las contraseñas que has introducido no coinciden.</translation>
    </message>
    <message>
        <source>Incorrect email or password</source>
        <translation>Correo electrónico o contraseña incorrectos</translation>
    </message>
    <message>
        <source>Account Error</source>
        <translation>Error de la cuenta</translation>
    </message>
    <message>
        <source>Forgot Password</source>
        <translation>Contraseña olvidada</translation>
    </message>
    <message>
        <source>Enter your email address that you use with your account to continue.</source>
        <translation>Introduce el correo electrónico que usas con tu cuenta para continuar.</translation>
    </message>
    <message>
        <source>Processing...</source>
        <translation>Procesando…</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>Continuar</translation>
    </message>
    <message>
        <source>Account not found</source>
        <translation>No se ha encontrado la cuenta</translation>
    </message>
    <message>
        <source>Password reset email sent successfully</source>
        <translation>Correo para restablecer la contraseña enviado correctamente</translation>
    </message>
    <message>
        <source>Create Account</source>
        <translation>Crear cuenta</translation>
    </message>
    <message>
        <source>Create account and enjoy a silky-smooth internet experience.</source>
        <translation>Crea una cuenta y disfruta de una experiencia de internet ultrafluida.</translation>
    </message>
    <message>
        <source>New Password</source>
        <translation>Nueva contraseña</translation>
    </message>
    <message>
        <source>Retype Password</source>
        <translation>Repite la contraseña</translation>
    </message>
    <message>
        <source>Password should have at least 6 characters.</source>
        <translation>La contraseña debe tener 6 caracteres como mínimo.</translation>
    </message>
    <message>
        <source>Signing up...</source>
        <translation>Registrando…</translation>
    </message>
    <message>
        <source>Change Password</source>
        <translation>Cambiar contraseña</translation>
    </message>
    <message>
        <source>Bind Email</source>
        <translation>Vincular correo</translation>
    </message>
    <message>
        <source>Danger Zone</source>
        <translation>Zona de peligro</translation>
    </message>
    <message>
        <source>Delete Account</source>
        <translation>Eliminar cuenta</translation>
    </message>
    <message>
        <source>Log out</source>
        <translation>Cerrar sesión</translation>
    </message>
    <message>
        <source>Logging out...</source>
        <translation>Cerrando sesión…</translation>
    </message>
    <message>
        <source>Confirm Account Deletion</source>
        <translation>Confirmar eliminación de la cuenta</translation>
    </message>
    <message>
        <source>Are you sure you want to delete your account? This action cannot be undone.</source>
        <translation>¿Seguro que quieres eliminar tu cuenta? Esta acción no se puede deshacer.</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Eliminar</translation>
    </message>
    <message>
        <source>Confirm Password</source>
        <translation>Confirmar contraseña</translation>
    </message>
    <message>
        <source>Binding...</source>
        <translation>Vinculando…</translation>
    </message>
    <message>
        <source>Email successfully bound.</source>
        <translation>Correo electrónico vinculado correctamente.</translation>
    </message>
    <message>
        <source>Warning: This action cannot be undone. All your data will be permanently deleted.</source>
        <translation>Advertencia: esta acción no se puede deshacer. Todos tus datos se eliminarán de forma permanente.</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Contraseña</translation>
    </message>
    <message>
        <source>A verification code has been sent to your email. Please enter the 6-digit code to confirm account deletion.</source>
        <translation>Se ha enviado un código de verificación a tu correo electrónico. Introduce el código de 6 dígitos para confirmar la eliminación de la cuenta.</translation>
    </message>
    <message>
        <source>Verification Code</source>
        <translation>Código de verificación</translation>
    </message>
    <message>
        <source>Confirm Delete</source>
        <translation>Confirmar eliminación</translation>
    </message>
    <message>
        <source>Current Password</source>
        <translation>Contraseña actual</translation>
    </message>
    <message>
        <source>Confirm New Password</source>
        <translation>Confirmar nueva contraseña</translation>
    </message>
    <message>
        <source>Password changed successfully</source>
        <translation>Contraseña cambiada correctamente</translation>
    </message>
    <message>
        <source>Email</source>
        <translation>Correo electrónico</translation>
    </message>
    <message>
        <source>Send Reset Link</source>
        <translation>Enviar enlace de restablecimiento</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Atrás</translation>
    </message>
    <message>
        <source>You are signed out on this computer, but the server could not be reached to end the session there.</source>
        <translation>Has cerrado la sesión en este ordenador, pero no se pudo contactar con el servidor para cerrarla también allí.</translation>
    </message>
    <message>
        <source>This account was made with Sign in with Apple. Deleting it needs Sign in with Apple, which this computer does not offer.</source>
        <translation>Esta cuenta se creó con «Iniciar sesión con Apple». Para eliminarla hace falta «Iniciar sesión con Apple», que este ordenador no ofrece.</translation>
    </message>
</context>
</TS>
