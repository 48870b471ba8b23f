<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="ru_RU">
<context>
    <name>AdslChartFiles</name>
    <message>
        <source>位图文件(*.bmp)</source>
        <translation>Bitmap files(*.bmp)</translation>
    </message>
    <message>
        <source>元文件(*.EMF)</source>
        <translation>Metafiles(*.EMF)</translation>
    </message>
    <message>
        <source>所有文件(*.*)</source>
        <translation>All files(*.*)</translation>
    </message>
</context>
<context>
    <name>AdslDetailFrame</name>
    <message>
        <source>记录名称：</source>
        <translation>Record Name:</translation>
    </message>
    <message>
        <source>功能类型：</source>
        <translation>Function:</translation>
    </message>
    <message>
        <source>开始时间：</source>
        <translation>Start Time:</translation>
    </message>
    <message>
        <source>结束时间：</source>
        <translation>Stop Time:</translation>
    </message>
    <message>
        <source>时间总计：</source>
        <translation>Total Time:</translation>
    </message>
    <message>
        <source>报表(&amp;R)</source>
        <translation>&amp;Report</translation>
    </message>
    <message>
        <source>返回(&amp;B)</source>
        <translation>&amp;Back</translation>
    </message>
    <message>
        <source>打印(&amp;P)</source>
        <translation>&amp;Print</translation>
    </message>
</context>
<context>
    <name>E1DetailFrame</name>
    <message>
        <source>Отчет</source>
        <translation>Report</translation>
    </message>
    <message>
        <source>Назад</source>
        <translation>Back</translation>
    </message>
</context>
<context>
    <name>ErrorTestDetail</name>
    <message>
        <source>开始时间：</source>
        <translation>Start time:</translation>
    </message>
    <message>
        <source>结束时间：</source>
        <translation>Stop time:</translation>
    </message>
    <message>
        <source>测试周期：</source>
        <translation>Test Period:</translation>
    </message>
    <message>
        <source>记录名称：</source>
        <translation>Record name:</translation>
    </message>
    <message>
        <source>功能类型：</source>
        <translation>Function:</translation>
    </message>
    <message>
        <source>线路接口：</source>
        <translation>Line interface:</translation>
    </message>
    <message>
        <source>测试模式：</source>
        <translation>Test mode:</translation>
    </message>
    <message>
        <source>起 始 位：</source>
        <translation>Start bits:</translation>
    </message>
    <message>
        <source>停 止 位：</source>
        <translation>Stop bits:</translation>
    </message>
    <message>
        <source>停 止 位 ：</source>
        <translation>Stop bits:</translation>
    </message>
    <message>
        <source>数据长度：</source>
        <translation>Data length:</translation>
    </message>
    <message>
        <source>奇偶校验：</source>
        <translation>Parity:</translation>
    </message>
    <message>
        <source>测试图案：</source>
        <translation>Test pattern:</translation>
    </message>
    <message>
        <source>图案极性：</source>
        <translation>Pattern polarity:</translation>
    </message>
    <message>
        <source>PRBS标准：</source>
        <translation>PRBS standard:</translation>
    </message>
    <message>
        <source>误码方式：</source>
        <translation>Error insertion:</translation>
    </message>
    <message>
        <source>误码比率：</source>
        <translation>Error rate inserted:</translation>
    </message>
    <message>
        <source>波 特 率：</source>
        <translation>Baud rate:</translation>
    </message>
    <message>
        <source>发送电平：</source>
        <translation>Transmit level:</translation>
    </message>
    <message>
        <source>调制标准：</source>
        <translation>FSK standard:</translation>
    </message>
    <message>
        <source>中心频率：</source>
        <translation>Centre frequency:</translation>
    </message>
    <message>
        <source>调制频偏：</source>
        <translation>Frequency deviation:</translation>
    </message>
    <message>
        <source>误码计数：</source>
        <translation>Error Count:</translation>
    </message>
    <message>
        <source>平均误码率：</source>
        <translation>Average error rate:</translation>
    </message>
    <message>
        <source>无误码秒：</source>
        <translation>Error-free seconds:</translation>
    </message>
    <message>
        <source>无 误 码 秒：</source>
        <translation>EFS:</translation>
    </message>
    <message>
        <source>无误码秒%：</source>
        <translation>EFS %:</translation>
    </message>
    <message>
        <source>信号丢失：</source>
        <translation>LOS:</translation>
    </message>
    <message>
        <source>图案丢失：</source>
        <translation>Pattern loss:</translation>
    </message>
    <message>
        <source>接收信号电平：</source>
        <translation>Received level:</translation>
    </message>
    <message>
        <source>严重误码秒：</source>
        <translation>SES:</translation>
    </message>
    <message>
        <source>误码秒 ：</source>
        <translation>ES:</translation>
    </message>
    <message>
        <source>误码秒  ：</source>
        <translation>ES:</translation>
    </message>
    <message>
        <source>劣化分：</source>
        <translation>DM:</translation>
    </message>
    <message>
        <source>劣 化 分：</source>
        <translation>DM:</translation>
    </message>
    <message>
        <source>不可用时间 ：</source>
        <translation>Unavailable time:</translation>
    </message>
    <message>
        <source>不可用时间：</source>
        <translation>UAS:</translation>
    </message>
    <message>
        <source>严重误码秒%：</source>
        <translation>SES %:</translation>
    </message>
    <message>
        <source>误码秒%：</source>
        <translation>ES %:</translation>
    </message>
    <message>
        <source>劣化分%：</source>
        <translation>DM %:</translation>
    </message>
    <message>
        <source>不可用时间%：</source>
        <translation>Unavailable time %:</translation>
    </message>
    <message>
        <source>设置信息</source>
        <translation>Settings</translation>
    </message>
    <message>
        <source>基本分析</source>
        <translation>Basic analysis</translation>
    </message>
    <message>
        <source>告警秒</source>
        <translation>Alarm seconds</translation>
    </message>
    <message>
        <source>电平</source>
        <translation>Level</translation>
    </message>
    <message>
        <source>G.821分析</source>
        <translation>G.821 analysis</translation>
    </message>
</context>
<context>
    <name>Iec104Detail</name>
    <message>
        <source>开始时间：</source>
        <translation>Start time:</translation>
    </message>
    <message>
        <source>结束时间：</source>
        <translation>Stop time:</translation>
    </message>
    <message>
        <source>测试周期：</source>
        <translation>Test Period:</translation>
    </message>
    <message>
        <source>记录名称：</source>
        <translation>Record name:</translation>
    </message>
    <message>
        <source>功能类型：报文监测</source>
        <translation>Function: message monitoring</translation>
    </message>
    <message>
        <source>线路接口：以太网</source>
        <translation>Line interface: Ethernet</translation>
    </message>
    <message>
        <source>规约类型：</source>
        <translation>Protocol:</translation>
    </message>
    <message>
        <source>本 机 IP：</source>
        <translation>Local IP:</translation>
    </message>
    <message>
        <source>网 关 IP：</source>
        <translation>Gateway IP:</translation>
    </message>
    <message>
        <source>子网掩码：</source>
        <translation>Subnet mask:</translation>
    </message>
    <message>
        <source>主 站 IP：</source>
        <translation>Master station IP:</translation>
    </message>
    <message>
        <source>从 站 IP：</source>
        <translation>Outstation IP:</translation>
    </message>
    <message>
        <source>保存报文</source>
        <translation>Save Messages</translation>
    </message>
    <message>
        <source>功能类型：仿真主站</source>
        <translation>Function: master simulation</translation>
    </message>
    <message>
        <source>测试类型：报文测试</source>
        <translation>Test type: message test</translation>
    </message>
    <message>
        <source>命令编辑：</source>
        <translation>Command:</translation>
    </message>
    <message>
        <source>发送方式：[手动/自动]</source>
        <translation>Transmit mode: [manual/auto]</translation>
    </message>
    <message>
        <source>发送报文：</source>
        <translation>Sent message:</translation>
    </message>
    <message>
        <source>发送间隔：</source>
        <translation>Transmit Interval:</translation>
    </message>
    <message>
        <source>保存报文(&amp;S)</source>
        <translation>&amp;Save Messages</translation>
    </message>
    <message>
        <source>功能类型：以太网测试</source>
        <translation>Function: Ethernet test</translation>
    </message>
    <message>
        <source>测试类型：PING</source>
        <translation>Test type: PING</translation>
    </message>
    <message>
        <source>目 标 IP：</source>
        <translation>Target IP:</translation>
    </message>
    <message>
        <source>包 长 度：</source>
        <translation>Packet length:</translation>
    </message>
    <message>
        <source> 结果：报文错误</source>
        <translation> Result: frame error</translation>
    </message>
    <message>
        <source> 结果：报文正确</source>
        <translation> Result: frame correct</translation>
    </message>
    <message>
        <source> 从站：报文错误</source>
        <translation> Slave: frame error</translation>
    </message>
    <message>
        <source> 主站：报文错误</source>
        <translation> Master: frame error</translation>
    </message>
    <message>
        <source> 从站：报文正确</source>
        <translation> Slave: frame correct</translation>
    </message>
    <message>
        <source> 主站：报文正确</source>
        <translation> Master: frame correct</translation>
    </message>
</context>
<context>
    <name>LoadQV4710Summary</name>
    <message>
        <source>Бесфрэймовый</source>
        <translation>Unframed</translation>
    </message>
</context>
<context>
    <name>OpticalPower</name>
    <message>
        <source>pass</source>
        <translation>pass</translation>
    </message>
    <message>
        <source>warning</source>
        <translation>warning</translation>
    </message>
    <message>
        <source>fail</source>
        <translation>fail</translation>
    </message>
    <message>
        <source>ONT: 1310nm</source>
        <translation>ONT: 1310nm</translation>
    </message>
    <message>
        <source>OLT: 1490nm</source>
        <translation>OLT: 1490nm</translation>
    </message>
    <message>
        <source>VIDEO: 1550nm</source>
        <translation>VIDEO: 1550nm</translation>
    </message>
    <message>
        <source>High</source>
        <translation>High</translation>
    </message>
    <message>
        <source>Low</source>
        <translation>Low</translation>
    </message>
    <message>
        <source>FAIL</source>
        <translation>FAIL</translation>
    </message>
    <message>
        <source>PASS</source>
        <translation>PASS</translation>
    </message>
    <message>
        <source>WARNING</source>
        <translation>WARNING</translation>
    </message>
</context>
<context>
    <name>OptionParameterBlock</name>
    <message>
        <source>Блок параметров неполный: %1 байт вместо %2</source>
        <translation>The parameter block is incomplete: %1 bytes instead of %2</translation>
    </message>
    <message>
        <source>Ответ прибора не содержит параметров</source>
        <translation>The instrument&apos;s reply holds no parameters</translation>
    </message>
</context>
<context>
    <name>PageFunc</name>
    <message>
        <source>Нет</source>
        <translation>None</translation>
    </message>
    <message>
        <source>МСЭ-Т</source>
        <translation>ITU-T</translation>
    </message>
    <message>
        <source>не соответствует МСЭ-Т</source>
        <translation>NON ITU-T</translation>
    </message>
    <message>
        <source>Е1 ПРД/ПРМ</source>
        <translation>E1 TX/RX</translation>
    </message>
    <message>
        <source>Мониторинг Е1</source>
        <translation>E1 RX HI-Z</translation>
    </message>
    <message>
        <source>Прозрачная передача Е1</source>
        <translation>E1 THROUGH</translation>
    </message>
    <message>
        <source>Маска импульса E1</source>
        <translation>E1 PULSE TEMPLATE</translation>
    </message>
    <message>
        <source>Джиттер Е1</source>
        <translation>E1 JITTER</translation>
    </message>
    <message>
        <source>Уровень Е1</source>
        <translation>E1 LEVEL</translation>
    </message>
    <message>
        <source>ДАТАКОМ</source>
        <translation>DataCom</translation>
    </message>
    <message>
        <source>G.703 CO</source>
        <translation>G.703 CO</translation>
    </message>
    <message>
        <source>FSK</source>
        <translation>FSK</translation>
    </message>
    <message>
        <source>Преобразователь протоколов</source>
        <translation>PROTOCOL CONVERTER</translation>
    </message>
    <message>
        <source>Вывод/Ввод</source>
        <translation>DROP/INSERT</translation>
    </message>
    <message>
        <source>线路参数测试</source>
        <translation>Line Parameter</translation>
    </message>
    <message>
        <source>ADSL误码测试</source>
        <translation>Line BERT</translation>
    </message>
    <message>
        <source>PING</source>
        <translation>PING</translation>
    </message>
    <message>
        <source>Д</source>
        <translation>D</translation>
    </message>
    <message>
        <source>Ч</source>
        <translation>H</translation>
    </message>
    <message>
        <source>М</source>
        <translation>M</translation>
    </message>
    <message>
        <source>С</source>
        <translation>S</translation>
    </message>
    <message>
        <source>Разрешение:</source>
        <translation>Resolution:</translation>
    </message>
    <message>
        <source>Частота:</source>
        <translation>Frequency:</translation>
    </message>
    <message>
        <source>Амплитуда:</source>
        <translation>Amplitude:</translation>
    </message>
    <message>
        <source>Линейноекодирование:</source>
        <translation>Line Coding:</translation>
    </message>
    <message>
        <source>Тип кадра Е1:</source>
        <translation>E1 Frame Type:</translation>
    </message>
    <message>
        <source>Последовательность:</source>
        <translation>Pattern:</translation>
    </message>
    <message>
        <source>Полярность:</source>
        <translation>Polarity:</translation>
    </message>
    <message>
        <source>Стандартная ПСП:</source>
        <translation>PRBS Standard:</translation>
    </message>
    <message>
        <source>Синхронизацияпередатчика:</source>
        <translation>TX Clock:</translation>
    </message>
    <message>
        <source>Порог всплесков:</source>
        <translation>Hit Threshold:</translation>
    </message>
    <message>
        <source>Выбор таймслота:</source>
        <translation>Timeslot Selection:</translation>
    </message>
    <message>
        <source>空闲时隙编码：</source>
        <translation>Idle Slot Code:</translation>
    </message>
    <message>
        <source>Анализ джиттера:</source>
        <translation>Jitter Analysis:</translation>
    </message>
    <message>
        <source>Всего:</source>
        <translation>Total:</translation>
    </message>
    <message>
        <source>Текущий:</source>
        <translation>Current:</translation>
    </message>
    <message>
        <source>Джиттер отпика до пика:</source>
        <translation>Peak-Peak Jitter:</translation>
    </message>
    <message>
        <source>Фильтр(18-100 кГц):</source>
        <translation>Filter(18-100 kHz):</translation>
    </message>
    <message>
        <source>Время всплесков:</source>
        <translation>Hit Seconds:</translation>
    </message>
    <message>
        <source>Секунды безсобытий:</source>
        <translation>Hit-Free Seconds:</translation>
    </message>
    <message>
        <source>Основной анализ:</source>
        <translation>Basic Analysis:</translation>
    </message>
    <message>
        <source>Ошибки:</source>
        <translation>Errors:</translation>
    </message>
    <message>
        <source>EFS:</source>
        <translation>EFS:</translation>
    </message>
    <message>
        <source>Средняя скорость:</source>
        <translation>Average Rate:</translation>
    </message>
    <message>
        <source>Анализ сигнала:</source>
        <translation>Signal Analysis:</translation>
    </message>
    <message>
        <source>Скорость линиина приеме:</source>
        <translation>RX Line Rate:</translation>
    </message>
    <message>
        <source>Сдвиг частотыприемника:</source>
        <translation>RX Frequency Offset:</translation>
    </message>
    <message>
        <source>Номертаймслота:</source>
        <translation>Timeslot No.:</translation>
    </message>
    <message>
        <source>Таймслотпередатчика:</source>
        <translation>TX Timeslot:</translation>
    </message>
    <message>
        <source>Таймслотприемника:</source>
        <translation>RX Timeslot:</translation>
    </message>
    <message>
        <source>&quot;*&quot;: Выбранные тайм слоты &quot;.&quot;: Невыбранные тайм слоты&quot;</source>
        <translation>&quot;*&quot;: Selected timeslots &quot;.&quot;: Unselected timeslots&quot;</translation>
    </message>
    <message>
        <source>Ссылка:</source>
        <translation>Reference:</translation>
    </message>
    <message>
        <source>Mux &amp; Demux</source>
        <translation>Mux &amp; Demux</translation>
    </message>
    <message>
        <source>Журнал событий:</source>
        <translation>Event Log:</translation>
    </message>
    <message>
        <source>Суммарное количество записей о событиях:</source>
        <translation>Total Event Records:</translation>
    </message>
    <message>
        <source> Тест</source>
        <translation> Test</translation>
    </message>
    <message>
        <source> Отчет</source>
        <translation> Report</translation>
    </message>
    <message>
        <source>Время печати:</source>
        <translation>Print Time:</translation>
    </message>
    <message>
        <source>Номер записи:</source>
        <translation>Record No.:</translation>
    </message>
    <message>
        <source>Название отчета:</source>
        <translation>Report Name:</translation>
    </message>
    <message>
        <source>Страница </source>
        <translation>Page </translation>
    </message>
    <message>
        <source>  из </source>
        <translation>  of </translation>
    </message>
    <message>
        <source>Настройки:</source>
        <translation>Settings:</translation>
    </message>
    <message>
        <source>Результаты:</source>
        <translation>Results:</translation>
    </message>
    <message>
        <source>Время начала:</source>
        <translation>Start Time:</translation>
    </message>
    <message>
        <source>Время окончания:</source>
        <translation>Stop Time:</translation>
    </message>
    <message>
        <source>Продолжительность:</source>
        <translation>Duration:</translation>
    </message>
    <message>
        <source>Функция:</source>
        <translation>Function:</translation>
    </message>
    <message>
        <source>Интерфейс:</source>
        <translation>Interface:</translation>
    </message>
    <message>
        <source>Имя проекта:</source>
        <translation>Project Name:</translation>
    </message>
    <message>
        <source>Имя цепи:</source>
        <translation>Circuit Name:</translation>
    </message>
    <message>
        <source>Информация о результатах теста:</source>
        <translation>Test Result Information:</translation>
    </message>
    <message>
        <source>Раздел тестов:</source>
        <translation>Test Section:</translation>
    </message>
    <message>
        <source>Имя пользователя:</source>
        <translation>User Name:</translation>
    </message>
    <message>
        <source>Подпись. Дата.:</source>
        <translation>Signature. Date.:</translation>
    </message>
    <message>
        <source>Успешно</source>
        <translation>Passed</translation>
    </message>
    <message>
        <source>неудачно</source>
        <translation>Failed</translation>
    </message>
    <message>
        <source>БИТ</source>
        <translation>BIT</translation>
    </message>
    <message>
        <source>Фрейминг:</source>
        <translation>Framing:</translation>
    </message>
    <message>
        <source>Изменить:</source>
        <translation>User word:</translation>
    </message>
    <message>
        <source>Тип ошибок:</source>
        <translation>Error type:</translation>
    </message>
    <message>
        <source>Режим ошибок:</source>
        <translation>Error mode:</translation>
    </message>
    <message>
        <source>Скорость ошибок:</source>
        <translation>Error rate:</translation>
    </message>
    <message>
        <source>Смещение часов:</source>
        <translation>Clock offset:</translation>
    </message>
    <message>
        <source>DTE/DCE:</source>
        <translation>DTE/DCE:</translation>
    </message>
    <message>
        <source>Режим передачи:</source>
        <translation>Transfer Mode:</translation>
    </message>
    <message>
        <source>Длина блока:</source>
        <translation>Block Length:</translation>
    </message>
    <message>
        <source>Длина данных:</source>
        <translation>Data Length:</translation>
    </message>
    <message>
        <source>Сартовый бит:</source>
        <translation>Start Bit:</translation>
    </message>
    <message>
        <source>Стоповый бит:</source>
        <translation>Stop Bit:</translation>
    </message>
    <message>
        <source>Бит четности:</source>
        <translation>Parity Bit:</translation>
    </message>
    <message>
        <source>Скорость в бодах:</source>
        <translation>Baud Rate:</translation>
    </message>
    <message>
        <source>Тактовая частотапередатчика:</source>
        <translation>TX Clock:</translation>
    </message>
    <message>
        <source>Фронт синхроимпульса передатчика:</source>
        <translation>TX Clock Out Edge:</translation>
    </message>
    <message>
        <source>Фронт синхроимпульса:</source>
        <translation>TX Clock Edge:</translation>
    </message>
    <message>
        <source>Тактовая частота приемника:</source>
        <translation>RX Clock:</translation>
    </message>
    <message>
        <source>Фронт синхроимпульса приемника:</source>
        <translation>RX Clock Edge:</translation>
    </message>
    <message>
        <source>Скорость передатчика:</source>
        <translation>TX Rate:</translation>
    </message>
    <message>
        <source>Октет времени</source>
        <translation>Octet Timing</translation>
    </message>
    <message>
        <source>误码计数：</source>
        <translation>Error Count:</translation>
    </message>
    <message>
        <source>БИТ:</source>
        <translation>BIT:</translation>
    </message>
    <message>
        <source>КОД</source>
        <translation>CODE</translation>
    </message>
    <message>
        <source>FAS:</source>
        <translation>FAS:</translation>
    </message>
    <message>
        <source>CRC4：</source>
        <translation>CRC4：</translation>
    </message>
    <message>
        <source>E-BIT：</source>
        <translation>E-BIT：</translation>
    </message>
    <message>
        <source>EFS%:</source>
        <translation>EFS%:</translation>
    </message>
    <message>
        <source>Блок:</source>
        <translation>Blocks:</translation>
    </message>
    <message>
        <source>EB:</source>
        <translation>EB:</translation>
    </message>
    <message>
        <source>EBR: </source>
        <translation>EBR: </translation>
    </message>
    <message>
        <source>BBE:</source>
        <translation>BBE:</translation>
    </message>
    <message>
        <source>Ошибки FAS:</source>
        <translation>FAS Errors:</translation>
    </message>
    <message>
        <source>Ошибка КОДа:</source>
        <translation>CODE Errors:</translation>
    </message>
    <message>
        <source>Ошибка CRC4</source>
        <translation>CRC4 Errors</translation>
    </message>
    <message>
        <source>Ошибки E-BIT:</source>
        <translation>E-BIT Errors:</translation>
    </message>
    <message>
        <source>Анализ по G.821:</source>
        <translation>G.821: analysis</translation>
    </message>
    <message>
        <source>Анализ по G.826:</source>
        <translation>G.826: analysis</translation>
    </message>
    <message>
        <source>Анализ по M.2100:</source>
        <translation>M.2100 Analysis:</translation>
    </message>
    <message>
        <source>Направление передатчика:</source>
        <translation>TX Direction:</translation>
    </message>
    <message>
        <source>Направление приемника:</source>
        <translation>RX Direction:</translation>
    </message>
    <message>
        <source>ES:</source>
        <translation>ES:</translation>
    </message>
    <message>
        <source>SES:</source>
        <translation>SES:</translation>
    </message>
    <message>
        <source>DM:</source>
        <translation>DM:</translation>
    </message>
    <message>
        <source>UAS:</source>
        <translation>UAS:</translation>
    </message>
    <message>
        <source>ES%:</source>
        <translation>ES%:</translation>
    </message>
    <message>
        <source>SES%:</source>
        <translation>SES%:</translation>
    </message>
    <message>
        <source>DM%:</source>
        <translation>DM%:</translation>
    </message>
    <message>
        <source>UAS%:</source>
        <translation>UAS%:</translation>
    </message>
    <message>
        <source>EBS:</source>
        <translation>EBS:</translation>
    </message>
    <message>
        <source>SEBS:</source>
        <translation>SEBS:</translation>
    </message>
    <message>
        <source>误块秒%：</source>
        <translation>EBS%:</translation>
    </message>
    <message>
        <source>SEBS%:</source>
        <translation>SEBS%:</translation>
    </message>
    <message>
        <source>BBE%</source>
        <translation>BBE%</translation>
    </message>
    <message>
        <source>Уровень сигналаприемника:</source>
        <translation>RX Signal Level:</translation>
    </message>
    <message>
        <source>Секунды с сигналами об авариях:</source>
        <translation>Alarm Seconds:</translation>
    </message>
    <message>
        <source>Потеря сигнала:</source>
        <translation>Signal loss:</translation>
    </message>
    <message>
        <source>AIS：</source>
        <translation>AIS:</translation>
    </message>
    <message>
        <source>Потеря последовательности:</source>
        <translation>Pattern loss:</translation>
    </message>
    <message>
        <source>Сбой синхронизации:</source>
        <translation>Clock Loss:</translation>
    </message>
    <message>
        <source>Проскальзываниечасов:</source>
        <translation>Clock Slip:</translation>
    </message>
    <message>
        <source>Потеря октета времени:</source>
        <translation>Octet Timing Loss:</translation>
    </message>
    <message>
        <source>Удаленная ошибка:</source>
        <translation>Remote alarm:</translation>
    </message>
    <message>
        <source>Удаленнаяошибка суперкадра:</source>
        <translation>Remote MF Alarm:</translation>
    </message>
    <message>
        <source>Потеря кадров:</source>
        <translation>Frame loss:</translation>
    </message>
    <message>
        <source>Потеря CAS MF:</source>
        <translation>CAS MF loss:</translation>
    </message>
    <message>
        <source>Ошибка CRC MF:</source>
        <translation>CRC MF loss:</translation>
    </message>
    <message>
        <source>Интерфейспередатчика:</source>
        <translation>TX interface:</translation>
    </message>
    <message>
        <source>Интерфейс приемника:</source>
        <translation>RX interface:</translation>
    </message>
    <message>
        <source>Линейноекодирование Е1:</source>
        <translation>E1 line coding:</translation>
    </message>
    <message>
        <source>Общее количестводанных в Е1:</source>
        <translation>E1 data total:</translation>
    </message>
    <message>
        <source>Синхронизация передатчика Е1:</source>
        <translation>E1 TX clock:</translation>
    </message>
    <message>
        <source>Длина блока Е1:</source>
        <translation>E1 block length:</translation>
    </message>
    <message>
        <source>Всего данных:</source>
        <translation>Data total:</translation>
    </message>
    <message>
        <source>Скоростьлинии ДАТАКОМа:</source>
        <translation>DataCom line rate:</translation>
    </message>
    <message>
        <source>Тактовая частота приемника ДАТАКОМа:</source>
        <translation>DataCom RX clock:</translation>
    </message>
    <message>
        <source>Тактовая частотапередатчика ДАТАКОМа:</source>
        <translation>DataCom TX clock:</translation>
    </message>
    <message>
        <source>Фронт синхроимпульса передатчика ДАТАКОМа:</source>
        <translation>DataCom TX clock edge:</translation>
    </message>
    <message>
        <source>G.703 CO октет синхронизации:</source>
        <translation>G.703 CO octet timing:</translation>
    </message>
    <message>
        <source>G.703 CO длина блока:</source>
        <translation>G.703 CO block length:</translation>
    </message>
    <message>
        <source>G.703 CO линейная скорость приемника:</source>
        <translation>G.703 CO RX line rate:</translation>
    </message>
    <message>
        <source>G.703 CO синхронизация приемника:</source>
        <translation>G.703 CO RX clock:</translation>
    </message>
    <message>
        <source>Тайм слот Е1:</source>
        <translation>E1 time slots:</translation>
    </message>
    <message>
        <source>Режим мониторинга:</source>
        <translation>Monitoring mode:</translation>
    </message>
    <message>
        <source>Фрейминг E1</source>
        <translation>E1 framing</translation>
    </message>
    <message>
        <source>线路接口(主)：</source>
        <translation>Line interface (M):</translation>
    </message>
    <message>
        <source>线路编码(主)：</source>
        <translation>Line code (M):</translation>
    </message>
    <message>
        <source>Цикловая структура E1 (M):</source>
        <translation>E1 framing (M):</translation>
    </message>
    <message>
        <source>线路接口(从)：</source>
        <translation>Line interface (S):</translation>
    </message>
    <message>
        <source>线路编码(从)：</source>
        <translation>Line code (S):</translation>
    </message>
    <message>
        <source>Цикловая структура E1 (S):</source>
        <translation>E1 framing (S):</translation>
    </message>
    <message>
        <source>Пустой шаблон (ведущий)</source>
        <translation>Idle pattern (M)</translation>
    </message>
    <message>
        <source>Пустой шаблон (ведомый)</source>
        <translation>Idle pattern (S)</translation>
    </message>
    <message>
        <source>Количество ошибок/Скорость</source>
        <translation>Errors count/Rate</translation>
    </message>
    <message>
        <source>Основной канал:</source>
        <translation>Main channel:</translation>
    </message>
    <message>
        <source>канал А:</source>
        <translation>Channel A:</translation>
    </message>
    <message>
        <source>Ведомый канал</source>
        <translation>Slave channel</translation>
    </message>
    <message>
        <source>канал В:</source>
        <translation>Channel B:</translation>
    </message>
    <message>
        <source>Показ маски:</source>
        <translation>Mask:</translation>
    </message>
    <message>
        <source>Полярность импульса:</source>
        <translation>Pulse polarity:</translation>
    </message>
    <message>
        <source>Маска импульса:</source>
        <translation>Pulse mask:</translation>
    </message>
    <message>
        <source>Отношениеширины испульса:</source>
        <translation>Pulse width ratio:</translation>
    </message>
    <message>
        <source>Отношение амплитуды импульса:</source>
        <translation>Pulse amplitude ratio:</translation>
    </message>
    <message>
        <source>Ширина импульса:</source>
        <translation>Pulse width:</translation>
    </message>
    <message>
        <source>Длительностьвосходящего фронта:</source>
        <translation>Rise time:</translation>
    </message>
    <message>
        <source>Длительность нисходящего фронта:</source>
        <translation>Fall time:</translation>
    </message>
    <message>
        <source>Выброс маски импульса:</source>
        <translation>Pulse mask overshoot:</translation>
    </message>
    <message>
        <source>Общее время:</source>
        <translation>Total Time:</translation>
    </message>
</context>
<context>
    <name>QV4750Detail</name>
    <message>
        <source>Не удалось записать файл %1: %2</source>
        <translation>Unable to write the file %1: %2</translation>
    </message>
    <message>
        <source>确实要打印报文吗？</source>
        <translation>Print the messages?</translation>
    </message>
    <message>
        <source>开始时间：</source>
        <translation>Start Time:</translation>
    </message>
    <message>
        <source>结束时间：</source>
        <translation>Stop Time:</translation>
    </message>
    <message>
        <source>测试周期：</source>
        <translation>Test Period:</translation>
    </message>
    <message>
        <source>明细[</source>
        <translation> Details [</translation>
    </message>
    <message>
        <source>记录名称：</source>
        <translation>Record Name:</translation>
    </message>
    <message>
        <source>功能类型：</source>
        <translation>Function:</translation>
    </message>
    <message>
        <source>测试类型：</source>
        <translation>Test Type:</translation>
    </message>
    <message>
        <source>线路接口：</source>
        <translation>Line Interface:</translation>
    </message>
    <message>
        <source>规约类型：</source>
        <translation>Protocol:</translation>
    </message>
    <message>
        <source>地址高字节：</source>
        <translation>Address High Byte:</translation>
    </message>
    <message>
        <source>地址低字节：</source>
        <translation>Address Low Byte:</translation>
    </message>
    <message>
        <source>RTU地址：</source>
        <translation>RTU Address:</translation>
    </message>
    <message>
        <source>源  地  址：</source>
        <translation>Source Address:</translation>
    </message>
    <message>
        <source>目的地址：</source>
        <translation>Destination Address:</translation>
    </message>
    <message>
        <source>命令编辑：</source>
        <translation>Command:</translation>
    </message>
    <message>
        <source>波 特  率 ：</source>
        <translation>Baud Rate:</translation>
    </message>
    <message>
        <source>波  特  率：</source>
        <translation>Baud Rate:</translation>
    </message>
    <message>
        <source>发送方式：</source>
        <translation>Transmit Mode:</translation>
    </message>
    <message>
        <source>发送报文：</source>
        <translation>Transmit Message:</translation>
    </message>
    <message>
        <source>发送间隔：</source>
        <translation>Transmit Interval:</translation>
    </message>
    <message>
        <source>数据长度：</source>
        <translation>Data Length:</translation>
    </message>
    <message>
        <source>起  始  位：</source>
        <translation>Start Bits:</translation>
    </message>
    <message>
        <source>停  止  位：</source>
        <translation>Stop Bits:</translation>
    </message>
    <message>
        <source>奇偶校验：</source>
        <translation>Parity:</translation>
    </message>
    <message>
        <source>调制标准：</source>
        <translation>FSK Standard:</translation>
    </message>
    <message>
        <source>中心频率：</source>
        <translation>Centre Frequency:</translation>
    </message>
    <message>
        <source>调制频偏：</source>
        <translation>Frequency Deviation:</translation>
    </message>
    <message>
        <source>发送移频极性：</source>
        <translation>Transmit FSK Polarity:</translation>
    </message>
    <message>
        <source>接收移频极性：</source>
        <translation>Receive FSK Polarity:</translation>
    </message>
    <message>
        <source>保存报文</source>
        <translation>Save Messages</translation>
    </message>
    <message>
        <source>保存报文(&amp;S)</source>
        <translation>&amp;Save Messages</translation>
    </message>
    <message>
        <source>发送移频极性 ：</source>
        <translation>Transmit FSK Polarity:</translation>
    </message>
    <message>
        <source>接收移频极性 ：</source>
        <translation>Receive FSK Polarity:</translation>
    </message>
    <message>
        <source>字节高低位：</source>
        <translation>Byte Order:</translation>
    </message>
    <message>
        <source>波 特 率：</source>
        <translation>Baud Rate:</translation>
    </message>
    <message>
        <source>起 始 位：</source>
        <translation>Start Bits:</translation>
    </message>
    <message>
        <source>停 止 位：</source>
        <translation>Stop Bits:</translation>
    </message>
    <message>
        <source>结果：报文正确</source>
        <translation>Result: frame correct</translation>
    </message>
    <message>
        <source>结果：报文错误</source>
        <translation>Result: frame error</translation>
    </message>
    <message>
        <source>结果：报文无效</source>
        <translation>Result: frame invalid</translation>
    </message>
    <message>
        <source>连接短帧</source>
        <translation>Short link frame</translation>
    </message>
</context>
<context>
    <name>QV4750Report</name>
    <message>
        <source>开始时间：</source>
        <translation>Start time:</translation>
    </message>
    <message>
        <source>结束时间：</source>
        <translation>Stop time:</translation>
    </message>
    <message>
        <source>测试周期：</source>
        <translation>Test duration:</translation>
    </message>
    <message>
        <source>功能类型：</source>
        <translation>Function type:</translation>
    </message>
    <message>
        <source>测试类型：</source>
        <translation>Test type:</translation>
    </message>
    <message>
        <source>线路接口：</source>
        <translation>Line interface:</translation>
    </message>
    <message>
        <source>规约类型：</source>
        <translation>Protocol:</translation>
    </message>
    <message>
        <source>地址高字节：</source>
        <translation>Address high byte:</translation>
    </message>
    <message>
        <source>地址低字节：</source>
        <translation>Address low byte:</translation>
    </message>
    <message>
        <source>RTU地址：</source>
        <translation>RTU address:</translation>
    </message>
    <message>
        <source>源 地 址：</source>
        <translation>Source address:</translation>
    </message>
    <message>
        <source>目的地址：</source>
        <translation>Destination address:</translation>
    </message>
    <message>
        <source>命令编辑：</source>
        <translation>Command:</translation>
    </message>
    <message>
        <source>发送方式：</source>
        <translation>Transmit mode:</translation>
    </message>
    <message>
        <source>发送报文：</source>
        <translation>Transmit message:</translation>
    </message>
    <message>
        <source>发送间隔：</source>
        <translation>Transmit interval:</translation>
    </message>
    <message>
        <source>数据长度：</source>
        <translation>Data length:</translation>
    </message>
    <message>
        <source>奇偶校验：</source>
        <translation>Parity:</translation>
    </message>
    <message>
        <source>调制标准：</source>
        <translation>FSK standard:</translation>
    </message>
    <message>
        <source>中心频率：</source>
        <translation>Centre frequency:</translation>
    </message>
    <message>
        <source>调制频偏：</source>
        <translation>Frequency deviation:</translation>
    </message>
    <message>
        <source>发送移频极性：</source>
        <translation>Send shift polarity:</translation>
    </message>
    <message>
        <source>接收移频极性：</source>
        <translation>Receive shift polarity:</translation>
    </message>
    <message>
        <source>字节高低位：</source>
        <translation>Byte order:</translation>
    </message>
    <message>
        <source>波 特  率 ：</source>
        <translation>Baud rate:</translation>
    </message>
    <message>
        <source>波  特  率：</source>
        <translation>Baud rate:</translation>
    </message>
    <message>
        <source>波 特 率：</source>
        <translation>Baud rate:</translation>
    </message>
    <message>
        <source>起  始  位：</source>
        <translation>Start bits:</translation>
    </message>
    <message>
        <source>起 始 位：</source>
        <translation>Start bits:</translation>
    </message>
    <message>
        <source>停  止  位：</source>
        <translation>Stop bits:</translation>
    </message>
    <message>
        <source>停 止 位：</source>
        <translation>Stop bits:</translation>
    </message>
    <message>
        <source>第 1 页</source>
        <translation>Page 1</translation>
    </message>
    <message>
        <source>测试报表 </source>
        <translation>Test Report </translation>
    </message>
</context>
<context>
    <name>Qv6620PortPages</name>
    <message>
        <source>速率： </source>
        <translation>Rate: </translation>
    </message>
    <message>
        <source>网络利用率： </source>
        <translation>Utilization: </translation>
    </message>
    <message>
        <source>单播： </source>
        <translation>Unicast: </translation>
    </message>
    <message>
        <source>多播： </source>
        <translation>Multicast: </translation>
    </message>
    <message>
        <source>广播： </source>
        <translation>Broadcast: </translation>
    </message>
    <message>
        <source>控制帧： </source>
        <translation>Control frames: </translation>
    </message>
    <message>
        <source>错误帧： </source>
        <translation>Errored frames: </translation>
    </message>
    <message>
        <source>&lt; 64 字节：</source>
        <translation>&lt; 64 bytes:</translation>
    </message>
    <message>
        <source>64 字节：</source>
        <translation>64 bytes:</translation>
    </message>
    <message>
        <source>65~127 字节：</source>
        <translation>65~127 bytes:</translation>
    </message>
    <message>
        <source>128~255 字节：</source>
        <translation>128~255 bytes:</translation>
    </message>
    <message>
        <source>256~511 字节：</source>
        <translation>256~511 bytes:</translation>
    </message>
    <message>
        <source>512~1023 字节：</source>
        <translation>512~1023 bytes:</translation>
    </message>
    <message>
        <source>1024~1518 字节：</source>
        <translation>1024~1518 bytes:</translation>
    </message>
    <message>
        <source>&gt; 1518 字节：</source>
        <translation>&gt; 1518 bytes:</translation>
    </message>
    <message>
        <source>总帧数：</source>
        <translation>Total frames:</translation>
    </message>
    <message>
        <source>帧速率：</source>
        <translation>Frame rate:</translation>
    </message>
    <message>
        <source>TCP 协议：</source>
        <translation>TCP:</translation>
    </message>
    <message>
        <source>UDP 协议：</source>
        <translation>UDP:</translation>
    </message>
    <message>
        <source>VLAN 协议：</source>
        <translation>VLAN:</translation>
    </message>
    <message>
        <source>MPLS 协议：</source>
        <translation>MPLS:</translation>
    </message>
    <message>
        <source>控制帧：</source>
        <translation>Control frames:</translation>
    </message>
    <message>
        <source>&gt;1518 字节：</source>
        <translation>&gt;1518 bytes:</translation>
    </message>
    <message>
        <source>256~511 字节： </source>
        <translation>256~511 bytes: </translation>
    </message>
    <message>
        <source>512~1023 字节： </source>
        <translation>512~1023 bytes: </translation>
    </message>
    <message>
        <source>以太网统计</source>
        <translation>Ethernet statistics</translation>
    </message>
    <message>
        <source>帧长统计</source>
        <translation>Frame lengths</translation>
    </message>
    <message>
        <source>过滤统计</source>
        <translation>Filters</translation>
    </message>
    <message>
        <source>高层协议统计</source>
        <translation>Protocols</translation>
    </message>
    <message>
        <source>记录名称：</source>
        <translation>Record name:</translation>
    </message>
    <message>
        <source>开始时间：</source>
        <translation>Start time:</translation>
    </message>
    <message>
        <source>结束时间：</source>
        <translation>Stop time:</translation>
    </message>
    <message>
        <source>功能类型：</source>
        <translation>Function:</translation>
    </message>
    <message>
        <source>时间总计：</source>
        <translation>Duration:</translation>
    </message>
    <message>
        <source>网络连接：</source>
        <translation>Link:</translation>
    </message>
    <message>
        <source>吞吐量</source>
        <translation>Throughput</translation>
    </message>
    <message>
        <source>帧类型统计</source>
        <translation>Frame types</translation>
    </message>
    <message>
        <source>是否过滤</source>
        <translation>Filtering</translation>
    </message>
    <message>
        <source>过滤类型</source>
        <translation>Filter type</translation>
    </message>
    <message>
        <source>过滤值</source>
        <translation>Filter value</translation>
    </message>
    <message>
        <source>统计</source>
        <translation>Statistic</translation>
    </message>
    <message>
        <source>设置信息</source>
        <translation>Settings</translation>
    </message>
    <message>
        <source>结果信息</source>
        <translation>Results</translation>
    </message>
</context>
<context>
    <name>Qv6620Results</name>
    <message>
        <source>记录名称：</source>
        <translation>Record name:</translation>
    </message>
    <message>
        <source>功能类型：</source>
        <translation>Function:</translation>
    </message>
    <message>
        <source>时间总计：</source>
        <translation>Total time:</translation>
    </message>
    <message>
        <source>开始时间：</source>
        <translation>Start time:</translation>
    </message>
    <message>
        <source>结束时间：</source>
        <translation>Stop time:</translation>
    </message>
    <message>
        <source>IP 层</source>
        <translation>IP layer</translation>
    </message>
    <message>
        <source>MAC层</source>
        <translation>MAC layer</translation>
    </message>
    <message>
        <source>物理层</source>
        <translation>Physical layer</translation>
    </message>
    <message>
        <source>禁止插入</source>
        <translation>No insertion</translation>
    </message>
    <message>
        <source>单误码</source>
        <translation>Single error</translation>
    </message>
    <message>
        <source>Тип скорости</source>
        <translation>Error rate</translation>
    </message>
    <message>
        <source>字节</source>
        <translation>bytes</translation>
    </message>
    <message>
        <source>Полный диапазон</source>
        <translation>Full range</translation>
    </message>
    <message>
        <source>Инвертировать:</source>
        <translation>Inverted</translation>
    </message>
    <message>
        <source>Нормальный</source>
        <translation>Normal</translation>
    </message>
</context>
<context>
    <name>Qv6620Traffic</name>
    <message>
        <source>无过滤</source>
        <translation>No filter</translation>
    </message>
    <message>
        <source>目的MAC地址</source>
        <translation>Destination MAC address</translation>
    </message>
    <message>
        <source>源MAC地址</source>
        <translation>Source MAC address</translation>
    </message>
    <message>
        <source>VLAN ID</source>
        <translation>VLAN ID</translation>
    </message>
    <message>
        <source>VLAN优先级</source>
        <translation>VLAN priority</translation>
    </message>
    <message>
        <source>IP头的TOS字段值</source>
        <translation>IP header TOS value</translation>
    </message>
    <message>
        <source>源IP地址</source>
        <translation>Source IP address</translation>
    </message>
    <message>
        <source>目的IP地址</source>
        <translation>Destination IP address</translation>
    </message>
    <message>
        <source>UDP源端口</source>
        <translation>UDP source port</translation>
    </message>
    <message>
        <source>UDP目的端口</source>
        <translation>UDP destination port</translation>
    </message>
    <message>
        <source>TCP源端口</source>
        <translation>TCP source port</translation>
    </message>
    <message>
        <source>TCP目的端口</source>
        <translation>TCP destination port</translation>
    </message>
    <message>
        <source>是</source>
        <translation>Yes</translation>
    </message>
    <message>
        <source>否</source>
        <translation>No</translation>
    </message>
</context>
<context>
    <name>RdfRecordFile</name>
    <message>
        <source>файл короче заголовка: %1 байт из %2</source>
        <translation>the file is shorter than its header: %1 bytes of %2</translation>
    </message>
    <message>
        <source>в файле %1 записей, больше %2</source>
        <translation>the file holds %1 records, more than %2</translation>
    </message>
    <message>
        <source>запись %1: нужно %2 байт, а файл кончается на %3</source>
        <translation>record %1: %2 bytes needed, but the file ends at %3</translation>
    </message>
    <message>
        <source>запись %1: длина записи %2 больше %3 байт</source>
        <translation>record %1: record length %2 is more than %3 bytes</translation>
    </message>
    <message>
        <source>запись %1: отрицательная длина графика %2</source>
        <translation>record %1: negative graph length %2</translation>
    </message>
    <message>
        <source>запись %1: длина графика %2 больше %3 байт</source>
        <translation>record %1: graph length %2 is more than %3 bytes</translation>
    </message>
</context>
<context>
    <name>ResString</name>
    <message>
        <source>Проскальзывание часов:</source>
        <translation>Clock slip:</translation>
    </message>
    <message>
        <source>Удаленная ошибка:</source>
        <translation>Remote alarm:</translation>
    </message>
    <message>
        <source>Удаленная ошибка суперкадра:</source>
        <translation>Remote MF alarm:</translation>
    </message>
    <message>
        <source>Потеря кадров:</source>
        <translation>Frame loss:</translation>
    </message>
    <message>
        <source>Ошибка CRC MF:</source>
        <translation>CRC MF loss:</translation>
    </message>
    <message>
        <source>Потеря CAS MF:</source>
        <translation>CAS MF loss:</translation>
    </message>
    <message>
        <source>Средняя скорость:</source>
        <translation>Average rate:</translation>
    </message>
    <message>
        <source>EB:</source>
        <translation>EB:</translation>
    </message>
    <message>
        <source>BBE:</source>
        <translation>BBE:</translation>
    </message>
    <message>
        <source>Ошибки:</source>
        <translation>Errors:</translation>
    </message>
    <message>
        <source>EFS:</source>
        <translation>EFS:</translation>
    </message>
    <message>
        <source>Детали записи [</source>
        <translation>Record details [</translation>
    </message>
    <message>
        <source>Полярность:</source>
        <translation>Polarity:</translation>
    </message>
    <message>
        <source>Изменить:</source>
        <translation>User word:</translation>
    </message>
    <message>
        <source>БИТ:</source>
        <translation>BIT:</translation>
    </message>
    <message>
        <source>КОД</source>
        <translation>CODE</translation>
    </message>
    <message>
        <source>FAS:</source>
        <translation>FAS:</translation>
    </message>
    <message>
        <source>CRC4：</source>
        <translation>CRC4：</translation>
    </message>
    <message>
        <source>E-BIT：</source>
        <translation>E-BIT：</translation>
    </message>
    <message>
        <source>График событий</source>
        <translation>Event chart</translation>
    </message>
    <message>
        <source>Время начала событий:</source>
        <translation>Event start time:</translation>
    </message>
    <message>
        <source>Время окончания событий:</source>
        <translation>Event end time:</translation>
    </message>
    <message>
        <source>Данное время</source>
        <translation>This time </translation>
    </message>
    <message>
        <source>Метка начала</source>
        <translation>Start mark</translation>
    </message>
    <message>
        <source>Не выбран принтер по умолчанию.</source>
        <translation>No default printer is selected.</translation>
    </message>
    <message>
        <source>Количество ошибок:</source>
        <translation>Error count:</translation>
    </message>
    <message>
        <source>Время записи:</source>
        <translation>Record time:</translation>
    </message>
    <message>
        <source>Количество ошибок</source>
        <translation>Error count</translation>
    </message>
    <message>
        <source>Сигнал аварии</source>
        <translation>Alarm signal</translation>
    </message>
    <message>
        <source>В данном отчете нет данных об ошибках!</source>
        <translation>This report holds no error data!</translation>
    </message>
    <message>
        <source>В данном отчете нет данных об авариях!</source>
        <translation>This report holds no alarm data!</translation>
    </message>
    <message>
        <source>Печать</source>
        <translation>Print</translation>
    </message>
    <message>
        <source>Напришивается подсказка</source>
        <translation>Hint</translation>
    </message>
    <message>
        <source>Вы уверены в %s?</source>
        <translation>Are you sure to %s?</translation>
    </message>
    <message>
        <source>Наиболее подходящее</source>
        <translation>Best fit</translation>
    </message>
    <message>
        <source>Увеличить</source>
        <translation>Zoom in</translation>
    </message>
    <message>
        <source>Уменьшить</source>
        <translation>Zoom out</translation>
    </message>
    <message>
        <source>Множественный</source>
        <translation>times</translation>
    </message>
    <message>
        <source>Количество ошибок/Скорость</source>
        <translation>Errors count / Rate</translation>
    </message>
    <message>
        <source>线路接口(主)：</source>
        <translation>Line interface (M):</translation>
    </message>
    <message>
        <source>线路接口(从)：</source>
        <translation>Line interface (S):</translation>
    </message>
    <message>
        <source>线路编码(主)：</source>
        <translation>Line code (M):</translation>
    </message>
    <message>
        <source>线路编码(从)：</source>
        <translation>Line code (S):</translation>
    </message>
    <message>
        <source>Цикловая структура E1 (M):</source>
        <translation>E1 framing (M):</translation>
    </message>
    <message>
        <source>Цикловая структура E1 (S):</source>
        <translation>E1 framing (S):</translation>
    </message>
    <message>
        <source>Интерфейс:</source>
        <translation>Interface:</translation>
    </message>
    <message>
        <source>Линейное кодирование:</source>
        <translation>Line coding:</translation>
    </message>
    <message>
        <source>Фрейминг E1</source>
        <translation>E1 framing</translation>
    </message>
    <message>
        <source>Пустой шаблон (ведущий)</source>
        <translation>Idle pattern (M)</translation>
    </message>
    <message>
        <source>Пустой шаблон (ведомый)</source>
        <translation>Idle pattern (S)</translation>
    </message>
    <message>
        <source>Режим мониторинга:</source>
        <translation>Monitoring mode:</translation>
    </message>
    <message>
        <source>Суммарное количество записей о событиях:</source>
        <translation>Total event records:</translation>
    </message>
    <message>
        <source>空闲时隙编码：</source>
        <translation>Idle Slot Code:</translation>
    </message>
    <message>
        <source>AIS：</source>
        <translation>AIS:</translation>
    </message>
    <message>
        <source>Потеря октета времени:</source>
        <translation>Octet timing loss:</translation>
    </message>
    <message>
        <source>ES%:</source>
        <translation>ES%:</translation>
    </message>
    <message>
        <source>SES%:</source>
        <translation>SES%:</translation>
    </message>
    <message>
        <source>UAS%:</source>
        <translation>UAS%:</translation>
    </message>
    <message>
        <source>DM%:</source>
        <translation>DM%:</translation>
    </message>
    <message>
        <source>Потеря сигнала:</source>
        <translation>Signal loss:</translation>
    </message>
    <message>
        <source>Блок:</source>
        <translation>Block:</translation>
    </message>
    <message>
        <source>EBR: </source>
        <translation>EBR: </translation>
    </message>
    <message>
        <source>ES:</source>
        <translation>ES:</translation>
    </message>
    <message>
        <source>SES:</source>
        <translation>SES:</translation>
    </message>
    <message>
        <source>DM:</source>
        <translation>DM:</translation>
    </message>
    <message>
        <source>UAS:</source>
        <translation>UAS:</translation>
    </message>
    <message>
        <source>Разрешение:</source>
        <translation>Resolution:</translation>
    </message>
    <message>
        <source>Ошибки FAS:</source>
        <translation>FAS errors:</translation>
    </message>
    <message>
        <source>Ошибка КОДа:</source>
        <translation>Code errors:</translation>
    </message>
    <message>
        <source>Ошибка CRC4</source>
        <translation>CRC4 errors</translation>
    </message>
    <message>
        <source>Ошибки E-BIT:</source>
        <translation>E-bit errors:</translation>
    </message>
    <message>
        <source>EFS%:</source>
        <translation>EFS%:</translation>
    </message>
    <message>
        <source>канал А:</source>
        <translation>Channel A:</translation>
    </message>
    <message>
        <source>канал В:</source>
        <translation>Channel B:</translation>
    </message>
    <message>
        <source>Функция:</source>
        <translation>Function:</translation>
    </message>
    <message>
        <source>Тип кадра Е1:</source>
        <translation>E1 Frame Type:</translation>
    </message>
    <message>
        <source>Время начала:</source>
        <translation>Start time:</translation>
    </message>
    <message>
        <source>Время окончания:</source>
        <translation>Stop time:</translation>
    </message>
    <message>
        <source>Продолжительность:</source>
        <translation>Duration:</translation>
    </message>
    <message>
        <source>Журнал событий:</source>
        <translation>Event log:</translation>
    </message>
    <message>
        <source>Название отчета:</source>
        <translation>Report Name:</translation>
    </message>
    <message>
        <source>БИТ</source>
        <translation>BIT</translation>
    </message>
    <message>
        <source>Нет</source>
        <translation>None</translation>
    </message>
    <message>
        <source>75 Ohm</source>
        <translation>75 Ohm</translation>
    </message>
    <message>
        <source>120 Ohm</source>
        <translation>120 Ohm</translation>
    </message>
    <message>
        <source>Джиттер от пика до пика:</source>
        <translation>Peak-to-peak jitter:</translation>
    </message>
    <message>
        <source>Время всплесков:</source>
        <translation>Hit Seconds:</translation>
    </message>
    <message>
        <source>Секунды без событий:</source>
        <translation>Hit-free seconds:</translation>
    </message>
    <message>
        <source>Порог всплесков:</source>
        <translation>Hit Threshold:</translation>
    </message>
    <message>
        <source>Таймслот передатчика:</source>
        <translation>Transmit timeslots:</translation>
    </message>
    <message>
        <source>Таймслот приемника:</source>
        <translation>Receive timeslots:</translation>
    </message>
    <message>
        <source>Сдвиг частоты приемника:</source>
        <translation>Receive frequency offset:</translation>
    </message>
    <message>
        <source>Скорость линии на приеме:</source>
        <translation>Receive line rate:</translation>
    </message>
    <message>
        <source>Выбор таймслота:</source>
        <translation>Timeslot selection:</translation>
    </message>
    <message>
        <source>Номер таймслота:</source>
        <translation>Timeslot number:</translation>
    </message>
    <message>
        <source>Синхронизация передатчика:</source>
        <translation>Transmit clock:</translation>
    </message>
    <message>
        <source>Последовательность:</source>
        <translation>Pattern:</translation>
    </message>
    <message>
        <source>Стандартная ПСП:</source>
        <translation>PRBS standard:</translation>
    </message>
    <message>
        <source>Ссылка:</source>
        <translation>Reference:</translation>
    </message>
    <message>
        <source>Фильтр (18-100 кГц):</source>
        <translation>Filter (18-100 kHz):</translation>
    </message>
    <message>
        <source>时延</source>
        <translation>Latency</translation>
    </message>
    <message>
        <source>背靠背</source>
        <translation>Back-to-back</translation>
    </message>
    <message>
        <source>吞吐量</source>
        <translation>Throughput</translation>
    </message>
    <message>
        <source>丢帧率</source>
        <translation>Frame loss</translation>
    </message>
    <message>
        <source>字节</source>
        <translation>bytes</translation>
    </message>
    <message>
        <source>IP 层</source>
        <translation>IP layer</translation>
    </message>
    <message>
        <source>MAC层</source>
        <translation>MAC layer</translation>
    </message>
    <message>
        <source>物理层</source>
        <translation>Physical layer</translation>
    </message>
    <message>
        <source>Полный диапазон</source>
        <translation>Full range</translation>
    </message>
    <message>
        <source>Скорость линии ДАТАКОМа:</source>
        <translation>Datacom line rate:</translation>
    </message>
    <message>
        <source>G.703 CO линейная скорость приемника:</source>
        <translation>G.703 CO receive line rate:</translation>
    </message>
    <message>
        <source>Тактовая частота передатчика ДАТАКОМа:</source>
        <translation>Datacom transmit clock:</translation>
    </message>
    <message>
        <source>G.703 CO синхронизация приемника:</source>
        <translation>G.703 CO receive clock:</translation>
    </message>
    <message>
        <source>Фронт синхроимпульса передатчика ДАТАКОМа:</source>
        <translation>Datacom transmit clock edge:</translation>
    </message>
    <message>
        <source>Тактовая частота приемника:</source>
        <translation>RX clock:</translation>
    </message>
    <message>
        <source>Фронт синхроимпульса приемника:</source>
        <translation>RX clock edge:</translation>
    </message>
    <message>
        <source>Длина блока:</source>
        <translation>Block length:</translation>
    </message>
    <message>
        <source>Длина блока Е1:</source>
        <translation>E1 block length:</translation>
    </message>
    <message>
        <source>G.703 CO длина блока:</source>
        <translation>G.703 CO block length:</translation>
    </message>
    <message>
        <source>G.703 CO октет синхронизации:</source>
        <translation>G.703 CO octet timing:</translation>
    </message>
    <message>
        <source>Уровень сигнала приемника:</source>
        <translation>Receive signal level:</translation>
    </message>
    <message>
        <source>DTE/DCE:</source>
        <translation>DTE/DCE:</translation>
    </message>
    <message>
        <source>Сбой синхронизации:</source>
        <translation>Clock loss:</translation>
    </message>
    <message>
        <source>Потеря последовательности:</source>
        <translation>Pattern loss:</translation>
    </message>
    <message>
        <source>Общее количество данных в Е1:</source>
        <translation>Total data in E1:</translation>
    </message>
    <message>
        <source>Всего данных:</source>
        <translation>Total data:</translation>
    </message>
    <message>
        <source>Синхронизация передатчика Е1:</source>
        <translation>E1 transmit clock:</translation>
    </message>
    <message>
        <source>Тип ошибок:</source>
        <translation>Error type:</translation>
    </message>
    <message>
        <source>Режим ошибок:</source>
        <translation>Error mode:</translation>
    </message>
    <message>
        <source>Скорость ошибок:</source>
        <translation>Error rate:</translation>
    </message>
    <message>
        <source>Линейное кодирование Е1:</source>
        <translation>E1 line coding:</translation>
    </message>
    <message>
        <source>Mux &amp; Demux</source>
        <translation>Mux &amp; Demux</translation>
    </message>
    <message>
        <source>Преобразователь протоколов</source>
        <translation>PROTOCOL CONVERTER</translation>
    </message>
    <message>
        <source>字节丢帧率图</source>
        <translation> bytes frame loss chart</translation>
    </message>
    <message>
        <source>帧速率</source>
        <translation>Frame rate</translation>
    </message>
    <message>
        <source>Вверх</source>
        <translation>Up</translation>
    </message>
    <message>
        <source>Вниз</source>
        <translation>Down</translation>
    </message>
    <message>
        <source>提示：用户自定义模板需要用户输入对应模板坐标点，程序根据输入坐标点自动生成模板图形。输入格式：x1,y1;x2,y2;...;xn,yn。</source>
        <translation>Hint: a user-defined template needs the coordinates of its points; the program draws the template from them. Format: x1,y1;x2,y2;...;xn,yn.</translation>
    </message>
    <message>
        <source>提示：不同测试点之间用&apos;,&apos;分开。区间：</source>
        <translation>Hint: separate the test points with &apos;,&apos;. Range: </translation>
    </message>
    <message>
        <source>成功</source>
        <translation>Success</translation>
    </message>
    <message>
        <source>失败</source>
        <translation>Failed</translation>
    </message>
    <message>
        <source>FEC误码：</source>
        <translation>FEC errors:</translation>
    </message>
    <message>
        <source>Внутренняя</source>
        <translation>Interleaved</translation>
    </message>
    <message>
        <source>FAST</source>
        <translation>FAST</translation>
    </message>
    <message>
        <source>Все</source>
        <translation>All</translation>
    </message>
    <message>
        <source>Лучшее</source>
        <translation>Best</translation>
    </message>
    <message>
        <source>Номер тона</source>
        <translation>Tone</translation>
    </message>
    <message>
        <source>CRC:</source>
        <translation>CRC:</translation>
    </message>
    <message>
        <source>HEC:</source>
        <translation>HEC:</translation>
    </message>
    <message>
        <source>OCD:</source>
        <translation>OCD:</translation>
    </message>
</context>
<context>
    <name>T4760Report</name>
    <message>
        <source>测试报表</source>
        <translation> Test Report</translation>
    </message>
    <message>
        <source>【报 表 结 束】 </source>
        <translation>[End of report] </translation>
    </message>
    <message>
        <source>【第 %1 页】【共 %2 页】 </source>
        <translation>[Page %1 of %2] </translation>
    </message>
    <message>
        <source>    抱歉，由于Cell报表的限制，报表最多不能超过256页！</source>
        <translation>    Sorry, the report cannot have more than 256 pages!</translation>
    </message>
    <message>
        <source>若需打印剩下的报文，请直接使用本系统明细页面提供的打印功能！</source>
        <translation>To print the remaining frames, use the print function of the detail window.</translation>
    </message>
    <message>
        <source>Не удалось добавить страницу отчета из файла %1.
%2</source>
        <translation>Cannot add a report page from the file %1.
%2</translation>
    </message>
    <message>
        <source>结果：报文错误</source>
        <translation>Result: frame error</translation>
    </message>
    <message>
        <source>结果：报文正确</source>
        <translation>Result: frame correct</translation>
    </message>
    <message>
        <source>从站：报文错误</source>
        <translation>Slave: frame error</translation>
    </message>
    <message>
        <source>主站：报文错误</source>
        <translation>Master: frame error</translation>
    </message>
    <message>
        <source>从站：报文正确</source>
        <translation>Slave: frame correct</translation>
    </message>
    <message>
        <source>主站：报文正确</source>
        <translation>Master: frame correct</translation>
    </message>
</context>
<context>
    <name>TAliasExchange</name>
    <message>
        <source>ПО используется только для 32-хбитных приборов!</source>
        <translation>The software works with 32-bit instruments only!</translation>
    </message>
    <message>
        <source>Свяжитесь с производителем!</source>
        <translation>Please contact the manufacturer!</translation>
    </message>
    <message>
        <source>Подсказка</source>
        <translation>Hint</translation>
    </message>
    <message>
        <source>Ошибки в записях о типах протоколов в файле конфигурации.</source>
        <translation>The protocol type entries of the configuration file are wrong.</translation>
    </message>
    <message>
        <source>Проверьте и в случае повреждения файла конфигурации сообщите нам.</source>
        <translation>Please check them, and tell us if the configuration file is damaged.</translation>
    </message>
    <message>
        <source>Ошибка в контрольной сумме принятого пакета!</source>
        <translation>Checksum error in the received packet!</translation>
    </message>
    <message>
        <source>Ошибка</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>Считывание неудачно!</source>
        <translation>Reading failed!</translation>
    </message>
    <message>
        <source>错误</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>读取选项别名成功！</source>
        <translation>The item aliases were read successfully!</translation>
    </message>
    <message>
        <source>Приглашение</source>
        <translation>Information</translation>
    </message>
    <message>
        <source>Успех</source>
        <translation>Success</translation>
    </message>
    <message>
        <source>Прибор не отвечает!</source>
        <translation>The instrument does not answer!</translation>
    </message>
    <message>
        <source>Неверная модель ПО прибора, сотрите часть ссылок!</source>
        <translation>Wrong software model of the instrument, delete some of the records!</translation>
    </message>
    <message>
        <source>Сбой</source>
        <translation>Failure</translation>
    </message>
</context>
<context>
    <name>TAncestorEventFrm</name>
    <message>
        <source>База данных не открыта.</source>
        <translation>The database is not open.</translation>
    </message>
    <message>
        <source>Не удалось прочитать события записи: %1</source>
        <translation>The events of the record could not be read: %1</translation>
    </message>
    <message>
        <source>Не удалось сохранить файл: %1</source>
        <translation>The file could not be saved: %1</translation>
    </message>
    <message>
        <source>Файл не сохранен: рисунок сохраняется только в файлы BMP и EMF.</source>
        <translation>Nothing saved: the picture is saved only as a BMP or EMF file.</translation>
    </message>
</context>
<context>
    <name>TBWJSTFrm</name>
    <message>
        <source>Напришивается подсказка</source>
        <translation>Hint</translation>
    </message>
    <message>
        <source>报文在线接收台</source>
        <translation>Live Message Capture</translation>
    </message>
    <message>
        <source>开始接收(&amp;R)</source>
        <translation>Start &amp;Receiving</translation>
    </message>
    <message>
        <source>暂停显示(&amp;P)</source>
        <translation>&amp;Pause Display</translation>
    </message>
    <message>
        <source>保存</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>退出(&amp;E)</source>
        <translation>&amp;Exit</translation>
    </message>
    <message>
        <source>设置信息</source>
        <translation>Settings</translation>
    </message>
    <message>
        <source>记录名称：</source>
        <translation>Record name:</translation>
    </message>
    <message>
        <source>记录编号：</source>
        <translation>Record number:</translation>
    </message>
    <message>
        <source>线路接口：</source>
        <translation>Line interface:</translation>
    </message>
    <message>
        <source>正常</source>
        <translation>Normal</translation>
    </message>
    <message>
        <source>反转</source>
        <translation>Inverted</translation>
    </message>
    <message>
        <source>部颁</source>
        <translation>Ministry standard</translation>
    </message>
    <message>
        <source>发送移频极性 ：</source>
        <translation>Transmit FSK polarity:</translation>
    </message>
    <message>
        <source>接收移频极性 ：</source>
        <translation>Receive FSK polarity:</translation>
    </message>
    <message>
        <source>字节高低位：</source>
        <translation>Bit order:</translation>
    </message>
    <message>
        <source>规约类型：</source>
        <translation>Protocol:</translation>
    </message>
    <message>
        <source>波 特 率：</source>
        <translation>Baud rate:</translation>
    </message>
    <message>
        <source>调制标准：</source>
        <translation>Modulation standard:</translation>
    </message>
    <message>
        <source>中心频率：</source>
        <translation>Centre frequency:</translation>
    </message>
    <message>
        <source>调制频偏：</source>
        <translation>Frequency deviation:</translation>
    </message>
    <message>
        <source>数据长度：</source>
        <translation>Data bits:</translation>
    </message>
    <message>
        <source>起 始 位：</source>
        <translation>Start bits:</translation>
    </message>
    <message>
        <source>停 止 位：</source>
        <translation>Stop bits:</translation>
    </message>
    <message>
        <source>奇偶校验：</source>
        <translation>Parity:</translation>
    </message>
    <message>
        <source>本 机 IP：</source>
        <translation>Local IP:</translation>
    </message>
    <message>
        <source>子网掩码：</source>
        <translation>Subnet mask:</translation>
    </message>
    <message>
        <source>网 关 IP：</source>
        <translation>Gateway IP:</translation>
    </message>
    <message>
        <source>主 站 IP：</source>
        <translation>Master station IP:</translation>
    </message>
    <message>
        <source>从 站 IP：</source>
        <translation>Outstation IP:</translation>
    </message>
    <message>
        <source>报文显示</source>
        <translation>Messages</translation>
    </message>
    <message>
        <source>全选(&amp;A)</source>
        <translation>Select &amp;All</translation>
    </message>
    <message>
        <source>复制(&amp;C)</source>
        <translation>&amp;Copy</translation>
    </message>
    <message>
        <source>以太网</source>
        <translation>Ethernet</translation>
    </message>
    <message>
        <source>仍在接收上传的报文，请先停止接收！</source>
        <translation>Messages are still being received; stop receiving first!</translation>
    </message>
    <message>
        <source>当前记录未保存,需要保存吗？</source>
        <translation>The current record is not saved. Save it?</translation>
    </message>
    <message>
        <source>有部分报文信息尚未保存,需要保存吗？</source>
        <translation>Some messages are not saved yet. Save them?</translation>
    </message>
    <message>
        <source>继续显示(&amp;C)</source>
        <translation>&amp;Continue Display</translation>
    </message>
    <message>
        <source>停止接收(&amp;S)</source>
        <translation>&amp;Stop Receiving</translation>
    </message>
    <message>
        <source>无法接收到上传的报文,其原因可能如下：<byte value="xd"/>
<byte value="xd"/>
1、仪表通讯线与PC机串口连接是否正确；<byte value="xd"/>
<byte value="xd"/>
2、是否有上传PC的报文；<byte value="xd"/>
<byte value="xd"/>
3、通信延迟，需重试。</source>
        <translation>No uploaded messages were received. Possible reasons:<byte value="xd"/>
<byte value="xd"/>
1. Check that the instrument cable is connected correctly to the PC serial port;<byte value="xd"/>
<byte value="xd"/>
2. Check that there are messages being uploaded to the PC;<byte value="xd"/>
<byte value="xd"/>
3. Communication delay: try again.</translation>
    </message>
    <message>
        <source>正在等待数据，请稍候......</source>
        <translation>Waiting for data, please wait......</translation>
    </message>
    <message>
        <source>正在重试通讯连接，请稍候......</source>
        <translation>Retrying the connection, please wait......</translation>
    </message>
    <message>
        <source>没有要保存的信息</source>
        <translation>There is nothing to save.</translation>
    </message>
    <message>
        <source>Сохранение неудачно</source>
        <translation>Saving failed</translation>
    </message>
</context>
<context>
    <name>TCaptureDetailWindow</name>
    <message>
        <source>报表(&amp;R)</source>
        <translation>&amp;Report</translation>
    </message>
    <message>
        <source>打印报文(&amp;P)</source>
        <translation>&amp;Print Messages</translation>
    </message>
    <message>
        <source>返回(&amp;B)</source>
        <translation>&amp;Back</translation>
    </message>
    <message>
        <source>设置信息</source>
        <translation>Settings</translation>
    </message>
    <message>
        <source>报文显示</source>
        <translation>Messages</translation>
    </message>
    <message>
        <source>报文统计</source>
        <translation>Message Statistics</translation>
    </message>
    <message>
        <source>总 帧 数：</source>
        <translation>Total Frames:</translation>
    </message>
    <message>
        <source>错误帧数：</source>
        <translation>Errored Frames:</translation>
    </message>
    <message>
        <source>误 帧 率：</source>
        <translation>Frame Error Rate:</translation>
    </message>
    <message>
        <source>保存(&amp;S)</source>
        <translation>&amp;Save</translation>
    </message>
    <message>
        <source>全选(&amp;A)</source>
        <translation>Select &amp;All</translation>
    </message>
    <message>
        <source>复制(&amp;C)</source>
        <translation>&amp;Copy</translation>
    </message>
    <message>
        <source>打印(&amp;P)</source>
        <translation>&amp;Print</translation>
    </message>
</context>
<context>
    <name>TCell</name>
    <message>
        <source>скрытые строки</source>
        <translation>hidden rows</translation>
    </message>
    <message>
        <source>скрытая строка</source>
        <translation>hidden row</translation>
    </message>
    <message>
        <source>строка %1 скрыта дважды</source>
        <translation>row %1 hidden twice</translation>
    </message>
    <message>
        <source>%1: слишком много листов или рисунков для добавления</source>
        <translation>%1: too many sheets or pictures to append</translation>
    </message>
    <message>
        <source>%1: слишком много шрифтов или цветов для добавления</source>
        <translation>%1: too many fonts or colours to append</translation>
    </message>
    <message>
        <source>Не удалось записать %1: %2</source>
        <translation>Cannot write %1: %2</translation>
    </message>
    <message>
        <source>Не удалось записать %1</source>
        <translation>Cannot write %1</translation>
    </message>
    <message>
        <source>%1: не число от %2 до %3</source>
        <translation>%1 is not a number from %2 to %3</translation>
    </message>
    <message>
        <source>%1: не текст длиной не более %2 знаков</source>
        <translation>%1 is not a text of at most %2 characters</translation>
    </message>
    <message>
        <source>%1: не список длиной не более %2 элементов</source>
        <translation>%1 is not a list of at most %2 entries</translation>
    </message>
    <message>
        <source>текст ячейки</source>
        <translation>cell text</translation>
    </message>
    <message>
        <source>шрифт ячейки</source>
        <translation>cell font</translation>
    </message>
    <message>
        <source>начертание шрифта</source>
        <translation>font style</translation>
    </message>
    <message>
        <source>размер шрифта не от 1 до 409</source>
        <translation>font size is not from 1 to 409</translation>
    </message>
    <message>
        <source>выравнивание</source>
        <translation>alignment</translation>
    </message>
    <message>
        <source>код типа</source>
        <translation>type code</translation>
    </message>
    <message>
        <source>код стиля</source>
        <translation>style code</translation>
    </message>
    <message>
        <source>цвет текста</source>
        <translation>text colour</translation>
    </message>
    <message>
        <source>цвет фона</source>
        <translation>back colour</translation>
    </message>
    <message>
        <source>рамка</source>
        <translation>borders</translation>
    </message>
    <message>
        <source>рамка задана не четырьмя краями</source>
        <translation>borders are not four edges</translation>
    </message>
    <message>
        <source>код края рамки</source>
        <translation>border code</translation>
    </message>
    <message>
        <source>оформление</source>
        <translation>decoration</translation>
    </message>
    <message>
        <source>примечание</source>
        <translation>note</translation>
    </message>
    <message>
        <source>список выбора</source>
        <translation>drop list</translation>
    </message>
    <message>
        <source>рисунок ячейки</source>
        <translation>cell picture</translation>
    </message>
    <message>
        <source>размещение</source>
        <translation>placement</translation>
    </message>
    <message>
        <source>имя листа</source>
        <translation>sheet label</translation>
    </message>
    <message>
        <source>ширины столбцов</source>
        <translation>column widths</translation>
    </message>
    <message>
        <source>высоты строк</source>
        <translation>row heights</translation>
    </message>
    <message>
        <source>у листа нет столбцов или строк</source>
        <translation>a sheet has no columns or no rows</translation>
    </message>
    <message>
        <source>ширина столбца</source>
        <translation>column width</translation>
    </message>
    <message>
        <source>высота строки</source>
        <translation>row height</translation>
    </message>
    <message>
        <source>переключатели листа</source>
        <translation>sheet switches</translation>
    </message>
    <message>
        <source>переключатель листа</source>
        <translation>sheet switch</translation>
    </message>
    <message>
        <source>объединения</source>
        <translation>merges</translation>
    </message>
    <message>
        <source>объединение</source>
        <translation>merge</translation>
    </message>
    <message>
        <source>объединение задано не четырьмя числами</source>
        <translation>a merge is not four numbers</translation>
    </message>
    <message>
        <source>столбец объединения</source>
        <translation>merge column</translation>
    </message>
    <message>
        <source>строка объединения</source>
        <translation>merge row</translation>
    </message>
    <message>
        <source>объединения перекрываются</source>
        <translation>merges overlap</translation>
    </message>
    <message>
        <source>ячейки</source>
        <translation>cells</translation>
    </message>
    <message>
        <source>ячейка задана не объектом</source>
        <translation>a cell is not an object</translation>
    </message>
    <message>
        <source>столбец ячейки</source>
        <translation>cell column</translation>
    </message>
    <message>
        <source>строка ячейки</source>
        <translation>cell row</translation>
    </message>
    <message>
        <source>ячейка %1,%2 задана дважды</source>
        <translation>cell %1,%2 is given twice</translation>
    </message>
    <message>
        <source>шрифты</source>
        <translation>fonts</translation>
    </message>
    <message>
        <source>имя шрифта</source>
        <translation>font name</translation>
    </message>
    <message>
        <source>у шрифта нет имени</source>
        <translation>a font has no name</translation>
    </message>
    <message>
        <source>цвета</source>
        <translation>colours</translation>
    </message>
    <message>
        <source>цвет</source>
        <translation>colour</translation>
    </message>
    <message>
        <source>таблица шрифтов или цветов пуста</source>
        <translation>the font or colour table is empty</translation>
    </message>
    <message>
        <source>рисунки</source>
        <translation>pictures</translation>
    </message>
    <message>
        <source>рисунок</source>
        <translation>picture</translation>
    </message>
    <message>
        <source>рисунок %1</source>
        <translation>picture %1</translation>
    </message>
    <message>
        <source>рисунок %1 не в кодировке base64</source>
        <translation>picture %1 is not base64</translation>
    </message>
    <message>
        <source>листы</source>
        <translation>sheets</translation>
    </message>
    <message>
        <source>в книге нет ни одного листа</source>
        <translation>the workbook has no sheet</translation>
    </message>
    <message>
        <source>лист задан не объектом</source>
        <translation>a sheet is not an object</translation>
    </message>
    <message>
        <source>текущий лист</source>
        <translation>current sheet</translation>
    </message>
    <message>
        <source>выбранная ячейка</source>
        <translation>selected cell</translation>
    </message>
    <message>
        <source>выбранный столбец</source>
        <translation>selected column</translation>
    </message>
    <message>
        <source>выбранная строка</source>
        <translation>selected row</translation>
    </message>
    <message>
        <source>%1 не является рисунком</source>
        <translation>%1 is not a picture</translation>
    </message>
    <message>
        <source>%1: %2 x %3 пикселей, больше %4</source>
        <translation>%1 is %2 x %3 pixels, more than %4</translation>
    </message>
    <message>
        <source>Не удалось открыть %1: %2</source>
        <translation>Cannot open %1: %2</translation>
    </message>
    <message>
        <source>%1: %2 байт, больше %3</source>
        <translation>%1 is %2 bytes, more than %3</translation>
    </message>
    <message>
        <source>Не удалось прочитать %1: %2</source>
        <translation>Cannot read %1: %2</translation>
    </message>
    <message>
        <source>%1 байт, больше %2</source>
        <translation>%1 bytes, more than %2</translation>
    </message>
    <message>
        <source>нет заголовка книги</source>
        <translation>no workbook header</translation>
    </message>
    <message>
        <source>это не файл книги</source>
        <translation>not a workbook file</translation>
    </message>
    <message>
        <source>формат книги %1 неизвестен</source>
        <translation>workbook format %1 is not known</translation>
    </message>
    <message>
        <source>длина %1, а по заголовку %2</source>
        <translation>length %1, header says %2</translation>
    </message>
    <message>
        <source>ошибка формата в байте %1: %2</source>
        <translation>malformed at byte %1: %2</translation>
    </message>
    <message>
        <source>%1: не текст в кодировке UTF-8</source>
        <translation>%1: not UTF-8 text</translation>
    </message>
    <message>
        <source>%1: больше %2 строк</source>
        <translation>%1: more than %2 rows</translation>
    </message>
    <message>
        <source>%1: больше %2 столбцов</source>
        <translation>%1: more than %2 columns</translation>
    </message>
    <message>
        <source>%1: текст ячейки длиннее %2 знаков</source>
        <translation>%1: a cell text longer than %2 characters</translation>
    </message>
    <message>
        <source>%1: больше %2 ячеек</source>
        <translation>%1: more than %2 cells</translation>
    </message>
    <message>
        <source>%1: больше %2 листов</source>
        <translation>%1: more than %2 sheets</translation>
    </message>
    <message>
        <source>%1: кавычка не закрыта</source>
        <translation>%1: a quote is not closed</translation>
    </message>
    <message>
        <source>%1: не от 1 до %2 листов</source>
        <translation>%1: not 1 to %2 sheets</translation>
    </message>
    <message>
        <source>файл не найден или недоступен</source>
        <translation>the file is missing or cannot be read</translation>
    </message>
    <message>
        <source>%1: для чтения файлов Excel нужен LibreOffice, он не установлен</source>
        <translation>%1: reading Excel files needs LibreOffice, which is not installed</translation>
    </message>
    <message>
        <source>Не удалось создать временную папку: %1</source>
        <translation>Cannot create a temporary folder: %1</translation>
    </message>
    <message>
        <source>копия не создана</source>
        <translation>no copy could be made</translation>
    </message>
    <message>
        <source>%1: LibreOffice не запустился: %2</source>
        <translation>%1: LibreOffice did not start: %2</translation>
    </message>
    <message>
        <source>%1: LibreOffice не закончил за %2 с</source>
        <translation>%1: LibreOffice did not finish within %2 s</translation>
    </message>
    <message>
        <source>%1: LibreOffice не прочитал файл</source>
        <translation>%1: LibreOffice could not read the file</translation>
    </message>
</context>
<context>
    <name>TDetail_QV4710_E1Frm</name>
    <message>
        <source>Имя записи:</source>
        <translation>Record name:</translation>
    </message>
    <message>
        <source>Время начала:</source>
        <translation>Start time:</translation>
    </message>
    <message>
        <source>Время окончания:</source>
        <translation>Stop time:</translation>
    </message>
    <message>
        <source>Длительность:</source>
        <translation>Duration:</translation>
    </message>
    <message>
        <source>接口阻抗：</source>
        <translation>Impedance:</translation>
    </message>
    <message>
        <source>线路码型：</source>
        <translation>Line code:</translation>
    </message>
    <message>
        <source>帧  类  型：</source>
        <translation>Frame  type:</translation>
    </message>
    <message>
        <source>发送时钟：</source>
        <translation>Tx clock:</translation>
    </message>
    <message>
        <source>误码插入：</source>
        <translation>Error insertion:</translation>
    </message>
    <message>
        <source>测试图案：</source>
        <translation>Test pattern:</translation>
    </message>
    <message>
        <source>PRBS标准：</source>
        <translation>PRBS standard:</translation>
    </message>
    <message>
        <source>信号丢失秒：</source>
        <translation>Signal loss seconds:</translation>
    </message>
    <message>
        <source>图案丢失秒：</source>
        <translation>Pattern loss seconds:</translation>
    </message>
    <message>
        <source>帧丢失秒：</source>
        <translation>Frame loss seconds:</translation>
    </message>
    <message>
        <source>CAS复帧丢失秒：</source>
        <translation>CAS multiframe loss seconds:</translation>
    </message>
    <message>
        <source>AIS秒：</source>
        <translation>AIS seconds:</translation>
    </message>
    <message>
        <source>远端复帧告警秒：</source>
        <translation>Remote multiframe alarm seconds:</translation>
    </message>
    <message>
        <source>远端告警秒：</source>
        <translation>Remote alarm seconds:</translation>
    </message>
    <message>
        <source>CRC复帧丢失秒：</source>
        <translation>CRC multiframe loss seconds:</translation>
    </message>
    <message>
        <source>误码秒：</source>
        <translation>ES:</translation>
    </message>
    <message>
        <source>误码秒率：</source>
        <translation>ES ratio:</translation>
    </message>
    <message>
        <source>严重误码秒：</source>
        <translation>SES:</translation>
    </message>
    <message>
        <source>严重误码秒率：</source>
        <translation>SES ratio:</translation>
    </message>
    <message>
        <source>劣化分：</source>
        <translation>DM:</translation>
    </message>
    <message>
        <source>劣化分率：</source>
        <translation>DM ratio:</translation>
    </message>
    <message>
        <source>不可用秒：</source>
        <translation>UAS:</translation>
    </message>
    <message>
        <source>不可用秒率：</source>
        <translation>UAS ratio:</translation>
    </message>
    <message>
        <source>线路频率：</source>
        <translation>Line frequency:</translation>
    </message>
    <message>
        <source>频率偏差：</source>
        <translation>Frequency offset:</translation>
    </message>
    <message>
        <source>信号电平：</source>
        <translation>Signal level:</translation>
    </message>
    <message>
        <source>总比特数：</source>
        <translation>Total bits:</translation>
    </message>
    <message>
        <source>无误码秒：</source>
        <translation>Error-free seconds:</translation>
    </message>
    <message>
        <source>平均误码率：</source>
        <translation>Average error rate:</translation>
    </message>
    <message>
        <source>当前误码率：</source>
        <translation>Current error rate:</translation>
    </message>
    <message>
        <source>Полярность:</source>
        <translation>Polarity:</translation>
    </message>
    <message>
        <source>Правка (0х):</source>
        <translation>User word (0x):</translation>
    </message>
    <message>
        <source>МСЭ-Т</source>
        <translation>ITU-T</translation>
    </message>
    <message>
        <source>не соответствует МСЭ-Т</source>
        <translation>NON ITU-T</translation>
    </message>
    <message>
        <source>设置信息</source>
        <translation>Settings</translation>
    </message>
    <message>
        <source>结果信息</source>
        <translation>Results</translation>
    </message>
    <message>
        <source>基本分析</source>
        <translation>Basic analysis</translation>
    </message>
    <message>
        <source>G.821分析</source>
        <translation>G.821 analysis</translation>
    </message>
    <message>
        <source>信号分析</source>
        <translation>Signal analysis</translation>
    </message>
    <message>
        <source>警告秒</source>
        <translation>Warning seconds</translation>
    </message>
</context>
<context>
    <name>TDetail_QV4710_ResultFrm</name>
    <message>
        <source>Имя записи:</source>
        <translation>Record name:</translation>
    </message>
    <message>
        <source>Функция:</source>
        <translation>Function:</translation>
    </message>
    <message>
        <source>Время начала:</source>
        <translation>Start time:</translation>
    </message>
    <message>
        <source>Время окончания:</source>
        <translation>Stop time:</translation>
    </message>
    <message>
        <source>Длительность:</source>
        <translation>Duration:</translation>
    </message>
    <message>
        <source>Устройство:</source>
        <translation>Device:</translation>
    </message>
    <message>
        <source>Базовый уровень:</source>
        <translation>Base level:</translation>
    </message>
    <message>
        <source>Базовая частота:</source>
        <translation>Base frequency:</translation>
    </message>
    <message>
        <source>Уровень передатчика:</source>
        <translation>Transmit level:</translation>
    </message>
    <message>
        <source>Частота передатчика:</source>
        <translation>Transmit frequency:</translation>
    </message>
    <message>
        <source>Результаты теста:</source>
        <translation>Test result:</translation>
    </message>
    <message>
        <source>结果分析：</source>
        <translation>Result analysis:</translation>
    </message>
    <message>
        <source>Настройки</source>
        <translation>Settings</translation>
    </message>
    <message>
        <source>发送(Hz)</source>
        <translation>Send(Hz)</translation>
    </message>
    <message>
        <source>发送(dBm0)</source>
        <translation>Send(dBm0)</translation>
    </message>
    <message>
        <source>接收(ms)</source>
        <translation>Receive(ms)</translation>
    </message>
    <message>
        <source>接收(dB)</source>
        <translation>Receive(dB)</translation>
    </message>
    <message>
        <source>结果分析</source>
        <translation>Result analysis</translation>
    </message>
    <message>
        <source>Не удалось записать рисунок %1</source>
        <translation>Unable to write the picture %1</translation>
    </message>
    <message>
        <source>Не удалось записать файл %1: %2</source>
        <translation>Unable to write the file %1: %2</translation>
    </message>
    <message>
        <source>Не удалось открыть файл %1</source>
        <translation>Unable to open the file %1</translation>
    </message>
    <message>
        <source>Е1</source>
        <translation>E1</translation>
    </message>
    <message>
        <source>Передатчик</source>
        <translation>Transmitter</translation>
    </message>
    <message>
        <source>Приемник</source>
        <translation>Receiver</translation>
    </message>
    <message>
        <source>Режим линии:</source>
        <translation>Line mode:</translation>
    </message>
    <message>
        <source>Выходное сопротивление:</source>
        <translation>Output impedance:</translation>
    </message>
    <message>
        <source>Относительный уровень:</source>
        <translation>Relative level:</translation>
    </message>
    <message>
        <source>Входное сопротивление:</source>
        <translation>Input impedance:</translation>
    </message>
    <message>
        <source>Сопротивление:</source>
        <translation>Impedance:</translation>
    </message>
    <message>
        <source>Тип кадра:</source>
        <translation>Frame type:</translation>
    </message>
    <message>
        <source>Кодирование ИКМ:</source>
        <translation>PCM coding:</translation>
    </message>
    <message>
        <source>Линейное кодирование:</source>
        <translation>Line coding:</translation>
    </message>
    <message>
        <source>Источник синхронизации:</source>
        <translation>Clock source:</translation>
    </message>
    <message>
        <source>Тип сигнализации:</source>
        <translation>Signalling type:</translation>
    </message>
    <message>
        <source>Таймслоты передатчика:</source>
        <translation>Transmit time slots:</translation>
    </message>
    <message>
        <source>Таймслоты приемника:</source>
        <translation>Receive time slots:</translation>
    </message>
    <message>
        <source>ABCD свободно:</source>
        <translation>ABCD idle:</translation>
    </message>
    <message>
        <source>ABCD занято:</source>
        <translation>ABCD seized:</translation>
    </message>
    <message>
        <source>ABCD снятие трубки:</source>
        <translation>ABCD off-hook:</translation>
    </message>
    <message>
        <source>ABCD вызов:</source>
        <translation>ABCD ringing:</translation>
    </message>
</context>
<context>
    <name>TDetail_QV4720_LineparmFrm</name>
    <message>
        <source>记录名称：</source>
        <translation>Record Name:</translation>
    </message>
    <message>
        <source>功能类型：</source>
        <translation>Function:</translation>
    </message>
    <message>
        <source>协议类型：</source>
        <translation>Protocol:</translation>
    </message>
    <message>
        <source>线路标准：</source>
        <translation>Line Standard:</translation>
    </message>
    <message>
        <source>实际速率</source>
        <translation>Rate</translation>
    </message>
    <message>
        <source>最大速率</source>
        <translation>Max Rate</translation>
    </message>
    <message>
        <source>噪声容限</source>
        <translation>SNR Margin</translation>
    </message>
    <message>
        <source>线路衰减</source>
        <translation>Attenuation</translation>
    </message>
    <message>
        <source>发送功率</source>
        <translation>Tx Power</translation>
    </message>
    <message>
        <source>上行</source>
        <translation>Up</translation>
    </message>
    <message>
        <source>下行</source>
        <translation>Down</translation>
    </message>
    <message>
        <source>设置信息</source>
        <translation>Settings</translation>
    </message>
    <message>
        <source>结果信息</source>
        <translation>Results</translation>
    </message>
    <message>
        <source>告警门限：</source>
        <translation>Alarm Thresholds:</translation>
    </message>
    <message>
        <source>Параметры линии</source>
        <translation>Line Parameter</translation>
    </message>
</context>
<context>
    <name>TDetail_QV4730_LineBERTFrm</name>
    <message>
        <source>总比特数：</source>
        <translation>Total Bits:</translation>
    </message>
    <message>
        <source>误码比特数：</source>
        <translation>Error Bits:</translation>
    </message>
    <message>
        <source>误码率：</source>
        <translation>Error Rate:</translation>
    </message>
    <message>
        <source>设置信息</source>
        <translation>Settings</translation>
    </message>
    <message>
        <source>结果信息</source>
        <translation>Results</translation>
    </message>
    <message>
        <source>ADSL误码</source>
        <translation>ADSL BERT</translation>
    </message>
</context>
<context>
    <name>TDetail_QV4730_LineparmFrm</name>
    <message>
        <source>记录名称：</source>
        <translation>Record name:</translation>
    </message>
    <message>
        <source>功能类型：</source>
        <translation>Function:</translation>
    </message>
    <message>
        <source>开始时间：</source>
        <translation>Start time:</translation>
    </message>
    <message>
        <source>结束时间：</source>
        <translation>Stop time:</translation>
    </message>
    <message>
        <source>时间总计：</source>
        <translation>Duration:</translation>
    </message>
    <message>
        <source>线路标准：</source>
        <translation>Line standard:</translation>
    </message>
    <message>
        <source>下行传输速率：</source>
        <translation>Downstream rate:</translation>
    </message>
    <message>
        <source>下行噪声容限：</source>
        <translation>Downstream Noise Margin:</translation>
    </message>
    <message>
        <source>下行通道容量：</source>
        <translation>Downstream capacity:</translation>
    </message>
    <message>
        <source>调制方式：</source>
        <translation>Modulation:</translation>
    </message>
    <message>
        <source>调制通道：</source>
        <translation>Channel:</translation>
    </message>
    <message>
        <source>连接状态：</source>
        <translation>Link state:</translation>
    </message>
    <message>
        <source>下行传输速率超限：</source>
        <translation>Downstream Rate Alarms:</translation>
    </message>
    <message>
        <source>下行噪声容限超限：</source>
        <translation>Downstream Noise Margin Alarms:</translation>
    </message>
    <message>
        <source>下行通道容量超限：</source>
        <translation>Downstream Capacity Alarms:</translation>
    </message>
    <message>
        <source>实际比特率：</source>
        <translation>Bit rate:</translation>
    </message>
    <message>
        <source>最大比特率：</source>
        <translation>Max. bit rate:</translation>
    </message>
    <message>
        <source>信道利用率：</source>
        <translation>Capacity used:</translation>
    </message>
    <message>
        <source>线路衰减：</source>
        <translation>Attenuation:</translation>
    </message>
    <message>
        <source>噪声容限：</source>
        <translation>Noise margin:</translation>
    </message>
    <message>
        <source>发送功率：</source>
        <translation>Transmit power:</translation>
    </message>
    <message>
        <source>信号丢失：</source>
        <translation>LOS:</translation>
    </message>
    <message>
        <source>帧丢失：</source>
        <translation>LOF:</translation>
    </message>
    <message>
        <source>误码秒：</source>
        <translation>ES:</translation>
    </message>
    <message>
        <source>严重误码秒：</source>
        <translation>SES:</translation>
    </message>
    <message>
        <source>不可用时间：</source>
        <translation>UAS:</translation>
    </message>
    <message>
        <source>发送帧数：</source>
        <translation>Frames sent:</translation>
    </message>
    <message>
        <source>错误帧数：</source>
        <translation>Errored frames:</translation>
    </message>
    <message>
        <source>RS码总数：</source>
        <translation>RS words:</translation>
    </message>
    <message>
        <source>RS误码数：</source>
        <translation>RS corrected:</translation>
    </message>
    <message>
        <source>非RS误码数：</source>
        <translation>RSUnCorr:</translation>
    </message>
    <message>
        <source>CRC误码：</source>
        <translation>CRC errors:</translation>
    </message>
    <message>
        <source>分出信元：</source>
        <translation>Dropped cells:</translation>
    </message>
    <message>
        <source>比特误码：</source>
        <translation>Bit errors:</translation>
    </message>
    <message>
        <source>HEC误码：</source>
        <translation>HEC errors:</translation>
    </message>
    <message>
        <source>OCD误码：</source>
        <translation>OCD errors:</translation>
    </message>
    <message>
        <source>NCD误码：</source>
        <translation>NCD errors:</translation>
    </message>
    <message>
        <source>信元总数：</source>
        <translation>Total Cells:</translation>
    </message>
    <message>
        <source>数据信元：</source>
        <translation>Data Cells:</translation>
    </message>
    <message>
        <source>子信道SNR图</source>
        <translation>SNR per tone</translation>
    </message>
    <message>
        <source>子信道Hlog图</source>
        <translation>Hlog per tone</translation>
    </message>
    <message>
        <source>子信道比特图</source>
        <translation>Bits per tone</translation>
    </message>
    <message>
        <source>设置信息</source>
        <translation>Settings</translation>
    </message>
    <message>
        <source>结果信息</source>
        <translation>Results</translation>
    </message>
    <message>
        <source>上行</source>
        <translation>Up</translation>
    </message>
    <message>
        <source>下行</source>
        <translation>Down</translation>
    </message>
    <message>
        <source>告警门限</source>
        <translation>Alarm thresholds</translation>
    </message>
    <message>
        <source>线路基本分析</source>
        <translation>Line state</translation>
    </message>
    <message>
        <source>传输参数分析</source>
        <translation>Transmission</translation>
    </message>
    <message>
        <source>子信道图</source>
        <translation>Tone charts</translation>
    </message>
    <message>
        <source>链路参数统计</source>
        <translation>Link statistics</translation>
    </message>
    <message>
        <source>门限告警分析</source>
        <translation>Threshold alarms</translation>
    </message>
    <message>
        <source>子信道功能特性图</source>
        <translation>Hlog per tone</translation>
    </message>
    <message>
        <source>基本分析</source>
        <translation>Basic</translation>
    </message>
    <message>
        <source>帧分析</source>
        <translation>Frames</translation>
    </message>
    <message>
        <source>误码分析</source>
        <translation>Errors</translation>
    </message>
    <message>
        <source>报表(&amp;R)</source>
        <translation>&amp;Report</translation>
    </message>
    <message>
        <source>返回(&amp;B)</source>
        <translation>&amp;Back</translation>
    </message>
    <message>
        <source>打印(&amp;P)</source>
        <translation>&amp;Print</translation>
    </message>
    <message>
        <source>子信道号</source>
        <translation>Tone</translation>
    </message>
    <message>
        <source>保存(&amp;S)</source>
        <translation>&amp;Save</translation>
    </message>
    <message>
        <source>Параметры линии</source>
        <translation>Line parameters </translation>
    </message>
    <message>
        <source>Версия ПО записи не прочитана: %1</source>
        <translation>The record&apos;s software version could not be read: %1</translation>
    </message>
    <message>
        <source>Состояние линии:</source>
        <translation>Line Status:</translation>
    </message>
    <message>
        <source>Каналы тестов:</source>
        <translation>Test Channel:</translation>
    </message>
    <message>
        <source>Не удалось сохранить файл: %1</source>
        <translation>The file could not be saved: %1</translation>
    </message>
</context>
<context>
    <name>TDetail_QV4730_PINGFrm</name>
    <message>
        <source>协议：</source>
        <translation>Protocol:</translation>
    </message>
    <message>
        <source>目的</source>
        <translation>Destination</translation>
    </message>
    <message>
        <source>DNS：</source>
        <translation>DNS:</translation>
    </message>
    <message>
        <source>VPI：</source>
        <translation>VPI:</translation>
    </message>
    <message>
        <source>VCI：</source>
        <translation>VCI:</translation>
    </message>
    <message>
        <source>包长度：</source>
        <translation>Packet Length:</translation>
    </message>
    <message>
        <source>用户名：</source>
        <translation>User Name:</translation>
    </message>
    <message>
        <source>密码：</source>
        <translation>Password:</translation>
    </message>
    <message>
        <source>IP地址：</source>
        <translation>IP Address:</translation>
    </message>
    <message>
        <source>WAN IP：</source>
        <translation>WAN IP:</translation>
    </message>
    <message>
        <source>子网掩码：</source>
        <translation>Subnet Mask:</translation>
    </message>
    <message>
        <source>网关IP：</source>
        <translation>Gateway IP:</translation>
    </message>
    <message>
        <source>目的IP：</source>
        <translation>Destination IP:</translation>
    </message>
    <message>
        <source>LAN IP：</source>
        <translation>LAN IP:</translation>
    </message>
    <message>
        <source>发送报文：</source>
        <translation>Sent:</translation>
    </message>
    <message>
        <source>响应报文：</source>
        <translation>Answered:</translation>
    </message>
    <message>
        <source>未响应报文：</source>
        <translation>Unanswered:</translation>
    </message>
    <message>
        <source>丢报率：</source>
        <translation>Loss Rate:</translation>
    </message>
    <message>
        <source>设置信息</source>
        <translation>Settings</translation>
    </message>
    <message>
        <source>结果信息</source>
        <translation>Results</translation>
    </message>
    <message>
        <source>Протокол:</source>
        <translation>Protocol:</translation>
    </message>
    <message>
        <source>Назначение</source>
        <translation>Destination</translation>
    </message>
    <message>
        <source>)：</source>
        <translation>):</translation>
    </message>
</context>
<context>
    <name>TDetail_QV4740_ParamFrm</name>
    <message>
        <source>开始时间：</source>
        <translation>Start time:</translation>
    </message>
    <message>
        <source>结束时间：</source>
        <translation>Stop time:</translation>
    </message>
    <message>
        <source>时间总计：</source>
        <translation>Total time:</translation>
    </message>
    <message>
        <source>记录名称：</source>
        <translation>Record name:</translation>
    </message>
    <message>
        <source>功能类型：</source>
        <translation>Function:</translation>
    </message>
    <message>
        <source>线路标准：</source>
        <translation>Line standard:</translation>
    </message>
    <message>
        <source>实际速率</source>
        <translation>Rate</translation>
    </message>
    <message>
        <source>线路衰减</source>
        <translation>Attenuation</translation>
    </message>
    <message>
        <source>最大速率</source>
        <translation>Max rate</translation>
    </message>
    <message>
        <source>发送功率</source>
        <translation>Output power</translation>
    </message>
    <message>
        <source>噪声容限</source>
        <translation>SNR margin</translation>
    </message>
    <message>
        <source>信道利用率</source>
        <translation>Capacity</translation>
    </message>
    <message>
        <source>实际速率超限</source>
        <translation>Rate out of limits</translation>
    </message>
    <message>
        <source>最大速率超限</source>
        <translation>Max rate out of limits</translation>
    </message>
    <message>
        <source>噪声容限超限</source>
        <translation>SNR margin out of limits</translation>
    </message>
    <message>
        <source>线路衰减超限</source>
        <translation>Attenuation out of limits</translation>
    </message>
    <message>
        <source>发送功率超限</source>
        <translation>Output power out of limits</translation>
    </message>
    <message>
        <source>信号丢失：</source>
        <translation>LOS:</translation>
    </message>
    <message>
        <source>NCD误码：</source>
        <translation>NCD errors:</translation>
    </message>
    <message>
        <source>CRC误码：</source>
        <translation>CRC errors:</translation>
    </message>
    <message>
        <source>严重错误帧：</source>
        <translation>SEF:</translation>
    </message>
    <message>
        <source>HEC误码：</source>
        <translation>HEC errors:</translation>
    </message>
    <message>
        <source>RS误码：</source>
        <translation>RS errors:</translation>
    </message>
    <message>
        <source>OCD误码：</source>
        <translation>OCD errors:</translation>
    </message>
    <message>
        <source>设置信息</source>
        <translation>Settings</translation>
    </message>
    <message>
        <source>结果信息</source>
        <translation>Results</translation>
    </message>
    <message>
        <source>告警门限</source>
        <translation>Alarm thresholds</translation>
    </message>
    <message>
        <source>上行</source>
        <translation>Up</translation>
    </message>
    <message>
        <source>下行</source>
        <translation>Down</translation>
    </message>
    <message>
        <source>调制方式：</source>
        <translation>Modulation:</translation>
    </message>
    <message>
        <source>测试通道：</source>
        <translation>Channel:</translation>
    </message>
    <message>
        <source>连接状态：</source>
        <translation>Link state:</translation>
    </message>
    <message>
        <source>线路基本分析</source>
        <translation>Line state</translation>
    </message>
    <message>
        <source>传输参数分析</source>
        <translation>Transmission</translation>
    </message>
    <message>
        <source>链路参数统计</source>
        <translation>Link statistics</translation>
    </message>
    <message>
        <source>门限告警分析</source>
        <translation>Threshold alarms</translation>
    </message>
    <message>
        <source>子信道图</source>
        <translation>Tone charts</translation>
    </message>
    <message>
        <source>子信道SNR图</source>
        <translation>SNR per tone</translation>
    </message>
    <message>
        <source>子信道比特图</source>
        <translation>Bits per tone</translation>
    </message>
    <message>
        <source>子信道号</source>
        <translation>Tone</translation>
    </message>
    <message>
        <source>保存(&amp;S)</source>
        <translation>&amp;Save</translation>
    </message>
    <message>
        <source>打印(&amp;P)</source>
        <translation>&amp;Print</translation>
    </message>
    <message>
        <source>全貌(&amp;Q)</source>
        <translation>All(&amp;Q)</translation>
    </message>
    <message>
        <source>子信道号[512]：</source>
        <translation>Tone[512]:</translation>
    </message>
    <message>
        <source>信道值</source>
        <translation>Value</translation>
    </message>
    <message>
        <source>Тип прибора записи не прочитан: %1</source>
        <translation>The record&apos;s instrument type could not be read: %1</translation>
    </message>
    <message>
        <source>Не удалось сохранить файл: %1</source>
        <translation>The file could not be saved: %1</translation>
    </message>
</context>
<context>
    <name>TDetail_QV4750_BWFrm</name>
    <message>
        <source>无效帧数：</source>
        <translation>Invalid Frames:</translation>
    </message>
</context>
<context>
    <name>TDetail_QV4750_FZFrm</name>
    <message>
        <source>无效帧数：</source>
        <translation>Invalid Frames:</translation>
    </message>
    <message>
        <source>丢  帧  数：</source>
        <translation>Lost Frames:</translation>
    </message>
    <message>
        <source>丢  帧  率：</source>
        <translation>Lost Frame Rate:</translation>
    </message>
</context>
<context>
    <name>TDetail_QV4760_FZ104Frm</name>
    <message>
        <source>保存(&amp;S)</source>
        <translation>&amp;Save</translation>
    </message>
    <message>
        <source>全选(&amp;A)</source>
        <translation>Select &amp;All</translation>
    </message>
    <message>
        <source>复制(&amp;C)</source>
        <translation>&amp;Copy</translation>
    </message>
    <message>
        <source>打印(&amp;P)</source>
        <translation>&amp;Print</translation>
    </message>
    <message>
        <source>发送方式：</source>
        <translation>Transmit Mode:</translation>
    </message>
</context>
<context>
    <name>TDetail_QV4760_PINGFrm</name>
    <message>
        <source>报表(&amp;R)</source>
        <translation>&amp;Report</translation>
    </message>
    <message>
        <source>返回(&amp;B)</source>
        <translation>&amp;Back</translation>
    </message>
    <message>
        <source>打印(&amp;P)</source>
        <translation>&amp;Print</translation>
    </message>
    <message>
        <source>设置信息</source>
        <translation>Settings</translation>
    </message>
    <message>
        <source>测试统计</source>
        <translation>Test statistics</translation>
    </message>
    <message>
        <source>发送包数：</source>
        <translation>Packets sent:</translation>
    </message>
    <message>
        <source>接收包数：</source>
        <translation>Packets received:</translation>
    </message>
    <message>
        <source>丢包率：</source>
        <translation>Packet loss:</translation>
    </message>
    <message>
        <source>时延分析</source>
        <translation>Delay analysis</translation>
    </message>
    <message>
        <source>最大时延：</source>
        <translation>Maximum delay:</translation>
    </message>
    <message>
        <source>最小时延：</source>
        <translation>Minimum delay:</translation>
    </message>
    <message>
        <source>平均时延：</source>
        <translation>Average delay:</translation>
    </message>
    <message>
        <source>明细[</source>
        <translation> Details [</translation>
    </message>
</context>
<context>
    <name>TDetail_QV4830_CONVERFrm</name>
    <message>
        <source>Время начала:</source>
        <translation>Start time:</translation>
    </message>
    <message>
        <source>Время окончания:</source>
        <translation>Stop time:</translation>
    </message>
    <message>
        <source>Продолжительность:</source>
        <translation>Duration:</translation>
    </message>
    <message>
        <source>Имя записи:</source>
        <translation>Record name:</translation>
    </message>
    <message>
        <source>Функция:</source>
        <translation>Function:</translation>
    </message>
    <message>
        <source>Режим передачи:</source>
        <translation>Transmission mode:</translation>
    </message>
    <message>
        <source>Интерфейс передатчика:</source>
        <translation>Transmit interface:</translation>
    </message>
    <message>
        <source>Интерфейс приемника:</source>
        <translation>Receive interface:</translation>
    </message>
    <message>
        <source>Номер таймслота:</source>
        <translation>Timeslot number:</translation>
    </message>
    <message>
        <source>Тайм слот Е1:</source>
        <translation>E1 timeslot:</translation>
    </message>
    <message>
        <source>Ошибки:</source>
        <translation>Errors:</translation>
    </message>
    <message>
        <source>EFS:</source>
        <translation>EFS:</translation>
    </message>
    <message>
        <source>Средняя скорость:</source>
        <translation>Average rate:</translation>
    </message>
    <message>
        <source>EFS%:</source>
        <translation>EFS%:</translation>
    </message>
    <message>
        <source>Блок:</source>
        <translation>Block:</translation>
    </message>
    <message>
        <source>EB:</source>
        <translation>EB:</translation>
    </message>
    <message>
        <source>EBR:</source>
        <translation>EBR:</translation>
    </message>
    <message>
        <source>ES:</source>
        <translation>ES:</translation>
    </message>
    <message>
        <source>SES:</source>
        <translation>SES:</translation>
    </message>
    <message>
        <source>DM:</source>
        <translation>DM:</translation>
    </message>
    <message>
        <source>UAS:</source>
        <translation>UAS:</translation>
    </message>
    <message>
        <source>ES%:</source>
        <translation>ES%:</translation>
    </message>
    <message>
        <source>SES%:</source>
        <translation>SES%:</translation>
    </message>
    <message>
        <source>DM%:</source>
        <translation>DM%:</translation>
    </message>
    <message>
        <source>UAS%:</source>
        <translation>UAS%:</translation>
    </message>
    <message>
        <source>EBS:</source>
        <translation>EBS:</translation>
    </message>
    <message>
        <source>SEBS:</source>
        <translation>SEBS:</translation>
    </message>
    <message>
        <source>BBE:</source>
        <translation>BBE:</translation>
    </message>
    <message>
        <source>EBS%:</source>
        <translation>EBS%:</translation>
    </message>
    <message>
        <source>SEBS%:</source>
        <translation>SEBS%:</translation>
    </message>
    <message>
        <source>BBE%:</source>
        <translation>BBE%:</translation>
    </message>
    <message>
        <source>Направление передачи</source>
        <translation>Transmit direction</translation>
    </message>
    <message>
        <source>Направление приема</source>
        <translation>Receive direction</translation>
    </message>
    <message>
        <source>Суссарное количество записей о событиях:</source>
        <translation>Total event records:</translation>
    </message>
    <message>
        <source>Основной анализ</source>
        <translation>Basic analysis</translation>
    </message>
    <message>
        <source>Анализ по G.821</source>
        <translation>G.821 analysis</translation>
    </message>
    <message>
        <source>Анализ по G.826</source>
        <translation>G.826 analysis</translation>
    </message>
    <message>
        <source>Анализ M.2100</source>
        <translation>M.2100 analysis</translation>
    </message>
    <message>
        <source>Секунды с сигналами об авариях</source>
        <translation>Alarm seconds</translation>
    </message>
    <message>
        <source>Анализ сигнала</source>
        <translation>Signal analysis</translation>
    </message>
    <message>
        <source>Запись событий</source>
        <translation>Event record</translation>
    </message>
    <message>
        <source>Настройки</source>
        <translation>Settings</translation>
    </message>
    <message>
        <source>Результаты</source>
        <translation>Results</translation>
    </message>
    <message>
        <source>*  选中的时隙    .未选中的时隙</source>
        <translation>*  Selected TimeSlot    .UnSelected TimeSlot</translation>
    </message>
    <message>
        <source>Тип прибора записи не прочитан: %1</source>
        <translation>The record&apos;s instrument type could not be read: %1</translation>
    </message>
</context>
<context>
    <name>TDetail_QV4830_DataFrm</name>
    <message>
        <source>Имя записи:</source>
        <translation>Record name:</translation>
    </message>
    <message>
        <source>Функция:</source>
        <translation>Function:</translation>
    </message>
    <message>
        <source>Разрешение:</source>
        <translation>Resolution:</translation>
    </message>
    <message>
        <source>Время начала:</source>
        <translation>Start time:</translation>
    </message>
    <message>
        <source>Время окончания:</source>
        <translation>Stop time:</translation>
    </message>
    <message>
        <source>Продолжительность:</source>
        <translation>Duration:</translation>
    </message>
    <message>
        <source>Интерфейс:</source>
        <translation>Interface:</translation>
    </message>
    <message>
        <source>DTE/DCE:</source>
        <translation>DTE/DCE:</translation>
    </message>
    <message>
        <source>Режим теста:</source>
        <translation>Test mode:</translation>
    </message>
    <message>
        <source>Последовательность:</source>
        <translation>Pattern:</translation>
    </message>
    <message>
        <source>Стандартная ПСП:</source>
        <translation>PRBS standard:</translation>
    </message>
    <message>
        <source>Режим ошибок:</source>
        <translation>Error mode:</translation>
    </message>
    <message>
        <source>Скорость ошибок:</source>
        <translation>Error rate:</translation>
    </message>
    <message>
        <source>Длина блока:</source>
        <translation>Block length:</translation>
    </message>
    <message>
        <source>Тактовая частота передатчика:</source>
        <translation>TX clock:</translation>
    </message>
    <message>
        <source>Фронт синхроимпульса:</source>
        <translation>Clock edge:</translation>
    </message>
    <message>
        <source>Тактовая частота приемника:</source>
        <translation>RX clock:</translation>
    </message>
    <message>
        <source>Фронт синхроимпульса приемника:</source>
        <translation>RX clock edge:</translation>
    </message>
    <message>
        <source>Скорость передатчика:</source>
        <translation>TX rate:</translation>
    </message>
    <message>
        <source>Длина данных:</source>
        <translation>Data length:</translation>
    </message>
    <message>
        <source>Сартовый бит:</source>
        <translation>Start bit:</translation>
    </message>
    <message>
        <source>Стоповый бит:</source>
        <translation>Stop bit:</translation>
    </message>
    <message>
        <source>Бит четности:</source>
        <translation>Parity bit:</translation>
    </message>
    <message>
        <source>Скорость в бодах:</source>
        <translation>Baud rate:</translation>
    </message>
    <message>
        <source>Потеря сигнала:</source>
        <translation>Signal loss:</translation>
    </message>
    <message>
        <source>Потеря последовательности:</source>
        <translation>Pattern loss:</translation>
    </message>
    <message>
        <source>Потеря тактовой частоты:</source>
        <translation>Clock loss:</translation>
    </message>
    <message>
        <source>Скольжение часов:</source>
        <translation>Clock slip:</translation>
    </message>
    <message>
        <source>Суссарное количество записей о событиях:</source>
        <translation>Total event records:</translation>
    </message>
    <message>
        <source>Скорость линии на приеме:</source>
        <translation>Receive line rate:</translation>
    </message>
    <message>
        <source>Настройки</source>
        <translation>Settings</translation>
    </message>
    <message>
        <source>Результаты</source>
        <translation>Results</translation>
    </message>
    <message>
        <source>Основной анализ</source>
        <translation>Basic analysis</translation>
    </message>
    <message>
        <source>Секунды с сигналами об авариях</source>
        <translation>Alarm seconds</translation>
    </message>
    <message>
        <source>Анализ по G.821</source>
        <translation>G.821 analysis</translation>
    </message>
    <message>
        <source>Запись событий</source>
        <translation>Event record</translation>
    </message>
    <message>
        <source>Анализ сигнала:</source>
        <translation>Signal analysis:</translation>
    </message>
    <message>
        <source>Тип прибора записи не прочитан: %1</source>
        <translation>The record&apos;s instrument type could not be read: %1</translation>
    </message>
</context>
<context>
    <name>TDetail_QV4830_G703Frm</name>
    <message>
        <source>Имя записи:</source>
        <translation>Record name:</translation>
    </message>
    <message>
        <source>Функция:</source>
        <translation>Function:</translation>
    </message>
    <message>
        <source>Тактовая частота передатчика:</source>
        <translation>TX clock:</translation>
    </message>
    <message>
        <source>Время начала:</source>
        <translation>Start time:</translation>
    </message>
    <message>
        <source>Время окончания:</source>
        <translation>Stop time:</translation>
    </message>
    <message>
        <source>Продолжительность:</source>
        <translation>Duration:</translation>
    </message>
    <message>
        <source>Последовательность:</source>
        <translation>Pattern:</translation>
    </message>
    <message>
        <source>Стандартная ПСП:</source>
        <translation>PRBS standard:</translation>
    </message>
    <message>
        <source>Тип ошибок:</source>
        <translation>Error type:</translation>
    </message>
    <message>
        <source>Режим ошибок:</source>
        <translation>Error mode:</translation>
    </message>
    <message>
        <source>Скорость ошибок:</source>
        <translation>Error rate:</translation>
    </message>
    <message>
        <source>Октет времени:</source>
        <translation>Octet timing:</translation>
    </message>
    <message>
        <source>Длина блока:</source>
        <translation>Block length:</translation>
    </message>
    <message>
        <source>Разрешение:</source>
        <translation>Resolution:</translation>
    </message>
    <message>
        <source>Ошибки:</source>
        <translation>Errors:</translation>
    </message>
    <message>
        <source>EFS:</source>
        <translation>EFS:</translation>
    </message>
    <message>
        <source>Средняя скорость:</source>
        <translation>Average rate:</translation>
    </message>
    <message>
        <source>EFS%:</source>
        <translation>EFS%:</translation>
    </message>
    <message>
        <source>Блок:</source>
        <translation>Block:</translation>
    </message>
    <message>
        <source>пакетные ошибки:</source>
        <translation>Errored blocks:</translation>
    </message>
    <message>
        <source>EBR:</source>
        <translation>EBR:</translation>
    </message>
    <message>
        <source>Потеря сигнала:</source>
        <translation>Signal loss:</translation>
    </message>
    <message>
        <source>AIS：</source>
        <translation>AIS:</translation>
    </message>
    <message>
        <source>Потеря последовательности:</source>
        <translation>Pattern loss:</translation>
    </message>
    <message>
        <source>Скольжение часов:</source>
        <translation>Clock slip:</translation>
    </message>
    <message>
        <source>ES:</source>
        <translation>ES:</translation>
    </message>
    <message>
        <source>SES:</source>
        <translation>SES:</translation>
    </message>
    <message>
        <source>DM:</source>
        <translation>DM:</translation>
    </message>
    <message>
        <source>UAS:</source>
        <translation>UAS:</translation>
    </message>
    <message>
        <source>ES%:</source>
        <translation>ES%:</translation>
    </message>
    <message>
        <source>SES%:</source>
        <translation>SES%:</translation>
    </message>
    <message>
        <source>DM %:</source>
        <translation>DM %:</translation>
    </message>
    <message>
        <source>UAS%:</source>
        <translation>UAS%:</translation>
    </message>
    <message>
        <source>Скорость линии на приеме:</source>
        <translation>Receive line rate:</translation>
    </message>
    <message>
        <source>Сдвиг частоты приемника:</source>
        <translation>Receive frequency offset:</translation>
    </message>
    <message>
        <source>Суссарное количество записей о событиях:</source>
        <translation>Total event records:</translation>
    </message>
    <message>
        <source>Настройки</source>
        <translation>Settings</translation>
    </message>
    <message>
        <source>Результаты</source>
        <translation>Results</translation>
    </message>
    <message>
        <source>Основной анализ</source>
        <translation>Basic analysis</translation>
    </message>
    <message>
        <source>Секунды с сигналами об авариях</source>
        <translation>Alarm seconds</translation>
    </message>
    <message>
        <source>Анализ по G.821</source>
        <translation>G.821 analysis</translation>
    </message>
    <message>
        <source>Анализ сигнала</source>
        <translation>Signal analysis</translation>
    </message>
    <message>
        <source>Запись событий</source>
        <translation>Event record</translation>
    </message>
    <message>
        <source>Тип прибора записи не прочитан: %1</source>
        <translation>The record&apos;s instrument type could not be read: %1</translation>
    </message>
</context>
<context>
    <name>TDetail_QV4830_HIZFrm</name>
    <message>
        <source>Имя записи:</source>
        <translation>Record name:</translation>
    </message>
    <message>
        <source>Функция:</source>
        <translation>Function:</translation>
    </message>
    <message>
        <source>Разрешение:</source>
        <translation>Resolution:</translation>
    </message>
    <message>
        <source>Время начала:</source>
        <translation>Start time:</translation>
    </message>
    <message>
        <source>Время окончания:</source>
        <translation>Stop time:</translation>
    </message>
    <message>
        <source>Продолжительность:</source>
        <translation>Duration:</translation>
    </message>
    <message>
        <source>Интерфейс:</source>
        <translation>Interface:</translation>
    </message>
    <message>
        <source>Код линии:</source>
        <translation>Line code:</translation>
    </message>
    <message>
        <source>Фрейминг:</source>
        <translation>Framing:</translation>
    </message>
    <message>
        <source>Направление передачи:</source>
        <translation>Transmit direction:</translation>
    </message>
    <message>
        <source>секунды с ошбиками:</source>
        <translation>Errored seconds:</translation>
    </message>
    <message>
        <source>секунды с большим количеством ошибок:</source>
        <translation>Severely errored seconds:</translation>
    </message>
    <message>
        <source>время недоустпности:</source>
        <translation>Unavailable time:</translation>
    </message>
    <message>
        <source>Направление приема:</source>
        <translation>Receive direction:</translation>
    </message>
    <message>
        <source>Потеря сигнала:</source>
        <translation>Signal loss:</translation>
    </message>
    <message>
        <source>AIS：</source>
        <translation>AIS:</translation>
    </message>
    <message>
        <source>Скорость линии на приеме:</source>
        <translation>Receive line rate:</translation>
    </message>
    <message>
        <source>Сдвиг частоты приемника:</source>
        <translation>Receive frequency offset:</translation>
    </message>
    <message>
        <source>Уровень сигнала приемника:</source>
        <translation>Receive signal level:</translation>
    </message>
    <message>
        <source>Суссарное количество записей о событиях:</source>
        <translation>Total event records:</translation>
    </message>
    <message>
        <source>Настройки</source>
        <translation>Settings</translation>
    </message>
    <message>
        <source>Результаты</source>
        <translation>Results</translation>
    </message>
    <message>
        <source>Количество ошибок</source>
        <translation>Errors count</translation>
    </message>
    <message>
        <source>Анализ M.2100</source>
        <translation>M.2100 analysis</translation>
    </message>
    <message>
        <source>Секунды с сигналами об авариях</source>
        <translation>Alarm seconds</translation>
    </message>
    <message>
        <source>Анализ сигнала</source>
        <translation>Signal analysis</translation>
    </message>
    <message>
        <source>Запись событий</source>
        <translation>Event record</translation>
    </message>
</context>
<context>
    <name>TDetail_QV4830_HIZMSFrm</name>
    <message>
        <source>Направление передачи:</source>
        <translation>Transmit direction:</translation>
    </message>
    <message>
        <source>ES:</source>
        <translation>ES:</translation>
    </message>
    <message>
        <source>SES:</source>
        <translation>SES:</translation>
    </message>
    <message>
        <source>UAS:</source>
        <translation>UAS:</translation>
    </message>
    <message>
        <source>Направление приема:</source>
        <translation>Receive direction:</translation>
    </message>
    <message>
        <source>Скорость линии на приеме:</source>
        <translation>Receive line rate:</translation>
    </message>
    <message>
        <source>Сдвиг частоты приемника:</source>
        <translation>Receive frequency offset:</translation>
    </message>
    <message>
        <source>Уровень сигнала приемника:</source>
        <translation>Receive signal level:</translation>
    </message>
    <message>
        <source>Суссарное количество записей о событиях:</source>
        <translation>Total event records:</translation>
    </message>
    <message>
        <source>Количество ошибок/Скорость</source>
        <translation>Errors count / Rate</translation>
    </message>
    <message>
        <source>Анализ M.2100</source>
        <translation>M.2100 analysis</translation>
    </message>
    <message>
        <source>Секунды с сигналами об авариях</source>
        <translation>Alarm seconds</translation>
    </message>
    <message>
        <source>Анализ сигнала</source>
        <translation>Signal analysis</translation>
    </message>
    <message>
        <source>Запись событий</source>
        <translation>Event record</translation>
    </message>
    <message>
        <source>Настройки</source>
        <translation>Settings</translation>
    </message>
    <message>
        <source>Результаты</source>
        <translation>Results</translation>
    </message>
    <message>
        <source>канал А</source>
        <translation>Channel A</translation>
    </message>
    <message>
        <source>канал В</source>
        <translation>Channel B</translation>
    </message>
    <message>
        <source>Тип прибора записи не прочитан: %1</source>
        <translation>The record&apos;s instrument type could not be read: %1</translation>
    </message>
    <message>
        <source>Errors count / Rate</source>
        <translation>Errors count / Rate</translation>
    </message>
</context>
<context>
    <name>TDetail_QV4830_JITTERFrm</name>
    <message>
        <source>Частота:</source>
        <translation>Frequency:</translation>
    </message>
    <message>
        <source>Амплитуда:</source>
        <translation>Amplitude:</translation>
    </message>
    <message>
        <source>Анализ джиттера</source>
        <translation>Jitter analysis</translation>
    </message>
    <message>
        <source>Основной анализ</source>
        <translation>Basic analysis</translation>
    </message>
    <message>
        <source>Анализ сигнала</source>
        <translation>Signal analysis</translation>
    </message>
    <message>
        <source>Настройки</source>
        <translation>Settings</translation>
    </message>
    <message>
        <source>Результаты</source>
        <translation>Results</translation>
    </message>
    <message>
        <source>Общее</source>
        <translation>Total</translation>
    </message>
    <message>
        <source>Текущий</source>
        <translation>Current</translation>
    </message>
    <message>
        <source>*  Selected TimeSlot    .UnSelected TimeSlot</source>
        <translation>*  Selected TimeSlot    .UnSelected TimeSlot</translation>
    </message>
    <message>
        <source>Тип прибора записи не прочитан: %1</source>
        <translation>The record&apos;s instrument type could not be read: %1</translation>
    </message>
</context>
<context>
    <name>TDetail_QV4830_LevelFrm</name>
    <message>
        <source>Настройки</source>
        <translation>Settings</translation>
    </message>
    <message>
        <source>Результаты:</source>
        <translation>Results:</translation>
    </message>
    <message>
        <source>Рисунок %1 не прочитан: %2</source>
        <translation>Picture %1 was not read: %2</translation>
    </message>
    <message>
        <source>Тип прибора записи не прочитан: %1</source>
        <translation>The record&apos;s instrument type could not be read: %1</translation>
    </message>
    <message>
        <source>Рисунок для отчета не записан: %1</source>
        <translation>The report picture was not written: %1</translation>
    </message>
</context>
<context>
    <name>TDetail_QV4830_PulseFrm</name>
    <message>
        <source>Имя записи:</source>
        <translation>Record name:</translation>
    </message>
    <message>
        <source>Функция:</source>
        <translation>Function:</translation>
    </message>
    <message>
        <source>Время начала:</source>
        <translation>Start time:</translation>
    </message>
    <message>
        <source>Время окончания:</source>
        <translation>Stop time:</translation>
    </message>
    <message>
        <source>Продолжительность:</source>
        <translation>Duration:</translation>
    </message>
    <message>
        <source>Интерфейс:</source>
        <translation>Interface:</translation>
    </message>
    <message>
        <source>Показ маски:</source>
        <translation>Mask:</translation>
    </message>
    <message>
        <source>Полярность импульса:</source>
        <translation>Pulse polarity:</translation>
    </message>
    <message>
        <source>Маска импульса:</source>
        <translation>Pulse mask:</translation>
    </message>
    <message>
        <source>Отношение ширины испульса:</source>
        <translation>Pulse width ratio:</translation>
    </message>
    <message>
        <source>Отношение амплитуды импульса:</source>
        <translation>Pulse amplitude ratio:</translation>
    </message>
    <message>
        <source>Ширина импульса:</source>
        <translation>Pulse width:</translation>
    </message>
    <message>
        <source>Длительность восходящего фронта:</source>
        <translation>Rise time:</translation>
    </message>
    <message>
        <source>Длительность нисходящего фронта:</source>
        <translation>Fall time:</translation>
    </message>
    <message>
        <source>Выброс маски импульса:</source>
        <translation>Pulse mask overshoot:</translation>
    </message>
    <message>
        <source>Настройки</source>
        <translation>Settings</translation>
    </message>
    <message>
        <source>Результаты:</source>
        <translation>Results:</translation>
    </message>
    <message>
        <source>Тип прибора записи не прочитан: %1</source>
        <translation>The record&apos;s instrument type could not be read: %1</translation>
    </message>
    <message>
        <source>Рисунок для отчета не записан: %1 %2</source>
        <translation>The report picture was not written: %1 %2</translation>
    </message>
</context>
<context>
    <name>TDetail_QV4830_TERMINALFrm</name>
    <message>
        <source>Имя записи:</source>
        <translation>Record name:</translation>
    </message>
    <message>
        <source>Функция:</source>
        <translation>Function:</translation>
    </message>
    <message>
        <source>Время начала:</source>
        <translation>Start time:</translation>
    </message>
    <message>
        <source>Время окончания:</source>
        <translation>Stop time:</translation>
    </message>
    <message>
        <source>Продолжительность:</source>
        <translation>Duration:</translation>
    </message>
    <message>
        <source>Интерфейс:</source>
        <translation>Interface:</translation>
    </message>
    <message>
        <source>Код линии:</source>
        <translation>Line code:</translation>
    </message>
    <message>
        <source>Фрейминг:</source>
        <translation>Framing:</translation>
    </message>
    <message>
        <source>Последовательность:</source>
        <translation>Pattern:</translation>
    </message>
    <message>
        <source>Стандартная ПСП:</source>
        <translation>PRBS standard:</translation>
    </message>
    <message>
        <source>Тип ошибок:</source>
        <translation>Error type:</translation>
    </message>
    <message>
        <source>Режим ошибок:</source>
        <translation>Error mode:</translation>
    </message>
    <message>
        <source>Скорость ошибок:</source>
        <translation>Error rate:</translation>
    </message>
    <message>
        <source>Синхронизация передатчика:</source>
        <translation>Transmit clock:</translation>
    </message>
    <message>
        <source>Смещение часов:</source>
        <translation>Clock offset:</translation>
    </message>
    <message>
        <source>Разрешение:</source>
        <translation>Resolution:</translation>
    </message>
    <message>
        <source>Выбор таймслота:</source>
        <translation>Timeslot selection:</translation>
    </message>
    <message>
        <source>Номер таймслота:</source>
        <translation>Timeslot number:</translation>
    </message>
    <message>
        <source>Таймслот передатчика:</source>
        <translation>Transmit timeslots:</translation>
    </message>
    <message>
        <source>Таймслот приемника:</source>
        <translation>Receive timeslots:</translation>
    </message>
    <message>
        <source>ES:</source>
        <translation>ES:</translation>
    </message>
    <message>
        <source>SES:</source>
        <translation>SES:</translation>
    </message>
    <message>
        <source>DM:</source>
        <translation>DM:</translation>
    </message>
    <message>
        <source>UAS:</source>
        <translation>UAS:</translation>
    </message>
    <message>
        <source>ES%:</source>
        <translation>ES%:</translation>
    </message>
    <message>
        <source>SES%:</source>
        <translation>SES%:</translation>
    </message>
    <message>
        <source>DM%:</source>
        <translation>DM%:</translation>
    </message>
    <message>
        <source>UAS%:</source>
        <translation>UAS%:</translation>
    </message>
    <message>
        <source>EBS:</source>
        <translation>EBS:</translation>
    </message>
    <message>
        <source>SEBS:</source>
        <translation>SEBS:</translation>
    </message>
    <message>
        <source>BBE:</source>
        <translation>BBE:</translation>
    </message>
    <message>
        <source>EBS%:</source>
        <translation>EBS%:</translation>
    </message>
    <message>
        <source>SEBS%:</source>
        <translation>SEBS%:</translation>
    </message>
    <message>
        <source>BBE%:</source>
        <translation>BBE%:</translation>
    </message>
    <message>
        <source>Направление передачи</source>
        <translation>Transmit direction</translation>
    </message>
    <message>
        <source>Направление приема</source>
        <translation>Receive direction</translation>
    </message>
    <message>
        <source>Потеря сигнала:</source>
        <translation>Signal loss:</translation>
    </message>
    <message>
        <source>AIS:</source>
        <translation>AIS:</translation>
    </message>
    <message>
        <source>Потеря последовательности:</source>
        <translation>Pattern loss:</translation>
    </message>
    <message>
        <source>Скорость линии на приеме:</source>
        <translation>Receive line rate:</translation>
    </message>
    <message>
        <source>Сдвиг частоты приемника:</source>
        <translation>Receive frequency offset:</translation>
    </message>
    <message>
        <source>Уровень сигнала приемника:</source>
        <translation>Receive signal level:</translation>
    </message>
    <message>
        <source>Суссарное количество записей о событиях:</source>
        <translation>Total event records:</translation>
    </message>
    <message>
        <source>Основной анализ</source>
        <translation>Basic analysis</translation>
    </message>
    <message>
        <source>Анализ по G.821</source>
        <translation>G.821 analysis</translation>
    </message>
    <message>
        <source>Анализ по G.826</source>
        <translation>G.826 analysis</translation>
    </message>
    <message>
        <source>Анализ M.2100</source>
        <translation>M.2100 analysis</translation>
    </message>
    <message>
        <source>Секунды с сигналами об авариях</source>
        <translation>Alarm seconds</translation>
    </message>
    <message>
        <source>Анализ сигнала</source>
        <translation>Signal analysis</translation>
    </message>
    <message>
        <source>Запись событий</source>
        <translation>Event record</translation>
    </message>
    <message>
        <source>Настройки</source>
        <translation>Settings</translation>
    </message>
    <message>
        <source>Результаты</source>
        <translation>Results</translation>
    </message>
    <message>
        <source>*  选中的时隙    .未选中的时隙</source>
        <translation>*  Selected TimeSlot    .UnSelected TimeSlot</translation>
    </message>
    <message>
        <source>Тип прибора записи не прочитан: %1</source>
        <translation>The record&apos;s instrument type could not be read: %1</translation>
    </message>
</context>
<context>
    <name>TDetail_QV5610_Frm</name>
    <message>
        <source>记录名称：</source>
        <translation>Record name:</translation>
    </message>
    <message>
        <source>时间总计：</source>
        <translation>Duration:</translation>
    </message>
    <message>
        <source>开始时间：</source>
        <translation>Start time:</translation>
    </message>
    <message>
        <source>结束时间：</source>
        <translation>Stop time:</translation>
    </message>
    <message>
        <source>设置信息</source>
        <translation>Settings</translation>
    </message>
    <message>
        <source>结果信息</source>
        <translation>Results</translation>
    </message>
    <message>
        <source>结果</source>
        <translation>Result</translation>
    </message>
    <message>
        <source>阈值</source>
        <translation>Thresholds</translation>
    </message>
</context>
<context>
    <name>TDetail_QV6620_BertFrm</name>
    <message>
        <source>网络连接：</source>
        <translation>Link:</translation>
    </message>
    <message>
        <source>测试层：</source>
        <translation>Test layer:</translation>
    </message>
    <message>
        <source>误码插入：</source>
        <translation>Error insertion:</translation>
    </message>
    <message>
        <source>帧长度：</source>
        <translation>Frame length:</translation>
    </message>
    <message>
        <source>网络传输率：</source>
        <translation>Transmit rate:</translation>
    </message>
    <message>
        <source>数据极性：</source>
        <translation>Data polarity:</translation>
    </message>
    <message>
        <source>净荷数据类型：</source>
        <translation>Payload pattern:</translation>
    </message>
    <message>
        <source>净荷数据： </source>
        <translation>Payload data: </translation>
    </message>
    <message>
        <source>比率误码： </source>
        <translation>Error rate: </translation>
    </message>
    <message>
        <source>目的地址： </source>
        <translation>Destination: </translation>
    </message>
    <message>
        <source>误码：</source>
        <translation>Bit errors:</translation>
    </message>
    <message>
        <source>无误码秒：</source>
        <translation>Error-free seconds:</translation>
    </message>
    <message>
        <source>平均误码率：</source>
        <translation>Average error ratio:</translation>
    </message>
    <message>
        <source>ES：</source>
        <translation>ES:</translation>
    </message>
    <message>
        <source>ES%：</source>
        <translation>ES%:</translation>
    </message>
    <message>
        <source>SES：</source>
        <translation>SES:</translation>
    </message>
    <message>
        <source>SES%：</source>
        <translation>SES%:</translation>
    </message>
    <message>
        <source>DM：</source>
        <translation>DM:</translation>
    </message>
    <message>
        <source>DM%：</source>
        <translation>DM%:</translation>
    </message>
    <message>
        <source>UAS：</source>
        <translation>UAS:</translation>
    </message>
    <message>
        <source>UAS%：</source>
        <translation>UAS%:</translation>
    </message>
    <message>
        <source>设置信息</source>
        <translation>Settings</translation>
    </message>
    <message>
        <source>基本统计</source>
        <translation>Basic statistics</translation>
    </message>
    <message>
        <source>G.821统计</source>
        <translation>G.821 statistics</translation>
    </message>
    <message>
        <source>结果信息</source>
        <translation>Results</translation>
    </message>
</context>
<context>
    <name>TDetail_QV6620_InterruptFrm</name>
    <message>
        <source>网络连接：</source>
        <translation>Link:</translation>
    </message>
    <message>
        <source>测试层：</source>
        <translation>Test layer:</translation>
    </message>
    <message>
        <source>帧长度：</source>
        <translation>Frame length:</translation>
    </message>
    <message>
        <source>帧数据：</source>
        <translation>Frame data:</translation>
    </message>
    <message>
        <source>网络传输率：</source>
        <translation>Transmit rate:</translation>
    </message>
    <message>
        <source>中断判定时间：</source>
        <translation>Interruption threshold:</translation>
    </message>
    <message>
        <source>中断次数：</source>
        <translation>Interruptions:</translation>
    </message>
    <message>
        <source>最大中断时间：</source>
        <translation>Longest interruption:</translation>
    </message>
    <message>
        <source>最小中断时间：</source>
        <translation>Shortest interruption:</translation>
    </message>
    <message>
        <source>累计中断时间：</source>
        <translation>Total interruption time:</translation>
    </message>
    <message>
        <source>设置信息</source>
        <translation>Settings</translation>
    </message>
    <message>
        <source>结果信息</source>
        <translation>Results</translation>
    </message>
</context>
<context>
    <name>TDetail_QV6620_JitterFrm</name>
    <message>
        <source>网络连接：</source>
        <translation>Link:</translation>
    </message>
    <message>
        <source>测试层：</source>
        <translation>Test layer:</translation>
    </message>
    <message>
        <source>帧长度：</source>
        <translation>Frame length:</translation>
    </message>
    <message>
        <source>帧数据：</source>
        <translation>Frame data:</translation>
    </message>
    <message>
        <source>帧速率：</source>
        <translation>Frame rate:</translation>
    </message>
    <message>
        <source>目的地址： </source>
        <translation>Destination: </translation>
    </message>
    <message>
        <source>最大时延变化值：</source>
        <translation>Maximum delay variation:</translation>
    </message>
    <message>
        <source>最小时延变化值：</source>
        <translation>Minimum delay variation:</translation>
    </message>
    <message>
        <source>时延变化平均值：</source>
        <translation>Average delay variation:</translation>
    </message>
    <message>
        <source>样本数：</source>
        <translation>Samples:</translation>
    </message>
    <message>
        <source>设置信息</source>
        <translation>Settings</translation>
    </message>
    <message>
        <source>结果信息</source>
        <translation>Results</translation>
    </message>
    <message>
        <source>目的地址</source>
        <translation>Destination</translation>
    </message>
</context>
<context>
    <name>TDetail_QV6620_LoopbackFrm</name>
    <message>
        <source>环回层：</source>
        <translation>Loopback layer:</translation>
    </message>
    <message>
        <source>网络连接：</source>
        <translation>Link:</translation>
    </message>
    <message>
        <source>环回总帧数：</source>
        <translation>Frames looped back:</translation>
    </message>
    <message>
        <source>环回帧率：</source>
        <translation>Loopback frame rate:</translation>
    </message>
    <message>
        <source>错误帧数：</source>
        <translation>Errored frames:</translation>
    </message>
    <message>
        <source>设置信息</source>
        <translation>Settings</translation>
    </message>
    <message>
        <source>结果信息</source>
        <translation>Results</translation>
    </message>
</context>
<context>
    <name>TDetail_QV6620_LoopbackdelayFrm</name>
    <message>
        <source>网络连接：</source>
        <translation>Link:</translation>
    </message>
    <message>
        <source>测试层：</source>
        <translation>Test layer:</translation>
    </message>
    <message>
        <source>目标地址：</source>
        <translation>Destination:</translation>
    </message>
    <message>
        <source>帧数据：</source>
        <translation>Frame data:</translation>
    </message>
    <message>
        <source>网络传输率：</source>
        <translation>Transmit rate:</translation>
    </message>
    <message>
        <source>迭代：</source>
        <translation>Iterations:</translation>
    </message>
    <message>
        <source>帧长度：</source>
        <translation>Frame length:</translation>
    </message>
    <message>
        <source>          #</source>
        <translation>          #</translation>
    </message>
    <message>
        <source>帧长度</source>
        <translation>Frame length</translation>
    </message>
    <message>
        <source>最小时延</source>
        <translation>Minimum delay</translation>
    </message>
    <message>
        <source>最大时延</source>
        <translation>Maximum delay</translation>
    </message>
    <message>
        <source>平均时延</source>
        <translation>Average delay</translation>
    </message>
    <message>
        <source>设置信息</source>
        <translation>Settings</translation>
    </message>
    <message>
        <source>结果信息</source>
        <translation>Results</translation>
    </message>
</context>
<context>
    <name>TDetail_QV6620_RFC2544Frm</name>
    <message>
        <source>记录名称：</source>
        <translation>Record name:</translation>
    </message>
    <message>
        <source>功能类型：</source>
        <translation>Function:</translation>
    </message>
    <message>
        <source>开始时间：</source>
        <translation>Start time:</translation>
    </message>
    <message>
        <source>结束时间：</source>
        <translation>Stop time:</translation>
    </message>
    <message>
        <source>测试时长：</source>
        <translation>Total time:</translation>
    </message>
    <message>
        <source>测试层：</source>
        <translation>Test layer:</translation>
    </message>
    <message>
        <source>帧长：</source>
        <translation>Frame length:</translation>
    </message>
    <message>
        <source>持续时间：</source>
        <translation>Duration:</translation>
    </message>
    <message>
        <source>最大速率：</source>
        <translation>Maximum rate:</translation>
    </message>
    <message>
        <source>帧速率：</source>
        <translation>Frame rate:</translation>
    </message>
    <message>
        <source>目的地址： </source>
        <translation>Destination address: </translation>
    </message>
    <message>
        <source>步长(%)：</source>
        <translation>Step (%):</translation>
    </message>
    <message>
        <source>重复次数：</source>
        <translation>Iterations:</translation>
    </message>
    <message>
        <source>流量利用率：</source>
        <translation>Stream utilisation:</translation>
    </message>
    <message>
        <source>突发时间：</source>
        <translation>Burst time:</translation>
    </message>
    <message>
        <source>吞吐量</source>
        <translation>Throughput</translation>
    </message>
    <message>
        <source>丢帧率</source>
        <translation>Frame loss</translation>
    </message>
    <message>
        <source>时延</source>
        <translation>Latency</translation>
    </message>
    <message>
        <source>背靠背</source>
        <translation>Back-to-back</translation>
    </message>
    <message>
        <source>设置信息</source>
        <translation>Settings</translation>
    </message>
    <message>
        <source>结果信息</source>
        <translation>Results</translation>
    </message>
    <message>
        <source>字节</source>
        <translation>bytes</translation>
    </message>
    <message>
        <source>Не удалось записать рисунок %1</source>
        <translation>The picture %1 could not be written</translation>
    </message>
    <message>
        <source>帧长度</source>
        <translation>Frame length</translation>
    </message>
    <message>
        <source>帧长 (字节)</source>
        <translation>Frame length (bytes)</translation>
    </message>
    <message>
        <source>吞吐量图</source>
        <translation>Throughput chart</translation>
    </message>
    <message>
        <source>步长%</source>
        <translation>Load %</translation>
    </message>
    <message>
        <source>丢帧率%</source>
        <translation>Frame loss %</translation>
    </message>
    <message>
        <source>最小时延变化值</source>
        <translation>Minimum latency</translation>
    </message>
    <message>
        <source>最大时延变化值</source>
        <translation>Maximum latency</translation>
    </message>
    <message>
        <source>时延变化平均值</source>
        <translation>Average latency</translation>
    </message>
    <message>
        <source>时延图</source>
        <translation>Latency chart</translation>
    </message>
    <message>
        <source>时间 (us)</source>
        <translation>Time (us)</translation>
    </message>
    <message>
        <source>突发量</source>
        <translation>Burst</translation>
    </message>
    <message>
        <source>背靠背图</source>
        <translation>Back-to-back chart</translation>
    </message>
</context>
<context>
    <name>TDetail_QV6620_ThroughFrm</name>
    <message>
        <source>Port 1</source>
        <translation>Port 1</translation>
    </message>
    <message>
        <source>Port 2</source>
        <translation>Port 2</translation>
    </message>
</context>
<context>
    <name>TDetail_QV8810_PictureFrm</name>
    <message>
        <source>База данных не открыта.</source>
        <translation>The database is not open.</translation>
    </message>
    <message>
        <source>图片查看</source>
        <translation>Pictures</translation>
    </message>
    <message>
        <source>图片名称</source>
        <translation>Picture name</translation>
    </message>
    <message>
        <source>查看图形</source>
        <translation>View</translation>
    </message>
    <message>
        <source>保存图形</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>添加图形</source>
        <translation>Add</translation>
    </message>
    <message>
        <source>删除图形</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>Рисунок «%1» не читается как файл BMP.</source>
        <translation>The picture &quot;%1&quot; cannot be read as a BMP file.</translation>
    </message>
    <message>
        <source>Рисунок не сохранён в файл %1.</source>
        <translation>The picture was not saved to the file %1.</translation>
    </message>
    <message>
        <source>确实要删除？</source>
        <translation>Delete it?</translation>
    </message>
    <message>
        <source>Файл %1 не читается: %2</source>
        <translation>The file %1 cannot be read: %2</translation>
    </message>
    <message>
        <source>Файл %1 не является рисунком BMP; он не добавлен.</source>
        <translation>The file %1 is not a BMP picture; it was not added.</translation>
    </message>
</context>
<context>
    <name>TDetail_QV8810_ResultFrm</name>
    <message>
        <source>输入信号：</source>
        <translation>Input signal:</translation>
    </message>
    <message>
        <source>输入接口：</source>
        <translation>Input port:</translation>
    </message>
    <message>
        <source>报文封装：</source>
        <translation>Encapsulation:</translation>
    </message>
    <message>
        <source>延时机制：</source>
        <translation>Delay mechanism:</translation>
    </message>
    <message>
        <source>时钟边缘：</source>
        <translation>Clock edge:</translation>
    </message>
    <message>
        <source>输出接口：</source>
        <translation>Output port:</translation>
    </message>
    <message>
        <source>接口：</source>
        <translation>Port:</translation>
    </message>
    <message>
        <source>天线类型：</source>
        <translation>Antenna type:</translation>
    </message>
    <message>
        <source>授时精度：</source>
        <translation>Timing accuracy:</translation>
    </message>
    <message>
        <source>输入类型：</source>
        <translation>Input type:</translation>
    </message>
    <message>
        <source>天线补偿：</source>
        <translation>Antenna compensation:</translation>
    </message>
    <message>
        <source>不对称延时：</source>
        <translation>Asymmetric delay:</translation>
    </message>
    <message>
        <source>设置信息</source>
        <translation>Settings</translation>
    </message>
    <message>
        <source>结果信息</source>
        <translation>Results</translation>
    </message>
</context>
<context>
    <name>TDeviceDetect</name>
    <message>
        <source>Ошибка</source>
        <translation>Error</translation>
    </message>
</context>
<context>
    <name>TErrorTestDetailWindow</name>
    <message>
        <source>报表(&amp;R)</source>
        <translation>&amp;Report</translation>
    </message>
    <message>
        <source>返回(&amp;B)</source>
        <translation>&amp;Back</translation>
    </message>
    <message>
        <source>打印(&amp;P)</source>
        <translation>&amp;Print</translation>
    </message>
    <message>
        <source>结果信息</source>
        <translation>Results</translation>
    </message>
</context>
<context>
    <name>TFrmEvent_QV4830_Chart</name>
    <message>
        <source>(&amp;P)</source>
        <translation>(&amp;P)</translation>
    </message>
    <message>
        <source>打印</source>
        <translation>Print</translation>
    </message>
    <message>
        <source>(&amp;S)</source>
        <translation>(&amp;S)</translation>
    </message>
    <message>
        <source>保存</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>(&amp;C)</source>
        <translation>(&amp;C)</translation>
    </message>
    <message>
        <source>返回</source>
        <translation>Back</translation>
    </message>
    <message>
        <source>(&amp;F)</source>
        <translation>(&amp;F)</translation>
    </message>
    <message>
        <source>到图形开始</source>
        <translation>To the start of the chart</translation>
    </message>
    <message>
        <source>(&amp;L)</source>
        <translation>(&amp;L)</translation>
    </message>
    <message>
        <source>左移</source>
        <translation>Move left</translation>
    </message>
    <message>
        <source>(&amp;R)</source>
        <translation>(&amp;R)</translation>
    </message>
    <message>
        <source>右移</source>
        <translation>Move right</translation>
    </message>
    <message>
        <source>(&amp;E)</source>
        <translation>(&amp;E)</translation>
    </message>
    <message>
        <source>到图形结束</source>
        <translation>To the end of the chart</translation>
    </message>
    <message>
        <source>(&amp;Q)</source>
        <translation>(&amp;Q)</translation>
    </message>
    <message>
        <source>显示全貌</source>
        <translation>Show all</translation>
    </message>
    <message>
        <source>(&amp;B)</source>
        <translation>(&amp;B)</translation>
    </message>
    <message>
        <source>以最佳比例显示</source>
        <translation>Best fit</translation>
    </message>
    <message>
        <source>(&amp;O)</source>
        <translation>(&amp;O)</translation>
    </message>
    <message>
        <source>放大显示</source>
        <translation>Zoom in</translation>
    </message>
    <message>
        <source>(&amp;I)</source>
        <translation>(&amp;I)</translation>
    </message>
    <message>
        <source>缩小显示</source>
        <translation>Zoom out</translation>
    </message>
    <message>
        <source>位图文件(*.bmp)</source>
        <translation>Bitmap files(*.bmp)</translation>
    </message>
    <message>
        <source>元文件(*.EMF)</source>
        <translation>Metafiles(*.EMF)</translation>
    </message>
    <message>
        <source>所有文件(*.*)</source>
        <translation>All files(*.*)</translation>
    </message>
    <message>
        <source>График появления ошибок</source>
        <translation>Alarm timeline</translation>
    </message>
    <message>
        <source>График частоты появления ошибок</source>
        <translation>Error count chart</translation>
    </message>
    <message>
        <source>БИТ</source>
        <translation>BIT</translation>
    </message>
    <message>
        <source>FAS</source>
        <translation>FAS</translation>
    </message>
    <message>
        <source>КОД</source>
        <translation>CODE</translation>
    </message>
    <message>
        <source>CRC4</source>
        <translation>CRC4</translation>
    </message>
    <message>
        <source>E-BIT</source>
        <translation>E-BIT</translation>
    </message>
</context>
<context>
    <name>TFrm_Alias</name>
    <message>
        <source>电平</source>
        <translation>Level</translation>
    </message>
    <message>
        <source>频率特性</source>
        <translation>Gain frequency dependence</translation>
    </message>
    <message>
        <source>电平特性</source>
        <translation>Gain level dependence</translation>
    </message>
    <message>
        <source>量化失真</source>
        <translation>Total distortion</translation>
    </message>
    <message>
        <source>空闲噪声</source>
        <translation>Idle noise</translation>
    </message>
    <message>
        <source>路际串话</source>
        <translation>Crosstalk</translation>
    </message>
    <message>
        <source>回波损耗</source>
        <translation>Return loss</translation>
    </message>
    <message>
        <source>纵向转换损耗</source>
        <translation>Longitudinal conversion loss</translation>
    </message>
    <message>
        <source>纵向转换转移损耗</source>
        <translation>Longitudinal conversion transfer loss</translation>
    </message>
    <message>
        <source>群时延</source>
        <translation>Group delay</translation>
    </message>
    <message>
        <source>群时延失真</source>
        <translation>Group delay distortion</translation>
    </message>
    <message>
        <source>中文</source>
        <translation>Chinese</translation>
    </message>
    <message>
        <source>英文</source>
        <translation>English</translation>
    </message>
    <message>
        <source>读取别名</source>
        <translation>Read aliases</translation>
    </message>
    <message>
        <source>同步别名</source>
        <translation>Write aliases</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>配置指标别名</source>
        <translation>Test-item aliases</translation>
    </message>
    <message>
        <source>错误</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>Прием данных неудачен!</source>
        <translation>Receiving data failed!</translation>
    </message>
</context>
<context>
    <name>TFrm_Sel_Com</name>
    <message>
        <source>Тип связи</source>
        <translation>Connection type</translation>
    </message>
    <message>
        <source>IP-адрес:</source>
        <translation>IP address:</translation>
    </message>
    <message>
        <source>ОК</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>TFrm_Update4710</name>
    <message>
        <source>Текущий файл:</source>
        <translation>Current file:</translation>
    </message>
    <message>
        <source>升级</source>
        <translation>Update</translation>
    </message>
    <message>
        <source>选择</source>
        <translation>Choose</translation>
    </message>
    <message>
        <source>主程序</source>
        <translation>Main program</translation>
    </message>
    <message>
        <source>数据库文件</source>
        <translation>Database file</translation>
    </message>
    <message>
        <source>DLL文件</source>
        <translation>DLL file</translation>
    </message>
    <message>
        <source>开始升级(&amp;U)</source>
        <translation>Start &amp;update</translation>
    </message>
    <message>
        <source>关闭(&amp;E)</source>
        <translation>&amp;Exit</translation>
    </message>
    <message>
        <source>Ошибка в имени файла!</source>
        <translation>Error in the file name!</translation>
    </message>
    <message>
        <source>Основная программа</source>
        <translation>Main program</translation>
    </message>
    <message>
        <source>Файл базы данных</source>
        <translation>Database file</translation>
    </message>
    <message>
        <source>Нет документов, нуждающихся в обновлении.</source>
        <translation>No files need updating.</translation>
    </message>
    <message>
        <source>Приглашение</source>
        <translation>Information</translation>
    </message>
</context>
<context>
    <name>TFrm_WinceUpdate</name>
    <message>
        <source>Обновление данных</source>
        <translation>Data update</translation>
    </message>
    <message>
        <source>Выбор</source>
        <translation>Choose</translation>
    </message>
    <message>
        <source>обновление</source>
        <translation>update</translation>
    </message>
    <message>
        <source>Выход</source>
        <translation>Exit</translation>
    </message>
    <message>
        <source>Ошибка в имени файла!</source>
        <translation>Error in the file name!</translation>
    </message>
    <message>
        <source>Не выбран файл для обновления, пожалуйста выберите хотя бы один файл!</source>
        <translation>No file chosen for the update, please choose at least one file!</translation>
    </message>
    <message>
        <source>Подсказка</source>
        <translation>Hint</translation>
    </message>
</context>
<context>
    <name>THandheldTransfer</name>
    <message>
        <source>Передача файла:</source>
        <translation>Transferring file:</translation>
    </message>
    <message>
        <source>Прибор не отвечает!</source>
        <translation>The instrument does not answer!</translation>
    </message>
    <message>
        <source>Обновление удачно завершено.</source>
        <translation>Update completed successfully.</translation>
    </message>
    <message>
        <source>Обновление неудачно. Проверьте прибор!</source>
        <translation>Update failed. Check the instrument!</translation>
    </message>
    <message>
        <source>Соединение успешно установлено</source>
        <translation>Connection established successfully</translation>
    </message>
    <message>
        <source>Неверная модель ПО прибора, сотрите часть ссылок!</source>
        <translation>Wrong software model of the instrument, delete some of the records!</translation>
    </message>
    <message>
        <source>错误</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>Приглашение</source>
        <translation>Prompt</translation>
    </message>
    <message>
        <source>Обновление неудачно.</source>
        <translation>Update failed.</translation>
    </message>
    <message>
        <source>Передача завершена</source>
        <translation>Transfer complete</translation>
    </message>
    <message>
        <source>Отключено</source>
        <translation>Disconnected</translation>
    </message>
    <message>
        <source>Подсказка</source>
        <translation>Hint</translation>
    </message>
    <message>
        <source>Ошибка в контрольной сумме принятого пакета!</source>
        <translation>Checksum error in the received packet!</translation>
    </message>
    <message>
        <source>Приняты три последовательных пакета данных с ошибками, проверьтеподключение к прибору!</source>
        <translation>Three bad data packets in a row were received, check the connection to the instrument!</translation>
    </message>
    <message>
        <source>Вы выбрали новый типа прибора, попытайтесь подключиться к прибору снова!</source>
        <translation>You have chosen a new instrument type, please connect to the instrument again!</translation>
    </message>
    <message>
        <source>Неизвестная команда!</source>
        <translation>Unknown command!</translation>
    </message>
    <message>
        <source>Ошибка чтения файла!</source>
        <translation>File read error!</translation>
    </message>
    <message>
        <source>Синхронизация файла:</source>
        <translation>Synchronising file:</translation>
    </message>
    <message>
        <source>Закончить</source>
        <translation>Finished</translation>
    </message>
</context>
<context>
    <name>THandheldUpdateWindow</name>
    <message>
        <source>Обновление в процессе, будьте осторожны, Вы уверены в остановке обновления этой программы?</source>
        <translation>An update is in progress, be careful: are you sure you want to stop updating this program?</translation>
    </message>
    <message>
        <source>Приглашение</source>
        <translation>Information</translation>
    </message>
    <message>
        <source>错误</source>
        <translation>Error</translation>
    </message>
</context>
<context>
    <name>TIec104DetailWindow</name>
    <message>
        <source>报表(&amp;R)</source>
        <translation>&amp;Report</translation>
    </message>
    <message>
        <source>打印报文(&amp;P)</source>
        <translation>&amp;Print Messages</translation>
    </message>
    <message>
        <source>返回(&amp;B)</source>
        <translation>&amp;Back</translation>
    </message>
    <message>
        <source>复制报文</source>
        <translation>Copy Messages</translation>
    </message>
    <message>
        <source>设置信息</source>
        <translation>Settings</translation>
    </message>
    <message>
        <source>结果信息</source>
        <translation>Results</translation>
    </message>
    <message>
        <source>报文显示</source>
        <translation>Messages</translation>
    </message>
    <message>
        <source>报文统计</source>
        <translation>Message Statistics</translation>
    </message>
    <message>
        <source>总 帧 数：</source>
        <translation>Total Frames:</translation>
    </message>
    <message>
        <source>错误帧数：</source>
        <translation>Errored frames:</translation>
    </message>
    <message>
        <source>误 帧 率：</source>
        <translation>Frame Error Rate:</translation>
    </message>
    <message>
        <source>明细[</source>
        <translation> Details [</translation>
    </message>
    <message>
        <source>规约类型：</source>
        <translation>Protocol:</translation>
    </message>
</context>
<context>
    <name>TLoginFrm</name>
    <message>
        <source>登录</source>
        <translation>Login</translation>
    </message>
    <message>
        <source>登陆(&amp;L)</source>
        <translation>&amp;Login</translation>
    </message>
    <message>
        <source>取消(&amp;C)</source>
        <translation>&amp;Cancel</translation>
    </message>
    <message>
        <source>用户名:</source>
        <translation>User name:</translation>
    </message>
    <message>
        <source>密码:</source>
        <translation>Password:</translation>
    </message>
    <message>
        <source>Имя пользователя или пароль не корректно!</source>
        <translation>The user name or password is incorrect!</translation>
    </message>
    <message>
        <source>Последовательная ошибка в течение 3 раз, окно будет закрыто!!</source>
        <translation>Three failed attempts in a row, the window will close!!</translation>
    </message>
</context>
<context>
    <name>TMessagePages</name>
    <message>
        <source>【第 %1 页】【共 %2 页】    </source>
        <translation>[Page %1 of %2]    </translation>
    </message>
    <message>
        <source>【报 表 结 束】  【第 %1 页】【共 %2 页】    </source>
        <translation>[End of report]  [Page %1 of %2]    </translation>
    </message>
    <message>
        <source>【报 表 结 束】  【第 %1 页】 【共 %2 页】  </source>
        <translation>[End of report]  [Page %1 of %2]  </translation>
    </message>
    <message>
        <source>【第 %1 页】 【共 %2 页】    </source>
        <translation>[Page %1 of %2]    </translation>
    </message>
    <message>
        <source>【报 表 结 束】  【第 %1 页】 【共 %2 页】    </source>
        <translation>[End of report]  [Page %1 of %2]    </translation>
    </message>
    <message>
        <source>测试报表 </source>
        <translation> Test Report </translation>
    </message>
    <message>
        <source>    抱歉，由于Cell报表的限制，报表最多不能超过256页！</source>
        <translation>    Sorry, a report cannot have more than 256 pages!</translation>
    </message>
    <message>
        <source>若需打印剩下的报文，请直接使用本系统明细页面提供的打印功能！</source>
        <translation>To print the remaining messages, use the print function of the detail window.</translation>
    </message>
    <message>
        <source>Не удалось добавить страницу отчета из файла %1.
%2</source>
        <translation>Could not add a report page from the file %1.
%2</translation>
    </message>
</context>
<context>
    <name>TMscomm_global</name>
    <message>
        <source>Неправильная команда!</source>
        <translation>Invalid command!</translation>
    </message>
    <message>
        <source>Подсказка</source>
        <translation>Hint</translation>
    </message>
    <message>
        <source>команда не может быть идентифицирована!</source>
        <translation>the command cannot be identified!</translation>
    </message>
    <message>
        <source>контрольная сумма команды некорректна!</source>
        <translation>the checksum of the command is wrong!</translation>
    </message>
    <message>
        <source>ошибка параметра время&amp;дата!</source>
        <translation>wrong time&amp;date parameter!</translation>
    </message>
    <message>
        <source>ошибочный параметр статуса обновления!</source>
        <translation>wrong update status parameter!</translation>
    </message>
    <message>
        <source>неверный параметр стертой секции ПО!</source>
        <translation>wrong parameter of the erased software section!</translation>
    </message>
    <message>
        <source>контрольная сумма приложения программы некорректна!</source>
        <translation>the checksum of the application program is wrong!</translation>
    </message>
    <message>
        <source>код ошибки хранения!</source>
        <translation>storage error code!</translation>
    </message>
    <message>
        <source>прибор не вошел в статус обновления!</source>
        <translation>the instrument has not entered the update state!</translation>
    </message>
    <message>
        <source>прибор вошел в статус обновления!</source>
        <translation>the instrument has entered the update state!</translation>
    </message>
    <message>
        <source>неверный номер программного модуля!</source>
        <translation>wrong program module number!</translation>
    </message>
    <message>
        <source>код ошибки записи!</source>
        <translation>write error code!</translation>
    </message>
    <message>
        <source>неверный номер события!</source>
        <translation>wrong event number!</translation>
    </message>
    <message>
        <source>код ошибки не может быть идентифицирован!</source>
        <translation>the error code cannot be identified!</translation>
    </message>
    <message>
        <source>Получено &lt;Сообщение об ошибке прибора&gt;, </source>
        <translation>Received &lt;instrument error message&gt;, </translation>
    </message>
    <message>
        <source>Получен сигнал прерывания</source>
        <translation>An interrupt signal was received</translation>
    </message>
    <message>
        <source>Не удалось открыть COM порт!</source>
        <translation>The COM port could not be opened!</translation>
    </message>
</context>
<context>
    <name>TNetUpload</name>
    <message>
        <source>Связь с прибором потеряна, загрузка прервана!</source>
        <translation>The link to the instrument is lost, the upload is aborted!</translation>
    </message>
    <message>
        <source>Соединение успешно установлено</source>
        <translation>Connection established successfully</translation>
    </message>
    <message>
        <source>Неверная модель ПО прибора, сотрите часть ссылок!</source>
        <translation>Wrong software model of the instrument, delete some of the records!</translation>
    </message>
    <message>
        <source>错误</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>Прием общего количества записей...</source>
        <translation>Receiving the total number of records...</translation>
    </message>
    <message>
        <source>Null Data!</source>
        <translation>Null Data!</translation>
    </message>
    <message>
        <source>Приглашение</source>
        <translation>Prompt</translation>
    </message>
    <message>
        <source>в ответе указано %1 байт данных, а ответ вмещает не более %2</source>
        <translation>the reply announces %1 bytes of data, but it holds at most %2</translation>
    </message>
    <message>
        <source>Прибор не отвечает!</source>
        <translation>The instrument does not answer!</translation>
    </message>
</context>
<context>
    <name>TOptionExchange</name>
    <message>
        <source>错误</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>Приглашение</source>
        <translation>Prompt</translation>
    </message>
    <message>
        <source>通信失败!</source>
        <translation>Communication failed!</translation>
    </message>
    <message>
        <source>Connection fail!</source>
        <translation>Connection fail!</translation>
    </message>
    <message>
        <source>Не удалось передать запрос в порт: %1</source>
        <translation>Could not send the request to the port: %1</translation>
    </message>
    <message>
        <source>Кадр не помещается в буфер передачи</source>
        <translation>The frame does not fit the send buffer</translation>
    </message>
    <message>
        <source>, закройте окно и попробуйте снова!</source>
        <translation>, close the window and try again!</translation>
    </message>
    <message>
        <source>ПО используется только для 32-хбитных приборов!</source>
        <translation>The software works with 32-bit instruments only!</translation>
    </message>
    <message>
        <source>Свяжитесь с производителем!</source>
        <translation>Please contact the manufacturer!</translation>
    </message>
    <message>
        <source>Подсказка</source>
        <translation>Hint</translation>
    </message>
    <message>
        <source>Ошибки в записях о типах протоколов в файле конфигурации.</source>
        <translation>The protocol type entries of the configuration file are wrong.</translation>
    </message>
    <message>
        <source>Проверьте и в случае повреждения файла конфигурации сообщите нам.</source>
        <translation>Please check them, and tell us if the configuration file is damaged.</translation>
    </message>
    <message>
        <source>Ошибка типа прибора!</source>
        <translation>Wrong instrument type!</translation>
    </message>
    <message>
        <source>Укажите тип ошибок!</source>
        <translation>Unknown operation!</translation>
    </message>
    <message>
        <source>Запись прошла успешно. Зарезервировать?</source>
        <translation>Written successfully. Save a copy?</translation>
    </message>
    <message>
        <source>Считывание успешно!</source>
        <translation>Read successfully!</translation>
    </message>
    <message>
        <source>Прибор принял текст, но сохранить его не удалось: %1</source>
        <translation>The instrument took the text, but it could not be kept: %1</translation>
    </message>
    <message>
        <source>Обновление успешно завершено.</source>
        <translation>Update completed successfully.</translation>
    </message>
    <message>
        <source>Order Error!</source>
        <translation>Order Error!</translation>
    </message>
</context>
<context>
    <name>TOptionSecret</name>
    <message>
        <source>Библиотека шифрования не запустилась</source>
        <translation>The encryption library could not start</translation>
    </message>
    <message>
        <source>Не удалось прочитать ключ %1: %2</source>
        <translation>Cannot read the key %1: %2</translation>
    </message>
    <message>
        <source>Файл ключа %1 повреждён</source>
        <translation>The key file %1 is damaged</translation>
    </message>
    <message>
        <source>Не удалось создать ключ %1: %2</source>
        <translation>Cannot create the key %1: %2</translation>
    </message>
</context>
<context>
    <name>TParse</name>
    <message>
        <source>Запись %1</source>
        <translation>Record %1</translation>
    </message>
    <message>
        <source>Запись %1 &quot;%2&quot;</source>
        <translation>Record %1 &quot;%2&quot;</translation>
    </message>
    <message>
        <source>%1 не сохранена: %2</source>
        <translation>%1 not stored: %2</translation>
    </message>
    <message>
        <source>прибор сообщил о %1 записях, но помещаются только первые %2</source>
        <translation>the instrument reported %1 records, but only the first %2 fit</translation>
    </message>
    <message>
        <source>непредвиденная ошибка</source>
        <translation>unexpected error</translation>
    </message>
    <message>
        <source>событие в байте %1 списка событий заканчивается в %2, а это неверные дата и время</source>
        <translation>the event at byte %1 of the event list ends at %2, which is not a valid date and time</translation>
    </message>
    <message>
        <source>код периода событий %1 не равен ни 0 (1 минута), ни 1 (15 минут), ни 2 (60 минут)</source>
        <translation>the event period code %1 is neither 0 (1 minute), 1 (15 minutes) nor 2 (60 minutes)</translation>
    </message>
    <message>
        <source>время %1 %2 — неверные дата и время</source>
        <translation>%1 time %2 is not a valid date and time</translation>
    </message>
    <message>
        <source>начала</source>
        <translation>start</translation>
    </message>
    <message>
        <source>окончания</source>
        <translation>stop</translation>
    </message>
    <message>
        <source>данные по тонам пришли не полностью: %1 байт из %2</source>
        <translation>the tone data arrived incomplete: %1 bytes of %2</translation>
    </message>
    <message>
        <source>шаблон сообщения из %1 байт не помещается в поле из %2 байт</source>
        <translation>a message template of %1 bytes does not fit its field of %2 bytes</translation>
    </message>
    <message>
        <source>захвачено байт сообщения: %1, получено: %2</source>
        <translation>captured message bytes: %1, received: %2</translation>
    </message>
    <message>
        <source>%1 сохранена, но %2</source>
        <translation>%1 was saved, but %2</translation>
    </message>
    <message>
        <source>запись пуста</source>
        <translation>the record is empty</translation>
    </message>
    <message>
        <source>поле %1 не число, оставлено пустым</source>
        <translation>field %1 is not a number and was left empty</translation>
    </message>
    <message>
        <source>поле %1: %2</source>
        <translation>field %1: %2</translation>
    </message>
    <message>
        <source>запись кончилась раньше длины поля</source>
        <translation>the record ends before the field length</translation>
    </message>
    <message>
        <source>длина %1 выходит за конец записи</source>
        <translation>length %1 runs past the end of the record</translation>
    </message>
    <message>
        <source>длина %1 больше допустимой %2</source>
        <translation>length %1 exceeds the limit of %2</translation>
    </message>
    <message>
        <source>время начала или окончания не дата и время: длительность не записана</source>
        <translation>the start or stop time is not a date and time: the duration was not saved</translation>
    </message>
    <message>
        <source>время %1 не дата и время: %2</source>
        <translation>the %1 time is not a date and time: %2</translation>
    </message>
    <message>
        <source>неизвестный вид теста %1</source>
        <translation>unknown test kind %1</translation>
    </message>
    <message>
        <source>картинка не в формате BMP</source>
        <translation>the picture is not a BMP file</translation>
    </message>
    <message>
        <source>картинка пришла не полностью: %1 байт из %2</source>
        <translation>the picture did not arrive whole: %1 bytes of %2</translation>
    </message>
</context>
<context>
    <name>TPublicFindFrm</name>
    <message>
        <source>Номер записи</source>
        <translation>Record number</translation>
    </message>
    <message>
        <source>Имя записи</source>
        <translation>Record name</translation>
    </message>
    <message>
        <source>Время начала</source>
        <translation>Start time</translation>
    </message>
    <message>
        <source>Время окончания</source>
        <translation>Stop time</translation>
    </message>
    <message>
        <source>Время загрузки</source>
        <translation>Upload time</translation>
    </message>
    <message>
        <source>Рекорд лейбл</source>
        <translation>Record label</translation>
    </message>
    <message>
        <source>Функция</source>
        <translation>Function</translation>
    </message>
    <message>
        <source>Аналогичные</source>
        <translation>Contains</translation>
    </message>
    <message>
        <source>Левая приближенного</source>
        <translation>Starts with</translation>
    </message>
    <message>
        <source>Право приближении</source>
        <translation>Ends with</translation>
    </message>
    <message>
        <source>Все приборы</source>
        <translation>All instruments</translation>
    </message>
    <message>
        <source>Напришивается подсказка</source>
        <translation>Hint</translation>
    </message>
    <message>
        <source>Поиск записей</source>
        <translation>Find records</translation>
    </message>
    <message>
        <source>Если необходим поиск нескольких записей поочередно используйте запятую.</source>
        <translation>To search for several values at once, separate them with commas.</translation>
    </message>
    <message>
        <source>Найти</source>
        <translation>Find</translation>
    </message>
    <message>
        <source>Отмена</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Поле:</source>
        <translation>Field:</translation>
    </message>
    <message>
        <source>Условие:</source>
        <translation>Condition:</translation>
    </message>
    <message>
        <source>Значение:</source>
        <translation>Value:</translation>
    </message>
    <message>
        <source>Прибор:</source>
        <translation>Instrument:</translation>
    </message>
    <message>
        <source>Вы уверены в поиске всех записей?</source>
        <translation>Are you sure you want to find all records?</translation>
    </message>
</context>
<context>
    <name>TPublicReport</name>
    <message>
        <source>Can not find file</source>
        <translation>Can not find file</translation>
    </message>
    <message>
        <source>Can not load file %1: %2</source>
        <translation>Can not load file %1: %2</translation>
    </message>
    <message>
        <source>the file holds no sheet</source>
        <translation>the file holds no sheet</translation>
    </message>
    <message>
        <source>Вверх</source>
        <translation>Up</translation>
    </message>
    <message>
        <source>Вниз</source>
        <translation>Down</translation>
    </message>
</context>
<context>
    <name>TQuery_Master_Resultfrm</name>
    <message>
        <source>Напришивается подсказка</source>
        <translation>Hint</translation>
    </message>
    <message>
        <source>Номер записи</source>
        <translation>Record number</translation>
    </message>
    <message>
        <source>Имя записи</source>
        <translation>Record name</translation>
    </message>
    <message>
        <source>Прибор</source>
        <translation>Instrument</translation>
    </message>
    <message>
        <source>Функция</source>
        <translation>Function</translation>
    </message>
    <message>
        <source>Время начала</source>
        <translation>Start time</translation>
    </message>
    <message>
        <source>Время окончания</source>
        <translation>Stop time</translation>
    </message>
    <message>
        <source>Рекорд лейбл</source>
        <translation>Record label</translation>
    </message>
    <message>
        <source>Время загрузки</source>
        <translation>Upload time</translation>
    </message>
    <message>
        <source>Протоколы испытаний управления</source>
        <translation>Test records</translation>
    </message>
    <message>
        <source>Найти</source>
        <translation>Find</translation>
    </message>
    <message>
        <source>Просмотр</source>
        <translation>Details</translation>
    </message>
    <message>
        <source>График событий</source>
        <translation>Event chart</translation>
    </message>
    <message>
        <source>Настройка имени файла</source>
        <translation>Record label</translation>
    </message>
    <message>
        <source>Удаление</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>Выход</source>
        <translation>Exit</translation>
    </message>
    <message>
        <source>Печать</source>
        <translation>Print</translation>
    </message>
    <message>
        <source>帮助(&amp;H)</source>
        <translation>&amp;Help</translation>
    </message>
    <message>
        <source>Число записей отображаемых:</source>
        <translation>Records shown:</translation>
    </message>
    <message>
        <source>Общее количество записей:</source>
        <translation>Records in all:</translation>
    </message>
    <message>
        <source>Обзор деталей</source>
        <translation>Details</translation>
    </message>
    <message>
        <source>Выделить все</source>
        <translation>Select all</translation>
    </message>
    <message>
        <source>Копирование</source>
        <translation>Copy</translation>
    </message>
    <message>
        <source>Не найдено соотвествующих записей.</source>
        <translation>No matching records found.</translation>
    </message>
    <message>
        <source>Вы уверены в удалении следующих записей? %s</source>
        <translation>Are you sure you want to delete these records? %s</translation>
    </message>
    <message>
        <source>Подробные данные записи не найдены.</source>
        <translation>The record&apos;s detailed data was not found.</translation>
    </message>
    <message>
        <source>Запись не открыта: поле %1 не читается.</source>
        <translation>The record was not opened: field %1 cannot be read.</translation>
    </message>
    <message>
        <source>Удаленная MF ошибка</source>
        <translation>Remote MF alarm</translation>
    </message>
    <message>
        <source>E-BIT</source>
        <translation>E-BIT</translation>
    </message>
    <message>
        <source>Потеря кадров</source>
        <translation>Frame loss</translation>
    </message>
    <message>
        <source>Потеря последовательности</source>
        <translation>Pattern loss</translation>
    </message>
    <message>
        <source>FAS</source>
        <translation>FAS</translation>
    </message>
    <message>
        <source>Потеря сигнала</source>
        <translation>Signal loss</translation>
    </message>
    <message>
        <source>Проскальзывание часов</source>
        <translation>Clock slip</translation>
    </message>
    <message>
        <source>Сбой синхронизации</source>
        <translation>Clock loss</translation>
    </message>
    <message>
        <source>AIS</source>
        <translation>AIS</translation>
    </message>
    <message>
        <source>Удаленная ошибка</source>
        <translation>Remote alarm</translation>
    </message>
    <message>
        <source>КОД</source>
        <translation>CODE</translation>
    </message>
    <message>
        <source>Потеря октета времени</source>
        <translation>Octet timing loss</translation>
    </message>
    <message>
        <source>БИТ</source>
        <translation>BIT</translation>
    </message>
    <message>
        <source>CRC4</source>
        <translation>CRC4</translation>
    </message>
    <message>
        <source>Потеря CAS MF</source>
        <translation>CAS MF loss</translation>
    </message>
    <message>
        <source>Ошибка CRC MF</source>
        <translation>CRC MF loss</translation>
    </message>
</context>
<context>
    <name>TRayUpload</name>
    <message>
        <source>Подсказка</source>
        <translation>Hint</translation>
    </message>
    <message>
        <source>接收数据出现异常，请关闭此窗口后重试</source>
        <translation>An error occurred while receiving data; close this window and try again</translation>
    </message>
    <message>
        <source>提示！</source>
        <translation>Prompt!</translation>
    </message>
    <message>
        <source> Получен неверный пакет данных, отправлен запрос на повторную передачу...</source>
        <translation> A bad data packet was received, a retransmission was requested...</translation>
    </message>
    <message>
        <source>Приняты три последовательных пакета данных с ошибками, проверьтеподключение к прибору!</source>
        <translation>Three bad data packets in a row were received, check the connection to the instrument!</translation>
    </message>
    <message>
        <source>Ошибка при приеме данных, отправлен запрос на повторную посылку!</source>
        <translation>Error while receiving data, a retransmission was requested!</translation>
    </message>
    <message>
        <source>Вы выбрали новый типа прибора, попытайтесь подключиться к прибору снова!</source>
        <translation>You have chosen a new instrument type, please connect to the instrument again!</translation>
    </message>
    <message>
        <source>Прием суммы результатов теста...</source>
        <translation>Receiving the number of test results...</translation>
    </message>
    <message>
        <source>В памяти приборов не сохранено отчетов о тестах!</source>
        <translation>No test reports are stored in the instrument&apos;s memory!</translation>
    </message>
    <message>
        <source>Прием общего количества записей...</source>
        <translation>Receiving the total number of records...</translation>
    </message>
    <message>
        <source>Неизвестная команда!</source>
        <translation>Unknown command!</translation>
    </message>
    <message>
        <source>Все отчеты получены, обработка успешно завершена!</source>
        <translation>All reports received, processing completed successfully!</translation>
    </message>
    <message>
        <source>Соединение установлено!</source>
        <translation>Connection established!</translation>
    </message>
    <message>
        <source>Отправка</source>
        <translation>Attempt </translation>
    </message>
    <message>
        <source>раз направлен запрос на анализатор!</source>
        <translation>: the request was sent to the analyser!</translation>
    </message>
    <message>
        <source>Прибор не отвечает!</source>
        <translation>The instrument does not answer!</translation>
    </message>
</context>
<context>
    <name>TRecordLabelfrm</name>
    <message>
        <source>Напришивается подсказка</source>
        <translation>Hint</translation>
    </message>
    <message>
        <source>Рекорд лейбл</source>
        <translation>Record label</translation>
    </message>
    <message>
        <source>Сохранить</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>Отмена</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Номер записи:</source>
        <translation>Record number:</translation>
    </message>
    <message>
        <source>Рекорд лейбл:</source>
        <translation>Record label:</translation>
    </message>
    <message>
        <source>Запись %1 не найдена.</source>
        <translation>Record %1 not found.</translation>
    </message>
    <message>
        <source>Недопустимый символ.
</source>
        <translation>Invalid character.
</translation>
    </message>
</context>
<context>
    <name>TRecordReader</name>
    <message>
        <source>запись пришла не полностью: %1 байт из %2</source>
        <translation>the record arrived incomplete: %1 bytes of %2</translation>
    </message>
</context>
<context>
    <name>TReport4740</name>
    <message>
        <source>Стандарт линии:</source>
        <translation>Line Standard:</translation>
    </message>
    <message>
        <source>Информация о порогах:</source>
        <translation>Threshold Info:</translation>
    </message>
    <message>
        <source>Фактическая скорость</source>
        <translation>Actual Rate</translation>
    </message>
    <message>
        <source>Макс.скорость</source>
        <translation>Max Rate</translation>
    </message>
    <message>
        <source>Запас по соотношению сигнал/шум</source>
        <translation>SNR Margin</translation>
    </message>
    <message>
        <source>Затухание в линии:</source>
        <translation>Line Attenuation:</translation>
    </message>
    <message>
        <source>Мощность передатчика</source>
        <translation>Transmit Power</translation>
    </message>
    <message>
        <source>Емкость:</source>
        <translation>Capacity:</translation>
    </message>
    <message>
        <source>Анализ линии</source>
        <translation>Line Analysis</translation>
    </message>
    <message>
        <source>Анализ параметров</source>
        <translation>Parameter Analysis</translation>
    </message>
    <message>
        <source>Каналы тестов:</source>
        <translation>Test Channel:</translation>
    </message>
    <message>
        <source>Состояние линии:</source>
        <translation>Line Status:</translation>
    </message>
    <message>
        <source>Анализ сигналов об авариях</source>
        <translation>Alarm Analysis</translation>
    </message>
    <message>
        <source>Потеря сигнала:</source>
        <translation>Signal loss:</translation>
    </message>
    <message>
        <source>FEC误码：</source>
        <translation>FEC errors:</translation>
    </message>
    <message>
        <source>OCD:</source>
        <translation>OCD:</translation>
    </message>
    <message>
        <source>HEC:</source>
        <translation>HEC:</translation>
    </message>
    <message>
        <source>CRC:</source>
        <translation>CRC:</translation>
    </message>
    <message>
        <source>实际速率超限</source>
        <translation>Rate out of limits</translation>
    </message>
    <message>
        <source>最大速率超限</source>
        <translation>Max rate out of limits</translation>
    </message>
    <message>
        <source>噪声容限超限</source>
        <translation>SNR margin out of limits</translation>
    </message>
    <message>
        <source>线路衰减超限</source>
        <translation>Attenuation out of limits</translation>
    </message>
    <message>
        <source>发送功率超限</source>
        <translation>Output power out of limits</translation>
    </message>
</context>
<context>
    <name>TReport5610</name>
    <message>
        <source>结果</source>
        <translation>Result</translation>
    </message>
    <message>
        <source>阀值</source>
        <translation>Thresholds</translation>
    </message>
    <message>
        <source>PASS</source>
        <translation>PASS</translation>
    </message>
    <message>
        <source>WARNING</source>
        <translation>WARNING</translation>
    </message>
    <message>
        <source>FAIL</source>
        <translation>FAIL</translation>
    </message>
</context>
<context>
    <name>TReport6620</name>
    <message>
        <source>网络连接：</source>
        <translation>Link:</translation>
    </message>
    <message>
        <source>测试层：</source>
        <translation>Test layer:</translation>
    </message>
    <message>
        <source>环回层：</source>
        <translation>Loopback layer:</translation>
    </message>
    <message>
        <source>帧长度：</source>
        <translation>Frame length:</translation>
    </message>
    <message>
        <source>网络传输率：</source>
        <translation>Transmit rate:</translation>
    </message>
    <message>
        <source>帧数据：</source>
        <translation>Frame data:</translation>
    </message>
    <message>
        <source>帧速率：</source>
        <translation>Frame rate:</translation>
    </message>
    <message>
        <source>目的地址：</source>
        <translation>Destination address:</translation>
    </message>
    <message>
        <source>迭代：</source>
        <translation>Iterations:</translation>
    </message>
    <message>
        <source>以太网统计：</source>
        <translation>Ethernet statistics:</translation>
    </message>
    <message>
        <source>速率：</source>
        <translation>Rate:</translation>
    </message>
    <message>
        <source>网络利用率：</source>
        <translation>Utilisation:</translation>
    </message>
    <message>
        <source>帧类型统计：</source>
        <translation>Frame types:</translation>
    </message>
    <message>
        <source>单播：</source>
        <translation>Unicast:</translation>
    </message>
    <message>
        <source>多播：</source>
        <translation>Multicast:</translation>
    </message>
    <message>
        <source>广播：</source>
        <translation>Broadcast:</translation>
    </message>
    <message>
        <source>Управляющий кадр</source>
        <translation>Control frames</translation>
    </message>
    <message>
        <source>Кадр с ошибками:</source>
        <translation>Errored frames:</translation>
    </message>
    <message>
        <source>帧长统计</source>
        <translation>Frame lengths</translation>
    </message>
    <message>
        <source>&lt; 64 字节：</source>
        <translation>&lt; 64 bytes:</translation>
    </message>
    <message>
        <source>64 字节：</source>
        <translation>64 bytes:</translation>
    </message>
    <message>
        <source>65-127 字节：</source>
        <translation>65-127 bytes:</translation>
    </message>
    <message>
        <source>128-255 字节：</source>
        <translation>128-255 bytes:</translation>
    </message>
    <message>
        <source>256-511 字节：</source>
        <translation>256-511 bytes:</translation>
    </message>
    <message>
        <source>512-1023 字节：</source>
        <translation>512-1023 bytes:</translation>
    </message>
    <message>
        <source>1024-1518 字节：</source>
        <translation>1024-1518 bytes:</translation>
    </message>
    <message>
        <source>&gt; 1518 字节：</source>
        <translation>&gt; 1518 bytes:</translation>
    </message>
    <message>
        <source>总帧数：</source>
        <translation>Total frames:</translation>
    </message>
    <message>
        <source>高层协议统计：</source>
        <translation>Protocols:</translation>
    </message>
    <message>
        <source>TCP 协议：</source>
        <translation>TCP:</translation>
    </message>
    <message>
        <source>UDP 协议：</source>
        <translation>UDP:</translation>
    </message>
    <message>
        <source>VLAN 协议：</source>
        <translation>VLAN:</translation>
    </message>
    <message>
        <source>MPLS 协议：</source>
        <translation>MPLS:</translation>
    </message>
    <message>
        <source>过滤统计：</source>
        <translation>Filters:</translation>
    </message>
    <message>
        <source>是否过滤</source>
        <translation>Filtering</translation>
    </message>
    <message>
        <source>过滤类型</source>
        <translation>Filter type</translation>
    </message>
    <message>
        <source>过滤值</source>
        <translation>Filter value</translation>
    </message>
    <message>
        <source>统计</source>
        <translation>Statistic</translation>
    </message>
    <message>
        <source>环回帧率：</source>
        <translation>Loopback frame rate:</translation>
    </message>
    <message>
        <source>环回总帧数：</source>
        <translation>Frames looped back:</translation>
    </message>
    <message>
        <source>Количество кадров с ошибками:</source>
        <translation>Errored frames:</translation>
    </message>
    <message>
        <source>Тип ошибок:</source>
        <translation>Error type:</translation>
    </message>
    <message>
        <source>净荷数据类型：</source>
        <translation>Payload pattern:</translation>
    </message>
    <message>
        <source>数据极性：</source>
        <translation>Data polarity:</translation>
    </message>
    <message>
        <source>净荷数据：</source>
        <translation>Payload data:</translation>
    </message>
    <message>
        <source>Скорость:</source>
        <translation>Rate:</translation>
    </message>
    <message>
        <source>基本统计</source>
        <translation>Basic statistics</translation>
    </message>
    <message>
        <source>误码：</source>
        <translation>Bit errors:</translation>
    </message>
    <message>
        <source>无误码秒：</source>
        <translation>Error-free seconds:</translation>
    </message>
    <message>
        <source>Средняя скорость:</source>
        <translation>Average Rate:</translation>
    </message>
    <message>
        <source>Статистика по G.821</source>
        <translation>G.821 statistics</translation>
    </message>
    <message>
        <source>DM:</source>
        <translation>DM:</translation>
    </message>
    <message>
        <source>UAS</source>
        <translation>UAS</translation>
    </message>
    <message>
        <source>误码秒数：</source>
        <translation>ES:</translation>
    </message>
    <message>
        <source>DM%:</source>
        <translation>DM%:</translation>
    </message>
    <message>
        <source>UAS%</source>
        <translation>UAS%</translation>
    </message>
    <message>
        <source>误码秒数%：</source>
        <translation>ES%:</translation>
    </message>
    <message>
        <source>SES:</source>
        <translation>SES:</translation>
    </message>
    <message>
        <source>SES%:</source>
        <translation>SES%:</translation>
    </message>
    <message>
        <source>Количество образцов:</source>
        <translation>Samples:</translation>
    </message>
    <message>
        <source>最大时延变化值</source>
        <translation>Max. delay variation</translation>
    </message>
    <message>
        <source>最小时延变化值</source>
        <translation>Min. delay variation</translation>
    </message>
    <message>
        <source>时延变化平均值</source>
        <translation>Avg. delay variation</translation>
    </message>
    <message>
        <source>Данные:</source>
        <translation>Data:</translation>
    </message>
    <message>
        <source>中断判定时间：</source>
        <translation>Interruption threshold:</translation>
    </message>
    <message>
        <source>中断次数：</source>
        <translation>Interruptions:</translation>
    </message>
    <message>
        <source>最大中断时间：</source>
        <translation>Longest interruption:</translation>
    </message>
    <message>
        <source>最小中断时间：</source>
        <translation>Shortest interruption:</translation>
    </message>
    <message>
        <source>累计中断时间：</source>
        <translation>Total interruption time:</translation>
    </message>
    <message>
        <source>吞吐量</source>
        <translation>Throughput</translation>
    </message>
    <message>
        <source>丢帧率</source>
        <translation>Frame loss</translation>
    </message>
    <message>
        <source>时延</source>
        <translation>Latency</translation>
    </message>
    <message>
        <source>背靠背</source>
        <translation>Back-to-back</translation>
    </message>
    <message>
        <source>最大传输率：</source>
        <translation>Max. rate:</translation>
    </message>
    <message>
        <source>步长：</source>
        <translation>Step:</translation>
    </message>
    <message>
        <source>突发时间：</source>
        <translation>Burst time:</translation>
    </message>
    <message>
        <source>步长%</source>
        <translation>Load %</translation>
    </message>
    <message>
        <source>丢帧率%</source>
        <translation>Frame loss %</translation>
    </message>
    <message>
        <source>突发量</source>
        <translation>Burst</translation>
    </message>
    <message>
        <source>字节</source>
        <translation>bytes</translation>
    </message>
    <message>
        <source>Вверх</source>
        <translation>Up</translation>
    </message>
    <message>
        <source>Вниз</source>
        <translation>Down</translation>
    </message>
    <message>
        <source>load bitmap error!</source>
        <translation>load bitmap error!</translation>
    </message>
</context>
<context>
    <name>TReportCommands</name>
    <message>
        <source>报表文件(*.cll)|*.cll|所有文件(*.*)|*.*</source>
        <translation>Report files(*.cll)|*.cll|All files(*.*)|*.*</translation>
    </message>
    <message>
        <source>Сохранить</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>Не удалось открыть файл %1.
%2</source>
        <translation>Could not open the file %1.
%2</translation>
    </message>
    <message>
        <source>Открыть</source>
        <translation>Open</translation>
    </message>
    <message>
        <source>Конец</source>
        <translation>Done</translation>
    </message>
    <message>
        <source>Не удалось записать файл %1.
%2</source>
        <translation>Could not write the file %1.
%2</translation>
    </message>
    <message>
        <source>文本文件(*.txt)|*.txt|所有文件(*.*)|*.*</source>
        <translation>Text files(*.txt)|*.txt|All files(*.*)|*.*</translation>
    </message>
    <message>
        <source>Excel文件(*.xlsx *.xls)|*.xlsx;*.xls|所有文件(*.*)|*.*</source>
        <translation>Excel files(*.xlsx *.xls)|*.xlsx;*.xls|All files(*.*)|*.*</translation>
    </message>
    <message>
        <source>输入文件</source>
        <translation>Import file</translation>
    </message>
</context>
<context>
    <name>TReportWindow</name>
    <message>
        <source>QV4750报表</source>
        <translation>QV4750 Report</translation>
    </message>
    <message>
        <source>%1表报</source>
        <translation>%1 Report</translation>
    </message>
    <message>
        <source>Печать</source>
        <translation>Print</translation>
    </message>
    <message>
        <source>Предварительный просмотр</source>
        <translation>Print preview</translation>
    </message>
    <message>
        <source>Настройки страницы</source>
        <translation>Page setup</translation>
    </message>
    <message>
        <source>Сохранить</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>Открыть</source>
        <translation>Open</translation>
    </message>
    <message>
        <source>Экспорт файла</source>
        <translation>Export file</translation>
    </message>
    <message>
        <source>Назад</source>
        <translation>Back</translation>
    </message>
    <message>
        <source>Текстовые файлы</source>
        <translation>Text files</translation>
    </message>
    <message>
        <source>Файлы Excel</source>
        <translation>Excel files</translation>
    </message>
    <message>
        <source>HTML-файлы</source>
        <translation>HTML files</translation>
    </message>
    <message>
        <source>PDF Файлы</source>
        <translation>PDF files</translation>
    </message>
    <message>
        <source>打印(&amp;P)</source>
        <translation>&amp;Print</translation>
    </message>
    <message>
        <source>打印预览(&amp;V)</source>
        <translation>Print pre&amp;view</translation>
    </message>
    <message>
        <source>页面设置(&amp;G)</source>
        <translation>Pa&amp;ge setup</translation>
    </message>
    <message>
        <source>保存(&amp;S)</source>
        <translation>&amp;Save</translation>
    </message>
    <message>
        <source>打开(&amp;O)</source>
        <translation>&amp;Open</translation>
    </message>
    <message>
        <source>导出文件(&amp;T)</source>
        <translation>Expor&amp;t file</translation>
    </message>
    <message>
        <source>返回(&amp;E)</source>
        <translation>&amp;Exit</translation>
    </message>
    <message>
        <source>文本文件(&amp;T)</source>
        <translation>&amp;Text file</translation>
    </message>
    <message>
        <source>Excel文件(&amp;E)</source>
        <translation>&amp;Excel file</translation>
    </message>
    <message>
        <source>HTML文件(&amp;H)</source>
        <translation>&amp;HTML file</translation>
    </message>
    <message>
        <source>PDF文件(&amp;P)</source>
        <translation>&amp;PDF file</translation>
    </message>
    <message>
        <source>Excel 文件(&amp;E)</source>
        <translation>&amp;Excel file</translation>
    </message>
    <message>
        <source>输出HTML文件</source>
        <translation>Export HTML file</translation>
    </message>
    <message>
        <source>报表</source>
        <translation>Report</translation>
    </message>
    <message>
        <source>QV4810报表</source>
        <translation>QV4810 Report</translation>
    </message>
    <message>
        <source>QV4820报表</source>
        <translation>QV4820 Report</translation>
    </message>
    <message>
        <source>QV4830 报表</source>
        <translation>QV4830 Report</translation>
    </message>
    <message>
        <source>QV4730 报表</source>
        <translation>QV4730 Report</translation>
    </message>
    <message>
        <source>QV4720 报表</source>
        <translation>QV4720 Report</translation>
    </message>
    <message>
        <source>输入文件</source>
        <translation>Import file</translation>
    </message>
    <message>
        <source>QV4760报表</source>
        <translation>QV4760 Report</translation>
    </message>
</context>
<context>
    <name>TReport_ADSL</name>
    <message>
        <source>Параметры линии</source>
        <translation>Line Parameter</translation>
    </message>
    <message>
        <source>ADSL误码</source>
        <translation>ADSL BERT</translation>
    </message>
    <message>
        <source>Общее время:</source>
        <translation>Total Time:</translation>
    </message>
    <message>
        <source>Стандарт линии:</source>
        <translation>Line Standard:</translation>
    </message>
    <message>
        <source>Информация о порогах:</source>
        <translation>Threshold Info:</translation>
    </message>
    <message>
        <source>Скорость данных от прибора:</source>
        <translation>Downstream Rate:</translation>
    </message>
    <message>
        <source>下行噪声容限：</source>
        <translation>Downstream Noise Margin:</translation>
    </message>
    <message>
        <source>Емкость  данных от прибора:</source>
        <translation>Downstream Capacity:</translation>
    </message>
    <message>
        <source>Анализ линии</source>
        <translation>Line Analysis</translation>
    </message>
    <message>
        <source>Состояние линии:</source>
        <translation>Line Status:</translation>
    </message>
    <message>
        <source>Каналы тестов:</source>
        <translation>Test Channel:</translation>
    </message>
    <message>
        <source>Анализ параметров</source>
        <translation>Parameter Analysis</translation>
    </message>
    <message>
        <source>Вверх</source>
        <translation>Up</translation>
    </message>
    <message>
        <source>Вниз</source>
        <translation>Down</translation>
    </message>
    <message>
        <source>Cкорости:</source>
        <translation>Rate:</translation>
    </message>
    <message>
        <source>Максимальные скорости:</source>
        <translation>Max Rate:</translation>
    </message>
    <message>
        <source>Емкость:</source>
        <translation>Capacity:</translation>
    </message>
    <message>
        <source>Затухание в линии:</source>
        <translation>Line Attenuation:</translation>
    </message>
    <message>
        <source>Запас по соотношению сигнал/шум:</source>
        <translation>SNR Margin:</translation>
    </message>
    <message>
        <source>Мощность передатчика:</source>
        <translation>Transmit Power:</translation>
    </message>
    <message>
        <source>Основной анализ</source>
        <translation>Basic analysis</translation>
    </message>
    <message>
        <source>Потеря сигнала:</source>
        <translation>Signal loss:</translation>
    </message>
    <message>
        <source>LOF: </source>
        <translation>LOF: </translation>
    </message>
    <message>
        <source>ES:</source>
        <translation>ES:</translation>
    </message>
    <message>
        <source>SES:</source>
        <translation>SES:</translation>
    </message>
    <message>
        <source>UAS:</source>
        <translation>UAS:</translation>
    </message>
    <message>
        <source>Анализ кадров</source>
        <translation>Frame Analysis</translation>
    </message>
    <message>
        <source>Отправленные кадры:</source>
        <translation>Sent Frames:</translation>
    </message>
    <message>
        <source>SFErr</source>
        <translation>SFErr</translation>
    </message>
    <message>
        <source>RS:</source>
        <translation>RS:</translation>
    </message>
    <message>
        <source>RSCorr:</source>
        <translation>RSCorr:</translation>
    </message>
    <message>
        <source>非RS误码数：</source>
        <translation>RSUnCorr:</translation>
    </message>
    <message>
        <source>Анализ ошибок</source>
        <translation>Error Analysis</translation>
    </message>
    <message>
        <source>CRC:</source>
        <translation>CRC:</translation>
    </message>
    <message>
        <source>Сброшенные ячейки:</source>
        <translation>Dropped Cells:</translation>
    </message>
    <message>
        <source>Битовые ошибки:</source>
        <translation>Bit Errors:</translation>
    </message>
    <message>
        <source>HEC:</source>
        <translation>HEC:</translation>
    </message>
    <message>
        <source>OCD:</source>
        <translation>OCD:</translation>
    </message>
    <message>
        <source>NCD:</source>
        <translation>NCD:</translation>
    </message>
    <message>
        <source>信元总数：</source>
        <translation>Total Cells:</translation>
    </message>
    <message>
        <source>数据信元：</source>
        <translation>Data Cells:</translation>
    </message>
    <message>
        <source>Анализ сигналов об авариях</source>
        <translation>Alarm Analysis</translation>
    </message>
    <message>
        <source>下行传输速率超限：</source>
        <translation>Downstream Rate Alarms:</translation>
    </message>
    <message>
        <source>下行噪声容限超限：</source>
        <translation>Downstream Noise Margin Alarms:</translation>
    </message>
    <message>
        <source>下行通道容量超限：</source>
        <translation>Downstream Capacity Alarms:</translation>
    </message>
    <message>
        <source>Общее количество бит:</source>
        <translation>Total Bits:</translation>
    </message>
    <message>
        <source>Количество битовых ошибок:</source>
        <translation>Bit Error Rate:</translation>
    </message>
    <message>
        <source>Назначение</source>
        <translation>Destination</translation>
    </message>
    <message>
        <source>Протокол:</source>
        <translation>Protocol:</translation>
    </message>
    <message>
        <source>VPI：</source>
        <translation>VPI:</translation>
    </message>
    <message>
        <source>VCI：</source>
        <translation>VCI:</translation>
    </message>
    <message>
        <source>包长度：</source>
        <translation>Packet Length:</translation>
    </message>
    <message>
        <source>DNS：</source>
        <translation>DNS:</translation>
    </message>
    <message>
        <source>Имя пользователя:</source>
        <translation>User Name:</translation>
    </message>
    <message>
        <source>Пароль:</source>
        <translation>Password:</translation>
    </message>
    <message>
        <source>WAN IP：</source>
        <translation>WAN IP:</translation>
    </message>
    <message>
        <source>Маска подсети:</source>
        <translation>Subnet Mask:</translation>
    </message>
    <message>
        <source>Режим IP адреса:</source>
        <translation>IP Address Mode:</translation>
    </message>
    <message>
        <source>Шлюз:</source>
        <translation>Gateway:</translation>
    </message>
    <message>
        <source>IP адрес получателя:</source>
        <translation>Destination IP:</translation>
    </message>
    <message>
        <source>LAN IP：</source>
        <translation>LAN IP:</translation>
    </message>
    <message>
        <source>Анализ статистики</source>
        <translation>Statistics</translation>
    </message>
    <message>
        <source>Отправить:</source>
        <translation>Sent:</translation>
    </message>
    <message>
        <source>Принято:</source>
        <translation>Received:</translation>
    </message>
    <message>
        <source>Потери:</source>
        <translation>Lost:</translation>
    </message>
    <message>
        <source>Скорость потерь:</source>
        <translation>Loss Rate:</translation>
    </message>
</context>
<context>
    <name>TReport_ADSL2z</name>
    <message>
        <source>Параметры линии</source>
        <translation>Line Parameter</translation>
    </message>
    <message>
        <source>Стандарт линии:</source>
        <translation>Line Standard:</translation>
    </message>
    <message>
        <source>Протокол:</source>
        <translation>Protocol:</translation>
    </message>
    <message>
        <source>Информация о порогах:</source>
        <translation>Threshold Info:</translation>
    </message>
    <message>
        <source>Фактическая скорость</source>
        <translation>Actual Rate</translation>
    </message>
    <message>
        <source>Макс.скорость</source>
        <translation>Max Rate</translation>
    </message>
    <message>
        <source>Запас по соотношению сигнал/шум</source>
        <translation>SNR Margin</translation>
    </message>
    <message>
        <source>Затухание в линии:</source>
        <translation>Line Attenuation:</translation>
    </message>
    <message>
        <source>Мощность передатчика</source>
        <translation>Transmit Power</translation>
    </message>
    <message>
        <source>Вверх</source>
        <translation>Up</translation>
    </message>
    <message>
        <source>Вниз</source>
        <translation>Down</translation>
    </message>
</context>
<context>
    <name>TReport_Trait</name>
    <message>
        <source>Номертаймслота:</source>
        <translation>Timeslot No.:</translation>
    </message>
    <message>
        <source>Таймслотпередатчика:</source>
        <translation>TX Timeslot:</translation>
    </message>
    <message>
        <source>Таймслотприемника:</source>
        <translation>RX Timeslot:</translation>
    </message>
    <message>
        <source>Полоса пропускания передатчика:</source>
        <translation>Transmit bandwidth:</translation>
    </message>
    <message>
        <source>Полоса пропускания приемника:</source>
        <translation>Receive bandwidth:</translation>
    </message>
    <message>
        <source>Основной анализ:</source>
        <translation>Basic analysis:</translation>
    </message>
    <message>
        <source>БИТ:</source>
        <translation>BIT:</translation>
    </message>
    <message>
        <source>FAS:</source>
        <translation>FAS:</translation>
    </message>
    <message>
        <source>КОД</source>
        <translation>CODE</translation>
    </message>
    <message>
        <source>CRC4：</source>
        <translation>CRC4:</translation>
    </message>
    <message>
        <source>E-BIT：</source>
        <translation>E-BIT:</translation>
    </message>
    <message>
        <source>Ошибки:</source>
        <translation>Errors:</translation>
    </message>
    <message>
        <source>EFS:</source>
        <translation>EFS:</translation>
    </message>
    <message>
        <source>Текущее значение ВЕR:</source>
        <translation>Current BER:</translation>
    </message>
    <message>
        <source>Средняя скорость:</source>
        <translation>Average rate:</translation>
    </message>
    <message>
        <source>Анализ по G.821:</source>
        <translation>G.821 analysis:</translation>
    </message>
    <message>
        <source>ES:</source>
        <translation>ES:</translation>
    </message>
    <message>
        <source>误块秒%：</source>
        <translation>ES%:</translation>
    </message>
    <message>
        <source>SES:</source>
        <translation>SES:</translation>
    </message>
    <message>
        <source>SEBS%:</source>
        <translation>SEBS%:</translation>
    </message>
    <message>
        <source>DM:</source>
        <translation>DM:</translation>
    </message>
    <message>
        <source>DM%:</source>
        <translation>DM%:</translation>
    </message>
    <message>
        <source>UAS:</source>
        <translation>UAS:</translation>
    </message>
    <message>
        <source>UAS%:</source>
        <translation>UAS%:</translation>
    </message>
    <message>
        <source>Анализ сигнала:</source>
        <translation>Signal analysis:</translation>
    </message>
    <message>
        <source>Скорость линиина приеме:</source>
        <translation>RX line rate:</translation>
    </message>
    <message>
        <source>Сдвиг частотыприемника:</source>
        <translation>RX frequency offset:</translation>
    </message>
    <message>
        <source>Секунды с сигналами об авариях:</source>
        <translation>Alarm seconds:</translation>
    </message>
    <message>
        <source>Потеря сигнала:</source>
        <translation>Signal loss:</translation>
    </message>
    <message>
        <source>AIS:</source>
        <translation>AIS:</translation>
    </message>
    <message>
        <source>Потеря последовательности:</source>
        <translation>Pattern loss:</translation>
    </message>
    <message>
        <source>Удаленная ошибка:</source>
        <translation>Remote alarm:</translation>
    </message>
    <message>
        <source>Потеря кадров:</source>
        <translation>Frame loss:</translation>
    </message>
    <message>
        <source>Удаленнаяошибка суперкадра:</source>
        <translation>Remote MF alarm:</translation>
    </message>
    <message>
        <source>Потеря CAS MF:</source>
        <translation>CAS MF loss:</translation>
    </message>
    <message>
        <source>Ошибка CRC MF:</source>
        <translation>CRC MF loss:</translation>
    </message>
    <message>
        <source>frame type error!</source>
        <translation>frame type error!</translation>
    </message>
    <message>
        <source>长度错误，长度必须11，检查上下位到底那里出错</source>
        <translation>Wrong length: the test items must be 11 characters; check the instrument and the program</translation>
    </message>
    <message>
        <source>load bitmap error!</source>
        <translation>load bitmap error!</translation>
    </message>
    <message>
        <source>Уровень передатчика:</source>
        <translation>Transmit level:</translation>
    </message>
    <message>
        <source>Частота передатчика:</source>
        <translation>Transmit frequency:</translation>
    </message>
    <message>
        <source>Результаты теста:</source>
        <translation>Test result:</translation>
    </message>
    <message>
        <source>结果分析：</source>
        <translation>Result analysis:</translation>
    </message>
</context>
<context>
    <name>TSelect_MS_TypeFrm</name>
    <message>
        <source>Выберите тип канала</source>
        <translation>Select the channel</translation>
    </message>
    <message>
        <source>Следующий</source>
        <translation>Next</translation>
    </message>
    <message>
        <source>Назад</source>
        <translation>Back</translation>
    </message>
    <message>
        <source>канал А:</source>
        <translation>Channel A:</translation>
    </message>
    <message>
        <source>канал В:</source>
        <translation>Channel B:</translation>
    </message>
    <message>
        <source>Тип прибора записи не прочитан: %1</source>
        <translation>The record&apos;s instrument type could not be read: %1</translation>
    </message>
</context>
<context>
    <name>TSerialConnect</name>
    <message>
        <source>Подсказка</source>
        <translation>Hint</translation>
    </message>
    <message>
        <source>Не обнаружен СОМ-порт!</source>
        <translation>No COM port found!</translation>
    </message>
    <message>
        <source>ПК присоединен к прибору с помощью СОМ-порта %1 для %2 раз </source>
        <translation>The PC is connecting to the instrument through COM port %1, attempt %2 </translation>
    </message>
    <message>
        <source>Ошибка подключения!</source>
        <translation>Connection error!</translation>
    </message>
    <message>
        <source>Не удалось подключиься к прибору, закройте окно и попытайтесь еще разок!</source>
        <translation>Could not connect to the instrument; close the window and try once more!</translation>
    </message>
    <message>
        <source>ПО используется только для 32-хбитных приборов, проверьте.</source>
        <translation>The software works with 32-bit instruments only, please check.</translation>
    </message>
    <message>
        <source>Не удалось открыть файл конфигурации.</source>
        <translation>The configuration file could not be opened.</translation>
    </message>
    <message>
        <source>Ошибка в контрольной сумме принятого пакета!</source>
        <translation>Checksum error in the received packet!</translation>
    </message>
    <message>
        <source>Ошибка</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>Не опознан тип прибора!</source>
        <translation>Unknown instrument type!</translation>
    </message>
</context>
<context>
    <name>TSerialUpload</name>
    <message>
        <source>Подсказка</source>
        <translation>Hint</translation>
    </message>
    <message>
        <source>ПО используется только для 32-хбитных приборов!</source>
        <translation>The software works with 32-bit instruments only!</translation>
    </message>
    <message>
        <source>Свяжитесь с производителем!</source>
        <translation>Please contact the manufacturer!</translation>
    </message>
    <message>
        <source>Ошибки в записях о типах протоколов в файле конфигурации.</source>
        <translation>The protocol type entries of the configuration file are wrong.</translation>
    </message>
    <message>
        <source>Проверьте и в случае повреждения файла конфигурации сообщите нам.</source>
        <translation>Please check them, and tell us if the configuration file is damaged.</translation>
    </message>
    <message>
        <source> Получен неверный пакет данных, отправлен запрос на повторную передачу...</source>
        <translation> A bad data packet was received, a retransmission was requested...</translation>
    </message>
    <message>
        <source>Приняты три последовательных пакета данных с ошибками, проверьтеподключение к прибору!</source>
        <translation>Three bad data packets in a row were received, check the connection to the instrument!</translation>
    </message>
    <message>
        <source>Ошибка при приеме данных, отправлен запрос на повторную посылку!</source>
        <translation>Error while receiving data, a retransmission was requested!</translation>
    </message>
    <message>
        <source>Неизвестная команда!</source>
        <translation>Unknown command!</translation>
    </message>
    <message>
        <source>Вы выбрали новый типа прибора, попытайтесь подключиться к прибору снова!</source>
        <translation>You have chosen a new instrument type, please connect to the instrument again!</translation>
    </message>
    <message>
        <source>Прием суммы результатов теста...</source>
        <translation>Receiving the number of test results...</translation>
    </message>
    <message>
        <source>Получено общее количество результатов тестов!</source>
        <translation>The total number of test results has been received!</translation>
    </message>
    <message>
        <source>Прием общего количества записей...</source>
        <translation>Receiving the total number of records...</translation>
    </message>
    <message>
        <source>В памяти приборов не сохранено отчетов о тестах!</source>
        <translation>No test reports are stored in the instrument&apos;s memory!</translation>
    </message>
    <message>
        <source>Не опознан тип прибора!</source>
        <translation>Unknown instrument type!</translation>
    </message>
    <message>
        <source>ПО не совместимо с данными текущего прибора, свяжитесь с производителем!</source>
        <translation>The software is not compatible with the data of this instrument, please contact the manufacturer!</translation>
    </message>
    <message>
        <source>Прием графика результатов теста...</source>
        <translation>Receiving the graph of the test results...</translation>
    </message>
    <message>
        <source>Прием данных графика ТЧ канала...</source>
        <translation>Receiving the graph data of the VF channel...</translation>
    </message>
    <message>
        <source>Прием верменных параметров тайм слота......</source>
        <translation>Receiving the time slot timing parameters......</translation>
    </message>
    <message>
        <source>Прием данных окончен, идет обработка данных......</source>
        <translation>Data received, processing the data......</translation>
    </message>
    <message>
        <source>Не удалось сохранить отчет о тесте!</source>
        <translation>The test report could not be saved!</translation>
    </message>
    <message>
        <source>Соединение установлено!</source>
        <translation>Connection established!</translation>
    </message>
    <message>
        <source>Отправка</source>
        <translation>Attempt </translation>
    </message>
    <message>
        <source>раз направлен запрос на анализатор!</source>
        <translation>: the request was sent to the analyser!</translation>
    </message>
    <message>
        <source>Прибор не отвечает!</source>
        <translation>The instrument does not answer!</translation>
    </message>
</context>
<context>
    <name>TSetRExchange</name>
    <message>
        <source>timeout</source>
        <translation>timeout</translation>
    </message>
    <message>
        <source>Index Error!</source>
        <translation>Index Error!</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Error</translation>
    </message>
</context>
<context>
    <name>TShowStatusFrm</name>
    <message>
        <source>Пожалуйста подождите- - - - - -</source>
        <translation>Please wait- - - - - -</translation>
    </message>
</context>
<context>
    <name>TTcpConnect</name>
    <message>
        <source>Идет подключение...</source>
        <translation>Connecting...</translation>
    </message>
    <message>
        <source>Ошибка подключения!</source>
        <translation>Connection error!</translation>
    </message>
    <message>
        <source>Не опознан тип прибора!</source>
        <translation>Unknown instrument type!</translation>
    </message>
    <message>
        <source>Подсказка</source>
        <translation>Hint</translation>
    </message>
    <message>
        <source>мониторинг!</source>
        <translation>Monitoring!</translation>
    </message>
    <message>
        <source>Приглашение</source>
        <translation>Prompt</translation>
    </message>
    <message>
        <source>Отключено</source>
        <translation>Disconnected</translation>
    </message>
    <message>
        <source>в подключении отказано</source>
        <translation>connection refused</translation>
    </message>
    <message>
        <source>адрес не найден</source>
        <translation>address not found</translation>
    </message>
    <message>
        <source>время ожидания истекло</source>
        <translation>timed out</translation>
    </message>
    <message>
        <source>сеть недоступна</source>
        <translation>network unreachable</translation>
    </message>
    <message>
        <source>нет доступа к сети</source>
        <translation>network access denied</translation>
    </message>
    <message>
        <source>не хватает ресурсов системы</source>
        <translation>out of system resources</translation>
    </message>
</context>
<context>
    <name>TTemplate</name>
    <message>
        <source>Unable to read %1</source>
        <translation>Unable to read %1</translation>
    </message>
    <message>
        <source>Unable to write to %1</source>
        <translation>Unable to write to %1</translation>
    </message>
    <message>
        <source>Cannot open file &quot;%1&quot;. %2</source>
        <translation>Cannot open file &quot;%1&quot;. %2</translation>
    </message>
</context>
<context>
    <name>TTemplateSync</name>
    <message>
        <source>Invalid INI file</source>
        <translation>Invalid INI file</translation>
    </message>
    <message>
        <source>Не удалось провести синхронизацию!</source>
        <translation>Synchronisation failed!</translation>
    </message>
    <message>
        <source>错误</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>比较文件... ... ...</source>
        <translation>Comparing files... ... ...</translation>
    </message>
    <message>
        <source>Подсказка</source>
        <translation>Hint</translation>
    </message>
    <message>
        <source>Неверная модель ПО прибора, сотрите часть ссылок!</source>
        <translation>Wrong software model of the instrument, delete some of the records!</translation>
    </message>
    <message>
        <source>Ошибка в контрольной сумме принятого пакета!</source>
        <translation>Checksum error in the received packet!</translation>
    </message>
    <message>
        <source>Приняты три последовательных пакета данных с ошибками, проверьтеподключение к прибору!</source>
        <translation>Three bad data packets in a row were received, check the connection to the instrument!</translation>
    </message>
    <message>
        <source>Вы выбрали новый типа прибора, попытайтесь подключиться к прибору снова!</source>
        <translation>You have chosen a new instrument type, please connect to the instrument again!</translation>
    </message>
    <message>
        <source>Неизвестная команда!</source>
        <translation>Unknown command!</translation>
    </message>
</context>
<context>
    <name>TUdataImport</name>
    <message>
        <source>Null Data!</source>
        <translation>Null Data!</translation>
    </message>
    <message>
        <source>Все отчеты получены, обработка успешно завершена!</source>
        <translation>All reports received, processing completed successfully!</translation>
    </message>
    <message>
        <source>Не все отчеты получены:</source>
        <translation>Not all reports were received:</translation>
    </message>
    <message>
        <source>%1 не прочитан: %2</source>
        <translation>%1 not read: %2</translation>
    </message>
    <message>
        <source>файл не открывается: %1</source>
        <translation>the file cannot be opened: %1</translation>
    </message>
    <message>
        <source>файл не читается: %1</source>
        <translation>the file cannot be read: %1</translation>
    </message>
</context>
<context>
    <name>TUpdateWizard</name>
    <message>
        <source>Подсказка</source>
        <translation>Hint</translation>
    </message>
    <message>
        <source>   整个升级过程需要10分钟左右，请等待...</source>
        <translation>   The whole update takes about 10 minutes, please wait...</translation>
    </message>
    <message>
        <source>   整个升级过程需要6分钟左右，请等待...</source>
        <translation>   The whole update takes about 6 minutes, please wait...</translation>
    </message>
    <message>
        <source>   整个升级过程需要12分钟左右，请等待...</source>
        <translation>   The whole update takes about 12 minutes, please wait...</translation>
    </message>
    <message>
        <source>Ненайдена страница рукводства.</source>
        <translation>The help page was not found.</translation>
    </message>
    <message>
        <source>Не удалось открыть файл справки %1: нет программы для его просмотра.</source>
        <translation>Cannot open the help file %1: no program to view it.</translation>
    </message>
    <message>
        <source>仪表嵌入式软件升级窗口</source>
        <translation>Instrument firmware update</translation>
    </message>
    <message>
        <source>   在此步操作中，需要检验仪表串口通信状态，核对仪表类型。</source>
        <translation>   This step checks the serial link to the instrument and its model.</translation>
    </message>
    <message>
        <source>   为了保证升级过程安全可靠，请用AC电源适配器为仪表供电。</source>
        <translation>   For a safe update, power the instrument from its AC adapter.</translation>
    </message>
    <message>
        <source>   注意不要带电插拔串口，请关掉仪表后再插串口线。</source>
        <translation>   Do not plug the serial cable while powered: switch the instrument off first.</translation>
    </message>
    <message>
        <source>   请按下&lt;获取仪表信息&gt;按钮，然后执行下一步。</source>
        <translation>   Press &lt;Read instrument&gt;, then go to the next step.</translation>
    </message>
    <message>
        <source>仪表返回信息</source>
        <translation>Instrument information</translation>
    </message>
    <message>
        <source>仪表类型</source>
        <translation>Model</translation>
    </message>
    <message>
        <source>软件版本号</source>
        <translation>Software version</translation>
    </message>
    <message>
        <source>获取仪表信息(&amp;R)</source>
        <translation>&amp;Read instrument</translation>
    </message>
    <message>
        <source>在此步操作中，需要选择高版本的升级文件。</source>
        <translation>This step chooses the newer firmware file.</translation>
    </message>
    <message>
        <source>请按&lt;选取升级程序&gt;按钮，然后执行下一步。</source>
        <translation>Press &lt;Choose file&gt;, then go to the next step.</translation>
    </message>
    <message>
        <source>仪表升级文件信息</source>
        <translation>Firmware file</translation>
    </message>
    <message>
        <source>文件名称</source>
        <translation>File name</translation>
    </message>
    <message>
        <source>文件版本号</source>
        <translation>File version</translation>
    </message>
    <message>
        <source>升级文件信息</source>
        <translation>File information</translation>
    </message>
    <message>
        <source>选取升级程序(&amp;F)</source>
        <translation>Choose &amp;file</translation>
    </message>
    <message>
        <source>   在此步操作中，需要把新的程序文件下载到仪表的程序区。</source>
        <translation>   This step loads the new firmware into the instrument&apos;s program memory.</translation>
    </message>
    <message>
        <source>   按下&lt;开始升级&gt;按钮，开始升级操作。</source>
        <translation>   Press &lt;Start update&gt; to begin.</translation>
    </message>
    <message>
        <source>   为了满足通信的实时性要求，升级过程中将会暂时锁定屏幕鼠标。</source>
        <translation>   The mouse is locked while the update runs, to keep the link in time.</translation>
    </message>
    <message>
        <source>仪表升级过程信息</source>
        <translation>Update progress</translation>
    </message>
    <message>
        <source>当前操作状态</source>
        <translation>Current operation</translation>
    </message>
    <message>
        <source>升级尚未开始......</source>
        <translation>The update has not started yet......</translation>
    </message>
    <message>
        <source>进度</source>
        <translation>Progress</translation>
    </message>
    <message>
        <source>开始升级(&amp;S)</source>
        <translation>&amp;Start update</translation>
    </message>
    <message>
        <source>上一步(&amp;P)</source>
        <translation>&amp;Previous</translation>
    </message>
    <message>
        <source>下一步(&amp;N)</source>
        <translation>&amp;Next</translation>
    </message>
    <message>
        <source>关闭(&amp;C)</source>
        <translation>&amp;Close</translation>
    </message>
    <message>
        <source>Выбранный файл не подходит для подключенного прибора,</source>
        <translation>The chosen file does not fit the connected instrument,</translation>
    </message>
    <message>
        <source>Проверьте, или свяжитесь с технической поддержкой.</source>
        <translation>Please check it, or contact technical support.</translation>
    </message>
    <message>
        <source>Выбранный файл не подходит для подключенного прибора</source>
        <translation>The chosen file does not fit the connected instrument</translation>
    </message>
    <message>
        <source>Выбранный файл</source>
        <translation>The chosen file is </translation>
    </message>
    <message>
        <source>升级软件！请检查要升级的仪表类型是否符合，如不符合请退出，以免造成不必要的损失！</source>
        <translation> update software! Check that it is for the instrument to update; if not, quit to avoid damage!</translation>
    </message>
    <message>
        <source>, закройте окно и попробуйте снова!</source>
        <translation>, close the window and try again!</translation>
    </message>
    <message>
        <source>ПО используется только для 32-хбитных приборов!</source>
        <translation>The software works with 32-bit instruments only!</translation>
    </message>
    <message>
        <source>Свяжитесь с производителем!</source>
        <translation>Please contact the manufacturer!</translation>
    </message>
    <message>
        <source>Ошибки в записях о типах протоколов в файле конфигурации.</source>
        <translation>The protocol type entries of the configuration file are wrong.</translation>
    </message>
    <message>
        <source>Проверьте и в случае повреждения файла конфигурации сообщите нам.</source>
        <translation>Please check them, and tell us if the configuration file is damaged.</translation>
    </message>
    <message>
        <source>Прием данных неудачен!</source>
        <translation>Receiving data failed!</translation>
    </message>
    <message>
        <source>Сбой базы данных прибора, свяжитесь с производителем!</source>
        <translation>The instrument database failed, please contact the manufacturer!</translation>
    </message>
    <message>
        <source>Не удалось подключиься к прибору, закройте окно и попытайтесь еще разок!</source>
        <translation>Could not connect to the instrument; close the window and try once more!</translation>
    </message>
    <message>
        <source>Обновление в процессе, будьте осторожны, Вы уверены в остановке обновления этой программы?</source>
        <translation>An update is in progress, be careful: are you sure you want to stop updating this program?</translation>
    </message>
    <message>
        <source>Подключите прибор перед началом обнвления ПО!</source>
        <translation>Connect the instrument before starting the software update!</translation>
    </message>
</context>
<context>
    <name>TUploadSession</name>
    <message>
        <source>Подсказка</source>
        <translation>Hint</translation>
    </message>
    <message>
        <source>В приборе %1 записей, а за один раз можно загрузить не более %2. Удалите часть записей в приборе и повторите загрузку.</source>
        <translation>The instrument holds %1 records, but at most %2 can be uploaded at a time. Delete some records in the instrument and upload again.</translation>
    </message>
    <message>
        <source>Загрузка остановлена: %1. Сохранены только полностью принятые записи.</source>
        <translation>Upload stopped: %1. Only the records received in full were stored.</translation>
    </message>
    <message>
        <source>接收数据出现异常，请关闭此窗口后重试</source>
        <translation>An error occurred while receiving data; close this window and try again</translation>
    </message>
    <message>
        <source>提示！</source>
        <translation>Prompt!</translation>
    </message>
    <message>
        <source>Не опознан тип прибора!</source>
        <translation>Unknown instrument type!</translation>
    </message>
    <message>
        <source>ПО не совместимо с данными текущего прибора, свяжитесь с производителем!</source>
        <translation>The software is not compatible with the data of this instrument, please contact the manufacturer!</translation>
    </message>
    <message>
        <source>Ошибка при попытке отобразить загруженные отчеты!</source>
        <translation>Error while showing the uploaded reports!</translation>
    </message>
    <message>
        <source>Все отчеты получены, обработка успешно завершена!</source>
        <translation>All reports received, processing completed successfully!</translation>
    </message>
    <message>
        <source>Не удалось сохранить загруженных записей: %1; причины указаны в списке результатов.</source>
        <translation>Uploaded records not stored: %1; the reasons are in the result list.</translation>
    </message>
</context>
<context>
    <name>TUserManageFrm</name>
    <message>
        <source>用户管理</source>
        <translation>User management</translation>
    </message>
    <message>
        <source>用户名</source>
        <translation>User name</translation>
    </message>
    <message>
        <source>密码</source>
        <translation>Password</translation>
    </message>
    <message>
        <source>新建用户</source>
        <translation>New user</translation>
    </message>
    <message>
        <source>删除用户</source>
        <translation>Delete user</translation>
    </message>
    <message>
        <source>修改密码</source>
        <translation>Change password</translation>
    </message>
    <message>
        <source>自动登陆</source>
        <translation>Automatic login</translation>
    </message>
    <message>
        <source>Стереть имя пользователя невозможно!</source>
        <translation>This user name cannot be deleted!</translation>
    </message>
</context>
<context>
    <name>TUserSettings</name>
    <message>
        <source>Не удалось записать файл настроек %1: %2</source>
        <translation>Could not write the settings file %1: %2</translation>
    </message>
</context>
<context>
    <name>TWaitingFrm</name>
    <message>
        <source>等待仪表写入配置，大概需要35秒，请稍候- - - - - -</source>
        <translation>Waiting for the instrument to write the configuration, about 35 seconds, please wait- - - - - -</translation>
    </message>
</context>
<context>
    <name>TelecontrolTemplates</name>
    <message>
        <source>测试设置</source>
        <translation>Test settings</translation>
    </message>
    <message>
        <source>开始时间：</source>
        <translation>Start time:</translation>
    </message>
    <message>
        <source>结束时间：</source>
        <translation>Stop time:</translation>
    </message>
    <message>
        <source>测试周期：</source>
        <translation>Test duration:</translation>
    </message>
    <message>
        <source>功能类型：</source>
        <translation>Function:</translation>
    </message>
    <message>
        <source>线路接口：</source>
        <translation>Line interface:</translation>
    </message>
    <message>
        <source>同步方式：</source>
        <translation>Sync mode:</translation>
    </message>
    <message>
        <source>测试图案：</source>
        <translation>Test pattern:</translation>
    </message>
    <message>
        <source>图案极性：</source>
        <translation>Pattern polarity:</translation>
    </message>
    <message>
        <source>PRBS标准：</source>
        <translation>PRBS standard:</translation>
    </message>
    <message>
        <source>误码插入方式：</source>
        <translation>Error insertion:</translation>
    </message>
    <message>
        <source>误码插入率：</source>
        <translation>Error rate inserted:</translation>
    </message>
    <message>
        <source>发送电平：</source>
        <translation>Transmit level:</translation>
    </message>
    <message>
        <source>调制标准：</source>
        <translation>FSK standard:</translation>
    </message>
    <message>
        <source>中心频率：</source>
        <translation>Centre frequency:</translation>
    </message>
    <message>
        <source>调制频偏：</source>
        <translation>Frequency deviation:</translation>
    </message>
    <message>
        <source>波 特 率：</source>
        <translation>Baud rate:</translation>
    </message>
    <message>
        <source>数据长度：</source>
        <translation>Data length:</translation>
    </message>
    <message>
        <source>奇偶校验：</source>
        <translation>Parity:</translation>
    </message>
    <message>
        <source>起 始 位：</source>
        <translation>Start bits:</translation>
    </message>
    <message>
        <source>停 止 位：</source>
        <translation>Stop bits:</translation>
    </message>
    <message>
        <source>误码统计</source>
        <translation>Error statistics</translation>
    </message>
    <message>
        <source>误码总数：</source>
        <translation>Total errors:</translation>
    </message>
    <message>
        <source>无误码秒：</source>
        <translation>Error-free seconds:</translation>
    </message>
    <message>
        <source>无误码秒比例：</source>
        <translation>Error-free seconds ratio:</translation>
    </message>
    <message>
        <source>平均误码率：</source>
        <translation>Average error rate:</translation>
    </message>
    <message>
        <source>告警统计</source>
        <translation>Alarm statistics</translation>
    </message>
    <message>
        <source>信号丢失秒：</source>
        <translation>Signal loss seconds:</translation>
    </message>
    <message>
        <source>图案丢失秒：</source>
        <translation>Pattern loss seconds:</translation>
    </message>
    <message>
        <source>G.821分析</source>
        <translation>G.821 analysis</translation>
    </message>
    <message>
        <source>严重误码秒：</source>
        <translation>SES:</translation>
    </message>
    <message>
        <source>误码秒：</source>
        <translation>ES:</translation>
    </message>
    <message>
        <source>劣化分：</source>
        <translation>DM:</translation>
    </message>
    <message>
        <source>严重误码秒率：</source>
        <translation>SES ratio:</translation>
    </message>
    <message>
        <source>误码秒率：</source>
        <translation>ES ratio:</translation>
    </message>
    <message>
        <source>劣化分率：</source>
        <translation>DM ratio:</translation>
    </message>
    <message>
        <source>不可用秒：</source>
        <translation>UAS:</translation>
    </message>
    <message>
        <source>不可用秒率：</source>
        <translation>UAS ratio:</translation>
    </message>
    <message>
        <source>电平测量</source>
        <translation>Level measurement</translation>
    </message>
    <message>
        <source>接收电平：</source>
        <translation>Received level:</translation>
    </message>
    <message>
        <source>打印时间：</source>
        <translation>Print time:</translation>
    </message>
    <message>
        <source>记录编号：</source>
        <translation>Record number:</translation>
    </message>
    <message>
        <source>记录名称：</source>
        <translation>Record name:</translation>
    </message>
    <message>
        <source>报文统计</source>
        <translation>Message statistics</translation>
    </message>
    <message>
        <source>接收总帧数：</source>
        <translation>Total frames received:</translation>
    </message>
    <message>
        <source>错误帧数：</source>
        <translation>Errored frames:</translation>
    </message>
    <message>
        <source>无效帧数：</source>
        <translation>Invalid frames:</translation>
    </message>
    <message>
        <source>误帧率：</source>
        <translation>Frame error rate:</translation>
    </message>
    <message>
        <source>丢失帧数：</source>
        <translation>Lost frames:</translation>
    </message>
    <message>
        <source>丢帧率：</source>
        <translation>Lost frame rate:</translation>
    </message>
    <message>
        <source>报文内容</source>
        <translation>Messages</translation>
    </message>
    <message>
        <source>测试结论</source>
        <translation>Test conclusion</translation>
    </message>
    <message>
        <source>测 试 人：</source>
        <translation>Tested by:</translation>
    </message>
    <message>
        <source>审 核 人：</source>
        <translation>Checked by:</translation>
    </message>
    <message>
        <source>日    期：</source>
        <translation>Date:</translation>
    </message>
    <message>
        <source>备    注：</source>
        <translation>Remarks:</translation>
    </message>
    <message>
        <source>报表信息</source>
        <translation>Report information</translation>
    </message>
    <message>
        <source>报表时间：</source>
        <translation>Report time:</translation>
    </message>
    <message>
        <source>设置信息</source>
        <translation>Settings</translation>
    </message>
    <message>
        <source>报文显示</source>
        <translation>Messages</translation>
    </message>
    <message>
        <source>报文监测</source>
        <translation>Message monitoring</translation>
    </message>
    <message>
        <source>以太网</source>
        <translation>Ethernet</translation>
    </message>
    <message>
        <source>规约类型：</source>
        <translation>Protocol:</translation>
    </message>
    <message>
        <source>本 机 IP：</source>
        <translation>Local IP:</translation>
    </message>
    <message>
        <source>子网掩码：</source>
        <translation>Subnet mask:</translation>
    </message>
    <message>
        <source>网 关 IP：</source>
        <translation>Gateway IP:</translation>
    </message>
    <message>
        <source>主 站 IP：</source>
        <translation>Master station IP:</translation>
    </message>
    <message>
        <source>从 站 IP：</source>
        <translation>Outstation IP:</translation>
    </message>
    <message>
        <source>总 帧 数：</source>
        <translation>Total frames:</translation>
    </message>
    <message>
        <source>误 帧 率：</source>
        <translation>Frame error rate:</translation>
    </message>
    <message>
        <source>仿真主站</source>
        <translation>Master simulation</translation>
    </message>
    <message>
        <source>测试类型：</source>
        <translation>Test type:</translation>
    </message>
    <message>
        <source>报文测试</source>
        <translation>Message test</translation>
    </message>
    <message>
        <source>命令编辑：</source>
        <translation>Command:</translation>
    </message>
    <message>
        <source>发送方式：</source>
        <translation>Transmit mode:</translation>
    </message>
    <message>
        <source>发送报文：</source>
        <translation>Transmit message:</translation>
    </message>
    <message>
        <source>发送间隔：</source>
        <translation>Transmit interval:</translation>
    </message>
    <message>
        <source>丢 帧 率：</source>
        <translation>Lost frame rate:</translation>
    </message>
    <message>
        <source>以太网测试</source>
        <translation>Ethernet test</translation>
    </message>
    <message>
        <source>目 标 IP：</source>
        <translation>Target IP:</translation>
    </message>
    <message>
        <source>包 长 度：</source>
        <translation>Packet length:</translation>
    </message>
    <message>
        <source>时延分析</source>
        <translation>Delay analysis</translation>
    </message>
    <message>
        <source>最大时延：</source>
        <translation>Maximum delay:</translation>
    </message>
    <message>
        <source>最小时延：</source>
        <translation>Minimum delay:</translation>
    </message>
    <message>
        <source>平均时延：</source>
        <translation>Average delay:</translation>
    </message>
    <message>
        <source>测试统计</source>
        <translation>Test statistics</translation>
    </message>
    <message>
        <source>发送包数：</source>
        <translation>Packets sent:</translation>
    </message>
    <message>
        <source>接收包数：</source>
        <translation>Packets received:</translation>
    </message>
    <message>
        <source>丢 包 率：</source>
        <translation>Packet loss rate:</translation>
    </message>
</context>
<context>
    <name>TfrmAddUser</name>
    <message>
        <source>创建用户</source>
        <translation>Create user</translation>
    </message>
    <message>
        <source>确定(&amp;O)</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>取消(&amp;C)</source>
        <translation>&amp;Cancel</translation>
    </message>
    <message>
        <source>用户名:</source>
        <translation>User name:</translation>
    </message>
    <message>
        <source>密码:</source>
        <translation>Password:</translation>
    </message>
    <message>
        <source>确认密码:</source>
        <translation>Confirm password:</translation>
    </message>
    <message>
        <source>Имя пользователя доступно, ввести его!</source>
        <translation>This user name already exists, enter another one!</translation>
    </message>
    <message>
        <source>Пользователь добавлен!</source>
        <translation>User added!</translation>
    </message>
</context>
<context>
    <name>TfrmChangePassword</name>
    <message>
        <source>修改密码</source>
        <translation>Change password</translation>
    </message>
    <message>
        <source>确定(&amp;O)</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>取消(&amp;C)</source>
        <translation>&amp;Cancel</translation>
    </message>
    <message>
        <source>旧密码:</source>
        <translation>Old password:</translation>
    </message>
    <message>
        <source>新密码:</source>
        <translation>New password:</translation>
    </message>
    <message>
        <source>确认密码:</source>
        <translation>Confirm password:</translation>
    </message>
    <message>
        <source>Неправильно введен текущий пароль!</source>
        <translation>The current password was entered incorrectly!</translation>
    </message>
    <message>
        <source>Изменение пароля проведено успешно!</source>
        <translation>The password was changed successfully!</translation>
    </message>
</context>
<context>
    <name>TfrmDetailTemplate</name>
    <message>
        <source>报表(&amp;R)</source>
        <translation>&amp;Report</translation>
    </message>
    <message>
        <source>输出保存(&amp;S)</source>
        <translation>&amp;Save output</translation>
    </message>
    <message>
        <source>返回(&amp;B)</source>
        <translation>&amp;Back</translation>
    </message>
</context>
<context>
    <name>TfrmInputBox</name>
    <message>
        <source>提示</source>
        <translation>Prompt</translation>
    </message>
    <message>
        <source>请在下面输入记录名称：</source>
        <translation>Please enter the record name below:</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>TfrmSetR</name>
    <message>
        <source>读取</source>
        <translation>Read</translation>
    </message>
    <message>
        <source>写入</source>
        <translation>Write</translation>
    </message>
    <message>
        <source>设置阻抗</source>
        <translation>Set impedance</translation>
    </message>
</context>
<context>
    <name>Tfrm_IspUpdatesoft</name>
    <message>
        <source>Подсказка</source>
        <translation>Hint</translation>
    </message>
    <message>
        <source>Выбранный файл не подходит для подключенного прибора,</source>
        <translation>The chosen file does not fit the connected instrument,</translation>
    </message>
    <message>
        <source>Проверьте, или свяжитесь с технической поддержкой.</source>
        <translation>Please check it, or contact technical support.</translation>
    </message>
    <message>
        <source>ПК отправил прибору команду на обновление ПО</source>
        <translation>The PC sent the instrument the software update command</translation>
    </message>
    <message>
        <source>Ошибочная команда!</source>
        <translation>Wrong command!</translation>
    </message>
    <message>
        <source>仪表返回进入升级状态信息错误，请重启仪表，然后重新进入升级界面再升级！</source>
        <translation>The instrument answered the update request wrongly; restart the instrument, open the update window again and update once more!</translation>
    </message>
    <message>
        <source>Failed!Try it again.</source>
        <translation>Failed!Try it again.</translation>
    </message>
    <message>
        <source>错误</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>Загрузка завершена!</source>
        <translation>Loading complete!</translation>
    </message>
    <message>
        <source>PC机与仪表协商波特率出错，请检查PC机和仪表的串口连接状况。</source>
        <translation>The PC and the instrument could not agree on a baud rate; check the serial connection between them.</translation>
    </message>
    <message>
        <source>Не удалось подключиься к прибору,  проверьте готов ли анализатор!</source>
        <translation>Could not connect to the instrument, check that the analyser is ready!</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>Выход по тайм ауту произошел</source>
        <translation>Timed out in phase </translation>
    </message>
    <message>
        <source>фаза</source>
        <translation> </translation>
    </message>
    <message>
        <source>Не удалось подключиься к прибору, закройте окно и попытайтесь еще разок!</source>
        <translation>Could not connect to the instrument; close the window and try once more!</translation>
    </message>
    <message>
        <source>USB порт не подключен!</source>
        <translation>The USB port is not connected!</translation>
    </message>
</context>
<context>
    <name>Tfrm_Options</name>
    <message>
        <source>仪表设置</source>
        <translation>Instrument settings</translation>
    </message>
    <message>
        <source>测试参数设置</source>
        <translation>Test parameters</translation>
    </message>
    <message>
        <source>公司信息设置</source>
        <translation>Company information</translation>
    </message>
    <message>
        <source>写入仪表</source>
        <translation>Write to instrument</translation>
    </message>
    <message>
        <source>读取仪表</source>
        <translation>Read from instrument</translation>
    </message>
    <message>
        <source>关闭(&amp;X)</source>
        <translation>Close(&amp;X)</translation>
    </message>
    <message>
        <source>载入设置</source>
        <translation>Load settings</translation>
    </message>
    <message>
        <source>保存设置</source>
        <translation>Save settings</translation>
    </message>
    <message>
        <source>查看设置</source>
        <translation>View settings</translation>
    </message>
    <message>
        <source>连接仪表</source>
        <translation>Connect instrument</translation>
    </message>
    <message>
        <source>线路参数门限告警设置</source>
        <translation>Line parameter thresholds</translation>
    </message>
    <message>
        <source>实际速率</source>
        <translation>Actual rate</translation>
    </message>
    <message>
        <source>最大速率</source>
        <translation>Max rate</translation>
    </message>
    <message>
        <source>噪声容限</source>
        <translation>SNR margin</translation>
    </message>
    <message>
        <source>线路衰减</source>
        <translation>Line attenuation</translation>
    </message>
    <message>
        <source>发送功率</source>
        <translation>Transmit power</translation>
    </message>
    <message>
        <source>上行</source>
        <translation>Up</translation>
    </message>
    <message>
        <source>下行</source>
        <translation>Down</translation>
    </message>
    <message>
        <source>去掉钩表示不关心</source>
        <translation>Clear the tick to leave this parameter unjudged</translation>
    </message>
    <message>
        <source>MODEM参数设置</source>
        <translation>MODEM settings</translation>
    </message>
    <message>
        <source>协议类型</source>
        <translation>Protocol</translation>
    </message>
    <message>
        <source>局域网IP：</source>
        <translation>LAN IP:</translation>
    </message>
    <message>
        <source>子网掩码：</source>
        <translation>Subnet mask:</translation>
    </message>
    <message>
        <source>线路标准：</source>
        <translation>Line standard:</translation>
    </message>
    <message>
        <source>VPI：</source>
        <translation>VPI:</translation>
    </message>
    <message>
        <source>VCI：</source>
        <translation>VCI:</translation>
    </message>
    <message>
        <source>PING地址：</source>
        <translation>PING address:</translation>
    </message>
    <message>
        <source>PING次数：</source>
        <translation>PING count:</translation>
    </message>
    <message>
        <source>允许丢失次数：</source>
        <translation>Allowed losses:</translation>
    </message>
    <message>
        <source>用户名：</source>
        <translation>User Name:</translation>
    </message>
    <message>
        <source>密码：</source>
        <translation>Password:</translation>
    </message>
    <message>
        <source>仪表参数设置</source>
        <translation>Instrument settings</translation>
    </message>
    <message>
        <source>修改</source>
        <translation>Edit</translation>
    </message>
    <message>
        <source>5分钟</source>
        <translation>5 minutes</translation>
    </message>
    <message>
        <source>10分钟</source>
        <translation>10 minutes</translation>
    </message>
    <message>
        <source>30分钟</source>
        <translation>30 minutes</translation>
    </message>
    <message>
        <source>60分钟</source>
        <translation>60 minutes</translation>
    </message>
    <message>
        <source>无限制</source>
        <translation>No limit</translation>
    </message>
    <message>
        <source>用户配置编号：</source>
        <translation>Option number:</translation>
    </message>
    <message>
        <source>空闲自动关机：</source>
        <translation>Idle power-off:</translation>
    </message>
    <message>
        <source>公司信息：</source>
        <translation>Company information:</translation>
    </message>
    <message>
        <source>Не удалось прочитать %1: %2</source>
        <translation>Could not read %1: %2</translation>
    </message>
    <message>
        <source>Подсказка</source>
        <translation>Hint</translation>
    </message>
    <message>
        <source>Не удалось сохранить настройки в %1: %2</source>
        <translation>Could not save the settings to %1: %2</translation>
    </message>
    <message>
        <source>База данных не открыта</source>
        <translation>The database is not open</translation>
    </message>
    <message>
        <source>Поле не может быть пустым, введите значение!</source>
        <translation>The field cannot be empty, enter a value!</translation>
    </message>
    <message>
        <source>предупреждение</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>Приглашение</source>
        <translation>Prompt</translation>
    </message>
    <message>
        <source>Введите назание отчета:</source>
        <translation>Enter the record name:</translation>
    </message>
    <message>
        <source>Название отчета не может быть пустым!</source>
        <translation>The record name cannot be empty!</translation>
    </message>
    <message>
        <source>Время записи?</source>
        <translation>A record of this name exists. Replace it?</translation>
    </message>
    <message>
        <source>Не удалось сохранить конфигурацию: %1</source>
        <translation>Could not save the option set: %1</translation>
    </message>
    <message>
        <source>错误</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>Стерто, пожалуйста, введите снова.</source>
        <translation>A field is empty, please enter it again.</translation>
    </message>
    <message>
        <source>Текст содержит знаки, которых нет в наборе GB18030 прибора</source>
        <translation>The text holds characters the instrument&apos;s GB character set lacks</translation>
    </message>
    <message>
        <source>Имя пользователя не болжно быть длинее 16 символов!</source>
        <translation>The company text must not be longer than 16 bytes!</translation>
    </message>
</context>
<context>
    <name>Tfrm_Synchronize</name>
    <message>
        <source>同步配置文件</source>
        <translation>Synchronise profiles</translation>
    </message>
</context>
<context>
    <name>Tfrm_Udata</name>
    <message>
        <source>U盘上传记录</source>
        <translation>Upload records from a USB disk</translation>
    </message>
    <message>
        <source>请选择U盘：</source>
        <translation>Select USB disk:</translation>
    </message>
    <message>
        <source>上传</source>
        <translation>Upload</translation>
    </message>
    <message>
        <source>关闭</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Подсказка</source>
        <translation>Hint</translation>
    </message>
</context>
<context>
    <name>Tfrm_ViewOption</name>
    <message>
        <source>Неограничено</source>
        <translation>Unlimited</translation>
    </message>
    <message>
        <source>Минута</source>
        <translation> min</translation>
    </message>
    <message>
        <source>配置名称</source>
        <translation>Option set name</translation>
    </message>
    <message>
        <source>用户配置编号</source>
        <translation>Option number</translation>
    </message>
    <message>
        <source>用户名</source>
        <translation>User name</translation>
    </message>
    <message>
        <source>保存时间</source>
        <translation>Save time</translation>
    </message>
    <message>
        <source>查看配置记录</source>
        <translation>Option set records</translation>
    </message>
    <message>
        <source>刷新</source>
        <translation>Refresh</translation>
    </message>
    <message>
        <source>删除</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>选定记录</source>
        <translation>Select record</translation>
    </message>
    <message>
        <source>关闭</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>仪表参数设置</source>
        <translation>Instrument settings</translation>
    </message>
    <message>
        <source>自动关机时间</source>
        <translation>Power-off time</translation>
    </message>
    <message>
        <source>线路参数门限告警设置</source>
        <translation>Line parameter thresholds</translation>
    </message>
    <message>
        <source>上行</source>
        <translation>Upstream</translation>
    </message>
    <message>
        <source>下行</source>
        <translation>Downstream</translation>
    </message>
    <message>
        <source>实际速率</source>
        <translation>Actual rate</translation>
    </message>
    <message>
        <source>最大速率</source>
        <translation>Maximum rate</translation>
    </message>
    <message>
        <source>噪声容限</source>
        <translation>Noise margin</translation>
    </message>
    <message>
        <source>线路衰减</source>
        <translation>Line attenuation</translation>
    </message>
    <message>
        <source>发送功率</source>
        <translation>Transmit power</translation>
    </message>
    <message>
        <source>MODEM参数设置</source>
        <translation>MODEM settings</translation>
    </message>
    <message>
        <source>线路标准</source>
        <translation>Line standard</translation>
    </message>
    <message>
        <source>局域网IP</source>
        <translation>LAN IP</translation>
    </message>
    <message>
        <source>子网掩码</source>
        <translation>Subnet mask</translation>
    </message>
    <message>
        <source>协议</source>
        <translation>Protocol</translation>
    </message>
    <message>
        <source>PING地址</source>
        <translation>PING addresses</translation>
    </message>
    <message>
        <source>PING次数</source>
        <translation>PING count</translation>
    </message>
    <message>
        <source>允许丢失次数</source>
        <translation>Allowed losses</translation>
    </message>
    <message>
        <source>密码</source>
        <translation>Password</translation>
    </message>
    <message>
        <source>Не удалось прочитать записи конфигурации: %1</source>
        <translation>Cannot read the option set records: %1</translation>
    </message>
    <message>
        <source>Подсказка</source>
        <translation>Hint</translation>
    </message>
    <message>
        <source>Не удалось прочитать запись конфигурации: %1</source>
        <translation>Cannot read the option set record: %1</translation>
    </message>
    <message>
        <source>Запись [%1] больше не существует</source>
        <translation>The record [%1] no longer exists</translation>
    </message>
    <message>
        <source>Не может быть удалено</source>
        <translation>Cannot be deleted</translation>
    </message>
    <message>
        <source>Приглашение</source>
        <translation>Information</translation>
    </message>
    <message>
        <source>Вы уверены в удалении[%1] эта запись?</source>
        <translation>Are you sure you want to delete the record [%1]?</translation>
    </message>
    <message>
        <source>Не удалось удалить запись: %1</source>
        <translation>Cannot delete the record: %1</translation>
    </message>
</context>
<context>
    <name>Tfrm_ViewTemplate</name>
    <message>
        <source>往返串话</source>
        <translation>Go-and-return crosstalk</translation>
    </message>
    <message>
        <source>可懂串话</source>
        <translation>Intelligible crosstalk</translation>
    </message>
    <message>
        <source>四线</source>
        <translation>Four-wire</translation>
    </message>
    <message>
        <source>二线</source>
        <translation>Two-wire</translation>
    </message>
    <message>
        <source>近端</source>
        <translation>Near end</translation>
    </message>
    <message>
        <source>远端</source>
        <translation>Far end</translation>
    </message>
    <message>
        <source>正弦法</source>
        <translation>Sine method</translation>
    </message>
    <message>
        <source>噪声法</source>
        <translation>Noise method</translation>
    </message>
</context>
<context>
    <name>Tfrm_about</name>
    <message>
        <source>Справка</source>
        <translation>About</translation>
    </message>
    <message>
        <source>ОК</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Эл. почта: %1</source>
        <translation>E-mail: %1</translation>
    </message>
    <message>
        <source>© %1. Все права защищены.</source>
        <translation>© %1. All rights reserved.</translation>
    </message>
</context>
<context>
    <name>Tfrm_guide</name>
    <message>
        <source>&amp;Следующий</source>
        <translation>&amp;Next</translation>
    </message>
    <message>
        <source>Конец</source>
        <translation>Finish</translation>
    </message>
    <message>
        <source>Шаблон имени не может быть пустым!</source>
        <translation>The template name cannot be empty!</translation>
    </message>
    <message>
        <source>错误</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>Шаблон с таким именем уже существует. Придумайте другое название.!</source>
        <translation>A template of this name already exists. Choose another name.</translation>
    </message>
    <message>
        <source>四线</source>
        <translation>Four-wire</translation>
    </message>
    <message>
        <source>二线</source>
        <translation>Two-wire</translation>
    </message>
    <message>
        <source>例如：</source>
        <translation>Example: </translation>
    </message>
    <message>
        <source>测试点配置</source>
        <translation>测试点配置</translation>
    </message>
    <message>
        <source>定制测试点</source>
        <translation>Custom test points</translation>
    </message>
    <message>
        <source>定制点信息</source>
        <translation>Custom points</translation>
    </message>
    <message>
        <source>第一组测试点</source>
        <translation>First test points</translation>
    </message>
    <message>
        <source>第二组测试点</source>
        <translation>Second test points</translation>
    </message>
    <message>
        <source>配置向导</source>
        <translation>Template wizard</translation>
    </message>
    <message>
        <source>配置基本信息</source>
        <translation>Template information</translation>
    </message>
    <message>
        <source>配置名称：</source>
        <translation>Template name:</translation>
    </message>
    <message>
        <source>需要配置指标</source>
        <translation>Items to configure</translation>
    </message>
    <message>
        <source>电平</source>
        <translation>Level</translation>
    </message>
    <message>
        <source>频率特性</source>
        <translation>Gain frequency dependence</translation>
    </message>
    <message>
        <source>电平特性</source>
        <translation>Gain level dependence</translation>
    </message>
    <message>
        <source>量化失真</source>
        <translation>Total distortion</translation>
    </message>
    <message>
        <source>空闲噪声</source>
        <translation>Idle noise</translation>
    </message>
    <message>
        <source>串话</source>
        <translation>Crosstalk</translation>
    </message>
    <message>
        <source>回波损耗</source>
        <translation>Return loss</translation>
    </message>
    <message>
        <source>纵向转换损耗</source>
        <translation>Longitudinal conversion loss</translation>
    </message>
    <message>
        <source>纵向转换转移损耗</source>
        <translation>Longitudinal conversion transfer loss</translation>
    </message>
    <message>
        <source>群时延</source>
        <translation>Group delay</translation>
    </message>
    <message>
        <source>群时延失真</source>
        <translation>Group delay distortion</translation>
    </message>
    <message>
        <source>基准电平：</source>
        <translation>Reference level:</translation>
    </message>
    <message>
        <source>基准频率：</source>
        <translation>Reference frequency:</translation>
    </message>
    <message>
        <source>模板配置</source>
        <translation>模板配置</translation>
    </message>
    <message>
        <source>包含临界值</source>
        <translation>Limit included</translation>
    </message>
    <message>
        <source>发送电平：</source>
        <translation>Transmit level:</translation>
    </message>
    <message>
        <source>发送频率：</source>
        <translation>Transmit frequency:</translation>
    </message>
    <message>
        <source>四线上模板特征点</source>
        <translation>Four-wire upper mask points</translation>
    </message>
    <message>
        <source>四线下模板特征点</source>
        <translation>Four-wire lower mask points</translation>
    </message>
    <message>
        <source>二线上模板特征点</source>
        <translation>Two-wire upper mask points</translation>
    </message>
    <message>
        <source>二线下模板特征点</source>
        <translation>Two-wire lower mask points</translation>
    </message>
    <message>
        <source>正弦法</source>
        <translation>Sine method</translation>
    </message>
    <message>
        <source>噪声法</source>
        <translation>Noise method</translation>
    </message>
    <message>
        <source>四线模板特征点</source>
        <translation>Four-wire mask points</translation>
    </message>
    <message>
        <source>二线模板特征点</source>
        <translation>Two-wire mask points</translation>
    </message>
    <message>
        <source>往返串话模板配置</source>
        <translation>Go-and-return crosstalk template</translation>
    </message>
    <message>
        <source>路际串话模板配置</source>
        <translation>Intelligible crosstalk template</translation>
    </message>
    <message>
        <source>远端</source>
        <translation>Far end</translation>
    </message>
    <message>
        <source>近端</source>
        <translation>Near end</translation>
    </message>
    <message>
        <source>取消修改(C)</source>
        <translation>Cancel changes(C)</translation>
    </message>
    <message>
        <source>ITU值(D)</source>
        <translation>ITU values(D)</translation>
    </message>
    <message>
        <source>预览模板(&amp;V)</source>
        <translation>Pre&amp;view</translation>
    </message>
    <message>
        <source>上一步(&amp;B)</source>
        <translation>&amp;Back</translation>
    </message>
    <message>
        <source>下一步(&amp;N)</source>
        <translation>&amp;Next</translation>
    </message>
    <message>
        <source>退出(&amp;E)</source>
        <translation>&amp;Exit</translation>
    </message>
    <message>
        <source>Ошибка при вводе данных!</source>
        <translation>Input error!</translation>
    </message>
    <message>
        <source>Приглашение</source>
        <translation>Prompt</translation>
    </message>
</context>
<context>
    <name>Tfrm_main</name>
    <message>
        <source>Подсказка</source>
        <translation>Hint</translation>
    </message>
    <message>
        <source>Подключить</source>
        <translation>Connect</translation>
    </message>
    <message>
        <source>Соединение</source>
        <translation>Connection</translation>
    </message>
    <message>
        <source>Выгрузить</source>
        <translation>Upload</translation>
    </message>
    <message>
        <source>Управление профилем</source>
        <translation>Profile management</translation>
    </message>
    <message>
        <source>Конфигурация</source>
        <translation>Configuration</translation>
    </message>
    <message>
        <source>Просмотр</source>
        <translation>Browse</translation>
    </message>
    <message>
        <source>Помощь</source>
        <translation>Help</translation>
    </message>
    <message>
        <source>Выход</source>
        <translation>Exit</translation>
    </message>
    <message>
        <source>Система</source>
        <translation>System</translation>
    </message>
    <message>
        <source>Выбор</source>
        <translation>Select</translation>
    </message>
    <message>
        <source>设置阻抗</source>
        <translation>Set impedance</translation>
    </message>
    <message>
        <source>Обновление ПО</source>
        <translation>Software update</translation>
    </message>
    <message>
        <source>Работа с приборами</source>
        <translation>Instruments</translation>
    </message>
    <message>
        <source>Загрузка</source>
        <translation>Upload</translation>
    </message>
    <message>
        <source>Обзор</source>
        <translation>Browse</translation>
    </message>
    <message>
        <source>Обзор конфигурации</source>
        <translation>View configuration</translation>
    </message>
    <message>
        <source>Управление пользователями</source>
        <translation>User management</translation>
    </message>
    <message>
        <source>报文在线接收台(&amp;R)</source>
        <translation>Online message receiver(&amp;R)</translation>
    </message>
    <message>
        <source>同步配置文件(&amp;S)</source>
        <translation>Synchronise profiles(&amp;S)</translation>
    </message>
    <message>
        <source>配置别名(&amp;A)</source>
        <translation>Profile aliases(&amp;A)</translation>
    </message>
    <message>
        <source>时隙数据(&amp;D)</source>
        <translation>Time slot data(&amp;D)</translation>
    </message>
    <message>
        <source>U盘上传记录</source>
        <translation>Upload records from a USB disk</translation>
    </message>
    <message>
        <source>阈值设置和校准</source>
        <translation>Thresholds and calibration</translation>
    </message>
    <message>
        <source>图形查看</source>
        <translation>Graph viewer</translation>
    </message>
    <message>
        <source>Справка</source>
        <translation>About</translation>
    </message>
    <message>
        <source>Ненайдена страница рукводства.</source>
        <translation>The help page was not found.</translation>
    </message>
    <message>
        <source>Вы уверены в выходе из программы?</source>
        <translation>Are you sure you want to exit the program?</translation>
    </message>
    <message>
        <source>Прибор не подключен!</source>
        <translation>No instrument is connected!</translation>
    </message>
</context>
<context>
    <name>Tfrm_set_adjust</name>
    <message>
        <source>序号</source>
        <translation>No.</translation>
    </message>
    <message>
        <source>1310nm通过[-40,10]</source>
        <translation>1310nm pass[-40,10]</translation>
    </message>
    <message>
        <source>报警[-40,10]</source>
        <translation>Alarm[-40,10]</translation>
    </message>
    <message>
        <source>失败[-40,10]</source>
        <translation>Fail[-40,10]</translation>
    </message>
    <message>
        <source>1490nm通过[-40,10]</source>
        <translation>1490nm pass[-40,10]</translation>
    </message>
    <message>
        <source>1550nm通过[-40,25]</source>
        <translation>1550nm pass[-40,25]</translation>
    </message>
    <message>
        <source>报警[-40,25]</source>
        <translation>Alarm[-40,25]</translation>
    </message>
    <message>
        <source>失败[-40,25]</source>
        <translation>Fail[-40,25]</translation>
    </message>
    <message>
        <source>设置成功</source>
        <translation>Set successfully</translation>
    </message>
    <message>
        <source>删除成功</source>
        <translation>Deleted successfully</translation>
    </message>
    <message>
        <source>Неизвестная команда!</source>
        <translation>Unknown command!</translation>
    </message>
    <message>
        <source>Подсказка</source>
        <translation>Hint</translation>
    </message>
    <message>
        <source>Прибор не отвечает!</source>
        <translation>The instrument does not answer!</translation>
    </message>
    <message>
        <source>阈值设置</source>
        <translation>Threshold setting</translation>
    </message>
    <message>
        <source>删除仪表所有记录</source>
        <translation>Delete all records in the meter</translation>
    </message>
    <message>
        <source>校准</source>
        <translation>Calibrate</translation>
    </message>
    <message>
        <source>阈值设置和校准</source>
        <translation>Thresholds and calibration</translation>
    </message>
    <message>
        <source>ONT： 1310 nm</source>
        <translation>ONT: 1310 nm</translation>
    </message>
    <message>
        <source>OLT： 1490 nm</source>
        <translation>OLT: 1490 nm</translation>
    </message>
    <message>
        <source>VIDEO： 1550 nm</source>
        <translation>VIDEO: 1550 nm</translation>
    </message>
    <message>
        <source>输入标准功率值[-40.00,10.00]</source>
        <translation>Standard power value[-40.00,10.00]</translation>
    </message>
    <message>
        <source>输入标准功率值[-40.00,25.00]</source>
        <translation>Standard power value[-40.00,25.00]</translation>
    </message>
    <message>
        <source>dB</source>
        <translation>dB</translation>
    </message>
    <message>
        <source>是否要删除仪表中的所有记录？</source>
        <translation>Delete all records in the meter?</translation>
    </message>
    <message>
        <source>USB порт не подключен!</source>
        <translation>The USB port is not connected!</translation>
    </message>
    <message>
        <source>错误</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>请输入数字</source>
        <translation>Please enter a number</translation>
    </message>
    <message>
        <source>输入参数范围</source>
        <translation>Input range</translation>
    </message>
</context>
<context>
    <name>Tfrm_slotdata</name>
    <message>
        <source>正在接收时隙数据,请稍后...</source>
        <translation>Receiving time-slot data, please wait...</translation>
    </message>
    <message>
        <source>Прибор не отвечает!</source>
        <translation>The instrument does not answer!</translation>
    </message>
    <message>
        <source>Подсказка</source>
        <translation>Hint</translation>
    </message>
    <message>
        <source>时隙数据接收完毕.</source>
        <translation>Time-slot data received.</translation>
    </message>
    <message>
        <source>接收数据出现异常，请关闭此窗口后重试</source>
        <translation>An error occurred while receiving data; close this window and try again</translation>
    </message>
    <message>
        <source>Прием данных неудачен!</source>
        <translation>Receiving data failed!</translation>
    </message>
    <message>
        <source>提示！</source>
        <translation>Prompt!</translation>
    </message>
    <message>
        <source>Неизвестная команда!</source>
        <translation>Unknown command!</translation>
    </message>
    <message>
        <source>时隙数据</source>
        <translation>Time-slot data</translation>
    </message>
    <message>
        <source>查看(&amp;F)</source>
        <translation>&amp;View</translation>
    </message>
    <message>
        <source>上传保存(&amp;U)</source>
        <translation>&amp;Upload and save</translation>
    </message>
    <message>
        <source>关闭(&amp;C)</source>
        <translation>&amp;Close</translation>
    </message>
    <message>
        <source>Вы уверены в остановке загрузки?</source>
        <translation>Are you sure you want to stop the upload?</translation>
    </message>
</context>
<context>
    <name>Tfrm_splash</name>
    <message>
        <source>CHINESE</source>
        <translation>ENGLISH</translation>
    </message>
    <message>
        <source>Пожалуйста подождите- - - - -</source>
        <translation>Please wait- - - - -</translation>
    </message>
    <message>
        <source>Версия:</source>
        <translation>Version:</translation>
    </message>
</context>
<context>
    <name>Tfrm_template_manage</name>
    <message>
        <source>配置文件管理</source>
        <translation>Template Management</translation>
    </message>
    <message>
        <source>模板名字</source>
        <translation>Template name</translation>
    </message>
    <message>
        <source>最后修改日期</source>
        <translation>Last modified</translation>
    </message>
    <message>
        <source>查看</source>
        <translation>View</translation>
    </message>
    <message>
        <source>新建</source>
        <translation>New</translation>
    </message>
    <message>
        <source>修改</source>
        <translation>Edit</translation>
    </message>
    <message>
        <source>删除</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>关闭</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>查看模板(&amp;V)</source>
        <translation>&amp;View template</translation>
    </message>
    <message>
        <source>新建模板(&amp;N)</source>
        <translation>&amp;New template</translation>
    </message>
    <message>
        <source>修改模板(&amp;E)</source>
        <translation>&amp;Edit template</translation>
    </message>
    <message>
        <source>删除模板(&amp;D)</source>
        <translation>&amp;Delete template</translation>
    </message>
    <message>
        <source>错误</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>索引错误</source>
        <translation>Index error</translation>
    </message>
</context>
<context>
    <name>Tfrm_updatesoft</name>
    <message>
        <source>Выбранный файл не подходит для подключенного прибора,</source>
        <translation>The chosen file does not fit the connected instrument,</translation>
    </message>
    <message>
        <source>Проверьте, или свяжитесь с технической поддержкой.</source>
        <translation>Please check it, or contact technical support.</translation>
    </message>
    <message>
        <source>Подсказка</source>
        <translation>Hint</translation>
    </message>
    <message>
        <source>Ошибочная команда!</source>
        <translation>Wrong command!</translation>
    </message>
    <message>
        <source>ПК отправил команду на удаление секции кода на прибор</source>
        <translation>The PC sent the erase command for the code section</translation>
    </message>
    <message>
        <source>ПК отправил прибору команду на обновление ПО</source>
        <translation>The PC sent the instrument the software update command</translation>
    </message>
    <message>
        <source>Прибор успешно перешел в статус обновления!</source>
        <translation>The instrument entered update mode!</translation>
    </message>
    <message>
        <source>Стираю секцию кода инструмента...</source>
        <translation>Erasing the instrument&apos;s code section...</translation>
    </message>
    <message>
        <source>Кода успешно удален!</source>
        <translation>Code erased!</translation>
    </message>
    <message>
        <source>Программирование...</source>
        <translation>Programming...</translation>
    </message>
    <message>
        <source>Загрузка прошивки завершена. Ведется запись в ПЗУ.</source>
        <translation>Firmware loaded. Writing to ROM.</translation>
    </message>
    <message>
        <source>Загрузка завершена!</source>
        <translation>Loading complete!</translation>
    </message>
    <message>
        <source>Обновление завершено, если Вы хотите отключить прибор от СОМ-порта, сначала выключите питание!</source>
        <translation>Update complete. To disconnect the instrument from the COM port, switch its power off first!</translation>
    </message>
    <message>
        <source>升级成功结束</source>
        <translation>Update completed successfully</translation>
    </message>
    <message>
        <source>Выход по тайм ауту произошел</source>
        <translation>Timed out in phase </translation>
    </message>
    <message>
        <source>фаза</source>
        <translation> </translation>
    </message>
    <message>
        <source>Не удалось подключиься к прибору, закройте окно и попытайтесь еще разок!</source>
        <translation>Could not connect to the instrument; close the window and try once more!</translation>
    </message>
    <message>
        <source>Не удалось подключиься к прибору,  проверьте готов ли анализатор!</source>
        <translation>Could not connect to the instrument, check that the analyser is ready!</translation>
    </message>
    <message>
        <source>Ошибка</source>
        <translation>Error</translation>
    </message>
</context>
<context>
    <name>Tfrm_updatesoft8</name>
    <message>
        <source>Ошибочная команда!</source>
        <translation>Wrong command!</translation>
    </message>
    <message>
        <source>ПК отправил команду на удаление секции кода на прибор</source>
        <translation>The PC sent the instrument the command to erase its code section</translation>
    </message>
    <message>
        <source>ПК отправил прибору команду на обновление ПО</source>
        <translation>The PC sent the instrument the software update command</translation>
    </message>
    <message>
        <source>仪表返回进入升级状态信息错误，请重启仪表，然后重新进入升级界面再升级！</source>
        <translation>The instrument did not enter update mode. Restart the instrument, open the update window again and retry!</translation>
    </message>
    <message>
        <source>Failed!Try it again.</source>
        <translation>Failed!Try it again.</translation>
    </message>
    <message>
        <source>错误</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>PC机与仪表波特率协商成功!</source>
        <translation>The PC and the instrument agreed on the baud rate!</translation>
    </message>
    <message>
        <source>正在发送晶振参数...</source>
        <translation>Sending the oscillator parameters...</translation>
    </message>
    <message>
        <source>Стираю секцию кода инструмента...</source>
        <translation>Erasing the instrument&apos;s code section...</translation>
    </message>
    <message>
        <source>正在编程...</source>
        <translation>Programming...</translation>
    </message>
    <message>
        <source>In programming</source>
        <translation>In programming</translation>
    </message>
    <message>
        <source>正在校验程序...</source>
        <translation>Checking the program...</translation>
    </message>
    <message>
        <source>checking... ...</source>
        <translation>checking... ...</translation>
    </message>
    <message>
        <source>仪表FLASH文件校验失败，请重新进行升级</source>
        <translation>The instrument&apos;s flash does not match the file; please update again</translation>
    </message>
    <message>
        <source>Failed!</source>
        <translation>Failed!</translation>
    </message>
    <message>
        <source>升级成功结束</source>
        <translation>Update completed successfully</translation>
    </message>
    <message>
        <source>Приглашение</source>
        <translation>Prompt</translation>
    </message>
    <message>
        <source>PC机与仪表协商波特率出错，请检查PC机和仪表的串口连接状况。</source>
        <translation>The PC and the instrument could not agree on a baud rate; check the serial connection between them.</translation>
    </message>
    <message>
        <source>Не удалось подключиься к прибору,  проверьте готов ли анализатор!</source>
        <translation>Could not connect to the instrument, check that the analyser is ready!</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Error</translation>
    </message>
    <message>
        <source> 正在与仪表协商波特率...</source>
        <translation> Agreeing on the baud rate with the instrument...</translation>
    </message>
    <message>
        <source>Выход по тайм ауту произошел</source>
        <translation>Timed out in phase </translation>
    </message>
    <message>
        <source>фаза</source>
        <translation> </translation>
    </message>
    <message>
        <source>Не удалось подключиься к прибору, закройте окно и попытайтесь еще разок!</source>
        <translation>Could not connect to the instrument; close the window and try once more!</translation>
    </message>
    <message>
        <source>USB порт не подключен!</source>
        <translation>The USB port is not connected!</translation>
    </message>
</context>
<context>
    <name>Tfrm_upload_ray_result</name>
    <message>
        <source>数据上传进度</source>
        <translation>Upload progress</translation>
    </message>
    <message>
        <source>通信状态</source>
        <translation>Link state</translation>
    </message>
    <message>
        <source>数据处理还未开始</source>
        <translation>Processing has not started yet</translation>
    </message>
    <message>
        <source>上传(&amp;U)</source>
        <translation>&amp;Upload</translation>
    </message>
    <message>
        <source>关闭(&amp;C)</source>
        <translation>&amp;Close</translation>
    </message>
    <message>
        <source>测试记录上传窗口</source>
        <translation>Test record upload</translation>
    </message>
</context>
<context>
    <name>Tfrm_upload_result</name>
    <message>
        <source>Подсказка</source>
        <translation>Hint</translation>
    </message>
    <message>
        <source>Имя записи</source>
        <translation>Record name</translation>
    </message>
    <message>
        <source>Номер записи:</source>
        <translation>Record number:</translation>
    </message>
    <message>
        <source>Имя записи:</source>
        <translation>Record name:</translation>
    </message>
    <message>
        <source>Прибор:</source>
        <translation>Instrument:</translation>
    </message>
    <message>
        <source>Время начала:</source>
        <translation>Start time:</translation>
    </message>
    <message>
        <source>Время окончания:</source>
        <translation>Stop time:</translation>
    </message>
    <message>
        <source>Время загрузки:</source>
        <translation>Upload time:</translation>
    </message>
    <message>
        <source>Количество загруженных записей</source>
        <translation>Number of uploaded records</translation>
    </message>
    <message>
        <source>Количество принятых записей</source>
        <translation>Number of received records</translation>
    </message>
    <message>
        <source>Сохраненная информация</source>
        <translation>Stored information</translation>
    </message>
    <message>
        <source>Прием данных не может быть начат!</source>
        <translation>Data reception cannot be started!</translation>
    </message>
    <message>
        <source>Статус СОМ-порта</source>
        <translation>COM port status</translation>
    </message>
    <message>
        <source>Процесс</source>
        <translation>Progress</translation>
    </message>
    <message>
        <source>Загрузка записей</source>
        <translation>Upload records</translation>
    </message>
    <message>
        <source>Выберите результаты теста </source>
        <translation>Choose the test results </translation>
    </message>
    <message>
        <source>Информация о результатах</source>
        <translation>Result information</translation>
    </message>
    <message>
        <source>Информация о загрузке</source>
        <translation>Upload information</translation>
    </message>
    <message>
        <source>Загрузка</source>
        <translation>Upload</translation>
    </message>
    <message>
        <source>Выход</source>
        <translation>Exit</translation>
    </message>
    <message>
        <source>Вы уверены в остановке загрузки?</source>
        <translation>Are you sure you want to stop the upload?</translation>
    </message>
    <message>
        <source>Ненайдена страница рукводства.</source>
        <translation>The help page was not found.</translation>
    </message>
    <message>
        <source>Ошбка при попытке отобразить все отчеты!</source>
        <translation>Error while showing all reports!</translation>
    </message>
    <message>
        <source>Не удалось открыть файл справки %1: нет программы для его просмотра.</source>
        <translation>Cannot open the help file %1: no program to view it.</translation>
    </message>
</context>
<context>
    <name>qv::wb::TCellView</name>
    <message>
        <source>Печать</source>
        <translation>Print</translation>
    </message>
    <message>
        <source>Не удалось напечатать лист.</source>
        <translation>The sheet could not be printed.</translation>
    </message>
    <message>
        <source>Предварительный просмотр</source>
        <translation>Print Preview</translation>
    </message>
    <message>
        <source>Параметры страницы</source>
        <translation>Page Setup</translation>
    </message>
    <message>
        <source>Не удалось записать файл %1.
%2</source>
        <translation>Could not write the file %1.
%2</translation>
    </message>
    <message>
        <source>Экспорт в текстовый файл</source>
        <translation>Export to Text File</translation>
    </message>
    <message>
        <source>Текстовые файлы (*.txt)</source>
        <translation>Text files (*.txt)</translation>
    </message>
    <message>
        <source>Экспорт в Excel</source>
        <translation>Export to Excel</translation>
    </message>
    <message>
        <source>Файлы Excel (*.xlsx)</source>
        <translation>Excel files (*.xlsx)</translation>
    </message>
</context>
<context>
    <name>u_connect_common</name>
    <message>
        <source>Подсказка</source>
        <translation>Hint</translation>
    </message>
    <message>
        <source>Не удалось подключиться к прибору!</source>
        <translation>Could not connect to the instrument!</translation>
    </message>
    <message>
        <source>Сбой соединения с прибором, проверьте правильность подключения прибора к ПК,</source>
        <translation>The connection to the instrument failed; check that the instrument is connected to the PC properly,</translation>
    </message>
    <message>
        <source>или прибор в статусе соединения!</source>
        <translation>or that the instrument is in the connection state!</translation>
    </message>
    <message>
        <source>Идет обновление ПО прибора. Пожалуйста, доведите его до конца!</source>
        <translation>The instrument&apos;s software is being updated. Please let it finish!</translation>
    </message>
    <message>
        <source>Ошибки в записях о типах протоколов в файле конфигурации.</source>
        <translation>The protocol type entries of the configuration file are wrong.</translation>
    </message>
    <message>
        <source>Проверьте и в случае повреждения файла конфигурации сообщите нам.</source>
        <translation>Please check them, and tell us if the configuration file is damaged.</translation>
    </message>
    <message>
        <source>ПО используется только для 32-хбитных приборов!</source>
        <translation>The software works with 32-bit instruments only!</translation>
    </message>
    <message>
        <source>Свяжитесь с производителем!</source>
        <translation>Please contact the manufacturer!</translation>
    </message>
    <message>
        <source>Прибор:</source>
        <translation>Instrument:</translation>
    </message>
    <message>
        <source>Соединение успешно установлено</source>
        <translation>Connection established successfully</translation>
    </message>
    <message>
        <source>Ошибка</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>Прибор успешно подключен к ПК!</source>
        <translation>The instrument is connected to the PC!</translation>
    </message>
</context>
<context>
    <name>u_upload_areas</name>
    <message>
        <source>Больше %1 записей не помещается</source>
        <translation>No more than %1 records fit</translation>
    </message>
    <message>
        <source>Запись %1 длиннее %2 байт</source>
        <translation>Record %1 is longer than %2 bytes</translation>
    </message>
    <message>
        <source>Часть записи пришла раньше её первой части</source>
        <translation>A part of a record arrived before its first part</translation>
    </message>
</context>
<context>
    <name>u_upload_report</name>
    <message>
        <source>Количество загуженных записей:%1</source>
        <translation>Number of uploaded records:%1</translation>
    </message>
    <message>
        <source>Записи не сохранены (%1): программа не умеет сохранять записи приборов модели %2.</source>
        <translation>Records not stored (%1): the program cannot store records of instrument model %2.</translation>
    </message>
    <message>
        <source>Количество сохраненных записей:0</source>
        <translation>Number of stored records:0</translation>
    </message>
    <message>
        <source>Это %1 записи, которые были загружены!</source>
        <translation>%1 of these records had been uploaded before!</translation>
    </message>
    <message>
        <source>Количество сохраненных записей:%1</source>
        <translation>Number of stored records:%1</translation>
    </message>
</context>
<context>
    <name>u_upload_rules</name>
    <message>
        <source>Д</source>
        <translation>D</translation>
    </message>
    <message>
        <source>Ч</source>
        <translation>H</translation>
    </message>
    <message>
        <source>Минута</source>
        <translation>M</translation>
    </message>
    <message>
        <source>С</source>
        <translation>S</translation>
    </message>
</context>
<context>
    <name>user_boxes</name>
    <message>
        <source>错误</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>Приглашение</source>
        <translation>Prompt</translation>
    </message>
    <message>
        <source>предупреждение</source>
        <translation>Warning</translation>
    </message>
</context>
<context>
    <name>user_store</name>
    <message>
        <source>База данных не открыта</source>
        <translation>The database is not open</translation>
    </message>
    <message>
        <source>非法用户名，用户名不要使用中文字符!</source>
        <translation>Invalid user name: do not use Chinese characters in a user name!</translation>
    </message>
    <message>
        <source>Пароль не верен!</source>
        <translation>The passwords do not match!</translation>
    </message>
    <message>
        <source>Имя пользователя не может быть короче 5 символов.</source>
        <translation>A user name cannot be shorter than 5 characters.</translation>
    </message>
    <message>
        <source>Пароль не может быть пустым!</source>
        <translation>The password cannot be empty!</translation>
    </message>
    <message>
        <source>Неверный пароль!</source>
        <translation>The passwords do not match!</translation>
    </message>
</context>
</TS>
