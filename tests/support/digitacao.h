#pragma once
// Keys as the keyboard sends them: each to whatever holds the focus at that
// moment, so the key that opens a grid cell sends the ones after it into the
// cell's editor.

#include <QApplication>
#include <QString>
#include <QTest>

namespace velkor::teste {

inline void DigitaNoFoco(const QString &texto)
{
    for (const QChar k : texto) QTest::keyClick(QApplication::focusWidget(), k.toLatin1());
}

}  // namespace velkor::teste
