<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es" sourcelanguage="en">
<context>
    <name>Fernwick</name>
    <message>
        <source>OK</source>
        <translation>Aceptar</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Salir</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>Server Error</source>
        <translation>Error del servidor</translation>
    </message>
    <message>
        <source>Success</source>
        <translation>Éxito</translation>
    </message>
    <message>
        <source>Failed</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>Fernwick</source>
        <translation>Fernwick</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Ajustes</translation>
    </message>
    <message>
        <source>Sign in</source>
        <translation>Iniciar sesión</translation>
    </message>
    <message>
        <source>Update</source>
        <translation>Actualizar</translation>
    </message>
    <message>
        <source>New version available: %@</source>
        <translation>Nueva versión disponible: %@</translation>
    </message>
    <message>
        <source>Loading...</source>
        <translation>Cargando…</translation>
    </message>
    <message>
        <source>Color Scheme</source>
        <translation>Apariencia</translation>
    </message>
    <message>
        <source>App Language</source>
        <translation>Idioma de la app</translation>
    </message>
    <message>
        <source>System</source>
        <translation>Sistema</translation>
    </message>
    <message>
        <source>Light</source>
        <translation>Claro</translation>
    </message>
    <message>
        <source>Dark</source>
        <translation>Oscuro</translation>
    </message>
    <message>
        <source>Auto</source>
        <translation>Automática</translation>
    </message>
    <message>
        <source>Disconnected</source>
        <translation>Desconectado</translation>
    </message>
    <message>
        <source>Connecting</source>
        <translation>Conectando</translation>
    </message>
    <message>
        <source>Connected</source>
        <translation>Conectado</translation>
    </message>
    <message>
        <source>Connection failed</source>
        <translation>Error de conexión</translation>
    </message>
    <message>
        <source>Config file have been changed</source>
        <translation>El archivo de configuración ha cambiado</translation>
    </message>
    <message>
        <source>Tap to reload config</source>
        <translation>Haz clic para recargar la configuración</translation>
    </message>
    <message>
        <source>Benchmark</source>
        <translation>Prueba de velocidad</translation>
    </message>
    <message>
        <source>Benchmark has begun, please wait.</source>
        <translation>La prueba de velocidad ha comenzado, espera un momento.</translation>
    </message>
    <message>
        <source>Benchmark is processing, please wait.</source>
        <translation>La prueba de velocidad está en curso, espera un momento.</translation>
    </message>
    <message>
        <source>Benchmark Finished!</source>
        <translation>¡Prueba de velocidad finalizada!</translation>
    </message>
    <message>
        <source>System Proxy Changed</source>
        <translation>Proxy del sistema modificado</translation>
    </message>
    <message>
        <source>Proxy settings are changed by another process. Fernwick is no longer the default system proxy.</source>
        <translation>Otro proceso ha modificado los ajustes del proxy. Fernwick ya no es el proxy predeterminado del sistema.</translation>
    </message>
    <message>
        <source>Remote Config Update</source>
        <translation>Actualización de la configuración remota</translation>
    </message>
    <message>
        <source>Succeed!</source>
        <translation>¡Hecho!</translation>
    </message>
    <message>
        <source>Remote Config Update Fail</source>
        <translation>Error al actualizar la configuración remota</translation>
    </message>
    <message>
        <source>Download fail</source>
        <translation>Error en la descarga</translation>
    </message>
    <message>
        <source>Remote Config Format Error</source>
        <translation>Error de formato en la configuración remota</translation>
    </message>
    <message>
        <source>Updating GEO Databases...</source>
        <translation>Actualizando las bases de datos GEO…</translation>
    </message>
    <message>
        <source>Good luck to you  🙃</source>
        <translation>Buena suerte 🙃</translation>
    </message>
    <message>
        <source>Update GEO Databases Finished.</source>
        <translation>Actualización de las bases de datos GEO finalizada.</translation>
    </message>
    <message>
        <source>Update GEO Databases Failed.</source>
        <translation>Error al actualizar las bases de datos GEO.</translation>
    </message>
    <message>
        <source>Flush fake-ip cache</source>
        <translation>Vaciar la caché de Fake-IP</translation>
    </message>
    <message>
        <source>Fail on launch protect</source>
        <translation>Se ha activado la protección de inicio</translation>
    </message>
    <message>
        <source>You origin Config has been renamed</source>
        <translation>Se ha cambiado el nombre de tu configuración original</translation>
    </message>
    <message>
        <source>Start Fernwick Fail!</source>
        <translation>¡No se pudo iniciar Fernwick!</translation>
    </message>
    <message>
        <source>Config loading Fail!</source>
        <translation>¡No se pudo cargar la configuración!</translation>
    </message>
    <message>
        <source>Can't find config.</source>
        <translation>No se encuentra la configuración.</translation>
    </message>
    <message>
        <source>Can't find remote config.</source>
        <translation>No se encuentra la configuración remota.</translation>
    </message>
    <message>
        <source>Can't connect to helper.</source>
        <translation>No se puede conectar con la herramienta auxiliar.</translation>
    </message>
    <message>
        <source>Unknown Error.</source>
        <translation>Error desconocido.</translation>
    </message>
    <message>
        <source>Fernwick Start Error!</source>
        <translation>¡Error al iniciar Fernwick!</translation>
    </message>
    <message>
        <source>Ports Open Fail, Please try to restart Fernwick</source>
        <translation>No se pudieron abrir los puertos. Intenta reiniciar Fernwick</translation>
    </message>
    <message>
        <source>fail to create ~/.config/fernwick folder. Please check privileges or manually create folder and restart Fernwick.</source>
        <translation>No se pudo crear la carpeta ~/.config/fernwick. Comprueba los permisos o crea la carpeta manualmente y reinicia Fernwick.</translation>
    </message>
    <message>
        <source>Fernwick needs to install/update a helper tool with administrator privileges, otherwise Fernwick won't be able to configure system proxy.</source>
        <translation>Fernwick necesita instalar o actualizar una herramienta auxiliar con privilegios de administrador; de lo contrario, no podrá configurar el proxy del sistema.</translation>
    </message>
    <message>
        <source>Legacy Install</source>
        <translation>Instalación clásica</translation>
    </message>
    <message>
        <source>Fernwick use a daemon helper to setup your system proxy. Please enable Fernwick in the Login Items under the Allow in the Background section and relaunch the app</source>
        <translation>Fernwick usa un servicio en segundo plano para configurar el proxy del sistema. Activa Fernwick en los ítems de inicio, en la sección «Permitir en segundo plano», y vuelve a abrir la app</translation>
    </message>
    <message>
        <source>If you can not find Fernwick in the settings, you can try reset daemon</source>
        <translation>Si no encuentras Fernwick en los ajustes, prueba a restablecer el servicio en segundo plano</translation>
    </message>
    <message>
        <source>Open System Login Item Setting</source>
        <translation>Abrir los ajustes de ítems de inicio</translation>
    </message>
    <message>
        <source>Reset Daemon</source>
        <translation>Restablecer el servicio</translation>
    </message>
    <message>
        <source>Please enable the location service for Vireon to detect your current WiFi network's SSID name and provide the auto-suspend services.</source>
        <translation>Activa la localización para Fernwick para que pueda detectar el SSID de tu red wifi actual y ofrecer la pausa automática.</translation>
    </message>
    <message>
        <source>Proxy</source>
        <translation>Proxy</translation>
    </message>
    <message>
        <source>Tun Mode</source>
        <translation>Modo TUN</translation>
    </message>
    <message>
        <source>System Proxy</source>
        <translation>Proxy del sistema</translation>
    </message>
    <message>
        <source>Copy Shell Command</source>
        <translation>Copiar comando de shell</translation>
    </message>
    <message>
        <source>Copy Shell Command (External)</source>
        <translation>Copiar comando de shell (externo)</translation>
    </message>
    <message>
        <source>Direct Mode</source>
        <translation>Modo directo</translation>
    </message>
    <message>
        <source>Rule Mode</source>
        <translation>Modo reglas</translation>
    </message>
    <message>
        <source>Global Mode</source>
        <translation>Modo global</translation>
    </message>
    <message>
        <source>Open Menu</source>
        <translation>Abrir el menú</translation>
    </message>
    <message>
        <source>Open Log</source>
        <translation>Abrir el registro</translation>
    </message>
    <message>
        <source>Open Dashboard</source>
        <translation>Abrir el panel</translation>
    </message>
    <message>
        <source>Open Connection Details</source>
        <translation>Abrir detalles de conexión</translation>
    </message>
    <message>
        <source>Press Shortcut</source>
        <translation>Pulsa el atajo</translation>
    </message>
    <message>
        <source>Record Shortcut</source>
        <translation>Grabar atajo</translation>
    </message>
    <message>
        <source>Configuration backups in:</source>
        <translation>Copias de seguridad de la configuración en:</translation>
    </message>
    <message>
        <source>Settings could not be read</source>
        <translation>No se pudieron leer los ajustes</translation>
    </message>
    <message>
        <source>Settings kept as:</source>
        <translation>Ajustes guardados como:</translation>
    </message>
    <message>
        <source>Your settings file was damaged and has been kept as:</source>
        <translation>Tu archivo de ajustes estaba dañado y se ha guardado como:</translation>
    </message>
    <message>
        <source>Fernwick Helper Stopped</source>
        <translation>El asistente de Fernwick se ha detenido</translation>
    </message>
    <message>
        <source>The system proxy still points at Fernwick and cannot be changed until the helper runs again. Fernwick connects again as soon as it is back.</source>
        <translation>El proxy del sistema sigue apuntando a Fernwick y no se puede cambiar hasta que el asistente vuelva a funcionar. Fernwick se conectará de nuevo en cuanto vuelva.</translation>
    </message>
    <message>
        <source>Fernwick Core Keeps Stopping</source>
        <translation>El núcleo de Fernwick se sigue deteniendo</translation>
    </message>
    <message>
        <source>Fernwick Core has ended several times in a row. It is started again less and less often; its crash logs are in the logs folder of the configuration folder.</source>
        <translation>El núcleo de Fernwick ha terminado varias veces seguidas. Se vuelve a iniciar cada vez con menos frecuencia; sus registros de fallos están en la carpeta logs de la carpeta de configuración.</translation>
    </message>
    <message>
        <source>TUN Is Off</source>
        <translation>TUN está desactivado</translation>
    </message>
    <message>
        <source>Fernwick Core keeps the network rights TUN needs until it is started again. Disconnect and connect to drop them.</source>
        <translation>El núcleo de Fernwick conserva los permisos de red que necesita TUN hasta que se vuelva a iniciar. Desconéctate y vuelve a conectarte para retirarlos.</translation>
    </message>
    <message>
        <source>The request could not be read.</source>
        <translation>No se pudo leer la solicitud.</translation>
    </message>
    <message>
        <source>This session has ended. Please sign in again.</source>
        <translation>Esta sesión ha terminado. Vuelve a iniciar sesión.</translation>
    </message>
    <message>
        <source>Enter a valid email address and a password of 6 characters or more.</source>
        <translation>Introduce una dirección de correo válida y una contraseña de 6 caracteres o más.</translation>
    </message>
    <message>
        <source>An account with this email address exists already.</source>
        <translation>Ya existe una cuenta con esta dirección de correo.</translation>
    </message>
    <message>
        <source>The email address or the password is not right.</source>
        <translation>La dirección de correo o la contraseña no son correctas.</translation>
    </message>
    <message>
        <source>Apple could not confirm this sign-in.</source>
        <translation>Apple no pudo confirmar este inicio de sesión.</translation>
    </message>
    <message>
        <source>This region is not offered.</source>
        <translation>Esta región no está disponible.</translation>
    </message>
    <message>
        <source>The password is not right.</source>
        <translation>La contraseña no es correcta.</translation>
    </message>
    <message>
        <source>The new password needs 6 characters or more.</source>
        <translation>La nueva contraseña necesita 6 caracteres o más.</translation>
    </message>
    <message>
        <source>No account uses this email address.</source>
        <translation>Ninguna cuenta usa esta dirección de correo.</translation>
    </message>
    <message>
        <source>This verification code is not right.</source>
        <translation>Este código de verificación no es correcto.</translation>
    </message>
    <message>
        <source>The account has been deleted.</source>
        <translation>La cuenta se ha eliminado.</translation>
    </message>
    <message>
        <source>This Apple ID does not belong to the account.</source>
        <translation>Este ID de Apple no pertenece a la cuenta.</translation>
    </message>
    <message>
        <source>This account has an email address already.</source>
        <translation>Esta cuenta ya tiene una dirección de correo.</translation>
    </message>
    <message>
        <source>Write a message before you send it.</source>
        <translation>Escribe un mensaje antes de enviarlo.</translation>
    </message>
</context>
</TS>
