#include "core/shell/menuprincipal.h"

#include "core/shell/acoesmenu.h"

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
    int &n = usados[base];
    return base + QString::number(++n + 100);
}

void marca(QAction *a, const ItemMenu &item, const QString &nome)
{
    a->setObjectName(nome);
    a->setProperty("Tag", item.tag);
    a->setProperty("Alvo", item.alvo);
    const bool disponivel = ItemDisponivel(item);
    a->setProperty("Disponivel", disponivel);
    a->setEnabled(disponivel);
    if (!disponivel && !item.alvo.isEmpty()) a->setStatusTip(QStringLiteral("Ainda não disponível: %1").arg(item.alvo));
}

void monta(const QList<ItemMenu> &tabela, QWidget *raizMenus, QMenuBar *barra, QMenu *popup,
           const EscolhaItem &aoEscolher)
{
    QHash<QString, int> usados;
    QList<QMenu *> pilha;  // pilha[n] = menu that holds level n+1
    for (const ItemMenu &item : tabela) {
        const QString nome = item.nome.isEmpty() ? nomeAutomatico(item.caption, usados) : item.nome;
        if (item.nivel == 0) {
            QMenu *m = barra ? barra->addMenu(item.caption) : new QMenu(item.caption, raizMenus);
            m->setObjectName(nome + QStringLiteral("Menu"));
            marca(m->menuAction(), item, nome);
            pilha = {m};
            continue;
        }
        while (pilha.size() > item.nivel) pilha.removeLast();
        QMenu *pai = pilha.isEmpty() ? popup : pilha.last();
        if (item.acao == AcaoItem::Submenu) {
            QMenu *m = pai->addMenu(item.caption);
            m->setObjectName(nome + QStringLiteral("Menu"));
            marca(m->menuAction(), item, nome);
            pilha.append(m);
            continue;
        }
        QAction *a = pai->addAction(item.caption);
        marca(a, item, nome);
        QObject::connect(a, &QAction::triggered, a, [aoEscolher, item] { aoEscolher(item); });
    }
}
}  // namespace

bool ItemDisponivel(const ItemMenu &item)
{
    switch (item.acao) {
    case AcaoItem::Submenu:
    case AcaoItem::SemAcao:
        return true;
    case AcaoItem::MesmoQue: {
        const ItemMenu *outro = ItemPorNome(item.alvo);
        return outro && outro != &item && ItemDisponivel(*outro);
    }
    default:
        return AcaoDisponivel(item.alvo);
    }
}

void MontaMenuPrincipal(QMenuBar *barra, const EscolhaItem &aoEscolher)
{
    barra->setObjectName(QStringLiteral("mmPrincipal"));
    monta(TabelaMenuPrincipal(), barra, barra, nullptr, aoEscolher);
}

QMenu *MontaPmFinanceiro(QWidget *dono, const EscolhaItem &aoEscolher)
{
    auto *menu = new QMenu(dono);
    menu->setObjectName(QStringLiteral("pmFinanceiro"));
    monta(TabelaPmFinanceiro(), dono, nullptr, menu, aoEscolher);
    return menu;
}

const ItemMenu *ItemPorNome(const QString &nome)
{
    for (const auto *tabela : {&TabelaMenuPrincipal(), &TabelaPmFinanceiro()})
        for (const ItemMenu &item : *tabela)
            if (!item.nome.isEmpty() && item.nome == nome) return &item;
    return nullptr;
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
        if (!a->property("Disponivel").isValid()) continue;
        const ItemMenu *item = nullptr;
        const QString nome = a->objectName();
        for (const auto *tabela : {&TabelaMenuPrincipal(), &TabelaPmFinanceiro()})
            for (const ItemMenu &i : *tabela)
                if (i.nome == nome) item = &i;
        if (!item) {
            // rows with generated names: the target tells
            const QString alvo = a->property("Alvo").toString();
            const bool d = alvo.isEmpty() || AcaoDisponivel(alvo);
            a->setProperty("Disponivel", d);
            a->setEnabled(d);
            continue;
        }
        const bool d = ItemDisponivel(*item);
        a->setProperty("Disponivel", d);
        a->setEnabled(d);
    }
}

}  // namespace velkor
