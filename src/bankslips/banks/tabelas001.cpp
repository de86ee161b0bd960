/*
 * Translates between the program's occurrence and document kinds and the two-digit codes of bank
 * files, and turns return codes into display texts. The functions don't call one another; the
 * caller picks the one for its file's layout, because the 240 and 400 layouts give the same number
 * different meanings. The text functions share porCodigo, which builds a table at the first call,
 * and the table is only read after that. What an unlisted value yields differs between functions:
 * an empty string, "99" or a catch-all.
 */
#include "bankslips/banks/tabelas001.h"

#include <QHash>

namespace velkor::tabelas001 {

using TO = TTipoOcorrencia;
using ED = TEspecieDocumento;

namespace {
// "%02d-" and the text, keyed by the code.
struct Texto {
    int codigo;
    // Points to a string literal and owns nothing. It must end in a zero, since `fromUtf16` is
    // given no length and reads up to the terminator.
    const char16_t *texto;
};
// The entry {2, u"Baixa"} would be stored under 2 as "02-Baixa". A code listed twice keeps its
// last text, because `insert` replaces the earlier one. Since the prefix is part of the value, a
// stored text is never empty, which lets a caller take an empty result to mean an unlisted code.
QHash<int, QString> porCodigo(std::initializer_list<Texto> lista)
{
    QHash<int, QString> h;
    for (const Texto &x : lista)
        h.insert(x.codigo, QStringLiteral("%1-").arg(x.codigo, 2, 10, QChar(u'0')) + QString::fromUtf16(x.texto));
    return h;
}
}  // namespace

// An empty result means the layout has no code for the command, and the caller must test for it
// before writing the field. toRemessaDebitarEmConta is such a case: it is "03" in the 400 layout
// and has nothing here.
QString CodigoOcorrenciaRemessa240(TTipoOcorrencia tipo)
{
    switch (tipo) {
    case TO::toRemessaRegistrar: return QStringLiteral("01");
    case TO::toRemessaBaixar: return QStringLiteral("02");
    case TO::toRemessaConcederAbatimento: return QStringLiteral("04");
    case TO::toRemessaCancelarAbatimento: return QStringLiteral("05");
    case TO::toRemessaAlterarVencimento: return QStringLiteral("06");
    // "07" grants a discount here, but in the 400 layout it changes the control number. Using the
    // wrong table would therefore send a valid code for a different command.
    case TO::toRemessaConcederDesconto: return QStringLiteral("07");
    case TO::toRemessaCancelarDesconto: return QStringLiteral("08");
    case TO::toRemessaProtestar: return QStringLiteral("09");
    case TO::toRemessaCancelarInstrucaoProtesto: return QStringLiteral("10");
    // Two commands share "31", so the code alone doesn't tell which one was meant. The 400 layout
    // keeps them apart as "11" and "12".
    case TO::toRemessaDispensarJuros:
    case TO::toRemessaAlterarNomeEnderecoSacado: return QStringLiteral("31");
    default: return {};
    }
}

// Discount commands have no entry here, so toRemessaConcederDesconto and toRemessaCancelarDesconto
// give an empty string although the 240 table has codes for them. As there, empty stands for a
// command that can't be written.
QString CodigoOcorrenciaRemessa400(TTipoOcorrencia tipo)
{
    switch (tipo) {
    case TO::toRemessaRegistrar: return QStringLiteral("01");
    case TO::toRemessaBaixar: return QStringLiteral("02");
    case TO::toRemessaDebitarEmConta: return QStringLiteral("03");
    case TO::toRemessaConcederAbatimento: return QStringLiteral("04");
    case TO::toRemessaCancelarAbatimento: return QStringLiteral("05");
    case TO::toRemessaAlterarVencimento: return QStringLiteral("06");
    case TO::toRemessaAlterarNumeroControle: return QStringLiteral("07");
    case TO::toRemessaProtestar: return QStringLiteral("09");
    case TO::toRemessaCancelarInstrucaoProtesto: return QStringLiteral("10");
    case TO::toRemessaDispensarJuros: return QStringLiteral("11");
    case TO::toRemessaAlterarNomeEnderecoSacado: return QStringLiteral("12");
    default: return {};
    }
}

// The numbering is separate from that of CodigoEspecie400: a cheque is "01" here and "10" there,
// and edDuplicataMercantil is "02" here and "01" there.
QString CodigoEspecie240(TEspecieDocumento especie)
{
    switch (especie) {
    case ED::edCheque: return QStringLiteral("01");
    case ED::edDuplicataMercantil: return QStringLiteral("02");
    case ED::edDuplicataMercantialIndicacao: return QStringLiteral("03");
    case ED::edDuplicataServico: return QStringLiteral("04");
    case ED::edDuplicataServicoIndicacao: return QStringLiteral("05");
    case ED::edDuplicataRural: return QStringLiteral("06");
    case ED::edLetraCambio: return QStringLiteral("07");
    case ED::edNotaCreditoComercial: return QStringLiteral("08");
    case ED::edNotaCreditoExportacao: return QStringLiteral("09");
    case ED::edNotaCreditoIndustrial: return QStringLiteral("10");
    case ED::edNotaCreditoRural: return QStringLiteral("11");
    case ED::edNotaPromissoria: return QStringLiteral("12");
    case ED::edNotaPromissoriaRural: return QStringLiteral("13");
    case ED::edTriplicataMercantil: return QStringLiteral("14");
    case ED::edTriplicataServico: return QStringLiteral("15");
    case ED::edNotaSeguro: return QStringLiteral("16");
    case ED::edRecibo: return QStringLiteral("17");
    case ED::edFatura: return QStringLiteral("18");
    case ED::edNotaDebito: return QStringLiteral("19");
    case ED::edMensalidadeEscolar: return QStringLiteral("21");
    case ED::edParcelaConsorcio: return QStringLiteral("22");
    // This function never returns an empty string. A kind without a code of its own, such as
    // edWarrant, goes out as "99", so the caller can't tell it from edOutros.
    default: return QStringLiteral("99");
    }
}

// Unlike the 240 table, this one has no catch-all: "99" is given to edOutros alone, and an
// unlisted kind such as edFatura gives an empty string. A caller that serves both layouts has to
// test for empty here.
QString CodigoEspecie400(TEspecieDocumento especie)
{
    switch (especie) {
    case ED::edDuplicataMercantil: return QStringLiteral("01");
    case ED::edNotaPromissoria: return QStringLiteral("02");
    case ED::edNotaSeguro: return QStringLiteral("03");
    case ED::edRecibo: return QStringLiteral("05");
    case ED::edLetraCambio: return QStringLiteral("08");
    case ED::edWarrant: return QStringLiteral("09");
    case ED::edCheque: return QStringLiteral("10");
    case ED::edDuplicataServico: return QStringLiteral("12");
    case ED::edNotaDebito: return QStringLiteral("13");
    case ED::edApoliceSeguro: return QStringLiteral("15");
    case ED::edDividaAtivaUniao: return QStringLiteral("25");
    case ED::edDividaAtivaEstado: return QStringLiteral("26");
    case ED::edDividaAtivaMunicipio: return QStringLiteral("27");
    case ED::edOutros: return QStringLiteral("99");
    default: return {};
    }
}

QString TextoOcorrencia400(int codigo)
{
    // Built once, at the first call, and C++ guarantees that even when several threads arrive
    // together. Later calls only look up, so a new entry belongs in this list and its code must
    // not repeat one already there.
    static const QHash<int, QString> textos = porCodigo({
        {2, u"Confirmação de Entrada de Título"},
        {3, u"Comando recusado"},
        {5, u"Liquidado sem registro"},
        {6, u"Liquidação Normal"},
        {7, u"Liquidação por Conta"},
        {8, u"Liquidação por Saldo"},
        {9, u"Baixa de Título"},
        {10, u"Baixa Solicitada"},
        {11, u"Titulos em Ser"},
        {12, u"Abatimento Concedido"},
        {13, u"Abatimento Cancelado"},
        {14, u"Alteração de Vencimento do Titulo"},
        {15, u"Liquidação em Cartório"},
        {19, u"Confirmação de recebimento de instruções para protesto"},
        {20, u"Débito em Conta"},
        {21, u"Alteração do Nome do Sacado"},
        {22, u"Alteração do Endereço do Sacado"},
        {23, u"Indicação de encaminhamento a cartório"},
        {24, u"Sustar Protesto"},
        {25, u"Dispensar Juros"},
        {28, u"Manutenção de titulo vencido"},
        {72, u"Alteração de tipo de cobrança"},
        {96, u"Despesas de Protesto"},
        {97, u"Despesas de Sustação de Protesto"},
        {98, u"Débito de Custas Antecipadas"},
    });
    // `value` returns an empty string for an unlisted code, such as 4, and doesn't add it to the
    // table as `operator[]` would.
    return textos.value(codigo);
}

// Shares its name with the function in the enclosing namespace, which has another numbering. Code
// inside tabelas001 reaches this one by the bare name; code in velkor has to qualify it, or it
// gets the other table without a compile error, as the signatures are the same.
TTipoOcorrencia TipoOcorrenciaRetorno400(int codigo)
{
    switch (codigo) {
    case 2: return TO::toRetornoRegistroConfirmado;
    case 3: return TO::toRetornoComandoRecusado;
    // These four codes become one type, so the manner of payment survives only in the text: 7
    // reads "07-Liquidação por Conta" in TextoOcorrencia400. Payment at a notary's office, 15,
    // keeps a type of its own.
    case 5:
    case 6:
    case 7:
    case 8: return TO::toRetornoLiquidado;
    case 9: return TO::toRetornoBaixado;
    case 10: return TO::toRetornoBaixaSolicitada;
    case 11: return TO::toRetornoTituloEmSer;
    case 12: return TO::toRetornoAbatimentoConcedido;
    case 13: return TO::toRetornoAbatimentoCancelado;
    case 14: return TO::toRetornoVencimentoAlterado;
    case 15: return TO::toRetornoLiquidadoEmCartorio;
    // This is the receipt of the instruction to protest, not the protest itself; the forwarding to
    // the notary's office comes as 23.
    case 19: return TO::toRetornoRecebimentoInstrucaoProtestar;
    case 20: return TO::toRetornoDebitoEmConta;
    case 21: return TO::toRetornoNomeSacadoAlterado;
    case 22: return TO::toRetornoEnderecoSacadoAlterado;
    case 23: return TO::toRetornoEncaminhadoACartorio;
    case 24: return TO::toRetornoProtestoSustado;
    case 25: return TO::toRetornoJurosDispensados;
    case 28: return TO::toRetornoManutencaoTituloVencido;
    case 31: return TO::toRetornoDescontoConcedido;
    // Both codes report a cancelled discount, so the type alone doesn't say which of the two the
    // file carried.
    case 32:
    case 33: return TO::toRetornoDescontoCancelado;
    case 72: return TO::toRetornoTipoCobrancaAlterado;
    case 96: return TO::toRetornoDespesasProtesto;
    case 97: return TO::toRetornoDespesasSustacaoProtesto;
    case 98: return TO::toRetornoDebitoCustasAntecipadas;
    // An unknown code is not an error: 4, for one, is read as another occurrence. The number is
    // lost in the result, so a caller that wants to show it must keep the code.
    default: return TO::toRetornoOutrasOcorrencias;
    }
}

QString TextoOcorrencia240(int codigo)
{
    // The numbers must not be mixed with those of the 400 table: 20 is the stay of a protest here
    // and a debit to the account there, and 25 is a protest here and a waiver of interest there.
    static const QHash<int, QString> textos = porCodigo({
        {2, u"Entrada Confirmada"},
        {3, u"Entrada Rejeitada"},
        {6, u"Liquidação"},
        {9, u"Baixa"},
        {12, u"Confirmação de Recebimento de Instrução de Abatimento"},
        {13, u"Confirmação de Recebimento de Instrução de Cancelamento de Abatimento"},
        {14, u"Confirmação de Recebimento de Instrução de Alteração de Vencimento"},
        {17, u"Liquidação após Baixa ou de Título não Registrado"},
        {19, u"Confirmação de Recebimento de Instrução de Protesto"},
        {20, u"Confirmação de Recebimento de Instrução de Sustação de Protesto"},
        {23, u"Remessa a Cartório"},
        {24, u"Retirada de Cartório e Manutenção em Carteira"},
        {25, u"Protestado e Baixado"},
        {26, u"Instrução Rejeitada"},
        {27, u"Confirmação do Pedido de Alteração de Outros Dados"},
        {28, u"Débito de Tarifas/Custas"},
        {30, u"Alteração de Dados Rejeitada"},
        {36, u"Confirmação de Recebimento de Instrução de Desconto"},
        {37, u"Confirmação de Recebimento de Instrução de Cancelamento de Desconto"},
        {43, u"Estorno de Protesto/Sustação"},
        {44, u"Estorno de Baixa/Liquidação"},
        {45, u"Alteração de Dados"},
    });
    const QString t = textos.value(codigo);
    // Listed texts carry their prefix and can't be empty, so an empty `t` means an unlisted code.
    // Code 4 then gives "04-Outras ocorrências"; the number stays visible, and the caller never
    // gets an empty text from this function.
    return t.isEmpty() ? QStringLiteral("%1-Outras ocorrências").arg(codigo, 2, 10, QChar(u'0')) : t;
}

// Has the signature TextoDoCodigo takes for its `texto`, so a field read as "07" can arrive as 7
// and come back as "07-Prefixo da agência usuária inválido".
QString TextoRejeicao(int codigo)
{
    static const QHash<int, QString> textos = porCodigo({
        {1, u"Identificação inválida"},
        {2, u"Variação da carteira inválida"},
        {3, u"Valor dos juros por um dia inválido"},
        {4, u"Valor do desconto inválido"},
        {5, u"Espécie de título inválida para carteira"},
        {6, u"Espécie de valor variável inválido"},
        {7, u"Prefixo da agência usuária inválido"},
        {8, u"Valor do título/apólice inválido"},
        {9, u"Data de vencimento inválida"},
        {10, u"Fora do prazo"},
        {11, u"Inexistência de margem para desconto"},
        {12, u"O Banco não tem agência na praça do sacado"},
        {13, u"Razões cadastrais"},
        {14, u"Sacado interligado com o sacador"},
        {15, u"Título sacado contra orgão do Poder Público"},
        {16, u"Título preenchido de forma irregular"},
        {17, u"Título rasurado"},
        {18, u"Endereço do sacado não localizado ou incompleto"},
        {19, u"Código do cedente inválido"},
        {20, u"Nome/endereco do cliente não informado /ECT/"},
        {21, u"Carteira inválida"},
        {22, u"Quantidade de valor variável inválida"},
        {23, u"Faixa nosso número excedida"},
        {24, u"Valor do abatimento inválido"},
        {25, u"Novo número do título dado pelo cedente inválido"},
        {26, u"Valor do IOF de seguro inválido"},
        {27, u"Nome do sacado/cedente inválido ou não informado"},
        {28, u"Data do novo vencimento inválida"},
        {29, u"Endereco não informado"},
        {30, u"Registro de título já liquidado"},
        {31, u"Numero do bordero inválido"},
        {32, u"Nome da pessoa autorizada inválido"},
        {33, u"Nosso número já existente"},
        {34, u"Numero da prestação do contrato inválido"},
        {35, u"Percentual de desconto inválido"},
        {36, u"Dias para fichamento de protesto inválido"},
        {37, u"Data de emissão do título inválida"},
        {38, u"Data do vencimento anterior a data da emissão do título"},
        {39, u"Comando de alteração indevido para a carteira"},
        {40, u"Tipo de moeda inválido"},
        {41, u"Abatimento não permitido"},
        {42, u"CEP do sacado inválido /ECT/"},
        {43, u"Codigo de unidade variavel incompativel com a data emissão do título"},
        {44, u"Dados para debito ao sacado inválidos"},
        {45, u"Carteira"},
        {46, u"Convenio encerrado"},
        {47, u"Título tem valor diverso do informado"},
        {48, u"Motivo de baixa inválido para a carteira"},
        {49, u"Abatimento a cancelar não consta do título"},
        {50, u"Comando incompativel com a carteira"},
        {51, u"Codigo do convenente inválido"},
        {52, u"Abatimento igual ou maior que o valor do título"},
        {53, u"Título já se encontra situação pretendida"},
        {54, u"Título fora do prazo admitido para a conta 1"},
        {55, u"Novo vencimento fora dos limites da carteira"},
        {56, u"Título não pertence ao convenente"},
        {57, u"Variação incompativel com a carteira"},
        {58, u"Impossivel a transferencia para a carteira indicada"},
        {59, u"Título vencido em transferencia para a carteira 51"},
        {60, u"Título com prazo superior a 179 dias em transferencia para carteira 51"},
        {61, u"Título já foi fichado para protesto"},
        {62, u"Alteração da situação de debito inválida para o codigo de responsabilidade"},
        {63, u"DV do nosso número inválido"},
        {64, u"Título não passivel de debito/baixa - situação anormal"},
        {65, u"Título com ordem de não protestar-não pode ser encaminhado a cartorio"},
        {66, u"Título/carne rejeitado"},
        {80, u"Nosso número inválido"},
        {81, u"Data para concessão do desconto inválida"},
        {82, u"CEP do sacado inválido"},
        {83, u"Carteira/variação não localizada no cedente"},
        {84, u"Título não localizado na existencia"},
        {99, u"Outros motivos"},
    });
    // Codes between the listed ranges, such as 0, 67 or 85, give an empty string and no catch-all
    // text, so a caller can skip a reason field filled with zeros by testing for empty.
    return textos.value(codigo);
}

}  // namespace velkor::tabelas001
