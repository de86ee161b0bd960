#pragma once
// The account fixture over the cash desk: chart account 60 (credit), bank
// accounts 2 and 3 (both "BANCO X"), no back-dated entries; an entry on the
// desk's account and movements for the statement.

#include "caixateste.h"

#include "core/base/sessao.h"
#include "finance/lancamentoconta.h"

#include <QDate>

#include <string>

namespace velkor::teste {

class ComContaCorrente : public ComCaixa {
protected:
    void SetUp() override
    {
        ComCaixa::SetUp();
        exec("insert into planoconta (plc_codigo, plc_conta, plc_descricao, plc_natureza) values (60, '1.01.01.0060', "
             "'RECEITAS DIVERSAS', 'C')");
        exec("insert into conta (cta_codigo, cta_descricao, cta_tipo) values (2, 'BANCO X', 1)");
        exec("insert into conta (cta_codigo, cta_descricao, cta_tipo) values (3, 'BANCO X', 1)");
        sessao().InfoCfg.Cfg_PermLctoRetroativo = 0;
    }

    financeiro::LancamentoManual entrada(qint64 plano, qint64 pessoa, const char *v)
    {
        financeiro::LancamentoManual l;
        l.conta = 1;
        l.origem = financeiro::origem::ContaCorrente;
        l.planoConta = plano;
        l.pessoa = pessoa;
        l.centroCusto = 7;
        l.emissao = l.vencimento = l.conciliacao = Hoje;
        l.valor = mt(v);
        l.documento = QStringLiteral("DOC1");
        l.historico = QStringLiteral("TARIFA");
        l.caixa = Caixa;
        l.empresa = 1;
        return l;
    }
    int conta(const char *tabela) { return valor((std::string("select count(*) from ") + tabela).c_str()).toInt(); }
    // A movement on account 1 for the statement, signed by its nature.
    qint64 mov(const char *nat, const char *v, const QDate &emissao, const QDate &venc, int origemMov = 1,
               bool conciliado = true)
    {
        const qint64 c = dm().GeraCodigo(QStringLiteral("gen_bancocaixa"));
        dm().executa(QStringLiteral("insert into bancocaixa (bcx_codigo, cta_codigo, bcx_natureza, bcx_valor, "
                                    "bcx_origem, bcx_dtemissao, bcx_dtvencimento, bcx_dtconciliacao, bcx_historico, "
                                    "cai_codigo, bcx_tipo) values (?, 1, ?, ?, ?, ?, ?, ?, 'MOV', -1, 1)"),
                     {c, QString::fromLatin1(nat), mt(v).toVariant(), origemMov, emissao, venc,
                      conciliado ? QVariant(emissao) : QVariant(QMetaType(QMetaType::QDate))});
        return c;
    }
};

}  // namespace velkor::teste
