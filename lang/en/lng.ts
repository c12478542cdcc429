<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_GB" sourcelanguage="ru_RU">
<context>
    <name>krv</name>
    <message>
        <source>                Действие</source>
        <translation>                Action</translation>
    </message>
    <message>
        <source>  Доп. параметр</source>
        <translation>  Extra parameter</translation>
    </message>
    <message>
        <source> GSM модем </source>
        <translation> GSM modem </translation>
    </message>
    <message>
        <source> Аккумулятор </source>
        <translation> Backup battery </translation>
    </message>
    <message>
        <source> Активный уровень входа </source>
        <translation> Active input level </translation>
    </message>
    <message>
        <source> Безопасность </source>
        <translation> Security </translation>
    </message>
    <message>
        <source> Включение устройства </source>
        <translation> Device power-up </translation>
    </message>
    <message>
        <source> Воздействие на реле / выходы </source>
        <translation> Action on relays / outputs </translation>
    </message>
    <message>
        <source> Воздействие на реле/выходы при входящем вызове </source>
        <translation> Relay/output action on incoming call </translation>
    </message>
    <message>
        <source> Входы </source>
        <translation> Inputs </translation>
    </message>
    <message>
        <source> Выполнить сценарий на выходе </source>
        <translation> Run scenario on output </translation>
    </message>
    <message>
        <source> Выходы </source>
        <translation> Outputs </translation>
    </message>
    <message>
        <source> Голосовое оповещение </source>
        <translation> Voice notification </translation>
    </message>
    <message>
        <source> Границы тревожной зоны </source>
        <translation> Alarm zone limits </translation>
    </message>
    <message>
        <source> Действия при возникновении тревожного события </source>
        <translation> Actions on an alarm event </translation>
    </message>
    <message>
        <source> Индикация </source>
        <translation> Indication </translation>
    </message>
    <message>
        <source> Информационное сообщение </source>
        <translation> Information message </translation>
    </message>
    <message>
        <source> Исходящие голосовые оповещения </source>
        <translation> Outgoing voice notifications </translation>
    </message>
    <message>
        <source> Калибровочное значение хода часов </source>
        <translation> Clock calibration value </translation>
    </message>
    <message>
        <source> Контроллер </source>
        <translation> Controller </translation>
    </message>
    <message>
        <source> Контроль баланса </source>
        <translation> Balance check </translation>
    </message>
    <message>
        <source> Контроль вскрытия </source>
        <translation> Tamper </translation>
    </message>
    <message>
        <source> Н</source>
        <translation> D</translation>
    </message>
    <message>
        <source> Начат обратный отсчет </source>
        <translation> Countdown started </translation>
    </message>
    <message>
        <source> О</source>
        <translation> A</translation>
    </message>
    <message>
        <source> Основное питание </source>
        <translation> Mains power </translation>
    </message>
    <message>
        <source> Передавать сообщения от следующих источников </source>
        <translation> Send messages from these sources </translation>
    </message>
    <message>
        <source> Переход в НАБЛЮДЕНИЕ </source>
        <translation> Change to Disarmed </translation>
    </message>
    <message>
        <source> Питание по шлейфу со сбросом </source>
        <translation> Loop power with reset </translation>
    </message>
    <message>
        <source> Планировщик задач </source>
        <translation> Task scheduler </translation>
    </message>
    <message>
        <source> Порт питания датчиков (10VS) </source>
        <translation> Sensor power port (10VS) </translation>
    </message>
    <message>
        <source> Предустановленные шаблоны </source>
        <translation> Preset templates </translation>
    </message>
    <message>
        <source> При восстановлении питания </source>
        <translation> On power restore </translation>
    </message>
    <message>
        <source> При падении питания </source>
        <translation> On power loss </translation>
    </message>
    <message>
        <source> При переходе в акт. сост. </source>
        <translation> On change to active state </translation>
    </message>
    <message>
        <source> При переходе в пасс. сост. </source>
        <translation> On change to passive state </translation>
    </message>
    <message>
        <source> Режим входа [Arm In] </source>
        <translation> Arm In input mode </translation>
    </message>
    <message>
        <source> Режим периметров </source>
        <translation> Perimeter mode </translation>
    </message>
    <message>
        <source> Связанные с периметром входы </source>
        <translation> Inputs linked to the perimeter </translation>
    </message>
    <message>
        <source> Сек.</source>
        <translation> s</translation>
    </message>
    <message>
        <source> События воздействующие на это реле [Вкладка | Воздействие | Событие] </source>
        <translation> Events acting on this relay [Page | Action | Event] </translation>
    </message>
    <message>
        <source> События воздействующие на этот выход [Вкладка | Воздействие | Событие] </source>
        <translation> Events acting on this output [Page | Action | Event] </translation>
    </message>
    <message>
        <source> Температура </source>
        <translation> Temperature </translation>
    </message>
    <message>
        <source> Тип модемного соединения для исходящих вызовов </source>
        <translation> Modem connection type for outgoing calls </translation>
    </message>
    <message>
        <source> Тип резервной батареи </source>
        <translation> Backup battery type </translation>
    </message>
    <message>
        <source> Фильтр ложных тревожных событий </source>
        <translation> False alarm filter </translation>
    </message>
    <message>
        <source> Часы </source>
        <translation> Clock </translation>
    </message>
    <message>
        <source>(GMT) Время по Гринвичу: Дублин, Лондон</source>
        <translation>(GMT) Greenwich Mean Time: Dublin, London</translation>
    </message>
    <message>
        <source>(GMT+10:00) Владивосток</source>
        <translation>(GMT+10:00) Vladivostok</translation>
    </message>
    <message>
        <source>(GMT+2:00) Киев, Харьков</source>
        <translation>(GMT+2:00) Kyiv, Kharkiv</translation>
    </message>
    <message>
        <source>(GMT+3:00) Москва, Санкт-Петербург, Тула</source>
        <translation>(GMT+3:00) Moscow, St. Petersburg, Tula</translation>
    </message>
    <message>
        <source>(GMT+4:00) Ижевск, Самара</source>
        <translation>(GMT+4:00) Izhevsk, Samara</translation>
    </message>
    <message>
        <source>(GMT+5:00) Екатеринбург</source>
        <translation>(GMT+5:00) Yekaterinburg</translation>
    </message>
    <message>
        <source>(GMT+6:00) Омск, Новосибирск, Алма-Ата</source>
        <translation>(GMT+6:00) Omsk, Novosibirsk, Almaty</translation>
    </message>
    <message>
        <source>(GMT+7:00) Красноярск</source>
        <translation>(GMT+7:00) Krasnoyarsk</translation>
    </message>
    <message>
        <source>(GMT+8:00) Иркутск</source>
        <translation>(GMT+8:00) Irkutsk</translation>
    </message>
    <message>
        <source>(GMT+9:00) Якутск</source>
        <translation>(GMT+9:00) Yakutsk</translation>
    </message>
    <message>
        <source>, уже внесен в таблицу</source>
        <translation>, is already in the table</translation>
    </message>
    <message>
        <source>COM порт...</source>
        <translation>COM port...</translation>
    </message>
    <message>
        <source>DTMF управление только с телефонов из списка</source>
        <translation>DTMF control only from listed phones</translation>
    </message>
    <message>
        <source>GSM контроллер </source>
        <translation>GSM controller </translation>
    </message>
    <message>
        <source>GSM контроллер KRV614-TQ</source>
        <translation>GSM controller KRV614-TQ</translation>
    </message>
    <message>
        <source>KRV614, нет информации о версии устройства</source>
        <translation>KRV614, no information on the device version</translation>
    </message>
    <message>
        <source>PIN код</source>
        <translation>SIM PIN code</translation>
    </message>
    <message>
        <source>SMS команды полученные позднее указанного времени, с момента отправки, не выполнять</source>
        <translation>Do not execute SMS commands received later than this after sending</translation>
    </message>
    <message>
        <source>SMS управление только с телефонов из списка</source>
        <translation>SMS control only from listed phones</translation>
    </message>
    <message>
        <source>USSD команда запроса</source>
        <translation>USSD request command</translation>
    </message>
    <message>
        <source>[%1]		%2	В %3:%4 в указанные дни недели, строка № %5</source>
        <translation>[%1]		%2	At %3:%4 on the chosen weekdays, row no. %5</translation>
    </message>
    <message>
        <source>[Питание, температура...]		</source>
        <translation>[Power, temperature...]		</translation>
    </message>
    <message>
        <source>АКТИВЕН</source>
        <translation>ACTIVE</translation>
    </message>
    <message>
        <source>Автоматический переход на летнее время и обратно</source>
        <translation>Automatic daylight saving time change</translation>
    </message>
    <message>
        <source>Административный пароль и пароль защиты конфигурации</source>
        <translation>Administrator and configuration protection password</translation>
    </message>
    <message>
        <source>Административный пароль необходим для использования расширенного набора команд через SMS, а так же для защиты конфигурации устройства от модификации. После процедуры установки, запись и чтение конфигурации будут невозможны, без указания этого пароля. Действие нового пароля начнется с момента повторного запуска конфигуратора. Будьте внимательны, в случае утраты пароля его отмена возможна с помощью длительной процедуры, около 30 минут, при этом ранее настроенная конфигурация будет очищена, все параметры сбросятся к заводским. Этот пароль не сохраняется в файле конфигурации его нужно будет вводить при каждом запуске программы.</source>
        <translation>The administrator password is needed for the extended SMS command set and protects the device configuration from changes. Once it is set, the configuration cannot be written or read without it. The new password takes effect from the next start of the configurator. Be careful: a lost password can only be cleared by a long procedure, about 30 minutes, which also clears the configuration and resets every parameter to factory values. This password is not saved in the configuration file; it has to be entered at every start of the program.</translation>
    </message>
    <message>
        <source>Адрес устройства в сети Modbus</source>
        <translation>Device address on the Modbus network</translation>
    </message>
    <message>
        <source>Аналоговый</source>
        <translation>Analogue</translation>
    </message>
    <message>
        <source>Английский</source>
        <translation>English</translation>
    </message>
    <message>
        <source>Аппаратная вер.:</source>
        <translation>Hardware ver.:</translation>
    </message>
    <message>
        <source>Баланс </source>
        <translation>Balance </translation>
    </message>
    <message>
        <source>Баланс:</source>
        <translation>Balance:</translation>
    </message>
    <message>
        <source>Билайн</source>
        <translation>Beeline</translation>
    </message>
    <message>
        <source>В</source>
        <translation>V</translation>
    </message>
    <message>
        <source>В одной охранной сессии формировать тревожные события</source>
        <translation>Within one armed session generate alarm events</translation>
    </message>
    <message>
        <source>В сообщении передавать</source>
        <translation>Include in the message</translation>
    </message>
    <message>
        <source>ВКЛ</source>
        <translation>ON</translation>
    </message>
    <message>
        <source>ВЫКЛ</source>
        <translation>OFF</translation>
    </message>
    <message>
        <source>ВЫС</source>
        <translation>HIGH</translation>
    </message>
    <message>
        <source>Введите желаемое значение </source>
        <translation>Enter the desired value </translation>
    </message>
    <message>
        <source>Версия загрузчика:</source>
        <translation>Boot loader ver.:</translation>
    </message>
    <message>
        <source>Верхняя граница</source>
        <translation>Upper limit</translation>
    </message>
    <message>
        <source>Верхняя граница оповещения</source>
        <translation>Upper notification limit</translation>
    </message>
    <message>
        <source>Вкл.</source>
        <translation>On</translation>
    </message>
    <message>
        <source>Включенный параметр "ЦИКЛ" позволяет сделать сценарий управления циклически повторяющимся. В соседней колонке вводится </source>
        <translation>CYCLE makes the scenario repeat; the next column holds </translation>
    </message>
    <message>
        <source>Включить</source>
        <translation>Switch on</translation>
    </message>
    <message>
        <source>Включить исполнительное устройство</source>
        <translation>Switch the actuator on</translation>
    </message>
    <message>
        <source>Восстановить заводскую конфигурацию</source>
        <translation>Restore factory configuration</translation>
    </message>
    <message>
        <source>Восстановление опроса после тревоги</source>
        <translation>Input scan recovery after an alarm</translation>
    </message>
    <message>
        <source>Время</source>
        <translation>Time</translation>
    </message>
    <message>
        <source>Время восстановления опроса входов после подачи питания</source>
        <translation>Input scan recovery time after power is applied</translation>
    </message>
    <message>
        <source>Время импульса указывается с шагом 100 мС. (10 = 1 сек., 600 = 1 мин., 18000 = 30 мин.)</source>
        <translation>Pulse time is set in steps of 100 ms (10 = 1 s, 600 = 1 min, 18000 = 30 min)</translation>
    </message>
    <message>
        <source>Время снятия питания в случае формирования тревоги от любого ассоциированного входа</source>
        <translation>Power-off time after an alarm from any associated input</translation>
    </message>
    <message>
        <source>Время усреднения</source>
        <translation>Averaging time</translation>
    </message>
    <message>
        <source>Время усреднения сигнала</source>
        <translation>Signal averaging time</translation>
    </message>
    <message>
        <source>Вс</source>
        <translation>Su</translation>
    </message>
    <message>
        <source>Все периметры</source>
        <translation>All perimeters</translation>
    </message>
    <message>
        <source>Все реле/выходы управляются</source>
        <translation>All relays/outputs are driven</translation>
    </message>
    <message>
        <source>Всегда подтверждать выполнение SMS команды</source>
        <translation>Always confirm execution of SMS commands</translation>
    </message>
    <message>
        <source>Вся память использована</source>
        <translation>All memory is used</translation>
    </message>
    <message>
        <source>Вт</source>
        <translation>Tu</translation>
    </message>
    <message>
        <source>Вторая граница разряда</source>
        <translation>Second discharge limit</translation>
    </message>
    <message>
        <source>Вх. </source>
        <translation>In. </translation>
    </message>
    <message>
        <source>Вход </source>
        <translation>Input </translation>
    </message>
    <message>
        <source>Входы</source>
        <translation>Inputs</translation>
    </message>
    <message>
        <source>Выбор COM порта</source>
        <translation>COM port selection</translation>
    </message>
    <message>
        <source>Выкл.</source>
        <translation>Off</translation>
    </message>
    <message>
        <source>Выключить</source>
        <translation>Switch off</translation>
    </message>
    <message>
        <source>Выключить индикаторы In1-In8 при закрытом корпусе</source>
        <translation>Switch off indicators In1-In8 while the case is closed</translation>
    </message>
    <message>
        <source>Выключить исполнительное устройство</source>
        <translation>Switch the actuator off</translation>
    </message>
    <message>
        <source>Выполнить</source>
        <translation>Run</translation>
    </message>
    <message>
        <source>Высокий (Uвх. &gt;= Верхн. гр.)</source>
        <translation>High (Uin &gt;= High lim.)</translation>
    </message>
    <message>
        <source>Высокий гистерезисный (Uвх. &gt;= Верхн. гр.)</source>
        <translation>High with hysteresis (Uin &gt;= High lim.)</translation>
    </message>
    <message>
        <source>Вых.1</source>
        <translation>Out.1</translation>
    </message>
    <message>
        <source>Вых.2</source>
        <translation>Out.2</translation>
    </message>
    <message>
        <source>Вых.3</source>
        <translation>Out.3</translation>
    </message>
    <message>
        <source>Вых.4</source>
        <translation>Out.4</translation>
    </message>
    <message>
        <source>Вых.5</source>
        <translation>Out.5</translation>
    </message>
    <message>
        <source>Выходы</source>
        <translation>Outputs</translation>
    </message>
    <message>
        <source>Голосовое</source>
        <translation>Voice</translation>
    </message>
    <message>
        <source>Голосовое PL</source>
        <translation>Voice PL</translation>
    </message>
    <message>
        <source>Голосовое и SMS оповещения равнозначны</source>
        <translation>Voice and SMS notifications are equal</translation>
    </message>
    <message>
        <source>Голосовое оповещение только если не отправлено SMS</source>
        <translation>Send SMS only if the voice notification was not delivered</translation>
    </message>
    <message>
        <source>ДВЕРЬ</source>
        <translation>Voice notification only if the SMS was not sent</translation>
    </message>
    <message>
        <source>Дата:</source>
        <translation>Date:</translation>
    </message>
    <message>
        <source>Дискретный</source>
        <translation>Discrete</translation>
    </message>
    <message>
        <source>Для того, что бы новые значения вступили в силу необходимо перезапустить устройство. Для этого отключите и включите питание устройства или нажмите кнопку [Перезапустить].</source>
        <translation>The new values take effect after the device restarts: switch the device's power off and on, or press [Restart].</translation>
    </message>
    <message>
        <source>Другое</source>
        <translation>Other</translation>
    </message>
    <message>
        <source>ЗАЩИТА</source>
        <translation>Protection</translation>
    </message>
    <message>
        <source>Зависит от режима (Охрана - включен, Наблюдение - выключен)</source>
        <translation>Depends on mode (Armed - on, Disarmed - off)</translation>
    </message>
    <message>
        <source>Загрузить конфигурацию в контроллер и перезапустить</source>
        <translation>Program the configuration into the controller and restart it</translation>
    </message>
    <message>
        <source>Загрузить конфигурацию в контроллер, без перезапуска</source>
        <translation>Program the configuration into the controller without a restart</translation>
    </message>
    <message>
        <source>Задается DTMF упр.</source>
        <translation>Set by DTMF control</translation>
    </message>
    <message>
        <source>Задержка взвода после поступления активного уровня, С</source>
        <translation>Arming delay after the active level, s</translation>
    </message>
    <message>
        <source>Задержка опроса входов при включении или при выходе из режима пониженного потребления</source>
        <translation>Input scan delay at power-up or on leaving low-power mode</translation>
    </message>
    <message>
        <source>Задержка тревоги</source>
        <translation>Alarm delay</translation>
    </message>
    <message>
        <source>Закрыть</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Запрещен</source>
        <translation>Disabled</translation>
    </message>
    <message>
        <source>Заряд</source>
        <translation>Charge</translation>
    </message>
    <message>
        <source>Имитировать активизацию входа</source>
        <translation>Simulate input activation</translation>
    </message>
    <message>
        <source>Имя пользователя</source>
        <translation>User name</translation>
    </message>
    <message>
        <source>Инверсия</source>
        <translation>Inversion</translation>
    </message>
    <message>
        <source>Инверсия выхода</source>
        <translation>Invert output</translation>
    </message>
    <message>
        <source>Инфо</source>
        <translation>Info</translation>
    </message>
    <message>
        <source>Использовать административный пароль</source>
        <translation>Use administrator password</translation>
    </message>
    <message>
        <source>История контроллера...</source>
        <translation>Controller history...</translation>
    </message>
    <message>
        <source>Каждые </source>
        <translation>Every </translation>
    </message>
    <message>
        <source>Калибровка входа</source>
        <translation>Input calibration</translation>
    </message>
    <message>
        <source>Ключ с кодом: </source>
        <translation>Key with code: </translation>
    </message>
    <message>
        <source>Ключевое слово для идентификации сообщения о балансе</source>
        <translation>Key word identifying the balance message</translation>
    </message>
    <message>
        <source>Код ключа TOUCH</source>
        <translation>Touch key code</translation>
    </message>
    <message>
        <source>Код ключа TouchMem</source>
        <translation>TouchMem key code</translation>
    </message>
    <message>
        <source>Код страны:</source>
        <translation>Country code:</translation>
    </message>
    <message>
        <source>Контролировать вход 24 часа в сутки</source>
        <translation>Watch the input 24 hours a day</translation>
    </message>
    <message>
        <source>Контроллер</source>
        <translation>Controller</translation>
    </message>
    <message>
        <source>Контроль ошибок управляющих сообщений</source>
        <translation>Check control messages for errors</translation>
    </message>
    <message>
        <source>Конфигуратор GSM контроллера KRV614</source>
        <translation>Configurator for GSM controller KRV614</translation>
    </message>
    <message>
        <source>Литий-фосфатная LiFePO4 - (12В; 1,3 А/ч)</source>
        <translation>Lithium iron phosphate LiFePO4 - (12 V; 1.3 Ah)</translation>
    </message>
    <message>
        <source>МТС</source>
        <translation>MTS</translation>
    </message>
    <message>
        <source>Максимальное значение</source>
        <translation>Maximum value</translation>
    </message>
    <message>
        <source>Мегафон</source>
        <translation>MegaFon</translation>
    </message>
    <message>
        <source>Микропрограмма:</source>
        <translation>Firmware:</translation>
    </message>
    <message>
        <source>Минимальное значение</source>
        <translation>Minimum value</translation>
    </message>
    <message>
        <source>Модификация:</source>
        <translation>Modification:</translation>
    </message>
    <message>
        <source>Н</source>
        <translation>L</translation>
    </message>
    <message>
        <source>НАБЛЮДЕНИЕ</source>
        <translation>DISARMED</translation>
    </message>
    <message>
        <source>НАБЛЮДЕНИЕ </source>
        <translation>DISARMED </translation>
    </message>
    <message>
        <source>НАБЛЮДЕНИЕ 1</source>
        <translation>DISARMED 1</translation>
    </message>
    <message>
        <source>НИЗ</source>
        <translation>LOW</translation>
    </message>
    <message>
        <source>НОРМА</source>
        <translation>NORMAL</translation>
    </message>
    <message>
        <source>Наблюдение</source>
        <translation>Disarmed</translation>
    </message>
    <message>
        <source>Название</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Название активного состояния</source>
        <translation>Active state name</translation>
    </message>
    <message>
        <source>Название входа</source>
        <translation>Input name</translation>
    </message>
    <message>
        <source>Название неактивного состояния</source>
        <translation>Inactive state name</translation>
    </message>
    <message>
        <source>Название пассивного состояния</source>
        <translation>Passive state name</translation>
    </message>
    <message>
        <source>Название периметра</source>
        <translation>Perimeter name</translation>
    </message>
    <message>
        <source>Название профиля</source>
        <translation>Profile name</translation>
    </message>
    <message>
        <source>Написать в техническую поддержку</source>
        <translation>E-mail technical support</translation>
    </message>
    <message>
        <source>Напряжение питания</source>
        <translation>Supply voltage</translation>
    </message>
    <message>
        <source>Настройка</source>
        <translation>Settings</translation>
    </message>
    <message>
        <source>Настройка COM порта</source>
        <translation>COM port settings</translation>
    </message>
    <message>
        <source>Не возможно открыть указанный COM порт, возможно он занят другим приложением.</source>
        <translation>Cannot open the selected COM port; it may be in use by another application.</translation>
    </message>
    <message>
        <source>Не применять профиль</source>
        <translation>Do not apply a profile</translation>
    </message>
    <message>
        <source>Не проверять CRC при считывании ключей TouchMemory</source>
        <translation>Do not check the CRC when reading TouchMemory keys</translation>
    </message>
    <message>
        <source>Не ставить на охрану при активном входе</source>
        <translation>Do not arm while this input is active</translation>
    </message>
    <message>
        <source>Невозможно сохранить файл</source>
        <translation>Cannot save the file</translation>
    </message>
    <message>
        <source>Нет действия</source>
        <translation>No action</translation>
    </message>
    <message>
        <source>Нет прав доступа к порту: пользователь должен входить в группу dialout (sudo usermod -a -G dialout $USER), после этого нужно заново войти в систему.</source>
        <translation>No access to the port: the user must be in the dialout group (sudo usermod -a -G dialout $USER), then log in again.</translation>
    </message>
    <message>
        <source>Нет реакции</source>
        <translation>No reaction</translation>
    </message>
    <message>
        <source>Нижняя граница</source>
        <translation>Lower limit</translation>
    </message>
    <message>
        <source>Нижняя граница оповещения</source>
        <translation>Lower notification limit</translation>
    </message>
    <message>
        <source>Низкий (Uвх. &lt;= Нижн. гр.)</source>
        <translation>Low (Uin &lt;= Low lim.)</translation>
    </message>
    <message>
        <source>Низкий (Uвх. &lt;= Нижн. гр.) или высокий (Uвх. &gt;= Верхн. гр.)</source>
        <translation>Low (Uin &lt;= Low lim.) or high (Uin &gt;= High lim.)</translation>
    </message>
    <message>
        <source>Низкий гистерезисный (Uвх. &lt;= Нижн. гр.)</source>
        <translation>Low with hysteresis (Uin &lt;= Low lim.)</translation>
    </message>
    <message>
        <source>Номер</source>
        <translation>Number</translation>
    </message>
    <message>
        <source>Номер телефона SMS центра</source>
        <translation>SMS centre number</translation>
    </message>
    <message>
        <source>О программе</source>
        <translation>About</translation>
    </message>
    <message>
        <source>О программе...</source>
        <translation>About...</translation>
    </message>
    <message>
        <source>ОТКРЫТ</source>
        <translation>OPEN</translation>
    </message>
    <message>
        <source>ОТКРЫТА</source>
        <translation>OPEN</translation>
    </message>
    <message>
        <source>ОХРАНА</source>
        <translation>ARMED</translation>
    </message>
    <message>
        <source>ОХРАНА </source>
        <translation>ARMED </translation>
    </message>
    <message>
        <source>ОХРАНА / НАБЛЮДЕНИЕ, состояние реле, выходов и др.</source>
        <translation>ARMED / DISARMED, relay and output state, etc.</translation>
    </message>
    <message>
        <source>ОХРАНА 1</source>
        <translation>ARMED 1</translation>
    </message>
    <message>
        <source>Общие параметры соединений</source>
        <translation>Common connection settings</translation>
    </message>
    <message>
        <source>Оповещать о вскрытии корпуса устройства</source>
        <translation>Notify when the case is opened</translation>
    </message>
    <message>
        <source>Оповещать о выходе температуры за указанные пределы</source>
        <translation>Notify when the temperature leaves the limits</translation>
    </message>
    <message>
        <source>Отбить (DTMF управление невозможно)</source>
        <translation>Reject (no DTMF control)</translation>
    </message>
    <message>
        <source>Отбой вызова, без соединения, считать успешной доставкой</source>
        <translation>Count a call rejected without connection as delivered</translation>
    </message>
    <message>
        <source>Открытие файла конфигурации</source>
        <translation>Opening a configuration file</translation>
    </message>
    <message>
        <source>Открыть конфигурацию, ранее считанную из контроллера или записанную в него</source>
        <translation>Open a configuration read from or programmed into the controller before</translation>
    </message>
    <message>
        <source>Открыть страницу</source>
        <translation>Open page</translation>
    </message>
    <message>
        <source>Открыть файл конфигурации</source>
        <translation>Open a configuration file</translation>
    </message>
    <message>
        <source>Открыть файл конфигурации...</source>
        <translation>Open configuration file...</translation>
    </message>
    <message>
        <source>Отмена</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Отображать режим (ОХРАНА/НАБЛЮДЕНИЕ) на выходе </source>
        <translation>Show mode (Armed/Disarmed) on output </translation>
    </message>
    <message>
        <source>Отправить GPS информацию при изменении питания</source>
        <translation>Send GPS information on a power change</translation>
    </message>
    <message>
        <source>Отправить GPS информацию при разряде батареи</source>
        <translation>Send GPS information on battery discharge</translation>
    </message>
    <message>
        <source>Охрана</source>
        <translation>Armed</translation>
    </message>
    <message>
        <source>Параметр "ВЫС"/"НИЗ" задает начальный уровень выходного сигнала, соответственно высокий или низкий.</source>
        <translation>"HIGH"/"LOW" sets the starting level of the output signal, high or low.</translation>
    </message>
    <message>
        <source>Параметры, которые отличаются (страница / параметр: контроллер -&gt; текущая конфигурация):</source>
        <translation>Parameters that differ (page / parameter: controller -&gt; current configuration):</translation>
    </message>
    <message>
        <source>Пароль доступа для DTMF управления</source>
        <translation>DTMF control password</translation>
    </message>
    <message>
        <source>Пароль доступа для SMS управления</source>
        <translation>SMS control password</translation>
    </message>
    <message>
        <source>Пауза между окончанием одного соединения и началом нового, Сек.</source>
        <translation>Pause between the end of one call and the next, s</translation>
    </message>
    <message>
        <source>Первая граница разряда</source>
        <translation>First discharge limit</translation>
    </message>
    <message>
        <source>Перезапустить</source>
        <translation>Restart</translation>
    </message>
    <message>
        <source>Перезапустить (Системный сброс)</source>
        <translation>Restart (system reset)</translation>
    </message>
    <message>
        <source>Перезапустить контроллер</source>
        <translation>Restart the controller</translation>
    </message>
    <message>
        <source>Перейти в реж. Наблюдение</source>
        <translation>Switch to Disarmed</translation>
    </message>
    <message>
        <source>Перейти в реж. Охрана</source>
        <translation>Switch to Armed</translation>
    </message>
    <message>
        <source>Переход в режим НАБЛЮДЕНИЕ - импульс &lt; 3 Сек.</source>
        <translation>Disarmed - pulse &lt; 3 s</translation>
    </message>
    <message>
        <source>Переход в режим ОХРАНА </source>
        <translation>Change to Armed </translation>
    </message>
    <message>
        <source>Переход в режим ОХРАНА - импульс &gt; 3 Сек.</source>
        <translation>Armed - pulse &gt; 3 s</translation>
    </message>
    <message>
        <source>Периметр %1</source>
        <translation>Perimeter %1</translation>
    </message>
    <message>
        <source>Периметр 1 и 2</source>
        <translation>Perimeters 1 and 2</translation>
    </message>
    <message>
        <source>Периметр 3 и 4</source>
        <translation>Perimeters 3 and 4</translation>
    </message>
    <message>
        <source>Период запроса информации о балансе в часах (0 - 255)</source>
        <translation>Balance request period, hours (0 - 255)</translation>
    </message>
    <message>
        <source>Питание всегда подано</source>
        <translation>Power always on</translation>
    </message>
    <message>
        <source>Питание датчиков</source>
        <translation>Sensor power</translation>
    </message>
    <message>
        <source>Питание, температура, индикация, контроль вскрытия</source>
        <translation>Power, temperature, indication, tamper</translation>
    </message>
    <message>
        <source>Пн</source>
        <translation>Mo</translation>
    </message>
    <message>
        <source>По длине сообщения</source>
        <translation>By message length</translation>
    </message>
    <message>
        <source>По часам компьютера</source>
        <translation>By the PC clock</translation>
    </message>
    <message>
        <source>По часам контроллера</source>
        <translation>By the controller clock</translation>
    </message>
    <message>
        <source>По шлейфу, со сбросом питания</source>
        <translation>Through the loop, with power reset</translation>
    </message>
    <message>
        <source>Показывать активность входов на ArmOut в реж. ОХРАНА</source>
        <translation>Show input activity on ArmOut while Armed</translation>
    </message>
    <message>
        <source>Показывать информацию попеременно</source>
        <translation>Show the information alternately</translation>
    </message>
    <message>
        <source>Показывать прошедшую активность входов вспышками</source>
        <translation>Show past input activity by flashing</translation>
    </message>
    <message>
        <source>Показывать состояние входов 1-8 на индикаторах In1-In8</source>
        <translation>Show inputs 1-8 on indicators In1-In8</translation>
    </message>
    <message>
        <source>Показывать состояние входов 9-16 на индикаторах In1-In8</source>
        <translation>Show inputs 9-16 on indicators In1-In8</translation>
    </message>
    <message>
        <source>Показывать состояние входов на индикаторах In1-In4</source>
        <translation>Show inputs on indicators In1-In4</translation>
    </message>
    <message>
        <source>Показывать состояние выходов на индикаторах In1-In4</source>
        <translation>Show outputs on indicators In1-In4</translation>
    </message>
    <message>
        <source>Показывать уровень GSM сигнала на индикаторах In1-In4</source>
        <translation>Show GSM signal level on indicators In1-In4</translation>
    </message>
    <message>
        <source>Показывать уровень GSM сигнала на индикаторах In1-In8</source>
        <translation>Show GSM signal level on indicators In1-In8</translation>
    </message>
    <message>
        <source>Порт занят другим приложением.</source>
        <translation>The port is in use by another application.</translation>
    </message>
    <message>
        <source>Порт отсутствует в системе.</source>
        <translation>The port does not exist in the system.</translation>
    </message>
    <message>
        <source>Порт питания датчиков (10VS)</source>
        <translation>Sensor power port (10VS)</translation>
    </message>
    <message>
        <source>Посылать SMS только если не доставлено голосовое оповещ.</source>
        <translation>Send SMS only if the voice notification was not delivered</translation>
    </message>
    <message>
        <source>Предустановленные шаблоны параметров запроса баланса могут отличаться в разных регионах. Уточните USSD команду для запроса баланса у вашего оператора. Ключевое слово - это ближайшие восемь символов слева от числового значения баланса.</source>
        <translation>Balance request settings differ between regions. Ask your operator for the USSD balance request command. The key word is the eight characters immediately to the left of the balance figure.</translation>
    </message>
    <message>
        <source>При активизации входа </source>
        <translation>On input activation </translation>
    </message>
    <message>
        <source>При активизации профиля </source>
        <translation>On profile activation </translation>
    </message>
    <message>
        <source>При вскрытии корпуса</source>
        <translation>On case opening</translation>
    </message>
    <message>
        <source>При вскрытии устройства</source>
        <translation>When the case is opened</translation>
    </message>
    <message>
        <source>При деактивизации входа </source>
        <translation>On input deactivation </translation>
    </message>
    <message>
        <source>При начале обратного отсчета</source>
        <translation>On countdown start</translation>
    </message>
    <message>
        <source>При падении ниже</source>
        <translation>On falling below</translation>
    </message>
    <message>
        <source>При падении температуры ниже %1C</source>
        <translation>On temperature falling below %1C</translation>
    </message>
    <message>
        <source>При переходе в режим НАБЛЮДЕНИЕ</source>
        <translation>On change to Disarmed</translation>
    </message>
    <message>
        <source>При переходе в режим ОХРАНА</source>
        <translation>On change to Armed</translation>
    </message>
    <message>
        <source>При превышении</source>
        <translation>On rising above</translation>
    </message>
    <message>
        <source>При превышении температуры выше %1C</source>
        <translation>On temperature rising above %1C</translation>
    </message>
    <message>
        <source>При программировании очистить память режимов</source>
        <translation>Clear mode memory when programming</translation>
    </message>
    <message>
        <source>При разряде до 1-й границы</source>
        <translation>On discharge to the 1st limit</translation>
    </message>
    <message>
        <source>При разряде до 2-й границы</source>
        <translation>On discharge to the 2nd limit</translation>
    </message>
    <message>
        <source>Привязка к идентификатору:</source>
        <translation>Bound to identifier:</translation>
    </message>
    <message>
        <source>Принцип чередования соединений при голосовом оповещении</source>
        <translation>Order of connections for voice notification</translation>
    </message>
    <message>
        <source>Принять и перейти в голосовое меню, без пароля (DTMF управление)</source>
        <translation>Answer and enter the voice menu without password (DTMF control)</translation>
    </message>
    <message>
        <source>Принять и перейти в голосовое меню, с паролем (DTMF управление)</source>
        <translation>Answer and enter the voice menu with password (DTMF control)</translation>
    </message>
    <message>
        <source>Приоритет транспорта</source>
        <translation>Transport priority</translation>
    </message>
    <message>
        <source>Приоритет у соединения с меньшим номером.</source>
        <translation>Priority to the lowest-numbered connection.</translation>
    </message>
    <message>
        <source>Приоритет у текущего соединения, до первой неудачи.</source>
        <translation>Priority to the current connection until it fails.</translation>
    </message>
    <message>
        <source>Приоритет у текущего соединения, до полной передачи.</source>
        <translation>Priority to the current connection until delivered.</translation>
    </message>
    <message>
        <source>Программа уже запущена</source>
        <translation>The program is already running</translation>
    </message>
    <message>
        <source>Программировать</source>
        <translation>Program</translation>
    </message>
    <message>
        <source>Продолжительность исходящего голосового соединения</source>
        <translation>Outgoing voice call duration</translation>
    </message>
    <message>
        <source>Прослушивание, соединение</source>
        <translation>Listening, connection</translation>
    </message>
    <message>
        <source>Противоположный</source>
        <translation>Opposite</translation>
    </message>
    <message>
        <source>Проф.</source>
        <translation>Prof.</translation>
    </message>
    <message>
        <source>Профили</source>
        <translation>Profiles</translation>
    </message>
    <message>
        <source>Профиль</source>
        <translation>Profile</translation>
    </message>
    <message>
        <source>Профиль - это совокупность параметров объединенных в группу, которые могут быть применены одновременно по команде SMS или </source>
        <translation>A profile is a set of parameters grouped together that can be applied at once by an SMS command or </translation>
    </message>
    <message>
        <source>Р1</source>
        <translation>R1</translation>
    </message>
    <message>
        <source>Р2</source>
        <translation>R2</translation>
    </message>
    <message>
        <source>РЕЛЕ</source>
        <translation>RELAY</translation>
    </message>
    <message>
        <source>Различия конфигураций</source>
        <translation>Configuration differences</translation>
    </message>
    <message>
        <source>Разрешен</source>
        <translation>Enabled</translation>
    </message>
    <message>
        <source>Разрешено</source>
        <translation>Enabled</translation>
    </message>
    <message>
        <source>Разрешено входить в режим обновления микропрограммы GSM модуля</source>
        <translation>Allow the GSM module to enter firmware update mode</translation>
    </message>
    <message>
        <source>Разрешено управлять дистанционно (DTMF, SMS, DATA)</source>
        <translation>Remote control allowed (DTMF, SMS, DATA)</translation>
    </message>
    <message>
        <source>Разрешить редактирование</source>
        <translation>Allow editing</translation>
    </message>
    <message>
        <source>Реакция на входящий вызов</source>
        <translation>Reaction to an incoming call</translation>
    </message>
    <message>
        <source>Режим (ОХРАНА/НАБЛЮДЕНИЕ) отображается на выходе ARMOut</source>
        <translation>Mode (Armed/Disarmed) is shown on output ARMOut</translation>
    </message>
    <message>
        <source>Режим управления подчиненным контроллером</source>
        <translation>Slave controller control mode</translation>
    </message>
    <message>
        <source>Режим:</source>
        <translation>Mode:</translation>
    </message>
    <message>
        <source>Реконфигурировать</source>
        <translation>Reconfigure</translation>
    </message>
    <message>
        <source>Русский</source>
        <translation>Russian</translation>
    </message>
    <message>
        <source>Сб</source>
        <translation>Sa</translation>
    </message>
    <message>
        <source>Сброс конфигурации</source>
        <translation>Configuration reset</translation>
    </message>
    <message>
        <source>Свинцово-кислотная Pb (12В; от 3,5 А/ч)</source>
        <translation>Lead-acid Pb (12 V; 3.5 Ah or more)</translation>
    </message>
    <message>
        <source>Свободный (Нижн. гр. &lt;= Uвх. &lt;= Верхн. гр.)</source>
        <translation>Window (Low lim. &lt;= Uin &lt;= High lim.)</translation>
    </message>
    <message>
        <source>Синхро.</source>
        <translation>Sync</translation>
    </message>
    <message>
        <source>Системные параметры</source>
        <translation>System parameters</translation>
    </message>
    <message>
        <source>Системные параметры имеют индивидуальные значения для каждого экземпляра устройства и устанавливаются при производстве. Если необходимо изменить любой из этих параметров, считайте предустановленные значения, после изменения запрограммируйте.</source>
        <translation>System parameters are individual to each device and are set during manufacture. To change any of them, read the preset values, change them and program them.</translation>
    </message>
    <message>
        <source>Системные события</source>
        <translation>System events</translation>
    </message>
    <message>
        <source>Смена режима</source>
        <translation>Mode change</translation>
    </message>
    <message>
        <source>Смена режима ОХРАНА/НАБЛЮДЕНИЕ - TouchMemory</source>
        <translation>Armed/Disarmed change - touch key</translation>
    </message>
    <message>
        <source>Снять данные с передачи, если не переданны за</source>
        <translation>Drop the message if not delivered within</translation>
    </message>
    <message>
        <source>Сохранение конфигурации</source>
        <translation>Saving the configuration</translation>
    </message>
    <message>
        <source>Сохранить текущую конфигурацию в файл</source>
        <translation>Save the current configuration to a file</translation>
    </message>
    <message>
        <source>Сохранить текущую конфигурацию в файл...</source>
        <translation>Save configuration to file...</translation>
    </message>
    <message>
        <source>Ср</source>
        <translation>We</translation>
    </message>
    <message>
        <source>Сравнить</source>
        <translation>Compare</translation>
    </message>
    <message>
        <source>Сравнить конфигурацию</source>
        <translation>Compare configuration</translation>
    </message>
    <message>
        <source>Сравнить текущую конфигурацию с конфигурацией контроллера</source>
        <translation>Compare the current configuration with the controller's</translation>
    </message>
    <message>
        <source>Сценарии управления</source>
        <translation>Control scenarios</translation>
    </message>
    <message>
        <source>Сценарий №</source>
        <translation>Scenario</translation>
    </message>
    <message>
        <source>Считать</source>
        <translation>Read</translation>
    </message>
    <message>
        <source>Считать IMEI контроллера в буфер обмена</source>
        <translation>Copy controller IMEI to clipboard</translation>
    </message>
    <message>
        <source>Считать конфигурацию</source>
        <translation>Read configuration</translation>
    </message>
    <message>
        <source>Считать конфигурацию контроллера</source>
        <translation>Read the controller's configuration</translation>
    </message>
    <message>
        <source>Текущее значение</source>
        <translation>Current value</translation>
    </message>
    <message>
        <source>Теле 2</source>
        <translation>Tele2</translation>
    </message>
    <message>
        <source>Термодатчик RTD-02</source>
        <translation>RTD-02 temperature sensor</translation>
    </message>
    <message>
        <source>Термодатчик RTD-03</source>
        <translation>RTD-03 temperature sensor</translation>
    </message>
    <message>
        <source>Тест</source>
        <translation>Test</translation>
    </message>
    <message>
        <source>Тестовое / инфо. сообщения</source>
        <translation>Test / info messages</translation>
    </message>
    <message>
        <source>Тип входа</source>
        <translation>Input type</translation>
    </message>
    <message>
        <source>Тип коммутации для дистанционного управления (DTMF, SMS, DATA)</source>
        <translation>Switching type for remote control (DTMF, SMS, DATA)</translation>
    </message>
    <message>
        <source>Тип соединения</source>
        <translation>Connection type</translation>
    </message>
    <message>
        <source>Уникальный идентификатор:</source>
        <translation>Unique identifier:</translation>
    </message>
    <message>
        <source>Управление Реле 1</source>
        <translation>Control relay 1</translation>
    </message>
    <message>
        <source>Управление Реле 2</source>
        <translation>Control relay 2</translation>
    </message>
    <message>
        <source>Уровень сигнала:</source>
        <translation>Signal level:</translation>
    </message>
    <message>
        <source>Установить</source>
        <translation>Set</translation>
    </message>
    <message>
        <source>Установить стандартную конфигурацию</source>
        <translation>Load the default configuration</translation>
    </message>
    <message>
        <source>Установлена плата расширенной индикации</source>
        <translation>Extended indication board fitted</translation>
    </message>
    <message>
        <source>Устройство:</source>
        <translation>Device:</translation>
    </message>
    <message>
        <source>Файл</source>
        <translation>File</translation>
    </message>
    <message>
        <source>Файл уже существует, заменить?</source>
        <translation>The file already exists. Replace it?</translation>
    </message>
    <message>
        <source>Файлы конфигурации (*.cnt)</source>
        <translation>Configuration files (*.cnt)</translation>
    </message>
    <message>
        <source>Форма сигнала</source>
        <translation>Signal shape</translation>
    </message>
    <message>
        <source>Формировать оповещение при значении равном или меньше (0 - 65535)</source>
        <translation>Notify when the balance is at or below (0 - 65535)</translation>
    </message>
    <message>
        <source>Формировать сообщение при восстановлении</source>
        <translation>Message on power restore</translation>
    </message>
    <message>
        <source>Формировать сообщение при отключении</source>
        <translation>Message on power loss</translation>
    </message>
    <message>
        <source>Формировать сообщение при разряде до второй границы</source>
        <translation>Message on discharge to the second limit</translation>
    </message>
    <message>
        <source>Формировать сообщение при разряде до первой границы</source>
        <translation>Message on discharge to the first limit</translation>
    </message>
    <message>
        <source>Формировать сообщения не чаще</source>
        <translation>Send messages at most every</translation>
    </message>
    <message>
        <source>Формировать тревожное событие, когда зафиксированно</source>
        <translation>Generate an alarm event when recorded</translation>
    </message>
    <message>
        <source>ЦИКЛ</source>
        <translation>CYCLE</translation>
    </message>
    <message>
        <source>Часовой пояс</source>
        <translation>Time zone</translation>
    </message>
    <message>
        <source>Часы, планировщик задач</source>
        <translation>Clock, task scheduler</translation>
    </message>
    <message>
        <source>Чередование от 1 до 8 по кольцу, без приоритета.</source>
        <translation>Round robin 1 to 8, no priority.</translation>
    </message>
    <message>
        <source>Через указанное время будет произведен сброс параметров конфигурации к заводским, пароль защиты конфигурации будет сброшен. Не отключайте контроллер от PC, связь не должна прерываться, иначе процедуру сброса придется повторить сначала.</source>
        <translation>After the time shown the configuration is reset to factory values and the configuration protection password is cleared. Do not disconnect the controller from the PC; the link must not be interrupted, or the reset has to be started again.</translation>
    </message>
    <message>
        <source>Чт</source>
        <translation>Th</translation>
    </message>
    <message>
        <source>Эти значения не сохраняются в файле конфигурации и ни как не связанны с конфигурационными параметрами. Программирование доступно только из этого режима и ни как не влияет на конфигурацию прибора, так же как и конфигурирование не изменяет эти значения.</source>
        <translation>These values are not saved in the configuration file and are not related to the configuration. They can be programmed only from this page, which does not affect the device configuration, just as configuring does not change these values.</translation>
    </message>
    <message>
        <source>Язык интерфейса</source>
        <translation>Interface language</translation>
    </message>
    <message>
        <source>активизации за время</source>
        <translation>activations within</translation>
    </message>
    <message>
        <source>без ограничения</source>
        <translation>no limit</translation>
    </message>
    <message>
        <source>в указанное время, согласно настройке планировщика задач. Профиль можно использовать для дистанционного изменения границ </source>
        <translation>at a set time, as the task scheduler is set up. A profile can be used to change the temperature limits of a control loop remotely; </translation>
    </message>
    <message>
        <source>включить</source>
        <translation>switch on</translation>
    </message>
    <message>
        <source>включить несколько реле или выходов одновременно, если потребуется.</source>
        <translation>switch on several relays or outputs at once if needed.</translation>
    </message>
    <message>
        <source>внутренняя ошибка libwmf (%1)</source>
        <translation>internal libwmf error (%1)</translation>
    </message>
    <message>
        <source>вывод рисунка: </source>
        <translation>picture output: </translation>
    </message>
    <message>
        <source>выключить</source>
        <translation>switch off</translation>
    </message>
    <message>
        <source>вычесть 1 секунду</source>
        <translation>subtract 1 second</translation>
    </message>
    <message>
        <source>для версий устройства</source>
        <translation>for device versions</translation>
    </message>
    <message>
        <source>добавить 1 секунду</source>
        <translation>add 1 second</translation>
    </message>
    <message>
        <source>заменяют ранее установленные, после чего устройство начинает работать с новыми значениями. Дополнительно, профиль позволяет </source>
        <translation>replace those set before, and the device goes on working with the new values. A profile can also </translation>
    </message>
    <message>
        <source>код %1</source>
        <translation>code %1</translation>
    </message>
    <message>
        <source>количество повторений, значение 0 обеспечит бесконечный цикл. Значение 1 эквивалентно нециклическому сценарию.</source>
        <translation>the repeat count: 0 repeats endlessly, 1 is the same as a scenario without a cycle.</translation>
    </message>
    <message>
        <source>мин.</source>
        <translation>min</translation>
    </message>
    <message>
        <source>минимум</source>
        <translation>minimum</translation>
    </message>
    <message>
        <source>напрямую, сигналом на входе</source>
        <translation>directly by the input signal</translation>
    </message>
    <message>
        <source>не более 1 раза</source>
        <translation>at most once</translation>
    </message>
    <message>
        <source>не более 3 раз</source>
        <translation>at most 3 times</translation>
    </message>
    <message>
        <source>не более 7 раз</source>
        <translation>at most 7 times</translation>
    </message>
    <message>
        <source>не менять</source>
        <translation>no change</translation>
    </message>
    <message>
        <source>неверный формат метафайла</source>
        <translation>wrong metafile format</translation>
    </message>
    <message>
        <source>недопустимый размер рисунка</source>
        <translation>invalid picture size</translation>
    </message>
    <message>
        <source>недостаточно памяти</source>
        <translation>not enough memory</translation>
    </message>
    <message>
        <source>неожиданный конец файла</source>
        <translation>unexpected end of file</translation>
    </message>
    <message>
        <source>нет ошибки</source>
        <translation>no error</translation>
    </message>
    <message>
        <source>нет реакции</source>
        <translation>no reaction</translation>
    </message>
    <message>
        <source>ошибка вывода</source>
        <translation>output error</translation>
    </message>
    <message>
        <source>принадлежит группе</source>
        <translation>belongs to group</translation>
    </message>
    <message>
        <source>пустой результат преобразования</source>
        <translation>empty conversion result</translation>
    </message>
    <message>
        <source>разбор записей: </source>
        <translation>parsing records: </translation>
    </message>
    <message>
        <source>секунд, </source>
        <translation>seconds, </translation>
    </message>
    <message>
        <source>температуры в контуре регулирования, для этого профиль активизируется по имени. При активизации профиля новые параметры </source>
        <translation>for this the profile is activated by its name. When a profile is activated its new parameters </translation>
    </message>
    <message>
        <source>тревожным событием, без учета блокировки</source>
        <translation>by the alarm event, ignoring blocking</translation>
    </message>
    <message>
        <source>тревожным событием, с учетом блокировки</source>
        <translation>by the alarm event, blocking applies</translation>
    </message>
    <message>
        <source>уровень</source>
        <translation>level</translation>
    </message>
    <message>
        <source>файл не читается</source>
        <translation>cannot read the file</translation>
    </message>
    <message>
        <source>файл пуст</source>
        <translation>empty file</translation>
    </message>
    <message>
        <source>10 Сек.</source>
        <translation>10 s</translation>
    </message>
    <message>
        <source>100 Сек.</source>
        <translation>100 s</translation>
    </message>
    <message>
        <source>110 Сек.</source>
        <translation>110 s</translation>
    </message>
    <message>
        <source>120 Сек.</source>
        <translation>120 s</translation>
    </message>
    <message>
        <source>130 Сек.</source>
        <translation>130 s</translation>
    </message>
    <message>
        <source>140 Сек.</source>
        <translation>140 s</translation>
    </message>
    <message>
        <source>150 Сек.</source>
        <translation>150 s</translation>
    </message>
    <message>
        <source>160 Сек.</source>
        <translation>160 s</translation>
    </message>
    <message>
        <source>20 Сек.</source>
        <translation>20 s</translation>
    </message>
    <message>
        <source>30 Сек.</source>
        <translation>30 s</translation>
    </message>
    <message>
        <source>40 Сек.</source>
        <translation>40 s</translation>
    </message>
    <message>
        <source>50 Сек.</source>
        <translation>50 s</translation>
    </message>
    <message>
        <source>60 Сек.</source>
        <translation>60 s</translation>
    </message>
    <message>
        <source>70 Сек.</source>
        <translation>70 s</translation>
    </message>
    <message>
        <source>80 Сек.</source>
        <translation>80 s</translation>
    </message>
    <message>
        <source>90 Сек.</source>
        <translation>90 s</translation>
    </message>
    <message>
        <source>Вход 1</source>
        <translation>Input 1</translation>
    </message>
    <message>
        <source>Вход 2</source>
        <translation>Input 2</translation>
    </message>
    <message>
        <source>Вход 3</source>
        <translation>Input 3</translation>
    </message>
    <message>
        <source>Вход 4</source>
        <translation>Input 4</translation>
    </message>
    <message>
        <source>Вход 5</source>
        <translation>Input 5</translation>
    </message>
    <message>
        <source>Вход 6</source>
        <translation>Input 6</translation>
    </message>
    <message>
        <source>Вход 7</source>
        <translation>Input 7</translation>
    </message>
    <message>
        <source>Вход 8</source>
        <translation>Input 8</translation>
    </message>
    <message>
        <source>Выход 1</source>
        <translation>Output 1</translation>
    </message>
    <message>
        <source>Выход 2</source>
        <translation>Output 2</translation>
    </message>
    <message>
        <source>Выход 3</source>
        <translation>Output 3</translation>
    </message>
    <message>
        <source>Выход 4</source>
        <translation>Output 4</translation>
    </message>
    <message>
        <source>Выход 5</source>
        <translation>Output 5</translation>
    </message>
    <message>
        <source>Периметр 1</source>
        <translation>Perimeter 1</translation>
    </message>
    <message>
        <source>Периметр 2</source>
        <translation>Perimeter 2</translation>
    </message>
    <message>
        <source>Периметр 3</source>
        <translation>Perimeter 3</translation>
    </message>
    <message>
        <source>Периметр 4</source>
        <translation>Perimeter 4</translation>
    </message>
    <message>
        <source>Применить профиль 1</source>
        <translation>Apply profile 1</translation>
    </message>
    <message>
        <source>Применить профиль 2</source>
        <translation>Apply profile 2</translation>
    </message>
    <message>
        <source>Применить профиль 3</source>
        <translation>Apply profile 3</translation>
    </message>
    <message>
        <source>Применить профиль 4</source>
        <translation>Apply profile 4</translation>
    </message>
    <message>
        <source>Применить профиль 5</source>
        <translation>Apply profile 5</translation>
    </message>
    <message>
        <source>Применить профиль 6</source>
        <translation>Apply profile 6</translation>
    </message>
    <message>
        <source>Применить профиль 7</source>
        <translation>Apply profile 7</translation>
    </message>
    <message>
        <source>Применить профиль 8</source>
        <translation>Apply profile 8</translation>
    </message>
    <message>
        <source>Профиль 1</source>
        <translation>Profile 1</translation>
    </message>
    <message>
        <source>Профиль 2</source>
        <translation>Profile 2</translation>
    </message>
    <message>
        <source>Профиль 3</source>
        <translation>Profile 3</translation>
    </message>
    <message>
        <source>Профиль 4</source>
        <translation>Profile 4</translation>
    </message>
    <message>
        <source>Профиль 5</source>
        <translation>Profile 5</translation>
    </message>
    <message>
        <source>Профиль 6</source>
        <translation>Profile 6</translation>
    </message>
    <message>
        <source>Профиль 7</source>
        <translation>Profile 7</translation>
    </message>
    <message>
        <source>Профиль 8</source>
        <translation>Profile 8</translation>
    </message>
    <message>
        <source>Реле 1</source>
        <translation>Relay 1</translation>
    </message>
    <message>
        <source>Реле 2</source>
        <translation>Relay 2</translation>
    </message>
    <message>
        <source>Соединение 1</source>
        <translation>Connection 1</translation>
    </message>
    <message>
        <source>Соединение 2</source>
        <translation>Connection 2</translation>
    </message>
    <message>
        <source>Соединение 3</source>
        <translation>Connection 3</translation>
    </message>
    <message>
        <source>Соединение 4</source>
        <translation>Connection 4</translation>
    </message>
    <message>
        <source>Соединение 5</source>
        <translation>Connection 5</translation>
    </message>
    <message>
        <source>Соединение 6</source>
        <translation>Connection 6</translation>
    </message>
    <message>
        <source>Соединение 7</source>
        <translation>Connection 7</translation>
    </message>
    <message>
        <source>Соединение 8</source>
        <translation>Connection 8</translation>
    </message>
    <message>
        <source>Управление Выходом 1</source>
        <translation>Control output 1</translation>
    </message>
    <message>
        <source>Управление Выходом 2</source>
        <translation>Control output 2</translation>
    </message>
    <message>
        <source>Управление Выходом 3</source>
        <translation>Control output 3</translation>
    </message>
    <message>
        <source>Управление Выходом 4</source>
        <translation>Control output 4</translation>
    </message>
    <message>
        <source>Управление Выходом 5</source>
        <translation>Control output 5</translation>
    </message>
    <message>
        <source>сценарий 1</source>
        <translation>scenario 1</translation>
    </message>
    <message>
        <source>сценарий 10</source>
        <translation>scenario 10</translation>
    </message>
    <message>
        <source>сценарий 11</source>
        <translation>scenario 11</translation>
    </message>
    <message>
        <source>сценарий 12</source>
        <translation>scenario 12</translation>
    </message>
    <message>
        <source>сценарий 13</source>
        <translation>scenario 13</translation>
    </message>
    <message>
        <source>сценарий 14</source>
        <translation>scenario 14</translation>
    </message>
    <message>
        <source>сценарий 2</source>
        <translation>scenario 2</translation>
    </message>
    <message>
        <source>сценарий 3</source>
        <translation>scenario 3</translation>
    </message>
    <message>
        <source>сценарий 4</source>
        <translation>scenario 4</translation>
    </message>
    <message>
        <source>сценарий 5</source>
        <translation>scenario 5</translation>
    </message>
    <message>
        <source>сценарий 6</source>
        <translation>scenario 6</translation>
    </message>
    <message>
        <source>сценарий 7</source>
        <translation>scenario 7</translation>
    </message>
    <message>
        <source>сценарий 8</source>
        <translation>scenario 8</translation>
    </message>
    <message>
        <source>сценарий 9</source>
        <translation>scenario 9</translation>
    </message>
    <message>
        <source>Невозможно открыть </source>
        <translation>Cannot open </translation>
    </message>
    <message>
        <source>Идентификация...</source>
        <translation>Identifying...</translation>
    </message>
    <message>
        <source>Передача данных в память контроллера...</source>
        <translation>Writing data to controller memory...</translation>
    </message>
    <message>
        <source>Ошибка порта </source>
        <translation>Port error </translation>
    </message>
    <message>
        <source>Чтение данных из памяти контроллера...</source>
        <translation>Reading data from controller memory...</translation>
    </message>
    <message>
        <source>Программирование завершено успешно</source>
        <translation>Programming completed successfully</translation>
    </message>
    <message>
        <source>Ошибка, найдены несоответствия в данных</source>
        <translation>Error: data mismatch found</translation>
    </message>
    <message>
        <source>Данные считаны</source>
        <translation>Data read</translation>
    </message>
    <message>
        <source>Данные в памяти контроллера аналогичны текущим</source>
        <translation>Controller memory matches the current configuration</translation>
    </message>
    <message>
        <source>Данные в памяти контроллера отличаются от текущих</source>
        <translation>Controller memory differs from the current configuration</translation>
    </message>
    <message>
        <source>Версия устройства считана</source>
        <translation>Device version read</translation>
    </message>
    <message>
        <source>Данные переданы</source>
        <translation>Data sent</translation>
    </message>
    <message>
        <source>Перезагрузка устройства инициированна</source>
        <translation>Device restart initiated</translation>
    </message>
    <message>
        <source>Нет корректного ответа от устройства</source>
        <translation>No valid response from device</translation>
    </message>
    <message>
        <source>Нет ответа от устройства</source>
        <translation>No response from device</translation>
    </message>
    <message>
        <source>Ошибка передачи данных, код 1</source>
        <translation>Data transfer error, code 1</translation>
    </message>
    <message>
        <source>Ошибка передачи данных, код 2</source>
        <translation>Data transfer error, code 2</translation>
    </message>
    <message>
        <source>Ошибка передачи данных, код 3</source>
        <translation>Data transfer error, code 3</translation>
    </message>
    <message>
        <source>Внутренняя ошибка взаимодействия с FLASH памятью</source>
        <translation>Internal error accessing the FLASH memory</translation>
    </message>
    <message>
        <source>Взаимодействие запрещено без указания пароля, команды чтения/записи и ряд управляющих команд не могут быть выполнены</source>
        <translation>Access denied without the password: read/write and some control commands cannot be executed</translation>
    </message>
    <message>
        <source> В</source>
        <translation> V</translation>
    </message>
    <message>
        <source>PIN-код принят</source>
        <translation>PIN code accepted</translation>
    </message>
    <message>
        <source>SIM карта заблокирована, требуется PUK-код</source>
        <translation>SIM card blocked, PUK code required</translation>
    </message>
    <message>
        <source>SIM карта не установлена</source>
        <translation>No SIM card</translation>
    </message>
    <message>
        <source>SIM карта неисправна или отсутствует</source>
        <translation>SIM card faulty or missing</translation>
    </message>
    <message>
        <source>
Аккумулятор не подключен</source>
        <translation>
Battery not connected</translation>
    </message>
    <message>
        <source>
Аккумулятор подключен</source>
        <translation>
Battery connected</translation>
    </message>
    <message>
        <source>Баланс лицевого счета: </source>
        <translation>Account balance: </translation>
    </message>
    <message>
        <source>Зарегистрирован в домашней сети</source>
        <translation>Registered in home network</translation>
    </message>
    <message>
        <source>Зарегистрирован в роуменге</source>
        <translation>Registered in roaming</translation>
    </message>
    <message>
        <source>Инициализация модема</source>
        <translation>Initialising modem</translation>
    </message>
    <message>
        <source>Не верный PIN-код</source>
        <translation>Wrong PIN code</translation>
    </message>
    <message>
        <source>Неизвестное состояние GSM модуля</source>
        <translation>Unknown GSM module state</translation>
    </message>
    <message>
        <source>Основное питание отсутствует, регистрация в сети GSM невозможна</source>
        <translation>No mains power, GSM registration impossible</translation>
    </message>
    <message>
        <source>Регистрация в процессе...</source>
        <translation>Registering...</translation>
    </message>
    <message>
        <source>Сервисный режим, обновление микропрограммы GSM модуля</source>
        <translation>Service mode, GSM module firmware update</translation>
    </message>
    <message>
        <source>Текущее значение температуры не доступно</source>
        <translation>Current temperature not available</translation>
    </message>
    <message>
        <source>Тестирование АКБ,
подождите (не более 1 мин.)</source>
        <translation>Testing the battery,
please wait (up to 1 min)</translation>
    </message>
    <message>
        <source>Не верно установлено число</source>
        <translation>Wrong day of month</translation>
    </message>
    <message>
        <source>Не верно установлен месяц</source>
        <translation>Wrong month</translation>
    </message>
    <message>
        <source>Не верно установлен год</source>
        <translation>Wrong year</translation>
    </message>
    <message>
        <source>Не верно установлены часы</source>
        <translation>Wrong hours</translation>
    </message>
    <message>
        <source>Не верно установлены минуты</source>
        <translation>Wrong minutes</translation>
    </message>
    <message>
        <source>Взаимодействие запрещено без указания пароля, программа не сможет получить код ключа</source>
        <translation>Access denied without the password: the program cannot get the key code</translation>
    </message>
    <message>
        <source>В</source>
        <comment>upper limit</comment>
        <translation>H</translation>
    </message>
    <message>
        <source>Н</source>
        <comment>lower limit</comment>
        <translation>L</translation>
    </message>
    <message>
        <source> параметр</source>
        <translation> parameter</translation>
    </message>
    <message>
        <source>Вкл</source>
        <translation>On</translation>
    </message>
    <message>
        <source>Действие</source>
        <translation>Action</translation>
    </message>
    <message>
        <source>Заголовок</source>
        <translation>Header</translation>
    </message>
    <message>
        <source>Ключи TouchMemory</source>
        <translation>TouchMemory keys</translation>
    </message>
    <message>
        <source>Минута</source>
        <translation>Minute</translation>
    </message>
    <message>
        <source>О</source>
        <translation>A</translation>
    </message>
    <message>
        <source>Параметр</source>
        <translation>Parameter</translation>
    </message>
    <message>
        <source>Резерв</source>
        <translation>Reserve</translation>
    </message>
    <message>
        <source>Час</source>
        <translation>Hour</translation>
    </message>
    <message>
        <source>нет пункта</source>
        <translation>no item</translation>
    </message>
    <message>
        <source>Входы - общие параметры</source>
        <translation>Inputs - common settings</translation>
    </message>
    <message>
        <source>Вход 9</source>
        <translation>Input 9</translation>
    </message>
    <message>
        <source>Вход 10</source>
        <translation>Input 10</translation>
    </message>
    <message>
        <source>Вход 11</source>
        <translation>Input 11</translation>
    </message>
    <message>
        <source>Вход 12</source>
        <translation>Input 12</translation>
    </message>
    <message>
        <source>Вход 13</source>
        <translation>Input 13</translation>
    </message>
    <message>
        <source>Вход 14</source>
        <translation>Input 14</translation>
    </message>
    <message>
        <source>Вход 15</source>
        <translation>Input 15</translation>
    </message>
    <message>
        <source>Вход 16</source>
        <translation>Input 16</translation>
    </message>
    <message>
        <source>Язык</source>
        <translation>Language</translation>
    </message>
    <message>
        <source>Язык будет изменен при следующем запуске программы.</source>
        <translation>The language will change at the next start of the program.</translation>
    </message>
    <message>
        <source>Файлы английского языка не найдены</source>
        <translation>The English language files were not found</translation>
    </message>
    <message>
        <source>Невозможно заменить файл </source>
        <translation>Cannot replace the file </translation>
    </message>
    <message>
        <source>Невозможно записать файл </source>
        <translation>Cannot write the file </translation>
    </message>
    <message>
        <source>&amp;Файл</source>
        <translation>&amp;File</translation>
    </message>
    <message>
        <source>&amp;Настройка</source>
        <translation>&amp;Settings</translation>
    </message>
    <message>
        <source>&amp;Контроллер</source>
        <translation>&amp;Controller</translation>
    </message>
    <message>
        <source>&amp;Язык</source>
        <translation>&amp;Language</translation>
    </message>
    <message>
        <source>&amp;Установить стандартную конфигурацию</source>
        <translation>&amp;New standard configuration</translation>
    </message>
    <message>
        <source>&amp;Открыть файл конфигурации...</source>
        <translation>&amp;Open configuration file...</translation>
    </message>
    <message>
        <source>&amp;Сохранить текущую конфигурацию в файл...</source>
        <translation>&amp;Save current configuration to file...</translation>
    </message>
    <message>
        <source>&amp;Экспорт в JSON...</source>
        <translation>&amp;Export to JSON...</translation>
    </message>
    <message>
        <source>И&amp;мпорт из JSON...</source>
        <translation>&amp;Import from JSON...</translation>
    </message>
    <message>
        <source>О&amp;тчёт...</source>
        <translation>&amp;Report...</translation>
    </message>
    <message>
        <source>&amp;Закрыть</source>
        <translation>&amp;Close</translation>
    </message>
    <message>
        <source>&amp;Программировать</source>
        <translation>&amp;Program</translation>
    </message>
    <message>
        <source>&amp;Считать конфигурацию</source>
        <translation>&amp;Read configuration</translation>
    </message>
    <message>
        <source>Ср&amp;авнить конфигурацию</source>
        <translation>Comp&amp;are configuration</translation>
    </message>
    <message>
        <source>Ре&amp;конфигурировать</source>
        <translation>Re&amp;configure</translation>
    </message>
    <message>
        <source>Перезапус&amp;тить (Системный сброс)</source>
        <translation>Res&amp;tart (system reset)</translation>
    </message>
    <message>
        <source>Считать &amp;IMEI контроллера в буфер обмена</source>
        <translation>Copy controller &amp;IMEI to clipboard</translation>
    </message>
    <message>
        <source>&amp;Восстановить заводскую конфигурацию</source>
        <translation>Restore &amp;factory configuration</translation>
    </message>
    <message>
        <source>&amp;COM порт...</source>
        <translation>&amp;COM port...</translation>
    </message>
    <message>
        <source>&amp;О программе...</source>
        <translation>&amp;About...</translation>
    </message>
    <message>
        <source>&amp;История контроллера...</source>
        <translation>Controller &amp;history...</translation>
    </message>
    <message>
        <source>Сохранить изменения?</source>
        <translation>Save changes?</translation>
    </message>
    <message>
        <source>Да</source>
        <translation>Yes</translation>
    </message>
    <message>
        <source>Нет</source>
        <translation>No</translation>
    </message>
    <message>
        <source>Сохранить</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>Не сохранять</source>
        <translation>Don't save</translation>
    </message>
    <message>
        <source>Конфигурация контроллера будет заменена заводской конфигурацией, конфигурация в программе также станет заводской.
Перед этим конфигурация контроллера будет считана в его историю.

Продолжить?</source>
        <translation>The controller's configuration will be replaced by the factory configuration, and so will the configuration in the program.
The controller's configuration is read into its history first.

Continue?</translation>
    </message>
    <message>
        <source>Не удалось считать конфигурацию контроллера в историю.
Восстановить заводскую конфигурацию без сохранения текущей?</source>
        <translation>The controller's configuration could not be read into its history.
Restore the factory configuration without keeping the current one?</translation>
    </message>
    <message>
        <source>Экспорт в JSON</source>
        <translation>Export to JSON</translation>
    </message>
    <message>
        <source>Импорт из JSON</source>
        <translation>Import from JSON</translation>
    </message>
    <message>
        <source>Отчёт о конфигурации</source>
        <translation>Configuration report</translation>
    </message>
    <message>
        <source>Файлы JSON (*.json)</source>
        <translation>JSON files (*.json)</translation>
    </message>
    <message>
        <source>Конфигурация не изменена. Ошибок в файле: %1</source>
        <translation>The configuration was not changed. Errors in the file: %1</translation>
    </message>
    <message>
        <source>Документ PDF (*.pdf);;Страница HTML (*.html)</source>
        <translation>PDF document (*.pdf);;HTML page (*.html)</translation>
    </message>
    <message>
        <source>Уровень сигнала: %1 из %2</source>
        <translation>Signal level: %1 of %2</translation>
    </message>
    <message>
        <source>Калибровка входа: ввести значение, которое вход должен показывать сейчас.
Минимальное и максимальное значения сдвинутся на разницу.</source>
        <translation>Calibrate the input: enter the value the input should show now.
The minimum and maximum values shift by the difference.</translation>
    </message>
    <message>
        <source>Показывать значения в процентах</source>
        <translation>Show values in percent</translation>
    </message>
    <message>
        <source>Показывать значения в вольтах</source>
        <translation>Show values in volts</translation>
    </message>
    <message>
        <source>вкл</source>
        <translation>on</translation>
    </message>
    <message>
        <source>выкл</source>
        <translation>off</translation>
    </message>
    <message>
        <source>нет пункта (</source>
        <translation>no item (</translation>
    </message>
    <message>
        <source>задан</source>
        <translation>set</translation>
    </message>
    <message>
        <source>не задан</source>
        <translation>not set</translation>
    </message>
    <message>
        <source>Отчёт о конфигурации контроллера KRV614</source>
        <translation>KRV614 controller configuration report</translation>
    </message>
    <message>
        <source>Дата</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>Файл конфигурации</source>
        <translation>Configuration file</translation>
    </message>
    <message>
        <source>Устройство</source>
        <translation>Device</translation>
    </message>
    <message>
        <source>Версия</source>
        <translation>Version</translation>
    </message>
    <message>
        <source>не опознан</source>
        <translation>not identified</translation>
    </message>
    <message>
        <source>Все параметры конфигурации.</source>
        <translation>Every configuration parameter.</translation>
    </message>
    <message>
        <source>Параметры, отличающиеся от заводской конфигурации.</source>
        <translation>Parameters that differ from the factory configuration.</translation>
    </message>
    <message>
        <source>Значение</source>
        <translation>Value</translation>
    </message>
    <message>
        <source>Заводское значение</source>
        <translation>Factory value</translation>
    </message>
    <message>
        <source>Конфигурация совпадает с заводской.</source>
        <translation>The configuration is the same as the factory configuration.</translation>
    </message>
    <message>
        <source>Копировать</source>
        <translation>Copy</translation>
    </message>
    <message>
        <source>Вх.</source>
        <translation>In</translation>
    </message>
    <message>
        <source>Вход</source>
        <translation>Input</translation>
    </message>
    <message>
        <source>Вых.</source>
        <translation>Out</translation>
    </message>
    <message>
        <source>Выход</source>
        <translation>Output</translation>
    </message>
    <message>
        <source>Задача</source>
        <translation>Task</translation>
    </message>
    <message>
        <source>Ключ</source>
        <translation>Key</translation>
    </message>
    <message>
        <source>Реле</source>
        <translation>Relay</translation>
    </message>
    <message>
        <source>Р</source>
        <translation>R</translation>
    </message>
    <message>
        <source>вход</source>
        <translation>input</translation>
    </message>
    <message>
        <source>шаг</source>
        <translation>step</translation>
    </message>
    <message>
        <source>действие</source>
        <translation>action</translation>
    </message>
    <message>
        <source>верхняя граница</source>
        <translation>upper limit</translation>
    </message>
    <message>
        <source>нижняя граница</source>
        <translation>lower limit</translation>
    </message>
    <message>
        <source>минуты</source>
        <translation>minutes</translation>
    </message>
    <message>
        <source>часы</source>
        <translation>hours</translation>
    </message>
    <message>
        <source>направление коррекции</source>
        <translation>correction direction</translation>
    </message>
    <message>
        <source>период коррекции, секунд</source>
        <translation>correction period, seconds</translation>
    </message>
    <message>
        <source>параметр</source>
        <translation>parameter</translation>
    </message>
    <message>
        <source>профиль</source>
        <translation>profile</translation>
    </message>
    <message>
        <source>реле/выход</source>
        <translation>relay/output</translation>
    </message>
    <message>
        <source>число повторений</source>
        <translation>repeat count</translation>
    </message>
    <message>
        <source>Пт</source>
        <translation>Fr</translation>
    </message>
    <message>
        <source>Отображать режим (ОХРАНА/НАБЛЮДЕНИЕ) на выходе</source>
        <translation>Show the mode (ARMED/DISARMED) on the output</translation>
    </message>
    <message>
        <source>Переход в режим ОХРАНА</source>
        <translation>Switch to ARMED</translation>
    </message>
    <message>
        <source>Смена режима при возврате в пассивное состояние</source>
        <translation>Mode change on return to the passive state</translation>
    </message>
    <message>
        <source>Смена режима при переходе в активное состояние</source>
        <translation>Mode change on going to the active state</translation>
    </message>
    <message>
        <source>&amp;Найти параметр...</source>
        <translation>&amp;Find setting...</translation>
    </message>
    <message>
        <source>&amp;Изменения...</source>
        <translation>C&amp;hanges...</translation>
    </message>
    <message>
        <source>Показать параметры, которые отличаются от исходной конфигурации</source>
        <translation>Show the settings that differ from the reference configuration</translation>
    </message>
    <message>
        <source>Отмечать отличия от &amp;заводской конфигурации</source>
        <translation>Mark differences from the &amp;factory configuration</translation>
    </message>
    <message>
        <source>&amp;Правка</source>
        <translation>&amp;Edit</translation>
    </message>
    <message>
        <source>Изменения</source>
        <translation>Changes</translation>
    </message>
    <message>
        <source>Отличий от </source>
        <translation>No differences from the </translation>
    </message>
    <message>
        <source> нет.</source>
        <translation>.</translation>
    </message>
    <message>
        <source>Параметры, которые отличаются от </source>
        <translation>Settings that differ from the </translation>
    </message>
    <message>
        <source> (страница / параметр: было -&gt; стало):</source>
        <translation> (page / setting: was -&gt; now):</translation>
    </message>
    <message>
        <source>Перейти к параметру</source>
        <translation>Go to setting</translation>
    </message>
    <message>
        <source>Найти параметр (Ctrl+F)</source>
        <translation>Find setting (Ctrl+F)</translation>
    </message>
    <message>
        <source>Ничего не найдено</source>
        <translation>Nothing found</translation>
    </message>
    <message>
        <source>&amp;Отменить</source>
        <translation>&amp;Undo</translation>
    </message>
    <message>
        <source>&amp;Повторить</source>
        <translation>&amp;Redo</translation>
    </message>
    <message>
        <source>&amp;Отменить: </source>
        <translation>&amp;Undo: </translation>
    </message>
    <message>
        <source>&amp;Повторить: </source>
        <translation>&amp;Redo: </translation>
    </message>
    <message>
        <source>заводской конфигурации</source>
        <translation>factory configuration</translation>
    </message>
    <message>
        <source>открытого файла</source>
        <translation>file opened</translation>
    </message>
    <message>
        <source>конфигурации контроллера</source>
        <translation>controller's configuration</translation>
    </message>
    <message>
        <source>да</source>
        <translation>yes</translation>
    </message>
    <message>
        <source>нет</source>
        <translation>no</translation>
    </message>
    <message>
        <source>частично</source>
        <translation>partly</translation>
    </message>
</context>
</TS>
