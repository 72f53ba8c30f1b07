<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_Hant" sourcelanguage="en">
<context>
    <name>Fernwick</name>
    <message>
        <source>OK</source>
        <translation>確定</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>結束</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>錯誤</translation>
    </message>
    <message>
        <source>Server Error</source>
        <translation>伺服器錯誤</translation>
    </message>
    <message>
        <source>Success</source>
        <translation>成功</translation>
    </message>
    <message>
        <source>Failed</source>
        <translation>失敗</translation>
    </message>
    <message>
        <source>Fernwick</source>
        <translation>Fernwick</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>設定</translation>
    </message>
    <message>
        <source>Sign in</source>
        <translation>登入</translation>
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
        <translation>正在載入…</translation>
    </message>
    <message>
        <source>Color Scheme</source>
        <translation>外觀</translation>
    </message>
    <message>
        <source>App Language</source>
        <translation>App 語言</translation>
    </message>
    <message>
        <source>System</source>
        <translation>跟隨系統</translation>
    </message>
    <message>
        <source>Light</source>
        <translation>淺色</translation>
    </message>
    <message>
        <source>Dark</source>
        <translation>深色</translation>
    </message>
    <message>
        <source>Auto</source>
        <translation>自動</translation>
    </message>
    <message>
        <source>Disconnected</source>
        <translation>未連線</translation>
    </message>
    <message>
        <source>Connecting</source>
        <translation>正在連線</translation>
    </message>
    <message>
        <source>Connected</source>
        <translation>已連線</translation>
    </message>
    <message>
        <source>Connection failed</source>
        <translation>連線失敗</translation>
    </message>
    <message>
        <source>Config file have been changed</source>
        <translation>設定檔已變更</translation>
    </message>
    <message>
        <source>Tap to reload config</source>
        <translation>按一下以重新載入設定</translation>
    </message>
    <message>
        <source>Benchmark</source>
        <translation>測速</translation>
    </message>
    <message>
        <source>Benchmark has begun, please wait.</source>
        <translation>測速已開始，請稍候。</translation>
    </message>
    <message>
        <source>Benchmark is processing, please wait.</source>
        <translation>正在測速，請稍候。</translation>
    </message>
    <message>
        <source>Benchmark Finished!</source>
        <translation>測速完成！</translation>
    </message>
    <message>
        <source>System Proxy Changed</source>
        <translation>系統代理伺服器已變更</translation>
    </message>
    <message>
        <source>Proxy settings are changed by another process. Fernwick is no longer the default system proxy.</source>
        <translation>代理伺服器設定已被其他程式變更，Fernwick 不再是系統預設的代理伺服器。</translation>
    </message>
    <message>
        <source>Remote Config Update</source>
        <translation>遠端設定更新</translation>
    </message>
    <message>
        <source>Succeed!</source>
        <translation>成功！</translation>
    </message>
    <message>
        <source>Remote Config Update Fail</source>
        <translation>遠端設定更新失敗</translation>
    </message>
    <message>
        <source>Download fail</source>
        <translation>下載失敗</translation>
    </message>
    <message>
        <source>Remote Config Format Error</source>
        <translation>遠端設定格式錯誤</translation>
    </message>
    <message>
        <source>Updating GEO Databases...</source>
        <translation>正在更新 GEO 資料庫…</translation>
    </message>
    <message>
        <source>Good luck to you  🙃</source>
        <translation>祝你好運 🙃</translation>
    </message>
    <message>
        <source>Update GEO Databases Finished.</source>
        <translation>GEO 資料庫更新完成。</translation>
    </message>
    <message>
        <source>Update GEO Databases Failed.</source>
        <translation>GEO 資料庫更新失敗。</translation>
    </message>
    <message>
        <source>Flush fake-ip cache</source>
        <translation>清除 Fake-IP 快取</translation>
    </message>
    <message>
        <source>Fail on launch protect</source>
        <translation>啟動保護已觸發</translation>
    </message>
    <message>
        <source>You origin Config has been renamed</source>
        <translation>你的原始設定檔已重新命名</translation>
    </message>
    <message>
        <source>Start Fernwick Fail!</source>
        <translation>Fernwick 啟動失敗！</translation>
    </message>
    <message>
        <source>Config loading Fail!</source>
        <translation>設定載入失敗！</translation>
    </message>
    <message>
        <source>Can't find config.</source>
        <translation>找不到設定檔。</translation>
    </message>
    <message>
        <source>Can't find remote config.</source>
        <translation>找不到遠端設定。</translation>
    </message>
    <message>
        <source>Can't connect to helper.</source>
        <translation>無法連線至輔助工具。</translation>
    </message>
    <message>
        <source>Unknown Error.</source>
        <translation>未知錯誤。</translation>
    </message>
    <message>
        <source>Fernwick Start Error!</source>
        <translation>Fernwick 啟動錯誤！</translation>
    </message>
    <message>
        <source>Ports Open Fail, Please try to restart Fernwick</source>
        <translation>連接埠開啟失敗，請嘗試重新啟動 Fernwick</translation>
    </message>
    <message>
        <source>fail to create ~/.config/fernwick folder. Please check privileges or manually create folder and restart Fernwick.</source>
        <translation>無法建立 ~/.config/fernwick 資料夾。請檢查權限，或手動建立該資料夾後重新啟動 Fernwick。</translation>
    </message>
    <message>
        <source>Fernwick needs to install/update a helper tool with administrator privileges, otherwise Fernwick won't be able to configure system proxy.</source>
        <translation>Fernwick 需要以管理者權限安裝或更新輔助工具，否則將無法設定系統代理伺服器。</translation>
    </message>
    <message>
        <source>Legacy Install</source>
        <translation>傳統方式安裝</translation>
    </message>
    <message>
        <source>Fernwick use a daemon helper to setup your system proxy. Please enable Fernwick in the Login Items under the Allow in the Background section and relaunch the app</source>
        <translation>Fernwick 使用背景輔助程式來設定系統代理伺服器。請在「登入項目」的「允許在背景執行」區段中啟用 Fernwick，然後重新啟動 App</translation>
    </message>
    <message>
        <source>If you can not find Fernwick in the settings, you can try reset daemon</source>
        <translation>若在設定中找不到 Fernwick，可以嘗試重置背景程式</translation>
    </message>
    <message>
        <source>Open System Login Item Setting</source>
        <translation>打開系統登入項目設定</translation>
    </message>
    <message>
        <source>Reset Daemon</source>
        <translation>重置背景程式</translation>
    </message>
    <message>
        <source>Please enable the location service for Vireon to detect your current WiFi network's SSID name and provide the auto-suspend services.</source>
        <translation>請為 Fernwick 開啟定位服務，以便偵測目前 Wi-Fi 網路的 SSID 名稱並提供自動暫停服務。</translation>
    </message>
    <message>
        <source>Proxy</source>
        <translation>代理伺服器</translation>
    </message>
    <message>
        <source>Tun Mode</source>
        <translation>TUN 模式</translation>
    </message>
    <message>
        <source>System Proxy</source>
        <translation>系統代理伺服器</translation>
    </message>
    <message>
        <source>Copy Shell Command</source>
        <translation>拷貝終端機指令</translation>
    </message>
    <message>
        <source>Copy Shell Command (External)</source>
        <translation>拷貝終端機指令（外部）</translation>
    </message>
    <message>
        <source>Direct Mode</source>
        <translation>直連模式</translation>
    </message>
    <message>
        <source>Rule Mode</source>
        <translation>規則模式</translation>
    </message>
    <message>
        <source>Global Mode</source>
        <translation>全域模式</translation>
    </message>
    <message>
        <source>Open Menu</source>
        <translation>打開選單</translation>
    </message>
    <message>
        <source>Open Log</source>
        <translation>打開日誌</translation>
    </message>
    <message>
        <source>Open Dashboard</source>
        <translation>打開儀表板</translation>
    </message>
    <message>
        <source>Open Connection Details</source>
        <translation>打開連線詳細資訊</translation>
    </message>
    <message>
        <source>Press Shortcut</source>
        <translation>請按下快速鍵</translation>
    </message>
    <message>
        <source>Record Shortcut</source>
        <translation>錄製快速鍵</translation>
    </message>
    <message>
        <source>Configuration backups in:</source>
        <translation>設定備份位於：</translation>
    </message>
    <message>
        <source>Settings could not be read</source>
        <translation>無法讀取設定</translation>
    </message>
    <message>
        <source>Settings kept as:</source>
        <translation>原設定已保存為：</translation>
    </message>
    <message>
        <source>Your settings file was damaged and has been kept as:</source>
        <translation>您的設定檔已損壞，已另存為：</translation>
    </message>
    <message>
        <source>Fernwick Helper Stopped</source>
        <translation>Fernwick 輔助程式已停止</translation>
    </message>
    <message>
        <source>The system proxy still points at Fernwick and cannot be changed until the helper runs again. Fernwick connects again as soon as it is back.</source>
        <translation>系統代理仍指向 Fernwick，在輔助程式重新執行之前無法變更。輔助程式一恢復，Fernwick 就會重新連線。</translation>
    </message>
    <message>
        <source>Fernwick Core Keeps Stopping</source>
        <translation>Fernwick 核心反覆停止</translation>
    </message>
    <message>
        <source>Fernwick Core has ended several times in a row. It is started again less and less often; its crash logs are in the logs folder of the configuration folder.</source>
        <translation>Fernwick 核心已連續多次結束。它重新啟動的間隔會越來越長；當機記錄位於設定資料夾的 logs 資料夾中。</translation>
    </message>
    <message>
        <source>TUN Is Off</source>
        <translation>TUN 已關閉</translation>
    </message>
    <message>
        <source>Fernwick Core keeps the network rights TUN needs until it is started again. Disconnect and connect to drop them.</source>
        <translation>Fernwick 核心會保留 TUN 所需的網路權限，直到它重新啟動。中斷連線後再連線即可移除這些權限。</translation>
    </message>
    <message>
        <source>The request could not be read.</source>
        <translation>無法讀取此請求。</translation>
    </message>
    <message>
        <source>This session has ended. Please sign in again.</source>
        <translation>此工作階段已結束，請重新登入。</translation>
    </message>
    <message>
        <source>Enter a valid email address and a password of 6 characters or more.</source>
        <translation>請輸入有效的電子郵件地址和至少 6 個字元的密碼。</translation>
    </message>
    <message>
        <source>An account with this email address exists already.</source>
        <translation>已有使用此電子郵件地址的帳號。</translation>
    </message>
    <message>
        <source>The email address or the password is not right.</source>
        <translation>電子郵件地址或密碼不對。</translation>
    </message>
    <message>
        <source>Apple could not confirm this sign-in.</source>
        <translation>Apple 無法確認此次登入。</translation>
    </message>
    <message>
        <source>This region is not offered.</source>
        <translation>不提供此地區。</translation>
    </message>
    <message>
        <source>The password is not right.</source>
        <translation>密碼不對。</translation>
    </message>
    <message>
        <source>The new password needs 6 characters or more.</source>
        <translation>新密碼至少需要 6 個字元。</translation>
    </message>
    <message>
        <source>No account uses this email address.</source>
        <translation>沒有帳號使用此電子郵件地址。</translation>
    </message>
    <message>
        <source>This verification code is not right.</source>
        <translation>此驗證碼不對。</translation>
    </message>
    <message>
        <source>The account has been deleted.</source>
        <translation>帳號已刪除。</translation>
    </message>
    <message>
        <source>This Apple ID does not belong to the account.</source>
        <translation>此 Apple ID 不屬於該帳號。</translation>
    </message>
    <message>
        <source>This account has an email address already.</source>
        <translation>此帳號已有電子郵件地址。</translation>
    </message>
    <message>
        <source>Write a message before you send it.</source>
        <translation>請先寫好留言再傳送。</translation>
    </message>
</context>
</TS>
