/*
 * Builds the report that the engine and PDF tests share: bands and groups first, then rows held in
 * memory, then a small report attached after the summary. Positions and sizes are in millimetres,
 * laid out for the 190 mm that A4 leaves between its margins. Groups break when a key changes from
 * one row to the next, so the rows are generated already ordered by city and district. Exact
 * totals, texts and page counts in the tests depend on these numbers.
 */
#include "amostra.h"

#include "core/report/cabecalho.h"

using namespace velkor::relatorio;

namespace velkor::teste {

Amostra montaAmostra(int linhas)
{
    Amostra a;
    a.relatorio = std::make_unique<Relatorio>();
    Relatorio &r = *a.relatorio;
    r.nome = QStringLiteral("Associados por cidade");
    r.papel = Papel::A4();
    const double largura = r.papel.larguraUtil();

    ConfiguraCabecalhoRelatorio(r.cabecalhoPagina, r.nome, largura);
    r.cabecalhoColunas.altura = 6;
    // rotulo() returns the new control by reference, as the other calls of this kind do, so it is
    // styled or named in the same statement.
    r.cabecalhoColunas.rotulo(0, 1, 25, 5, QStringLiteral("Contrato")).fonte.negrito = true;
    r.cabecalhoColunas.rotulo(30, 1, 100, 5, QStringLiteral("Nome")).fonte.negrito = true;
    r.cabecalhoColunas.rotulo(150, 1, 40, 5, QStringLiteral("Valor")).alinhamento = Qt::AlignRight;

    // The order of the adicionaGrupo calls sets the nesting: CIDADE is the outer level and BAIRRO
    // the inner one.
    Grupo &cidade = r.adicionaGrupo(QStringLiteral("CIDADE"));
    cidade.cabecalho.altura = 7;
    cidade.cabecalho.campo(0, 1, 100, 5, QStringLiteral("CIDADE")).fonte = Fonte{QStringLiteral("Arial"), 10, true};
    cidade.rodape.altura = 6;
    cidade.rodape.rotulo(90, 0, 50, 5, QStringLiteral("Total da cidade :"));
    cidade.rodape.soma(150, 0, 40, 5, QStringLiteral("VALOR"), QStringLiteral(",0.00")).nome = QStringLiteral("somaCidade");

    Grupo &bairro = r.adicionaGrupo(QStringLiteral("BAIRRO"));
    bairro.cabecalho.altura = 6;
    bairro.cabecalho.calculado(5, 1, 100, 5, [](const Registro &reg) { return QStringLiteral("Bairro ") + reg.texto(QStringLiteral("BAIRRO")); });
    bairro.rodape.altura = 6;
    bairro.rodape.contagem(90, 0, 30, 5, QStringLiteral("0000")).nome = QStringLiteral("qtdeBairro");
    bairro.rodape.soma(150, 0, 40, 5, QStringLiteral("VALOR"), QStringLiteral(",0.00")).nome = QStringLiteral("somaBairro");

    r.detalhe.altura = 5;
    r.detalhe.corAlternada = QColor(238, 242, 254);
    r.detalhe.campo(0, 0, 25, 5, QStringLiteral("CONTRATO"));
    r.detalhe.campo(30, 0, 100, 5, QStringLiteral("NOME"));
    r.detalhe.campo(150, 0, 40, 5, QStringLiteral("VALOR"), QStringLiteral(",0.00")).alinhamento = Qt::AlignRight;

    r.resumo.altura = 40;
    r.resumo.rotulo(0, 1, 60, 5, QStringLiteral("Total de Associados : "));
    r.resumo.contagem(60, 1, 20, 5).nome = QStringLiteral("qtdeGeral");
    r.resumo.soma(150, 1, 40, 5, QStringLiteral("VALOR"), QStringLiteral("R$ ,0.00")).nome = QStringLiteral("somaGeral");
    // No field is bound; the digits come from texto.
    r.resumo.codigoBarras(0, 10, 40, 15, Simbologia::Ean13, {}).texto = kEanAmostra;
    r.resumo.codigoBarras(60, 10, 103, 13, Simbologia::Intercalado2de5, {}).texto = kI25Amostra;

    auto dados = std::make_shared<DadosMemoria>(
        QStringList{QStringLiteral("CIDADE"), QStringLiteral("BAIRRO"), QStringLiteral("CONTRATO"), QStringLiteral("NOME"),
                    QStringLiteral("VALOR")});
    // linhas must be 0 or at least 2, because linhas / 2 is the divisor of the remainder below.
    // With 120 rows, 1 to 60 are in the first city; in both cities the first 30 rows are CENTRO
    // and the other 30 VILA XAVIER.
    for (int i = 1; i <= linhas; ++i) {
        const QString cidadeNome = i <= linhas / 2 ? QStringLiteral("ARARAQUARA - SP") : QStringLiteral("SÃO CARLOS - SP");
        const QString bairroNome = (i - 1) % (linhas / 2) < linhas / 4 ? QStringLiteral("CENTRO") : QStringLiteral("VILA XAVIER");
        // Row 30 becomes contract "000030" with the value 303,00.
        dados->adiciona({cidadeNome, bairroNome, QStringLiteral("%1").arg(i, 6, 10, QChar(u'0')),
                         QStringLiteral("ASSOCIADO NÚMERO %1").arg(i), 10.10 * i});
    }
    r.dados = dados;

    // Amostra holds a share of the sub-report as well, so a test can still reach it.
    a.desmembramento = std::make_shared<Relatorio>();
    Relatorio &s = *a.desmembramento;
    s.titulo.altura = 7;
    s.titulo.rotulo(0, 1, 120, 5, QStringLiteral("DESMEMBRAMENTO DAS PARCELAS")).fonte.negrito = true;
    s.cabecalhoColunas.altura = 5;
    s.cabecalhoColunas.rotulo(0, 0, 20, 5, QStringLiteral("QTDE"));
    s.cabecalhoColunas.rotulo(30, 0, 30, 5, QStringLiteral("VALOR"));
    s.detalhe.altura = 5;
    s.detalhe.campo(0, 0, 20, 5, QStringLiteral("QTDE"), QStringLiteral("0"));
    s.detalhe.campo(30, 0, 30, 5, QStringLiteral("VALOR"), QStringLiteral(",0.00"));
    s.resumo.altura = 5;
    // Adds 7 and 3, so the sub-report ends with 10.
    s.resumo.soma(0, 0, 20, 5, QStringLiteral("QTDE"), QStringLiteral("0")).nome = QStringLiteral("qtdeParcelas");
    s.dados = std::make_shared<DadosMemoria>(QStringList{QStringLiteral("QTDE"), QStringLiteral("VALOR")},
                                             std::vector<QVariantList>{{7, 35.0}, {3, 42.5}});
    r.adicionaSubRelatorio(a.desmembramento, PosicaoSubRelatorio::DepoisDoResumo);
    return a;
}

}  // namespace velkor::teste
