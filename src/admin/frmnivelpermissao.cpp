#include "admin/frmnivelpermissao.h"

#include "admin/autenticacao.h"
#include "admin/frmcadnivelpermissao.h"
#include "admin/nivelpermissao.h"
#include "admin/permissao.h"
#include "core/base/mensagem.h"
#include "core/database/dm.h"
#include "core/forms/apresenta.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace velkor {

TFrmNivelPermissao::TFrmNivelPermissao(QWidget *owner, const QMenuBar *menu) : QDialog(owner), m_menu(menu)
{
    setObjectName(QStringLiteral("FrmNivelPermissao"));
    setWindowTitle(QStringLiteral("Nível de Permissão"));
    setModal(true);
    grade = new QTableWidget(0, 2, this);
    grade->setObjectName(QStringLiteral("grade"));
    grade->setHorizontalHeaderLabels({QStringLiteral("Código"), QStringLiteral("Descrição")});
    grade->setSelectionBehavior(QAbstractItemView::SelectRows);
    grade->setSelectionMode(QAbstractItemView::SingleSelection);
    grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grade->horizontalHeader()->setStretchLastSection(true);
    grade->verticalHeader()->hide();

    const auto botao = [this](const QString &texto, const char *nome) {
        auto *b = new QPushButton(texto, this);
        b->setObjectName(QString::fromLatin1(nome));
        b->setAutoDefault(false);
        return b;
    };
    btIncluir = botao(QStringLiteral("Incluir"), "btIncluir");
    btAlterar = botao(QStringLiteral("Alterar"), "btAlterar");
    btLeitura = botao(QStringLiteral("Leitura"), "btLeitura");
    tbexcluir = botao(QStringLiteral("Excluir"), "tbexcluir");
    btFechar = botao(QStringLiteral("Fechar"), "btFechar");
    auto *barra = new QHBoxLayout;
    for (QPushButton *b : {btIncluir, btAlterar, btLeitura, tbexcluir}) barra->addWidget(b);
    barra->addStretch();
    barra->addWidget(btFechar);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(barra);
    layout->addWidget(grade, 1);
    resize(560, 420);

    connect(btIncluir, &QPushButton::clicked, this, &TFrmNivelPermissao::Incluir);
    connect(btAlterar, &QPushButton::clicked, this, &TFrmNivelPermissao::Alterar);
    connect(btLeitura, &QPushButton::clicked, this, &TFrmNivelPermissao::Leitura);
    connect(tbexcluir, &QPushButton::clicked, this, &TFrmNivelPermissao::Excluir);
    connect(btFechar, &QPushButton::clicked, this, &QDialog::accept);
    connect(grade, &QTableWidget::cellDoubleClicked, this, [this] { Alterar(); });

    AplicaPermissoesLista({btIncluir, btAlterar, btLeitura, tbexcluir, nullptr, nullptr}, sTagPermissao);
    Pesquisa();
}

void TFrmNivelPermissao::Pesquisa()
{
    grade->setRowCount(0);
    for (const auto &[codigo, descricao] : ListaNiveis(Dm())) {
        const int linha = grade->rowCount();
        grade->insertRow(linha);
        grade->setItem(linha, 0, new QTableWidgetItem(QString::number(codigo)));
        grade->setItem(linha, 1, new QTableWidgetItem(descricao));
    }
    if (grade->rowCount() > 0) grade->selectRow(0);
}

int TFrmNivelPermissao::codigoSelecionado() const
{
    const int linha = grade->currentRow();
    if (linha < 0 || !grade->item(linha, 0)) return 0;
    return grade->item(linha, 0)->text().toInt();
}

void TFrmNivelPermissao::abreCadastro(int modo, int codigo)
{
    const qint64 tag = (QString::number(modo) + QString::number(codigo)).toLongLong();
    TFrmCadNivelPermissao cadastro(this, m_menu, tag);
    cadastro.exec();
    if (cadastro.bConfirmou) Pesquisa();
}

void TFrmNivelPermissao::Incluir()
{
    if (btIncluir->isEnabled()) abreCadastro(1, 0);
}

void TFrmNivelPermissao::Alterar()
{
    if (btAlterar->isEnabled() && codigoSelecionado() > 0) abreCadastro(2, codigoSelecionado());
}

void TFrmNivelPermissao::Leitura()
{
    if (btLeitura->isEnabled() && codigoSelecionado() > 0) abreCadastro(3, codigoSelecionado());
}

void TFrmNivelPermissao::Excluir()
{
    const int codigo = codigoSelecionado();
    if (!tbexcluir->isEnabled() || codigo <= 0) return;
    if (!AutenticaUsuario(this, true, false)) return;
    if (!Pergunta(QStringLiteral("Deseja excluir esse nível de permissão ?"))) return;
    if (Apresenta(ExcluiNivel(Dm(), codigo, windowTitle()), this)) Pesquisa();
}

}  // namespace velkor
