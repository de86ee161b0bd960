#pragma once
// Each bank module's own title of the tests, and the second title of its
// files, as the bank tests and their tables share them: agencies, accounts,
// numbers, dates and amounts every expected line and barcode was worked from.

#include "bancosteste.h"
#include "titulosteste.h"

#include "bankslips/titulo.h"

namespace velkor::teste {

// Agency 0057-4, account 12345-X, agreement 1234567 on carteira 17: a
// company's slip to a person in Manaus, due on Saturday 10/01/2026.
inline TRLBTitulo tituloBB(const QString &nossoNumero = QStringLiteral("1"))
{
    TRLBTitulo t = tituloEmpresaAPessoa(QStringLiteral("001"));
    TRLCedente &c = t.Cedente;
    c.CodigoCedente = QStringLiteral("12345");
    c.DigitoCodigoCedente = QStringLiteral("6");
    c.ContaBancaria.CodigoAgencia = QStringLiteral("0057");
    c.ContaBancaria.DigitoAgencia = QStringLiteral("4");
    c.ContaBancaria.NumeroConta = QStringLiteral("12345");
    c.ContaBancaria.DigitoConta = QStringLiteral("X");
    c.ContaBancaria.Convenio = QStringLiteral("1234567");
    t.Carteira = QStringLiteral("17");
    t.LayoutNN = TLayoutNN::lnC7_N10;
    t.NossoNumero = nossoNumero;
    t.SeuNumero = QStringLiteral("01/12");
    t.NumeroDocumento = QStringLiteral("12345");
    t.DataDocumento = QDate(2025, 12, 14);
    t.DataVencimento = QDate(2026, 1, 10);
    t.ValorDocumento = dinheiro(u"159,90");
    t.ValorMoraJuros = dinheiro(u"0,50");
    t.DataMoraJuros = QDate(2026, 1, 11);
    return t;
}

// The second title of the 001 files: a discharge of a receipt with everything set.
inline TRLBTitulo segundoTituloBB()
{
    TRLBTitulo t = tituloBB(QStringLiteral("2"));
    t.TipoOcorrencia = TTipoOcorrencia::toRemessaBaixar;
    t.AceiteDocumento = TAceiteDocumento::adSim;
    t.EmissaoBoleto = TEmissaoBoleto::ebBancoEmite;
    t.EspecieDocumento = TEspecieDocumento::edRecibo;
    t.SeuNumero = QStringLiteral("02/12");
    t.NumeroDocumento = QStringLiteral("12346");
    t.DataProtesto = QDate(2026, 1, 15);
    t.DiaProtesto = 5;
    t.ValorMoraJuros = Money();
    t.ValorDesconto = dinheiro(u"1,00");
    t.DataDesconto = QDate(2026, 1, 5);
    t.ValorIOF = dinheiro(u"0,12");
    t.ValorAbatimento = dinheiro(u"2,50");
    t.ValorOutrasDespesas = dinheiro(u"3,50");
    empresaEmSaoPaulo(t.Sacado);
    return t;
}

// Agency 3456-7, beneficiary code 1234567, account 01300123-4 on carteira
// 101: a company's slip to a person in Manaus, due on Saturday 10/01/2026.
inline TRLBTitulo tituloSantander(const QString &nossoNumero = QStringLiteral("1"))
{
    TRLBTitulo t = tituloEmpresaAPessoa(QStringLiteral("033"));
    TRLCedente &c = t.Cedente;
    c.CodigoCedente = QStringLiteral("1234567");
    c.ContaBancaria.CodigoAgencia = QStringLiteral("3456");
    c.ContaBancaria.DigitoAgencia = QStringLiteral("7");
    c.ContaBancaria.NumeroConta = QStringLiteral("01300123");
    c.ContaBancaria.DigitoConta = QStringLiteral("4");
    t.Carteira = QStringLiteral("101");
    t.NossoNumero = nossoNumero;
    t.SeuNumero = QStringLiteral("01/12");
    t.NumeroDocumento = QStringLiteral("12345");
    t.DataDocumento = QDate(2025, 12, 14);
    t.DataVencimento = QDate(2026, 1, 10);
    t.ValorDocumento = dinheiro(u"159,90");
    return t;
}

// The second title of the 033 files: a discharge of a receipt with everything set.
inline TRLBTitulo segundoTituloSantander()
{
    TRLBTitulo t = tituloSantander(QStringLiteral("2"));
    t.TipoOcorrencia = TTipoOcorrencia::toRemessaBaixar;
    t.AceiteDocumento = TAceiteDocumento::adSim;
    t.EspecieDocumento = TEspecieDocumento::edRecibo;
    t.SeuNumero = QStringLiteral("02/12");
    t.ValorMoraJuros = dinheiro(u"2,50");
    t.ValorDesconto = dinheiro(u"1,00");
    t.DataDesconto = QDate(2026, 1, 5);
    t.ValorIOF = dinheiro(u"0,12");
    t.ValorAbatimento = dinheiro(u"2,50");
    t.DataProtesto = QDate(2026, 1, 15);
    t.DataBaixa = QDate(2026, 5, 10);
    empresaEmSaoPaulo(t.Sacado);
    return t;
}

// Agency 1234-5, account 654321, beneficiary 123456-7 on carteira 14: a
// company's slip to a person in Salvador, due on Saturday 10/01/2026.
inline TRLBTitulo tituloCaixa(const QString &nossoNumero = QStringLiteral("1"),
                              const QString &carteira = QStringLiteral("14"))
{
    TRLBTitulo t = tituloEmpresaAPessoa(QStringLiteral("104"));
    TRLCedente &c = t.Cedente;
    c.CodigoCedente = QStringLiteral("123456");
    c.DigitoCodigoCedente = QStringLiteral("7");
    c.ContaBancaria.CodigoAgencia = QStringLiteral("1234");
    c.ContaBancaria.DigitoAgencia = QStringLiteral("5");
    c.ContaBancaria.NumeroConta = QStringLiteral("654321");
    c.ContaBancaria.DigitoConta = QStringLiteral("0");
    t.Carteira = carteira;
    t.NossoNumero = nossoNumero;
    t.SeuNumero = QStringLiteral("01/12");
    t.NumeroDocumento = QStringLiteral("12345");
    t.DataDocumento = QDate(2025, 12, 14);
    t.DataVencimento = QDate(2026, 1, 10);
    t.ValorDocumento = dinheiro(u"159,90");
    TRLPessoa &s = t.Sacado;
    s.Endereco.Cidade = QStringLiteral("Salvador");
    s.Endereco.setEstado(QStringLiteral("BA"));
    s.Endereco.setCEP(QStringLiteral("40020-000"));
    return t;
}

// The second title of the 104 files: a discharge with interest, discount, protest and a fine.
inline TRLBTitulo segundoTituloCaixa()
{
    TRLBTitulo t = tituloCaixa(QStringLiteral("2"));
    t.TipoOcorrencia = TTipoOcorrencia::toRemessaBaixar;
    t.AceiteDocumento = TAceiteDocumento::adSim;
    t.EspecieDocumento = TEspecieDocumento::edApoliceSeguro;
    t.SeuNumero = QStringLiteral("02/12");
    t.ValorMoraJuros = dinheiro(u"0,50");
    t.DataMoraJuros = QDate(2026, 1, 11);
    t.ValorDesconto = dinheiro(u"1,00");
    t.DataDesconto = QDate(2026, 1, 5);
    t.ValorIOF = dinheiro(u"0,12");
    t.ValorAbatimento = dinheiro(u"2,50");
    t.ValorOutrasDespesas = dinheiro(u"3,50");
    t.DataProtesto = QDate(2026, 1, 15);
    TRLPessoa &s = t.Sacado;
    s.TipoInscricao = TTipoInscricao::tiOutro;
    s.NumeroCPFCGC = QStringLiteral("98765432000110");
    s.Nome = QStringLiteral("Funerária São José");
    s.Endereco.Complemento.clear();
    s.Endereco.setCEP(QStringLiteral("4131"));
    return t;
}

// Agency 1234, account 1234567-0, carteira 09; a company paid by a person in Manaus.
inline TRLBTitulo tituloBradesco(const QString &nossoNumero = QStringLiteral("1"),
                                 const QString &carteira = QStringLiteral("09"))
{
    TRLBTitulo t = tituloEmpresaAPessoa(QStringLiteral("237"));
    TRLCedente &c = t.Cedente;
    c.ContaBancaria.CodigoAgencia = QStringLiteral("1234");
    c.ContaBancaria.NumeroConta = QStringLiteral("1234567");
    c.ContaBancaria.DigitoConta = QStringLiteral("0");
    c.ContaBancaria.Convenio = QStringLiteral("4567");
    t.Carteira = carteira;
    t.NossoNumero = nossoNumero;
    t.SeuNumero = QStringLiteral("PARC 0001/12");
    t.NumeroDocumento = QStringLiteral("12345");
    t.DataDocumento = QDate(2025, 12, 14);
    t.DataVencimento = QDate(2026, 1, 10);
    t.ValorDocumento = dinheiro(u"159,90");
    t.ValorMoraJuros = dinheiro(u"0,50");
    t.Instrucoes = QStringList{QStringLiteral("Não receber após 30 dias"), QStringLiteral("Multa de 2%")};
    return t;
}

// The second title of the 237 file: digit "P", a protest 5 days after the due
// date, a company paying.
inline TRLBTitulo segundoTituloBradesco()
{
    TRLBTitulo t2 = tituloBradesco(QStringLiteral("2"));
    t2.TipoOcorrencia = TTipoOcorrencia::toRemessaAlterarNumeroControle;
    t2.EspecieDocumento = TEspecieDocumento::edLetraCambio;
    t2.SeuNumero = QStringLiteral("Parcela número 0002 de 0012 do contrato");
    t2.DataProtesto = QDate(2026, 1, 15);
    t2.ValorMoraJuros = Money();
    t2.DataDocumento = QDate();
    t2.Instrucoes =
        QStringList{QStringLiteral("Linha um\r\ncom quebra"), QStringLiteral("e mais uma linha bem longa que não cabe")};
    empresaEmSaoPaulo(t2.Sacado);
    t2.Sacado.Endereco.Bairro = QStringLiteral("Bela Vista");
    return t2;
}

// Agency 0057, account 12345-7, portfolio 109; a company paid by a person in Manaus.
inline TRLBTitulo tituloItau(const QString &nossoNumero = QStringLiteral("12345678"), const char *banco = "341")
{
    TRLBTitulo t = tituloEmpresaAPessoa(QString::fromLatin1(banco));
    TRLCedente &c = t.Cedente;
    c.CodigoCedente = QStringLiteral("1234");
    c.DigitoCodigoCedente = QStringLiteral("5");
    c.ContaBancaria.CodigoAgencia = QStringLiteral("0057");
    c.ContaBancaria.NumeroConta = QStringLiteral("12345");
    c.ContaBancaria.DigitoConta = QStringLiteral("7");
    t.Carteira = QStringLiteral("109");
    t.NossoNumero = nossoNumero;
    t.SeuNumero = QStringLiteral("PARC 0001/12");
    t.NumeroDocumento = QStringLiteral("000123");
    t.DataDocumento = QDate(2025, 12, 14);
    t.DataVencimento = QDate(2026, 1, 10);
    t.ValorDocumento = dinheiro(u"159,90");
    t.ValorMoraJuros = dinheiro(u"0,50");
    return t;
}

// The second title of the 341 file: a discharge of an accepted receipt with
// discount, IOF and rebate, a company in São Paulo paying.
inline TRLBTitulo segundoTituloItau()
{
    TRLBTitulo t2 = tituloItau(QStringLiteral("1235"));
    t2.TipoOcorrencia = TTipoOcorrencia::toRemessaBaixar;
    t2.EspecieDocumento = TEspecieDocumento::edRecibo;
    t2.AceiteDocumento = TAceiteDocumento::adSim;
    t2.SeuNumero = QStringLiteral("Parcela número 0002 de 0012 do contrato");
    t2.DataDesconto = QDate(2026, 1, 5);
    t2.ValorDesconto = dinheiro(u"1,00");
    t2.ValorIOF = dinheiro(u"0,38");
    t2.ValorAbatimento = dinheiro(u"2,00");
    t2.ValorMoraJuros = Money();
    t2.DataDocumento = QDate();
    t2.Sacado.TipoInscricao = TTipoInscricao::tiPessoaJuridica;
    t2.Sacado.NumeroCPFCGC = QStringLiteral("98765432000110");
    t2.Sacado.Nome = QStringLiteral("Funerária São José de Ribamar Comércio Ltda");
    t2.Sacado.Endereco.Rua = QStringLiteral("Av. Paulista");
    t2.Sacado.Endereco.Numero = QStringLiteral("1000");
    t2.Sacado.Endereco.Complemento = QString();
    t2.Sacado.Endereco.Bairro = QStringLiteral("Bela Vista Paulista");
    t2.Sacado.Endereco.Cidade = QStringLiteral("São Paulo");
    t2.Sacado.Endereco.setEstado(QStringLiteral("SP"));
    t2.Sacado.Endereco.setCEP(QStringLiteral("01310-10"));
    return t2;
}

// Beneficiary code 1234567 at agency 0057, account 12345-67; a company paid by a person.
inline TRLBTitulo tituloHsbc(const QString &nossoNumero = QStringLiteral("12345"),
                             const QDate &vencimento = QDate(2024, 3, 15))
{
    TRLBTitulo t = tituloEmpresaAPessoa(QStringLiteral("399"));
    TRLCedente &c = t.Cedente;
    c.CodigoCedente = QStringLiteral("1234567");
    c.ContaBancaria.CodigoAgencia = QStringLiteral("0057");
    c.ContaBancaria.NumeroConta = QStringLiteral("12345");
    c.ContaBancaria.DigitoConta = QStringLiteral("67");
    t.Carteira = QStringLiteral("1");
    t.NossoNumero = nossoNumero;
    t.SeuNumero = QStringLiteral("PARC 01/12");
    t.DataProcessamento = QDate(2024, 3, 1);
    t.DataVencimento = vencimento;
    t.ValorDocumento = dinheiro(u"159,90");
    TRLPessoa &s = t.Sacado;
    s.NumeroCPFCGC = QStringLiteral("12345678901");
    return t;
}

// The second title of the 399 file: a protest three days after the due date,
// a rebate, no due date kind "outros".
inline TRLBTitulo segundoTituloHsbc()
{
    TRLBTitulo t2 = tituloHsbc(QStringLiteral("21474837"));
    t2.DataProtesto = QDate(2024, 3, 18);
    t2.ValorAbatimento = dinheiro(u"1,50");
    t2.EspecieDocumento = TEspecieDocumento::edOutros;
    t2.AceiteDocumento = TAceiteDocumento::adSim;
    t2.TipoOcorrencia = TTipoOcorrencia::toRemessaDispensarJuros;
    return t2;
}

// Agency 123-4, account 123456-7, beneficiary 123456-7; a company paid by a person.
inline TRLBTitulo tituloUnibanco(const QString &nossoNumero = QStringLiteral("123"))
{
    TRLBTitulo t = tituloEmpresaAPessoa(QStringLiteral("409"));
    TRLCedente &c = t.Cedente;
    c.CodigoCedente = QStringLiteral("123456");
    c.DigitoCodigoCedente = QStringLiteral("7");
    c.ContaBancaria.CodigoAgencia = QStringLiteral("123");
    c.ContaBancaria.DigitoAgencia = QStringLiteral("4");
    c.ContaBancaria.NumeroConta = QStringLiteral("123456");
    c.ContaBancaria.DigitoConta = QStringLiteral("7");
    t.Carteira = QStringLiteral("5");
    t.NossoNumero = nossoNumero;
    t.SeuNumero = QStringLiteral("PARC 01/12");
    t.NumeroDocumento = QStringLiteral("12345");
    t.DataProcessamento = QDate(2024, 3, 1);
    t.DataDocumento = QDate(2024, 2, 28);
    t.DataVencimento = QDate(2024, 3, 15);
    t.ValorDocumento = dinheiro(u"159,90");
    t.Instrucoes = QStringList{QStringLiteral("Não receber após"), QStringLiteral("30 dias")};
    TRLPessoa &s = t.Sacado;
    s.NumeroCPFCGC = QStringLiteral("123.456.789-01");
    return t;
}

// The second title of the 409 file: a protest of a bill of exchange with a discount.
inline TRLBTitulo segundoTituloUnibanco()
{
    TRLBTitulo t2 = tituloUnibanco(QStringLiteral("124"));
    t2.TipoOcorrencia = TTipoOcorrencia::toRemessaProtestar;
    t2.EspecieDocumento = TEspecieDocumento::edLetraCambio;
    t2.DataDesconto = QDate(2024, 3, 10);
    t2.ValorDesconto = dinheiro(u"5,00");
    return t2;
}

// Cooperative 0101, post 05, beneficiary 12345; a company paid by a person in Manaus.
inline TRLBTitulo tituloSicredi(const QString &nossoNumero = QStringLiteral("200001"),
                                const QDate &vencimento = QDate(2026, 1, 10))
{
    TRLBTitulo t = tituloEmpresaAPessoa(QStringLiteral("748"));
    TRLCedente &c = t.Cedente;
    c.CodigoCedente = QStringLiteral("12345");
    c.ContaBancaria.CodigoAgencia = QStringLiteral("0101");
    c.ContaBancaria.DigitoAgencia = QStringLiteral("05");
    c.ContaBancaria.NumeroConta = QStringLiteral("12345");
    c.ContaBancaria.DigitoConta = QStringLiteral("0");
    c.ContaBancaria.Convenio = QStringLiteral("12345");
    t.Carteira = QStringLiteral("01");
    t.NossoNumero = nossoNumero;
    t.SeuNumero = QStringLiteral("01/12");
    t.NumeroDocumento = QStringLiteral("12345");
    t.DataProcessamento = QDate(2026, 12, 14);
    t.DataDocumento = QDate(2025, 12, 14);
    t.DataVencimento = vencimento;
    t.ValorDocumento = dinheiro(u"159,90");
    t.ValorMoraJuros = dinheiro(u"0,50");
    return t;
}

// The second title of the 748 file: a discharge with every charge the bank
// takes at its largest, a company paying, a guarantor.
inline TRLBTitulo segundoTituloSicredi()
{
    TRLBTitulo t2 = tituloSicredi(QStringLiteral("200002"));
    t2.TipoOcorrencia = TTipoOcorrencia::toRemessaBaixar;
    t2.AceiteDocumento = TAceiteDocumento::adSim;
    t2.DiaProtesto = 5;
    t2.ValorAbatimento = dinheiro(u"2,50");
    t2.ValorOutrasDespesas = dinheiro(u"99,99");
    t2.ValorMoraJuros = dinheiro(u"999,99");
    t2.DataDesconto = QDate(2026, 1, 5);
    t2.ValorDesconto = dinheiro(u"1,00");
    t2.DataDocumento = QDate();
    t2.Sacado.TipoInscricao = TTipoInscricao::tiPessoaJuridica;
    t2.Sacado.NumeroCPFCGC = QStringLiteral("98765432000110");
    t2.Sacado.Nome = QStringLiteral("Funerária São José de Ribamar Comércio e Serviços Ltda");
    t2.Sacado.Endereco.Rua = QStringLiteral("Av. Paulista");
    t2.Sacado.Endereco.Numero = QStringLiteral("1000");
    t2.Sacado.Endereco.Complemento = QString();
    t2.Sacado.Endereco.setCEP(QStringLiteral("01310-10"));
    t2.Sacado.SacadorAvalista = QStringLiteral("Maria Avalista");
    t2.Sacado.SacadorAvalistaCPF = QStringLiteral("987.654.321-00");
    return t2;
}

// Agency 0001, beneficiary 12345-6, agreement 123456-7 on carteira 01: a
// company's slip to a person in Manaus, due on Saturday 10/01/2026.
inline TRLBTitulo titulo756(const QString &nossoNumero = QStringLiteral("1"))
{
    TRLBTitulo t = tituloEmpresaAPessoa(QStringLiteral("756"));
    TRLCedente &c = t.Cedente;
    c.NumeroCPFCGC = QStringLiteral("12345678000195");
    c.CodigoCedente = QStringLiteral("12345");
    c.DigitoCodigoCedente = QStringLiteral("6");
    c.ContaBancaria.CodigoAgencia = QStringLiteral("0001");
    c.ContaBancaria.DigitoAgencia = QStringLiteral("9");
    c.ContaBancaria.NumeroConta = QStringLiteral("12345");
    c.ContaBancaria.DigitoConta = QStringLiteral("6");
    c.ContaBancaria.Convenio = QStringLiteral("123456-7");
    t.Carteira = QStringLiteral("01");
    t.NossoNumero = nossoNumero;
    t.SeuNumero = QStringLiteral("01/12");
    t.NumeroDocumento = QStringLiteral("12345");
    t.DataDocumento = QDate(2025, 12, 14);
    t.DataProcessamento = QDate(2025, 12, 14);
    t.DataVencimento = QDate(2026, 1, 10);
    t.ValorDocumento = dinheiro(u"159,90");
    return t;
}

// The second title of the 756 files: a discharge of a receipt with everything set.
inline TRLBTitulo segundo756()
{
    TRLBTitulo t = titulo756(QStringLiteral("2"));
    t.TipoOcorrencia = TTipoOcorrencia::toRemessaBaixar;
    t.AceiteDocumento = TAceiteDocumento::adSim;
    t.EmissaoBoleto = TEmissaoBoleto::ebBancoEmite;
    t.EspecieDocumento = TEspecieDocumento::edRecibo;
    t.SeuNumero = QStringLiteral("02/12");
    t.NumeroDocumento = QStringLiteral("12346");
    t.ValorDesconto = dinheiro(u"1,00");
    t.DataDesconto = QDate(2026, 1, 5);
    t.ValorIOF = dinheiro(u"0,12");
    t.ValorAbatimento = dinheiro(u"2,50");
    t.ValorOutrasDespesas = dinheiro(u"3,50");
    empresaEmSaoPaulo(t.Sacado);
    return t;
}

// Agency 0057, account 1234567-8; a company paid by a person.
inline TRLBTitulo tituloReal(const QString &nossoNumero = QStringLiteral("4"),
                             const QString &banco = QStringLiteral("275"))
{
    TRLBTitulo t = tituloEmpresaAPessoa(banco);
    TRLCedente &c = t.Cedente;
    c.ContaBancaria.CodigoAgencia = QStringLiteral("0057");
    c.ContaBancaria.NumeroConta = QStringLiteral("1234567");
    c.ContaBancaria.DigitoConta = QStringLiteral("8");
    t.Carteira = QStringLiteral("2");
    t.NossoNumero = nossoNumero;
    t.SeuNumero = QStringLiteral("12345");
    t.DataDocumento = QDate(2024, 2, 28);
    t.DataVencimento = QDate(2024, 3, 15);
    t.ValorDocumento = dinheiro(u"159,90");
    TRLPessoa &s = t.Sacado;
    s.NumeroCPFCGC = QStringLiteral("123.456.789-01");
    return t;
}

}  // namespace velkor::teste
