/*
 * Prepares the database and the session that the registry tests start from, and gives them short
 * ways to write and read rows. Set-up runs before each test and fills in the session's user, whose
 * code and companies the filters under test depend on. The helpers go through the same connection
 * as the code being tested.
 */
#pragma once
// The finance registries' fixture: user 3 "ANA" seeing company 1, staff
// members 3 "ANA" and 4 "BIA"; a one-value read, the codes a filter leaves,
// chart accounts and a Banco do Brasil account as typed.

#include "bancoteste.h"

#include "core/base/money.h"
#include "core/base/sessao.h"
#include "core/database/rotinasbanco.h"
#include "finance/contas.h"

#include <QList>
#include <QSqlQuery>

namespace velkor::teste {

class ComCadastros : public ComBanco {
protected:
    void SetUp() override
    {
        // The base class goes first, since the inserts below need the database ready.
        ComBanco::SetUp();
        sessao().InfoUsuario.Usr_Codigo = 3;
        sessao().InfoUsuario.Usr_Nome = QStringLiteral("ANA");
        sessao().InfoUsuario.Usr_EmpVisualiza = QStringLiteral("1");
        dm().executa(QStringLiteral("insert into colaborador (col_codigo, col_nome, col_usuario) values (3, 'ANA', 'ANA')"));
        dm().executa(QStringLiteral("insert into colaborador (col_codigo, col_nome, col_usuario) values (4, 'BIA', 'BIA')"));
    }

    QVariant valor(const QString &sql, const QVariantList &v = {})
    {
        QSqlQuery q = dm().executa(sql, v);
        // No row and a null column both come back as a null value, so a null result does not prove
        // that the row exists.
        return q.next() ? q.value(0) : QVariant();
    }
    QList<qint64> codigos(const QString &sql, const FiltroSql &f)
    {
        QList<qint64> r;
        // The condition is glued to the end of the query, and sorting by the first column lets
        // tests compare lists in ascending order.
        QSqlQuery q = dm().executa(sql + f.condicao + QStringLiteral(" order by 1"), f.valores);
        while (q.next()) r << q.value(0).toLongLong();
        return r;
    }
    void planoConta(int codigo, const char *conta, const char *natureza = "C")
    {
        dm().executa(QStringLiteral("insert into planoconta (plc_codigo, plc_conta, plc_descricao, plc_natureza) "
                                    "values (?, ?, ?, ?)"),
                     {codigo, QString::fromLatin1(conta), QStringLiteral("CONTA %1").arg(codigo),
                      QString::fromLatin1(natureza)});
    }
    // Nothing is saved here, and the small letters and the apostrophe are deliberate, for the save
    // to change.
    ContaCorrente bancoDoBrasil()
    {
        ContaCorrente c;
        c.descricao = QStringLiteral("banco do brasil d'oeste");
        c.empVisualiza = QStringLiteral("1");
        c.banco = 1;
        c.carteira = QStringLiteral("17");
        c.convenio = QStringLiteral("1234567");
        c.agencia = QStringLiteral("1234-5");
        c.conta = QStringLiteral("99887-x");
        c.juros = *Money::fromBr(QStringLiteral("1,50"));
        c.pastaRemessa = QStringLiteral("/home/ana/Remessas");
        return c;
    }
    bool gerador(const QString &nome) { return GeradorExiste(dm(), nome); }
};

}  // namespace velkor::teste
