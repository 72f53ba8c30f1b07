<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es" sourcelanguage="en">
<context>
    <name>Fernwick</name>
    <message>
        <source>Setting</source>
        <translation>Ajustes</translation>
    </message>
    <message>
        <source>Account</source>
        <translation>Cuenta</translation>
    </message>
    <message>
        <source>Subscription</source>
        <translation>Suscripción</translation>
    </message>
    <message>
        <source>How to use</source>
        <translation>Cómo usar</translation>
    </message>
    <message>
        <source>Submit Feedback</source>
        <translation>Enviar comentarios</translation>
    </message>
    <message>
        <source>Terms of Use</source>
        <translation>Términos de uso</translation>
    </message>
    <message>
        <source>Privacy Policy</source>
        <translation>Política de privacidad</translation>
    </message>
    <message>
        <source>About Fernwick</source>
        <translation>Acerca de Fernwick</translation>
    </message>
    <message>
        <source>VPN</source>
        <translation>VPN</translation>
    </message>
    <message>
        <source>Mode</source>
        <translation>Modo</translation>
    </message>
    <message>
        <source>Rule</source>
        <translation>Reglas</translation>
    </message>
    <message>
        <source>Global</source>
        <translation>Global</translation>
    </message>
    <message>
        <source>Direct</source>
        <translation>Directo</translation>
    </message>
    <message>
        <source>Node List</source>
        <translation>Lista de nodos</translation>
    </message>
    <message>
        <source>Membership</source>
        <translation>Membresía</translation>
    </message>
    <message>
        <source>Free</source>
        <translation>Gratis</translation>
    </message>
    <message>
        <source>Start Failed</source>
        <translation>Error al iniciar</translation>
    </message>
    <message>
        <source>Checking Helper</source>
        <translation>Comprobando la herramienta auxiliar</translation>
    </message>
    <message>
        <source>Helper is Ready</source>
        <translation>Herramienta auxiliar lista</translation>
    </message>
    <message>
        <source>Profile loading</source>
        <translation>Cargando perfil</translation>
    </message>
    <message>
        <source>Your session has expired. Please log in again.</source>
        <translation>Tu sesión ha caducado. Vuelve a iniciar sesión.</translation>
    </message>
    <message>
        <source>We’re diligently processing your request. Please wait…</source>
        <translation>Estamos procesando tu solicitud con la máxima atención. Espera un momento…</translation>
    </message>
    <message>
        <source>Disconnection</source>
        <translation>Desconexión</translation>
    </message>
    <message>
        <source>No Server</source>
        <translation>Sin servidor</translation>
    </message>
    <message>
        <source>Region</source>
        <translation>Región</translation>
    </message>
    <message>
        <source>Your server list is empty, please refresh and try again...</source>
        <translation>Tu lista de servidores está vacía. Actualízala e inténtalo de nuevo…</translation>
    </message>
    <message>
        <source>You are not a VIP yet, please recharge and try again...</source>
        <translation>Todavía no eres VIP. Recarga tu cuenta e inténtalo de nuevo…</translation>
    </message>
    <message>
        <source>Node Selection Failed</source>
        <translation>Error al seleccionar el nodo</translation>
    </message>
    <message>
        <source>%@ could not be selected.</source>
        <translation>No se pudo seleccionar %@.</translation>
    </message>
    <message>
        <source>The Browser Could Not Be Opened</source>
        <translation>No se pudo abrir el navegador</translation>
    </message>
    <message>
        <source>Copy this address into a browser:</source>
        <translation>Copie esta dirección en un navegador:</translation>
    </message>
</context>
</TS>
