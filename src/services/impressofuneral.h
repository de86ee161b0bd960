#pragma once
// The funeral printouts: the service contract (the authorization the funeral
// home works by) and one promissory note per title of the funeral's series.
// Built without widgets; TFrmImpFuneral previews them.

#include "core/report/layout.h"
#include "services/funerais.h"
#include "services/funerarias.h"

#include <QDate>

#include <memory>
#include <optional>

namespace velkor {

class TDm;

// The member (holder) as the printouts show him.
struct MembroImpresso {
    qint64 contrato = 0;
    QString nome, endereco, numero, cidade, uf, cpf, rg, fone;
};

struct ImpressoFuneral {
    DadosFuneral funeral;
    DadosFuneraria funeraria;
    MembroImpresso membro;
    // The logged company's legal name, city and state.
    QString empresaRazao, empresaCidade, empresaUf;
    QDate hoje;
};

// Everything of one funeral; nothing when the funeral is missing.
std::optional<ImpressoFuneral> CarregaImpressoFuneral(TDm &dm, qint64 funeral, qint64 funeraria);

// "13 de dezembro de 2026".
QString DataExtensoMinusculo(const QDate &d);

std::unique_ptr<relatorio::Relatorio> ContratoFuneral(const ImpressoFuneral &i);
// One note per title of the series, by due date; nothing (null) without titles.
std::unique_ptr<relatorio::Relatorio> PromissoriasFuneral(const ImpressoFuneral &i);
// The note's running text for one title.
QString TextoPromissoria(const ImpressoFuneral &i, const QDate &vencimento, Money valor);

}  // namespace velkor
