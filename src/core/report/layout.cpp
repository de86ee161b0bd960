/*
 * Builds the description of a report and hands it to the engine. The Banda factories append
 * controls in the order they are called: novo sets type and box, and the factory fills in what its
 * type needs. They return references, so a caller can go on adjusting a control after adding it.
 * Relatorio adds groups and sub-reports, looks controls up by name and starts the layout of its
 * whole chain.
 */
#include "core/report/layout.h"

#include <algorithm>
#include <stdexcept>

namespace velkor::relatorio {

namespace {
// The reference stays good while more controls are appended, because a deque does not move its
// elements then; remove() may invalidate it.
Controle &novo(Banda &b, TipoControle tipo, double x, double y, double l, double a)
{
    Controle &c = b.controles.emplace_back();
    c.tipo = tipo;
    c.caixa = QRectF(x, y, l, a);
    return c;
}
}  // namespace

Controle &Banda::rotulo(double x, double y, double l, double a, const QString &texto)
{
    Controle &c = novo(*this, TipoControle::Rotulo, x, y, l, a);
    c.texto = texto;
    return c;
}

Controle &Banda::campo(double x, double y, double l, double a, const QString &campo, const QString &mascara)
{
    Controle &c = novo(*this, TipoControle::Campo, x, y, l, a);
    // The control takes its field's name, so controle() and remove() find it by that.
    c.nome = c.campo = campo;
    c.mascara = mascara;
    return c;
}

Controle &Banda::memo(double x, double y, double l, double a, const QString &campo)
{
    // The parameter hides the method of the same name, hence this->.
    Controle &c = this->campo(x, y, l, a, campo);
    c.cresce = true;
    return c;
}

Controle &Banda::textoRico(double x, double y, double l, double a, const QString &campo)
{
    Controle &c = novo(*this, TipoControle::TextoRico, x, y, l, a);
    c.nome = c.campo = campo;
    return c;
}

Controle &Banda::calculado(double x, double y, double l, double a, std::function<QString(const Registro &)> f)
{
    Controle &c = novo(*this, TipoControle::Campo, x, y, l, a);
    // No name is set here; the caller sets one on the returned control if controle() is to find
    // it.
    c.calculo = std::move(f);
    return c;
}

Controle &Banda::sistema(double x, double y, double l, double a, InfoSistema info, const QString &texto)
{
    Controle &c = novo(*this, TipoControle::Sistema, x, y, l, a);
    c.info = info;
    c.texto = texto;
    return c;
}

Controle &Banda::soma(double x, double y, double l, double a, const QString &campo, const QString &mascara)
{
    Controle &c = novo(*this, TipoControle::Soma, x, y, l, a);
    // nome stays empty, so a lookup by the field's name finds the printed field and not its total.
    c.campo = campo;
    c.mascara = mascara;
    c.alinhamento = Qt::AlignRight;
    return c;
}

Controle &Banda::contagem(double x, double y, double l, double a, const QString &mascara)
{
    Controle &c = novo(*this, TipoControle::Contagem, x, y, l, a);
    c.mascara = mascara;
    return c;
}

Controle &Banda::imagem(double x, double y, double l, double a, const QImage &imagem)
{
    Controle &c = novo(*this, TipoControle::Imagem, x, y, l, a);
    c.imagem = imagem;
    return c;
}

Controle &Banda::imagem(double x, double y, double l, double a, const QByteArray &bytes)
{
    // The control is added even when the bytes do not decode, with a null image in it.
    return imagem(x, y, l, a, QImage::fromData(bytes));
}

Controle &Banda::imagemDoCampo(double x, double y, double l, double a, const QString &campo)
{
    Controle &c = novo(*this, TipoControle::Imagem, x, y, l, a);
    c.campo = campo;
    return c;
}

Controle &Banda::codigoBarras(double x, double y, double l, double a, Simbologia s, const QString &campo)
{
    Controle &c = novo(*this, TipoControle::CodigoBarras, x, y, l, a);
    c.simbologia = s;
    c.campo = campo;
    return c;
}

Controle &Banda::linha(double x1, double y1, double x2, double y2, double espessura)
{
    // The box holds differences: (10, 5) to (60, 5) gives width 50 and height 0. A line drawn
    // leftwards or upwards keeps its direction as a negative size.
    Controle &c = novo(*this, TipoControle::Linha, x1, y1, x2 - x1, y2 - y1);
    c.espessura = espessura;
    return c;
}

Controle &Banda::retangulo(double x, double y, double l, double a, const QColor &borda, const QColor &fundo)
{
    Controle &c = novo(*this, TipoControle::Retangulo, x, y, l, a);
    c.borda = borda;
    c.fundo = fundo;
    return c;
}

Controle *Banda::controle(const QString &nome)
{
    for (auto &c : controles)
        if (c.nome.compare(nome, Qt::CaseInsensitive) == 0) return &c;
    return nullptr;
}

void Banda::remove(const QString &nome)
{
    // Takes out all matches, where controle() stops at the first. An empty name matches the
    // controls left unnamed, such as captions and lines.
    std::erase_if(controles, [&](const Controle &c) { return c.nome.compare(nome, Qt::CaseInsensitive) == 0; });
}

Grupo &Relatorio::adicionaGrupo(const QString &campo)
{
    // Checked before the append, so a refused sixth level leaves the groups as they were.
    if (m_grupos.size() >= size_t(kMaximoGrupos))
        throw std::invalid_argument("um relatório tem no máximo cinco níveis de grupo");
    Grupo &g = m_grupos.emplace_back();
    g.campo = campo;
    return g;
}

SubRelatorio &Relatorio::adicionaSubRelatorio(std::shared_ptr<Relatorio> sub, PosicaoSubRelatorio p)
{
    // This is a vector, so the next call may move its elements: use the reference before adding
    // another, unlike the one from adicionaGrupo.
    return subRelatorios.emplace_back(SubRelatorio{std::move(sub), p, true});
}

Controle *Relatorio::controle(const QString &nome)
{
    // The first match in this order wins, so a name used in both the detail and a group footer
    // gives the detail's control. Sub-reports and chained layouts are not searched.
    for (Banda *b : {&titulo, &cabecalhoPagina, &cabecalhoColunas, &detalhe, &resumo, &rodapePagina})
        if (Controle *c = b->controle(nome)) return c;
    for (auto &g : m_grupos) {
        if (Controle *c = g.cabecalho.controle(nome)) return c;
        if (Controle *c = g.rodape.controle(nome)) return c;
    }
    return nullptr;
}

Controle &ContextoImpressao::controle(const QString &nome)
{
    // Looks only in the band being printed, not in the whole report.
    if (Controle *c = banda.controle(nome)) return *c;
    throw std::invalid_argument(("controle inexistente na banda: " + nome).toStdString());
}

Documento Relatorio::gera()
{
    std::vector<Relatorio *> cadeia;
    // A layout named twice in the chain (a loop) ends it.
    for (Relatorio *r = this; r && std::find(cadeia.begin(), cadeia.end(), r) == cadeia.end(); r = r->proximo)
        cadeia.push_back(r);
    // The qualified name is needed because plain gera would find this member. The first layout's
    // nome titles the whole document.
    return relatorio::gera(cadeia, nome);
}

}  // namespace velkor::relatorio
