#pragma once
// The funeral printouts: the service contract (the authorization the funeral
// home works by) and one promissory note per title of the funeral's series.
// Built without widgets; the funerals' list previews them.

#include "core/report/layout.h"
#include "services/funerais.h"
#include "services/funerarias.h"

#include <QDate>

#include <memory>
#include <optional>

class QWidget;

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

// The printouts the funerals' list asks for, by kind.
enum TipoImpressoFuneral { ImpressoContratoFuneral = 0, ImpressoPromissoriasFuneral = 1 };
// Previews the printout of kind `tipo` of a funeral; any other kind, a funeral
// missing or a printout without pages shows nothing.
void VisualizaImpressoFuneral(TDm &dm, int tipo, qint64 funeraria, qint64 funeral, QWidget *pai = nullptr);

}  // namespace velkor
