#pragma once
// A text translated where it is used rather than where it is defined, for
// constants that exist before the translation is loaded:
//   const qv::TrText kHint{"Ctx", QT_TRANSLATE_NOOP("Ctx", "Подсказка")};
#include <QCoreApplication>
#include <QString>

namespace qv {

struct TrText {
    const char* context;
    const char* source;

    QString text() const { return QCoreApplication::translate(context, source); }
    operator QString() const { return text(); }
};

} // namespace qv
