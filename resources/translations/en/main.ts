<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="en">
<context>
    <name>Fernwick</name>
    <message>
        <source>Setting</source>
        <translation>Setting</translation>
    </message>
    <message>
        <source>Account</source>
        <translation>Account</translation>
    </message>
    <message>
        <source>Subscription</source>
        <translation>Subscription</translation>
    </message>
    <message>
        <source>How to use</source>
        <translation>How to use</translation>
    </message>
    <message>
        <source>Submit Feedback</source>
        <translation>Submit Feedback</translation>
    </message>
    <message>
        <source>Terms of Use</source>
        <translation>Terms of Use</translation>
    </message>
    <message>
        <source>Privacy Policy</source>
        <translation>Privacy Policy</translation>
    </message>
    <message>
        <source>About Fernwick</source>
        <translation>About Fernwick</translation>
    </message>
    <message>
        <source>VPN</source>
        <translation>VPN</translation>
    </message>
    <message>
        <source>Mode</source>
        <translation>Mode</translation>
    </message>
    <message>
        <source>Rule</source>
        <translation>Rule</translation>
    </message>
    <message>
        <source>Global</source>
        <translation>Global</translation>
    </message>
    <message>
        <source>Direct</source>
        <translation>Direct</translation>
    </message>
    <message>
        <source>Node List</source>
        <translation>Node List</translation>
    </message>
    <message>
        <source>Membership</source>
        <translation>Membership</translation>
    </message>
    <message>
        <source>Free</source>
        <translation>Free</translation>
    </message>
    <message>
        <source>Start Failed</source>
        <translation>Start Failed</translation>
    </message>
    <message>
        <source>Checking Helper</source>
        <translation>Checking Helper</translation>
    </message>
    <message>
        <source>Helper is Ready</source>
        <translation>Helper is Ready</translation>
    </message>
    <message>
        <source>Profile loading</source>
        <translation>Profile loading</translation>
    </message>
    <message>
        <source>Your session has expired. Please log in again.</source>
        <translation>Your session has expired. Please log in again.</translation>
    </message>
    <message>
        <source>We’re diligently processing your request. Please wait…</source>
        <translation>We’re diligently processing your request. Please wait…</translation>
    </message>
    <message>
        <source>Disconnection</source>
        <translation>Disconnection</translation>
    </message>
    <message>
        <source>No Server</source>
        <translation>No Server</translation>
    </message>
    <message>
        <source>Region</source>
        <translation>Region</translation>
    </message>
    <message>
        <source>Your server list is empty, please refresh and try again...</source>
        <translation>Your server list is empty, please refresh and try again...</translation>
    </message>
    <message>
        <source>You are not a VIP yet, please recharge and try again...</source>
        <translation>You are not a VIP yet, please recharge and try again...</translation>
    </message>
    <message>
        <source>Node Selection Failed</source>
        <translation>Node Selection Failed</translation>
    </message>
    <message>
        <source>%@ could not be selected.</source>
        <translation>%@ could not be selected.</translation>
    </message>
    <message>
        <source>The Browser Could Not Be Opened</source>
        <translation>The Browser Could Not Be Opened</translation>
    </message>
    <message>
        <source>Copy this address into a browser:</source>
        <translation>Copy this address into a browser:</translation>
    </message>
</context>
</TS>
