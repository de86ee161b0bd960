/*
 * Applies the session's permission level to live menus, icons and list toolbars, and copies the
 * menu into a tree of nodes for the level editor. Each element's Tag leads to its flags through
 * Permissao, and DisponivelNestaVersao can switch an element off even when the level allows it.
 * AplicaPermissoesMenu has to run before HabilitaMenusCaixa, which sets the cash items again with
 * the mode added. MontaArvoreMenu only reads the menu and changes no item.
 */
#include "admin/telas/permissaomenu.h"

#include "admin/ganchos.h"
#include "admin/permissao.h"
#include "core/base/sessao.h"
#include "core/shell/menuprincipal.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QWidget>

namespace velkor {

namespace {
// Allowed by the level and with something to open in this build.
bool habilita(const QObject *objeto) { return Permissao(1, TagDe(objeto)) != 0 && DisponivelNestaVersao(objeto); }

// Only the first ampersand goes: "&Caixa" becomes "Caixa", while a second one stays in the text.
QString semPrimeiroE(QString texto)
{
    const int i = texto.indexOf(u'&');
    if (i >= 0) texto.remove(i, 1);
    return texto;
}

bool separador(const QAction *a) { return a->isSeparator() || semPrimeiroE(a->text()) == QStringLiteral("-"); }

// Entered at level 2 and ended after level 3; anything deeper keeps its state. A submenu is walked
// even when its own item has no Tag, unlike on the first level.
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

void juntaAcoes(const QList<QAction *> &acoes, QList<QAction *> &todas)
{
    for (QAction *a : acoes) {
        todas.append(a);
        if (a->menu()) juntaAcoes(a->menu()->actions(), todas);
    }
}

// `oculto`: the item above them is hidden, and they with it.
void montaNos(const QList<QAction *> &acoes, bool oculto, std::vector<NoMenuNivel> &destino)
{
    for (const QAction *a : acoes) {
        if (separador(a) || TagDe(a) <= 0) continue;
        // The hidden mark is inherited: a visible item under a hidden one is marked too, since it
        // cannot be reached either.
        NoMenuNivel no{semPrimeiroE(a->text()), TagDe(a), {}, oculto || !a->isVisible()};
        // The children are filled in before the node is moved into the list, because `no` must not
        // be used after the move.
        if (a->menu()) montaNos(a->menu()->actions(), no.oculto, no.filhos);
        destino.push_back(std::move(no));
    }
}
}  // namespace

int TagDe(const QObject *objeto)
{
    if (!objeto) return 0;
    bool ok = false;
    const int tag = objeto->property("Tag").toInt(&ok);
    return ok ? tag : 0;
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
            if (qobject_cast<QMenu *>(w) || qobject_cast<QMenuBar *>(w)) continue;
            if (TagDe(w) > 0) w->setEnabled(habilita(w));
        }
    }
    aplicaPopup(popup);
}

void HabilitaMenusCaixa(int modoCaixa, QMenuBar *menu, QWidget *janela)
{
    // The mode only narrows: an item the level denies stays off whatever the mode.
    const bool livre = modoCaixa == ModoCaixaLivre;
    // The support mode is tested apart from the range, so it gets through whatever its value is.
    // Any other mode outside 0 to 2 returns before an item or icon is touched.
    if (!livre && (modoCaixa < 0 || modoCaixa > 2)) return;
    const bool caixa = livre || modoCaixa == 1;
    const bool conta = livre || modoCaixa == 2;
    if (menu) {
        QList<QAction *> todas;
        juntaAcoes(menu->actions(), todas);
        for (QAction *a : todas) {
            switch (TagDe(a)) {
            case 16:    // Abertura de caixa
            case 6017:  // Movimentação de caixa
            case 18:    // Fechamento de caixa
            case 21:    // Mensalidade
                a->setEnabled(caixa && habilita(a));
                break;
            case 5042:  // Movimentação de conta corrente
                a->setEnabled(conta && habilita(a));
                break;
            default:
                break;
            }
        }
    }
    if (janela) {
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
    // Here access must be exactly 1, while the rights below only need to differ from 0.
    if (Permissao(1, tag) != 1) {
        for (QWidget *w : {b.btIncluir, b.btAlterar, b.tbexcluir, b.btLeitura, b.btImprimir, b.btAux1})
            define(w, false);
        return;
    }
    define(b.btIncluir, Permissao(2, tag) != 0);
    define(b.btAlterar, Permissao(3, tag) != 0);
    define(b.btLeitura, Permissao(4, tag) != 0);
    define(b.tbexcluir, Permissao(5, tag) != 0);
    define(b.btImprimir, Permissao(6, tag) != 0);
    define(b.btAux1, Permissao(7, tag) != 0);
}

std::vector<NoMenuNivel> MontaArvoreMenu(const QMenuBar *menu)
{
    std::vector<NoMenuNivel> raiz;
    if (menu) montaNos(menu->actions(), false, raiz);
    return raiz;
}

}  // namespace velkor
