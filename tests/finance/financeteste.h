#pragma once
// The finance fixture: user 3 "ANA" of company 1 logged in, questions
// answered yes, and a one-value read; mt("1.234,56") is a value as typed.
// The screens' tests add the form hooks (telas/telasteste.h).

#include "bancoteste.h"

#include "core/base/mensagem.h"
#include "core/base/money.h"
#include "core/base/sessao.h"
#include "core/database/cfglista.h"

#include <QSqlQuery>

namespace velkor::teste {

inline Money mt(const char *t) { return *Money::fromBr(QString::fromUtf8(t)); }

class ComFinanceiro : public ComBanco {
protected:
    void SetUp() override
    {
        ComBanco::SetUp();
        sessao().InfoUsuario.Usr_Codigo = 3;
        sessao().InfoUsuario.Usr_Nome = QStringLiteral("ANA");
        sessao().InfoUsuario.Usr_EmpCodigo = 1;
        sessao().InfoUsuario.Usr_EmpVisualiza = QStringLiteral("1");
        dm().executa(QStringLiteral("insert into colaborador (col_codigo, col_nome, col_usuario) values (3, 'ANA', 'ANA')"));
        dm().executa(QStringLiteral("insert into empresa (emp_codigo, emp_razao, emp_fantasia) values (1, 'EMPRESA', 'LOJA')"));
        AbreCfgLista(3);
        respostaPergunta = BotaoSim;
    }
    QVariant valor(const QString &sql, const QVariantList &v = {})
    {
        QSqlQuery q = dm().executa(sql, v);
        return q.next() ? q.value(0) : QVariant();
    }
};

}  // namespace velkor::teste
