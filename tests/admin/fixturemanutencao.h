/*
 * Seeds a database in which people, titles and cash desks point at each other in sound and broken
 * ways, then gives tests short calls to add rows and read back single values. SetUp signs in user
 * 1 and inserts the base rows; titulo adds titles and payments on top of them. travaAssociado
 * opens a second connection whose uncommitted update holds a row, and lowers the lock wait, a
 * setting outside the fixture that TearDown puts back.
 */
#pragma once
// The maintenance tools' database: companies, collectors, members, titles and
// cash desks made to measure, and another workstation that holds a row.

#include "bancoteste.h"

#include "core/base/sessao.h"
#include "core/database/dm.h"
#include "core/database/firebird.h"

#include <QSqlQuery>

#include <memory>

namespace velkor::teste {

// Companies 1 to 3; collectors 10 (company 2), 11 (company 0) and 12
// (company 3); members 100 (collector 10), 101 (collector 11), 102 (no
// collector) and 103 (collector 12, deleted), all in company 1; supplier 100
// with a receivable title of its own; cash desks 1 (owner 10), 2 (owner gone)
// and 3 (owner 12).
class Manutencao : public ComBanco {
protected:
    void SetUp() override
    {
        ComBanco::SetUp();
        sessao().InfoUsuario.Usr_Codigo = 1;
        sessao().InfoUsuario.Usr_Nome = QStringLiteral("SUPORTE");
        for (int e = 1; e <= 3; ++e)
            exec(QStringLiteral("insert into empresa (emp_codigo, emp_razao, emp_fantasia) values (?, ?, ?)"),
                 {e, QStringLiteral("EMPRESA %1").arg(e), QStringLiteral("FANTASIA %1").arg(e)});
        exec(QStringLiteral("insert into colaborador (col_codigo, col_nome, emp_codigo) values (10, 'MARIA', 2)"));
        exec(QStringLiteral("insert into colaborador (col_codigo, col_nome, emp_codigo) values (11, 'SEM EMPRESA', 0)"));
        exec(QStringLiteral("insert into colaborador (col_codigo, col_nome, emp_codigo) values (12, 'JOAO', 3)"));
        associado(100, 10, 0);
        associado(101, 11, 0);
        associado(102, 0, 0);
        associado(103, 12, 1);
        // Shares code 100 with a member, so a query on pessoa has to give pes_natureza as well as
        // the code to hit one row.
        exec(QStringLiteral("insert into pessoa (pes_codigo, pes_natureza, pes_nome, emp_codigo) values (100, 2, 'FORNECEDOR', 1)"));
        exec(QStringLiteral("insert into caixa (cai_codigo, col_codigo) values (1, 10)"));
        exec(QStringLiteral("insert into caixa (cai_codigo, col_codigo) values (2, 99)"));
        exec(QStringLiteral("insert into caixa (cai_codigo, col_codigo) values (3, 12)"));
    }
    void TearDown() override
    {
        firebird::defineEsperaBloqueio(esperaOriginal);
        ComBanco::TearDown();
    }

    void exec(const QString &sql, const QVariantList &v = {}) { dm().executa(sql, v); }
    // Gives the first column of the first row, or an invalid QVariant when there is none. The
    // integer readers below therefore show a missing row as 0.
    QVariant valor(const QString &sql, const QVariantList &v = {})
    {
        QSqlQuery q = dm().executa(sql, v);
        return q.next() ? q.value(0) : QVariant();
    }
    // The contract number is the code plus 5000, so member 100 has contract 5100. A collector of 0
    // is stored as null, not as a zero.
    void associado(int codigo, int cobrador, int excluido)
    {
        exec(QStringLiteral("insert into pessoa (pes_codigo, pes_natureza, pes_contrato, pes_nome, emp_codigo, "
                            "col_codcobrador, pes_excluido) values (?, 1, ?, ?, 1, ?, ?)"),
             {codigo, codigo + 5000, QStringLiteral("ASSOCIADO %1").arg(codigo), cobrador ? QVariant(cobrador) : QVariant(),
              excluido});
    }
    // A title of the person; paid in the desk when caixa > 0.
    void titulo(int codigo, int pessoa, int natureza, int caixa, const QString &microlog = {}, double pendente = 50)
    {
        // A pendente of 0 or less means a settled title: its value is then 50, matching the fixed
        // payment of 50 below.
        exec(QStringLiteral("insert into recpag (rpg_codigo, rpg_parcela, rpg_tipo, pes_codigo, pes_natureza, rpg_valor, "
                            "emp_codigo, rpg_microlog) values (?, 1, 1, ?, ?, ?, 1, ?)"),
             {codigo, pessoa, natureza, pendente > 0 ? pendente : 50.0, microlog.isEmpty() ? QVariant() : QVariant(microlog)});
        // A settled title without a desk still gets its payment, with a null cai_codigo. The
        // payment takes the title's code as its own, so a title gets one payment here.
        if (caixa > 0 || pendente <= 0)
            exec(QStringLiteral("insert into baixa (bxa_codigo, rpg_codigo, rpg_parcela, cai_codigo, bxa_valor, bxa_dtbaixa) "
                                "values (?, ?, 1, ?, 50, current_date)"),
                 {codigo, codigo, caixa > 0 ? QVariant(caixa) : QVariant()});
    }
    int empresaPessoa(int codigo, int natureza = 1)
    {
        return valor(QStringLiteral("select emp_codigo from pessoa where pes_codigo = ? and pes_natureza = ?"), {codigo, natureza})
            .toInt();
    }
    QString microlog(int titulo)
    {
        return valor(QStringLiteral("select rpg_microlog from recpag where rpg_codigo = ?"), {titulo}).toString();
    }
    int empresaTitulo(int titulo)
    {
        return valor(QStringLiteral("select emp_codigo from recpag where rpg_codigo = ?"), {titulo}).toInt();
    }

    // Another workstation holds the member's row: the next write to it fails at once.
    std::unique_ptr<TDm> travaAssociado(int codigo)
    {
        // Set to zero so that a write to the held row is refused immediately instead of waiting
        // for the other transaction. The caller must keep the returned connection alive, since its
        // open transaction is what holds the row; setting pes_nome to itself takes the lock
        // without altering the data.
        firebird::defineEsperaBloqueio(0);
        auto outra = banco().outraConexao();
        outra->IniciaTransacao();
        outra->executa(QStringLiteral("update pessoa set pes_nome = pes_nome where pes_natureza = 1 and pes_codigo = ?"),
                       {codigo});
        return outra;
    }

    // Read while the fixture is being constructed, before a test can lower the wait, so TearDown
    // has the earlier value to restore.
    int esperaOriginal = firebird::esperaBloqueio();
};

}  // namespace velkor::teste
