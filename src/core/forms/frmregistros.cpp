/*
 * Turns a registry's description into a working list and editor. RegistraCadastro files the
 * description and the optional factories under the registry's name; the menu action and the F2
 * lookup hold just that name and find the screens when they are opened. The list takes its
 * settings from configuracaoDoRegistro. The editor builds a control for each described column that
 * names one and keeps it by column, and Carrega, valores and editados go through that map.
 * m_lidos, filled by Carrega, is the baseline against which Grava writes.
 */
#include "core/forms/frmregistros.h"

#include "core/base/locale.h"
#include "core/base/sqlliterals.h"
#include "core/components/editnumerico.h"
#include "core/components/funcoescomponentes.h"
#include "core/components/memoformatado.h"
#include "core/components/znedit.h"
#include "core/database/dm.h"
#include "core/forms/campoconsulta.h"
#include "core/forms/consultaf2.h"
#include "core/forms/vinculos.h"
#include "core/shell/acoesmenu.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <map>

namespace velkor {

namespace {

// A member may be an empty std::function: the functions that open screens test it first, then fall
// back to the generic editor or list, or skip the hook.
struct TelaRegistro {
    FabricaCadastro editor;
    std::function<void(const QVariant &)> aoAbrir;
    FabricaListaRegistro lista;
};

// The map is made on the first call, so a registration finds it ready however early in the program
// it runs.
std::map<QString, TelaRegistro> &telas()
{
    static std::map<QString, TelaRegistro> t;
    return t;
}

ConfiguracaoLista configuracaoDoRegistro(const DescricaoRegistro &d, FabricaCadastro editor)
{
    ConfiguracaoLista c;
    // Drops the leading letter of the class name: "TFrmCor" gives "FrmCor".
    c.nome = d.classeLista.mid(1);
    c.titulo = d.tituloLista;
    c.sql = ConsultaListaRegistro(d);
    for (const auto &coluna : d.colunas)
        c.campos.push_back(Campo(coluna.coluna.toUpper(), coluna.titulo, coluna.pesquisa, coluna.formato, coluna.visivel));
    c.chave = d.chavePesquisa;
    c.permissao = d.permissao();
    c.editor = std::move(editor);
    c.perguntaExclusao = d.perguntaExclusao;
    c.reautenticaAposPergunta = d.reautenticaAposPergunta;
    // Holds d by reference, not a copy, so the description must outlive the list that deletes
    // through it.
    c.exclui = [&d](TDm &dm, qint64 codigo, const QString &tela) { return ExcluiRegistro(dm, d, codigo, tela); };
    return c;
}

// The page becomes the control's parent and so frees it. The constructor uses the result at once,
// so a new TipoCampo needs its own case here; the final null is no usable answer. A tamanho of 0
// means no length limit.
QWidget *criaControle(const CampoRegistro &c, QWidget *pagina)
{
    switch (c.tipo) {
    case TipoCampo::Texto: {
        auto *e = new TZNEdit(pagina);
        if (c.tamanho > 0) LimitaCaracteres(e, c.tamanho);
        if (c.maiusculo) ForcaMaiusculas(e);
        return e;
    }
    case TipoCampo::Memo: {
        auto *m = new TMemoFormatado(pagina);
        // The setPlainText below fires textChanged again; that second pass finds the text already
        // cut to n and stops. With a tamanho of 100, a paste that brings the text to 130
        // characters keeps the first 100.
        if (c.tamanho > 0)
            QObject::connect(m, &QPlainTextEdit::textChanged, m, [m, n = c.tamanho] {
                // Counted as stored: an accent pasted apart from its letter is one character.
                if (const QString plano = TextoPlano(m->toPlainText()); plano.size() > n) m->setPlainText(plano.left(n));
            });
        return m;
    }
    case TipoCampo::Valor: {
        auto *e = new TeditNumerico(pagina);
        e->CasaDecimal = 2;
        e->MostraTexto = true;
        e->AceitaVazio = !c.obrigatorio;  // a required amount is typed, 0,00 included
        return e;
    }
    case TipoCampo::Inteiro: {
        auto *e = new TZNEdit(pagina);
        e->SomenteNumero = true;
        e->setText(c.padrao);
        return e;
    }
    case TipoCampo::Indice:
    case TipoCampo::Opcao: {
        auto *cb = new QComboBox(pagina);
        cb->addItems(c.itens);
        // An Indice default is a position counted from 0: "2" picks the third item, and an empty
        // default converts to 0, the first. An Opcao default is the item's text; one that is not
        // in the list leaves the first item chosen.
        if (c.tipo == TipoCampo::Indice)
            cb->setCurrentIndex(c.padrao.toInt());
        else
            cb->setCurrentText(c.padrao);
        return cb;
    }
    }
    return nullptr;
}

}  // namespace

// ----------------------------------------------------------------- list

TFrmListaRegistro::TFrmListaRegistro(QWidget *owner, const DescricaoRegistro &registro, FabricaCadastro editor)
    : TFrmPadrao(owner, configuracaoDoRegistro(registro, std::move(editor))), m_registro(registro)
{
}

// ----------------------------------------------------------------- editor

TFrmCadRegistro::TFrmCadRegistro(QWidget *owner, const DescricaoRegistro &registro)
    : TFrmCadPadrao(owner), m_registro(registro)
{
    const DescricaoRegistro &d = m_registro;
    setObjectName(d.classeEditor.mid(1));
    setWindowTitle(d.tituloEditor);
    // Has to exist before the first call to aba, which makes its pages children of this widget.
    pcCadastro = new QTabWidget(corpo);
    pcCadastro->setObjectName(QStringLiteral("pcCadastro"));
    auto *geral = aba(QStringLiteral("&1 - Informações gerais"));
    auto *form = qobject_cast<QFormLayout *>(geral->layout());

    edCodigo = new TZNEdit(geral);
    edCodigo->setObjectName(QStringLiteral("edCodigo"));
    SomenteLeitura(edCodigo);
    edDescricao = new TZNEdit(geral);
    edDescricao->setObjectName(QStringLiteral("edDescricao"));
    LimitaCaracteres(edDescricao, d.tamanhoDescricao);
    ForcaMaiusculas(edDescricao);
    lbDescricao = new QLabel(d.rotuloDescricao, geral);
    lbDescricao->setBuddy(edDescricao);
    // Tag 1 is the mark the mandatory captions get in the loop below; the description has it
    // whatever the registry.
    DefineTag(lbDescricao, 1);
    form->addRow(new QLabel(QStringLiteral("Código"), geral), edCodigo);
    form->addRow(lbDescricao, edDescricao);

    for (const auto &c : d.campos) {
        // A column without a control name stays out of m_controles, so valores skips it and
        // editados keeps its loaded text, unless a descendant links a control with ligaColuna.
        if (c.controle.isEmpty()) continue;
        QWidget *pagina = c.aba.isEmpty() ? geral : aba(c.aba);
        QWidget *w = criaControle(c, pagina);
        w->setObjectName(c.controle);
        auto *rotulo = new QLabel(c.rotulo, pagina);
        rotulo->setBuddy(w);
        if (c.obrigatorio) DefineTag(rotulo, 1);
        qobject_cast<QFormLayout *>(pagina->layout())->addRow(rotulo, w);
        m_controles.insert(c.coluna, w);
        m_rotulos.insert(c.coluna, rotulo);
    }
    auto *layout = new QVBoxLayout(corpo);
    layout->addWidget(pcCadastro);
}

// The title is the key: fields naming the same tab share a page, while a title spelt differently
// opens another one. Callers cast the page's layout to QFormLayout, so the page must keep that
// kind of layout.
QWidget *TFrmCadRegistro::aba(const QString &titulo)
{
    if (QWidget *p = m_abas.value(titulo)) return p;
    auto *pagina = new QWidget(pcCadastro);
    new QFormLayout(pagina);
    pcCadastro->addTab(pagina, titulo);
    m_abas.insert(titulo, pagina);
    return pagina;
}

// Builds and places the lookup but does not enter it in m_controles. The caller links it to its
// column with ligaColuna; otherwise loading and saving pass it by.
TCampoConsulta *TFrmCadRegistro::consultaPropria(const QString &nome, const QString &busca, int tipoF2,
                                                 const QString &rotulo, const QString &dica, const QString &abaixoDe)
{
    QWidget *geral = aba(QStringLiteral("&1 - Informações gerais"));
    auto *form = qobject_cast<QFormLayout *>(geral->layout());
    auto *campo = new TCampoConsulta(geral, nome, busca, tipoF2);
    campo->btConsulta->setToolTip(dica);
    auto *r = new QLabel(rotulo, geral);
    r->setBuddy(campo->edCodigo);
    DefineTag(r, 1);
    if (abaixoDe.isEmpty()) {
        form->addRow(r, campo);
        return campo;
    }
    int linha = 0;
    QFormLayout::ItemRole papel;
    // The column in abaixoDe must have its control on this first tab. If that control is on row 3,
    // the lookup goes in at row 4 and the rows after it move down; for a control outside this form
    // Qt answers row -1, which puts the lookup at the top.
    form->getWidgetPosition(controle(abaixoDe), &linha, &papel);
    form->insertRow(linha + 1, r, campo);
    return campo;
}

// Zero and negative codes count as none: 15 gives "15", 0 gives an empty text.
QString TextoCodigo(qint64 codigo)
{
    return codigo > 0 ? QString::number(codigo) : QString();
}

// Reads the controls as they stand, changed or not. The kind of control decides the reading, and
// it must match what Carrega does: a lookup gives its typed code, an Indice column a number, the
// others their text.
ValoresRegistro TFrmCadRegistro::valores() const
{
    ValoresRegistro v;
    v.insert(m_registro.descricao, edDescricao->text());
    for (const auto &c : m_registro.campos) {
        const QWidget *w = m_controles.value(c.coluna);
        if (!w) continue;
        if (const auto *campo = qobject_cast<const TCampoConsulta *>(w))
            v.insert(c.coluna, campo->edCodigo->text().trimmed());
        else
            v.insert(c.coluna, c.tipo == TipoCampo::Indice ? QString::number(LeNumero(w)) : LeTexto(w));
    }
    return v;
}

void TFrmCadRegistro::Carrega()
{
    const auto lidos = LeRegistro(Dm(), m_registro, codigo());
    // With no record read, the controls and m_lidos stay as they were.
    if (!lidos) return;
    m_lidos = *lidos;
    edCodigo->setText(QString::number(codigo()));
    edDescricao->setText(lidos->value(m_registro.descricao));
    for (const auto &c : m_registro.campos) {
        QWidget *w = m_controles.value(c.coluna);
        if (!w) continue;
        const QString texto = lidos->value(c.coluna);
        // An empty or non-numeric text converts to 0 here.
        if (c.tipo == TipoCampo::Indice || qobject_cast<TCampoConsulta *>(w))
            MostraNumero(w, texto.toLongLong());
        else
            MostraTexto(w, texto);
    }
}

// Replaces a control already linked to the column. Call it before Carrega, or the loaded value is
// not shown in it; the column must also be among the description's campos, since the loops go by
// that list.
void TFrmCadRegistro::ligaColuna(const QString &coluna, QWidget *controle) { m_controles.insert(coluna, controle); }

ValoresRegistro TFrmCadRegistro::editados() const
{
    // The texts as loaded, each replaced by what a control the user changed
    // holds: a control left alone writes nothing back (a value it cannot
    // show as stored is not saved changed).
    ValoresRegistro v = m_lidos;
    const ValoresRegistro tela = valores();
    for (auto it = tela.cbegin(); it != tela.cend(); ++it) {
        const QWidget *w = it.key() == m_registro.descricao ? edDescricao : m_controles.value(it.key());
        // Skipping needs both a loaded text and an unchanged control. For a new record m_lidos is
        // empty, so the controls' texts all go in, defaults included. If a loaded record has two
        // columns and the user edits one, the other keeps its loaded text.
        if (w && m_lidos.contains(it.key()) && !alterado(w)) continue;
        v.insert(it.key(), it.value());
    }
    return v;
}

// The save receives the loaded texts beside the edited ones. When it succeeds, the key left in
// chave becomes the editor's code and is shown; when it fails, the editor keeps the code it had.
Desfecho TFrmCadRegistro::Grava()
{
    qint64 chave = codigo();
    const Desfecho d = GravaRegistro(Dm(), m_registro, modo(), chave, editados(), m_registro.tituloEditor,
                                     dependente(), m_lidos);
    if (d.ok()) {
        DefineCodigo(chave);
        edCodigo->setText(QString::number(chave));
    }
    return d;
}

void TFrmCadRegistro::Prepara() { edDescricao->setFocus(); }

// ----------------------------------------------------------------- registration

void RegistraCadastro(DescricaoRegistro registro, FabricaCadastro editor, std::function<void(const QVariant &)> aoAbrir,
                      FabricaListaRegistro lista)
{
    // These are copied first because the description is moved away below, after which its texts
    // can no longer be relied on.
    const QString nome = registro.nome;
    const QString classe = registro.classeLista;
    const int tipoF2 = registro.tipoConsulta;
    RegistraRegistro(std::move(registro));
    // Registering a name again replaces its earlier factories and hook.
    telas()[nome] = {std::move(editor), std::move(aoAbrir), std::move(lista)};
    RegistraAcao(classe, [nome](QWidget *dono, const QVariant &argumento) { AbreListaRegistro(nome, dono, argumento); });
    // A lookup kind of 0 leaves the registry out of the F2 lookups; the menu action is registered
    // either way.
    if (tipoF2 > 0)
        RegistraConsultaF2(tipoF2, [nome](QWidget *owner) -> QDialog * { return CriaListaRegistro(nome, owner); });
}

// Without an editor of its own, the returned factory looks the description up by name each time it
// opens an editor.
FabricaCadastro EditorRegistro(const QString &nome)
{
    const auto it = telas().find(nome);
    if (it != telas().end() && it->second.editor) return it->second.editor;
    return [nome](QWidget *owner) -> TFrmCadPadrao * { return new TFrmCadRegistro(owner, Registro(nome)); };
}

// A list factory of its own gets just the owner, so it must fetch the editor itself, for example
// from EditorRegistro.
TFrmListaRegistro *CriaListaRegistro(const QString &nome, QWidget *owner)
{
    const auto it = telas().find(nome);
    if (it != telas().end() && it->second.lista) return it->second.lista(owner);
    return new TFrmListaRegistro(owner, Registro(nome), EditorRegistro(nome));
}

void AbreListaRegistro(const QString &nome, QWidget *owner, const QVariant &argumento)
{
    const auto it = telas().find(nome);
    // Runs before the list is built, so what it sets is in place for the list's constructor. It is
    // called even with an empty argument, but not when the list is opened through F2.
    if (it != telas().end() && it->second.aoAbrir) it->second.aoAbrir(argumento);
    std::unique_ptr<TFrmListaRegistro> lista(CriaListaRegistro(nome, owner));
    PreparaFormulario(lista.get(), 0, 0, 0);
    lista->exec();
}

}  // namespace velkor
