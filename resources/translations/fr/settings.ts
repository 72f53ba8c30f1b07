<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr" sourcelanguage="en">
<context>
    <name>Fernwick</name>
    <message>
        <source>General</source>
        <translation>Général</translation>
    </message>
    <message>
        <source>Other</source>
        <translation>Autres</translation>
    </message>
    <message>
        <source>Launch at login</source>
        <translation>Lancer à l’ouverture de session</translation>
    </message>
    <message>
        <source>Check for Updates</source>
        <translation>Rechercher des mises à jour</translation>
    </message>
    <message>
        <source>Cureent Version: %@</source>
        <translation>Version actuelle : %@</translation>
    </message>
    <message>
        <source>Advanced Network</source>
        <translation>Réseau avancé</translation>
    </message>
    <message>
        <source>Select Region</source>
        <translation>Choisir la région</translation>
    </message>
    <message>
        <source>Confirm Region Change</source>
        <translation>Confirmer le changement de région</translation>
    </message>
    <message>
        <source>Are you sure you want to change the region from %@ to %@?</source>
        <translation>Voulez-vous vraiment remplacer la région %@ par %@ ?</translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation>Confirmer</translation>
    </message>
    <message>
        <source>Feedback</source>
        <translation>Commentaires</translation>
    </message>
    <message>
        <source>We value your feedback! Let us know what's on your mind or tell us if you've encountered any issues.</source>
        <translation>Votre avis compte pour nous ! Dites-nous ce que vous pensez ou signalez-nous tout problème rencontré.</translation>
    </message>
    <message>
        <source>Describe the issue or share your suggestions...</source>
        <translation>Décrivez le problème ou partagez vos suggestions…</translation>
    </message>
    <message>
        <source>Submit</source>
        <translation>Envoyer</translation>
    </message>
    <message>
        <source>Submitting...</source>
        <translation>Envoi…</translation>
    </message>
    <message>
        <source>Your request has been submitted.</source>
        <translation>Votre demande a été envoyée.</translation>
    </message>
    <message>
        <source>You'll receive an email with a status update within 48 hours.</source>
        <translation>Vous recevrez un e-mail de suivi sous 48 heures.</translation>
    </message>
    <message>
        <source>Done</source>
        <translation>Terminé</translation>
    </message>
    <message>
        <source>Getting Started</source>
        <translation>Premiers pas</translation>
    </message>
    <message>
        <source>Frequently Asked Questions</source>
        <translation>Questions fréquentes</translation>
    </message>
    <message>
        <source>Missing a Purchase</source>
        <translation>Achat manquant</translation>
    </message>
    <message>
        <source>Cancel a Subscription</source>
        <translation>Résilier un abonnement</translation>
    </message>
    <message>
        <source>Support</source>
        <translation>Assistance</translation>
    </message>
    <message>
        <source>Request a Refund</source>
        <translation>Demander un remboursement</translation>
    </message>
    <message>
        <source>Contact Support</source>
        <translation>Contacter l’assistance</translation>
    </message>
    <message>
        <source>/ month</source>
        <translation>/ mois</translation>
    </message>
    <message>
        <source>Version</source>
        <translation>Version</translation>
    </message>
    <message>
        <source>Open Source Credits</source>
        <translation>Crédits open source</translation>
    </message>
    <message>
        <source>Terms of Service</source>
        <translation>Conditions de service</translation>
    </message>
    <message>
        <source>Usage Policy</source>
        <translation>Politique d’utilisation</translation>
    </message>
    <message>
        <source>Pronounced “FERN-wick”</source>
        <translation>Se prononce « FERN-wick »</translation>
    </message>
    <message>
        <source>© Fernwick. All rights reserved.</source>
        <translation>© Fernwick. Tous droits réservés.</translation>
    </message>
    <message>
        <source>A VPN That's Always Secure, Stable, and Simple.</source>
        <translation>Un VPN toujours sûr, stable et simple.</translation>
    </message>
    <message>
        <source>AI-Powered Intelligent Connection</source>
        <translation>Une connexion intelligente propulsée par l’IA</translation>
    </message>
    <message>
        <source>Fernwick utilizes cutting-edge AI technology to automatically connect you to the fastest global network nodes. Experience seamless, ultra-smooth internet browsing without manual server selection.</source>
        <translation>Fernwick exploite une technologie d’IA de pointe pour vous connecter automatiquement aux nœuds les plus rapides du réseau mondial. Profitez d’une navigation fluide et sans interruption, sans avoir à choisir de serveur.</translation>
    </message>
    <message>
        <source>Advanced Security and Encryption</source>
        <translation>Sécurité et chiffrement avancés</translation>
    </message>
    <message>
        <source>Protect your online activities with industry-leading encryption standards, including AES-256-GCM, ChaCha20-Poly1305, TLS 1.3, and QUIC. Fernwick ensures your data is securely transmitted, safeguarding you from hackers, governments, and ISPs.</source>
        <translation>Protégez vos activités en ligne grâce à des normes de chiffrement de premier plan, dont AES-&#x2060;256-&#x2060;GCM, ChaCha20-&#x2060;Poly1305, TLS&#xa0;1.3 et QUIC. Fernwick garantit la transmission sécurisée de vos données et vous protège des pirates, des gouvernements et des fournisseurs d’accès à Internet.</translation>
    </message>
    <message>
        <source>Privacy-Centric Design</source>
        <translation>Une conception axée sur la confidentialité</translation>
    </message>
    <message>
        <source>Your privacy is our priority. Fernwick employs Mistvale technology, ensuring no data is ever written to hard drives. Additionally, we maintain a strict no-activity-logs policy, keeping your online actions completely anonymous.</source>
        <translation>Votre vie privée est notre priorité. Fernwick s’appuie sur la technologie Mistvale, qui garantit qu’aucune donnée n’est jamais écrite sur un disque dur. Nous appliquons en outre une politique stricte de non-conservation des journaux d’activité : vos actions en ligne restent totalement anonymes.</translation>
    </message>
    <message>
        <source>Extensive Global Coverage</source>
        <translation>Une couverture mondiale étendue</translation>
    </message>
    <message>
        <source>Fernwick offers a vast network of servers in over 20 countries, allowing you to appear virtually anywhere in the world. Even when you're in regions with strict internet controls, such as China, Fernwick enables you to bypass firewall restrictions and access your favorite websites and services seamlessly. Enjoy unrestricted access no matter where you are.</source>
        <translation>Fernwick propose un vaste réseau de serveurs dans plus de 20 pays, pour apparaître virtuellement presque n’importe où dans le monde. Même dans les régions où Internet est strictement contrôlé, comme la Chine, Fernwick vous permet de contourner les restrictions des pare-feu et d’accéder sans accroc à vos sites et services préférés. Profitez d’un accès sans restriction, où que vous soyez.</translation>
    </message>
    <message>
        <source>Reliable and High-Speed Infrastructure</source>
        <translation>Une infrastructure fiable et ultrarapide</translation>
    </message>
    <message>
        <source>Fernwick has deployed a vast network of ultra-high-speed servers worldwide, providing you with unlimited internet access. Enjoy uninterrupted streaming, gaming, and browsing with our stable and dependable connections.</source>
        <translation>Fernwick a déployé dans le monde entier un vaste réseau de serveurs ultrarapides qui vous offre un accès illimité à Internet. Profitez du streaming, du jeu en ligne et de la navigation sans interruption grâce à nos connexions stables et fiables.</translation>
    </message>
    <message>
        <source>Secure Tunnel for Complete Protection</source>
        <translation>Un tunnel sécurisé pour une protection totale</translation>
    </message>
    <message>
        <source>Fernwick creates a secure tunnel between your device and the internet, protecting you from snooping, interference, and censorship. Browse with confidence, knowing your connection is safe and private.</source>
        <translation>Fernwick crée un tunnel sécurisé entre votre appareil et Internet pour vous protéger de l’espionnage, des interférences et de la censure. Naviguez en toute confiance : votre connexion est sûre et privée.</translation>
    </message>
    <message>
        <source>User-Friendly and Simple Setup</source>
        <translation>Une configuration simple et intuitive</translation>
    </message>
    <message>
        <source>Connecting to Fernwick is effortless. With a user-friendly interface and one-click connection, you can secure your internet access without any complicated configurations. Perfect for both beginners and advanced users.</source>
        <translation>Se connecter à Fernwick est un jeu d’enfant. Grâce à une interface intuitive et à la connexion en un clic, vous sécurisez votre accès à Internet sans aucune configuration compliquée. Idéal pour les débutants comme pour les utilisateurs avancés.</translation>
    </message>
    <message>
        <source>We owe a heartfelt thanks to all of these incredible open source projects. Without their dedication and generosity, building this app just wouldn’t be possible. Their innovation and commitment to open collaboration inspire us, and we’re proud to stand on the shoulders of these giants.</source>
        <translation>Nous adressons nos plus sincères remerciements à tous ces incroyables projets open source. Sans leur dévouement et leur générosité, créer cette app n’aurait tout simplement pas été possible. Leur esprit d’innovation et leur engagement en faveur de la collaboration ouverte nous inspirent, et nous sommes fiers de nous tenir sur les épaules de ces géants.</translation>
    </message>
    <message>
        <source>By tapping "Submit", some data including logs and crash data will be sent to Fernwick to fix problems and improve our services, subject to our %@.</source>
        <translation>En touchant « Envoyer », certaines données, notamment des journaux et des données de plantage, seront envoyées à Fernwick afin de corriger des problèmes et d’améliorer nos services, conformément à notre %@.</translation>
    </message>
    <message>
        <source>The checkout page of this plan cannot be opened.</source>
        <translation>Impossible d’ouvrir la page de paiement de cette offre.</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fermer</translation>
    </message>
</context>
</TS>
