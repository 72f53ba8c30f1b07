<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="en">
<context>
    <name>Fernwick</name>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Config file have been changed</source>
        <translation>Config file have been changed</translation>
    </message>
    <message>
        <source>Tap to reload config</source>
        <translation>Tap to reload config</translation>
    </message>
    <message>
        <source>Benchmark</source>
        <translation>Benchmark</translation>
    </message>
    <message>
        <source>Benchmark has begun, please wait.</source>
        <translation>Benchmark has begun, please wait.</translation>
    </message>
    <message>
        <source>Benchmark is processing, please wait.</source>
        <translation>Benchmark is processing, please wait.</translation>
    </message>
    <message>
        <source>Benchmark Finished!</source>
        <translation>Benchmark Finished!</translation>
    </message>
    <message>
        <source>System Proxy Changed</source>
        <translation>System Proxy Changed</translation>
    </message>
    <message>
        <source>Proxy settings are changed by another process. Fernwick is no longer the default system proxy.</source>
        <translation>Proxy settings are changed by another process. Fernwick is no longer the default system proxy.</translation>
    </message>
    <message>
        <source>Start Fernwick Fail!</source>
        <translation>Start Fernwick Fail!</translation>
    </message>
    <message>
        <source>Config loading Fail!</source>
        <translation>Config loading Fail!</translation>
    </message>
</context>
</TS>
