#pragma once
// The actions of the member record's lower tabs: deleting titles, removals,
// loan titles and history notes, taking a title out of its bank remittance,
// finding the settlement of a receipt and resetting the client-app password.
// Each check runs again inside the write, so a list shown a while ago cannot
// delete a title that was paid meanwhile.

#include "core/base/desfecho.h"
#include "core/base/money.h"
#include "core/database/linhas.h"

#include <QChar>
#include <QDate>
#include <QString>
#include <QUrl>

#include <optional>

namespace velkor {

class TDm;

// A title as the instalments, removals and loans tabs show it.
struct TituloFicha {
    qint64 serie = 0;
    int parcela = 0;
    QString tipo;  // "MENSALIDADE", "TAXA DE ADESÃO", ...
    Money valor, pago, pendente;
    QDate vencimento;
    qint64 remessa = 0, retorno = 0, convenio = 0;
    QString nossoNumero;
    // removals
    qint64 remocao = 0;
    QString removido, enderecoRemocao;
};
// "N" pending (something left to pay), "A" waived (discount equal to the
// value), "P" paid (anything else settled).
QChar StatusTitulo(const Money &valor, const Money &desconto, const Money &pendente);
// The title of a row of the instalments, removals or loans query.
TituloFicha TituloDaLinha(const Linhas &l, int linha);

// The lists of the record, read into plain rows (the query is closed at once).
enum class AbaFicha {
    Mensalidade, Remocao, Equipamento, Historico, Evento, SCPC, HistCobranca, Consulta, RequisicaoConsulta,
    Anexo, NotificacaoApp
};
Linhas LeAbaFicha(TDm &dm, AbaFicha aba, const QVariant &parametro);
// The row to stand on after the instalments load: the first pending ("N")
// one, else the last; -1 for no rows.
int PrimeiraPendente(const Linhas &mensalidades);

// Deleting an instalment: refused, or the question to ask. `aviso` gets the
// notice shown before the question (title in a remittance, slip issued).
// An instalment of a funeral's, a loan's or a renegotiation's series is
// refused pointing to that screen (ConfereParcelaDeServicoNaExclusao), by
// the record before it asks and by the delete in its transaction.
Desfecho ConfereExclusaoMensalidade(const TituloFicha &t, bool podeQualquerDia, const QDate &dtCadAux,
                                    QString *aviso);
Desfecho ExcluiMensalidade(TDm &dm, qint64 membro, const TituloFicha &t, const QString &tela);

Desfecho ConfereCancelamentoRemessa(const TituloFicha &t);
Desfecho CancelaRemessa(TDm &dm, qint64 membro, const TituloFicha &t, const QString &tela);

Desfecho ConfereExclusaoRemocao(const TituloFicha &t, bool permitido);
Desfecho ExcluiRemocao(TDm &dm, qint64 membro, const TituloFicha &t, const QString &tela);

Desfecho ConfereExclusaoEmprestimo(const TituloFicha &t, bool permitido);
Desfecho ExcluiEmprestimo(TDm &dm, qint64 membro, const TituloFicha &t, const QString &tela);

Desfecho ConfereExclusaoHistorico(bool temLinha, bool permitido);
Desfecho ExcluiHistorico(TDm &dm, qint64 codigo, const QString &tela);

// The receipt reprint: refused (no row, title still pending), else the
// question; then the settlement the receipt prints.
Desfecho ConfereReimpressaoRecibo(bool temLinha, const Money &pendente);
std::optional<qint64> BaixaDoTitulo(TDm &dm, qint64 serie, int parcela);

// The client-app password reset: a POST to the client-app service of the
// installation settings (`servicos/appcliente` and its access segment
// `servicos/appclienteacesso`; empty address without either). Done only when
// the service answered 2xx.
QUrl EnderecoZeraSenhaApp(const QString &cpf);
Desfecho ZeraSenhaApp(const QString &cpf);
inline const QString AcessoAppNaoConfigurado =
    QStringLiteral("O acesso ao serviço do aplicativo do cliente não está configurado.");

}  // namespace velkor
