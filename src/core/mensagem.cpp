/*
 * Shows message and question boxes over the active window and waits for the answer. While a
 * capture function is set, both functions hand it the text and use its answer, with no box shown;
 * setting an empty one brings the boxes back.
 */
#include "core/mensagem.h"

#include "core/sessao.h"

#include <QApplication>
#include <QMessageBox>

namespace velkor {

namespace {
CapturaMensagem g_captura;
}

void DefineCapturaMensagem(CapturaMensagem captura) { g_captura = std::move(captura); }

int Mensagem(const QString &texto, int tipo)
{
    // This also keeps tipo within the two tables below, which it indexes, so their order must
    // follow the values of the types.
    if (tipo != MsgInformacao && tipo != MsgAlerta && tipo != MsgErro) return 0;
    if (g_captura) return g_captura(texto, tipo);
    static const QString titulos[] = {QString(), QStringLiteral("Informação"), QStringLiteral("Alerta"),
                                      QStringLiteral("Erro")};
    static const QMessageBox::Icon icones[] = {QMessageBox::NoIcon, QMessageBox::Information, QMessageBox::Warning,
                                               QMessageBox::Critical};
    QMessageBox box(icones[tipo], titulos[tipo], texto, QMessageBox::Ok, QApplication::activeWindow());
    return box.exec();
}

bool Pergunta(const QString &texto, const QString &titulo)
{
    if (g_captura) return g_captura(texto, MsgPergunta) == QMessageBox::Yes;
    QMessageBox box(QMessageBox::Question, titulo.isEmpty() ? constantes::TituloConfirmacao : titulo, texto,
                    QMessageBox::Yes | QMessageBox::No, QApplication::activeWindow());
    // Enter answers No, so going ahead takes a deliberate Yes.
    box.setDefaultButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}

}  // namespace velkor
