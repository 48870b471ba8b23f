/*
 * Maps numeric ids to translatable texts through a constexpr table kept in ascending id order. A
 * compile-time check enforces that order, so lookups can use binary search. ResStringSource
 * returns the built-in text for an id. ResString passes that text to QCoreApplication::translate
 * under the same "ResString" context that QT_TRANSLATE_NOOP marks in the table. Translation tools
 * therefore extract exactly the texts the lookup later translates.
 */
#include "res_strings.h"

#include <QCoreApplication>

#include <algorithm>
#include <array>
#include <iterator>

namespace qv {

namespace {

// One table row: its id and its untranslated text, both fixed at compile time.
struct Entry {
    // Key of the binary search; the ids must rise strictly through the table.
    int id;
    // Source text as written in the table; also the key translate looks up, so editing it loses an
    // existing translation.
    const char* text;
};

// Sorted by id. Equal texts under different ids are kept: callers name the id
// the original resource used.
constexpr Entry kStrings[] = {
    {64392, QT_TRANSLATE_NOOP("ResString", "提示：用户自定义模板需要用户输入对应模板坐标点，程序根据输入坐标点自动生成模板图形。输入格式：x1,y1;x2,y2;...;xn,yn。")},
    {64393, QT_TRANSLATE_NOOP("ResString", "提示：不同测试点之间用','分开。区间：")},
    {64488, QT_TRANSLATE_NOOP("ResString", "成功")},
    {64489, QT_TRANSLATE_NOOP("ResString", "失败")},
    {64490, QT_TRANSLATE_NOOP("ResString", "FEC误码：")},
    {64496, QT_TRANSLATE_NOOP("ResString", "时延")},
    {64497, QT_TRANSLATE_NOOP("ResString", "背靠背")},
    {64498, QT_TRANSLATE_NOOP("ResString", "75 Ohm")},
    {64499, QT_TRANSLATE_NOOP("ResString", "120 Ohm")},
    {64500, QT_TRANSLATE_NOOP("ResString", "Количество ошибок/Скорость")},
    {64526, QT_TRANSLATE_NOOP("ResString", "吞吐量")},
    {64527, QT_TRANSLATE_NOOP("ResString", "丢帧率")},
    {64546, QT_TRANSLATE_NOOP("ResString", "字节丢帧率图")},
    {64547, QT_TRANSLATE_NOOP("ResString", "帧速率")},
    {64561, QT_TRANSLATE_NOOP("ResString", "字节")},
    {64564, QT_TRANSLATE_NOOP("ResString", "IP 层")},
    {64565, QT_TRANSLATE_NOOP("ResString", "MAC层")},
    {64566, QT_TRANSLATE_NOOP("ResString", "物理层")},
    {64594, QT_TRANSLATE_NOOP("ResString", "Полный диапазон")},
    {64826, QT_TRANSLATE_NOOP("ResString", "Внутренняя")},
    {64827, QT_TRANSLATE_NOOP("ResString", "FAST")},
    {64828, QT_TRANSLATE_NOOP("ResString", "Все")},
    {64829, QT_TRANSLATE_NOOP("ResString", "Лучшее")},
    {64830, QT_TRANSLATE_NOOP("ResString", "Номер тона")},
    {64855, QT_TRANSLATE_NOOP("ResString", "CRC:")},
    {64858, QT_TRANSLATE_NOOP("ResString", "HEC:")},
    {64859, QT_TRANSLATE_NOOP("ResString", "OCD:")},
    {64865, QT_TRANSLATE_NOOP("ResString", "Вверх")},
    {64866, QT_TRANSLATE_NOOP("ResString", "Вниз")},
    {64881, QT_TRANSLATE_NOOP("ResString", "Джиттер от пика до пика:")},
    {64882, QT_TRANSLATE_NOOP("ResString", "Время всплесков:")},
    {64884, QT_TRANSLATE_NOOP("ResString", "Секунды без событий:")},
    {64900, QT_TRANSLATE_NOOP("ResString", "线路接口(主)：")},
    {64901, QT_TRANSLATE_NOOP("ResString", "线路接口(从)：")},
    {64902, QT_TRANSLATE_NOOP("ResString", "线路编码(主)：")},
    {64903, QT_TRANSLATE_NOOP("ResString", "线路编码(从)：")},
    {64904, QT_TRANSLATE_NOOP("ResString", "Цикловая структура E1 (M):")},
    {64905, QT_TRANSLATE_NOOP("ResString", "Цикловая структура E1 (S):")},
    {64906, QT_TRANSLATE_NOOP("ResString", "Интерфейс:")},
    {64908, QT_TRANSLATE_NOOP("ResString", "Линейное кодирование:")},
    {64909, QT_TRANSLATE_NOOP("ResString", "Фрейминг E1")},
    {64910, QT_TRANSLATE_NOOP("ResString", "Пустой шаблон (ведущий)")},
    {64911, QT_TRANSLATE_NOOP("ResString", "Пустой шаблон (ведомый)")},
    {64913, QT_TRANSLATE_NOOP("ResString", "Скорость линии ДАТАКОМа:")},
    {64914, QT_TRANSLATE_NOOP("ResString", "G.703 CO линейная скорость приемника:")},
    {64915, QT_TRANSLATE_NOOP("ResString", "Режим мониторинга:")},
    {64916, QT_TRANSLATE_NOOP("ResString", "Порог всплесков:")},
    {64919, QT_TRANSLATE_NOOP("ResString", "Таймслот передатчика:")},
    {64921, QT_TRANSLATE_NOOP("ResString", "Таймслот приемника:")},
    {64928, QT_TRANSLATE_NOOP("ResString", "Тактовая частота передатчика ДАТАКОМа:")},
    {64929, QT_TRANSLATE_NOOP("ResString", "G.703 CO синхронизация приемника:")},
    {64932, QT_TRANSLATE_NOOP("ResString", "Фронт синхроимпульса передатчика ДАТАКОМа:")},
    {64933, QT_TRANSLATE_NOOP("ResString", "Тактовая частота приемника:")},
    {64935, QT_TRANSLATE_NOOP("ResString", "Фронт синхроимпульса приемника:")},
    {64937, QT_TRANSLATE_NOOP("ResString", "Длина блока:")},
    {64938, QT_TRANSLATE_NOOP("ResString", "Длина блока Е1:")},
    {64939, QT_TRANSLATE_NOOP("ResString", "G.703 CO длина блока:")},
    {64941, QT_TRANSLATE_NOOP("ResString", "G.703 CO октет синхронизации:")},
    {64944, QT_TRANSLATE_NOOP("ResString", "Сдвиг частоты приемника:")},
    {64946, QT_TRANSLATE_NOOP("ResString", "Уровень сигнала приемника:")},
    {64947, QT_TRANSLATE_NOOP("ResString", "Суммарное количество записей о событиях:")},
    {64948, QT_TRANSLATE_NOOP("ResString", "空闲时隙编码：")},
    {64950, QT_TRANSLATE_NOOP("ResString", "DTE/DCE:")},
    {64960, QT_TRANSLATE_NOOP("ResString", "Сбой синхронизации:")},
    {64961, QT_TRANSLATE_NOOP("ResString", "AIS：")},
    {64963, QT_TRANSLATE_NOOP("ResString", "Потеря последовательности:")},
    {64965, QT_TRANSLATE_NOOP("ResString", "Проскальзывание часов:")},
    {64966, QT_TRANSLATE_NOOP("ResString", "Удаленная ошибка:")},
    {64968, QT_TRANSLATE_NOOP("ResString", "Удаленная ошибка суперкадра:")},
    {64969, QT_TRANSLATE_NOOP("ResString", "Потеря кадров:")},
    {64970, QT_TRANSLATE_NOOP("ResString", "Ошибка CRC MF:")},
    {64971, QT_TRANSLATE_NOOP("ResString", "Потеря CAS MF:")},
    {64972, QT_TRANSLATE_NOOP("ResString", "Потеря октета времени:")},
    {64974, QT_TRANSLATE_NOOP("ResString", "Скорость линии на приеме:")},
    {64978, QT_TRANSLATE_NOOP("ResString", "ES%:")},
    {64979, QT_TRANSLATE_NOOP("ResString", "SES%:")},
    {64980, QT_TRANSLATE_NOOP("ResString", "UAS%:")},
    {64981, QT_TRANSLATE_NOOP("ResString", "DM%:")},
    {64991, QT_TRANSLATE_NOOP("ResString", "Потеря сигнала:")},
    {64992, QT_TRANSLATE_NOOP("ResString", "Средняя скорость:")},
    {64993, QT_TRANSLATE_NOOP("ResString", "Средняя скорость:")},
    {64994, QT_TRANSLATE_NOOP("ResString", "Средняя скорость:")},
    {64995, QT_TRANSLATE_NOOP("ResString", "Средняя скорость:")},
    {64996, QT_TRANSLATE_NOOP("ResString", "Средняя скорость:")},
    {64997, QT_TRANSLATE_NOOP("ResString", "EB:")},
    {64998, QT_TRANSLATE_NOOP("ResString", "BBE:")},
    {64999, QT_TRANSLATE_NOOP("ResString", "Блок:")},
    {65000, QT_TRANSLATE_NOOP("ResString", "EBR: ")},
    {65001, QT_TRANSLATE_NOOP("ResString", "ES:")},
    {65002, QT_TRANSLATE_NOOP("ResString", "SES:")},
    {65003, QT_TRANSLATE_NOOP("ResString", "DM:")},
    {65004, QT_TRANSLATE_NOOP("ResString", "UAS:")},
    {65008, QT_TRANSLATE_NOOP("ResString", "Разрешение:")},
    {65009, QT_TRANSLATE_NOOP("ResString", "Ошибки:")},
    {65010, QT_TRANSLATE_NOOP("ResString", "Ошибки:")},
    {65011, QT_TRANSLATE_NOOP("ResString", "Ошибки FAS:")},
    {65012, QT_TRANSLATE_NOOP("ResString", "Ошибки:")},
    {65013, QT_TRANSLATE_NOOP("ResString", "Ошибка КОДа:")},
    {65014, QT_TRANSLATE_NOOP("ResString", "Ошибки:")},
    {65015, QT_TRANSLATE_NOOP("ResString", "Ошибка CRC4")},
    {65016, QT_TRANSLATE_NOOP("ResString", "Ошибки:")},
    {65017, QT_TRANSLATE_NOOP("ResString", "Ошибки E-BIT:")},
    {65018, QT_TRANSLATE_NOOP("ResString", "EFS:")},
    {65019, QT_TRANSLATE_NOOP("ResString", "EFS:")},
    {65020, QT_TRANSLATE_NOOP("ResString", "EFS:")},
    {65021, QT_TRANSLATE_NOOP("ResString", "EFS:")},
    {65022, QT_TRANSLATE_NOOP("ResString", "EFS:")},
    {65023, QT_TRANSLATE_NOOP("ResString", "EFS%:")},
    {65024, QT_TRANSLATE_NOOP("ResString", "Выбор таймслота:")},
    {65027, QT_TRANSLATE_NOOP("ResString", "Номер таймслота:")},
    {65030, QT_TRANSLATE_NOOP("ResString", "Общее количество данных в Е1:")},
    {65031, QT_TRANSLATE_NOOP("ResString", "Всего данных:")},
    {65033, QT_TRANSLATE_NOOP("ResString", "Синхронизация передатчика:")},
    {65034, QT_TRANSLATE_NOOP("ResString", "Синхронизация передатчика Е1:")},
    {65037, QT_TRANSLATE_NOOP("ResString", "Тип ошибок:")},
    {65038, QT_TRANSLATE_NOOP("ResString", "Режим ошибок:")},
    {65039, QT_TRANSLATE_NOOP("ResString", "Скорость ошибок:")},
    {65041, QT_TRANSLATE_NOOP("ResString", "канал А:")},
    {65042, QT_TRANSLATE_NOOP("ResString", "канал В:")},
    {65043, QT_TRANSLATE_NOOP("ResString", "Детали записи [")},
    {65044, QT_TRANSLATE_NOOP("ResString", "Функция:")},
    {65045, QT_TRANSLATE_NOOP("ResString", "Интерфейс:")},
    {65047, QT_TRANSLATE_NOOP("ResString", "Линейное кодирование:")},
    {65049, QT_TRANSLATE_NOOP("ResString", "Линейное кодирование Е1:")},
    {65051, QT_TRANSLATE_NOOP("ResString", "Тип кадра Е1:")},
    {65052, QT_TRANSLATE_NOOP("ResString", "Последовательность:")},
    {65053, QT_TRANSLATE_NOOP("ResString", "Полярность:")},
    {65054, QT_TRANSLATE_NOOP("ResString", "Изменить:")},
    {65055, QT_TRANSLATE_NOOP("ResString", "Стандартная ПСП:")},
    {65056, QT_TRANSLATE_NOOP("ResString", "Время начала:")},
    {65057, QT_TRANSLATE_NOOP("ResString", "Время окончания:")},
    {65058, QT_TRANSLATE_NOOP("ResString", "Продолжительность:")},
    {65074, QT_TRANSLATE_NOOP("ResString", "БИТ:")},
    {65075, QT_TRANSLATE_NOOP("ResString", "КОД")},
    {65076, QT_TRANSLATE_NOOP("ResString", "FAS:")},
    {65077, QT_TRANSLATE_NOOP("ResString", "CRC4：")},
    {65078, QT_TRANSLATE_NOOP("ResString", "E-BIT：")},
    {65086, QT_TRANSLATE_NOOP("ResString", "Журнал событий:")},
    {65088, QT_TRANSLATE_NOOP("ResString", "График событий")},
    {65089, QT_TRANSLATE_NOOP("ResString", "Время начала событий:")},
    {65090, QT_TRANSLATE_NOOP("ResString", "Время окончания событий:")},
    {65091, QT_TRANSLATE_NOOP("ResString", "Данное время")},
    {65092, QT_TRANSLATE_NOOP("ResString", "Метка начала")},
    {65094, QT_TRANSLATE_NOOP("ResString", "Ссылка:")},
    {65097, QT_TRANSLATE_NOOP("ResString", "Фильтр (18-100 кГц):")},
    {65102, QT_TRANSLATE_NOOP("ResString", "Название отчета:")},
    {65105, QT_TRANSLATE_NOOP("ResString", "БИТ")},
    {65110, QT_TRANSLATE_NOOP("ResString", "Не выбран принтер по умолчанию.")},
    {65111, QT_TRANSLATE_NOOP("ResString", "Наиболее подходящее")},
    {65113, QT_TRANSLATE_NOOP("ResString", "Увеличить")},
    {65114, QT_TRANSLATE_NOOP("ResString", "Уменьшить")},
    {65115, QT_TRANSLATE_NOOP("ResString", "Множественный")},
    {65116, QT_TRANSLATE_NOOP("ResString", "Количество ошибок:")},
    {65117, QT_TRANSLATE_NOOP("ResString", "Время записи:")},
    {65118, QT_TRANSLATE_NOOP("ResString", "Количество ошибок")},
    {65119, QT_TRANSLATE_NOOP("ResString", "Сигнал аварии")},
    {65123, QT_TRANSLATE_NOOP("ResString", "Mux & Demux")},
    {65124, QT_TRANSLATE_NOOP("ResString", "В данном отчете нет данных об ошибках!")},
    {65125, QT_TRANSLATE_NOOP("ResString", "В данном отчете нет данных об авариях!")},
    {65149, QT_TRANSLATE_NOOP("ResString", "Преобразователь протоколов")},
    {65152, QT_TRANSLATE_NOOP("ResString", "Печать")},
    {65153, QT_TRANSLATE_NOOP("ResString", "Напришивается подсказка")},
    {65166, QT_TRANSLATE_NOOP("ResString", "Нет")},
    {65183, QT_TRANSLATE_NOOP("ResString", "Вы уверены в %s?")},
};

// Checks every adjacent pair. Using >= makes a repeated id fail as well as an id out of order,
// because lower_bound could otherwise return the wrong one of two equal ids.
constexpr bool sortedUnique()
{
    for (std::size_t i = 1; i < std::size(kStrings); ++i)
        if (kStrings[i - 1].id >= kStrings[i].id)
            return false;
    return true;
}
// Breaks the build if a new row is placed out of order or reuses an id, rather than letting
// lookups silently miss.
static_assert(sortedUnique(), "kStrings must be sorted by id, each id once");

} // namespace

// Binary search over the sorted table; costs about log2 of the row count comparisons.
const char* ResStringSource(int id)
{
    // lower_bound stops at the first row whose id is not below the key. That row is either the
    // match or the next larger id.
    const auto* it = std::lower_bound(std::begin(kStrings), std::end(kStrings), id,
                                      [](const Entry& e, int key) { return e.id < key; });
    // An id missing from the table, or larger than every id, gives nullptr rather than a
    // neighbouring text.
    return it != std::end(kStrings) && it->id == id ? it->text : nullptr;
}

// An unknown id gives an empty QString rather than a null-pointer text. Callers cannot tell an
// unknown id apart from a row whose text is empty.
QString ResString(int id)
{
    const char* source = ResStringSource(id);
    // When no translation is loaded for the text, translate returns the source text itself, so the
    // built-in wording shows.
    return source ? QCoreApplication::translate("ResString", source) : QString();
}

} // namespace qv
