<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_Hans" sourcelanguage="en">
<context>
    <name>Fernwick</name>
    <message>
        <source>Setting</source>
        <translation>设置</translation>
    </message>
    <message>
        <source>Account</source>
        <translation>账户</translation>
    </message>
    <message>
        <source>Subscription</source>
        <translation>订阅</translation>
    </message>
    <message>
        <source>How to use</source>
        <translation>使用指南</translation>
    </message>
    <message>
        <source>Submit Feedback</source>
        <translation>提交反馈</translation>
    </message>
    <message>
        <source>Terms of Use</source>
        <translation>使用条款</translation>
    </message>
    <message>
        <source>Privacy Policy</source>
        <translation>隐私政策</translation>
    </message>
    <message>
        <source>About Fernwick</source>
        <translation>关于 Fernwick</translation>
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
        <translation>规则</translation>
    </message>
    <message>
        <source>Global</source>
        <translation>全局</translation>
    </message>
    <message>
        <source>Direct</source>
        <translation>直连</translation>
    </message>
    <message>
        <source>Node List</source>
        <translation>节点列表</translation>
    </message>
    <message>
        <source>Membership</source>
        <translation>会员</translation>
    </message>
    <message>
        <source>Free</source>
        <translation>免费版</translation>
    </message>
    <message>
        <source>Start Failed</source>
        <translation>启动失败</translation>
    </message>
    <message>
        <source>Checking Helper</source>
        <translation>正在检查辅助工具</translation>
    </message>
    <message>
        <source>Helper is Ready</source>
        <translation>辅助工具已就绪</translation>
    </message>
    <message>
        <source>Profile loading</source>
        <translation>正在加载配置</translation>
    </message>
    <message>
        <source>Your session has expired. Please log in again.</source>
        <translation>你的登录已过期，请重新登录。</translation>
    </message>
    <message>
        <source>We’re diligently processing your request. Please wait…</source>
        <translation>我们正在全力处理你的请求，请稍候…</translation>
    </message>
    <message>
        <source>Disconnection</source>
        <translation>已断开连接</translation>
    </message>
    <message>
        <source>No Server</source>
        <translation>无服务器</translation>
    </message>
    <message>
        <source>Region</source>
        <translation>地区</translation>
    </message>
    <message>
        <source>Your server list is empty, please refresh and try again...</source>
        <translation>服务器列表为空，请刷新后重试…</translation>
    </message>
    <message>
        <source>You are not a VIP yet, please recharge and try again...</source>
        <translation>你还不是 VIP 会员，请充值后重试…</translation>
    </message>
    <message>
        <source>Node Selection Failed</source>
        <translation>节点选择失败</translation>
    </message>
    <message>
        <source>%@ could not be selected.</source>
        <translation>无法选择 %@。</translation>
    </message>
    <message>
        <source>The Browser Could Not Be Opened</source>
        <translation>无法打开浏览器</translation>
    </message>
    <message>
        <source>Copy this address into a browser:</source>
        <translation>请将此地址复制到浏览器中：</translation>
    </message>
</context>
</TS>
