#pragma once
// The message of a failed system call: "what: the text of errno".
#include <QString>

#include <cerrno>
#include <cstring>

inline QString errnoText(const QString& what)
{
    return QStringLiteral("%1: %2").arg(what, QString::fromLocal8Bit(std::strerror(errno)));
}
