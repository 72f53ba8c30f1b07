<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ar" sourcelanguage="en">
<context>
    <name>Fernwick</name>
    <message>
        <source>General</source>
        <translation>عام</translation>
    </message>
    <message>
        <source>Other</source>
        <translation>أخرى</translation>
    </message>
    <message>
        <source>Launch at login</source>
        <translation>التشغيل عند تسجيل الدخول</translation>
    </message>
    <message>
        <source>Check for Updates</source>
        <translation>التحقق من وجود تحديثات</translation>
    </message>
    <message>
        <source>Cureent Version: %@</source>
        <translation>الإصدار الحالي: %@</translation>
    </message>
    <message>
        <source>Advanced Network</source>
        <translation>إعدادات الشبكة المتقدمة</translation>
    </message>
    <message>
        <source>Select Region</source>
        <translation>اختيار المنطقة</translation>
    </message>
    <message>
        <source>Confirm Region Change</source>
        <translation>تأكيد تغيير المنطقة</translation>
    </message>
    <message>
        <source>Are you sure you want to change the region from %@ to %@?</source>
        <translation>هل أنت متأكد من أنك تريد تغيير المنطقة من %@ إلى %@؟</translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation>تأكيد</translation>
    </message>
    <message>
        <source>Feedback</source>
        <translation>الملاحظات</translation>
    </message>
    <message>
        <source>We value your feedback! Let us know what's on your mind or tell us if you've encountered any issues.</source>
        <translation>نحن نقدّر ملاحظاتك! أخبرنا بما يدور في ذهنك أو بأي مشكلة واجهتها.</translation>
    </message>
    <message>
        <source>Describe the issue or share your suggestions...</source>
        <translation>صِف المشكلة أو شاركنا اقتراحاتك…</translation>
    </message>
    <message>
        <source>Submit</source>
        <translation>إرسال</translation>
    </message>
    <message>
        <source>Submitting...</source>
        <translation>جارٍ الإرسال…</translation>
    </message>
    <message>
        <source>Your request has been submitted.</source>
        <translation>تم إرسال طلبك.</translation>
    </message>
    <message>
        <source>You'll receive an email with a status update within 48 hours.</source>
        <translation>ستتلقى رسالة بريد إلكتروني بآخر المستجدات خلال 48 ساعة.</translation>
    </message>
    <message>
        <source>Done</source>
        <translation>تم</translation>
    </message>
    <message>
        <source>Getting Started</source>
        <translation>البدء</translation>
    </message>
    <message>
        <source>Frequently Asked Questions</source>
        <translation>الأسئلة الشائعة</translation>
    </message>
    <message>
        <source>Missing a Purchase</source>
        <translation>عملية شراء مفقودة</translation>
    </message>
    <message>
        <source>Cancel a Subscription</source>
        <translation>إلغاء الاشتراك</translation>
    </message>
    <message>
        <source>Support</source>
        <translation>الدعم</translation>
    </message>
    <message>
        <source>Request a Refund</source>
        <translation>طلب استرداد المبلغ</translation>
    </message>
    <message>
        <source>Contact Support</source>
        <translation>التواصل مع الدعم</translation>
    </message>
    <message>
        <source>/ month</source>
        <translation>/ شهر</translation>
    </message>
    <message>
        <source>Version</source>
        <translation>الإصدار</translation>
    </message>
    <message>
        <source>Open Source Credits</source>
        <translation>شكر للمشاريع مفتوحة المصدر</translation>
    </message>
    <message>
        <source>Terms of Service</source>
        <translation>شروط الخدمة</translation>
    </message>
    <message>
        <source>Usage Policy</source>
        <translation>سياسة الاستخدام</translation>
    </message>
    <message>
        <source>Pronounced “FERN-wick”</source>
        <translation>يُنطق «فيرن-ويك»</translation>
    </message>
    <message>
        <source>© Fernwick. All rights reserved.</source>
        <translation>© Fernwick. جميع الحقوق محفوظة.</translation>
    </message>
    <message>
        <source>A VPN That's Always Secure, Stable, and Simple.</source>
        <translation>شبكة VPN آمنة ومستقرة وبسيطة دائمًا.</translation>
    </message>
    <message>
        <source>AI-Powered Intelligent Connection</source>
        <translation>اتصال ذكي مدعوم بالذكاء الاصطناعي</translation>
    </message>
    <message>
        <source>Fernwick utilizes cutting-edge AI technology to automatically connect you to the fastest global network nodes. Experience seamless, ultra-smooth internet browsing without manual server selection.</source>
        <translation>يستخدم Fernwick أحدث تقنيات الذكاء الاصطناعي ليصلك تلقائيًا بأسرع عُقد الشبكة حول العالم. استمتع بتصفح سلس للغاية دون انقطاع ودون الحاجة إلى اختيار الخادم يدويًا.</translation>
    </message>
    <message>
        <source>Advanced Security and Encryption</source>
        <translation>أمان وتشفير متقدمان</translation>
    </message>
    <message>
        <source>Protect your online activities with industry-leading encryption standards, including AES-256-GCM, ChaCha20-Poly1305, TLS 1.3, and QUIC. Fernwick ensures your data is securely transmitted, safeguarding you from hackers, governments, and ISPs.</source>
        <translation>احمِ نشاطك على الإنترنت بمعايير تشفير رائدة في المجال، منها AES-&#x2060;256-&#x2060;GCM وChaCha20-&#x2060;Poly1305 وTLS&#xa0;1.3 وQUIC. يضمن Fernwick نقل بياناتك بأمان، ليحميك من المخترقين والحكومات ومزودي خدمة الإنترنت.</translation>
    </message>
    <message>
        <source>Privacy-Centric Design</source>
        <translation>تصميم يضع الخصوصية أولًا</translation>
    </message>
    <message>
        <source>Your privacy is our priority. Fernwick employs Mistvale technology, ensuring no data is ever written to hard drives. Additionally, we maintain a strict no-activity-logs policy, keeping your online actions completely anonymous.</source>
        <translation>خصوصيتك أولويتنا. يعتمد Fernwick تقنية Mistvale التي تضمن عدم كتابة أي بيانات على الأقراص الصلبة مطلقًا. كما نلتزم بسياسة صارمة بعدم الاحتفاظ بسجلات النشاط، لتبقى أنشطتك على الإنترنت مجهولة الهوية تمامًا.</translation>
    </message>
    <message>
        <source>Extensive Global Coverage</source>
        <translation>تغطية عالمية واسعة</translation>
    </message>
    <message>
        <source>Fernwick offers a vast network of servers in over 20 countries, allowing you to appear virtually anywhere in the world. Even when you're in regions with strict internet controls, such as China, Fernwick enables you to bypass firewall restrictions and access your favorite websites and services seamlessly. Enjoy unrestricted access no matter where you are.</source>
        <translation>يوفّر Fernwick شبكة واسعة من الخوادم في أكثر من 20 دولة، ما يتيح لك الظهور افتراضيًا من أي مكان في العالم تقريبًا. وحتى عندما تكون في مناطق تفرض رقابة صارمة على الإنترنت مثل الصين، يمكّنك Fernwick من تجاوز قيود جدار الحماية والوصول إلى مواقعك وخدماتك المفضلة بسلاسة. استمتع بوصول غير مقيّد أينما كنت.</translation>
    </message>
    <message>
        <source>Reliable and High-Speed Infrastructure</source>
        <translation>بنية تحتية موثوقة وعالية السرعة</translation>
    </message>
    <message>
        <source>Fernwick has deployed a vast network of ultra-high-speed servers worldwide, providing you with unlimited internet access. Enjoy uninterrupted streaming, gaming, and browsing with our stable and dependable connections.</source>
        <translation>نشر Fernwick شبكة واسعة من الخوادم فائقة السرعة حول العالم، ليوفّر لك وصولًا غير محدود إلى الإنترنت. استمتع بالبث والألعاب والتصفح دون انقطاع بفضل اتصالاتنا المستقرة والموثوقة.</translation>
    </message>
    <message>
        <source>Secure Tunnel for Complete Protection</source>
        <translation>نفق آمن لحماية كاملة</translation>
    </message>
    <message>
        <source>Fernwick creates a secure tunnel between your device and the internet, protecting you from snooping, interference, and censorship. Browse with confidence, knowing your connection is safe and private.</source>
        <translation>ينشئ Fernwick نفقًا آمنًا بين جهازك والإنترنت ليحميك من التجسس والتدخل والرقابة. تصفّح بثقة وأنت مطمئن إلى أن اتصالك آمن وخاص.</translation>
    </message>
    <message>
        <source>User-Friendly and Simple Setup</source>
        <translation>إعداد بسيط وسهل الاستخدام</translation>
    </message>
    <message>
        <source>Connecting to Fernwick is effortless. With a user-friendly interface and one-click connection, you can secure your internet access without any complicated configurations. Perfect for both beginners and advanced users.</source>
        <translation>الاتصال بـ Fernwick سهل للغاية. بفضل الواجهة السهلة والاتصال بنقرة واحدة، يمكنك تأمين وصولك إلى الإنترنت دون أي إعدادات معقدة. مثالي للمبتدئين والمستخدمين المتقدمين على حد سواء.</translation>
    </message>
    <message>
        <source>We owe a heartfelt thanks to all of these incredible open source projects. Without their dedication and generosity, building this app just wouldn’t be possible. Their innovation and commitment to open collaboration inspire us, and we’re proud to stand on the shoulders of these giants.</source>
        <translation>نتوجه بخالص الشكر إلى جميع هذه المشاريع الرائعة مفتوحة المصدر. فلولا تفانيها وكرمها لما أمكن بناء هذا التطبيق. إن ابتكارها والتزامها بالتعاون المفتوح يلهماننا، ونحن فخورون بأن نقف على أكتاف هؤلاء العمالقة.</translation>
    </message>
    <message>
        <source>By tapping "Submit", some data including logs and crash data will be sent to Fernwick to fix problems and improve our services, subject to our %@.</source>
        <translation>بالنقر على «إرسال»، سيتم إرسال بعض البيانات، بما فيها السجلات وبيانات الأعطال، إلى Fernwick لإصلاح المشكلات وتحسين خدماتنا، ويخضع ذلك إلى %@ لدينا.</translation>
    </message>
    <message>
        <source>The checkout page of this plan cannot be opened.</source>
        <translation>تعذّر فتح صفحة الدفع لهذه الخطة.</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>إغلاق</translation>
    </message>
</context>
</TS>
