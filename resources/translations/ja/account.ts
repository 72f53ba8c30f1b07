<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja" sourcelanguage="en">
<context>
    <name>Fernwick</name>
    <message>
        <source>Let's</source>
        <translation>さあ、</translation>
    </message>
    <message>
        <source> Hopping</source>
        <translation>跳ねよう</translation>
    </message>
    <message>
        <source> Jumping</source>
        <translation>跳ぼう</translation>
    </message>
    <message>
        <source> Climbing</source>
        <translation>登ろう</translation>
    </message>
    <message>
        <source> Scaling</source>
        <translation>極めよう</translation>
    </message>
    <message>
        <source>Sign up with Email</source>
        <translation>メールアドレスで登録</translation>
    </message>
    <message>
        <source>Sign up</source>
        <translation>登録</translation>
    </message>
    <message>
        <source>Sign Up</source>
        <translation>新規登録</translation>
    </message>
    <message>
        <source>提示</source>
        <translation>お知らせ</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Sign in with Apple</source>
        <translation>Apple でサインイン</translation>
    </message>
    <message>
        <source>Fernwick Account</source>
        <translation>Fernwick アカウント</translation>
    </message>
    <message>
        <source>Sign in with an email to use our services.</source>
        <translation>サービスをご利用いただくには、メールアドレスでサインインしてください。</translation>
    </message>
    <message>
        <source>Your Email</source>
        <translation>メールアドレス</translation>
    </message>
    <message>
        <source>Your Password</source>
        <translation>パスワード</translation>
    </message>
    <message>
        <source>Forgot Password?</source>
        <translation>パスワードをお忘れですか？</translation>
    </message>
    <message>
        <source>Signing in...</source>
        <translation>サインイン中…</translation>
    </message>
    <message>
        <source>Please enter a valid email.</source>
        <translation>有効なメールアドレスを入力してください。</translation>
    </message>
    <message>
        <source>The Password should have at least 6 characters.</source>
        <translation>パスワードは 6 文字以上にしてください。</translation>
    </message>
    <message>
        <source>The Confirm Password should have at least 6 characters.</source>
        <translation>確認用パスワードは 6 文字以上にしてください。</translation>
    </message>
    <message>
        <source>The Passwords you entered do not match.</source>
        <translation>入力したパスワードが一致しません。</translation>
    </message>
    <message>
        <source>Incorrect email or password</source>
        <translation>メールアドレスまたはパスワードが正しくありません</translation>
    </message>
    <message>
        <source>Account Error</source>
        <translation>アカウントエラー</translation>
    </message>
    <message>
        <source>Forgot Password</source>
        <translation>パスワードを忘れた場合</translation>
    </message>
    <message>
        <source>Enter your email address that you use with your account to continue.</source>
        <translation>続行するには、アカウントで使用しているメールアドレスを入力してください。</translation>
    </message>
    <message>
        <source>Processing...</source>
        <translation>処理中…</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>続ける</translation>
    </message>
    <message>
        <source>Account not found</source>
        <translation>アカウントが見つかりません</translation>
    </message>
    <message>
        <source>Password reset email sent successfully</source>
        <translation>パスワード再設定用のメールを送信しました</translation>
    </message>
    <message>
        <source>Create Account</source>
        <translation>アカウントを作成</translation>
    </message>
    <message>
        <source>Create account and enjoy a silky-smooth internet experience.</source>
        <translation>アカウントを作成して、驚くほどなめらかなインターネット体験をお楽しみください。</translation>
    </message>
    <message>
        <source>New Password</source>
        <translation>新しいパスワード</translation>
    </message>
    <message>
        <source>Retype Password</source>
        <translation>パスワードを再入力</translation>
    </message>
    <message>
        <source>Password should have at least 6 characters.</source>
        <translation>パスワードは 6 文字以上で設定してください。</translation>
    </message>
    <message>
        <source>Signing up...</source>
        <translation>登録中…</translation>
    </message>
    <message>
        <source>Change Password</source>
        <translation>パスワードを変更</translation>
    </message>
    <message>
        <source>Bind Email</source>
        <translation>メールアドレスを連携</translation>
    </message>
    <message>
        <source>Danger Zone</source>
        <translation>危険な操作</translation>
    </message>
    <message>
        <source>Delete Account</source>
        <translation>アカウントを削除</translation>
    </message>
    <message>
        <source>Log out</source>
        <translation>ログアウト</translation>
    </message>
    <message>
        <source>Logging out...</source>
        <translation>ログアウト中…</translation>
    </message>
    <message>
        <source>Confirm Account Deletion</source>
        <translation>アカウント削除の確認</translation>
    </message>
    <message>
        <source>Are you sure you want to delete your account? This action cannot be undone.</source>
        <translation>アカウントを削除してもよろしいですか？この操作は取り消せません。</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>削除</translation>
    </message>
    <message>
        <source>Confirm Password</source>
        <translation>パスワード（確認）</translation>
    </message>
    <message>
        <source>Binding...</source>
        <translation>連携中…</translation>
    </message>
    <message>
        <source>Email successfully bound.</source>
        <translation>メールアドレスを連携しました。</translation>
    </message>
    <message>
        <source>Warning: This action cannot be undone. All your data will be permanently deleted.</source>
        <translation>警告：この操作は取り消せません。すべてのデータが完全に削除されます。</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>パスワード</translation>
    </message>
    <message>
        <source>A verification code has been sent to your email. Please enter the 6-digit code to confirm account deletion.</source>
        <translation>確認コードをメールで送信しました。アカウントの削除を確定するには、6 桁のコードを入力してください。</translation>
    </message>
    <message>
        <source>Verification Code</source>
        <translation>確認コード</translation>
    </message>
    <message>
        <source>Confirm Delete</source>
        <translation>削除を確定</translation>
    </message>
    <message>
        <source>Current Password</source>
        <translation>現在のパスワード</translation>
    </message>
    <message>
        <source>Confirm New Password</source>
        <translation>新しいパスワード（確認）</translation>
    </message>
    <message>
        <source>Password changed successfully</source>
        <translation>パスワードを変更しました</translation>
    </message>
    <message>
        <source>Email</source>
        <translation>メールアドレス</translation>
    </message>
    <message>
        <source>Send Reset Link</source>
        <translation>リセット用リンクを送信</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>戻る</translation>
    </message>
    <message>
        <source>You are signed out on this computer, but the server could not be reached to end the session there.</source>
        <translation>このコンピュータではサインアウトしましたが、サーバに接続できなかったため、サーバ上のセッションは終了していません。</translation>
    </message>
    <message>
        <source>This account was made with Sign in with Apple. Deleting it needs Sign in with Apple, which this computer does not offer.</source>
        <translation>このアカウントは「Appleでサインイン」で作成されました。削除するには「Appleでサインイン」が必要ですが、このコンピュータでは利用できません。</translation>
    </message>
</context>
</TS>
