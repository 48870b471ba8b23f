#pragma once
// The message of a failed system call: "what: the text of errno", and errno
// itself for callers that say it in their own words.
#include <QString>

#include <cerrno>
#include <cstring>

struct SystemFailure {
    QString text;
    int number = 0; // errno; 0 for a failure that is no system call's
};

// errno as it stands now, read before anything else can change it.
inline SystemFailure systemFailure(const QString& what)
{
    const int number = errno;
    return {QStringLiteral("%1: %2").arg(what, QString::fromLocal8Bit(std::strerror(number))), number};
}

inline QString errnoText(const QString& what)
{
    return systemFailure(what).text;
}
