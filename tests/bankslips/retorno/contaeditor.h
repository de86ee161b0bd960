#pragma once
// A slip account as staff member 3 "ANA" types it in the account editor:
// company 1, the slip flag and the beneficiary set; the test fills the bank's
// own fields, saves it and gets it back as the slip screens load it.

#include "bankslips/contaboleto.h"
#include "core/database/dm.h"
#include "finance/contas.h"

#include <gtest/gtest.h>

namespace velkor::teste {

inline ContaCorrente ContaBoletoDoEditor(TDm &dm, const char *descricao, int banco)
{
    dm.executa(QStringLiteral("insert into colaborador (col_codigo, col_nome, col_usuario) values (3, 'ANA', 'ANA')"));
    ContaCorrente c;
    c.descricao = QString::fromUtf8(descricao);
    c.empVisualiza = QStringLiteral("1");
    c.boleto = true;
    c.banco = banco;
    c.cedente = QStringLiteral("VELKOR ASSISTENCIA FAMILIAR");
    c.cedenteCnpj = QStringLiteral("12.345.678/0001-95");
    return c;
}

// Call under ASSERT_NO_FATAL_FAILURE: the account saved, then the second of
// the staff member's slip accounts (after his cash account).
inline void GravaContaDoEditor(TDm &dm, ContaCorrente &conta, TInfoCta &info)
{
    ASSERT_TRUE(GravaConta(dm, ModoCadastro::Inclusao, conta, 3).ok());
    const QList<TInfoCta> contas = CarregaContasBoleto(3);
    ASSERT_EQ(contas.size(), 2);
    info = contas[1];
}

// What a test types in the account editor for a bank's own fields.
struct ContaDigitada {
    const char *descricao;
    int banco;  // its code in the bank table
    const char *agencia, *conta, *carteira;
    const char *convenio;  // null: left as the editor starts it
    int cnab;
};

// Call under ASSERT_NO_FATAL_FAILURE: the account typed and saved, its entry
// as the slip screens load it, and the first slip number it gives.
inline void ContaNovaDoEditor(TDm &dm, const ContaDigitada &d, TInfoCta &info, QString &nossoNumero)
{
    ContaCorrente conta = ContaBoletoDoEditor(dm, d.descricao, d.banco);
    conta.agencia = QString::fromLatin1(d.agencia);
    conta.conta = QString::fromLatin1(d.conta);
    conta.carteira = QString::fromLatin1(d.carteira);
    if (d.convenio) conta.convenio = QString::fromLatin1(d.convenio);
    conta.cnab = d.cnab;
    ASSERT_NO_FATAL_FAILURE(GravaContaDoEditor(dm, conta, info));
    nossoNumero = QString::number(dm.GeraCodigo(GeradorNossoNumero(conta.codigo)));
}

}  // namespace velkor::teste
