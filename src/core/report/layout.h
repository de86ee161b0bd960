#pragma once
// A banded report layout: paper, bands (title, page header, column header,
// detail, up to five nested groups, summary, page footer), their controls and
// the hooks that adjust them while the report is laid out. Positions and sizes
// are millimetres, relative to the band. No widgets: the layout runs offscreen.

#include "core/report/codigobarras.h"
#include "core/report/dados.h"
#include "core/report/modelo.h"

#include <QByteArray>
#include <QImage>

#include <deque>
#include <functional>
#include <memory>
#include <vector>

namespace velkor::relatorio {

struct Papel {
    QSizeF tamanho{210, 297};
    double margemEsquerda = 10, margemTopo = 10, margemDireita = 10, margemInferior = 10;

    static Papel A4() { return {}; }
    static Papel A4Paisagem() { return {{297, 210}}; }
    static Papel A5() { return {{148, 210}}; }
    static Papel A5Paisagem() { return {{210, 148}}; }
    static Papel personalizado(double largura, double altura, double margem)
    {
        return {{largura, altura}, margem, margem, margem, margem};
    }
    double larguraUtil() const { return tamanho.width() - margemEsquerda - margemDireita; }
};

// TextoRico: the stored rich text (RTF) of a field, laid out at the control's
// width; the band grows with it and, outside the page header and title,
// splits across pages between its lines.
enum class TipoControle { Rotulo, Campo, Sistema, Soma, Contagem, Imagem, CodigoBarras, Linha, Retangulo, TextoRico };
// System information: '#' in the control's text is replaced.
enum class InfoSistema { Pagina, PaginaDeTotal, Data, Hora, NumeroLinha };

class Registro;

struct Controle {
    QString nome;
    TipoControle tipo = TipoControle::Rotulo;
    QRectF caixa;      // millimetres inside the band; a line goes from top-left to bottom-right
    QString texto;     // caption; prefix of an aggregate; '#' template of system information
    QString campo;     // data field (field, aggregate, barcode or picture bytes)
    QString mascara;   // display mask of numbers and dates
    std::function<QString(const Registro &)> calculo;  // computed text in place of the field
    Fonte fonte;
    QColor cor = Qt::black;
    QColor fundo;      // invalid: transparent
    QColor borda;      // invalid: no frame
    double espessura = 0.2;
    Qt::PenStyle estilo = Qt::SolidLine;
    Qt::Alignment alinhamento = Qt::AlignLeft;
    bool visivel = true;
    bool cresce = false;  // breaks into lines and makes the band taller
    InfoSistema info = InfoSistema::Pagina;
    std::function<bool(const Registro &)> condicao;  // rows an aggregate takes (all when empty)
    QImage imagem;
    bool proporcional = true;
    Simbologia simbologia = Simbologia::Ean13;
};

struct ContextoImpressao;

struct Banda {
    double altura = 0;
    bool visivel = true;
    QColor fundo;
    QColor corAlternada;  // detail only: every second row shaded (green-bar print)
    std::deque<Controle> controles;
    // Before each print: set texts, colours, visibility, the height of this row,
    // or skip the print (ContextoImpressao::imprimir).
    std::function<void(ContextoImpressao &)> antesImprimir;

    Controle &rotulo(double x, double y, double l, double a, const QString &texto);
    Controle &campo(double x, double y, double l, double a, const QString &campo, const QString &mascara = {});
    Controle &memo(double x, double y, double l, double a, const QString &campo);
    // One a band: the text of the first one flows across pages.
    Controle &textoRico(double x, double y, double l, double a, const QString &campo);
    Controle &calculado(double x, double y, double l, double a, std::function<QString(const Registro &)> f);
    Controle &sistema(double x, double y, double l, double a, InfoSistema info, const QString &texto = QStringLiteral("#"));
    Controle &soma(double x, double y, double l, double a, const QString &campo, const QString &mascara);
    Controle &contagem(double x, double y, double l, double a, const QString &mascara = QStringLiteral("0"));
    Controle &imagem(double x, double y, double l, double a, const QImage &imagem);
    Controle &imagem(double x, double y, double l, double a, const QByteArray &bytes);
    Controle &imagemDoCampo(double x, double y, double l, double a, const QString &campo);
    Controle &codigoBarras(double x, double y, double l, double a, Simbologia s, const QString &campo);
    Controle &linha(double x1, double y1, double x2, double y2, double espessura = 0.2);
    Controle &retangulo(double x, double y, double l, double a, const QColor &borda, const QColor &fundo = {});

    Controle *controle(const QString &nome);
    void remove(const QString &nome);
};

struct Grupo {
    QString campo;                                     // the key field
    std::function<QVariant(const Registro &)> chave;   // or a computed key
    Banda cabecalho;
    Banda rodape;
    std::function<void(ContextoImpressao &)> aoIniciar;  // a new group starts (before its header)
    QVariant valorChave(const Registro &r) const { return chave ? chave(r) : r.valor(campo); }
};

class Relatorio;

enum class PosicaoSubRelatorio { AntesDoResumo, DepoisDoResumo };

struct SubRelatorio {
    std::shared_ptr<Relatorio> relatorio;
    PosicaoSubRelatorio posicao = PosicaoSubRelatorio::DepoisDoResumo;
    bool visivel = true;
};

class Relatorio {
public:
    static constexpr int kMaximoGrupos = 5;

    QString nome;  // document title of the outputs
    Papel papel;
    Banda titulo;           // first page of the layout
    Banda cabecalhoPagina;  // every page, or the first only
    bool cabecalhoSoNaPrimeiraPagina = false;
    Banda cabecalhoColunas;  // every page while the details run
    Banda detalhe;
    Banda resumo;
    Banda rodapePagina;
    int colunas = 1;  // detail columns, filled column-first
    double espacoColunas = 0;
    std::shared_ptr<FonteDados> dados;  // none: the detail does not print
    std::vector<SubRelatorio> subRelatorios;
    Relatorio *proximo = nullptr;  // chained layout, starts on a new page of the same document

    Grupo &adicionaGrupo(const QString &campo);  // outermost first; at most kMaximoGrupos
    std::deque<Grupo> &grupos() { return m_grupos; }
    SubRelatorio &adicionaSubRelatorio(std::shared_ptr<Relatorio> sub,
                                       PosicaoSubRelatorio p = PosicaoSubRelatorio::DepoisDoResumo);
    // Controls of every band with this name (texts set before generating).
    Controle *controle(const QString &nome);

    // Lays out this layout and the ones chained after it.
    Documento gera();

    bool dadosLidos = false;  // the engine reads the source again on a second generation

private:
    std::deque<Grupo> m_grupos;
};

// What a hook sees and may change.
struct ContextoImpressao {
    Relatorio &relatorio;
    Banda &banda;
    const Registro &registro;
    int numeroLinha = 0;     // detail rows so far, running across chained layouts
    int linhaRelatorio = 0;  // detail rows so far in this layout
    int pagina = 0;
    double altura = 0;       // this print's height
    bool imprimir = true;

    QVariant valor(const QString &campo) const { return registro.valor(campo); }
    // The band's control by name; throws std::invalid_argument when there is none.
    Controle &controle(const QString &nome);
};

// Lays out a chain of layouts into one document (page numbers and the row
// counter run across them).
Documento gera(const std::vector<Relatorio *> &cadeia, const QString &titulo = {});

}  // namespace velkor::relatorio
