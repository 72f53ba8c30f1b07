<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_Hans" sourcelanguage="en">
<context>
    <name>Fernwick</name>
    <message>
        <source>General</source>
        <translation>通用</translation>
    </message>
    <message>
        <source>Other</source>
        <translation>其他</translation>
    </message>
    <message>
        <source>Launch at login</source>
        <translation>登录时启动</translation>
    </message>
    <message>
        <source>Check for Updates</source>
        <translation>检查更新</translation>
    </message>
    <message>
        <source>Cureent Version: %@</source>
        <translation>当前版本：%@</translation>
    </message>
    <message>
        <source>Advanced Network</source>
        <translation>高级网络</translation>
    </message>
    <message>
        <source>Select Region</source>
        <translation>选择地区</translation>
    </message>
    <message>
        <source>Confirm Region Change</source>
        <translation>确认更改地区</translation>
    </message>
    <message>
        <source>Are you sure you want to change the region from %@ to %@?</source>
        <translation>确定要将地区从 %@ 更改为 %@ 吗？</translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation>确认</translation>
    </message>
    <message>
        <source>Feedback</source>
        <translation>反馈</translation>
    </message>
    <message>
        <source>We value your feedback! Let us know what's on your mind or tell us if you've encountered any issues.</source>
        <translation>我们非常重视你的反馈！欢迎告诉我们你的想法，或者你遇到的任何问题。</translation>
    </message>
    <message>
        <source>Describe the issue or share your suggestions...</source>
        <translation>描述问题或分享你的建议…</translation>
    </message>
    <message>
        <source>Submit</source>
        <translation>提交</translation>
    </message>
    <message>
        <source>Submitting...</source>
        <translation>正在提交…</translation>
    </message>
    <message>
        <source>Your request has been submitted.</source>
        <translation>你的请求已提交。</translation>
    </message>
    <message>
        <source>You'll receive an email with a status update within 48 hours.</source>
        <translation>我们将在 48 小时内通过电子邮件告知处理进度。</translation>
    </message>
    <message>
        <source>Done</source>
        <translation>完成</translation>
    </message>
    <message>
        <source>Getting Started</source>
        <translation>快速入门</translation>
    </message>
    <message>
        <source>Frequently Asked Questions</source>
        <translation>常见问题</translation>
    </message>
    <message>
        <source>Missing a Purchase</source>
        <translation>找不到购买项目</translation>
    </message>
    <message>
        <source>Cancel a Subscription</source>
        <translation>取消订阅</translation>
    </message>
    <message>
        <source>Support</source>
        <translation>支持</translation>
    </message>
    <message>
        <source>Request a Refund</source>
        <translation>申请退款</translation>
    </message>
    <message>
        <source>Contact Support</source>
        <translation>联系客服</translation>
    </message>
    <message>
        <source>/ month</source>
        <translation>/ 月</translation>
    </message>
    <message>
        <source>Version</source>
        <translation>版本</translation>
    </message>
    <message>
        <source>Open Source Credits</source>
        <translation>开源致谢</translation>
    </message>
    <message>
        <source>Terms of Service</source>
        <translation>服务条款</translation>
    </message>
    <message>
        <source>Usage Policy</source>
        <translation>使用政策</translation>
    </message>
    <message>
        <source>Pronounced “FERN-wick”</source>
        <translation>读作“FERN-wick”</translation>
    </message>
    <message>
        <source>© Fernwick. All rights reserved.</source>
        <translation>© Fernwick。保留所有权利。</translation>
    </message>
    <message>
        <source>A VPN That's Always Secure, Stable, and Simple.</source>
        <translation>始终安全、稳定、简单的 VPN。</translation>
    </message>
    <message>
        <source>AI-Powered Intelligent Connection</source>
        <translation>AI 驱动的智能连接</translation>
    </message>
    <message>
        <source>Fernwick utilizes cutting-edge AI technology to automatically connect you to the fastest global network nodes. Experience seamless, ultra-smooth internet browsing without manual server selection.</source>
        <translation>Fernwick 运用前沿 AI 技术，自动为你连接全球最快的网络节点。无需手动选择服务器，即可享受无缝衔接、极致流畅的上网体验。</translation>
    </message>
    <message>
        <source>Advanced Security and Encryption</source>
        <translation>先进的安全与加密</translation>
    </message>
    <message>
        <source>Protect your online activities with industry-leading encryption standards, including AES-256-GCM, ChaCha20-Poly1305, TLS 1.3, and QUIC. Fernwick ensures your data is securely transmitted, safeguarding you from hackers, governments, and ISPs.</source>
        <translation>采用 AES-&#x2060;256-&#x2060;GCM、ChaCha20-&#x2060;Poly1305、TLS&#xa0;1.3 和 QUIC 等业界领先的加密标准，全面保护你的网络活动。Fernwick 确保数据安全传输，让你免受黑客、政府和网络服务提供商的窥探。</translation>
    </message>
    <message>
        <source>Privacy-Centric Design</source>
        <translation>以隐私为核心的设计</translation>
    </message>
    <message>
        <source>Your privacy is our priority. Fernwick employs Mistvale technology, ensuring no data is ever written to hard drives. Additionally, we maintain a strict no-activity-logs policy, keeping your online actions completely anonymous.</source>
        <translation>你的隐私是我们的首要任务。Fernwick 采用 Mistvale 技术，确保任何数据都不会写入硬盘。此外，我们严格执行无活动日志政策，让你的网络行为完全匿名。</translation>
    </message>
    <message>
        <source>Extensive Global Coverage</source>
        <translation>广泛的全球覆盖</translation>
    </message>
    <message>
        <source>Fernwick offers a vast network of servers in over 20 countries, allowing you to appear virtually anywhere in the world. Even when you're in regions with strict internet controls, such as China, Fernwick enables you to bypass firewall restrictions and access your favorite websites and services seamlessly. Enjoy unrestricted access no matter where you are.</source>
        <translation>Fernwick 在 20 多个国家和地区部署了庞大的服务器网络，让你几乎可以出现在世界任何地方。即使身处中国等网络管控严格的地区，Fernwick 也能帮你突破防火墙限制，顺畅访问你喜爱的网站和服务。无论身在何处，都能畅享不受限制的访问。</translation>
    </message>
    <message>
        <source>Reliable and High-Speed Infrastructure</source>
        <translation>可靠的高速基础设施</translation>
    </message>
    <message>
        <source>Fernwick has deployed a vast network of ultra-high-speed servers worldwide, providing you with unlimited internet access. Enjoy uninterrupted streaming, gaming, and browsing with our stable and dependable connections.</source>
        <translation>Fernwick 在全球部署了庞大的超高速服务器网络，为你提供不限量的互联网访问。借助稳定可靠的连接，畅享不间断的流媒体、游戏和网页浏览。</translation>
    </message>
    <message>
        <source>Secure Tunnel for Complete Protection</source>
        <translation>安全隧道，全面防护</translation>
    </message>
    <message>
        <source>Fernwick creates a secure tunnel between your device and the internet, protecting you from snooping, interference, and censorship. Browse with confidence, knowing your connection is safe and private.</source>
        <translation>Fernwick 在你的设备与互联网之间建立安全隧道，保护你免受窥探、干扰和审查。你的连接安全而私密，尽可安心浏览。</translation>
    </message>
    <message>
        <source>User-Friendly and Simple Setup</source>
        <translation>简单易用，轻松设置</translation>
    </message>
    <message>
        <source>Connecting to Fernwick is effortless. With a user-friendly interface and one-click connection, you can secure your internet access without any complicated configurations. Perfect for both beginners and advanced users.</source>
        <translation>连接 Fernwick 毫不费力。界面友好、一键连接，无需任何复杂配置即可保护你的网络访问。无论是新手还是高级用户，都能轻松上手。</translation>
    </message>
    <message>
        <source>We owe a heartfelt thanks to all of these incredible open source projects. Without their dedication and generosity, building this app just wouldn’t be possible. Their innovation and commitment to open collaboration inspire us, and we’re proud to stand on the shoulders of these giants.</source>
        <translation>衷心感谢以下这些了不起的开源项目。没有它们的奉献与慷慨，就不可能有这款应用。它们的创新精神和对开放协作的坚持激励着我们，我们很自豪能站在这些巨人的肩膀上。</translation>
    </message>
    <message>
        <source>By tapping "Submit", some data including logs and crash data will be sent to Fernwick to fix problems and improve our services, subject to our %@.</source>
        <translation>点击“提交”后，包括日志和崩溃数据在内的部分数据将发送给 Fernwick，用于修复问题和改进我们的服务，并受我们的%@约束。</translation>
    </message>
    <message>
        <source>The checkout page of this plan cannot be opened.</source>
        <translation>无法打开此套餐的付款页面。</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>关闭</translation>
    </message>
</context>
</TS>
