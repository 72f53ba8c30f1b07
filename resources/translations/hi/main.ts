<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="hi" sourcelanguage="en">
<context>
    <name>Fernwick</name>
    <message>
        <source>Setting</source>
        <translation>सेटिंग्स</translation>
    </message>
    <message>
        <source>Account</source>
        <translation>खाता</translation>
    </message>
    <message>
        <source>Subscription</source>
        <translation>सब्सक्रिप्शन</translation>
    </message>
    <message>
        <source>How to use</source>
        <translation>इस्तेमाल कैसे करें</translation>
    </message>
    <message>
        <source>Submit Feedback</source>
        <translation>फ़ीडबैक भेजें</translation>
    </message>
    <message>
        <source>Terms of Use</source>
        <translation>उपयोग की शर्तें</translation>
    </message>
    <message>
        <source>Privacy Policy</source>
        <translation>गोपनीयता नीति</translation>
    </message>
    <message>
        <source>About Fernwick</source>
        <translation>Fernwick के बारे में</translation>
    </message>
    <message>
        <source>VPN</source>
        <translation>VPN</translation>
    </message>
    <message>
        <source>Mode</source>
        <translation>मोड</translation>
    </message>
    <message>
        <source>Rule</source>
        <translation>नियम</translation>
    </message>
    <message>
        <source>Global</source>
        <translation>ग्लोबल</translation>
    </message>
    <message>
        <source>Direct</source>
        <translation>डायरेक्ट</translation>
    </message>
    <message>
        <source>Node List</source>
        <translation>नोड सूची</translation>
    </message>
    <message>
        <source>Membership</source>
        <translation>सदस्यता</translation>
    </message>
    <message>
        <source>Free</source>
        <translation>मुफ़्त</translation>
    </message>
    <message>
        <source>Start Failed</source>
        <translation>शुरू नहीं हो सका</translation>
    </message>
    <message>
        <source>Checking Helper</source>
        <translation>हेल्पर जाँचा जा रहा है</translation>
    </message>
    <message>
        <source>Helper is Ready</source>
        <translation>हेल्पर तैयार है</translation>
    </message>
    <message>
        <source>Profile loading</source>
        <translation>प्रोफ़ाइल लोड हो रही है</translation>
    </message>
    <message>
        <source>Your session has expired. Please log in again.</source>
        <translation>आपका सेशन समाप्त हो गया है। कृपया फिर से लॉग इन करें।</translation>
    </message>
    <message>
        <source>We’re diligently processing your request. Please wait…</source>
        <translation>हम आपके अनुरोध पर पूरी लगन से काम कर रहे हैं। कृपया प्रतीक्षा करें…</translation>
    </message>
    <message>
        <source>Disconnection</source>
        <translation>डिस्कनेक्शन</translation>
    </message>
    <message>
        <source>No Server</source>
        <translation>कोई सर्वर नहीं</translation>
    </message>
    <message>
        <source>Region</source>
        <translation>क्षेत्र</translation>
    </message>
    <message>
        <source>Your server list is empty, please refresh and try again...</source>
        <translation>आपकी सर्वर सूची खाली है, कृपया रीफ़्रेश करके फिर से कोशिश करें…</translation>
    </message>
    <message>
        <source>You are not a VIP yet, please recharge and try again...</source>
        <translation>आप अभी VIP सदस्य नहीं हैं, कृपया रिचार्ज करके फिर से कोशिश करें…</translation>
    </message>
    <message>
        <source>Node Selection Failed</source>
        <translation>नोड का चयन विफल</translation>
    </message>
    <message>
        <source>%@ could not be selected.</source>
        <translation>%@ का चयन नहीं किया जा सका।</translation>
    </message>
    <message>
        <source>The Browser Could Not Be Opened</source>
        <translation>ब्राउज़र नहीं खोला जा सका</translation>
    </message>
    <message>
        <source>Copy this address into a browser:</source>
        <translation>यह पता किसी ब्राउज़र में कॉपी करें:</translation>
    </message>
</context>
</TS>
