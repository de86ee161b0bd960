#pragma once
// The remittance ground plus slip issue: the accounts' slip-number
// generators, a collector, and members who may or may not get slips.

#include "fixtureremessa.h"

#include "bankslips/emissaoboleto.h"

#include <QSqlQuery>

namespace velkor::teste {

inline const QDate kHoje(2021, 2, 1);

// Account 1 (341) with its slip-number generator; ANA (contract 1500) pays by
// slip on it, BRUNO (1501) on account 2, CARLA's record binds her to none;
// DANI (1503) has the booklet off.
class FixtureEmissao : public FixtureRemessa {
protected:
    void SetUp() override
    {
        FixtureRemessa::SetUp();
        conta(2, 4, "109");
        sql("create generator gen_nncta1");
        sql("create generator gen_nncta2");
        sql("insert into colaborador (col_codigo, col_nome) values (7, 'PEDRO COBRADOR')");
        sql("update pessoa set pes_tpcarne = 1, cta_boleto = 1, col_codcobrador = 7 where pes_codigo = 500");
        sql("update pessoa set pes_tpcarne = 1, cta_boleto = 2 where pes_codigo = 501");
        sql("update pessoa set pes_tpcarne = 1, cta_boleto = null, pes_situacao = 1 where pes_codigo = 502");
        membro(503, "DANI SEM CARNE", 1);
        sql("update pessoa set pes_tpcarne = 0, cta_boleto = 1 where pes_codigo = 503");
    }

    // An open title of nature 1 without a slip number (or with `numero`).
    void aberto(qint64 serie, int parcela, qint64 pessoa, const QDate &venc, const QVariant &numero = {},
                const QVariant &cta = {}, const QVariant &documento = {})
    {
        dm().executa(QStringLiteral("insert into recpag (rpg_codigo, rpg_parcela, rpg_tipo, rpg_natureza, rpg_origem, "
                                    "pes_codigo, rpg_dtemissao, rpg_dtvencimento, rpg_valor, rpg_vlrpago, "
                                    "rpg_nossonumero, cta_codigo, rpg_documento) "
                                    "values (?, ?, 1, 1, 1, ?, ?, ?, 50, 0, ?, ?, ?)"),
                     {serie, parcela, pessoa, QDate(2021, 1, 1), venc, numero, cta, documento});
    }
    QString valor(const char *texto, const QVariantList &v = {})
    {
        QSqlQuery q = dm().executa(QString::fromUtf8(texto), v);
        return q.next() ? q.value(0).toString() : QStringLiteral("<nenhum>");
    }
    PedidoBoleto pedidoBoleto(QList<qint64> membros, int cta = 1)
    {
        PedidoBoleto p;
        p.conta = infoConta(cta);
        p.associados = membros;
        for (qint64 m : membros) p.contratos << QString::number(m + 1000);
        p.hoje = kHoje;
        return p;
    }
};

}  // namespace velkor::teste
