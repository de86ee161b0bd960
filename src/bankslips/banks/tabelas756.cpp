#include "bankslips/banks/tabelas756.h"

#include <QHash>

namespace velkor::tabelas756 {

namespace {
using TO = TTipoOcorrencia;
using ED = TEspecieDocumento;

QString doMapa(const QHash<int, QString> &mapa, int codigo) { return mapa.value(codigo); }
}  // namespace

QString CodigoOcorrenciaRemessa400(TTipoOcorrencia tipo)
{
    switch (tipo) {
    case TO::toRemessaRegistrar: return QStringLiteral("01");
    case TO::toRemessaBaixar: return QStringLiteral("02");
    case TO::toRemessaConcederAbatimento: return QStringLiteral("04");
    case TO::toRemessaCancelarAbatimento: return QStringLiteral("05");
    case TO::toRemessaAlterarVencimento: return QStringLiteral("06");
    case TO::toRemessaAlterarNumeroControle: return QStringLiteral("07");
    case TO::toRemessaProtestar: return QStringLiteral("09");
    case TO::toRemessaCancelarInstrucaoProtesto: return QStringLiteral("10");
    case TO::toRemessaDispensarJuros: return QStringLiteral("11");
    case TO::toRemessaAlterarNomeEnderecoSacado: return QStringLiteral("12");
    default: return QStringLiteral("00");
    }
}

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
    default: return QStringLiteral("00");
    }
}

TTipoOcorrencia TipoOcorrenciaRetorno400(int codigo)
{
    switch (codigo) {
    case 1: return TO::toRetornoRegistroConfirmado;
    case 2:
    case 23:
    case 24: return TO::toRetornoBaixado;
    case 3: return TO::toRetornoAbatimentoConcedido;
    case 4: return TO::toRetornoAbatimentoCancelado;
    case 5: return TO::toRetornoVencimentoAlterado;
    case 6:
    case 7:
    case 8:
    case 9:
    case 10:
    case 11:
    case 12:
    case 30: return TO::toRetornoDadosAlterados;
    case 20: return TO::toRetornoTituloEmSer;
    case 21:
    case 22: return TO::toRetornoLiquidado;
    case 25: return TO::toRetornoProtestado;
    case 26: return TO::toRetornoEncaminhadoACartorio;
    case 27: return TO::toRetornoProtestoSustado;
    case 28:
    case 29: return TO::toRetornoProtestoOuSustacaoEstornado;
    case 31:
    case 32: return TO::toRetornoDebitoTarifas;
    case 33: return TO::toRetornoBaixaOuLiquidacaoEstornada;
    case 99: return TO::toRetornoRegistroRecusado;
    default: return TO::toRetornoOutrasOcorrencias;
    }
}

QString TextoOcorrencia400(int codigo)
{
    static const QHash<int, QString> textos{
        {2, QStringLiteral("02 - ENT.CONFIRMADA")},
        {3, QStringLiteral("03 - ENT.REJEITADA")},
        {5, QStringLiteral("05-Liquidado sem registro")},
        {6, QStringLiteral("06 - LIQUIDAÇÃO")},
        {7, QStringLiteral("07-Liquidação por Conta")},
        {8, QStringLiteral("08-Liquidação por Saldo")},
        {9, QStringLiteral("09-Baixa de Título")},
        {10, QStringLiteral("10-Baixa Solicitada")},
        {11, QStringLiteral("11-Titulos em Ser")},
        {12, QStringLiteral("12-Abatimento Concedido")},
        {13, QStringLiteral("13-Abatimento Cancelado")},
        {14, QStringLiteral("14 - VENC.ALTERADO")},
        {15, QStringLiteral("15-Liquidação em Cartório")},
        {19, QStringLiteral("19-Confirmação de recebimento de instruções para protesto")},
        {20, QStringLiteral("20-Débito em Conta")},
        {21, QStringLiteral("21-Alteração do Nome do Sacado")},
        {22, QStringLiteral("22-Alteração do Endereço do Sacado")},
        {23, QStringLiteral("23-Indicação de encaminhamento a cartório")},
        {24, QStringLiteral("24-Sustar Protesto")},
        {25, QStringLiteral("25-Dispensar Juros")},
        {28, QStringLiteral("28 - TARIFA")},
        {72, QStringLiteral("72-Alteração de tipo de cobrança")},
        {96, QStringLiteral("96-Despesas de Protesto")},
        {97, QStringLiteral("97-Despesas de Sustação de Protesto")},
        {98, QStringLiteral("98-Débito de Custas Antecipadas")},
    };
    return doMapa(textos, codigo);
}

QString TextoRejeicao(int codigo)
{
    // 66 is the bank's code for a rejected slip or booklet.
    static const QHash<int, QString> textos{
        {1, QStringLiteral("01-Identificação inválida")},
        {2, QStringLiteral("02-Variação da carteira inválida")},
        {3, QStringLiteral("03-Valor dos juros por um dia inválido")},
        {4, QStringLiteral("04-Valor do desconto inválido")},
        {5, QStringLiteral("05-Espécie de título inválida para carteira")},
        {6, QStringLiteral("06-Espécie de valor variável inválido")},
        {7, QStringLiteral("07-Prefixo da agência usuária inválido")},
        {8, QStringLiteral("08-Valor do título/apólice inválido")},
        {9, QStringLiteral("09-Data de vencimento inválida")},
        {10, QStringLiteral("10-Fora do prazo")},
        {11, QStringLiteral("11-Inexistência de margem para desconto")},
        {12, QStringLiteral("12-O Banco não tem agência na praça do sacado")},
        {13, QStringLiteral("13-Razões cadastrais")},
        {14, QStringLiteral("14-Sacado interligado com o sacador")},
        {15, QStringLiteral("15-Título sacado contra orgão do Poder Público")},
        {16, QStringLiteral("16-Título preenchido de forma irregular")},
        {17, QStringLiteral("17-Título rasurado")},
        {18, QStringLiteral("18-Endereço do sacado não localizado ou incompleto")},
        {19, QStringLiteral("19-Código do cedente inválido")},
        {20, QStringLiteral("20-Nome/endereco do cliente não informado /ECT/")},
        {21, QStringLiteral("21-Carteira inválida")},
        {22, QStringLiteral("22Quantidade de valor variável inválida")},
        {23, QStringLiteral("23-Faixa nosso número excedida")},
        {24, QStringLiteral("24-Valor do abatimento inválido")},
        {25, QStringLiteral("25-Novo número do título dado pelo cedente inválido")},
        {26, QStringLiteral("26-Valor do IOF de seguro inválido")},
        {27, QStringLiteral("27-Nome do sacado/cedente inválido ou não informado")},
        {28, QStringLiteral("28-Data do novo vencimento inválida")},
        {29, QStringLiteral("29-Endereco não informado")},
        {30, QStringLiteral("30-Registro de título já liquidado")},
        {31, QStringLiteral("31-Numero do bordero inválido")},
        {32, QStringLiteral("32-Nome da pessoa autorizada inválido")},
        {33, QStringLiteral("33-Nosso número já existente")},
        {34, QStringLiteral("34-Numero da prestação do contrato inválido")},
        {35, QStringLiteral("35-Percentual de desconto inválido")},
        {36, QStringLiteral("36-Dias para fichamento de protesto inválido")},
        {37, QStringLiteral("37-Data de emissão do título inválida")},
        {38, QStringLiteral("38-Data do vencimento anterior a data da emissão do título")},
        {39, QStringLiteral("39-Comando de alteração indevido para a carteira")},
        {40, QStringLiteral("40-Tipo de moeda inválido")},
        {41, QStringLiteral("41-Abatimento não permitido")},
        {42, QStringLiteral("42-CEP do sacado inválido /ECT/")},
        {43, QStringLiteral("43-Codigo de unidade variavel incompativel com a data emissão do título")},
        {44, QStringLiteral("44-Dados para debito ao sacado inválidos")},
        {45, QStringLiteral("45-Carteira")},
        {46, QStringLiteral("46-Convenio encerrado")},
        {47, QStringLiteral("47-Título tem valor diverso do informado")},
        {48, QStringLiteral("48-Motivo de baixa inválido para a carteira")},
        {49, QStringLiteral("49-Abatimento a cancelar não consta do título")},
        {50, QStringLiteral("50-Comando incompativel com a carteira")},
        {51, QStringLiteral("51-Codigo do convenente inválido")},
        {52, QStringLiteral("52-Abatimento igual ou maior que o valor do título")},
        {53, QStringLiteral("53-Título já se encontra situação pretendida")},
        {54, QStringLiteral("54-Título fora do prazo admitido para a conta 1")},
        {55, QStringLiteral("55-Novo vencimento fora dos limites da carteira")},
        {56, QStringLiteral("56-Título não pertence ao convenente")},
        {57, QStringLiteral("57-Variação incompativel com a carteira")},
        {58, QStringLiteral("58-Impossivel a transferencia para a carteira indicada")},
        {59, QStringLiteral("59-Título vencido em transferencia para a carteira 51")},
        {60, QStringLiteral("60-Título com prazo superior a 179 dias em transferencia para carteira 51")},
        {61, QStringLiteral("61-Título já foi fichado para protesto")},
        {62, QStringLiteral("62-Alteração da situação de debito inválida para o codigo de responsabilidade")},
        {63, QStringLiteral("63-DV do nosso número inválido")},
        {64, QStringLiteral("64-Título não passivel de debito/baixa - situação anormal")},
        {65, QStringLiteral("65-Título com ordem de não protestar-não pode ser encaminhado a cartorio")},
        {66, QStringLiteral("66-Título/carne rejeitado")},
        {80, QStringLiteral("80-Nosso número inválido")},
        {81, QStringLiteral("81-Data para concessão do desconto inválida")},
        {82, QStringLiteral("82-CEP do sacado inválido")},
        {83, QStringLiteral("83-Carteira/variação não localizada no cedente")},
        {84, QStringLiteral("84-Título não localizado na existencia")},
        {99, QStringLiteral("99-Outros motivos")},
    };
    return doMapa(textos, codigo);
}

}  // namespace velkor::tabelas756
