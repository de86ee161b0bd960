// The layout engine: runs the bands of a chain of layouts over their rows and
// places them on pages. One pass over the rows (a row of look-ahead closes the
// groups); the page count of "# de #" is filled in once the last page is known.

#include "core/report/fontes.h"
#include "core/report/layout.h"
#include "core/report/linhasricas.h"
#include "core/report/mascara.h"

#include "core/base/locale.h"

#include <QDateTime>
#include <QHash>

#include <algorithm>

namespace velkor::relatorio {

namespace {

// Running total of one Soma or Contagem control. Both fields advance together in acumula; textoDe
// reads the one that the control's type calls for.
struct Acumulado {
    Money soma;
    int64_t contagem = 0;
};

// A layout running on the page: the chain's current one or a sub-report in it.
struct Quadro {
    // The layout is borrowed, and so are the controls in the lists below: they must stay at the
    // same address for the whole run, as their pointers are also the keys of m_acumulados.
    Relatorio *relatorio = nullptr;
    // While true, iniciaPagina repeats this layout's column headings on each new page.
    bool emDetalhe = false;
    std::vector<Controle *> agregadosGrupo[Relatorio::kMaximoGrupos];
    std::vector<Controle *> agregadosResumo;
    std::vector<Controle *> agregadosRodape;
    int linhaRelatorio = 0;
    Registro ultimo;  // the last row read: the summary and the page bands show it
};

// Holds the state of one run: the document being filled, the stack of running layouts and the
// cursor m_y, which imprime moves down the page. executa drives a layout, percorreDados its rows,
// and imprime opens a page or column when a band does not fit. The front of the stack is the
// chain's layout, which owns the paper and the page bands; the back is the one printing now.
class Motor {
public:
    explicit Motor(QString titulo) { m_doc.titulo = std::move(titulo); }

    Documento gera(const std::vector<Relatorio *> &cadeia)
    {
        // Each layout of the chain starts on a page of its own, but pages and row numbers run on
        // through the chain, so the total can be filled in only after the last one.
        for (Relatorio *r : cadeia) executa(*r, true);
        resolvePendentes();
        return std::move(m_doc);
    }

private:
    enum class Fluxo { Largura, Coluna };

    Documento m_doc;
    // Taken once, so that every page shows the same date and time.
    QDateTime m_agora = QDateTime::currentDateTime();
    std::vector<Quadro> m_pilha;
    Relatorio *m_raiz = nullptr;
    bool m_paginaAberta = false;
    bool m_primeiraDoRaiz = false;
    int m_numeroLinha = 0;
    double m_y = 0, m_limite = 0;
    // Columns of the detail.
    int m_coluna = 0;
    double m_topoColunas = 0, m_fundoColunas = 0, m_topoPagina = 0;
    bool m_emColunas = false;
    QHash<const Controle *, Acumulado> m_acumulados;
    // Positions rather than pointers, because both vectors may move their elements as they grow.
    struct Pendente {
        size_t pagina, item;
    };
    std::vector<Pendente> m_pendentes;
    Registro m_vazio;

    Pagina &pagina() { return m_doc.paginas.back(); }

    static void coletaAgregados(const Banda &b, std::vector<Controle *> &lista)
    {
        for (const Controle &c : b.controles)
            if (c.tipo == TipoControle::Soma || c.tipo == TipoControle::Contagem)
                lista.push_back(const_cast<Controle *>(&c));
    }

    void executa(Relatorio &r, bool raiz)
    {
        Quadro q;
        q.relatorio = &r;
        auto &grupos = r.grupos();
        for (size_t k = 0; k < grupos.size(); ++k) coletaAgregados(grupos[k].rodape, q.agregadosGrupo[k]);
        coletaAgregados(r.resumo, q.agregadosResumo);
        coletaAgregados(r.rodapePagina, q.agregadosRodape);
        // Clears what an earlier run of the same layout, such as a sub-report used twice, left
        // under the same control addresses.
        for (auto *lista : {&q.agregadosResumo, &q.agregadosRodape}) zera(*lista);
        for (auto &lista : q.agregadosGrupo) zera(lista);
        // The frame must be on the stack before anything is printed: imprime does nothing on an
        // empty stack, and the page bands read the front frame.
        m_pilha.push_back(std::move(q));

        if (raiz) {
            m_raiz = &r;
            m_primeiraDoRaiz = true;
            // Set before the page opens, so that iniciaPagina prints the column headings as part
            // of the page top.
            m_pilha.back().emDetalhe = true;
            iniciaPagina();
        } else {
            // The title comes while emDetalhe is still false: a page break it causes must not put
            // the column headings above it.
            imprime(r.titulo, m_vazio, Fluxo::Largura);
            m_pilha.back().emDetalhe = true;
            imprime(r.cabecalhoColunas, m_vazio, Fluxo::Largura);
        }

        percorreDados(r);

        // From here on, pages opened by the summary or by sub-reports no longer repeat this
        // layout's column headings.
        m_pilha.back().emDetalhe = false;
        saiDasColunas();
        for (auto &s : r.subRelatorios)
            if (s.visivel && s.relatorio && s.posicao == PosicaoSubRelatorio::AntesDoResumo) executa(*s.relatorio, false);
        imprime(r.resumo, m_pilha.back().ultimo, Fluxo::Largura);
        for (auto &s : r.subRelatorios)
            if (s.visivel && s.relatorio && s.posicao == PosicaoSubRelatorio::DepoisDoResumo) executa(*s.relatorio, false);

        // A sub-report leaves the page open, since its parent goes on printing below it.
        if (raiz) fechaPagina();
        m_pilha.pop_back();
    }

    void percorreDados(Relatorio &r)
    {
        if (!r.dados) return;
        // The source is rewound only when it has been read before; a first run takes it as it
        // stands.
        if (r.dadosLidos) r.dados->reinicia();
        r.dadosLidos = true;
        auto &grupos = r.grupos();
        const int n = int(grupos.size());
        const Fluxo fluxo = r.colunas > 1 ? Fluxo::Coluna : Fluxo::Largura;
        Registro atual, prox;
        bool temAtual = r.dados->proximo(atual);
        bool primeiro = true;
        std::vector<QVariant> chaves(n);
        while (temAtual) {
            const bool temProx = r.dados->proximo(prox);
            // First group to open. A change in an outer group reopens all the inner ones: with
            // client and order as groups, a new client gives 0 and prints both headers, a new
            // order alone gives 1, and no change gives n, so no header.
            int inicio = primeiro ? 0 : n;
            if (!primeiro)
                for (int k = 0; k < n; ++k)
                    if (grupos[k].valorChave(atual) != chaves[k]) {
                        inicio = k;
                        break;
                    }
            for (int k = inicio; k < n; ++k) {
                chaves[k] = grupos[k].valorChave(atual);
                if (grupos[k].aoIniciar) {
                    ContextoImpressao ctx = contexto(r, grupos[k].cabecalho, atual);
                    grupos[k].aoIniciar(ctx);
                }
                imprime(grupos[k].cabecalho, atual, fluxo);
            }
            primeiro = false;

            Quadro &q = m_pilha.back();
            ++m_numeroLinha;
            ++q.linhaRelatorio;
            // The detail is printed before its row is added. If it breaks the page, the closing
            // footer totals only the rows before it, and this row counts towards the new page.
            imprime(r.detalhe, atual, fluxo, q.linhaRelatorio % 2 == 0);
            acumula(q, atual);

            // First group to close. With no next row it stays 0 and every group closes; otherwise
            // it is the first whose key differs in the next row, or n when none does.
            int fim = 0;
            if (temProx) {
                fim = n;
                for (int k = 0; k < n; ++k)
                    if (grupos[k].valorChave(atual) != grupos[k].valorChave(prox)) {
                        fim = k;
                        break;
                    }
            }
            // Inner groups close first. Each footer is printed before its totals are cleared, and
            // with the current row, which is the last one of the group.
            for (int k = n - 1; k >= fim; --k) {
                imprime(grupos[k].rodape, atual, fluxo);
                zera(m_pilha.back().agregadosGrupo[k]);
            }
            // Updated only after the row's bands, so a page footer forced out by this row still
            // shows the row before it.
            m_pilha.back().ultimo = atual;
            std::swap(atual, prox);
            temAtual = temProx;
        }
    }

    void acumula(Quadro &q, const Registro &reg)
    {
        auto soma = [&](const std::vector<Controle *> &lista) {
            for (Controle *c : lista) {
                // A row that fails the condition is left out of the count as well as the sum.
                if (c->condicao && !c->condicao(reg)) continue;
                Acumulado &a = m_acumulados[c];
                ++a.contagem;
                if (c->tipo == TipoControle::Soma) a.soma += Money::fromVariant(reg.valor(c->campo));
            }
        };
        for (auto &lista : q.agregadosGrupo) soma(lista);
        soma(q.agregadosResumo);
        // The page footer belongs to the chain's layout: it totals every row on the page.
        soma(m_pilha.front().agregadosRodape);
    }

    void zera(const std::vector<Controle *> &lista)
    {
        for (Controle *c : lista) m_acumulados[c] = {};
    }

    ContextoImpressao contexto(Relatorio &r, Banda &b, const Registro &reg)
    {
        ContextoImpressao ctx{r, b, reg};
        ctx.numeroLinha = m_numeroLinha;
        ctx.linhaRelatorio = m_pilha.empty() ? 0 : m_pilha.back().linhaRelatorio;
        // The number of pages so far is also the number of the page being filled. In imprime the
        // context is built before any break, so a band that moves on has seen the earlier page's
        // number.
        ctx.pagina = m_doc.quantidadePaginas();
        ctx.altura = b.altura;
        return ctx;
    }

    // ---- pages

    void iniciaPagina()
    {
        Relatorio &raiz = *m_raiz;
        // A page of a listing holds about what the one before held: its
        // items are reserved at once instead of moved on every growth.
        const size_t itensAnterior = m_doc.paginas.empty() ? 0 : pagina().itens.size();
        m_doc.paginas.emplace_back();
        pagina().itens.reserve(itensAnterior);
        pagina().tamanho = raiz.papel.tamanho;
        m_paginaAberta = true;
        m_y = raiz.papel.margemTopo;
        // The footer's room is set aside from the start: on a page 297 high with a bottom margin
        // of 10 and a footer of 8, the body ends at 279.
        m_limite = raiz.papel.tamanho.height() - raiz.papel.margemInferior -
                   (raiz.rodapePagina.visivel ? raiz.rodapePagina.altura : 0);
        m_coluna = 0;
        // The bands of the page top are printed as fixed: they skip the fit test in imprime, which
        // could otherwise call novaPagina from inside iniciaPagina.
        if (!raiz.cabecalhoSoNaPrimeiraPagina || m_primeiraDoRaiz)
            imprime(raiz.cabecalhoPagina, m_pilha.front().ultimo, Fluxo::Largura, false, true);
        if (m_primeiraDoRaiz) imprime(raiz.titulo, m_vazio, Fluxo::Largura, false, true);
        m_primeiraDoRaiz = false;
        for (Quadro &q : m_pilha)
            if (q.emDetalhe) imprime(q.relatorio->cabecalhoColunas, q.ultimo, Fluxo::Largura, false, true);
        // The body starts here, below the headings. imprime compares m_y with this mark to tell
        // whether the page has any body yet.
        m_topoPagina = m_topoColunas = m_fundoColunas = m_y;
    }

    void fechaPagina()
    {
        if (!m_paginaAberta) return;
        saiDasColunas();
        Relatorio &raiz = *m_raiz;
        // The footer goes to the strip kept free below the limit, however short the body is. Its
        // totals are cleared only after it is printed.
        m_y = m_limite;
        imprime(raiz.rodapePagina, m_pilha.front().ultimo, Fluxo::Largura, false, true);
        zera(m_pilha.front().agregadosRodape);
        m_paginaAberta = false;
    }

    void novaPagina()
    {
        fechaPagina();
        iniciaPagina();
    }

    void saiDasColunas()
    {
        if (!m_emColunas) return;
        // A full-width band must clear the deepest column: if the first ended at 200 and the
        // second stands at 150, it starts at 200.
        m_y = std::max(m_y, m_fundoColunas);
        m_coluna = 0;
        m_emColunas = false;
    }

    // ---- bands

    void imprime(Banda &b, const Registro &reg, Fluxo fluxo, bool sombreada = false, bool fixa = false)
    {
        if (!b.visivel || m_pilha.empty()) return;
        Relatorio &r = *m_pilha.back().relatorio;
        ContextoImpressao ctx = contexto(r, b, reg);
        // The callback runs before anything is measured, so a height it sets in the context counts
        // in the fit test, and a band it cancels takes no room.
        if (b.antesImprimir) b.antesImprimir(ctx);
        if (!ctx.imprimir) return;

        const Papel &papel = m_raiz->papel;
        const int colunas = std::max(1, r.colunas);
        // The gaps are taken out first: 190 usable with two columns 10 apart leaves 90 for each.
        // The paper is always the root's, the column count the running layout's.
        const double larguraColuna =
            fluxo == Fluxo::Coluna ? (papel.larguraUtil() - (colunas - 1) * r.espacoColunas) / colunas : papel.larguraUtil();

        // Growing texts make the band taller.
        double altura = ctx.altura;
        std::vector<std::pair<const Controle *, QStringList>> linhas;
        for (const Controle &c : b.controles) {
            if (!c.visivel || !c.cresce) continue;
            QStringList l = quebraLinhas(c.fonte, textoDe(c, reg), c.caixa.width());
            const double precisa = l.size() * alturaLinha(c.fonte);
            // The space below the control is kept: in a band of 10, a control from 2 to 6 whose
            // text needs 12 gives 2 + 12 + 4 = 18.
            altura = std::max(altura, c.caixa.top() + precisa + std::max(0.0, ctx.altura - c.caixa.bottom()));
            linhas.emplace_back(&c, std::move(l));
        }
        // Rich texts make it taller still; the first one flows across pages,
        // so only its first line must fit where the band starts.
        std::vector<std::pair<const Controle *, std::vector<LinhaRica>>> ricos;
        for (const Controle &c : b.controles) {
            if (!c.visivel || c.tipo != TipoControle::TextoRico) continue;
            auto l = LinhasTextoRico(reg.valor(c.campo).toByteArray(), c.caixa.width(), alturaCorpo(), c.fonte, c.cor);
            altura = std::max(altura, c.caixa.top() + AlturaLinhas(l) + std::max(0.0, ctx.altura - c.caixa.bottom()));
            ricos.emplace_back(&c, std::move(l));
        }
        const bool divide = !fixa && !ricos.empty();
        double cabeca = altura;
        if (divide && !ricos.front().second.empty()) {
            const LinhaRica &primeira = ricos.front().second.front();
            // Height that must fit where the band starts: a text at 3 whose first line is 5 high
            // asks for 8, even if the whole band is 500.
            cabeca = std::min(altura, ricos.front().first->caixa.top() + primeira.topo + primeira.altura);
        }

        if (!fixa) {
            if (fluxo == Fluxo::Coluna && !m_emColunas) {
                m_emColunas = true;
                m_coluna = 0;
                m_topoColunas = m_fundoColunas = m_y;
            } else if (fluxo == Fluxo::Largura) {
                saiDasColunas();
            }
            // The small tolerance keeps rounding in the sums from pushing out a band that fits
            // exactly.
            if (m_y + cabeca > m_limite + 1e-6) {
                // A band too tall for any column or page is printed where it stands once it is at
                // the top; without the tests on m_y it would open one empty page after another.
                if (fluxo == Fluxo::Coluna && m_coluna + 1 < colunas && m_y > m_topoColunas) {
                    ++m_coluna;
                    m_y = m_topoColunas;
                } else if (m_y > topoDoCorpo()) {
                    novaPagina();
                    if (fluxo == Fluxo::Coluna) {
                        // novaPagina has left the columns, so the column flow is entered again at
                        // the new page's top.
                        m_emColunas = true;
                        m_topoColunas = m_fundoColunas = m_y;
                    }
                }
            }
        }
        const double x0 = papel.margemEsquerda + (fluxo == Fluxo::Coluna ? m_coluna * (larguraColuna + r.espacoColunas) : 0);
        const double y0 = m_y;
        // Taken only now, because a new page may move the vector of pages and leave an older
        // reference dangling.
        Pagina &p = pagina();

        QColor fundo = b.fundo;
        if (sombreada && b.corAlternada.isValid()) fundo = b.corAlternada;
        if (fundo.isValid())
            p.itens.push_back(RetanguloPagina{
                QRectF(x0, y0, larguraColuna, divide ? std::min(altura, m_limite - y0) : altura), fundo, {}, 0});

        for (const Controle &c : b.controles) {
            if (!c.visivel) continue;
            const QRectF caixa = c.caixa.translated(x0, y0);
            auto cresceu = std::find_if(linhas.begin(), linhas.end(), [&](auto &e) { return e.first == &c; });
            emite(p, c, caixa, reg, cresceu != linhas.end() ? &cresceu->second : nullptr);
        }
        // Only the first rich text flows across pages; the others are placed whole here, before
        // the flow can open a page and make `p` dangle.
        for (size_t i = divide ? 1 : 0; i < ricos.size(); ++i)
            for (const LinhaRica &l : ricos[i].second)
                for (const ItemPagina &item : l.itens)
                    p.itens.push_back(Deslocado(item, ricos[i].first->caixa.topLeft() + QPointF(x0, y0)));
        m_y += altura;
        if (divide) {
            const Controle &c = *ricos.front().first;
            const size_t paginas = m_doc.paginas.size();
            const double fim = fluiTextoRico(ricos.front().second, x0 + c.caixa.left(), y0 + c.caixa.top());
            // If the text went on to another page, the cursor follows its end there plus the space
            // below the control; otherwise the band height already added stands.
            if (m_doc.paginas.size() != paginas) m_y = fim + std::max(0.0, ctx.altura - c.caixa.bottom());
        }
        if (m_emColunas) m_fundoColunas = std::max(m_fundoColunas, m_y);
    }

    double topoDoCorpo() const { return m_topoPagina; }

    // Room for the body on a page after the first: what a picture may take.
    double alturaCorpo() const
    {
        const Relatorio &raiz = *m_raiz;
        double topo = raiz.papel.margemTopo;
        if (raiz.cabecalhoPagina.visivel && !raiz.cabecalhoSoNaPrimeiraPagina) topo += raiz.cabecalhoPagina.altura;
        for (const Quadro &q : m_pilha)
            if (q.emDetalhe && q.relatorio->cabecalhoColunas.visivel) topo += q.relatorio->cabecalhoColunas.altura;
        // Never below 1, because LinhasTextoRico takes 0 as no limit.
        return std::max(1.0, m_limite - topo);
    }

    // Lays the lines down from `topo`, a new page when the next one does not
    // fit; returns the bottom of the last line.
    double fluiTextoRico(const std::vector<LinhaRica> &linhas, double x, double topo)
    {
        double deslocamento = topo;  // where the text's top falls on the current page
        double fim = topo;
        for (const LinhaRica &l : linhas) {
            double y = deslocamento + l.topo;
            // A line already at the top of the body is placed even if it is too tall, since
            // another page would give it no more room.
            if (y + l.altura > m_limite + 1e-6 && y > topoDoCorpo() + 1e-6) {
                novaPagina();
                // Moves the text's origin so that this line lands on m_y and the next ones keep
                // their spacing: topo 120 with m_y at 30 gives -90, and a line at 125 then falls
                // at 35.
                deslocamento = m_y - l.topo;
                y = m_y;
            }
            Pagina &p = pagina();
            for (const ItemPagina &item : l.itens) p.itens.push_back(Deslocado(item, QPointF(x, deslocamento)));
            fim = y + l.altura;
        }
        return fim;
    }

    QString textoDe(const Controle &c, const Registro &reg)
    {
        switch (c.tipo) {
        case TipoControle::Rotulo:
            return c.texto;
        case TipoControle::Campo:
            return c.calculo ? c.calculo(reg) : formataValor(reg.valor(c.campo), c.mascara);
        case TipoControle::Soma: {
            // A control with no entry yet gives a zero total.
            const Acumulado a = m_acumulados.value(&c);
            return c.texto + formataMascara(c.mascara, a.soma);
        }
        case TipoControle::Contagem: {
            const Acumulado a = m_acumulados.value(&c);
            return c.texto + formataMascara(c.mascara, Money::fromInt(a.contagem));
        }
        case TipoControle::Sistema: {
            QString t = c.texto.isEmpty() ? QStringLiteral("#") : c.texto;
            const qsizetype i = t.indexOf(u'#');
            if (i < 0) return t;
            switch (c.info) {
            case InfoSistema::Pagina:
            case InfoSistema::PaginaDeTotal:
                // Only the first # is replaced: "# de #" becomes "3 de #" on page 3, and
                // resolvePendentes fills in the other.
                return t.replace(i, 1, QString::number(m_doc.quantidadePaginas()));
            case InfoSistema::Data:
                return t.replace(i, 1, formataData(m_agora.date()));
            case InfoSistema::Hora:
                return t.replace(i, 1, m_agora.time().toString(QStringLiteral("HH:mm:ss")));
            case InfoSistema::NumeroLinha:
                return t.replace(i, 1, QString::number(m_numeroLinha));
            }
            return t;
        }
        default:
            return {};
        }
    }

    void emite(Pagina &p, const Controle &c, const QRectF &caixa, const Registro &reg, const QStringList *linhas)
    {
        // A line control is left out because its borda is the colour of the stroke, not a frame. A
        // Retangulo is drawn entirely here.
        if (c.fundo.isValid() || c.borda.isValid())
            if (c.tipo != TipoControle::Linha)
                p.itens.push_back(RetanguloPagina{caixa, c.fundo, c.borda, c.espessura});
        switch (c.tipo) {
        case TipoControle::Linha:
            p.itens.push_back(LinhaPagina{caixa.topLeft(), caixa.bottomRight(), c.borda.isValid() ? c.borda : c.cor,
                                          c.espessura, c.estilo});
            return;
        case TipoControle::Retangulo:
        case TipoControle::TextoRico:  // laid out by the band
            return;
        case TipoControle::Imagem: {
            QImage img = c.campo.isEmpty() ? c.imagem : QImage::fromData(reg.valor(c.campo).toByteArray());
            if (img.isNull()) return;
            QRectF destino = caixa;
            if (c.proporcional) {
                // The picture takes the largest size that fits and is centred: a square one in a
                // box of 40 by 20 becomes 20 by 20.
                QSizeF s = QSizeF(img.size()).scaled(caixa.size(), Qt::KeepAspectRatio);
                destino = QRectF(caixa.topLeft(), s);
                destino.moveCenter(caixa.center());
            }
            p.itens.push_back(FiguraPagina{destino, img});
            return;
        }
        case TipoControle::CodigoBarras: {
            const QString digitos = c.campo.isEmpty() ? c.texto : reg.texto(c.campo);
            BarrasPagina b;
            b.caixa = caixa;
            b.digitos = digitosCodificados(c.simbologia, digitos);
            b.simbologia = c.simbologia == Simbologia::Ean13 ? QStringLiteral("EAN-13") : QStringLiteral("I2/5");
            b.barras = desenhaBarras(c.simbologia, digitos, caixa);
            // Digits that give no bars add nothing to the page, not even the number.
            if (!b.barras.empty()) p.itens.push_back(std::move(b));
            return;
        }
        default:
            break;
        }
        const double lh = alturaLinha(c.fonte);
        auto poeLinha = [&](qsizetype i, QString texto) {
            // An empty line adds no item, but its index still counts, so the lines after a blank
            // one keep their place.
            if (texto.isEmpty()) return;
            TextoPagina t;
            t.caixa = QRectF(caixa.left(), caixa.top() + i * lh, caixa.width(), linhas ? lh : std::max(caixa.height(), lh));
            t.texto = std::move(texto);
            t.fonte = c.fonte;
            t.cor = c.cor;
            // Vertical alignment is dropped because the top of each line is worked out here.
            t.alinhamento = (c.alinhamento & Qt::AlignHorizontal_Mask) | Qt::AlignTop;
            p.itens.push_back(std::move(t));
            if (c.tipo == TipoControle::Sistema && c.info == InfoSistema::PaginaDeTotal)
                m_pendentes.push_back({m_doc.paginas.size() - 1, p.itens.size() - 1});
        };
        if (linhas) {
            for (qsizetype i = 0; i < linhas->size(); ++i) poeLinha(i, (*linhas)[i]);
            return;
        }
        QString texto = textoDe(c, reg);
        // Most texts are one line: no list of lines is built for them.
        if (!texto.contains(u'\n')) {
            poeLinha(0, std::move(texto));
            return;
        }
        // A text that does not grow is broken only at its own line breaks, not at the width of its
        // box.
        const QStringList l = texto.split(u'\n');
        for (qsizetype i = 0; i < l.size(); ++i) poeLinha(i, l[i]);
    }

    void resolvePendentes()
    {
        const QString total = QString::number(m_doc.quantidadePaginas());
        for (const Pendente &pd : m_pendentes) {
            auto &t = std::get<TextoPagina>(m_doc.paginas[pd.pagina].itens[pd.item]);
            // The page number already took the first #, so the one found now is the total's; a
            // text with no # left stays as it is.
            const qsizetype i = t.texto.indexOf(u'#');
            if (i >= 0) t.texto.replace(i, 1, total);
        }
    }
};

}  // namespace

// The layouts are not left untouched: their data sources are read to the end and marked as read,
// which is what makes a second run rewind them.
Documento gera(const std::vector<Relatorio *> &cadeia, const QString &titulo)
{
    Motor m(titulo.isEmpty() && !cadeia.empty() ? cadeia.front()->nome : titulo);
    return m.gera(cadeia);
}

}  // namespace velkor::relatorio
