<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh-Hant" sourcelanguage="en">
<context>
    <name>Fernwick</name>
    <message>
        <source>Heading 1</source>
        <translation>標題 1</translation>
    </message>
    <message>
        <source>Heading 2</source>
        <translation>標題 2</translation>
    </message>
    <message>
        <source>Heading 3</source>
        <translation>標題 3</translation>
    </message>
    <message>
        <source>Heading 4</source>
        <translation>標題 4</translation>
    </message>
    <message>
        <source>Bold paragraph</source>
        <translation>粗體段落</translation>
    </message>
    <message>
        <source>A paragraph takes the font around it and wraps onto as many lines as it needs.</source>
        <translation>段落沿用周圍的字型，並依需要自動換行。</translation>
    </message>
    <message>
        <source>Secondary text for details and hints</source>
        <translation>用於細節與提示的次要文字</translation>
    </message>
    <message>
        <source>A note in the primary colour</source>
        <translation>使用主色的提示</translation>
    </message>
    <message>
        <source>The connection is ready.</source>
        <translation>連線已就緒。</translation>
    </message>
    <message>
        <source>Your plan ends in three days.</source>
        <translation>您的方案將在三天後到期。</translation>
    </message>
    <message>
        <source>The connection failed.</source>
        <translation>連線失敗。</translation>
    </message>
    <message>
        <source>Border button</source>
        <translation>外框按鈕</translation>
    </message>
    <message>
        <source>Primary button</source>
        <translation>主要按鈕</translation>
    </message>
    <message>
        <source>Second button</source>
        <translation>次要按鈕</translation>
    </message>
    <message>
        <source>Words wrap one by one, and a click on the</source>
        <translation>文字逐詞換行，點擊</translation>
    </message>
    <message>
        <source> linked words </source>
        <translation> 連結文字 </translation>
    </message>
    <message>
        <source>runs an action.</source>
        <translation>即可執行動作。</translation>
    </message>
    <message>
        <source>A grey label that reads on every surface</source>
        <translation>在任何背景上都清晰可讀的灰色標籤</translation>
    </message>
    <message>
        <source>A row of a card</source>
        <translation>卡片中的一列</translation>
    </message>
    <message>
        <source>A destructive row</source>
        <translation>不可復原的一列</translation>
    </message>
    <message>
        <source>A busy row</source>
        <translation>處理中的一列</translation>
    </message>
    <message>
        <source>A text link</source>
        <translation>文字連結</translation>
    </message>
    <message>
        <source>An input's prompt</source>
        <translation>輸入框的提示</translation>
    </message>
</context>
</TS>
