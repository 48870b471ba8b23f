#pragma once
// The handheld's registry, kept in an INI file beside the program
// ("Registry.ini"): one section per key, named by its root and path
// ("[HKEY_LOCAL_MACHINE\System\CurrentControlSet\Control\Power\Timeouts]"),
// one line per value with its type before the data:
//   Name=DWORD:600         decimal, 0 to 4294967295
//   Name=SZ:text           backslash escapes: \\ \0 \n \r \t \xHH \uXXXX
//   Name=MULTI_SZ:a\0b     strings parted by \0; read as a text, the first one
//   Name=BINARY:0a1b       hex, two digits a byte
// A key exists when its section does; nothing but DeleteSubKey removes one and
// nothing creates one (a key the shipped file lacks cannot be opened). Every
// call reads the file again and every write saves it at once, so that two key
// objects never disagree. Value names match without regard to case.
#include <QByteArray>
#include <QString>

#include <cstdint>
#include <optional>

namespace qv {

enum class RegistryRoot { ClassesRoot, CurrentUser, LocalMachine, Users };

// Status codes of the registry calls (0 success), as the platform's.
inline constexpr long kRegSuccess = 0;
inline constexpr long kRegNotFound = 2;      // no such key or value
inline constexpr long kRegInvalidHandle = 6; // no key is open
inline constexpr long kRegInvalidData = 13;  // the value is of another type or unreadable
inline constexpr long kRegWriteFault = 29;   // the file could not be saved
inline constexpr long kRegInvalidParam = 87; // a name the file cannot carry
inline constexpr long kRegMoreData = 234;    // the buffer is too small

// Name of the registry file beside the program.
inline constexpr const char* kRegistryFileName = "Registry.ini";
QString registryFilePath();

// "HKEY_LOCAL_MACHINE", "HKEY_CURRENT_USER" ...
QString registryRootName(RegistryRoot root);
// Section of a key: the root's name, a backslash, the path without the
// backslashes at either end.
QString registrySection(RegistryRoot root, const QString& path);

// One stored value as the file holds it, decoded.
struct RegistryValue {
    enum class Type { Dword, String, MultiString, Binary };
    Type type = Type::Dword;
    std::uint32_t dword = 0;
    QString text;     // String, MultiString (strings parted by NULs)
    QByteArray bytes; // Binary
};
// The data of a value line (after "Name="); nullopt for one that is no
// value of the four types.
std::optional<RegistryValue> parseRegistryValue(const QString& data);
QString formatRegistryValue(const RegistryValue& value);

} // namespace qv

inline constexpr qv::RegistryRoot HKEY_CLASSES_ROOT = qv::RegistryRoot::ClassesRoot;
inline constexpr qv::RegistryRoot HKEY_CURRENT_USER = qv::RegistryRoot::CurrentUser;
inline constexpr qv::RegistryRoot HKEY_LOCAL_MACHINE = qv::RegistryRoot::LocalMachine;
inline constexpr qv::RegistryRoot HKEY_USERS = qv::RegistryRoot::Users;

// One open registry key. UI thread only.
class CRegistryKey {
  public:
    CRegistryKey() = default;
    virtual ~CRegistryKey() { Close(); }
    CRegistryKey(const CRegistryKey&) = delete;
    CRegistryKey& operator=(const CRegistryKey&) = delete;

    // Closes any open key, then opens root\path; never creates it. 0 on success.
    long Open(qv::RegistryRoot root, const QString& path);
    // Does nothing when no key is open.
    void Close() { section_.reset(); }
    bool IsOpen() const { return section_.has_value(); }

    // The value read, or def when the read fails (no key, no value, another type).
    std::uint32_t QueryDword(const QString& name, std::uint32_t def) const;
    long SetDword(const QString& name, std::uint32_t value);
    // The value as stored, its type with it; the status of the read.
    long QueryValue(const QString& name, qv::RegistryValue* value) const { return query(name, value); }
    // A text or the first string of a multi-string; def when the read fails.
    QString QueryString(const QString& name, const QString& def) const;
    long SetString(const QString& name, const QString& text);
    long SetBinary(const QString& name, const std::uint8_t* bytes, std::uint32_t size);
    // Copies the value into buffer (at most size bytes) and sets *read to its
    // length; false when it fails or the value is longer than size.
    bool QueryBinary(const QString& name, std::uint8_t* buffer, std::uint32_t size,
                     std::uint32_t* read = nullptr) const;
    long DeleteValue(const QString& name);
    // Deletes root\path with every key below it.
    long DeleteSubKey(qv::RegistryRoot root, const QString& path);
    // Keys directly below the open key, and its values.
    long GetSubKeyCount(std::uint32_t* count) const;
    long GetValueCount(std::uint32_t* count) const;

  private:
    long query(const QString& name, qv::RegistryValue* value) const;
    long write(const QString& name, const qv::RegistryValue& value);

    std::optional<QString> section_;
};
