/*
 * Keeps edits in capitals while the user types, masks password edits and shows the box that lists
 * the empty mandatory fields.
 */
#include "admin/campos.h"

#include "core/base/mensagem.h"

#include <QLineEdit>

namespace velkor {

void ForcaMaiusculas(QLineEdit *edit)
{
    // textEdited comes only from the user's typing, so the setText below does not call this lambda
    // again, and text set by the program is not converted.
    QObject::connect(edit, &QLineEdit::textEdited, edit, [edit](const QString &texto) {
        const QString maiusculo = texto.toUpper();
        if (maiusculo == texto) return;
        // setText moves the cursor to the end, so its place is taken first.
        const int cursor = edit->cursorPosition();
        edit->setText(maiusculo);
        edit->setCursorPosition(cursor);
    });
}

void ConfiguraEditSenha(QLineEdit *edit)
{
    ForcaMaiusculas(edit);
    edit->setEchoMode(QLineEdit::Password);
    edit->setStyleSheet(QStringLiteral("lineedit-password-character: 8226"));  // "•"
}

bool AvisaObrigatorios(const QStringList &faltando)
{
    if (faltando.isEmpty()) return false;
    QStringList linhas;
    for (const QString &c : faltando) linhas << QStringLiteral("[") + c + QStringLiteral("]");
    Mensagem(QStringLiteral("Este registro não pode ser gravado.\rOs seguintes campos devem conter dados:\r \r") +
                 linhas.join(u'\r') +
                 QStringLiteral(".\r \rPreencha os campos corretamente e click \rno botão gravar para encerrar este "
                                "processo."),
             MsgInformacao);
    return true;
}

}  // namespace velkor
