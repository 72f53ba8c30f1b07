<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja" sourcelanguage="en">
<context>
    <name>Fernwick</name>
    <message>
        <source>Setting</source>
        <translation>設定</translation>
    </message>
    <message>
        <source>Account</source>
        <translation>アカウント</translation>
    </message>
    <message>
        <source>Subscription</source>
        <translation>サブスクリプション</translation>
    </message>
    <message>
        <source>How to use</source>
        <translation>使い方</translation>
    </message>
    <message>
        <source>Submit Feedback</source>
        <translation>フィードバックを送信</translation>
    </message>
    <message>
        <source>Terms of Use</source>
        <translation>利用規約</translation>
    </message>
    <message>
        <source>Privacy Policy</source>
        <translation>プライバシーポリシー</translation>
    </message>
    <message>
        <source>About Fernwick</source>
        <translation>Fernwick について</translation>
    </message>
    <message>
        <source>VPN</source>
        <translation>VPN</translation>
    </message>
    <message>
        <source>Mode</source>
        <translation>モード</translation>
    </message>
    <message>
        <source>Rule</source>
        <translation>ルール</translation>
    </message>
    <message>
        <source>Global</source>
        <translation>グローバル</translation>
    </message>
    <message>
        <source>Direct</source>
        <translation>ダイレクト</translation>
    </message>
    <message>
        <source>Node List</source>
        <translation>ノードリスト</translation>
    </message>
    <message>
        <source>Membership</source>
        <translation>メンバーシップ</translation>
    </message>
    <message>
        <source>Free</source>
        <translation>無料</translation>
    </message>
    <message>
        <source>Start Failed</source>
        <translation>起動に失敗</translation>
    </message>
    <message>
        <source>Checking Helper</source>
        <translation>ヘルパーを確認中</translation>
    </message>
    <message>
        <source>Helper is Ready</source>
        <translation>ヘルパーの準備完了</translation>
    </message>
    <message>
        <source>Profile loading</source>
        <translation>プロファイルを読み込み中</translation>
    </message>
    <message>
        <source>Your session has expired. Please log in again.</source>
        <translation>セッションの有効期限が切れました。もう一度サインインしてください。</translation>
    </message>
    <message>
        <source>We’re diligently processing your request. Please wait…</source>
        <translation>リクエストを処理しています。しばらくお待ちください…</translation>
    </message>
    <message>
        <source>Disconnection</source>
        <translation>切断</translation>
    </message>
    <message>
        <source>No Server</source>
        <translation>サーバなし</translation>
    </message>
    <message>
        <source>Region</source>
        <translation>地域</translation>
    </message>
    <message>
        <source>Your server list is empty, please refresh and try again...</source>
        <translation>サーバリストが空です。更新してからもう一度お試しください…</translation>
    </message>
    <message>
        <source>You are not a VIP yet, please recharge and try again...</source>
        <translation>まだ VIP 会員ではありません。チャージしてからもう一度お試しください…</translation>
    </message>
    <message>
        <source>Node Selection Failed</source>
        <translation>ノードを選択できませんでした</translation>
    </message>
    <message>
        <source>%@ could not be selected.</source>
        <translation>%@ を選択できませんでした。</translation>
    </message>
    <message>
        <source>The Browser Could Not Be Opened</source>
        <translation>ブラウザを開けませんでした</translation>
    </message>
    <message>
        <source>Copy this address into a browser:</source>
        <translation>このアドレスをブラウザにコピーしてください：</translation>
    </message>
</context>
</TS>
