#pragma once
// The members a partner export is made for: the list the user builds on the
// export screen, one row per member, kept in the order of the member code,
// and the member's open monthly fees and dependants the files carry.

#include "core/base/desfecho.h"
#include "core/base/money.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QVariantList>

#include <functional>

namespace velkor {

class TDm;

struct AssociadoExportacao {
    qint64 codigo = 0;    // the member code ("Matricula")
    qint64 contrato = 0;  // the contract number
    QString nome, cpf, endereco, numero, bairro, cidade, uf, cep, fone, celular, rg;
    QDate nascimento;
    bool masculino = true;
    qint64 plano = 0;
    Taxa taxa;  // the plan's share of the minimum wage, in percent
};

// The member of a contract as the exports take him: nature 1, not deleted,
// with his city, district and plan. Refused with the reason when there is
// none such.
Desfecho AssociadoParaExportacao(TDm &dm, qint64 contrato, AssociadoExportacao &associado);

// Every member "Todos" adds: nature 1, situation above 0 (blocked ones too,
// cancelled ones not), not deleted, with city, district and plan; by code.
QList<AssociadoExportacao> TodosAssociadosParaExportacao(TDm &dm);

// The list of the export screen, by member code.
class ListaExportacao {
public:
    const QList<AssociadoExportacao> &linhas() const { return m_linhas; }
    bool temContrato(qint64 contrato) const;
    // Refused with "Esse associado ja esta em sua lista." for a contract listed.
    Desfecho inclui(const AssociadoExportacao &a);
    void remove(qsizetype linha);
    void limpa() { m_linhas.clear(); }
    qsizetype tamanho() const { return m_linhas.size(); }

private:
    QList<AssociadoExportacao> m_linhas;
};

// Members a statement reads rows of at a time: the pharmacy's dependants
// always, the open fees when the list's codes lie far apart.
inline constexpr qsizetype AssociadosPorConsulta = 500;

inline const QString AssociadoJaListado = QStringLiteral("Esse associado ja esta em sua lista.");
inline const QString ListaExportacaoVazia = QStringLiteral(
    "Para gerar o arquivo de exportação é necessário ter selecionado pelo menos 1 associado.");

// The open monthly fees of the listed members (receivable, nature 1, pending,
// not grouped) read in one pass, member by member in the list's order, each
// member's by due date (fees due the same day in any order): `titulo` gets
// the list row and the due date. The list must be in the order of the member
// code, as ListaExportacao and TodosAssociadosParaExportacao keep it: the
// rows read are matched to it by a binary search.
void PercorreMensalidadesAbertas(TDm &dm, const QList<AssociadoExportacao> &lista,
                                 const std::function<void(const AssociadoExportacao &, const QDate &)> &titulo);
// The statements that pass reads: one for a list whose codes lie close
// together, else one per block of AssociadosPorConsulta members. Each reads
// the fees of list rows [inicio, fim) in no order: member code and due date.
struct ConsultaMensalidades {
    qsizetype inicio = 0, fim = 0;
    QString sql;
    QVariantList valores;
};
QList<ConsultaMensalidades> ConsultasMensalidadesAbertas(const QList<AssociadoExportacao> &lista);

// "Exportação concluída com êxito." and the count of members, with the count
// of characters written as "?" when there were any.
QString TextoExportacaoConcluida(qsizetype associados, qint64 substituidos);

}  // namespace velkor
