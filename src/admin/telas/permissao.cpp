/*
 * Turns a level's text into a table of flag lines, answers whether a Tag has a right, and puts the
 * answers on menus, icons and buttons. LinhasDoTexto and TabelaTrabalhoDoNivel normalise the text,
 * CarregaTabelaPermissao puts the table into the session, and the two-argument Permissao reads it
 * from there. The table therefore has to be loaded before the Aplica functions run, and
 * HabilitaMenusCaixa comes after AplicaPermissoesMenu because both set some of the same items.
 * TextoDoNivel goes the other way, from a working table back to text.
 */
#include "admin/telas/permissao.h"

#include "core/base/textos.h"
#include "core/shell/menuprincipal.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <QWidget>

namespace velkor {

namespace {
const QString LinhaNegada = QString(PosicoesPermissao, u'0');

// Allowed by the level and with something to open in this build.
bool habilita(const QObject *objeto) { return Permissao(1, TagDe(objeto)) != 0 && DisponivelNestaVersao(objeto); }

// An item whose text is a lone dash counts as a separator too. The first ampersand only marks the
// shortcut letter, so it is dropped before comparing and "&-" matches as well.
bool separador(const QAction *a)
{
    QString texto = a->text();
    // Without an ampersand indexOf gives -1, and the length of 0 keeps remove from cutting
    // anything.
    texto.remove(texto.indexOf(u'&'), texto.contains(u'&') ? 1 : 0);
    return a->isSeparator() || texto == QStringLiteral("-");
}

// Called with level 2 for a first-level item's submenu; the recursion ends after level 3, so
// deeper items keep the state they had. An item without a Tag is left as it is, but its submenu is
// still walked.
void aplicaNivel(QMenu *menu, int nivel)
{
    if (!menu || nivel > 3) return;
    for (QAction *a : menu->actions()) {
        if (TagDe(a) > 0 && !separador(a)) a->setEnabled(habilita(a));
        if (a->menu()) aplicaNivel(a->menu(), nivel + 1);
    }
}

void aplicaPopup(QMenu *menu)
{
    if (!menu) return;
    for (QAction *a : menu->actions()) {
        if (TagDe(a) > 0) a->setEnabled(habilita(a));
        if (a->menu()) aplicaPopup(a->menu());
    }
}

// Depth first, each item before its sub-items, with no depth limit and whether or not it has a
// Tag.
void juntaAcoes(const QList<QAction *> &acoes, QList<QAction *> &todas)
{
    for (QAction *a : acoes) {
        todas.append(a);
        if (a->menu()) juntaAcoes(a->menu()->actions(), todas);
    }
}
}  // namespace

// A missing property gives an invalid variant, toInt fails and the answer is 0. Negative Tags pass
// through unchanged, so callers test for above 0 rather than for not 0.
int TagDe(const QObject *objeto)
{
    if (!objeto) return 0;
    bool ok = false;
    const int tag = objeto->property("Tag").toInt(&ok);
    return ok ? tag : 0;
}

int LinhaDaTag(int tag)
{
    if (tag <= 0) return 0;
    const QString texto = QString::number(tag).rightJustified(4, u'0');
    return texto.mid(1, 3).toInt();
}

int TipoDaTag(int tag)
{
    if (tag <= 0) return 0;
    return QString::number(tag).rightJustified(4, u'0').at(0).digitValue();
}

int Permissao(int posicao, int tag, const TTabelaPermissao &tabela)
{
    const int linha = LinhaDaTag(tag);
    if (linha <= 0 || linha > LinhasPermissao) return 1;
    if (posicao < 1 || posicao > PosicoesPermissao) return 1;
    return DigitoNaPosicao(tabela[size_t(linha)], posicao, 1);
}

int Permissao(int posicao, int tag) { return Permissao(posicao, tag, sessao().TabelaPermissao); }
int PermissaoUsuario(int posicao, int tag) { return Permissao(posicao, tag); }

QStringList LinhasDoTexto(const QString &texto)
{
    // The CR LF pair comes first in the pattern so that it counts as one line end. Matched singly
    // it would open an empty line and shift the number of every line after it.
    static const QRegularExpression fimLinha(QStringLiteral("\r\n|\r|\n"));
    if (texto.isEmpty()) return {};
    QStringList linhas = texto.split(fimLinha);
    if (linhas.last().isEmpty()) linhas.removeLast();  // a final line end opens no line
    return linhas;
}

// A damaged line (short, empty, holding other characters) must never grant
// more than the level says: the login reads it as the editor shows it.
TTabelaPermissao TabelaDoNivel(const QString &nvpAcesso) { return TabelaTrabalhoDoNivel(nvpAcesso); }

void CarregaTabelaPermissao(const QString &nvpAcesso) { sessao().TabelaPermissao = TabelaDoNivel(nvpAcesso); }

TTabelaTrabalhoNivel TabelaTrabalhoDoNivel(const QString &nvpAcesso)
{
    const QStringList linhas = LinhasDoTexto(nvpAcesso);
    TTabelaTrabalhoNivel tabela;
    // Line n of the text goes to entry n and entry 0 stays unused, so line numbers index the table
    // directly. A line "1x1" becomes "101" followed by 27 zeros.
    for (int n = 1; n <= LinhasPermissao; ++n) {
        QString linha = n <= linhas.size() ? linhas.at(n - 1).left(PosicoesPermissao) : QString();
        for (QChar &c : linha)
            if (c != u'1') c = u'0';
        tabela[size_t(n)] = linha.leftJustified(PosicoesPermissao, u'0');
    }
    return tabela;
}

TTabelaTrabalhoNivel TabelaTrabalhoVazia()
{
    TTabelaTrabalhoNivel tabela;
    for (int n = 1; n <= LinhasPermissao; ++n) tabela[size_t(n)] = LinhaNegada;
    return tabela;
}

QString TextoDoNivel(const TTabelaTrabalhoNivel &tabela)
{
    QStringList linhas;
    for (int n = 1; n <= LinhasPermissao; ++n) linhas << tabela[size_t(n)];
    return linhas.join(u'\r');
}

QStringList DireitosDoTipo(int tipo)
{
    // The order matters: the label at index i names position i + 2, because position 1 is access.
    // "Incluir" is position 2 and "Filtro" position 7, the same positions AplicaPermissoesLista
    // reads.
    const QStringList lista = {QStringLiteral("Incluir"), QStringLiteral("Alterar"), QStringLiteral("Leitura"),
                               QStringLiteral("Excluir"), QStringLiteral("Imprimir"), QStringLiteral("Filtro")};
    switch (tipo) {
    case 1:
        return lista;
    case 2:
        // Appended to the six common labels, these 23 run from position 8 to position 30, the last
        // flag of a line, so there is no room for another.
        return lista + QStringList{QStringLiteral("Imprimir carnê"),
                                   QStringLiteral("Imprimir contrato"),
                                   QStringLiteral("Gerar mensalidade"),
                                   QStringLiteral("Abonar mensalidade"),
                                   QStringLiteral("Trocar dia de cobrança"),
                                   QStringLiteral("Reagendamento de mensalidade"),
                                   QStringLiteral("Desbloquear / Bloquear associado"),
                                   QStringLiteral("Reativar / Cancelar contrato"),
                                   QStringLiteral("Excluir mensalidade"),
                                   QStringLiteral("Excluir remoção"),
                                   QStringLiteral("Incluir Dependente"),
                                   QStringLiteral("Alterar dependente"),
                                   QStringLiteral("Excluir dependente"),
                                   QStringLiteral("Alterar cobrador"),
                                   QStringLiteral("Alterar Plano"),
                                   QStringLiteral("Alterar Vendedor"),
                                   QStringLiteral("Histórico"),
                                   QStringLiteral("Observação"),
                                   QStringLiteral("Utilitários"),
                                   QStringLiteral("Cancelar remessa"),
                                   QStringLiteral("Excluir histórico"),
                                   QStringLiteral("Exportar para excel"),
                                   QStringLiteral("Alt. data cad. - Assoc/Dep")};
    case 3:
        return {QStringLiteral("Somente do dia"), QStringLiteral("Somente do seu usuário")};
    case 4:
        return {QStringLiteral("Agendar consulta"), QStringLiteral("Agendar encaixe"),
                QStringLiteral("realizar pré Consulta"), QStringLiteral("Desmarcar consulta")};
    case 5:
        return {QStringLiteral("Incluir"), QStringLiteral("Excluir"), QStringLiteral("Imprimir comprovante"),
                QStringLiteral("Transferência")};
    case 6:
        return {QStringLiteral("Solicitar senha para exclusão")};
    default:
        return {};
    }
}

void AplicaPermissoesMenu(QMenuBar *menu, QWidget *janela, QMenu *popup)
{
    if (menu) {
        for (QAction *a : menu->actions()) {
            if (TagDe(a) <= 0) continue;  // with everything below it
            a->setEnabled(habilita(a));
            aplicaNivel(a->menu(), 2);
        }
    }
    if (janela) {
        for (QWidget *w : janela->findChildren<QWidget *>()) {
            // Menus are widgets too and findChildren returns them at any depth; their items are
            // handled as actions instead.
            if (qobject_cast<QMenu *>(w) || qobject_cast<QMenuBar *>(w)) continue;
            if (TagDe(w) > 0) w->setEnabled(habilita(w));
        }
    }
    aplicaPopup(popup);
}

void HabilitaMenusCaixa(int modoCaixa, QMenuBar *menu, QWidget *janela)
{
    if (modoCaixa < 0 || modoCaixa > 2) return;
    const bool caixa = modoCaixa == 1;
    const bool conta = modoCaixa == 2;
    if (menu) {
        QList<QAction *> todas;
        juntaAcoes(menu->actions(), todas);
        for (QAction *a : todas) {
            switch (TagDe(a)) {
            case 16:    // Abertura de caixa
            case 6017:  // Movimentação de caixa
            case 18:    // Fechamento de caixa
            case 21:    // Mensalidade
                a->setEnabled(caixa && DisponivelNestaVersao(a));
                break;
            case 5042:  // Movimentação de conta corrente
                a->setEnabled(conta && DisponivelNestaVersao(a));
                break;
            default:
                break;
            }
        }
    }
    if (janela) {
        // Mode 0 leaves both flags false, which hides all three icons. An icon the window does not
        // have is skipped.
        if (auto *w = janela->findChild<QWidget *>(QStringLiteral("imCaixa"))) w->setVisible(caixa);
        for (const char *nome : {"imContaCorrente", "imContaFuneraria"})
            if (auto *w = janela->findChild<QWidget *>(QString::fromLatin1(nome))) w->setVisible(conta);
    }
}

void AplicaPermissoesLista(const BotoesLista &b, int tag)
{
    if (tag <= 0 || sessao().SessaoSuporte) return;
    const auto define = [](QWidget *w, bool habilitado) {
        if (w) w->setEnabled(habilitado);
    };
    // Permissao answers 1 for a Tag that addresses no line, so a list with such a Tag passes this
    // test and gets all its buttons enabled.
    if (Permissao(1, tag) != 1) {
        for (QWidget *w : {b.btIncluir, b.btAlterar, b.tbexcluir, b.btLeitura, b.btImprimir}) define(w, false);
        return;
    }
    define(b.btIncluir, Permissao(2, tag) != 0);
    define(b.btAlterar, Permissao(3, tag) != 0);
    define(b.btLeitura, Permissao(4, tag) != 0);
    define(b.tbexcluir, Permissao(5, tag) != 0);
    define(b.btImprimir, Permissao(6, tag) != 0);
    define(b.btAux1, Permissao(7, tag) != 0);
}

}  // namespace velkor
