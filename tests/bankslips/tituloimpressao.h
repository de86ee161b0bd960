/*
 * Builds a new title by value for each caller, starting from tituloEmpresaAPessoa and writing
 * fixed beneficiary, account, date and amount values over it. Only the bank code is a parameter,
 * and a test may change its copy freely.
 */
#pragma once
// A title of the slip printing tests, complete in every box the slips show.

#include "titulosteste.h"

namespace velkor::teste {

// Agency 0057, account 12345-7, portfolio 109, slip 12345678; a person in Manaus pays.
inline TRLBTitulo tituloImpressao(const char *banco = "341")
{
    TRLBTitulo t = tituloEmpresaAPessoa(QString::fromLatin1(banco));
    TRLCedente &c = t.Cedente;
    c.NumeroCPFCGC = QStringLiteral("12345678000195");
    c.CodigoCedente = QStringLiteral("1234");
    c.DigitoCodigoCedente = QStringLiteral("5");
    c.Endereco.Rua = QStringLiteral("Av. Brasil, 100");
    c.Endereco.Bairro = QStringLiteral("Centro");
    c.Endereco.Cidade = QStringLiteral("Araraquara");
    c.Endereco.setEstado(QStringLiteral("SP"));
    c.ContaBancaria.CodigoAgencia = QStringLiteral("0057");
    c.ContaBancaria.NumeroConta = QStringLiteral("12345");
    c.ContaBancaria.DigitoConta = QStringLiteral("7");
    t.Carteira = QStringLiteral("109");
    t.NossoNumero = QStringLiteral("12345678");
    t.NumeroDocumento = QStringLiteral("000123");
    t.setReferencia(QStringLiteral("REF-1"));
    t.DataDocumento = QDate(2025, 12, 14);
    t.DataProcessamento = QDate(2025, 12, 15);
    t.DataVencimento = QDate(2026, 1, 10);
    // Brazilian notation, with a dot for thousands and a comma for cents, so 1159.90. The result
    // is dereferenced unchecked, so the literal must parse.
    t.ValorDocumento = *Money::fromBr(u"1.159,90");
    t.UsoBanco = QStringLiteral("uso");
    // A reference into t, so these writes reach the returned title; payer fields not set here stay
    // as the base title left them.
    TRLPessoa &s = t.Sacado;
    s.NumeroCPFCGC = QStringLiteral("12345678901");
    s.SacadorAvalista = QStringLiteral("Avalista Ltda");
    s.Endereco.setCEP(QStringLiteral("69005140"));
    return t;
}

}  // namespace velkor::teste
