/*
 * Loads the cards of a member and his dependants from the database and sends them out in the
 * chosen layout. CarregaCartoes fills CartaoMembro values with dates already formatted as text,
 * and ImprimeCartoes turns them into output. Layout 1 gathers the CartaoTexto bytes into one raw
 * job, layout 4 gathers the cards for one listing, and other numbers emit a document per card
 * inside the loop. A card's event is written only after the call that sends it has returned.
 */
#include "members/carterinhas.h"

#include "core/base/locale.h"
#include "core/base/sessao.h"
#include "core/database/dm.h"
#include "core/database/linhas.h"
#include "core/network/impressaobruta.h"
#include "core/report/destino.h"
#include "core/report/layout.h"
#include "members/documentosassociado.h"

namespace velkor {

using namespace relatorio;

// The union takes its column names from the first select, so both selects must keep the same
// columns in the same order. "order by 11" sorts on ordem, which is 0 for the holder and
// dep_codigo for a dependant. Both halves require pes_natureza = 1, so a code without such a
// person gives an empty list. The left join keeps a dependant whose relationship has no row; his
// parentesco is then null.
std::vector<CartaoMembro> CarregaCartoes(TDm &dm, qint64 membro)
{
    const Linhas l = LeLinhas(
        dm,
        QStringLiteral(
            "select 0 as pes_tipo, p.pes_codigo, p.pes_contrato, p.pes_nome as nome, 'TITUAR' as parentesco, "
            "p.pes_dtnascimento as nascimento, p.pes_dtcadastro as cadastro, p.pes_cpfcnpj as cpf, p.pes_rgie as rg, "
            "p.pes_nome as titular, 0 as ordem from pessoa p where p.pes_codigo = ? and p.pes_natureza = 1 "
            "union all "
            "select 1, p.pes_codigo, p.pes_contrato, d.dep_nome, pr.prt_descricao, d.dep_dtnascimento, "
            "d.dep_dtcadastro, d.dep_cpf, d.dep_rg, p.pes_nome, d.dep_codigo from dependente d "
            "join pessoa p on p.pes_codigo = d.pes_codigo and p.pes_natureza = 1 left join parentesco pr on pr.prt_codigo = d.prt_codigo "
            "where d.pes_codigo = ? and coalesce(d.dep_excluido, 0) = 0 order by 11"),
        {membro, membro});
    std::vector<CartaoMembro> r;
    for (int i = 0; i < l.tamanho(); ++i) {
        auto v = [&](const char *c) { return l.valor(i, QString::fromLatin1(c)); };
        CartaoMembro c;
        c.pesCodigo = v("PES_CODIGO").toLongLong();
        c.dependente = v("PES_TIPO").toInt() == 1;
        c.contrato = v("PES_CONTRATO").toString();
        c.nome = v("NOME").toString();
        c.parentesco = v("PARENTESCO").toString();
        c.nascimento = formataData(v("NASCIMENTO").toDate());
        c.cadastro = formataData(v("CADASTRO").toDate());
        c.cpf = v("CPF").toString();
        c.rg = v("RG").toString();
        c.titular = v("TITULAR").toString();
        r.push_back(c);
    }
    return r;
}

// The indexes count from zero: 6, 10, 11 and 12 are the 7th, 11th, 12th and 13th printed lines.
// The entries left empty still send their CR LF, and that is what keeps the filled ones at their
// height on the card.
QByteArray CartaoTexto(const CartaoMembro &c)
{
    const QString condensado(QChar(15));
    QStringList linhas(18);
    linhas[6] = condensado + QString(87, u' ') + QStringLiteral("CLIENTE DESDE ") + condensado + c.cadastro;
    linhas[10] = QString(27, u' ') + condensado + c.nome;
    linhas[11] = QString(37, u' ') + condensado + c.nascimento;
    linhas[12] = QString(37, u' ') + condensado + c.contrato;
    QByteArray b;
    // Latin-1 gives one byte per character, accented Portuguese letters included; a character
    // outside that set does not survive the conversion.
    for (const QString &l : linhas) b += l.toLatin1() + "\r\n";
    return b;
}

namespace {
Documento cartao(const QString &nome, const QSizeF &tamanho, const std::vector<std::pair<QString, QPointF>> &textos)
{
    Documento d;
    d.titulo = nome;
    Pagina p;
    p.tamanho = tamanho;
    for (const auto &[t, pos] : textos) {
        TextoPagina tp;
        // The box runs from the text's position to 2 units short of the right edge: at x = 4 on a
        // card 86 wide it is 86 - 4 - 2 = 80 wide.
        tp.caixa = QRectF(pos, QSizeF(tamanho.width() - pos.x() - 2, 4));
        tp.texto = t;
        tp.fonte.tamanho = 8;
        p.itens.push_back(tp);
    }
    d.paginas.push_back(std::move(p));
    return d;
}

// Pads a numeric contract to four digits after the "20": "123" gives "200123" and "12345" gives
// "2012345". A contract that is not a whole number goes in unpadded, so "A12" gives "20A12".
QString contratoGandrel(const QString &contrato)
{
    bool ok = false;
    const qint64 n = contrato.toLongLong(&ok);
    return QStringLiteral("20") + (ok ? QStringLiteral("%1").arg(n, 4, 10, QChar(u'0')) : contrato);
}
}  // namespace

// Only layout 3 looks at verso; its front and every number other than 2 end in the last return.
// Layout 2 uses a page 172 wide, twice the card's 86, and is the one that rewrites the contract
// number.
Documento DocumentoCartao(int leiaute, const CartaoMembro &c, bool verso)
{
    const QSizeF cartaoPaisagem(86, 54);
    if (leiaute == 2)
        return cartao(QStringLiteral("Carterinha"), {172, 54},
                      {{c.nome, {4, 30}}, {c.nascimento, {4, 36}}, {contratoGandrel(c.contrato), {4, 42}}});
    if (leiaute == 3 && verso)
        return cartao(QStringLiteral("Carterinha"), cartaoPaisagem,
                      {{QStringLiteral("Titular : ") + c.titular, {4, 6}},
                       {QStringLiteral("Contrato nº :") + c.contrato, {4, 12}},
                       {QStringLiteral("Data de Adesão: ") + c.cadastro, {4, 18}},
                       {QStringLiteral("RG :") + c.rg, {4, 24}},
                       {QStringLiteral("CPF :") + c.cpf, {4, 30}},
                       {QStringLiteral("Nome : ") + c.nome, {4, 36}}});
    return cartao(QStringLiteral("Carterinha"), cartaoPaisagem,
                  {{c.nome, {4, 30}}, {c.nascimento, {4, 36}}, {c.contrato, {4, 42}}});
}

Documento DocumentoListaCartoes(const std::vector<std::pair<int, CartaoMembro>> &ordemECartao)
{
    auto ordenados = ordemECartao;
    // The sort must be stable, so that cards with equal positions keep the order they came in.
    // Holder A with cards 1 and 2 followed by holder B with card 1 comes out as A1, B1, A2.
    std::stable_sort(ordenados.begin(), ordenados.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
    Relatorio r;
    r.nome = QStringLiteral("Carterinhas");
    auto dados = std::make_shared<DadosMemoria>(QStringList{QStringLiteral("CONTRATO"), QStringLiteral("NOME"),
                                                            QStringLiteral("CPF")});
    for (const auto &[ordem, c] : ordenados) dados->adiciona({c.contrato, c.nome, c.cpf});
    r.dados = dados;
    // The band is one unit taller than the 17-unit box drawn in it, which leaves a gap between one
    // card and the next.
    r.detalhe.altura = 18;
    r.detalhe.retangulo(0, 0, 86, 17, Qt::black);
    r.detalhe.calculado(3, 2, 80, 4, [](const Registro &g) { return QStringLiteral("Contrato: ") + g.texto(QStringLiteral("CONTRATO")); });
    r.detalhe.calculado(3, 7, 80, 4, [](const Registro &g) { return QStringLiteral("Nome: ") + g.texto(QStringLiteral("NOME")); });
    r.detalhe.calculado(3, 12, 80, 4, [](const Registro &g) { return QStringLiteral("CPF: ") + g.texto(QStringLiteral("CPF")); });
    return r.gera();
}

Desfecho ImprimeCartoes(TDm &dm, int leiaute, const std::vector<CartaoMembro> &cartoes, const QString &impressora,
                        bool verso, const std::function<void(int, int)> &andamento)
{
    const int total = int(cartoes.size());
    QByteArray bruto;
    std::vector<std::pair<int, CartaoMembro>> lista;
    // Counts the cards seen so far for each holder. A new key starts at 0 and is incremented
    // before use, so a holder's first card gets position 1, the key DocumentoListaCartoes sorts
    // on.
    std::map<qint64, int> ordemPorTitular;
    DestinoImpressao destino;
    destino.impressora = impressora;
    auto evento = [&dm](const CartaoMembro &c) {
        GravaEventoImpressao(dm, c.pesCodigo, QStringLiteral("IMPRESSÃO DE CARTERINHA"), c.nome,
                             QStringLiteral("TFrmImpCarterinha"));
    };
    for (int i = 0; i < total; ++i) {
        const CartaoMembro &c = cartoes[i];
        // Called before the card is handled; for layouts 1 and 4 the count therefore reaches the
        // total before anything has been sent.
        if (andamento) andamento(i + 1, total);
        if (leiaute == 1) bruto += CartaoTexto(c);
        else if (leiaute == 4) lista.emplace_back(++ordemPorTitular[c.pesCodigo], c);
        else {
            EmiteDocumento(DocumentoCartao(leiaute, c, verso), destino);
            evento(c);
        }
    }
    // The raw job and the listing go out once: their cards count as printed when they did.
    if (leiaute == 1) {
        try {
            EnviaTrabalhoBruto(sessao().InfoUsuario.Usr_impCarterinha, bruto, QStringLiteral("Carterinhas"));
        } catch (const ErroImpressaoBruta &e) {
            // Leaves before the event loop, so a job the card printer refused records no card as
            // printed.
            return Desfecho::recusado(e.mensagem());
        }
        for (const CartaoMembro &c : cartoes) evento(c);
    }
    if (leiaute == 4) {
        EmiteDocumento(DocumentoListaCartoes(lista), {});
        for (const auto &item : lista) evento(item.second);
    }
    return Desfecho::feito(QStringLiteral("Carterinhas impressas com sucesso."));
}

}  // namespace velkor
