#include "res_strings.h"

#include <QCoreApplication>

#include <algorithm>
#include <array>
#include <iterator>

namespace qv {

namespace {

struct Entry {
    int id;
    const char* text;
};

// Sorted by id. Equal texts under different ids are kept: callers name the id
// the original resource used.
constexpr Entry kStrings[] = {
    {64496, QT_TRANSLATE_NOOP("ResString", "时延")},
    {64497, QT_TRANSLATE_NOOP("ResString", "背靠背")},
    {64526, QT_TRANSLATE_NOOP("ResString", "吞吐量")},
    {64527, QT_TRANSLATE_NOOP("ResString", "丢帧率")},
    {64561, QT_TRANSLATE_NOOP("ResString", "字节")},
    {64564, QT_TRANSLATE_NOOP("ResString", "IP 层")},
    {64565, QT_TRANSLATE_NOOP("ResString", "MAC层")},
    {64566, QT_TRANSLATE_NOOP("ResString", "物理层")},
    {64594, QT_TRANSLATE_NOOP("ResString", "Полный диапазон")},
    {64965, QT_TRANSLATE_NOOP("ResString", "Проскальзывание часов:")},
    {64966, QT_TRANSLATE_NOOP("ResString", "Удаленная ошибка:")},
    {64968, QT_TRANSLATE_NOOP("ResString", "Удаленная ошибка суперкадра:")},
    {64969, QT_TRANSLATE_NOOP("ResString", "Потеря кадров:")},
    {64970, QT_TRANSLATE_NOOP("ResString", "Ошибка CRC MF:")},
    {64971, QT_TRANSLATE_NOOP("ResString", "Потеря CAS MF:")},
    {64992, QT_TRANSLATE_NOOP("ResString", "Средняя скорость:")},
    {64993, QT_TRANSLATE_NOOP("ResString", "Средняя скорость:")},
    {64994, QT_TRANSLATE_NOOP("ResString", "Средняя скорость:")},
    {64995, QT_TRANSLATE_NOOP("ResString", "Средняя скорость:")},
    {64996, QT_TRANSLATE_NOOP("ResString", "Средняя скорость:")},
    {64997, QT_TRANSLATE_NOOP("ResString", "EB:")},
    {64998, QT_TRANSLATE_NOOP("ResString", "BBE:")},
    {65009, QT_TRANSLATE_NOOP("ResString", "Ошибки:")},
    {65010, QT_TRANSLATE_NOOP("ResString", "Ошибки:")},
    {65012, QT_TRANSLATE_NOOP("ResString", "Ошибки:")},
    {65014, QT_TRANSLATE_NOOP("ResString", "Ошибки:")},
    {65016, QT_TRANSLATE_NOOP("ResString", "Ошибки:")},
    {65018, QT_TRANSLATE_NOOP("ResString", "EFS:")},
    {65019, QT_TRANSLATE_NOOP("ResString", "EFS:")},
    {65020, QT_TRANSLATE_NOOP("ResString", "EFS:")},
    {65021, QT_TRANSLATE_NOOP("ResString", "EFS:")},
    {65022, QT_TRANSLATE_NOOP("ResString", "EFS:")},
    {65043, QT_TRANSLATE_NOOP("ResString", "Детали записи [")},
    {65053, QT_TRANSLATE_NOOP("ResString", "Полярность:")},
    {65054, QT_TRANSLATE_NOOP("ResString", "Изменить:")},
    {65074, QT_TRANSLATE_NOOP("ResString", "БИТ:")},
    {65075, QT_TRANSLATE_NOOP("ResString", "КОД")},
    {65076, QT_TRANSLATE_NOOP("ResString", "FAS:")},
    {65077, QT_TRANSLATE_NOOP("ResString", "CRC4：")},
    {65078, QT_TRANSLATE_NOOP("ResString", "E-BIT：")},
    {65088, QT_TRANSLATE_NOOP("ResString", "График событий")},
    {65089, QT_TRANSLATE_NOOP("ResString", "Время начала событий:")},
    {65090, QT_TRANSLATE_NOOP("ResString", "Время окончания событий:")},
    {65091, QT_TRANSLATE_NOOP("ResString", "Данное время")},
    {65092, QT_TRANSLATE_NOOP("ResString", "Метка начала")},
    {65110, QT_TRANSLATE_NOOP("ResString", "Не выбран принтер по умолчанию.")},
    {65116, QT_TRANSLATE_NOOP("ResString", "Количество ошибок:")},
    {65117, QT_TRANSLATE_NOOP("ResString", "Время записи:")},
    {65118, QT_TRANSLATE_NOOP("ResString", "Количество ошибок")},
    {65119, QT_TRANSLATE_NOOP("ResString", "Сигнал аварии")},
    {65124, QT_TRANSLATE_NOOP("ResString", "В данном отчете нет данных об ошибках!")},
    {65125, QT_TRANSLATE_NOOP("ResString", "В данном отчете нет данных об авариях!")},
    {65152, QT_TRANSLATE_NOOP("ResString", "Печать")},
    {65153, QT_TRANSLATE_NOOP("ResString", "Напришивается подсказка")},
    {65183, QT_TRANSLATE_NOOP("ResString", "Вы уверены в %s?")},
};

constexpr bool sortedUnique()
{
    for (std::size_t i = 1; i < std::size(kStrings); ++i)
        if (kStrings[i - 1].id >= kStrings[i].id)
            return false;
    return true;
}
static_assert(sortedUnique(), "kStrings must be sorted by id, each id once");

} // namespace

const char* ResStringSource(int id)
{
    const auto* it = std::lower_bound(std::begin(kStrings), std::end(kStrings), id,
                                      [](const Entry& e, int key) { return e.id < key; });
    return it != std::end(kStrings) && it->id == id ? it->text : nullptr;
}

QString ResString(int id)
{
    const char* source = ResStringSource(id);
    return source ? QCoreApplication::translate("ResString", source) : QString();
}

} // namespace qv
