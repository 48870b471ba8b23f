#pragma once
// The detail windows' labels, each found by its object name.
#include <QLabel>
#include <QString>

inline QLabel* MakeNamedLabel(QWidget* parent, const QString& name)
{
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    return label;
}

inline QLabel* MakeNamedLabel(QWidget* parent, const char* name)
{
    return MakeNamedLabel(parent, QString::fromLatin1(name));
}

// For stored values, which must never be taken as rich text.
inline QLabel* MakePlainLabel(QWidget* parent, const QString& name)
{
    QLabel* label = MakeNamedLabel(parent, name);
    label->setTextFormat(Qt::PlainText);
    return label;
}
