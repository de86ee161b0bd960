/*
 * Turns the rows of the medical guide into a three-column report and writes the whole guide to a
 * PDF. The rows must arrive sorted by city and speciality, because a heading is decided by
 * comparing a row with the one just before it. Headings and row texts go together into one
 * in-memory data set, one record per cell. The texts of a cell have no fixed position: a hook that
 * runs before the cell prints stacks them and sets the cell's height.
 */
#include "partners/impressoguia.h"

#include "core/base/desfecho.h"
#include "core/report/saida.h"

namespace velkor {

using namespace relatorio;

namespace {

const QColor CinzaEscuro(64, 64, 64);
const QColor CinzaClaro(160, 160, 160);
const QColor CinzaFundo(240, 240, 240);  // the button face
constexpr double Linha = 3.6;            // millimetres a line of 8 points takes
constexpr double EspacoColunas = 4;

// Counts line feeds only, so a "\r\n" is one break: a name with a registration line under it gives
// 2. An empty text still counts as one line.
int linhasDe(const QString &texto) { return int(texto.count(u'\n')) + 1; }

// Places the cell's texts one under the other, each as tall as its lines; an
// empty heading takes no room.
void arrumaCelula(ContextoImpressao &ctx, const QStringList &ordem)
{
    // Works down the cell in millimetres. A two-line registration block with clinic, address and
    // phone makes 5 lines, 5 * 3.6 = 18, and the 2 added at the end as a gap give 20; both
    // headings would raise it to 27.2.
    double y = 0;
    for (const QString &nome : ordem) {
        Controle &c = ctx.controle(nome);
        const QString texto = ctx.registro.texto(c.campo);
        // Headings are told by their control's name, so a control that should vanish when empty
        // must be named with the "cab" prefix. Other empty texts, such as a missing phone, keep a
        // blank line.
        const bool cabecalho = nome.startsWith(QStringLiteral("cab"));
        // Set for each cell in both directions, because the same controls serve all the cells and
        // one hidden earlier has to show again.
        c.visivel = !(cabecalho && texto.isEmpty());
        if (!c.visivel) continue;
        const double altura = linhasDe(texto) * Linha;
        c.caixa.moveTop(y);
        c.caixa.setHeight(altura);
        y += altura;
    }
    ctx.altura = y + 2;
}

}  // namespace

QList<CabecalhoGuia> CabecalhosGuiaMedico(const QList<LinhaListaMedica> &linhas)
{
    QList<CabecalhoGuia> r;
    // A starting value that differs from the first row's, so that the first cell opens with its
    // headings.
    QString cidade = QStringLiteral("NENHUMA"), especialidade = QStringLiteral("NENHUMA");
    for (const LinhaListaMedica &l : linhas) {
        CabecalhoGuia c;
        if (l.cidade.trimmed() != cidade) c.cidade = l.cidade.trimmed();
        // The speciality is compared on its own, not restarted by a new city. Rows (A, X), (A, X),
        // (B, X) give both headings, then none, then only the city B.
        if (l.especialidade.trimmed() != especialidade) c.especialidade = l.especialidade.trimmed();
        cidade = l.cidade.trimmed();
        especialidade = l.especialidade.trimmed();
        r << c;
    }
    return r;
}

std::unique_ptr<Relatorio> RelatorioGuiaMedico(const QList<LinhaListaMedica> &linhas, ModeloGuia modelo)
{
    auto r = std::make_unique<Relatorio>();
    r->nome = QStringLiteral("GUIA MÉDICO");
    r->papel = Papel::A4();
    r->colunas = 3;
    r->espacoColunas = EspacoColunas;
    const double largura = r->papel.larguraUtil();
    // Three columns share the width left by the two gaps between them: 190 usable millimetres
    // would give (190 - 8) / 3, about 60.7 each.
    const double coluna = (largura - 2 * EspacoColunas) / 3;

    // The whole guide carries its title in the page header, the print of a search in the report's
    // title band.
    Banda &titulo = modelo == ModeloGuia::Completo ? r->cabecalhoPagina : r->titulo;
    titulo.altura = 10;
    Controle &t = titulo.rotulo(0, 1, largura, 7, QStringLiteral("GUIA MÉDICO"));
    t.alinhamento = Qt::AlignHCenter;
    t.fonte.tamanho = 14;
    t.fonte.negrito = true;
    t.cor = CinzaEscuro;

    const QStringList campos = {QStringLiteral("CABCIDADE"),   QStringLiteral("CABESPECIALIDADE"),
                                QStringLiteral("MED_NOME"),    QStringLiteral("CLI_NOME"),
                                QStringLiteral("CLI_LOGRADOURO"), QStringLiteral("MED_CELULAR"),
                                QStringLiteral("ESP_DESCRICAO"), QStringLiteral("CID_DESCRICAO")};
    // The values added below are matched to these field names by position, so both lists must
    // change together.
    auto dados = std::make_shared<DadosMemoria>(campos);
    const QList<CabecalhoGuia> cabecalhos = CabecalhosGuiaMedico(linhas);
    for (int i = 0; i < linhas.size(); ++i) {
        const LinhaListaMedica &l = linhas[i];
        dados->adiciona({cabecalhos[i].cidade, cabecalhos[i].especialidade, l.nome, l.clinica, l.endereco, l.celular,
                         l.especialidade, l.cidade});
    }
    r->dados = dados;

    Banda &d = r->detalhe;
    d.altura = 20;
    // Each text is created at the top left corner, one line tall; its final place comes from
    // arrumaCelula, which finds it by the name given here.
    const auto texto = [&d, coluna](const QString &nome, const QString &campo, bool negrito) -> Controle & {
        Controle &c = d.campo(0, 0, coluna, Linha, campo);
        c.nome = nome;
        c.fonte.negrito = negrito;
        return c;
    };
    QStringList ordem;
    if (modelo == ModeloGuia::Completo) {
        Controle &cidade = texto(QStringLiteral("cabCidade"), QStringLiteral("CABCIDADE"), true);
        cidade.fundo = CinzaFundo;
        Controle &esp = texto(QStringLiteral("cabEspecialidade"), QStringLiteral("CABESPECIALIDADE"), true);
        esp.fundo = CinzaFundo;
        ordem << cidade.nome << esp.nome;
    }
    ordem << texto(QStringLiteral("registro"), QStringLiteral("MED_NOME"), true).nome
          << texto(QStringLiteral("clinica"), QStringLiteral("CLI_NOME"), false).nome
          << texto(QStringLiteral("endereco"), QStringLiteral("CLI_LOGRADOURO"), false).nome
          << texto(QStringLiteral("fone"), QStringLiteral("MED_CELULAR"), false).nome;
    if (modelo == ModeloGuia::Consulta)
        ordem << texto(QStringLiteral("especialidade"), QStringLiteral("ESP_DESCRICAO"), true).nome
              << texto(QStringLiteral("cidade"), QStringLiteral("CID_DESCRICAO"), true).nome;
    // The list is captured by copy because the hook runs while the report is generated, after this
    // function has returned.
    d.antesImprimir = [ordem](ContextoImpressao &ctx) { arrumaCelula(ctx, ordem); };

    Banda &rodape = r->rodapePagina;
    rodape.altura = 8;
    Controle &aviso = rodape.rotulo(0, 1, largura, 5, QStringLiteral("*LISTA SUJEITA A ALTERAÇÕES*  "));
    aviso.alinhamento = Qt::AlignHCenter;
    aviso.fonte.negrito = true;
    aviso.cor = CinzaEscuro;
    Controle &pagina = rodape.sistema(largura - 40, 1, 40, 5, InfoSistema::Pagina, QStringLiteral("Página | #"));
    pagina.alinhamento = Qt::AlignRight;
    pagina.cor = CinzaClaro;
    return r;
}

Desfecho SalvaGuiaMedicoPdf(TDm &dm, const QString &arquivo)
{
    const QList<LinhaListaMedica> linhas = LinhasGuiaMedico(dm);
    // Checked before the report is built, so an empty guide leaves the file at that path
    // untouched.
    if (linhas.isEmpty()) return Desfecho::recusado(SemMedicosGuia);
    const auto r = RelatorioGuiaMedico(linhas, ModeloGuia::Completo);
    salvaPdf(r->gera(), arquivo);
    return Desfecho::feito();
}

}  // namespace velkor
