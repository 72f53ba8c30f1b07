<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh-Hans" sourcelanguage="en">
<context>
    <name>Fernwick</name>
    <message>
        <source>Heading 1</source>
        <translation>标题 1</translation>
    </message>
    <message>
        <source>Heading 2</source>
        <translation>标题 2</translation>
    </message>
    <message>
        <source>Heading 3</source>
        <translation>标题 3</translation>
    </message>
    <message>
        <source>Heading 4</source>
        <translation>标题 4</translation>
    </message>
    <message>
        <source>Bold paragraph</source>
        <translation>粗体段落</translation>
    </message>
    <message>
        <source>A paragraph takes the font around it and wraps onto as many lines as it needs.</source>
        <translation>段落沿用周围的字体，并按需要自动换行。</translation>
    </message>
    <message>
        <source>Secondary text for details and hints</source>
        <translation>用于细节和提示的次要文字</translation>
    </message>
    <message>
        <source>A note in the primary colour</source>
        <translation>使用主色的提示</translation>
    </message>
    <message>
        <source>The connection is ready.</source>
        <translation>连接已就绪。</translation>
    </message>
    <message>
        <source>Your plan ends in three days.</source>
        <translation>您的套餐将在三天后到期。</translation>
    </message>
    <message>
        <source>The connection failed.</source>
        <translation>连接失败。</translation>
    </message>
    <message>
        <source>Border button</source>
        <translation>描边按钮</translation>
    </message>
    <message>
        <source>Primary button</source>
        <translation>主要按钮</translation>
    </message>
    <message>
        <source>Second button</source>
        <translation>次要按钮</translation>
    </message>
    <message>
        <source>Words wrap one by one, and a click on the</source>
        <translation>文字逐词换行，点击</translation>
    </message>
    <message>
        <source> linked words </source>
        <translation> 链接文字 </translation>
    </message>
    <message>
        <source>runs an action.</source>
        <translation>即可执行操作。</translation>
    </message>
    <message>
        <source>A grey label that reads on every surface</source>
        <translation>在任何背景上都清晰可读的灰色标签</translation>
    </message>
    <message>
        <source>A row of a card</source>
        <translation>卡片中的一行</translation>
    </message>
    <message>
        <source>A destructive row</source>
        <translation>不可撤销的一行</translation>
    </message>
    <message>
        <source>A busy row</source>
        <translation>处理中的一行</translation>
    </message>
    <message>
        <source>A text link</source>
        <translation>文字链接</translation>
    </message>
    <message>
        <source>An input's prompt</source>
        <translation>输入框的提示</translation>
    </message>
</context>
</TS>
