<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr" sourcelanguage="en">
<context>
    <name>Fernwick</name>
    <message>
        <source>Let's</source>
        <translation>Allez,</translation>
    </message>
    <message>
        <source> Hopping</source>
        <translation> on saute</translation>
    </message>
    <message>
        <source> Jumping</source>
        <translation> on bondit</translation>
    </message>
    <message>
        <source> Climbing</source>
        <translation> on grimpe</translation>
    </message>
    <message>
        <source> Scaling</source>
        <translation> on escalade</translation>
    </message>
    <message>
        <source>Sign up with Email</source>
        <translation>S’inscrire avec un e-mail</translation>
    </message>
    <message>
        <source>Sign up</source>
        <translation>S’inscrire</translation>
    </message>
    <message>
        <source>Sign Up</source>
        <translation>Inscription</translation>
    </message>
    <message>
        <source>提示</source>
        <translation>Information</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Sign in with Apple</source>
        <translation>Se connecter avec Apple</translation>
    </message>
    <message>
        <source>Fernwick Account</source>
        <translation>Compte Fernwick</translation>
    </message>
    <message>
        <source>Sign in with an email to use our services.</source>
        <translation>Connectez-vous avec votre adresse e-mail pour utiliser nos services.</translation>
    </message>
    <message>
        <source>Your Email</source>
        <translation>Votre e-mail</translation>
    </message>
    <message>
        <source>Your Password</source>
        <translation>Votre mot de passe</translation>
    </message>
    <message>
        <source>Forgot Password?</source>
        <translation>Mot de passe oublié ?</translation>
    </message>
    <message>
        <source>Signing in...</source>
        <translation>Connexion…</translation>
    </message>
    <message>
        <source>Please enter a valid email.</source>
        <translation>Veuillez saisir une adresse e-mail valide.</translation>
    </message>
    <message>
        <source>The Password should have at least 6 characters.</source>
        <translation>Le mot de passe doit comporter au moins 6 caractères.</translation>
    </message>
    <message>
        <source>The Confirm Password should have at least 6 characters.</source>
        <translation>Le mot de passe de confirmation doit comporter au moins 6 caractères.</translation>
    </message>
    <message>
        <source>The Passwords you entered do not match.</source>
        <translation>Les mots de passe saisis ne correspondent pas.</translation>
    </message>
    <message>
        <source>Incorrect email or password</source>
        <translation>Adresse e-mail ou mot de passe incorrect</translation>
    </message>
    <message>
        <source>Account Error</source>
        <translation>Erreur de compte</translation>
    </message>
    <message>
        <source>Forgot Password</source>
        <translation>Mot de passe oublié</translation>
    </message>
    <message>
        <source>Enter your email address that you use with your account to continue.</source>
        <translation>Saisissez l’adresse e-mail associée à votre compte pour continuer.</translation>
    </message>
    <message>
        <source>Processing...</source>
        <translation>Traitement…</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>Continuer</translation>
    </message>
    <message>
        <source>Account not found</source>
        <translation>Compte introuvable</translation>
    </message>
    <message>
        <source>Password reset email sent successfully</source>
        <translation>E-mail de réinitialisation du mot de passe envoyé</translation>
    </message>
    <message>
        <source>Create Account</source>
        <translation>Créer un compte</translation>
    </message>
    <message>
        <source>Create account and enjoy a silky-smooth internet experience.</source>
        <translation>Créez un compte et profitez d’une navigation d’une fluidité incomparable.</translation>
    </message>
    <message>
        <source>New Password</source>
        <translation>Nouveau mot de passe</translation>
    </message>
    <message>
        <source>Retype Password</source>
        <translation>Retapez le mot de passe</translation>
    </message>
    <message>
        <source>Password should have at least 6 characters.</source>
        <translation>Le mot de passe doit contenir au moins 6 caractères.</translation>
    </message>
    <message>
        <source>Signing up...</source>
        <translation>Inscription…</translation>
    </message>
    <message>
        <source>Change Password</source>
        <translation>Modifier le mot de passe</translation>
    </message>
    <message>
        <source>Bind Email</source>
        <translation>Associer un e-mail</translation>
    </message>
    <message>
        <source>Danger Zone</source>
        <translation>Zone de danger</translation>
    </message>
    <message>
        <source>Delete Account</source>
        <translation>Supprimer le compte</translation>
    </message>
    <message>
        <source>Log out</source>
        <translation>Se déconnecter</translation>
    </message>
    <message>
        <source>Logging out...</source>
        <translation>Déconnexion…</translation>
    </message>
    <message>
        <source>Confirm Account Deletion</source>
        <translation>Confirmer la suppression du compte</translation>
    </message>
    <message>
        <source>Are you sure you want to delete your account? This action cannot be undone.</source>
        <translation>Voulez-vous vraiment supprimer votre compte ? Cette action est irréversible.</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Supprimer</translation>
    </message>
    <message>
        <source>Confirm Password</source>
        <translation>Confirmer le mot de passe</translation>
    </message>
    <message>
        <source>Binding...</source>
        <translation>Association…</translation>
    </message>
    <message>
        <source>Email successfully bound.</source>
        <translation>Adresse e-mail associée avec succès.</translation>
    </message>
    <message>
        <source>Warning: This action cannot be undone. All your data will be permanently deleted.</source>
        <translation>Attention : cette action est irréversible. Toutes vos données seront définitivement supprimées.</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Mot de passe</translation>
    </message>
    <message>
        <source>A verification code has been sent to your email. Please enter the 6-digit code to confirm account deletion.</source>
        <translation>Un code de vérification a été envoyé à votre adresse e-mail. Saisissez le code à 6 chiffres pour confirmer la suppression du compte.</translation>
    </message>
    <message>
        <source>Verification Code</source>
        <translation>Code de vérification</translation>
    </message>
    <message>
        <source>Confirm Delete</source>
        <translation>Confirmer la suppression</translation>
    </message>
    <message>
        <source>Current Password</source>
        <translation>Mot de passe actuel</translation>
    </message>
    <message>
        <source>Confirm New Password</source>
        <translation>Confirmer le nouveau mot de passe</translation>
    </message>
    <message>
        <source>Password changed successfully</source>
        <translation>Mot de passe modifié avec succès</translation>
    </message>
    <message>
        <source>Email</source>
        <translation>E-mail</translation>
    </message>
    <message>
        <source>Send Reset Link</source>
        <translation>Envoyer le lien de réinitialisation</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Retour</translation>
    </message>
    <message>
        <source>You are signed out on this computer, but the server could not be reached to end the session there.</source>
        <translation>Vous êtes déconnecté sur cet ordinateur, mais le serveur n’a pas pu être joint pour y fermer la session.</translation>
    </message>
    <message>
        <source>This account was made with Sign in with Apple. Deleting it needs Sign in with Apple, which this computer does not offer.</source>
        <translation>Ce compte a été créé avec « Se connecter avec Apple ». Sa suppression nécessite « Se connecter avec Apple », que cet ordinateur ne propose pas.</translation>
    </message>
</context>
</TS>
