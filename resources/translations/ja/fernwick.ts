<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja" sourcelanguage="en">
<context>
    <name>Fernwick</name>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>キャンセル</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>終了</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>エラー</translation>
    </message>
    <message>
        <source>Server Error</source>
        <translation>サーバエラー</translation>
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
        <translation>サインイン</translation>
    </message>
    <message>
        <source>Update</source>
        <translation>アップデート</translation>
    </message>
    <message>
        <source>New version available: %@</source>
        <translation>新しいバージョンがあります：%@</translation>
    </message>
    <message>
        <source>Loading...</source>
        <translation>読み込み中…</translation>
    </message>
    <message>
        <source>Color Scheme</source>
        <translation>外観</translation>
    </message>
    <message>
        <source>App Language</source>
        <translation>アプリの言語</translation>
    </message>
    <message>
        <source>System</source>
        <translation>システム</translation>
    </message>
    <message>
        <source>Light</source>
        <translation>ライト</translation>
    </message>
    <message>
        <source>Dark</source>
        <translation>ダーク</translation>
    </message>
    <message>
        <source>Auto</source>
        <translation>自動</translation>
    </message>
    <message>
        <source>Disconnected</source>
        <translation>未接続</translation>
    </message>
    <message>
        <source>Connecting</source>
        <translation>接続中</translation>
    </message>
    <message>
        <source>Connected</source>
        <translation>接続済み</translation>
    </message>
    <message>
        <source>Connection failed</source>
        <translation>接続失敗</translation>
    </message>
    <message>
        <source>Config file have been changed</source>
        <translation>設定ファイルが変更されました</translation>
    </message>
    <message>
        <source>Tap to reload config</source>
        <translation>クリックして設定を再読み込み</translation>
    </message>
    <message>
        <source>Benchmark</source>
        <translation>速度テスト</translation>
    </message>
    <message>
        <source>Benchmark has begun, please wait.</source>
        <translation>速度テストを開始しました。しばらくお待ちください。</translation>
    </message>
    <message>
        <source>Benchmark is processing, please wait.</source>
        <translation>速度テストを実行中です。しばらくお待ちください。</translation>
    </message>
    <message>
        <source>Benchmark Finished!</source>
        <translation>速度テストが完了しました！</translation>
    </message>
    <message>
        <source>System Proxy Changed</source>
        <translation>システムプロキシが変更されました</translation>
    </message>
    <message>
        <source>Proxy settings are changed by another process. Fernwick is no longer the default system proxy.</source>
        <translation>別のプロセスによってプロキシ設定が変更されました。Fernwick はシステムのデフォルトプロキシではなくなりました。</translation>
    </message>
    <message>
        <source>Remote Config Update</source>
        <translation>リモート設定の更新</translation>
    </message>
    <message>
        <source>Succeed!</source>
        <translation>成功しました！</translation>
    </message>
    <message>
        <source>Remote Config Update Fail</source>
        <translation>リモート設定を更新できませんでした</translation>
    </message>
    <message>
        <source>Download fail</source>
        <translation>ダウンロードに失敗しました</translation>
    </message>
    <message>
        <source>Remote Config Format Error</source>
        <translation>リモート設定の形式エラー</translation>
    </message>
    <message>
        <source>Updating GEO Databases...</source>
        <translation>GEO データベースを更新中…</translation>
    </message>
    <message>
        <source>Good luck to you  🙃</source>
        <translation>幸運を祈ります 🙃</translation>
    </message>
    <message>
        <source>Update GEO Databases Finished.</source>
        <translation>GEO データベースの更新が完了しました。</translation>
    </message>
    <message>
        <source>Update GEO Databases Failed.</source>
        <translation>GEO データベースを更新できませんでした。</translation>
    </message>
    <message>
        <source>Flush fake-ip cache</source>
        <translation>Fake-IP キャッシュを消去</translation>
    </message>
    <message>
        <source>Fail on launch protect</source>
        <translation>起動保護が作動しました</translation>
    </message>
    <message>
        <source>You origin Config has been renamed</source>
        <translation>元の設定ファイルの名前を変更しました</translation>
    </message>
    <message>
        <source>Start Fernwick Fail!</source>
        <translation>Fernwick を起動できませんでした！</translation>
    </message>
    <message>
        <source>Config loading Fail!</source>
        <translation>設定を読み込めませんでした！</translation>
    </message>
    <message>
        <source>Can't find config.</source>
        <translation>設定ファイルが見つかりません。</translation>
    </message>
    <message>
        <source>Can't find remote config.</source>
        <translation>リモート設定が見つかりません。</translation>
    </message>
    <message>
        <source>Can't connect to helper.</source>
        <translation>ヘルパーツールに接続できません。</translation>
    </message>
    <message>
        <source>Unknown Error.</source>
        <translation>不明なエラーです。</translation>
    </message>
    <message>
        <source>Fernwick Start Error!</source>
        <translation>Fernwick の起動エラー！</translation>
    </message>
    <message>
        <source>Ports Open Fail, Please try to restart Fernwick</source>
        <translation>ポートを開けませんでした。Fernwick を再起動してみてください</translation>
    </message>
    <message>
        <source>fail to create ~/.config/fernwick folder. Please check privileges or manually create folder and restart Fernwick.</source>
        <translation>~/.config/fernwick フォルダを作成できませんでした。権限を確認するか、フォルダを手動で作成してから Fernwick を再起動してください。</translation>
    </message>
    <message>
        <source>Fernwick needs to install/update a helper tool with administrator privileges, otherwise Fernwick won't be able to configure system proxy.</source>
        <translation>Fernwick は管理者権限でヘルパーツールをインストールまたはアップデートする必要があります。これを行わないと、Fernwick はシステムプロキシを設定できません。</translation>
    </message>
    <message>
        <source>Legacy Install</source>
        <translation>従来の方法でインストール</translation>
    </message>
    <message>
        <source>Fernwick use a daemon helper to setup your system proxy. Please enable Fernwick in the Login Items under the Allow in the Background section and relaunch the app</source>
        <translation>Fernwick はシステムプロキシを設定するためにバックグラウンドのヘルパーを使用します。「ログイン項目」の「バックグラウンドでの実行を許可」で Fernwick を有効にしてから、アプリを再起動してください</translation>
    </message>
    <message>
        <source>If you can not find Fernwick in the settings, you can try reset daemon</source>
        <translation>設定に Fernwick が見つからない場合は、デーモンをリセットしてみてください</translation>
    </message>
    <message>
        <source>Open System Login Item Setting</source>
        <translation>システムのログイン項目設定を開く</translation>
    </message>
    <message>
        <source>Reset Daemon</source>
        <translation>デーモンをリセット</translation>
    </message>
    <message>
        <source>Please enable the location service for Vireon to detect your current WiFi network's SSID name and provide the auto-suspend services.</source>
        <translation>現在の Wi-Fi ネットワークの SSID 名を検出して自動一時停止を行えるよう、Fernwick の位置情報サービスを有効にしてください。</translation>
    </message>
    <message>
        <source>Proxy</source>
        <translation>プロキシ</translation>
    </message>
    <message>
        <source>Tun Mode</source>
        <translation>TUN モード</translation>
    </message>
    <message>
        <source>System Proxy</source>
        <translation>システムプロキシ</translation>
    </message>
    <message>
        <source>Copy Shell Command</source>
        <translation>シェルコマンドをコピー</translation>
    </message>
    <message>
        <source>Copy Shell Command (External)</source>
        <translation>シェルコマンドをコピー（外部）</translation>
    </message>
    <message>
        <source>Direct Mode</source>
        <translation>ダイレクトモード</translation>
    </message>
    <message>
        <source>Rule Mode</source>
        <translation>ルールモード</translation>
    </message>
    <message>
        <source>Global Mode</source>
        <translation>グローバルモード</translation>
    </message>
    <message>
        <source>Open Menu</source>
        <translation>メニューを開く</translation>
    </message>
    <message>
        <source>Open Log</source>
        <translation>ログを開く</translation>
    </message>
    <message>
        <source>Open Dashboard</source>
        <translation>ダッシュボードを開く</translation>
    </message>
    <message>
        <source>Open Connection Details</source>
        <translation>接続の詳細を開く</translation>
    </message>
    <message>
        <source>Press Shortcut</source>
        <translation>ショートカットを押してください</translation>
    </message>
    <message>
        <source>Record Shortcut</source>
        <translation>ショートカットを記録</translation>
    </message>
    <message>
        <source>Configuration backups in:</source>
        <translation>構成のバックアップの場所：</translation>
    </message>
    <message>
        <source>Settings could not be read</source>
        <translation>設定を読み込めませんでした</translation>
    </message>
    <message>
        <source>Settings kept as:</source>
        <translation>設定の保存先：</translation>
    </message>
    <message>
        <source>Your settings file was damaged and has been kept as:</source>
        <translation>設定ファイルが破損していたため、次の名前で保存しました：</translation>
    </message>
    <message>
        <source>Fernwick Helper Stopped</source>
        <translation>Fernwick ヘルパーが停止しました</translation>
    </message>
    <message>
        <source>The system proxy still points at Fernwick and cannot be changed until the helper runs again. Fernwick connects again as soon as it is back.</source>
        <translation>システムプロキシは Fernwick を指したままで、ヘルパーが再び動くまで変更できません。ヘルパーが戻りしだい Fernwick は再接続します。</translation>
    </message>
    <message>
        <source>Fernwick Core Keeps Stopping</source>
        <translation>Fernwick コアが停止を繰り返しています</translation>
    </message>
    <message>
        <source>Fernwick Core has ended several times in a row. It is started again less and less often; its crash logs are in the logs folder of the configuration folder.</source>
        <translation>Fernwick コアが続けて何度も終了しました。再起動の間隔は回を追うごとに長くなります。クラッシュログは設定フォルダ内の logs フォルダにあります。</translation>
    </message>
    <message>
        <source>TUN Is Off</source>
        <translation>TUN はオフです</translation>
    </message>
    <message>
        <source>Fernwick Core keeps the network rights TUN needs until it is started again. Disconnect and connect to drop them.</source>
        <translation>Fernwick コアは再起動するまで TUN に必要なネットワーク権限を保持します。権限を外すには、いったん切断してから再接続してください。</translation>
    </message>
    <message>
        <source>The request could not be read.</source>
        <translation>リクエストを読み取れませんでした。</translation>
    </message>
    <message>
        <source>This session has ended. Please sign in again.</source>
        <translation>このセッションは終了しました。もう一度サインインしてください。</translation>
    </message>
    <message>
        <source>Enter a valid email address and a password of 6 characters or more.</source>
        <translation>有効なメールアドレスと6文字以上のパスワードを入力してください。</translation>
    </message>
    <message>
        <source>An account with this email address exists already.</source>
        <translation>このメールアドレスのアカウントは既に存在します。</translation>
    </message>
    <message>
        <source>The email address or the password is not right.</source>
        <translation>メールアドレスまたはパスワードが正しくありません。</translation>
    </message>
    <message>
        <source>Apple could not confirm this sign-in.</source>
        <translation>Apple はこのサインインを確認できませんでした。</translation>
    </message>
    <message>
        <source>This region is not offered.</source>
        <translation>この地域は提供されていません。</translation>
    </message>
    <message>
        <source>The password is not right.</source>
        <translation>パスワードが正しくありません。</translation>
    </message>
    <message>
        <source>The new password needs 6 characters or more.</source>
        <translation>新しいパスワードは6文字以上必要です。</translation>
    </message>
    <message>
        <source>No account uses this email address.</source>
        <translation>このメールアドレスを使用しているアカウントはありません。</translation>
    </message>
    <message>
        <source>This verification code is not right.</source>
        <translation>この確認コードは正しくありません。</translation>
    </message>
    <message>
        <source>The account has been deleted.</source>
        <translation>アカウントは削除されました。</translation>
    </message>
    <message>
        <source>This Apple ID does not belong to the account.</source>
        <translation>この Apple ID はこのアカウントのものではありません。</translation>
    </message>
    <message>
        <source>This account has an email address already.</source>
        <translation>このアカウントには既にメールアドレスがあります。</translation>
    </message>
    <message>
        <source>Write a message before you send it.</source>
        <translation>送信する前にメッセージを書いてください。</translation>
    </message>
</context>
</TS>
