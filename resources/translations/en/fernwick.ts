<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="en">
<context>
    <name>Fernwick</name>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Quit</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>Server Error</source>
        <translation>Server Error</translation>
    </message>
    <message>
        <source>Success</source>
        <translation>Success</translation>
    </message>
    <message>
        <source>Failed</source>
        <translation>Failed</translation>
    </message>
    <message>
        <source>Fernwick</source>
        <translation>Fernwick</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Settings</translation>
    </message>
    <message>
        <source>Sign in</source>
        <translation>Sign in</translation>
    </message>
    <message>
        <source>Update</source>
        <translation>Update</translation>
    </message>
    <message>
        <source>New version available: %@</source>
        <translation>New version available: %@</translation>
    </message>
    <message>
        <source>Loading...</source>
        <translation>Loading...</translation>
    </message>
    <message>
        <source>Color Scheme</source>
        <translation>Color Scheme</translation>
    </message>
    <message>
        <source>App Language</source>
        <translation>App Language</translation>
    </message>
    <message>
        <source>System</source>
        <translation>System</translation>
    </message>
    <message>
        <source>Light</source>
        <translation>Light</translation>
    </message>
    <message>
        <source>Dark</source>
        <translation>Dark</translation>
    </message>
    <message>
        <source>Auto</source>
        <translation>Auto</translation>
    </message>
    <message>
        <source>Disconnected</source>
        <translation>Disconnected</translation>
    </message>
    <message>
        <source>Connecting</source>
        <translation>Connecting</translation>
    </message>
    <message>
        <source>Connected</source>
        <translation>Connected</translation>
    </message>
    <message>
        <source>Connection failed</source>
        <translation>Connection failed</translation>
    </message>
    <message>
        <source>Config file have been changed</source>
        <translation>Config file have been changed</translation>
    </message>
    <message>
        <source>Tap to reload config</source>
        <translation>Tap to reload config</translation>
    </message>
    <message>
        <source>Benchmark</source>
        <translation>Benchmark</translation>
    </message>
    <message>
        <source>Benchmark has begun, please wait.</source>
        <translation>Benchmark has begun, please wait.</translation>
    </message>
    <message>
        <source>Benchmark is processing, please wait.</source>
        <translation>Benchmark is processing, please wait.</translation>
    </message>
    <message>
        <source>Benchmark Finished!</source>
        <translation>Benchmark Finished!</translation>
    </message>
    <message>
        <source>System Proxy Changed</source>
        <translation>System Proxy Changed</translation>
    </message>
    <message>
        <source>Proxy settings are changed by another process. Fernwick is no longer the default system proxy.</source>
        <translation>Proxy settings are changed by another process. Fernwick is no longer the default system proxy.</translation>
    </message>
    <message>
        <source>Remote Config Update</source>
        <translation>Remote Config Update</translation>
    </message>
    <message>
        <source>Succeed!</source>
        <translation>Succeed!</translation>
    </message>
    <message>
        <source>Remote Config Update Fail</source>
        <translation>Remote Config Update Fail</translation>
    </message>
    <message>
        <source>Download fail</source>
        <translation>Download fail</translation>
    </message>
    <message>
        <source>Remote Config Format Error</source>
        <translation>Remote Config Format Error</translation>
    </message>
    <message>
        <source>Updating GEO Databases...</source>
        <translation>Updating GEO Databases...</translation>
    </message>
    <message>
        <source>Good luck to you  🙃</source>
        <translation>Good luck to you  🙃</translation>
    </message>
    <message>
        <source>Update GEO Databases Finished.</source>
        <translation>Update GEO Databases Finished.</translation>
    </message>
    <message>
        <source>Update GEO Databases Failed.</source>
        <translation>Update GEO Databases Failed.</translation>
    </message>
    <message>
        <source>Flush fake-ip cache</source>
        <translation>Flush fake-ip cache</translation>
    </message>
    <message>
        <source>Fail on launch protect</source>
        <translation>Fail on launch protect</translation>
    </message>
    <message>
        <source>You origin Config has been renamed</source>
        <translation>You origin Config has been renamed</translation>
    </message>
    <message>
        <source>Start Fernwick Fail!</source>
        <translation>Start Fernwick Fail!</translation>
    </message>
    <message>
        <source>Config loading Fail!</source>
        <translation>Config loading Fail!</translation>
    </message>
    <message>
        <source>Can't find config.</source>
        <translation>Can't find config.</translation>
    </message>
    <message>
        <source>Can't find remote config.</source>
        <translation>Can't find remote config.</translation>
    </message>
    <message>
        <source>Can't connect to helper.</source>
        <translation>Can't connect to helper.</translation>
    </message>
    <message>
        <source>Unknown Error.</source>
        <translation>Unknown Error.</translation>
    </message>
    <message>
        <source>Fernwick Start Error!</source>
        <translation>Fernwick Start Error!</translation>
    </message>
    <message>
        <source>Ports Open Fail, Please try to restart Fernwick</source>
        <translation>Ports Open Fail, Please try to restart Fernwick</translation>
    </message>
    <message>
        <source>fail to create ~/.config/fernwick folder. Please check privileges or manually create folder and restart Fernwick.</source>
        <translation>fail to create ~/.config/fernwick folder. Please check privileges or manually create folder and restart Fernwick.</translation>
    </message>
    <message>
        <source>Fernwick needs to install/update a helper tool with administrator privileges, otherwise Fernwick won't be able to configure system proxy.</source>
        <translation>Fernwick needs to install/update a helper tool with administrator privileges, otherwise Fernwick won't be able to configure system proxy.</translation>
    </message>
    <message>
        <source>Legacy Install</source>
        <translation>Legacy Install</translation>
    </message>
    <message>
        <source>Fernwick use a daemon helper to setup your system proxy. Please enable Fernwick in the Login Items under the Allow in the Background section and relaunch the app</source>
        <translation>Fernwick use a daemon helper to setup your system proxy. Please enable Fernwick in the Login Items under the Allow in the Background section and relaunch the app</translation>
    </message>
    <message>
        <source>If you can not find Fernwick in the settings, you can try reset daemon</source>
        <translation>If you can not find Fernwick in the settings, you can try reset daemon</translation>
    </message>
    <message>
        <source>Open System Login Item Setting</source>
        <translation>Open System Login Item Setting</translation>
    </message>
    <message>
        <source>Reset Daemon</source>
        <translation>Reset Daemon</translation>
    </message>
    <message>
        <source>Please enable the location service for Vireon to detect your current WiFi network's SSID name and provide the auto-suspend services.</source>
        <translation>Please enable the location service for Vireon to detect your current WiFi network's SSID name and provide the auto-suspend services.</translation>
    </message>
    <message>
        <source>Proxy</source>
        <translation>Proxy</translation>
    </message>
    <message>
        <source>Tun Mode</source>
        <translation>Tun Mode</translation>
    </message>
    <message>
        <source>System Proxy</source>
        <translation>System Proxy</translation>
    </message>
    <message>
        <source>Copy Shell Command</source>
        <translation>Copy Shell Command</translation>
    </message>
    <message>
        <source>Copy Shell Command (External)</source>
        <translation>Copy Shell Command (External)</translation>
    </message>
    <message>
        <source>Direct Mode</source>
        <translation>Direct Mode</translation>
    </message>
    <message>
        <source>Rule Mode</source>
        <translation>Rule Mode</translation>
    </message>
    <message>
        <source>Global Mode</source>
        <translation>Global Mode</translation>
    </message>
    <message>
        <source>Open Menu</source>
        <translation>Open Menu</translation>
    </message>
    <message>
        <source>Open Log</source>
        <translation>Open Log</translation>
    </message>
    <message>
        <source>Open Dashboard</source>
        <translation>Open Dashboard</translation>
    </message>
    <message>
        <source>Open Connection Details</source>
        <translation>Open Connection Details</translation>
    </message>
    <message>
        <source>Press Shortcut</source>
        <translation>Press Shortcut</translation>
    </message>
    <message>
        <source>Record Shortcut</source>
        <translation>Record Shortcut</translation>
    </message>
    <message>
        <source>Configuration backups in:</source>
        <translation>Configuration backups in:</translation>
    </message>
    <message>
        <source>Settings could not be read</source>
        <translation>Settings could not be read</translation>
    </message>
    <message>
        <source>Settings kept as:</source>
        <translation>Settings kept as:</translation>
    </message>
    <message>
        <source>Your settings file was damaged and has been kept as:</source>
        <translation>Your settings file was damaged and has been kept as:</translation>
    </message>
    <message>
        <source>Fernwick Helper Stopped</source>
        <translation>Fernwick Helper Stopped</translation>
    </message>
    <message>
        <source>The system proxy still points at Fernwick and cannot be changed until the helper runs again. Fernwick connects again as soon as it is back.</source>
        <translation>The system proxy still points at Fernwick and cannot be changed until the helper runs again. Fernwick connects again as soon as it is back.</translation>
    </message>
    <message>
        <source>Fernwick Core Keeps Stopping</source>
        <translation>Fernwick Core Keeps Stopping</translation>
    </message>
    <message>
        <source>Fernwick Core has ended several times in a row. It is started again less and less often; its crash logs are in the logs folder of the configuration folder.</source>
        <translation>Fernwick Core has ended several times in a row. It is started again less and less often; its crash logs are in the logs folder of the configuration folder.</translation>
    </message>
    <message>
        <source>TUN Is Off</source>
        <translation>TUN Is Off</translation>
    </message>
    <message>
        <source>Fernwick Core keeps the network rights TUN needs until it is started again. Disconnect and connect to drop them.</source>
        <translation>Fernwick Core keeps the network rights TUN needs until it is started again. Disconnect and connect to drop them.</translation>
    </message>
    <message>
        <source>The request could not be read.</source>
        <translation>The request could not be read.</translation>
    </message>
    <message>
        <source>This session has ended. Please sign in again.</source>
        <translation>This session has ended. Please sign in again.</translation>
    </message>
    <message>
        <source>Enter a valid email address and a password of 6 characters or more.</source>
        <translation>Enter a valid email address and a password of 6 characters or more.</translation>
    </message>
    <message>
        <source>An account with this email address exists already.</source>
        <translation>An account with this email address exists already.</translation>
    </message>
    <message>
        <source>The email address or the password is not right.</source>
        <translation>The email address or the password is not right.</translation>
    </message>
    <message>
        <source>Apple could not confirm this sign-in.</source>
        <translation>Apple could not confirm this sign-in.</translation>
    </message>
    <message>
        <source>This region is not offered.</source>
        <translation>This region is not offered.</translation>
    </message>
    <message>
        <source>The password is not right.</source>
        <translation>The password is not right.</translation>
    </message>
    <message>
        <source>The new password needs 6 characters or more.</source>
        <translation>The new password needs 6 characters or more.</translation>
    </message>
    <message>
        <source>No account uses this email address.</source>
        <translation>No account uses this email address.</translation>
    </message>
    <message>
        <source>This verification code is not right.</source>
        <translation>This verification code is not right.</translation>
    </message>
    <message>
        <source>The account has been deleted.</source>
        <translation>The account has been deleted.</translation>
    </message>
    <message>
        <source>This Apple ID does not belong to the account.</source>
        <translation>This Apple ID does not belong to the account.</translation>
    </message>
    <message>
        <source>This account has an email address already.</source>
        <translation>This account has an email address already.</translation>
    </message>
    <message>
        <source>Write a message before you send it.</source>
        <translation>Write a message before you send it.</translation>
    </message>
</context>
</TS>
