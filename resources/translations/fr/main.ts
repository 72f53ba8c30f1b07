<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr" sourcelanguage="en">
<context>
    <name>Fernwick</name>
    <message>
        <source>Setting</source>
        <translation>Réglages</translation>
    </message>
    <message>
        <source>Account</source>
        <translation>Compte</translation>
    </message>
    <message>
        <source>Subscription</source>
        <translation>Abonnement</translation>
    </message>
    <message>
        <source>How to use</source>
        <translation>Mode d’emploi</translation>
    </message>
    <message>
        <source>Submit Feedback</source>
        <translation>Envoyer un commentaire</translation>
    </message>
    <message>
        <source>Terms of Use</source>
        <translation>Conditions d’utilisation</translation>
    </message>
    <message>
        <source>Privacy Policy</source>
        <translation>Politique de confidentialité</translation>
    </message>
    <message>
        <source>About Fernwick</source>
        <translation>À propos de Fernwick</translation>
    </message>
    <message>
        <source>VPN</source>
        <translation>VPN</translation>
    </message>
    <message>
        <source>Mode</source>
        <translation>Mode</translation>
    </message>
    <message>
        <source>Rule</source>
        <translation>Règles</translation>
    </message>
    <message>
        <source>Global</source>
        <translation>Global</translation>
    </message>
    <message>
        <source>Direct</source>
        <translation>Direct</translation>
    </message>
    <message>
        <source>Node List</source>
        <translation>Liste des nœuds</translation>
    </message>
    <message>
        <source>Membership</source>
        <translation>Forfait</translation>
    </message>
    <message>
        <source>Free</source>
        <translation>Gratuit</translation>
    </message>
    <message>
        <source>Start Failed</source>
        <translation>Échec du démarrage</translation>
    </message>
    <message>
        <source>Checking Helper</source>
        <translation>Vérification de l’outil auxiliaire</translation>
    </message>
    <message>
        <source>Helper is Ready</source>
        <translation>Outil auxiliaire prêt</translation>
    </message>
    <message>
        <source>Profile loading</source>
        <translation>Chargement du profil</translation>
    </message>
    <message>
        <source>Your session has expired. Please log in again.</source>
        <translation>Votre session a expiré. Veuillez vous reconnecter.</translation>
    </message>
    <message>
        <source>We’re diligently processing your request. Please wait…</source>
        <translation>Nous traitons votre demande avec le plus grand soin. Veuillez patienter…</translation>
    </message>
    <message>
        <source>Disconnection</source>
        <translation>Déconnexion</translation>
    </message>
    <message>
        <source>No Server</source>
        <translation>Aucun serveur</translation>
    </message>
    <message>
        <source>Region</source>
        <translation>Région</translation>
    </message>
    <message>
        <source>Your server list is empty, please refresh and try again...</source>
        <translation>Votre liste de serveurs est vide. Actualisez-la et réessayez…</translation>
    </message>
    <message>
        <source>You are not a VIP yet, please recharge and try again...</source>
        <translation>Vous n’êtes pas encore membre VIP. Rechargez votre compte et réessayez…</translation>
    </message>
    <message>
        <source>Node Selection Failed</source>
        <translation>Échec de la sélection du nœud</translation>
    </message>
    <message>
        <source>%@ could not be selected.</source>
        <translation>Impossible de sélectionner %@.</translation>
    </message>
    <message>
        <source>The Browser Could Not Be Opened</source>
        <translation>Impossible d’ouvrir le navigateur</translation>
    </message>
    <message>
        <source>Copy this address into a browser:</source>
        <translation>Copiez cette adresse dans un navigateur :</translation>
    </message>
</context>
</TS>
