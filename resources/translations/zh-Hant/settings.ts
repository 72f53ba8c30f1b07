<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_Hant" sourcelanguage="en">
<context>
    <name>Fernwick</name>
    <message>
        <source>General</source>
        <translation>一般</translation>
    </message>
    <message>
        <source>Other</source>
        <translation>其他</translation>
    </message>
    <message>
        <source>Launch at login</source>
        <translation>登入時啟動</translation>
    </message>
    <message>
        <source>Check for Updates</source>
        <translation>檢查更新</translation>
    </message>
    <message>
        <source>Cureent Version: %@</source>
        <translation>目前版本：%@</translation>
    </message>
    <message>
        <source>Advanced Network</source>
        <translation>進階網路</translation>
    </message>
    <message>
        <source>Select Region</source>
        <translation>選擇地區</translation>
    </message>
    <message>
        <source>Confirm Region Change</source>
        <translation>確認變更地區</translation>
    </message>
    <message>
        <source>Are you sure you want to change the region from %@ to %@?</source>
        <translation>確定要將地區從 %@ 變更為 %@ 嗎？</translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation>確認</translation>
    </message>
    <message>
        <source>Feedback</source>
        <translation>意見回饋</translation>
    </message>
    <message>
        <source>We value your feedback! Let us know what's on your mind or tell us if you've encountered any issues.</source>
        <translation>我們非常重視你的意見！歡迎告訴我們你的想法，或你遇到的任何問題。</translation>
    </message>
    <message>
        <source>Describe the issue or share your suggestions...</source>
        <translation>描述問題或分享你的建議…</translation>
    </message>
    <message>
        <source>Submit</source>
        <translation>送出</translation>
    </message>
    <message>
        <source>Submitting...</source>
        <translation>正在送出…</translation>
    </message>
    <message>
        <source>Your request has been submitted.</source>
        <translation>你的請求已送出。</translation>
    </message>
    <message>
        <source>You'll receive an email with a status update within 48 hours.</source>
        <translation>我們將在 48 小時內以電子郵件通知你處理進度。</translation>
    </message>
    <message>
        <source>Done</source>
        <translation>完成</translation>
    </message>
    <message>
        <source>Getting Started</source>
        <translation>快速入門</translation>
    </message>
    <message>
        <source>Frequently Asked Questions</source>
        <translation>常見問題</translation>
    </message>
    <message>
        <source>Missing a Purchase</source>
        <translation>找不到購買項目</translation>
    </message>
    <message>
        <source>Cancel a Subscription</source>
        <translation>取消訂閱</translation>
    </message>
    <message>
        <source>Support</source>
        <translation>支援</translation>
    </message>
    <message>
        <source>Request a Refund</source>
        <translation>申請退款</translation>
    </message>
    <message>
        <source>Contact Support</source>
        <translation>聯絡客服</translation>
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
        <translation>開放原始碼致謝</translation>
    </message>
    <message>
        <source>Terms of Service</source>
        <translation>服務條款</translation>
    </message>
    <message>
        <source>Usage Policy</source>
        <translation>使用政策</translation>
    </message>
    <message>
        <source>Pronounced “FERN-wick”</source>
        <translation>讀作「FERN-wick」</translation>
    </message>
    <message>
        <source>© Fernwick. All rights reserved.</source>
        <translation>© Fernwick。保留一切權利。</translation>
    </message>
    <message>
        <source>A VPN That's Always Secure, Stable, and Simple.</source>
        <translation>始終安全、穩定又簡單的 VPN。</translation>
    </message>
    <message>
        <source>AI-Powered Intelligent Connection</source>
        <translation>AI 驅動的智慧連線</translation>
    </message>
    <message>
        <source>Fernwick utilizes cutting-edge AI technology to automatically connect you to the fastest global network nodes. Experience seamless, ultra-smooth internet browsing without manual server selection.</source>
        <translation>Fernwick 運用尖端 AI 技術，自動為你連線至全球最快的網路節點。無須手動選擇伺服器，即可享受無縫且極致流暢的上網體驗。</translation>
    </message>
    <message>
        <source>Advanced Security and Encryption</source>
        <translation>先進的安全與加密</translation>
    </message>
    <message>
        <source>Protect your online activities with industry-leading encryption standards, including AES-256-GCM, ChaCha20-Poly1305, TLS 1.3, and QUIC. Fernwick ensures your data is securely transmitted, safeguarding you from hackers, governments, and ISPs.</source>
        <translation>採用 AES-&#x2060;256-&#x2060;GCM、ChaCha20-&#x2060;Poly1305、TLS&#xa0;1.3 與 QUIC 等業界領先的加密標準，全面保護你的網路活動。Fernwick 確保資料安全傳輸，讓你免受駭客、政府及網路服務供應商的窺探。</translation>
    </message>
    <message>
        <source>Privacy-Centric Design</source>
        <translation>以隱私為核心的設計</translation>
    </message>
    <message>
        <source>Your privacy is our priority. Fernwick employs Mistvale technology, ensuring no data is ever written to hard drives. Additionally, we maintain a strict no-activity-logs policy, keeping your online actions completely anonymous.</source>
        <translation>你的隱私是我們的首要考量。Fernwick 採用 Mistvale 技術，確保任何資料都不會寫入硬碟。此外，我們嚴格執行無活動記錄政策，讓你的網路行為完全匿名。</translation>
    </message>
    <message>
        <source>Extensive Global Coverage</source>
        <translation>廣泛的全球覆蓋</translation>
    </message>
    <message>
        <source>Fernwick offers a vast network of servers in over 20 countries, allowing you to appear virtually anywhere in the world. Even when you're in regions with strict internet controls, such as China, Fernwick enables you to bypass firewall restrictions and access your favorite websites and services seamlessly. Enjoy unrestricted access no matter where you are.</source>
        <translation>Fernwick 在超過 20 個國家與地區設有龐大的伺服器網路，讓你幾乎能出現在世界任何角落。即使身處中國等網路管制嚴格的地區，Fernwick 也能協助你突破防火牆限制，順暢存取你喜愛的網站與服務。無論身在何處，都能暢享不受限制的存取。</translation>
    </message>
    <message>
        <source>Reliable and High-Speed Infrastructure</source>
        <translation>可靠的高速基礎設施</translation>
    </message>
    <message>
        <source>Fernwick has deployed a vast network of ultra-high-speed servers worldwide, providing you with unlimited internet access. Enjoy uninterrupted streaming, gaming, and browsing with our stable and dependable connections.</source>
        <translation>Fernwick 在全球部署了龐大的超高速伺服器網路，為你提供不限量的網際網路存取。透過穩定可靠的連線，盡情享受不中斷的串流、遊戲與網頁瀏覽。</translation>
    </message>
    <message>
        <source>Secure Tunnel for Complete Protection</source>
        <translation>安全通道，全面防護</translation>
    </message>
    <message>
        <source>Fernwick creates a secure tunnel between your device and the internet, protecting you from snooping, interference, and censorship. Browse with confidence, knowing your connection is safe and private.</source>
        <translation>Fernwick 在你的裝置與網際網路之間建立安全通道，保護你免受窺探、干擾與審查。你的連線既安全又私密，盡可安心瀏覽。</translation>
    </message>
    <message>
        <source>User-Friendly and Simple Setup</source>
        <translation>簡單易用，輕鬆設定</translation>
    </message>
    <message>
        <source>Connecting to Fernwick is effortless. With a user-friendly interface and one-click connection, you can secure your internet access without any complicated configurations. Perfect for both beginners and advanced users.</source>
        <translation>連線至 Fernwick 毫不費力。介面友善、一鍵連線，無須任何複雜設定即可保護你的網路存取。不論是新手或進階使用者，都能輕鬆上手。</translation>
    </message>
    <message>
        <source>We owe a heartfelt thanks to all of these incredible open source projects. Without their dedication and generosity, building this app just wouldn’t be possible. Their innovation and commitment to open collaboration inspire us, and we’re proud to stand on the shoulders of these giants.</source>
        <translation>衷心感謝以下這些了不起的開放原始碼專案。沒有它們的奉獻與慷慨，就不可能打造出這款 App。它們的創新精神與對開放協作的堅持激勵著我們，我們很榮幸能站在這些巨人的肩膀上。</translation>
    </message>
    <message>
        <source>By tapping "Submit", some data including logs and crash data will be sent to Fernwick to fix problems and improve our services, subject to our %@.</source>
        <translation>點選「送出」後，包括記錄檔和當機資料在內的部分資料將傳送給 Fernwick，用於修正問題及改善我們的服務，並受我們的%@約束。</translation>
    </message>
    <message>
        <source>The checkout page of this plan cannot be opened.</source>
        <translation>無法開啟此方案的付款頁面。</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>關閉</translation>
    </message>
</context>
</TS>
