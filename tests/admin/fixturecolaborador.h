#pragma once
// Staff records saved through the rule on the login fixture's database, and
// what the staff list shows of them.

#include "fixturelogin.h"

#include "admin/colaborador.h"

namespace velkor::teste {

class ColaboradorNoBanco : public ComLogin {
protected:
    int nivel()
    {
        QSqlQuery q = dm().executa(QStringLiteral("select max(nvp_codigo) from nivelpermissao"));
        q.next();
        return q.value(0).toInt();
    }

    DadosColaborador novo(const QString &usuario)
    {
        DadosColaborador d = NovoColaborador(QDate(2026, 12, 14));
        d.nome = QStringLiteral("MARIA ") + usuario;
        d.cidade = 7;
        d.nivel = nivel();
        d.empresa = 2;
        d.empVisualiza = {1, 2};
        d.usuario = usuario;
        d.hrInicial = QStringLiteral("08:00");
        d.hrFinal = QStringLiteral("18:00");
        d.hrSabInicial = QStringLiteral("08:00");
        d.hrSabFinal = QStringLiteral("12:00");
        // A login is saved only with a password.
        d.senhaEditada = true;
        d.senhaDigitada = QStringLiteral("SENHA1");
        return d;
    }

    // `senha` typed in the password field, when given.
    int cria(DadosColaborador d, const QString &senha = {})
    {
        if (!senha.isNull()) {
            d.senhaEditada = true;
            d.senhaDigitada = senha;
        }
        EXPECT_TRUE(GravaColaborador(dm(), ModoCadastro::Inclusao, d, ListasColaborador{}, TelaColaborador).ok());
        return d.codigo;
    }

    QString logSql()
    {
        QStringList t;
        QSqlQuery q = dm().executa(QStringLiteral("select log_sql from logsql order by log_codigo"));
        while (q.next()) t << QString::fromUtf8(q.value(0).toByteArray());
        return t.join(u'\n');
    }

    QStringList lista()
    {
        QStringList r;
        QSqlQuery q = dm().executa(SqlListaColaborador + QStringLiteral(" order by a.col_codigo"));
        while (q.next()) r << q.value(1).toString() + u'|' + q.value(2).toString() + u'|' + q.value(3).toString();
        return r;
    }
};

}  // namespace velkor::teste
