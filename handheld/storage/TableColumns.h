#pragma once
// Column descriptions of the tables whose rows are plain structures: one list per
// structure, in the table's column order, from which the generic insert, select
// and comparison work. Internal to the storage library.
#include <cstddef>
#include <cstdint>
#include <span>
#include <stdexcept>

enum class ColType : std::uint8_t {
    U8, // written as a decimal
    U16,
    I16,     // signed, keeps its sign
    I32,     // a 32-bit field written as a signed 32-bit number
    U32,     // written unsigned
    F32,     // single precision, stored as a real
    U64Text, // 64-bit counter, stored as decimal text
    U64List, // comma list of 64-bit values in one text column
    F32List, // comma list of "%.9f" values
    U16List, // comma list of 16-bit values
};

enum class CompareRule : std::uint8_t {
    Yes,
    No,
    UnlessBoardVariant2, // compared unless the board variant word is 2
};

struct ColumnDesc {
    const char* name; // column name; for a scalar type with count > 1, the prefix of name0..name(count-1)
    ColType type;
    std::uint16_t offset; // of the field in its structure
    std::uint16_t size;   // of the field in bytes
    std::uint8_t count;   // columns (scalar types) or list entries (list types)
    CompareRule compare;
};

struct TableDesc {
    const char* name;
    std::span<const ColumnDesc> columns;
    const char* key;      // "IsSet", "MainCHI" or nullptr
    std::size_t keyIndex; // the key's place among the columns (after NAME)
    std::size_t rowSize;
};

constexpr std::size_t colTypeSize(ColType t)
{
    switch (t) {
    case ColType::U8:
        return 1;
    case ColType::U16:
    case ColType::I16:
    case ColType::U16List:
        return 2;
    case ColType::I32:
    case ColType::U32:
    case ColType::F32:
    case ColType::F32List:
        return 4;
    case ColType::U64Text:
    case ColType::U64List:
        return 8;
    }
    return 0;
}

constexpr bool isList(ColType t)
{
    return t == ColType::U64List || t == ColType::F32List || t == ColType::U16List;
}

// Built at compile time; a field whose size does not fit its type stops the build.
constexpr ColumnDesc makeColumn(const char* name, ColType type, std::size_t offset, std::size_t size,
                                std::size_t count = 1, CompareRule compare = CompareRule::Yes)
{
    if (size != colTypeSize(type) * count)
        throw std::logic_error("column type does not fit its field");
    return ColumnDesc{name,
                      type,
                      static_cast<std::uint16_t>(offset),
                      static_cast<std::uint16_t>(size),
                      static_cast<std::uint8_t>(count),
                      compare};
}

// One column per field of a structure.
#define QV_COLUMN(Row, field, type, ...)                                                                     \
    makeColumn(#field, ColType::type, offsetof(Row, field), sizeof(Row::field) __VA_OPT__(, ) __VA_ARGS__)
// An array field kept in columns field0..fieldN-1, or in one list column.
#define QV_ARRAY_COLUMN(Row, field, type, ...)                                                               \
    makeColumn(#field, ColType::type, offsetof(Row, field), sizeof(Row::field),                              \
               sizeof(Row::field) / colTypeSize(ColType::type) __VA_OPT__(, ) __VA_ARGS__)
