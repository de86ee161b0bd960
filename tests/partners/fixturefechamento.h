#pragma once
// Two agreements, a slip-issuing account and members with titles around
// February 2024: the ground of the agreement closing's tests.
//
// Agreement 10 "METALURGICA" (natures 1 and 20, discount 10 %):
//   member 101, contract 300, ANA     : 150,00 monthly fee due 10/02 (open),
//                                       80,00 loan due 29/02 (paid),
//                                       45,50 removal due 15/02 (not of the agreement's natures),
//                                       150,00 monthly fee due 31/01 and 01/03 (other months),
//                                       90,00 monthly fee due 20/02 grouped (left out)
//   member 102, contract 200, BRUNO   : 150,00 monthly fee due 05/02 (open),
//                                       60,00 monthly fee due 10/04 (open: the picker's)
// Agreement 20 "COMERCIO" (no natures: all, no discount):
//   member 201, contract 100, CARLA   : 70,00 monthly fee due 12/02, 45,50 removal due 12/02
// Agreement 30 "VAZIO": no members.

#include "bancoteste.h"

#include "core/base/sessao.h"
#include "core/database/dm.h"

#include <QDate>
#include <QSqlQuery>

namespace velkor::teste {

inline void PreparaConvenios(TDm &dm)
{
    const auto x = [&dm](const char *sql, const QVariantList &v = {}) { dm.executa(QString::fromUtf8(sql), v); };
    x("insert into conta (cta_codigo, cta_descricao, cta_boleto) values (5, 'BANCO BOLETO', 1)");
    x("insert into conta (cta_codigo, cta_descricao, cta_boleto) values (6, 'CAIXA', 0)");
    x("insert into convenio (cvo_codigo, cvo_nome, cvo_recebiveis, cvo_descontoperc) values (10, 'METALURGICA', "
      "'1,20', 10)");
    x("insert into convenio (cvo_codigo, cvo_nome, cvo_recebiveis, cvo_descontoperc) values (20, 'COMERCIO', null, 0)");
    x("insert into convenio (cvo_codigo, cvo_nome) values (30, 'VAZIO')");
    const auto membro = [&](int codigo, int contrato, const char *nome, int convenio, const char *responsavel) {
        x("insert into pessoa (pes_codigo, pes_natureza, pes_nome, pes_contrato, cvo_codigo, cvo_responsavel) "
          "values (?, 1, ?, ?, ?, ?)",
          {codigo, QString::fromUtf8(nome), contrato, convenio, QString::fromUtf8(responsavel)});
    };
    membro(101, 300, "ANA", 10, "JOSE DA METALURGICA");
    membro(102, 200, "BRUNO", 10, "JOSE DA METALURGICA");
    membro(201, 100, "CARLA", 20, "MARTA DO COMERCIO");
    const auto titulo = [&](int serie, int parcela, int membro, int natureza, QDate vencimento, const char *valor,
                            bool pago = false, int agrupamento = 0) {
        const QString v = QString::fromLatin1(valor);
        x("insert into recpag (rpg_codigo, rpg_parcela, rpg_tipo, rpg_natureza, pes_codigo, rpg_dtvencimento, "
          "rpg_valor, rpg_agrupamento, rpg_vlrpago) values (?, ?, 1, ?, ?, ?, ?, ?, ?)",
          {serie, parcela, natureza, membro, vencimento, v, agrupamento, pago ? v : QStringLiteral("0")});
    };
    titulo(1000, 2, 101, 1, QDate(2024, 2, 10), "150.00");
    titulo(1001, 1, 101, 20, QDate(2024, 2, 29), "80.00", true);
    titulo(1002, 1, 101, 2, QDate(2024, 2, 15), "45.50");
    titulo(1000, 1, 101, 1, QDate(2024, 1, 31), "150.00");
    titulo(1000, 3, 101, 1, QDate(2024, 3, 1), "150.00");
    titulo(1003, 1, 101, 1, QDate(2024, 2, 20), "90.00", false, 1);
    titulo(2000, 1, 102, 1, QDate(2024, 2, 5), "150.00");
    titulo(2000, 3, 102, 1, QDate(2024, 4, 10), "60.00");
    titulo(3000, 1, 201, 1, QDate(2024, 2, 12), "70.00");
    titulo(3001, 1, 201, 2, QDate(2024, 2, 12), "45.50");
}

inline void SessaoFechamento()
{
    auto &s = sessao();
    s.InfoUsuario.Usr_Codigo = 7;
    s.InfoUsuario.Usr_Nome = QStringLiteral("GERENTE");
    s.InfoUsuario.Usr_EmpCodigo = 1;
}

class FixtureFechamento : public ComBanco {
protected:
    static constexpr qint64 Metalurgica = 10, Comercio = 20, Vazio = 30;
    static constexpr qint64 ContaBoleto = 5, ContaSemBoleto = 6;

    void SetUp() override
    {
        ComBanco::SetUp();
        SessaoFechamento();
        Transacao t(dm());
        PreparaConvenios(dm());
        t.confirma();
    }

    // fcv_codigo of a title; 0 when null.
    qint64 vinculo(qint64 serie, int parcela)
    {
        return umValor(QStringLiteral("select coalesce(fcv_codigo, 0) from recpag where rpg_codigo = ? and "
                                      "rpg_parcela = ?"),
                       {serie, parcela})
            .toLongLong();
    }
    int conta(const QString &sql, const QVariantList &v = {}) { return umValor(sql, v).toInt(); }
};

}  // namespace velkor::teste
