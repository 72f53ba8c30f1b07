<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="hi" sourcelanguage="en">
<context>
    <name>Fernwick</name>
    <message>
        <source>OK</source>
        <translation>ठीक है</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>रद्द करें</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>बंद करें</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>त्रुटि</translation>
    </message>
    <message>
        <source>Server Error</source>
        <translation>सर्वर त्रुटि</translation>
    </message>
    <message>
        <source>Success</source>
        <translation>सफल</translation>
    </message>
    <message>
        <source>Failed</source>
        <translation>विफल</translation>
    </message>
    <message>
        <source>Fernwick</source>
        <translation>Fernwick</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>सेटिंग्स</translation>
    </message>
    <message>
        <source>Sign in</source>
        <translation>साइन इन करें</translation>
    </message>
    <message>
        <source>Update</source>
        <translation>अपडेट करें</translation>
    </message>
    <message>
        <source>New version available: %@</source>
        <translation>नया वर्शन उपलब्ध है: %@</translation>
    </message>
    <message>
        <source>Loading...</source>
        <translation>लोड हो रहा है…</translation>
    </message>
    <message>
        <source>Color Scheme</source>
        <translation>थीम</translation>
    </message>
    <message>
        <source>App Language</source>
        <translation>ऐप की भाषा</translation>
    </message>
    <message>
        <source>System</source>
        <translation>सिस्टम के अनुसार</translation>
    </message>
    <message>
        <source>Light</source>
        <translation>लाइट</translation>
    </message>
    <message>
        <source>Dark</source>
        <translation>डार्क</translation>
    </message>
    <message>
        <source>Auto</source>
        <translation>ऑटो</translation>
    </message>
    <message>
        <source>Disconnected</source>
        <translation>कनेक्ट नहीं है</translation>
    </message>
    <message>
        <source>Connecting</source>
        <translation>कनेक्ट हो रहा है</translation>
    </message>
    <message>
        <source>Connected</source>
        <translation>कनेक्ट है</translation>
    </message>
    <message>
        <source>Connection failed</source>
        <translation>कनेक्शन विफल</translation>
    </message>
    <message>
        <source>Config file have been changed</source>
        <translation>कॉन्फ़िगरेशन फ़ाइल बदल गई है</translation>
    </message>
    <message>
        <source>Tap to reload config</source>
        <translation>कॉन्फ़िगरेशन फिर से लोड करने के लिए क्लिक करें</translation>
    </message>
    <message>
        <source>Benchmark</source>
        <translation>स्पीड टेस्ट</translation>
    </message>
    <message>
        <source>Benchmark has begun, please wait.</source>
        <translation>स्पीड टेस्ट शुरू हो गया है, कृपया प्रतीक्षा करें।</translation>
    </message>
    <message>
        <source>Benchmark is processing, please wait.</source>
        <translation>स्पीड टेस्ट चल रहा है, कृपया प्रतीक्षा करें।</translation>
    </message>
    <message>
        <source>Benchmark Finished!</source>
        <translation>स्पीड टेस्ट पूरा हुआ!</translation>
    </message>
    <message>
        <source>System Proxy Changed</source>
        <translation>सिस्टम प्रॉक्सी बदल गई है</translation>
    </message>
    <message>
        <source>Proxy settings are changed by another process. Fernwick is no longer the default system proxy.</source>
        <translation>किसी अन्य प्रोसेस ने प्रॉक्सी सेटिंग बदल दी है। Fernwick अब डिफ़ॉल्ट सिस्टम प्रॉक्सी नहीं है।</translation>
    </message>
    <message>
        <source>Remote Config Update</source>
        <translation>रिमोट कॉन्फ़िगरेशन अपडेट</translation>
    </message>
    <message>
        <source>Succeed!</source>
        <translation>सफल रहा!</translation>
    </message>
    <message>
        <source>Remote Config Update Fail</source>
        <translation>रिमोट कॉन्फ़िगरेशन अपडेट विफल रहा</translation>
    </message>
    <message>
        <source>Download fail</source>
        <translation>डाउनलोड विफल रहा</translation>
    </message>
    <message>
        <source>Remote Config Format Error</source>
        <translation>रिमोट कॉन्फ़िगरेशन के फ़ॉर्मैट में त्रुटि</translation>
    </message>
    <message>
        <source>Updating GEO Databases...</source>
        <translation>GEO डेटाबेस अपडेट हो रहे हैं…</translation>
    </message>
    <message>
        <source>Good luck to you  🙃</source>
        <translation>शुभकामनाएँ 🙃</translation>
    </message>
    <message>
        <source>Update GEO Databases Finished.</source>
        <translation>GEO डेटाबेस का अपडेट पूरा हुआ।</translation>
    </message>
    <message>
        <source>Update GEO Databases Failed.</source>
        <translation>GEO डेटाबेस अपडेट नहीं हो सके।</translation>
    </message>
    <message>
        <source>Flush fake-ip cache</source>
        <translation>Fake-IP कैश साफ़ करें</translation>
    </message>
    <message>
        <source>Fail on launch protect</source>
        <translation>लॉन्च सुरक्षा सक्रिय हुई</translation>
    </message>
    <message>
        <source>You origin Config has been renamed</source>
        <translation>आपकी मूल कॉन्फ़िगरेशन फ़ाइल का नाम बदल दिया गया है</translation>
    </message>
    <message>
        <source>Start Fernwick Fail!</source>
        <translation>Fernwick शुरू नहीं हो सका!</translation>
    </message>
    <message>
        <source>Config loading Fail!</source>
        <translation>कॉन्फ़िगरेशन लोड नहीं हो सका!</translation>
    </message>
    <message>
        <source>Can't find config.</source>
        <translation>कॉन्फ़िगरेशन फ़ाइल नहीं मिली।</translation>
    </message>
    <message>
        <source>Can't find remote config.</source>
        <translation>रिमोट कॉन्फ़िगरेशन नहीं मिला।</translation>
    </message>
    <message>
        <source>Can't connect to helper.</source>
        <translation>हेल्पर टूल से कनेक्ट नहीं हो सका।</translation>
    </message>
    <message>
        <source>Unknown Error.</source>
        <translation>अज्ञात त्रुटि।</translation>
    </message>
    <message>
        <source>Fernwick Start Error!</source>
        <translation>Fernwick शुरू करने में त्रुटि!</translation>
    </message>
    <message>
        <source>Ports Open Fail, Please try to restart Fernwick</source>
        <translation>पोर्ट नहीं खुल सके, कृपया Fernwick को फिर से शुरू करके देखें</translation>
    </message>
    <message>
        <source>fail to create ~/.config/fernwick folder. Please check privileges or manually create folder and restart Fernwick.</source>
        <translation>~/.config/fernwick फ़ोल्डर नहीं बनाया जा सका। कृपया अनुमतियाँ जाँचें या फ़ोल्डर स्वयं बनाकर Fernwick को फिर से शुरू करें।</translation>
    </message>
    <message>
        <source>Fernwick needs to install/update a helper tool with administrator privileges, otherwise Fernwick won't be able to configure system proxy.</source>
        <translation>Fernwick को एडमिनिस्ट्रेटर अधिकारों के साथ एक हेल्पर टूल इंस्टॉल या अपडेट करना होगा, अन्यथा Fernwick सिस्टम प्रॉक्सी कॉन्फ़िगर नहीं कर पाएगा।</translation>
    </message>
    <message>
        <source>Legacy Install</source>
        <translation>पुराने तरीके से इंस्टॉल करें</translation>
    </message>
    <message>
        <source>Fernwick use a daemon helper to setup your system proxy. Please enable Fernwick in the Login Items under the Allow in the Background section and relaunch the app</source>
        <translation>Fernwick आपकी सिस्टम प्रॉक्सी सेट करने के लिए बैकग्राउंड हेल्पर का उपयोग करता है। कृपया लॉगिन आइटम में “बैकग्राउंड में अनुमति दें” सेक्शन के अंतर्गत Fernwick को चालू करें और ऐप को फिर से शुरू करें</translation>
    </message>
    <message>
        <source>If you can not find Fernwick in the settings, you can try reset daemon</source>
        <translation>अगर सेटिंग में Fernwick नहीं मिल रहा है, तो डेमन रीसेट करके देखें</translation>
    </message>
    <message>
        <source>Open System Login Item Setting</source>
        <translation>सिस्टम की लॉगिन आइटम सेटिंग खोलें</translation>
    </message>
    <message>
        <source>Reset Daemon</source>
        <translation>डेमन रीसेट करें</translation>
    </message>
    <message>
        <source>Please enable the location service for Vireon to detect your current WiFi network's SSID name and provide the auto-suspend services.</source>
        <translation>कृपया Fernwick के लिए लोकेशन सेवा चालू करें, ताकि यह आपके मौजूदा Wi-Fi नेटवर्क का SSID नाम पहचान सके और अपने-आप रुकने की सुविधा दे सके।</translation>
    </message>
    <message>
        <source>Proxy</source>
        <translation>प्रॉक्सी</translation>
    </message>
    <message>
        <source>Tun Mode</source>
        <translation>TUN मोड</translation>
    </message>
    <message>
        <source>System Proxy</source>
        <translation>सिस्टम प्रॉक्सी</translation>
    </message>
    <message>
        <source>Copy Shell Command</source>
        <translation>शेल कमांड कॉपी करें</translation>
    </message>
    <message>
        <source>Copy Shell Command (External)</source>
        <translation>शेल कमांड कॉपी करें (बाहरी)</translation>
    </message>
    <message>
        <source>Direct Mode</source>
        <translation>डायरेक्ट मोड</translation>
    </message>
    <message>
        <source>Rule Mode</source>
        <translation>नियम मोड</translation>
    </message>
    <message>
        <source>Global Mode</source>
        <translation>ग्लोबल मोड</translation>
    </message>
    <message>
        <source>Open Menu</source>
        <translation>मेनू खोलें</translation>
    </message>
    <message>
        <source>Open Log</source>
        <translation>लॉग खोलें</translation>
    </message>
    <message>
        <source>Open Dashboard</source>
        <translation>डैशबोर्ड खोलें</translation>
    </message>
    <message>
        <source>Open Connection Details</source>
        <translation>कनेक्शन विवरण खोलें</translation>
    </message>
    <message>
        <source>Press Shortcut</source>
        <translation>शॉर्टकट दबाएँ</translation>
    </message>
    <message>
        <source>Record Shortcut</source>
        <translation>शॉर्टकट रिकॉर्ड करें</translation>
    </message>
    <message>
        <source>Configuration backups in:</source>
        <translation>कॉन्फ़िगरेशन बैकअप यहाँ हैं:</translation>
    </message>
    <message>
        <source>Settings could not be read</source>
        <translation>सेटिंग्स पढ़ी नहीं जा सकीं</translation>
    </message>
    <message>
        <source>Settings kept as:</source>
        <translation>सेटिंग्स इस नाम से सहेजी गईं:</translation>
    </message>
    <message>
        <source>Your settings file was damaged and has been kept as:</source>
        <translation>आपकी सेटिंग्स फ़ाइल खराब हो गई थी और इस नाम से सहेजी गई है:</translation>
    </message>
    <message>
        <source>Fernwick Helper Stopped</source>
        <translation>Fernwick हेल्पर रुक गया</translation>
    </message>
    <message>
        <source>The system proxy still points at Fernwick and cannot be changed until the helper runs again. Fernwick connects again as soon as it is back.</source>
        <translation>सिस्टम प्रॉक्सी अब भी Fernwick की ओर इशारा करता है और हेल्पर के फिर से चलने तक इसे बदला नहीं जा सकता। हेल्पर के लौटते ही Fernwick फिर से जुड़ जाएगा।</translation>
    </message>
    <message>
        <source>Fernwick Core Keeps Stopping</source>
        <translation>Fernwick कोर बार-बार रुक रहा है</translation>
    </message>
    <message>
        <source>Fernwick Core has ended several times in a row. It is started again less and less often; its crash logs are in the logs folder of the configuration folder.</source>
        <translation>Fernwick कोर लगातार कई बार बंद हो चुका है। इसे हर बार पहले से देर से फिर शुरू किया जाता है; इसके क्रैश लॉग कॉन्फ़िगरेशन फ़ोल्डर के logs फ़ोल्डर में हैं।</translation>
    </message>
    <message>
        <source>TUN Is Off</source>
        <translation>TUN बंद है</translation>
    </message>
    <message>
        <source>Fernwick Core keeps the network rights TUN needs until it is started again. Disconnect and connect to drop them.</source>
        <translation>Fernwick कोर के पास TUN के लिए ज़रूरी नेटवर्क अधिकार तब तक रहते हैं जब तक उसे फिर से शुरू न किया जाए। उन्हें हटाने के लिए डिस्कनेक्ट करके फिर कनेक्ट करें।</translation>
    </message>
    <message>
        <source>The request could not be read.</source>
        <translation>अनुरोध पढ़ा नहीं जा सका।</translation>
    </message>
    <message>
        <source>This session has ended. Please sign in again.</source>
        <translation>यह सत्र समाप्त हो गया है। कृपया फिर से साइन इन करें।</translation>
    </message>
    <message>
        <source>Enter a valid email address and a password of 6 characters or more.</source>
        <translation>एक मान्य ईमेल पता और कम से कम 6 वर्णों का पासवर्ड दर्ज करें।</translation>
    </message>
    <message>
        <source>An account with this email address exists already.</source>
        <translation>इस ईमेल पते वाला खाता पहले से मौजूद है।</translation>
    </message>
    <message>
        <source>The email address or the password is not right.</source>
        <translation>ईमेल पता या पासवर्ड सही नहीं है।</translation>
    </message>
    <message>
        <source>Apple could not confirm this sign-in.</source>
        <translation>Apple इस साइन-इन की पुष्टि नहीं कर सका।</translation>
    </message>
    <message>
        <source>This region is not offered.</source>
        <translation>यह क्षेत्र उपलब्ध नहीं है।</translation>
    </message>
    <message>
        <source>The password is not right.</source>
        <translation>पासवर्ड सही नहीं है।</translation>
    </message>
    <message>
        <source>The new password needs 6 characters or more.</source>
        <translation>नए पासवर्ड में कम से कम 6 वर्ण होने चाहिए।</translation>
    </message>
    <message>
        <source>No account uses this email address.</source>
        <translation>कोई भी खाता इस ईमेल पते का उपयोग नहीं करता।</translation>
    </message>
    <message>
        <source>This verification code is not right.</source>
        <translation>यह सत्यापन कोड सही नहीं है।</translation>
    </message>
    <message>
        <source>The account has been deleted.</source>
        <translation>खाता हटा दिया गया है।</translation>
    </message>
    <message>
        <source>This Apple ID does not belong to the account.</source>
        <translation>यह Apple ID इस खाते की नहीं है।</translation>
    </message>
    <message>
        <source>This account has an email address already.</source>
        <translation>इस खाते में पहले से एक ईमेल पता है।</translation>
    </message>
    <message>
        <source>Write a message before you send it.</source>
        <translation>भेजने से पहले एक संदेश लिखें।</translation>
    </message>
</context>
</TS>
