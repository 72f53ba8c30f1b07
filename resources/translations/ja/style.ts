<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja" sourcelanguage="en">
<context>
    <name>Fernwick</name>
    <message>
        <source>Heading 1</source>
        <translation>見出し 1</translation>
    </message>
    <message>
        <source>Heading 2</source>
        <translation>見出し 2</translation>
    </message>
    <message>
        <source>Heading 3</source>
        <translation>見出し 3</translation>
    </message>
    <message>
        <source>Heading 4</source>
        <translation>見出し 4</translation>
    </message>
    <message>
        <source>Bold paragraph</source>
        <translation>太字の段落</translation>
    </message>
    <message>
        <source>A paragraph takes the font around it and wraps onto as many lines as it needs.</source>
        <translation>段落は周囲のフォントを使い、必要な行数だけ折り返します。</translation>
    </message>
    <message>
        <source>Secondary text for details and hints</source>
        <translation>詳細やヒントのための補足テキスト</translation>
    </message>
    <message>
        <source>A note in the primary colour</source>
        <translation>メインカラーのメモ</translation>
    </message>
    <message>
        <source>The connection is ready.</source>
        <translation>接続の準備ができました。</translation>
    </message>
    <message>
        <source>Your plan ends in three days.</source>
        <translation>プランはあと3日で終了します。</translation>
    </message>
    <message>
        <source>The connection failed.</source>
        <translation>接続に失敗しました。</translation>
    </message>
    <message>
        <source>Border button</source>
        <translation>枠線ボタン</translation>
    </message>
    <message>
        <source>Primary button</source>
        <translation>プライマリボタン</translation>
    </message>
    <message>
        <source>Second button</source>
        <translation>セカンダリボタン</translation>
    </message>
    <message>
        <source>Words wrap one by one, and a click on the</source>
        <translation>文字は単語ごとに折り返します。</translation>
    </message>
    <message>
        <source> linked words </source>
        <translation> リンクの文字 </translation>
    </message>
    <message>
        <source>runs an action.</source>
        <translation>をクリックすると操作を実行します。</translation>
    </message>
    <message>
        <source>A grey label that reads on every surface</source>
        <translation>どの面でも読めるグレーのラベル</translation>
    </message>
    <message>
        <source>A row of a card</source>
        <translation>カードの行</translation>
    </message>
    <message>
        <source>A destructive row</source>
        <translation>取り消せない操作の行</translation>
    </message>
    <message>
        <source>A busy row</source>
        <translation>処理中の行</translation>
    </message>
    <message>
        <source>A text link</source>
        <translation>テキストリンク</translation>
    </message>
    <message>
        <source>An input's prompt</source>
        <translation>入力欄のヒント</translation>
    </message>
</context>
</TS>
