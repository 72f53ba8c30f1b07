<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_Hans" sourcelanguage="en">
<context>
    <name>Fernwick</name>
    <message>
        <source>OK</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>退出</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>错误</translation>
    </message>
    <message>
        <source>Server Error</source>
        <translation>服务器错误</translation>
    </message>
    <message>
        <source>Success</source>
        <translation>成功</translation>
    </message>
    <message>
        <source>Failed</source>
        <translation>失败</translation>
    </message>
    <message>
        <source>Fernwick</source>
        <translation>Fernwick</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>设置</translation>
    </message>
    <message>
        <source>Sign in</source>
        <translation>登录</translation>
    </message>
    <message>
        <source>Update</source>
        <translation>更新</translation>
    </message>
    <message>
        <source>New version available: %@</source>
        <translation>有新版本可用：%@</translation>
    </message>
    <message>
        <source>Loading...</source>
        <translation>正在加载…</translation>
    </message>
    <message>
        <source>Color Scheme</source>
        <translation>外观</translation>
    </message>
    <message>
        <source>App Language</source>
        <translation>应用语言</translation>
    </message>
    <message>
        <source>System</source>
        <translation>跟随系统</translation>
    </message>
    <message>
        <source>Light</source>
        <translation>浅色</translation>
    </message>
    <message>
        <source>Dark</source>
        <translation>深色</translation>
    </message>
    <message>
        <source>Auto</source>
        <translation>自动</translation>
    </message>
    <message>
        <source>Disconnected</source>
        <translation>未连接</translation>
    </message>
    <message>
        <source>Connecting</source>
        <translation>正在连接</translation>
    </message>
    <message>
        <source>Connected</source>
        <translation>已连接</translation>
    </message>
    <message>
        <source>Connection failed</source>
        <translation>连接失败</translation>
    </message>
    <message>
        <source>Config file have been changed</source>
        <translation>配置文件已更改</translation>
    </message>
    <message>
        <source>Tap to reload config</source>
        <translation>点击以重新加载配置</translation>
    </message>
    <message>
        <source>Benchmark</source>
        <translation>测速</translation>
    </message>
    <message>
        <source>Benchmark has begun, please wait.</source>
        <translation>测速已开始，请稍候。</translation>
    </message>
    <message>
        <source>Benchmark is processing, please wait.</source>
        <translation>正在测速，请稍候。</translation>
    </message>
    <message>
        <source>Benchmark Finished!</source>
        <translation>测速完成！</translation>
    </message>
    <message>
        <source>System Proxy Changed</source>
        <translation>系统代理已更改</translation>
    </message>
    <message>
        <source>Proxy settings are changed by another process. Fernwick is no longer the default system proxy.</source>
        <translation>代理设置已被其他程序更改，Fernwick 不再是系统默认代理。</translation>
    </message>
    <message>
        <source>Remote Config Update</source>
        <translation>远程配置更新</translation>
    </message>
    <message>
        <source>Succeed!</source>
        <translation>成功！</translation>
    </message>
    <message>
        <source>Remote Config Update Fail</source>
        <translation>远程配置更新失败</translation>
    </message>
    <message>
        <source>Download fail</source>
        <translation>下载失败</translation>
    </message>
    <message>
        <source>Remote Config Format Error</source>
        <translation>远程配置格式错误</translation>
    </message>
    <message>
        <source>Updating GEO Databases...</source>
        <translation>正在更新 GEO 数据库…</translation>
    </message>
    <message>
        <source>Good luck to you  🙃</source>
        <translation>祝你好运 🙃</translation>
    </message>
    <message>
        <source>Update GEO Databases Finished.</source>
        <translation>GEO 数据库更新完成。</translation>
    </message>
    <message>
        <source>Update GEO Databases Failed.</source>
        <translation>GEO 数据库更新失败。</translation>
    </message>
    <message>
        <source>Flush fake-ip cache</source>
        <translation>清除 Fake-IP 缓存</translation>
    </message>
    <message>
        <source>Fail on launch protect</source>
        <translation>启动保护已触发</translation>
    </message>
    <message>
        <source>You origin Config has been renamed</source>
        <translation>你的原配置文件已被重命名</translation>
    </message>
    <message>
        <source>Start Fernwick Fail!</source>
        <translation>Fernwick 启动失败！</translation>
    </message>
    <message>
        <source>Config loading Fail!</source>
        <translation>配置加载失败！</translation>
    </message>
    <message>
        <source>Can't find config.</source>
        <translation>找不到配置文件。</translation>
    </message>
    <message>
        <source>Can't find remote config.</source>
        <translation>找不到远程配置。</translation>
    </message>
    <message>
        <source>Can't connect to helper.</source>
        <translation>无法连接辅助工具。</translation>
    </message>
    <message>
        <source>Unknown Error.</source>
        <translation>未知错误。</translation>
    </message>
    <message>
        <source>Fernwick Start Error!</source>
        <translation>Fernwick 启动出错！</translation>
    </message>
    <message>
        <source>Ports Open Fail, Please try to restart Fernwick</source>
        <translation>端口打开失败，请尝试重新启动 Fernwick</translation>
    </message>
    <message>
        <source>fail to create ~/.config/fernwick folder. Please check privileges or manually create folder and restart Fernwick.</source>
        <translation>无法创建 ~/.config/fernwick 文件夹。请检查权限，或手动创建该文件夹后重新启动 Fernwick。</translation>
    </message>
    <message>
        <source>Fernwick needs to install/update a helper tool with administrator privileges, otherwise Fernwick won't be able to configure system proxy.</source>
        <translation>Fernwick 需要以管理员权限安装或更新辅助工具，否则将无法配置系统代理。</translation>
    </message>
    <message>
        <source>Legacy Install</source>
        <translation>传统方式安装</translation>
    </message>
    <message>
        <source>Fernwick use a daemon helper to setup your system proxy. Please enable Fernwick in the Login Items under the Allow in the Background section and relaunch the app</source>
        <translation>Fernwick 使用后台辅助程序来设置系统代理。请在“登录项”的“允许在后台”部分中启用 Fernwick，然后重新启动应用</translation>
    </message>
    <message>
        <source>If you can not find Fernwick in the settings, you can try reset daemon</source>
        <translation>如果在设置中找不到 Fernwick，可以尝试重置后台程序</translation>
    </message>
    <message>
        <source>Open System Login Item Setting</source>
        <translation>打开系统登录项设置</translation>
    </message>
    <message>
        <source>Reset Daemon</source>
        <translation>重置后台程序</translation>
    </message>
    <message>
        <source>Please enable the location service for Vireon to detect your current WiFi network's SSID name and provide the auto-suspend services.</source>
        <translation>请为 Fernwick 开启定位服务，以便检测当前 Wi-Fi 网络的 SSID 名称并提供自动暂停服务。</translation>
    </message>
    <message>
        <source>Proxy</source>
        <translation>代理</translation>
    </message>
    <message>
        <source>Tun Mode</source>
        <translation>TUN 模式</translation>
    </message>
    <message>
        <source>System Proxy</source>
        <translation>系统代理</translation>
    </message>
    <message>
        <source>Copy Shell Command</source>
        <translation>复制终端命令</translation>
    </message>
    <message>
        <source>Copy Shell Command (External)</source>
        <translation>复制终端命令（外部）</translation>
    </message>
    <message>
        <source>Direct Mode</source>
        <translation>直连模式</translation>
    </message>
    <message>
        <source>Rule Mode</source>
        <translation>规则模式</translation>
    </message>
    <message>
        <source>Global Mode</source>
        <translation>全局模式</translation>
    </message>
    <message>
        <source>Open Menu</source>
        <translation>打开菜单</translation>
    </message>
    <message>
        <source>Open Log</source>
        <translation>打开日志</translation>
    </message>
    <message>
        <source>Open Dashboard</source>
        <translation>打开仪表盘</translation>
    </message>
    <message>
        <source>Open Connection Details</source>
        <translation>打开连接详情</translation>
    </message>
    <message>
        <source>Press Shortcut</source>
        <translation>请按快捷键</translation>
    </message>
    <message>
        <source>Record Shortcut</source>
        <translation>录制快捷键</translation>
    </message>
    <message>
        <source>Configuration backups in:</source>
        <translation>配置备份位于：</translation>
    </message>
    <message>
        <source>Settings could not be read</source>
        <translation>无法读取设置</translation>
    </message>
    <message>
        <source>Settings kept as:</source>
        <translation>原设置已保存为：</translation>
    </message>
    <message>
        <source>Your settings file was damaged and has been kept as:</source>
        <translation>您的设置文件已损坏，已另存为：</translation>
    </message>
    <message>
        <source>Fernwick Helper Stopped</source>
        <translation>Fernwick 助手已停止</translation>
    </message>
    <message>
        <source>The system proxy still points at Fernwick and cannot be changed until the helper runs again. Fernwick connects again as soon as it is back.</source>
        <translation>系统代理仍指向 Fernwick，在助手重新运行之前无法更改。助手一恢复，Fernwick 就会重新连接。</translation>
    </message>
    <message>
        <source>Fernwick Core Keeps Stopping</source>
        <translation>Fernwick 核心反复停止</translation>
    </message>
    <message>
        <source>Fernwick Core has ended several times in a row. It is started again less and less often; its crash logs are in the logs folder of the configuration folder.</source>
        <translation>Fernwick 核心已连续多次退出。它重新启动的间隔会越来越长；崩溃日志位于配置文件夹的 logs 文件夹中。</translation>
    </message>
    <message>
        <source>TUN Is Off</source>
        <translation>TUN 已关闭</translation>
    </message>
    <message>
        <source>Fernwick Core keeps the network rights TUN needs until it is started again. Disconnect and connect to drop them.</source>
        <translation>Fernwick 核心会保留 TUN 所需的网络权限，直到它重新启动。断开后再连接即可去除这些权限。</translation>
    </message>
    <message>
        <source>The request could not be read.</source>
        <translation>无法读取该请求。</translation>
    </message>
    <message>
        <source>This session has ended. Please sign in again.</source>
        <translation>此会话已结束，请重新登录。</translation>
    </message>
    <message>
        <source>Enter a valid email address and a password of 6 characters or more.</source>
        <translation>请输入有效的邮箱地址和至少 6 个字符的密码。</translation>
    </message>
    <message>
        <source>An account with this email address exists already.</source>
        <translation>已有使用此邮箱地址的账户。</translation>
    </message>
    <message>
        <source>The email address or the password is not right.</source>
        <translation>邮箱地址或密码不对。</translation>
    </message>
    <message>
        <source>Apple could not confirm this sign-in.</source>
        <translation>Apple 无法确认此次登录。</translation>
    </message>
    <message>
        <source>This region is not offered.</source>
        <translation>不提供此地区。</translation>
    </message>
    <message>
        <source>The password is not right.</source>
        <translation>密码不对。</translation>
    </message>
    <message>
        <source>The new password needs 6 characters or more.</source>
        <translation>新密码至少需要 6 个字符。</translation>
    </message>
    <message>
        <source>No account uses this email address.</source>
        <translation>没有账户使用此邮箱地址。</translation>
    </message>
    <message>
        <source>This verification code is not right.</source>
        <translation>此验证码不对。</translation>
    </message>
    <message>
        <source>The account has been deleted.</source>
        <translation>账户已删除。</translation>
    </message>
    <message>
        <source>This Apple ID does not belong to the account.</source>
        <translation>此 Apple ID 不属于该账户。</translation>
    </message>
    <message>
        <source>This account has an email address already.</source>
        <translation>此账户已有邮箱地址。</translation>
    </message>
    <message>
        <source>Write a message before you send it.</source>
        <translation>请先写好留言再发送。</translation>
    </message>
</context>
</TS>
