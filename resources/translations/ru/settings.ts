<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru" sourcelanguage="en">
<context>
    <name>Fernwick</name>
    <message>
        <source>General</source>
        <translation>Основные</translation>
    </message>
    <message>
        <source>Other</source>
        <translation>Другое</translation>
    </message>
    <message>
        <source>Launch at login</source>
        <translation>Запускать при входе в систему</translation>
    </message>
    <message>
        <source>Check for Updates</source>
        <translation>Проверить обновления</translation>
    </message>
    <message>
        <source>Cureent Version: %@</source>
        <translation>Текущая версия: %@</translation>
    </message>
    <message>
        <source>Advanced Network</source>
        <translation>Расширенные настройки сети</translation>
    </message>
    <message>
        <source>Select Region</source>
        <translation>Выбор региона</translation>
    </message>
    <message>
        <source>Confirm Region Change</source>
        <translation>Подтвердите смену региона</translation>
    </message>
    <message>
        <source>Are you sure you want to change the region from %@ to %@?</source>
        <translation>Вы действительно хотите сменить регион с %@ на %@?</translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation>Подтвердить</translation>
    </message>
    <message>
        <source>Feedback</source>
        <translation>Отзыв</translation>
    </message>
    <message>
        <source>We value your feedback! Let us know what's on your mind or tell us if you've encountered any issues.</source>
        <translation>Нам важно ваше мнение! Расскажите, что вы думаете, или сообщите о возникших проблемах.</translation>
    </message>
    <message>
        <source>Describe the issue or share your suggestions...</source>
        <translation>Опишите проблему или поделитесь предложениями…</translation>
    </message>
    <message>
        <source>Submit</source>
        <translation>Отправить</translation>
    </message>
    <message>
        <source>Submitting...</source>
        <translation>Отправка…</translation>
    </message>
    <message>
        <source>Your request has been submitted.</source>
        <translation>Ваш запрос отправлен.</translation>
    </message>
    <message>
        <source>You'll receive an email with a status update within 48 hours.</source>
        <translation>В течение 48 часов вы получите письмо с информацией о статусе запроса.</translation>
    </message>
    <message>
        <source>Done</source>
        <translation>Готово</translation>
    </message>
    <message>
        <source>Getting Started</source>
        <translation>Начало работы</translation>
    </message>
    <message>
        <source>Frequently Asked Questions</source>
        <translation>Часто задаваемые вопросы</translation>
    </message>
    <message>
        <source>Missing a Purchase</source>
        <translation>Покупка не отображается</translation>
    </message>
    <message>
        <source>Cancel a Subscription</source>
        <translation>Отменить подписку</translation>
    </message>
    <message>
        <source>Support</source>
        <translation>Поддержка</translation>
    </message>
    <message>
        <source>Request a Refund</source>
        <translation>Запросить возврат средств</translation>
    </message>
    <message>
        <source>Contact Support</source>
        <translation>Связаться с поддержкой</translation>
    </message>
    <message>
        <source>/ month</source>
        <translation>/ мес.</translation>
    </message>
    <message>
        <source>Version</source>
        <translation>Версия</translation>
    </message>
    <message>
        <source>Open Source Credits</source>
        <translation>Благодарности проектам с открытым кодом</translation>
    </message>
    <message>
        <source>Terms of Service</source>
        <translation>Условия обслуживания</translation>
    </message>
    <message>
        <source>Usage Policy</source>
        <translation>Правила использования</translation>
    </message>
    <message>
        <source>Pronounced “FERN-wick”</source>
        <translation>Произносится «Фёрн-уик»</translation>
    </message>
    <message>
        <source>© Fernwick. All rights reserved.</source>
        <translation>© Fernwick. Все права защищены.</translation>
    </message>
    <message>
        <source>A VPN That's Always Secure, Stable, and Simple.</source>
        <translation>VPN, который всегда надёжен, стабилен и прост.</translation>
    </message>
    <message>
        <source>AI-Powered Intelligent Connection</source>
        <translation>Умное подключение на основе ИИ</translation>
    </message>
    <message>
        <source>Fernwick utilizes cutting-edge AI technology to automatically connect you to the fastest global network nodes. Experience seamless, ultra-smooth internet browsing without manual server selection.</source>
        <translation>Fernwick использует передовые технологии ИИ, чтобы автоматически подключать вас к самым быстрым узлам глобальной сети. Пользуйтесь интернетом без задержек и перебоев — выбирать сервер вручную не нужно.</translation>
    </message>
    <message>
        <source>Advanced Security and Encryption</source>
        <translation>Передовая защита и шифрование</translation>
    </message>
    <message>
        <source>Protect your online activities with industry-leading encryption standards, including AES-256-GCM, ChaCha20-Poly1305, TLS 1.3, and QUIC. Fernwick ensures your data is securely transmitted, safeguarding you from hackers, governments, and ISPs.</source>
        <translation>Защитите свою активность в интернете с помощью ведущих стандартов шифрования, включая AES-&#x2060;256-&#x2060;GCM, ChaCha20-&#x2060;Poly1305, TLS&#xa0;1.3 и QUIC. Fernwick обеспечивает безопасную передачу данных и защищает вас от хакеров, государственных структур и интернет-провайдеров.</translation>
    </message>
    <message>
        <source>Privacy-Centric Design</source>
        <translation>Конфиденциальность в основе всего</translation>
    </message>
    <message>
        <source>Your privacy is our priority. Fernwick employs Mistvale technology, ensuring no data is ever written to hard drives. Additionally, we maintain a strict no-activity-logs policy, keeping your online actions completely anonymous.</source>
        <translation>Ваша конфиденциальность — наш приоритет. Fernwick использует технологию Mistvale, благодаря которой никакие данные никогда не записываются на жёсткие диски. Кроме того, мы строго соблюдаем политику отказа от журналов активности, поэтому ваши действия в сети остаются полностью анонимными.</translation>
    </message>
    <message>
        <source>Extensive Global Coverage</source>
        <translation>Обширное глобальное покрытие</translation>
    </message>
    <message>
        <source>Fernwick offers a vast network of servers in over 20 countries, allowing you to appear virtually anywhere in the world. Even when you're in regions with strict internet controls, such as China, Fernwick enables you to bypass firewall restrictions and access your favorite websites and services seamlessly. Enjoy unrestricted access no matter where you are.</source>
        <translation>Fernwick предлагает обширную сеть серверов более чем в 20 странах, позволяя вам виртуально находиться практически в любой точке мира. Даже в регионах со строгим контролем интернета, например в Китае, Fernwick помогает обходить ограничения файрволов и беспрепятственно пользоваться любимыми сайтами и сервисами. Наслаждайтесь свободным доступом, где бы вы ни находились.</translation>
    </message>
    <message>
        <source>Reliable and High-Speed Infrastructure</source>
        <translation>Надёжная высокоскоростная инфраструктура</translation>
    </message>
    <message>
        <source>Fernwick has deployed a vast network of ultra-high-speed servers worldwide, providing you with unlimited internet access. Enjoy uninterrupted streaming, gaming, and browsing with our stable and dependable connections.</source>
        <translation>Fernwick развернул по всему миру обширную сеть сверхскоростных серверов, обеспечивая вам неограниченный доступ в интернет. Смотрите видео, играйте и просматривайте сайты без перебоев благодаря нашим стабильным и надёжным подключениям.</translation>
    </message>
    <message>
        <source>Secure Tunnel for Complete Protection</source>
        <translation>Защищённый туннель для полной безопасности</translation>
    </message>
    <message>
        <source>Fernwick creates a secure tunnel between your device and the internet, protecting you from snooping, interference, and censorship. Browse with confidence, knowing your connection is safe and private.</source>
        <translation>Fernwick создаёт защищённый туннель между вашим устройством и интернетом, защищая вас от слежки, вмешательства и цензуры. Пользуйтесь интернетом уверенно: ваше подключение безопасно и конфиденциально.</translation>
    </message>
    <message>
        <source>User-Friendly and Simple Setup</source>
        <translation>Простая и удобная настройка</translation>
    </message>
    <message>
        <source>Connecting to Fernwick is effortless. With a user-friendly interface and one-click connection, you can secure your internet access without any complicated configurations. Perfect for both beginners and advanced users.</source>
        <translation>Подключиться к Fernwick очень просто. Благодаря удобному интерфейсу и подключению в один клик вы защитите доступ в интернет без сложных настроек. Идеально подходит как новичкам, так и опытным пользователям.</translation>
    </message>
    <message>
        <source>We owe a heartfelt thanks to all of these incredible open source projects. Without their dedication and generosity, building this app just wouldn’t be possible. Their innovation and commitment to open collaboration inspire us, and we’re proud to stand on the shoulders of these giants.</source>
        <translation>Мы искренне благодарим все эти замечательные проекты с открытым исходным кодом. Без их самоотверженности и щедрости создать это приложение было бы просто невозможно. Их новаторство и приверженность открытому сотрудничеству вдохновляют нас, и мы гордимся тем, что стоим на плечах этих гигантов.</translation>
    </message>
    <message>
        <source>By tapping "Submit", some data including logs and crash data will be sent to Fernwick to fix problems and improve our services, subject to our %@.</source>
        <translation>Нажимая «Отправить», вы передаёте Fernwick некоторые данные, включая журналы и отчёты о сбоях, чтобы мы могли устранять проблемы и улучшать наши услуги. На эти данные распространяется %@.</translation>
    </message>
    <message>
        <source>The checkout page of this plan cannot be opened.</source>
        <translation>Не удаётся открыть страницу оплаты этого тарифа.</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Закрыть</translation>
    </message>
</context>
</TS>
