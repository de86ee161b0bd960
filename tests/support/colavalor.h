#pragma once
// An amount put into a field as the user pastes it, over what the field
// showed, and the texts the field refuses it with.

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QString>
#include <QTest>

namespace velkor::teste {

// Enters the field, empties it and pastes `texto` with Ctrl+V (an empty one
// brings nothing, leaving the field emptied).
inline void ColaComCtrlV(QLineEdit *campo, const QString &texto)
{
    campo->setFocus(Qt::TabFocusReason);
    campo->selectAll();
    QTest::keyClick(campo, Qt::Key_Delete);
    QApplication::clipboard()->setText(texto);
    QTest::keyClick(campo, Qt::Key_V, Qt::ControlModifier);
}

// A pasted "-300,00" in a field that takes no sign.
inline QString RecusaDeSinal(const QString &texto, const QString &campo)
{
    return QStringLiteral("\"%1\" em \"%2\" não é um valor válido.\nDigite somente números, com a vírgula antes das "
                          "casas decimais.\nEste campo não leva sinal: o valor não pode ser negativo.")
        .arg(texto, campo);
}

// An emptied field that may not be empty.
inline QString RecusaDeVazio(const QString &campo)
{
    return QStringLiteral("Informe o valor em \"%1\": o campo não pode ficar vazio.\nDigite 0,00 para um valor zero.")
        .arg(campo);
}

}  // namespace velkor::teste
