/*
 * Signs a user in, stores the basic records and offers short ways to query and settle, as the base
 * of the other service fixtures. SetUp runs ComBanco's first, then fills the session and inserts
 * the rows; a derived fixture calls it before adding rows that refer to them. Session settings and
 * rows go in pairs, as with chart account 40, set in one and inserted in the other.
 */
#pragma once
// A company, a city, a funeral home, two products and one member (code 500,
// contract 1500) with two dependants: the ground of the funeral and death tests.

#include "bancoteste.h"
#include "funeralemprestimo.h"

#include "core/base/sessao.h"
#include "core/database/dm.h"
#include "services/funerais.h"

#include <QDate>
#include <QSqlQuery>

namespace velkor::teste {

// "1.234,56" as money.
inline Money br(const char *t) { return *Money::fromBr(QString::fromLatin1(t)); }

class FixtureServicos : public ComBanco {
protected:
    static constexpr qint64 Membro = 500;
    static constexpr qint64 Contrato = 1500;
    // SetUp draws this code from gen_funeraria instead of writing it, so 1 holds as long as the
    // generator starts at 0.
    static constexpr qint64 Funeraria = 1;

    void SetUp() override
    {
        ComBanco::SetUp();
        // Taken by reference: the services must see these values, and a copy would leave the
        // session as it was.
        auto &s = sessao();
        s.InfoUsuario.Usr_Codigo = 3;
        s.InfoUsuario.Usr_Nome = QStringLiteral("ATENDENTE");
        s.InfoUsuario.Usr_EmpCodigo = 1;
        s.InfoCfg.Cfg_PclFuneral = 40;
        executa("insert into planoconta (plc_codigo, plc_descricao, plc_natureza) values (40, 'FUNERAIS', 'C')");
        executa("insert into empresa (emp_codigo, emp_fantasia, emp_razao) values (1, 'MATRIZ', 'ASSISTENCIA LTDA')");
        executa("insert into cidade (cid_codigo, cid_descricao, cid_uf) values (1, 'MARINGA', 'PR')");
        executa("insert into funeraria (fun_codigo, fun_nome, fun_endereco, fun_numero, fun_bairro, cid_codigo, "
                "fun_fone, fun_fax, fun_cnpj) values (gen_id(gen_funeraria, 1), 'FUNERARIA PAZ', 'RUA DAS FLORES', '77', 'CENTRO', 1, "
                "'(44) 3222-1111', '(44) 3222-2222', '11.222.333/0001-44')");
        CadastraUrnaEVelorio(dm());
        executa("insert into pessoa (pes_codigo, pes_natureza, pes_contrato, pes_nome, pes_cpfcnpj, pes_rgie, emp_codigo, "
                "cid_codigo, pes_situacao, pes_dtnascimento, pes_dtcadastro) values (500, 1, 1500, 'JOSE DA SILVA', "
                "'529.982.247-25', '1234567', 1, 1, 1, '1950-03-02', '2020-01-10')");
        executa("insert into dependente (pes_codigo, dep_codigo, dep_nome, dep_dtnascimento) "
                "values (500, 1, 'MARIA DA SILVA', '1955-07-08')");
        // Unlike dependant 1, this one has no birth date, which leaves a null for tests to meet.
        executa("insert into dependente (pes_codigo, dep_codigo, dep_nome) values (500, 2, 'PEDRO DA SILVA')");
    }

    void executa(const char *sql) { dm().executa(QString::fromUtf8(sql)); }

    // Gives the first column of the first row. No row and a null column both read as null, and
    // conta turns either into 0.
    QVariant campo(const QString &sql, const QVariantList &v = {})
    {
        QSqlQuery q = dm().executa(sql, v);
        return q.next() ? q.value(0) : QVariant();
    }
    int conta(const QString &sql, const QVariantList &v = {}) { return campo(sql, v).toInt(); }

    // A message box whose text holds `texto` was shown.
    bool houveMensagem(const QString &texto) const
    {
        // Any message shown so far counts, whatever its type, and the match is case-sensitive.
        for (const auto &[t, tipo] : mensagens)
            if (t.contains(texto)) return true;
        return false;
    }

    // A funeral of the holder with the two products (1000,00) and no instalments.
    DadosFuneral funeral() { return FuneralDoTitularComUrnaEVelorio(Membro, Funeraria, QDate(2026, 1, 31), 1); }

    // A settlement of the whole title at the cash desk.
    void paga(qint64 serie, int parcela)
    {
        // The value comes from the title itself, so a title of 50,00 gets a settlement of 50,00.
        // If no title has this series and instalment, the select yields no row and nothing is
        // inserted, without an error.
        dm().executa(QStringLiteral("insert into baixa (bxa_codigo, rpg_codigo, rpg_parcela, cai_codigo, bxa_valor, "
                                    "bxa_dtbaixa) select gen_id(gen_Baixa,1), rpg_codigo, rpg_parcela, -1, rpg_valor, "
                                    "current_date from recpag where rpg_codigo = ? and rpg_parcela = ?"),
                     {serie, parcela});
    }
};

}  // namespace velkor::teste
