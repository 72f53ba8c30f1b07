<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es" sourcelanguage="en">
<context>
    <name>Fernwick</name>
    <message>
        <source>General</source>
        <translation>General</translation>
    </message>
    <message>
        <source>Other</source>
        <translation>Otros</translation>
    </message>
    <message>
        <source>Launch at login</source>
        <translation>Abrir al iniciar sesión</translation>
    </message>
    <message>
        <source>Check for Updates</source>
        <translation>Buscar actualizaciones</translation>
    </message>
    <message>
        <source>Cureent Version: %@</source>
        <translation>Versión actual: %@</translation>
    </message>
    <message>
        <source>Advanced Network</source>
        <translation>Red avanzada</translation>
    </message>
    <message>
        <source>Select Region</source>
        <translation>Seleccionar región</translation>
    </message>
    <message>
        <source>Confirm Region Change</source>
        <translation>Confirmar cambio de región</translation>
    </message>
    <message>
        <source>Are you sure you want to change the region from %@ to %@?</source>
        <translation>¿Seguro que quieres cambiar la región de %@ a %@?</translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation>Confirmar</translation>
    </message>
    <message>
        <source>Feedback</source>
        <translation>Comentarios</translation>
    </message>
    <message>
        <source>We value your feedback! Let us know what's on your mind or tell us if you've encountered any issues.</source>
        <translation>¡Tu opinión nos importa! Cuéntanos lo que piensas o avísanos si has tenido algún problema.</translation>
    </message>
    <message>
        <source>Describe the issue or share your suggestions...</source>
        <translation>Describe el problema o comparte tus sugerencias…</translation>
    </message>
    <message>
        <source>Submit</source>
        <translation>Enviar</translation>
    </message>
    <message>
        <source>Submitting...</source>
        <translation>Enviando…</translation>
    </message>
    <message>
        <source>Your request has been submitted.</source>
        <translation>Se ha enviado tu solicitud.</translation>
    </message>
    <message>
        <source>You'll receive an email with a status update within 48 hours.</source>
        <translation>Recibirás un correo electrónico con novedades sobre el estado en un plazo de 48 horas.</translation>
    </message>
    <message>
        <source>Done</source>
        <translation>Listo</translation>
    </message>
    <message>
        <source>Getting Started</source>
        <translation>Primeros pasos</translation>
    </message>
    <message>
        <source>Frequently Asked Questions</source>
        <translation>Preguntas frecuentes</translation>
    </message>
    <message>
        <source>Missing a Purchase</source>
        <translation>Compra no encontrada</translation>
    </message>
    <message>
        <source>Cancel a Subscription</source>
        <translation>Cancelar una suscripción</translation>
    </message>
    <message>
        <source>Support</source>
        <translation>Soporte</translation>
    </message>
    <message>
        <source>Request a Refund</source>
        <translation>Solicitar un reembolso</translation>
    </message>
    <message>
        <source>Contact Support</source>
        <translation>Contactar con soporte</translation>
    </message>
    <message>
        <source>/ month</source>
        <translation>/ mes</translation>
    </message>
    <message>
        <source>Version</source>
        <translation>Versión</translation>
    </message>
    <message>
        <source>Open Source Credits</source>
        <translation>Créditos de código abierto</translation>
    </message>
    <message>
        <source>Terms of Service</source>
        <translation>Condiciones del servicio</translation>
    </message>
    <message>
        <source>Usage Policy</source>
        <translation>Política de uso</translation>
    </message>
    <message>
        <source>Pronounced “FERN-wick”</source>
        <translation>Se pronuncia «FERN-wick»</translation>
    </message>
    <message>
        <source>© Fernwick. All rights reserved.</source>
        <translation>© Fernwick. Todos los derechos reservados.</translation>
    </message>
    <message>
        <source>A VPN That's Always Secure, Stable, and Simple.</source>
        <translation>Una VPN siempre segura, estable y sencilla.</translation>
    </message>
    <message>
        <source>AI-Powered Intelligent Connection</source>
        <translation>Conexión inteligente impulsada por IA</translation>
    </message>
    <message>
        <source>Fernwick utilizes cutting-edge AI technology to automatically connect you to the fastest global network nodes. Experience seamless, ultra-smooth internet browsing without manual server selection.</source>
        <translation>Fernwick utiliza tecnología de IA de vanguardia para conectarte automáticamente a los nodos más rápidos de la red mundial. Disfruta de una navegación fluida y sin interrupciones sin tener que elegir servidor manualmente.</translation>
    </message>
    <message>
        <source>Advanced Security and Encryption</source>
        <translation>Seguridad y cifrado avanzados</translation>
    </message>
    <message>
        <source>Protect your online activities with industry-leading encryption standards, including AES-256-GCM, ChaCha20-Poly1305, TLS 1.3, and QUIC. Fernwick ensures your data is securely transmitted, safeguarding you from hackers, governments, and ISPs.</source>
        <translation>Protege tu actividad en línea con estándares de cifrado líderes del sector, como AES-&#x2060;256-&#x2060;GCM, ChaCha20-&#x2060;Poly1305, TLS&#xa0;1.3 y QUIC. Fernwick garantiza que tus datos se transmitan de forma segura y te protege de hackers, gobiernos y proveedores de internet.</translation>
    </message>
    <message>
        <source>Privacy-Centric Design</source>
        <translation>Diseño centrado en la privacidad</translation>
    </message>
    <message>
        <source>Your privacy is our priority. Fernwick employs Mistvale technology, ensuring no data is ever written to hard drives. Additionally, we maintain a strict no-activity-logs policy, keeping your online actions completely anonymous.</source>
        <translation>Tu privacidad es nuestra prioridad. Fernwick emplea la tecnología Mistvale, que garantiza que nunca se escriba ningún dato en discos duros. Además, mantenemos una estricta política de cero registros de actividad para que tus acciones en línea sean completamente anónimas.</translation>
    </message>
    <message>
        <source>Extensive Global Coverage</source>
        <translation>Amplia cobertura global</translation>
    </message>
    <message>
        <source>Fernwick offers a vast network of servers in over 20 countries, allowing you to appear virtually anywhere in the world. Even when you're in regions with strict internet controls, such as China, Fernwick enables you to bypass firewall restrictions and access your favorite websites and services seamlessly. Enjoy unrestricted access no matter where you are.</source>
        <translation>Fernwick ofrece una amplia red de servidores en más de 20 países, para que puedas aparecer virtualmente en casi cualquier lugar del mundo. Incluso en regiones con estrictos controles de internet, como China, Fernwick te permite sortear las restricciones del cortafuegos y acceder sin problemas a tus sitios web y servicios favoritos. Disfruta de un acceso sin restricciones estés donde estés.</translation>
    </message>
    <message>
        <source>Reliable and High-Speed Infrastructure</source>
        <translation>Infraestructura fiable y de alta velocidad</translation>
    </message>
    <message>
        <source>Fernwick has deployed a vast network of ultra-high-speed servers worldwide, providing you with unlimited internet access. Enjoy uninterrupted streaming, gaming, and browsing with our stable and dependable connections.</source>
        <translation>Fernwick ha desplegado en todo el mundo una amplia red de servidores de altísima velocidad que te ofrece acceso ilimitado a internet. Disfruta de streaming, juegos y navegación sin interrupciones gracias a nuestras conexiones estables y fiables.</translation>
    </message>
    <message>
        <source>Secure Tunnel for Complete Protection</source>
        <translation>Túnel seguro para una protección total</translation>
    </message>
    <message>
        <source>Fernwick creates a secure tunnel between your device and the internet, protecting you from snooping, interference, and censorship. Browse with confidence, knowing your connection is safe and private.</source>
        <translation>Fernwick crea un túnel seguro entre tu dispositivo e internet que te protege del espionaje, las interferencias y la censura. Navega con tranquilidad sabiendo que tu conexión es segura y privada.</translation>
    </message>
    <message>
        <source>User-Friendly and Simple Setup</source>
        <translation>Configuración sencilla e intuitiva</translation>
    </message>
    <message>
        <source>Connecting to Fernwick is effortless. With a user-friendly interface and one-click connection, you can secure your internet access without any complicated configurations. Perfect for both beginners and advanced users.</source>
        <translation>Conectarte a Fernwick es muy fácil. Con una interfaz intuitiva y la conexión con un solo clic, puedes proteger tu acceso a internet sin configuraciones complicadas. Perfecto tanto para principiantes como para usuarios avanzados.</translation>
    </message>
    <message>
        <source>We owe a heartfelt thanks to all of these incredible open source projects. Without their dedication and generosity, building this app just wouldn’t be possible. Their innovation and commitment to open collaboration inspire us, and we’re proud to stand on the shoulders of these giants.</source>
        <translation>Queremos dar las gracias de todo corazón a todos estos increíbles proyectos de código abierto. Sin su dedicación y generosidad, crear esta app sencillamente no habría sido posible. Su innovación y su compromiso con la colaboración abierta nos inspiran, y nos enorgullece apoyarnos en los hombros de estos gigantes.</translation>
    </message>
    <message>
        <source>By tapping "Submit", some data including logs and crash data will be sent to Fernwick to fix problems and improve our services, subject to our %@.</source>
        <translation>Al tocar «Enviar», se enviarán a Fernwick algunos datos, incluidos registros y datos de fallos, para solucionar problemas y mejorar nuestros servicios, conforme a nuestra %@.</translation>
    </message>
    <message>
        <source>The checkout page of this plan cannot be opened.</source>
        <translation>No se puede abrir la página de pago de este plan.</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Cerrar</translation>
    </message>
</context>
</TS>
