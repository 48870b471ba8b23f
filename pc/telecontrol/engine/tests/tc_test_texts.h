#pragma once
// The engine's GBK texts seen as Unicode, so that expectations are written as
// the texts themselves.
#include "gbk.h"

#include <QByteArray>
#include <QString>

#include <string_view>

inline QString unicodeOf(std::string_view gbk)
{
    return qv::fromGbk(QByteArray(gbk.data(), static_cast<qsizetype>(gbk.size())));
}

inline const QString kCorrect = QStringLiteral("结果：报文正确");
inline const QString kError = QStringLiteral("结果：报文错误");
inline const QString kInvalid = QStringLiteral("结果：报文无效");
inline const QString kShortAck = QStringLiteral("连接短帧");
