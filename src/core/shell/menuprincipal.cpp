/*
 * Turns the rows of two menu tables into Qt menus, one for the window's bar and one for a popup.
 * monta walks a table in order, places each row by its level with the help of a stack of open
 * menus, and lets marca stamp the action with its tag, target, table and row number. A click hands
 * the row to the caller's function; nothing is opened here. The stored table and row number let
 * AtualizaDisponibilidade find the row again later and set the action's state anew.
 */
#include "core/shell/menuprincipal.h"

#include "core/shell/acoesmenu.h"
#include "core/base/sessao.h"

#include <QAction>
#include <QHash>
#include <QMenu>
#include <QMenuBar>

namespace velkor {

namespace {
// Object name for rows that need none in the table: the caption's letters and
// digits (accents dropped, like the designer's names) and a number.
QString nomeAutomatico(const QString &caption, QHash<QString, int> &usados)
{
    QString base;
    for (QChar c : caption.normalized(QString::NormalizationForm_D))
        if (c.unicode() < 128 && c.isLetterOrNumber()) base += c;
    // The count runs per base and starts at 101: a first "Relatório" becomes Relatorio101, a
    // second Relatorio102. Decomposition splits the ó into a plain o and an accent mark, which the
    // ASCII test drops.
    int &n = usados[base];
    return base + QString::number(++n + 100);
}

// Which table and row an action comes from, so its availability can be read
// again from the row itself (generated names are not unique across tables).
constexpr const char *PropTabela = "TabelaMenu";
constexpr const char *PropLinha = "LinhaMenu";

const QList<ItemMenu> &tabelaDe(int qual) { return qual == 0 ? TabelaMenuPrincipal() : TabelaPmFinanceiro(); }

// Runs when the menus are built and again on each refresh, so it also clears the hint left from
// when the target was missing.
void defineDisponivel(QAction *a, const ItemMenu &item)
{
    const bool disponivel = ItemDisponivel(item);
    a->setProperty("Disponivel", disponivel);
    a->setEnabled(disponivel);
    if (!disponivel && !item.alvo.isEmpty()) a->setStatusTip(QStringLiteral("Ainda não disponível: %1").arg(item.alvo));
    else a->setStatusTip(QString());
}

void marca(QAction *a, const ItemMenu &item, const QString &nome, int tabela, int linha)
{
    a->setObjectName(nome);
    a->setProperty("Tag", item.tag);
    a->setProperty("Alvo", item.alvo);
    a->setProperty(PropTabela, tabela);
    a->setProperty(PropLinha, linha);
    defineDisponivel(a, item);
}

void monta(int qual, QWidget *raizMenus, QMenuBar *barra, QMenu *popup, const EscolhaItem &aoEscolher)
{
    const QList<ItemMenu> &tabela = tabelaDe(qual);
    QHash<QString, int> usados;
    QList<QMenu *> pilha;  // pilha[n] = menu that holds level n+1
    for (int linha = 0; linha < tabela.size(); ++linha) {
        const ItemMenu &item = tabela.at(linha);
        const QString nome = item.nome.isEmpty() ? nomeAutomatico(item.caption, usados) : item.nome;
        if (item.nivel == 0) {
            QMenu *m = barra ? barra->addMenu(item.caption) : new QMenu(item.caption, raizMenus);
            m->setObjectName(nome + QStringLiteral("Menu"));
            marca(m->menuAction(), item, nome, qual, linha);
            pilha = {m};
            continue;
        }
        while (pilha.size() > item.nivel) pilha.removeLast();
        // The stack now holds at most item.nivel menus, the last being the parent. In the bar, a
        // submenu at level 1 leaves two menus on the stack: a level 2 row keeps both and lands in
        // the submenu, while a level 1 row drops it and lands in the bar's menu.
        QMenu *pai = pilha.isEmpty() ? popup : pilha.last();
        if (item.acao == AcaoItem::Submenu) {
            QMenu *m = pai->addMenu(item.caption);
            m->setObjectName(nome + QStringLiteral("Menu"));
            marca(m->menuAction(), item, nome, qual, linha);
            pilha.append(m);
            continue;
        }
        QAction *a = pai->addAction(item.caption);
        marca(a, item, nome, qual, linha);
        // Row and callback are captured by copy, so a click does not depend on the caller's
        // objects still existing.
        QObject::connect(a, &QAction::triggered, a, [aoEscolher, item] { aoEscolher(item); });
    }
}
}  // namespace

bool ItemDisponivel(const ItemMenu &item)
{
    switch (item.acao) {
    case AcaoItem::Submenu:
        return true;
    case AcaoItem::SemAcao:
        return false;  // shown, but there is nothing to open
    case AcaoItem::MesmoQue: {
        const ItemMenu *outro = ItemPorNome(item.alvo);
        // The row takes over the state of the one it names. An unknown name or a row naming itself
        // counts as unavailable; a longer chain has to end in a row of another kind, or the
        // recursion would not stop.
        return outro && outro != &item && ItemDisponivel(*outro);
    }
    default:
        return AcaoDisponivel(item.alvo);
    }
}

void MontaMenuPrincipal(QMenuBar *barra, const EscolhaItem &aoEscolher)
{
    barra->setObjectName(QStringLiteral("mmPrincipal"));
    monta(0, barra, barra, nullptr, aoEscolher);
}

QMenu *MontaPmFinanceiro(QWidget *dono, const EscolhaItem &aoEscolher)
{
    auto *menu = new QMenu(dono);
    menu->setObjectName(QStringLiteral("pmFinanceiro"));
    monta(1, dono, nullptr, menu, aoEscolher);
    return menu;
}

// Without an argument the result is an invalid QVariant, which differs from the number 0; text
// that is no number becomes 0.
QVariant ArgumentoDoItem(const ItemMenu &item)
{
    if (item.argumento == QStringLiteral("caixa:F"))
        return QVariantList{sessao().InfoUsuario.Usr_CaiCodigo, QStringLiteral("F")};
    if (!item.argumento.isEmpty()) return item.argumento.toInt();
    return {};
}

// Rows without a name in the table are skipped, so neither an empty name nor a generated one finds
// anything.
const ItemMenu *ItemPorNome(const QString &nome)
{
    for (const auto *tabela : {&TabelaMenuPrincipal(), &TabelaPmFinanceiro()})
        for (const ItemMenu &item : *tabela)
            if (!item.nome.isEmpty() && item.nome == nome) return &item;
    return nullptr;
}

// Only rows of kind Tela count and the first match wins; the popup's table is not searched.
int TagDoAlvo(const QString &alvo)
{
    for (const ItemMenu &i : TabelaMenuPrincipal())
        if (i.alvo == alvo && i.acao == AcaoItem::Tela) return i.tag;
    return 0;
}

QAction *AcaoDoItem(QWidget *janela, const QString &nome)
{
    for (QAction *a : janela->findChildren<QAction *>())
        if (a->objectName() == nome) return a;
    return nullptr;
}

void AtualizaDisponibilidade(QWidget *janela)
{
    for (QAction *a : janela->findChildren<QAction *>()) {
        const QVariant tabela = a->property(PropTabela), linha = a->property(PropLinha);
        // Actions that monta did not create lack these properties and keep their state.
        if (!tabela.isValid() || !linha.isValid()) continue;
        const QList<ItemMenu> &itens = tabelaDe(tabela.toInt());
        if (linha.toInt() < 0 || linha.toInt() >= itens.size()) continue;
        defineDisponivel(a, itens.at(linha.toInt()));
    }
}

bool DisponivelNestaVersao(const QObject *elemento)
{
    // A null element counts as available too.
    const QVariant d = elemento ? elemento->property("Disponivel") : QVariant();
    return !d.isValid() || d.toBool();
}

}  // namespace velkor
