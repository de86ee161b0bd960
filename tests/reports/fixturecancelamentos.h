#pragma once
// Cancelled members over the ground of the member reports.

#include "fixturerelatorios.h"

namespace velkor::teste {

// Cancelled members over the common ground: collectors 9 (company 1) and 7
// (company 2), sellers 8 and 6 (company 1) and 5 (company 3).
class Cancelamentos : public FixtureRelatorios {
protected:
    void SetUp() override
    {
        FixtureRelatorios::SetUp();
        executa("insert into colaborador (col_codigo, col_nome, col_paramentro, emp_codigo) "
                "values (5, 'OTTO VENDEDOR', '0100000000', 3)");
        executa("insert into motivocancelamento (mco_codigo, mco_descricao) values (1, 'MUDANCA')");
        executa("insert into motivocancelamento (mco_codigo, mco_descricao) values (2, 'FINANCEIRO')");
        executa("insert into motivocancelamento (mco_codigo, mco_descricao) values (3, 'INSATISFACAO')");
    }

    // A member of company 1 cancelled on `data` for `motivo` who had fully
    // paid `pagas` monthly fees (and has one more still open).
    void cancelado(int codigo, int cobrador, int vendedor, int cidade, int situacao, const char *data, int pagas,
                   int motivo = 1, int empresa = 1)
    {
        membro(codigo, codigo + 1000, "CANCELADO", "1980-01-01", empresa, cidade, cobrador, vendedor, situacao,
               "2020-01-01", 1);
        executa(QStringLiteral("update pessoa set pes_excluido = 1, pes_dtcancelamento = ?, mco_codigo = ? "
                               "where pes_codigo = ?"),
                {QDate::fromString(QString::fromLatin1(data), Qt::ISODate), motivo, codigo});
        if (vendedor == 0) dm().executa(QStringLiteral("update pessoa set col_codvendedor = null where pes_codigo = ?"), {codigo});
        for (int p = 1; p <= pagas; ++p) titulo(codigo * 100 + p, codigo, 1, "2023-01-10", 50, 0, p);
        titulo(codigo * 100 + 99, codigo, 1, "2023-12-10", 50, 50, 99);
    }

    static QList<int> linha(const Linhas &l, int i)
    {
        QList<int> r;
        for (int c = 1; c < l.campos.size(); ++c) r << l.valores[i][c].toInt();
        return r;
    }
};

}  // namespace velkor::teste
