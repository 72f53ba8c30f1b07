<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="hi" sourcelanguage="en">
<context>
    <name>Fernwick</name>
    <message>
        <source>General</source>
        <translation>सामान्य</translation>
    </message>
    <message>
        <source>Other</source>
        <translation>अन्य</translation>
    </message>
    <message>
        <source>Launch at login</source>
        <translation>लॉग इन करने पर शुरू करें</translation>
    </message>
    <message>
        <source>Check for Updates</source>
        <translation>अपडेट जाँचें</translation>
    </message>
    <message>
        <source>Cureent Version: %@</source>
        <translation>मौजूदा वर्शन: %@</translation>
    </message>
    <message>
        <source>Advanced Network</source>
        <translation>उन्नत नेटवर्क</translation>
    </message>
    <message>
        <source>Select Region</source>
        <translation>क्षेत्र चुनें</translation>
    </message>
    <message>
        <source>Confirm Region Change</source>
        <translation>क्षेत्र बदलने की पुष्टि करें</translation>
    </message>
    <message>
        <source>Are you sure you want to change the region from %@ to %@?</source>
        <translation>क्या आप वाकई क्षेत्र को %@ से बदलकर %@ करना चाहते हैं?</translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation>पुष्टि करें</translation>
    </message>
    <message>
        <source>Feedback</source>
        <translation>फ़ीडबैक</translation>
    </message>
    <message>
        <source>We value your feedback! Let us know what's on your mind or tell us if you've encountered any issues.</source>
        <translation>हम आपके फ़ीडबैक को महत्व देते हैं! हमें बताएँ कि आप क्या सोचते हैं, या अगर आपको कोई समस्या आई हो।</translation>
    </message>
    <message>
        <source>Describe the issue or share your suggestions...</source>
        <translation>समस्या बताएँ या अपने सुझाव साझा करें…</translation>
    </message>
    <message>
        <source>Submit</source>
        <translation>सबमिट करें</translation>
    </message>
    <message>
        <source>Submitting...</source>
        <translation>सबमिट हो रहा है…</translation>
    </message>
    <message>
        <source>Your request has been submitted.</source>
        <translation>आपका अनुरोध सबमिट हो गया है।</translation>
    </message>
    <message>
        <source>You'll receive an email with a status update within 48 hours.</source>
        <translation>48 घंटों के भीतर आपको स्थिति की जानकारी के साथ एक ईमेल मिलेगा।</translation>
    </message>
    <message>
        <source>Done</source>
        <translation>हो गया</translation>
    </message>
    <message>
        <source>Getting Started</source>
        <translation>शुरुआत करें</translation>
    </message>
    <message>
        <source>Frequently Asked Questions</source>
        <translation>अक्सर पूछे जाने वाले प्रश्न</translation>
    </message>
    <message>
        <source>Missing a Purchase</source>
        <translation>खरीदारी नहीं दिख रही</translation>
    </message>
    <message>
        <source>Cancel a Subscription</source>
        <translation>सब्सक्रिप्शन रद्द करें</translation>
    </message>
    <message>
        <source>Support</source>
        <translation>सहायता</translation>
    </message>
    <message>
        <source>Request a Refund</source>
        <translation>रिफ़ंड का अनुरोध करें</translation>
    </message>
    <message>
        <source>Contact Support</source>
        <translation>सहायता टीम से संपर्क करें</translation>
    </message>
    <message>
        <source>/ month</source>
        <translation>/ माह</translation>
    </message>
    <message>
        <source>Version</source>
        <translation>वर्शन</translation>
    </message>
    <message>
        <source>Open Source Credits</source>
        <translation>ओपन सोर्स आभार</translation>
    </message>
    <message>
        <source>Terms of Service</source>
        <translation>सेवा की शर्तें</translation>
    </message>
    <message>
        <source>Usage Policy</source>
        <translation>उपयोग नीति</translation>
    </message>
    <message>
        <source>Pronounced “FERN-wick”</source>
        <translation>उच्चारण: “फ़र्न-विक”</translation>
    </message>
    <message>
        <source>© Fernwick. All rights reserved.</source>
        <translation>© Fernwick. सर्वाधिकार सुरक्षित।</translation>
    </message>
    <message>
        <source>A VPN That's Always Secure, Stable, and Simple.</source>
        <translation>एक VPN जो हमेशा सुरक्षित, स्थिर और आसान है।</translation>
    </message>
    <message>
        <source>AI-Powered Intelligent Connection</source>
        <translation>AI से चलने वाला स्मार्ट कनेक्शन</translation>
    </message>
    <message>
        <source>Fernwick utilizes cutting-edge AI technology to automatically connect you to the fastest global network nodes. Experience seamless, ultra-smooth internet browsing without manual server selection.</source>
        <translation>Fernwick अत्याधुनिक AI तकनीक की मदद से आपको अपने-आप दुनिया के सबसे तेज़ नेटवर्क नोड से जोड़ता है। सर्वर खुद चुने बिना बेहद सहज और बिना रुकावट इंटरनेट ब्राउज़िंग का आनंद लें।</translation>
    </message>
    <message>
        <source>Advanced Security and Encryption</source>
        <translation>उन्नत सुरक्षा और एन्क्रिप्शन</translation>
    </message>
    <message>
        <source>Protect your online activities with industry-leading encryption standards, including AES-256-GCM, ChaCha20-Poly1305, TLS 1.3, and QUIC. Fernwick ensures your data is securely transmitted, safeguarding you from hackers, governments, and ISPs.</source>
        <translation>AES-&#x2060;256-&#x2060;GCM, ChaCha20-&#x2060;Poly1305, TLS&#xa0;1.3 और QUIC जैसे उद्योग के अग्रणी एन्क्रिप्शन मानकों से अपनी ऑनलाइन गतिविधियों को सुरक्षित रखें। Fernwick यह सुनिश्चित करता है कि आपका डेटा सुरक्षित रूप से भेजा जाए और आप हैकरों, सरकारों और इंटरनेट सेवा प्रदाताओं से सुरक्षित रहें।</translation>
    </message>
    <message>
        <source>Privacy-Centric Design</source>
        <translation>निजता को केंद्र में रखकर बना डिज़ाइन</translation>
    </message>
    <message>
        <source>Your privacy is our priority. Fernwick employs Mistvale technology, ensuring no data is ever written to hard drives. Additionally, we maintain a strict no-activity-logs policy, keeping your online actions completely anonymous.</source>
        <translation>आपकी निजता हमारी प्राथमिकता है। Fernwick Mistvale तकनीक का उपयोग करता है, जिससे कोई भी डेटा कभी हार्ड ड्राइव पर नहीं लिखा जाता। साथ ही, हम गतिविधि लॉग न रखने की सख़्त नीति का पालन करते हैं, ताकि आपकी ऑनलाइन गतिविधियाँ पूरी तरह गुमनाम रहें।</translation>
    </message>
    <message>
        <source>Extensive Global Coverage</source>
        <translation>दुनिया भर में व्यापक कवरेज</translation>
    </message>
    <message>
        <source>Fernwick offers a vast network of servers in over 20 countries, allowing you to appear virtually anywhere in the world. Even when you're in regions with strict internet controls, such as China, Fernwick enables you to bypass firewall restrictions and access your favorite websites and services seamlessly. Enjoy unrestricted access no matter where you are.</source>
        <translation>Fernwick 20 से ज़्यादा देशों में सर्वरों का विशाल नेटवर्क देता है, जिससे आप वर्चुअल रूप से दुनिया में लगभग कहीं भी मौजूद दिख सकते हैं। चीन जैसे कड़े इंटरनेट नियंत्रण वाले क्षेत्रों में भी Fernwick आपको फ़ायरवॉल की पाबंदियों से बचकर अपनी पसंदीदा वेबसाइटों और सेवाओं तक आसानी से पहुँचने देता है। आप कहीं भी हों, बिना रोक-टोक इंटरनेट का आनंद लें।</translation>
    </message>
    <message>
        <source>Reliable and High-Speed Infrastructure</source>
        <translation>भरोसेमंद और तेज़ इन्फ्रास्ट्रक्चर</translation>
    </message>
    <message>
        <source>Fernwick has deployed a vast network of ultra-high-speed servers worldwide, providing you with unlimited internet access. Enjoy uninterrupted streaming, gaming, and browsing with our stable and dependable connections.</source>
        <translation>Fernwick ने दुनिया भर में बेहद तेज़ सर्वरों का विशाल नेटवर्क तैनात किया है, जो आपको असीमित इंटरनेट एक्सेस देता है। हमारे स्थिर और भरोसेमंद कनेक्शन के साथ बिना रुकावट स्ट्रीमिंग, गेमिंग और ब्राउज़िंग का आनंद लें।</translation>
    </message>
    <message>
        <source>Secure Tunnel for Complete Protection</source>
        <translation>पूरी सुरक्षा के लिए सुरक्षित टनल</translation>
    </message>
    <message>
        <source>Fernwick creates a secure tunnel between your device and the internet, protecting you from snooping, interference, and censorship. Browse with confidence, knowing your connection is safe and private.</source>
        <translation>Fernwick आपके डिवाइस और इंटरनेट के बीच एक सुरक्षित टनल बनाता है, जो आपको जासूसी, दखलअंदाज़ी और सेंसरशिप से बचाता है। निश्चिंत होकर ब्राउज़ करें, क्योंकि आपका कनेक्शन सुरक्षित और निजी है।</translation>
    </message>
    <message>
        <source>User-Friendly and Simple Setup</source>
        <translation>आसान और सरल सेटअप</translation>
    </message>
    <message>
        <source>Connecting to Fernwick is effortless. With a user-friendly interface and one-click connection, you can secure your internet access without any complicated configurations. Perfect for both beginners and advanced users.</source>
        <translation>Fernwick से कनेक्ट करना बेहद आसान है। आसान इंटरफ़ेस और एक क्लिक में कनेक्शन के साथ, आप बिना किसी जटिल कॉन्फ़िगरेशन के अपने इंटरनेट एक्सेस को सुरक्षित कर सकते हैं। नए और अनुभवी, दोनों तरह के उपयोगकर्ताओं के लिए बिल्कुल सही।</translation>
    </message>
    <message>
        <source>We owe a heartfelt thanks to all of these incredible open source projects. Without their dedication and generosity, building this app just wouldn’t be possible. Their innovation and commitment to open collaboration inspire us, and we’re proud to stand on the shoulders of these giants.</source>
        <translation>हम इन सभी शानदार ओपन सोर्स प्रोजेक्ट्स का तहे दिल से धन्यवाद करते हैं। उनके समर्पण और उदारता के बिना यह ऐप बनाना संभव नहीं होता। उनका नवाचार और खुले सहयोग के प्रति उनकी प्रतिबद्धता हमें प्रेरित करती है, और हमें गर्व है कि हम इन दिग्गजों के कंधों पर खड़े हैं।</translation>
    </message>
    <message>
        <source>By tapping "Submit", some data including logs and crash data will be sent to Fernwick to fix problems and improve our services, subject to our %@.</source>
        <translation>"सबमिट करें" पर टैप करने से, समस्याओं को ठीक करने और हमारी सेवाओं को बेहतर बनाने के लिए लॉग और क्रैश डेटा सहित कुछ डेटा Fernwick को भेजा जाएगा, जो हमारी %@ के अधीन है।</translation>
    </message>
    <message>
        <source>The checkout page of this plan cannot be opened.</source>
        <translation>इस प्लान का चेकआउट पेज नहीं खोला जा सकता।</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>बंद करें</translation>
    </message>
</context>
</TS>
