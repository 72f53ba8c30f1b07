<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr" sourcelanguage="en">
<context>
    <name>Fernwick</name>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Quitter</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Erreur</translation>
    </message>
    <message>
        <source>Server Error</source>
        <translation>Erreur du serveur</translation>
    </message>
    <message>
        <source>Success</source>
        <translation>Succès</translation>
    </message>
    <message>
        <source>Failed</source>
        <translation>Échec</translation>
    </message>
    <message>
        <source>Fernwick</source>
        <translation>Fernwick</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Réglages</translation>
    </message>
    <message>
        <source>Sign in</source>
        <translation>Se connecter</translation>
    </message>
    <message>
        <source>Update</source>
        <translation>Mettre à jour</translation>
    </message>
    <message>
        <source>New version available: %@</source>
        <translation>Nouvelle version disponible : %@</translation>
    </message>
    <message>
        <source>Loading...</source>
        <translation>Chargement…</translation>
    </message>
    <message>
        <source>Color Scheme</source>
        <translation>Apparence</translation>
    </message>
    <message>
        <source>App Language</source>
        <translation>Langue de l’app</translation>
    </message>
    <message>
        <source>System</source>
        <translation>Système</translation>
    </message>
    <message>
        <source>Light</source>
        <translation>Clair</translation>
    </message>
    <message>
        <source>Dark</source>
        <translation>Sombre</translation>
    </message>
    <message>
        <source>Auto</source>
        <translation>Automatique</translation>
    </message>
    <message>
        <source>Disconnected</source>
        <translation>Déconnecté</translation>
    </message>
    <message>
        <source>Connecting</source>
        <translation>Connexion en cours</translation>
    </message>
    <message>
        <source>Connected</source>
        <translation>Connecté</translation>
    </message>
    <message>
        <source>Connection failed</source>
        <translation>Échec de la connexion</translation>
    </message>
    <message>
        <source>Config file have been changed</source>
        <translation>Le fichier de configuration a été modifié</translation>
    </message>
    <message>
        <source>Tap to reload config</source>
        <translation>Cliquez pour recharger la configuration</translation>
    </message>
    <message>
        <source>Benchmark</source>
        <translation>Test de vitesse</translation>
    </message>
    <message>
        <source>Benchmark has begun, please wait.</source>
        <translation>Le test de vitesse a commencé, veuillez patienter.</translation>
    </message>
    <message>
        <source>Benchmark is processing, please wait.</source>
        <translation>Test de vitesse en cours, veuillez patienter.</translation>
    </message>
    <message>
        <source>Benchmark Finished!</source>
        <translation>Test de vitesse terminé !</translation>
    </message>
    <message>
        <source>System Proxy Changed</source>
        <translation>Proxy système modifié</translation>
    </message>
    <message>
        <source>Proxy settings are changed by another process. Fernwick is no longer the default system proxy.</source>
        <translation>Les réglages du proxy ont été modifiés par un autre processus. Fernwick n’est plus le proxy système par défaut.</translation>
    </message>
    <message>
        <source>Remote Config Update</source>
        <translation>Mise à jour de la configuration distante</translation>
    </message>
    <message>
        <source>Succeed!</source>
        <translation>Réussi !</translation>
    </message>
    <message>
        <source>Remote Config Update Fail</source>
        <translation>Échec de la mise à jour de la configuration distante</translation>
    </message>
    <message>
        <source>Download fail</source>
        <translation>Échec du téléchargement</translation>
    </message>
    <message>
        <source>Remote Config Format Error</source>
        <translation>Format de la configuration distante incorrect</translation>
    </message>
    <message>
        <source>Updating GEO Databases...</source>
        <translation>Mise à jour des bases de données GEO…</translation>
    </message>
    <message>
        <source>Good luck to you  🙃</source>
        <translation>Bonne chance 🙃</translation>
    </message>
    <message>
        <source>Update GEO Databases Finished.</source>
        <translation>Mise à jour des bases de données GEO terminée.</translation>
    </message>
    <message>
        <source>Update GEO Databases Failed.</source>
        <translation>Échec de la mise à jour des bases de données GEO.</translation>
    </message>
    <message>
        <source>Flush fake-ip cache</source>
        <translation>Vider le cache Fake-IP</translation>
    </message>
    <message>
        <source>Fail on launch protect</source>
        <translation>Protection au lancement déclenchée</translation>
    </message>
    <message>
        <source>You origin Config has been renamed</source>
        <translation>Votre configuration d’origine a été renommée</translation>
    </message>
    <message>
        <source>Start Fernwick Fail!</source>
        <translation>Échec du démarrage de Fernwick !</translation>
    </message>
    <message>
        <source>Config loading Fail!</source>
        <translation>Échec du chargement de la configuration !</translation>
    </message>
    <message>
        <source>Can't find config.</source>
        <translation>Configuration introuvable.</translation>
    </message>
    <message>
        <source>Can't find remote config.</source>
        <translation>Configuration distante introuvable.</translation>
    </message>
    <message>
        <source>Can't connect to helper.</source>
        <translation>Impossible de se connecter à l’outil auxiliaire.</translation>
    </message>
    <message>
        <source>Unknown Error.</source>
        <translation>Erreur inconnue.</translation>
    </message>
    <message>
        <source>Fernwick Start Error!</source>
        <translation>Erreur au démarrage de Fernwick !</translation>
    </message>
    <message>
        <source>Ports Open Fail, Please try to restart Fernwick</source>
        <translation>Impossible d’ouvrir les ports. Essayez de redémarrer Fernwick</translation>
    </message>
    <message>
        <source>fail to create ~/.config/fernwick folder. Please check privileges or manually create folder and restart Fernwick.</source>
        <translation>Impossible de créer le dossier ~/.config/fernwick. Vérifiez les autorisations ou créez le dossier manuellement, puis redémarrez Fernwick.</translation>
    </message>
    <message>
        <source>Fernwick needs to install/update a helper tool with administrator privileges, otherwise Fernwick won't be able to configure system proxy.</source>
        <translation>Fernwick doit installer ou mettre à jour un outil auxiliaire avec des privilèges d’administrateur ; sans cela, Fernwick ne pourra pas configurer le proxy système.</translation>
    </message>
    <message>
        <source>Legacy Install</source>
        <translation>Installation classique</translation>
    </message>
    <message>
        <source>Fernwick use a daemon helper to setup your system proxy. Please enable Fernwick in the Login Items under the Allow in the Background section and relaunch the app</source>
        <translation>Fernwick utilise un service d’arrière-plan pour configurer votre proxy système. Activez Fernwick dans les éléments de connexion, section « Autoriser en arrière-plan », puis relancez l’app</translation>
    </message>
    <message>
        <source>If you can not find Fernwick in the settings, you can try reset daemon</source>
        <translation>Si vous ne trouvez pas Fernwick dans les réglages, essayez de réinitialiser le service d’arrière-plan</translation>
    </message>
    <message>
        <source>Open System Login Item Setting</source>
        <translation>Ouvrir les réglages des éléments de connexion</translation>
    </message>
    <message>
        <source>Reset Daemon</source>
        <translation>Réinitialiser le service</translation>
    </message>
    <message>
        <source>Please enable the location service for Vireon to detect your current WiFi network's SSID name and provide the auto-suspend services.</source>
        <translation>Veuillez activer le service de localisation pour Fernwick afin qu’il détecte le SSID de votre réseau Wi-Fi actuel et propose la mise en pause automatique.</translation>
    </message>
    <message>
        <source>Proxy</source>
        <translation>Proxy</translation>
    </message>
    <message>
        <source>Tun Mode</source>
        <translation>Mode TUN</translation>
    </message>
    <message>
        <source>System Proxy</source>
        <translation>Proxy système</translation>
    </message>
    <message>
        <source>Copy Shell Command</source>
        <translation>Copier la commande shell</translation>
    </message>
    <message>
        <source>Copy Shell Command (External)</source>
        <translation>Copier la commande shell (externe)</translation>
    </message>
    <message>
        <source>Direct Mode</source>
        <translation>Mode direct</translation>
    </message>
    <message>
        <source>Rule Mode</source>
        <translation>Mode règles</translation>
    </message>
    <message>
        <source>Global Mode</source>
        <translation>Mode global</translation>
    </message>
    <message>
        <source>Open Menu</source>
        <translation>Ouvrir le menu</translation>
    </message>
    <message>
        <source>Open Log</source>
        <translation>Ouvrir le journal</translation>
    </message>
    <message>
        <source>Open Dashboard</source>
        <translation>Ouvrir le tableau de bord</translation>
    </message>
    <message>
        <source>Open Connection Details</source>
        <translation>Ouvrir les détails des connexions</translation>
    </message>
    <message>
        <source>Press Shortcut</source>
        <translation>Appuyez sur le raccourci</translation>
    </message>
    <message>
        <source>Record Shortcut</source>
        <translation>Enregistrer le raccourci</translation>
    </message>
    <message>
        <source>Configuration backups in:</source>
        <translation>Sauvegardes de la configuration dans :</translation>
    </message>
    <message>
        <source>Settings could not be read</source>
        <translation>Impossible de lire les réglages</translation>
    </message>
    <message>
        <source>Settings kept as:</source>
        <translation>Réglages conservés sous :</translation>
    </message>
    <message>
        <source>Your settings file was damaged and has been kept as:</source>
        <translation>Votre fichier de réglages était endommagé ; il a été conservé sous :</translation>
    </message>
    <message>
        <source>Fernwick Helper Stopped</source>
        <translation>L’assistant de Fernwick s’est arrêté</translation>
    </message>
    <message>
        <source>The system proxy still points at Fernwick and cannot be changed until the helper runs again. Fernwick connects again as soon as it is back.</source>
        <translation>Le proxy système pointe toujours vers Fernwick et ne peut pas être modifié tant que l’assistant ne fonctionne pas de nouveau. Fernwick se reconnecte dès son retour.</translation>
    </message>
    <message>
        <source>Fernwick Core Keeps Stopping</source>
        <translation>Le noyau de Fernwick s’arrête sans cesse</translation>
    </message>
    <message>
        <source>Fernwick Core has ended several times in a row. It is started again less and less often; its crash logs are in the logs folder of the configuration folder.</source>
        <translation>Le noyau de Fernwick s’est arrêté plusieurs fois de suite. Il est relancé de moins en moins souvent ; ses journaux de plantage se trouvent dans le dossier logs du dossier de configuration.</translation>
    </message>
    <message>
        <source>TUN Is Off</source>
        <translation>TUN est désactivé</translation>
    </message>
    <message>
        <source>Fernwick Core keeps the network rights TUN needs until it is started again. Disconnect and connect to drop them.</source>
        <translation>Le noyau de Fernwick garde les droits réseau dont TUN a besoin jusqu’à son prochain démarrage. Déconnectez-vous puis reconnectez-vous pour les lui retirer.</translation>
    </message>
    <message>
        <source>The request could not be read.</source>
        <translation>La requête n’a pas pu être lue.</translation>
    </message>
    <message>
        <source>This session has ended. Please sign in again.</source>
        <translation>Cette session est terminée. Veuillez vous reconnecter.</translation>
    </message>
    <message>
        <source>Enter a valid email address and a password of 6 characters or more.</source>
        <translation>Saisissez une adresse e-mail valide et un mot de passe d’au moins 6 caractères.</translation>
    </message>
    <message>
        <source>An account with this email address exists already.</source>
        <translation>Un compte avec cette adresse e-mail existe déjà.</translation>
    </message>
    <message>
        <source>The email address or the password is not right.</source>
        <translation>L’adresse e-mail ou le mot de passe n’est pas correct.</translation>
    </message>
    <message>
        <source>Apple could not confirm this sign-in.</source>
        <translation>Apple n’a pas pu confirmer cette connexion.</translation>
    </message>
    <message>
        <source>This region is not offered.</source>
        <translation>Cette région n’est pas proposée.</translation>
    </message>
    <message>
        <source>The password is not right.</source>
        <translation>Le mot de passe n’est pas correct.</translation>
    </message>
    <message>
        <source>The new password needs 6 characters or more.</source>
        <translation>Le nouveau mot de passe doit comporter au moins 6 caractères.</translation>
    </message>
    <message>
        <source>No account uses this email address.</source>
        <translation>Aucun compte n’utilise cette adresse e-mail.</translation>
    </message>
    <message>
        <source>This verification code is not right.</source>
        <translation>Ce code de vérification n’est pas correct.</translation>
    </message>
    <message>
        <source>The account has been deleted.</source>
        <translation>Le compte a été supprimé.</translation>
    </message>
    <message>
        <source>This Apple ID does not belong to the account.</source>
        <translation>Cet identifiant Apple n’appartient pas au compte.</translation>
    </message>
    <message>
        <source>This account has an email address already.</source>
        <translation>Ce compte a déjà une adresse e-mail.</translation>
    </message>
    <message>
        <source>Write a message before you send it.</source>
        <translation>Écrivez un message avant de l’envoyer.</translation>
    </message>
</context>
</TS>
