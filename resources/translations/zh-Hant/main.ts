<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_Hant" sourcelanguage="en">
<context>
    <name>Fernwick</name>
    <message>
        <source>Setting</source>
        <translation>設定</translation>
    </message>
    <message>
        <source>Account</source>
        <translation>帳號</translation>
    </message>
    <message>
        <source>Subscription</source>
        <translation>訂閱</translation>
    </message>
    <message>
        <source>How to use</source>
        <translation>使用指南</translation>
    </message>
    <message>
        <source>Submit Feedback</source>
        <translation>提交意見回饋</translation>
    </message>
    <message>
        <source>Terms of Use</source>
        <translation>使用條款</translation>
    </message>
    <message>
        <source>Privacy Policy</source>
        <translation>隱私權政策</translation>
    </message>
    <message>
        <source>About Fernwick</source>
        <translation>關於 Fernwick</translation>
    </message>
    <message>
        <source>VPN</source>
        <translation>VPN</translation>
    </message>
    <message>
        <source>Mode</source>
        <translation>模式</translation>
    </message>
    <message>
        <source>Rule</source>
        <translation>規則</translation>
    </message>
    <message>
        <source>Global</source>
        <translation>全域</translation>
    </message>
    <message>
        <source>Direct</source>
        <translation>直連</translation>
    </message>
    <message>
        <source>Node List</source>
        <translation>節點列表</translation>
    </message>
    <message>
        <source>Membership</source>
        <translation>會員</translation>
    </message>
    <message>
        <source>Free</source>
        <translation>免費版</translation>
    </message>
    <message>
        <source>Start Failed</source>
        <translation>啟動失敗</translation>
    </message>
    <message>
        <source>Checking Helper</source>
        <translation>正在檢查輔助工具</translation>
    </message>
    <message>
        <source>Helper is Ready</source>
        <translation>輔助工具已就緒</translation>
    </message>
    <message>
        <source>Profile loading</source>
        <translation>正在載入設定檔</translation>
    </message>
    <message>
        <source>Your session has expired. Please log in again.</source>
        <translation>你的登入階段已過期，請重新登入。</translation>
    </message>
    <message>
        <source>We’re diligently processing your request. Please wait…</source>
        <translation>我們正全力處理你的請求，請稍候…</translation>
    </message>
    <message>
        <source>Disconnection</source>
        <translation>已中斷連線</translation>
    </message>
    <message>
        <source>No Server</source>
        <translation>沒有伺服器</translation>
    </message>
    <message>
        <source>Region</source>
        <translation>地區</translation>
    </message>
    <message>
        <source>Your server list is empty, please refresh and try again...</source>
        <translation>伺服器列表是空的，請重新整理後再試一次…</translation>
    </message>
    <message>
        <source>You are not a VIP yet, please recharge and try again...</source>
        <translation>你還不是 VIP 會員，請儲值後再試一次…</translation>
    </message>
    <message>
        <source>Node Selection Failed</source>
        <translation>節點選擇失敗</translation>
    </message>
    <message>
        <source>%@ could not be selected.</source>
        <translation>無法選擇 %@。</translation>
    </message>
    <message>
        <source>The Browser Could Not Be Opened</source>
        <translation>無法開啟瀏覽器</translation>
    </message>
    <message>
        <source>Copy this address into a browser:</source>
        <translation>請將此地址複製到瀏覽器中：</translation>
    </message>
</context>
</TS>
