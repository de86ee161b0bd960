/*
 * Turns the numeric codes of a return into Portuguese texts by plain switch lookups that hold no
 * state and need no order of calls. One public function names an occurrence. The other takes an
 * occurrence and a reason code, because what a reason number means depends on the occurrence: it
 * first picks one of three private tables, then looks the code up there. Each text already carries
 * its two-digit code, so nothing is formatted at run time, and a number without a case comes back
 * as an empty string.
 */
#include "bankslips/banks/tabelas033.h"

namespace velkor::tabelas033 {

namespace {
// Reached through TextoMotivo for occurrences 2, 3, 26 and 30. The same number means something
// else in the sibling tables: 8 is "08-Nosso número inválido" here, "08-Custas de protesto" in
// tarifa and "08-Em cartório" in liquidacaoOuBaixa. Using this table without first checking the
// occurrence would give a plausible but false reason.
QString rejeicao(int codigo)
{
    // The number stands twice in each row, as the case label and at the head of the text. The
    // compiler rejects a repeated label but compares nothing with the text, so both must be
    // changed together. The labels run without a gap from 1 to 86 and then jump to 88 and 99; 0,
    // 87 or a negative number gives an empty string.
    switch (codigo) {
    case 1: return QStringLiteral("01-Código do banco inválido");
    case 2: return QStringLiteral("02-Código do registro detalhe inválido");
    case 3: return QStringLiteral("03-Código do segmento inválido");
    case 4: return QStringLiteral("04-Código de movimento não permitido para carteira");
    case 5: return QStringLiteral("05-Código de movimento inválido");
    case 6: return QStringLiteral("06-Tipo/Número de inscrição do cedente inválidos");
    case 7: return QStringLiteral("07-Agência/Conta/DV inválido");
    case 8: return QStringLiteral("08-Nosso número inválido");
    case 9: return QStringLiteral("09-Nosso número duplicado");
    case 10: return QStringLiteral("10-Carteira inválida");
    case 11: return QStringLiteral("11-Forma de cadastramento do título inválido");
    case 12: return QStringLiteral("12-Tipo de documento inválido");
    case 13: return QStringLiteral("13-Identificação da emissão do bloqueto inválida");
    case 14: return QStringLiteral("14-Identificação da distribuição do bloqueto inválida");
    case 15: return QStringLiteral("15-Características da cobrança incompatíveis");
    case 16: return QStringLiteral("16-Data de vencimento inválida");
    case 17: return QStringLiteral("17-Data de vencimento anterior a data de emissão");
    case 18: return QStringLiteral("18-Vencimento fora do prazo de operação");
    case 19: return QStringLiteral("19-Títulos a cargo de bancos correspondendtes com vencimento inferiror a XX dias");
    case 20: return QStringLiteral("20-Valor do título inválido");
    case 21: return QStringLiteral("21-Espécie do título inválida");
    case 22: return QStringLiteral("22-Espécie do título não permitida para a carteira");
    case 23: return QStringLiteral("23-Aceite inválido");
    case 24: return QStringLiteral("24-Data da emissão inválida");
    case 25: return QStringLiteral("25-Data da emissão posterior a data de entrada");
    case 26: return QStringLiteral("26-Código de juros de mora inválido");
    case 27: return QStringLiteral("27-Valor/Taxa de juros de mora inválido");
    case 28: return QStringLiteral("28-Código do desconto inválido");
    case 29: return QStringLiteral("29-Valor do desconto maior ou igual ao valor do título");
    case 30: return QStringLiteral("30-Desconto a conceder não confere");
    case 31: return QStringLiteral("31-Concessão de desconto - Já existe desconto anterior");
    case 32: return QStringLiteral("32-Valor do IOF iválido");
    case 33: return QStringLiteral("33-Valor do abatimento inválido");
    case 34: return QStringLiteral("34-Valor do abatimento maior ou igual ao valor do título");
    case 35: return QStringLiteral("35-Valor a conceder não confere");
    case 36: return QStringLiteral("36-Concessão de abatimento - Já existe abatimento anterior");
    case 37: return QStringLiteral("37-Código para protesto inválido");
    case 38: return QStringLiteral("38-Prazo para protesto inválido");
    case 39: return QStringLiteral("39-Pedido de protesto não permitido para o título");
    case 40: return QStringLiteral("40-Título com ordem de protesto emitida");
    case 41: return QStringLiteral("41-Pedido de cancelamento/sustação para títulos sem instrução de protesto");
    case 42: return QStringLiteral("42-Código para Baixa/Devolução Inválido");
    case 43: return QStringLiteral("43-Prazo para baixa/devolução inválido");
    case 44: return QStringLiteral("44-Código da moeda inválido");
    case 45: return QStringLiteral("45-Nome do sacado não informado");
    case 46: return QStringLiteral("46-Tipo/Número de inscrição do sacado inválidos");
    case 47: return QStringLiteral("47-Endereco do sacado não informado");
    case 48: return QStringLiteral("48-CEP inválido");
    case 49: return QStringLiteral("49-CEP sem praça de cobrança (não localizado)");
    case 50: return QStringLiteral("50-CEP referente a um banco correspondente");
    case 51: return QStringLiteral("51-CEP incompatível com a Unidade da Federação");
    case 52: return QStringLiteral("52-Unidade da Federação inválida");
    case 53: return QStringLiteral("53-Tipo/Número de inscrição do Sacador/Avalista inválido");
    case 54: return QStringLiteral("54-Sacador/Avalista não informado");
    case 55: return QStringLiteral("55-Nosso número no banco correspondente não informado");
    case 56: return QStringLiteral("56-Código do banco correspondente não informado");
    case 57: return QStringLiteral("57-Código da multa inválido");
    case 58: return QStringLiteral("58-Data da multa inválida");
    case 59: return QStringLiteral("59-Valor/Percentual da multa inválido");
    case 60: return QStringLiteral("60-Movimento para título não cadastrado");
    case 61: return QStringLiteral("61-Alteração da agência cobradora/DV inválida");
    case 62: return QStringLiteral("62-Tipo de emissão inválido");
    case 63: return QStringLiteral("63-Entrada para título já cadastrada");
    case 64: return QStringLiteral("64-Número da linha inválido");
    case 65: return QStringLiteral("65-Código do banco para débido inválido");
    case 66: return QStringLiteral("66-Agência/Conta/DV para débito inválido");
    case 67: return QStringLiteral("67-Dados para débito incompatível com a identificação da emissão do bloqueto");
    // Not every row is a refusal: 68 reports that the debit was scheduled, while 69 to 76 each say
    // that it was not. A non-empty reason therefore does not prove that a title was turned down;
    // that has to come from the occurrence.
    case 68: return QStringLiteral("68-Débito automático agendado");
    case 69: return QStringLiteral("69-Débito não agendado - Erro nos dados da remessa");
    case 70: return QStringLiteral("70-Débito não agendado - Sacado não consta do cadastro de autorizante");
    case 71: return QStringLiteral("71-Débito não agendado - Cedente não autorizado pelo sacado");
    case 72: return QStringLiteral("72-Débito não agendado - Cedente não participa da modalidade débito automático");
    case 73: return QStringLiteral("73-Débito não agendado - Código de moeda diferente de Real (R$)");
    case 74: return QStringLiteral("74-Débito não agendado - Data de vencimento inválida");
    case 75: return QStringLiteral("75-Débito não agendado, conforme seu pedido, titulo não registrado");
    case 76: return QStringLiteral("76-Débito não agendado, Tipo/Número da inscrição do debitado, inválido");
    case 77: return QStringLiteral("77-Transferencia para desconto não permitida para carteira do título");
    case 78: return QStringLiteral("78-Data inferior ou igual ao vencimento para débito automático");
    case 79: return QStringLiteral("79-Data juros de mora inválida");
    case 80: return QStringLiteral("80-Data do desconto Inválida");
    // 81 and 82 share their wording up to the last word, and that word carries the outcome: the
    // attempts are used up in both, but the title is written off under 81 and still pending under
    // 82.
    case 81: return QStringLiteral("81-Tentativas de débito esgotadas - Baixado");
    case 82: return QStringLiteral("82-Tentativas de débito esgotadas - Pendente");
    case 83: return QStringLiteral("83-Limite excedido");
    case 84: return QStringLiteral("84-Número autorização inexistente");
    case 85: return QStringLiteral("85-Título com pagamento vinculado");
    case 86: return QStringLiteral("86-Seu número inválido");
    case 88: return QStringLiteral("88-Arquivo em duplicidade");
    case 99: return QStringLiteral("99-Contrato inexistente");
    default: return {};
    }
}

// Used by TextoMotivo for occurrence 28 alone. Fees (Tarifa) and costs (Custas) share one
// numbering: 4 is "04-Tarifa de Protesto" and 8 is "08-Custas de protesto", so the first word of
// the text matters when two charges are told apart.
QString tarifa(int codigo)
{
    // The labels cover 1 to 20 without a gap. A code of 21 gives an empty string here although
    // rejeicao has a row for it, as no table falls back on another.
    switch (codigo) {
    case 1: return QStringLiteral("01-Tarifa de extrato de posição");
    case 2: return QStringLiteral("02-Tarifa de manutençaõ de título vencido");
    case 3: return QStringLiteral("03-Tarifa de sustação");
    case 4: return QStringLiteral("04-Tarifa de Protesto");
    case 5: return QStringLiteral("05-Tarifa de outras insturções");
    case 6: return QStringLiteral("06-Tarifa de outras ocorrencias");
    case 7: return QStringLiteral("07-Tarifa de envio de duplicata ao sacado");
    case 8: return QStringLiteral("08-Custas de protesto");
    case 9: return QStringLiteral("09-Custas de sustação de protestos");
    case 10: return QStringLiteral("10-Custas de cartório distribuidor");
    case 11: return QStringLiteral("11-Custas de edital");
    case 12: return QStringLiteral("12-Tarifa sobre devolução de título vencido");
    case 13: return QStringLiteral("13-Tarifa sobre registro cobrada na baixa/liquidação");
    case 14: return QStringLiteral("14-Tarifa sobre reapresentação automática");
    case 15: return QStringLiteral("15-Tarifa sobre rateio de crédito");
    case 16: return QStringLiteral("16-Tarifa sobre informações via fax");
    case 17: return QStringLiteral("17-Tarifa sobre prorrogação de vencimento");
    case 18: return QStringLiteral("18-Tarifa sobre alteração de abatimento/desconto");
    case 19: return QStringLiteral("19-Tarifa sobre arquivo mensal (em ser)");
    case 20: return QStringLiteral("20-Tarifa de emissão de bloquto pré-emitido pelo banco");
    default: return {};
    }
}

// Serves occurrences 6, 9 and 17 together, so one numbering mixes how a title was paid with why it
// was written off: 3 reads "03-No próprio banco", 14 reads "14-Protestado". The function is not
// told which occurrence asked, and does not check that the reason suits it.
QString liquidacaoOuBaixa(int codigo)
{
    // The switch compares plain integers, and the leading zero exists only in the text: 1 finds
    // "01-Por saldo". The labels end at 15, so 0 and 16 both give an empty string.
    switch (codigo) {
    case 1: return QStringLiteral("01-Por saldo");
    case 2: return QStringLiteral("02-Por Conta");
    case 3: return QStringLiteral("03-No próprio banco");
    case 4: return QStringLiteral("04-Compensação eletônica");
    case 5: return QStringLiteral("05-Compensação convencional");
    case 6: return QStringLiteral("06-Por meio eletônico");
    case 7: return QStringLiteral("07-Após feriado local");
    case 8: return QStringLiteral("08-Em cartório");
    case 9: return QStringLiteral("09-Comandada banco");
    case 10: return QStringLiteral("10-Comandada cliente arquivo");
    case 11: return QStringLiteral("11-Comandada cliente on-line");
    case 12: return QStringLiteral("12-Decurso prazo - Cliente");
    case 13: return QStringLiteral("13-Decurso prazo - Banco");
    case 14: return QStringLiteral("14-Protestado");
    case 15: return QStringLiteral("15-Título excluído");
    default: return {};
    }
}
}  // namespace

// Independent of TextoMotivo: neither calls the other, and this list is the wider one. Occurrence
// 25 has a text here but no reason table there, so code that joins both texts must expect the
// reason part to be empty.
QString TextoOcorrencia(int codigo)
{
    // The numbering has holes at 1, 7, 8, 10, 16, 18, 21 and 22. These give an empty string and no
    // general wording, unlike the Caixa's TextoOcorrencia400, which still shows the number for a
    // code it does not know.
    switch (codigo) {
    case 2: return QStringLiteral("02-Entrada confirmada");
    case 3: return QStringLiteral("03-Entrada rejeitada");
    case 4: return QStringLiteral("04-Transferencia de carteira/entrada");
    case 5: return QStringLiteral("05-Transferencia de carteira/baixa");
    case 6: return QStringLiteral("06-Liquidação");
    case 9: return QStringLiteral("09-Baixa");
    case 11: return QStringLiteral("11-Titulos em carteira /em ser/");
    case 12: return QStringLiteral("12-Confirmação recebimento instrução de abatimento");
    case 13: return QStringLiteral("13-Confirmação recebimento instrução de cancelamento abatimento");
    case 14: return QStringLiteral("14-Confirmação recebimento instrução alteração de vencimento");
    case 15: return QStringLiteral("15-Franco de pagamento");
    case 17: return QStringLiteral("17-Liquidação após baixa ou liquidação título não registrado");
    case 19: return QStringLiteral("19-Confirmação de recebimento de instruções para protesto");
    case 20: return QStringLiteral("20-Confirmação recebimento instrução de sustção/cancelamento de protesto");
    case 23: return QStringLiteral("23-Remessa a cartorio");
    case 24: return QStringLiteral("24-Retirada de cartorio e manutenção em carteira");
    case 25: return QStringLiteral("25-Protestado e baixado /baixa por ter sido protestado/");
    case 26: return QStringLiteral("26-Instrução rejeitada");
    case 27: return QStringLiteral("27-Confirmação do pedido de alteração de outros dados");
    case 28: return QStringLiteral("28-Manutenção de tarifas/custas");
    case 29: return QStringLiteral("29-Ocorrencias do sacado");
    case 30: return QStringLiteral("30-Alteração de dados rejeitada");
    default: return {};
    }
}

// Works in two steps, table first and code second: (28, 8) goes to tarifa and gives "08-Custas de
// protesto", while (3, 8) goes to rejeicao and gives "08-Nosso número inválido". An empty result
// has two causes that look alike to the caller: the occurrence has no table, as with 14, or the
// table lacks the code, as with (28, 21).
QString TextoMotivo(int ocorrencia, int codigo)
{
    // The stacked labels share the return below them. Moving a label to another group changes the
    // meaning of all its reason codes without a compile error, and an occurrence added to
    // TextoOcorrencia gets no reasons until it has a label here too.
    switch (ocorrencia) {
    // A confirmed entry reads the same table as the rejected ones, which also holds rows that are
    // no refusal, such as 68.
    case 2:
    case 3:
    case 26:
    case 30: return rejeicao(codigo);
    case 28: return tarifa(codigo);
    case 6:
    case 9:
    case 17: return liquidacaoOuBaixa(codigo);
    default: return {};
    }
}

}  // namespace velkor::tabelas033
