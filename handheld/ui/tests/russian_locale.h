#pragma once
// A test's stretch under a Russian locale (decimal comma, for C and for Qt),
// built into a temporary folder when the system has none installed. The
// previous locales come back when it ends.
#include <QLocale>
#include <QProcess>
#include <QTemporaryDir>

#include <clocale>
#include <cstring>
#include <string>

class RussianLocale {
  public:
    RussianLocale() : oldC_(std::setlocale(LC_ALL, nullptr))
    {
        if (!std::setlocale(LC_ALL, "ru_RU.UTF-8") && dir_.isValid()) {
            QProcess::execute(QStringLiteral("localedef"),
                              {QStringLiteral("-i"), QStringLiteral("ru_RU"), QStringLiteral("-f"),
                               QStringLiteral("UTF-8"), dir_.filePath(QStringLiteral("ru_RU.UTF-8"))});
            qputenv("LOCPATH", dir_.path().toLocal8Bit());
            std::setlocale(LC_ALL, "ru_RU.UTF-8");
        }
        QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    }
    ~RussianLocale()
    {
        std::setlocale(LC_ALL, oldC_.c_str());
        qunsetenv("LOCPATH");
        QLocale::setDefault(oldQt_);
    }
    RussianLocale(const RussianLocale&) = delete;
    RussianLocale& operator=(const RussianLocale&) = delete;

    // The C library writes a decimal comma now.
    static bool Active() { return std::strcmp(std::localeconv()->decimal_point, ",") == 0; }

  private:
    std::string oldC_;
    QLocale oldQt_;
    QTemporaryDir dir_;
};
