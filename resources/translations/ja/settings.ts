<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja" sourcelanguage="en">
<context>
    <name>Fernwick</name>
    <message>
        <source>General</source>
        <translation>一般</translation>
    </message>
    <message>
        <source>Other</source>
        <translation>その他</translation>
    </message>
    <message>
        <source>Launch at login</source>
        <translation>ログイン時に起動</translation>
    </message>
    <message>
        <source>Check for Updates</source>
        <translation>アップデートを確認</translation>
    </message>
    <message>
        <source>Cureent Version: %@</source>
        <translation>現在のバージョン：%@</translation>
    </message>
    <message>
        <source>Advanced Network</source>
        <translation>ネットワークの詳細設定</translation>
    </message>
    <message>
        <source>Select Region</source>
        <translation>地域を選択</translation>
    </message>
    <message>
        <source>Confirm Region Change</source>
        <translation>地域の変更の確認</translation>
    </message>
    <message>
        <source>Are you sure you want to change the region from %@ to %@?</source>
        <translation>地域を %@ から %@ に変更してもよろしいですか？</translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation>確認</translation>
    </message>
    <message>
        <source>Feedback</source>
        <translation>フィードバック</translation>
    </message>
    <message>
        <source>We value your feedback! Let us know what's on your mind or tell us if you've encountered any issues.</source>
        <translation>皆様のフィードバックを大切にしています！ご意見や、お困りのことがあればお聞かせください。</translation>
    </message>
    <message>
        <source>Describe the issue or share your suggestions...</source>
        <translation>問題の内容やご提案をご記入ください…</translation>
    </message>
    <message>
        <source>Submit</source>
        <translation>送信</translation>
    </message>
    <message>
        <source>Submitting...</source>
        <translation>送信中…</translation>
    </message>
    <message>
        <source>Your request has been submitted.</source>
        <translation>リクエストを送信しました。</translation>
    </message>
    <message>
        <source>You'll receive an email with a status update within 48 hours.</source>
        <translation>48 時間以内に、進捗状況をメールでお知らせします。</translation>
    </message>
    <message>
        <source>Done</source>
        <translation>完了</translation>
    </message>
    <message>
        <source>Getting Started</source>
        <translation>はじめに</translation>
    </message>
    <message>
        <source>Frequently Asked Questions</source>
        <translation>よくある質問</translation>
    </message>
    <message>
        <source>Missing a Purchase</source>
        <translation>購入したものが見つからない</translation>
    </message>
    <message>
        <source>Cancel a Subscription</source>
        <translation>サブスクリプションを解約</translation>
    </message>
    <message>
        <source>Support</source>
        <translation>サポート</translation>
    </message>
    <message>
        <source>Request a Refund</source>
        <translation>返金をリクエスト</translation>
    </message>
    <message>
        <source>Contact Support</source>
        <translation>サポートに問い合わせる</translation>
    </message>
    <message>
        <source>/ month</source>
        <translation>/ 月</translation>
    </message>
    <message>
        <source>Version</source>
        <translation>バージョン</translation>
    </message>
    <message>
        <source>Open Source Credits</source>
        <translation>オープンソースへの謝辞</translation>
    </message>
    <message>
        <source>Terms of Service</source>
        <translation>サービス規約</translation>
    </message>
    <message>
        <source>Usage Policy</source>
        <translation>使用ポリシー</translation>
    </message>
    <message>
        <source>Pronounced “FERN-wick”</source>
        <translation>「ファーンウィック」と読みます</translation>
    </message>
    <message>
        <source>© Fernwick. All rights reserved.</source>
        <translation>© Fernwick. 無断複写・転載を禁じます。</translation>
    </message>
    <message>
        <source>A VPN That's Always Secure, Stable, and Simple.</source>
        <translation>いつでも安全・安定・シンプルな VPN。</translation>
    </message>
    <message>
        <source>AI-Powered Intelligent Connection</source>
        <translation>AI によるインテリジェント接続</translation>
    </message>
    <message>
        <source>Fernwick utilizes cutting-edge AI technology to automatically connect you to the fastest global network nodes. Experience seamless, ultra-smooth internet browsing without manual server selection.</source>
        <translation>Fernwick は最先端の AI 技術により、世界で最も高速なネットワークノードへ自動的に接続します。サーバを手動で選ばなくても、途切れのない快適なブラウジングをお楽しみいただけます。</translation>
    </message>
    <message>
        <source>Advanced Security and Encryption</source>
        <translation>高度なセキュリティと暗号化</translation>
    </message>
    <message>
        <source>Protect your online activities with industry-leading encryption standards, including AES-256-GCM, ChaCha20-Poly1305, TLS 1.3, and QUIC. Fernwick ensures your data is securely transmitted, safeguarding you from hackers, governments, and ISPs.</source>
        <translation>AES-&#x2060;256-&#x2060;GCM、ChaCha20-&#x2060;Poly1305、TLS&#xa0;1.3、QUIC など業界最高水準の暗号化規格で、オンラインでの活動を保護します。Fernwick はデータを安全に送信し、ハッカーや政府、インターネットサービスプロバイダからあなたを守ります。</translation>
    </message>
    <message>
        <source>Privacy-Centric Design</source>
        <translation>プライバシー重視の設計</translation>
    </message>
    <message>
        <source>Your privacy is our priority. Fernwick employs Mistvale technology, ensuring no data is ever written to hard drives. Additionally, we maintain a strict no-activity-logs policy, keeping your online actions completely anonymous.</source>
        <translation>あなたのプライバシーは私たちの最優先事項です。Fernwick は Mistvale テクノロジーを採用しており、データがハードディスクに書き込まれることは一切ありません。さらに、アクティビティログを一切保存しない厳格なポリシーにより、オンラインでの行動を完全に匿名に保ちます。</translation>
    </message>
    <message>
        <source>Extensive Global Coverage</source>
        <translation>世界中をカバーするネットワーク</translation>
    </message>
    <message>
        <source>Fernwick offers a vast network of servers in over 20 countries, allowing you to appear virtually anywhere in the world. Even when you're in regions with strict internet controls, such as China, Fernwick enables you to bypass firewall restrictions and access your favorite websites and services seamlessly. Enjoy unrestricted access no matter where you are.</source>
        <translation>Fernwick は 20 か国以上に広がる大規模なサーバネットワークを提供しており、世界中のほぼどこからでも接続しているかのように振る舞えます。中国のようにインターネット規制が厳しい地域にいても、Fernwick ならファイアウォールの制限を回避し、お気に入りのウェブサイトやサービスにスムーズにアクセスできます。どこにいても、制限のないアクセスをお楽しみください。</translation>
    </message>
    <message>
        <source>Reliable and High-Speed Infrastructure</source>
        <translation>信頼性の高い高速インフラ</translation>
    </message>
    <message>
        <source>Fernwick has deployed a vast network of ultra-high-speed servers worldwide, providing you with unlimited internet access. Enjoy uninterrupted streaming, gaming, and browsing with our stable and dependable connections.</source>
        <translation>Fernwick は世界中に超高速サーバの大規模ネットワークを展開し、無制限のインターネットアクセスを提供します。安定した信頼性の高い接続で、ストリーミングやゲーム、ブラウジングを途切れることなくお楽しみください。</translation>
    </message>
    <message>
        <source>Secure Tunnel for Complete Protection</source>
        <translation>安全なトンネルで万全の保護</translation>
    </message>
    <message>
        <source>Fernwick creates a secure tunnel between your device and the internet, protecting you from snooping, interference, and censorship. Browse with confidence, knowing your connection is safe and private.</source>
        <translation>Fernwick はデバイスとインターネットの間に安全なトンネルを作り、のぞき見や干渉、検閲からあなたを守ります。接続は安全でプライベートなので、安心してブラウジングできます。</translation>
    </message>
    <message>
        <source>User-Friendly and Simple Setup</source>
        <translation>使いやすく、設定も簡単</translation>
    </message>
    <message>
        <source>Connecting to Fernwick is effortless. With a user-friendly interface and one-click connection, you can secure your internet access without any complicated configurations. Perfect for both beginners and advanced users.</source>
        <translation>Fernwick への接続はとても簡単です。わかりやすいインターフェイスとワンクリック接続で、複雑な設定なしにインターネットアクセスを保護できます。初心者から上級者まで、どなたにも最適です。</translation>
    </message>
    <message>
        <source>We owe a heartfelt thanks to all of these incredible open source projects. Without their dedication and generosity, building this app just wouldn’t be possible. Their innovation and commitment to open collaboration inspire us, and we’re proud to stand on the shoulders of these giants.</source>
        <translation>これらの素晴らしいオープンソースプロジェクトのすべてに、心から感謝いたします。その献身と寛大さがなければ、このアプリを作ることはできませんでした。彼らの革新性とオープンなコラボレーションへの姿勢は私たちの励みであり、これら巨人の肩の上に立てることを誇りに思います。</translation>
    </message>
    <message>
        <source>By tapping "Submit", some data including logs and crash data will be sent to Fernwick to fix problems and improve our services, subject to our %@.</source>
        <translation>「送信」をタップすると、問題の修正とサービスの改善のため、ログやクラッシュデータを含む一部のデータが Fernwick に送信されます。データの取り扱いは%@に従います。</translation>
    </message>
    <message>
        <source>The checkout page of this plan cannot be opened.</source>
        <translation>このプランの購入ページを開けません。</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>閉じる</translation>
    </message>
</context>
</TS>
