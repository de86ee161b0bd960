#pragma once
// What a rule tells the screen that called it: done (perhaps with a text to
// show), refused with the reason, a question to ask before doing it, or a
// failure. Rules never show boxes themselves: the screen shows the text after
// the rule's transaction has ended, asks the question and calls again.

#include "core/base/mensagem.h"

#include <QString>
#include <QStringList>

namespace velkor {

struct Desfecho {
    enum class Tipo { Feito, Recusado, Pergunta, Erro };

    Tipo tipo = Tipo::Feito;
    QString texto;              // the text to show; empty: nothing to show
    int caixa = MsgInformacao;  // the box it goes in
    QStringList campos;         // refused for empty fields: their captions, the first one gets the focus

    static Desfecho feito(const QString &aviso = {});
    static Desfecho recusado(const QString &motivo, int caixa = MsgInformacao);
    // The captions of the mandatory fields left empty, listed in one text.
    static Desfecho faltam(const QStringList &rotulos);
    static Desfecho confirmar(const QString &pergunta);
    static Desfecho erro(const QString &texto);

    bool ok() const { return tipo == Tipo::Feito; }
    bool recusou() const { return tipo == Tipo::Recusado; }
    bool pedeConfirmacao() const { return tipo == Tipo::Pergunta; }
    bool falhou() const { return tipo == Tipo::Erro; }
};

// The one text of the mandatory check: the lines (captions already bracketed,
// or whole sentences such as a grid's) under the heading, one a line.
QString TextoObrigatorios(const QStringList &linhas);
// "Nome" -> "[Nome]"; a line already bracketed stays as it is.
QString LinhaObrigatorio(const QString &rotulo);

// "Erro ao concluir essa operação": a save that failed and was undone.
inline const QString ErroAoConcluir = QStringLiteral("Erro ao concluir essa operação");
inline const QString ExclusaoEfetuada = QStringLiteral("Exclusão efetuada com sucesso");

}  // namespace velkor
