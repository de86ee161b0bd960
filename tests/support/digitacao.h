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

// Typed into the widget as a keyboard would, characters beyond ASCII (an
// accent, "€", "≥") as the text of a key the layout has no name for.
inline void DigitaTexto(QWidget *w, const QString &texto)
{
    for (const QChar k : texto) {
        if (k.unicode() < 128) QTest::keyClick(w, k.toLatin1());
        else QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString(k), Qt::NoModifier);
    }
}

}  // namespace velkor::teste
