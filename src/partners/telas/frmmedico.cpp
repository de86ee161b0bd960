/*
 * Lists the accredited doctors and edits one of them. The list is described by a configuration
 * with its query, columns, permission, deletion and editor, and a detail page repeats the current
 * row's clinic, speciality, phones and city. In the editor, m_campos ties the plain fields to
 * DadosMedico, while the specialities and clinics live in two code grids filled by hand. Carrega
 * keeps the loaded doctor in m_lido, and Grava lays the fields and both lists over a copy of it.
 */
#include "partners/telas/frmmedico.h"

#include "core/components/criacampos.h"
#include "core/components/data.h"
#include "core/components/funcoescomponentes.h"
#include "core/components/memoformatado.h"
#include "core/components/znedit.h"
#include "core/components/znstg.h"
#include "core/database/dm.h"
#include "core/forms/campoconsulta.h"
#include "core/forms/paginainformacoes.h"
#include "partners/guiamedico.h"
#include "core/forms/gradecodigos.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace velkor {

namespace {

// Everything that sets this list apart is gathered here and handed to TFrmPadrao when TFrmMedico
// is built, so a new column or another deletion rule is changed in this function.
ConfiguracaoLista listaMedicos()
{
    ConfiguracaoLista c;
    c.nome = QStringLiteral("FrmMedico");
    c.titulo = QStringLiteral("Médico");
    c.sql = ConsultaMedicos();
    // MostraComplemento looks up the clinic, speciality, phones and city by these same names; a
    // column renamed in the query has to be renamed here and there.
    c.campos = {
        Campo(QStringLiteral("MED_CODIGO"), QStringLiteral("Código"), 1),
        Campo(QStringLiteral("MED_NOME"), QStringLiteral("Nome"), 2),
        Campo(QStringLiteral("MED_VLRPARTICULAR"), QStringLiteral("Vlr.Particular"), 0, QStringLiteral(",0.00")),
        Campo(QStringLiteral("MED_VLRPLANO"), QStringLiteral("Vlr.Plano"), 0, QStringLiteral(",0.00")),
        Campo(QStringLiteral("CLI_NOME"), QStringLiteral("Clínica"), 2, {}, false),
        Campo(QStringLiteral("ESP_DESCRICAO"), QStringLiteral("Especialidade"), 2, {}, false),
        Campo(QStringLiteral("MED_FILTRO"), QStringLiteral("Esp/Cidade"), 2, {}, false),
        Campo(QStringLiteral("CLI_FONE1"), QStringLiteral("Fone"), 0, {}, false),
        Campo(QStringLiteral("CLI_FONE2"), QStringLiteral("Fone 2"), 0, {}, false),
        Campo(QStringLiteral("CLI_FONE3"), QStringLiteral("Fone 3"), 0, {}, false),
        Campo(QStringLiteral("CID_DESCRICAO"), QStringLiteral("Cidade"), 0, {}, false),
    };
    c.chave = QStringLiteral("MED_CODIGO");
    c.permissao = PermissaoMedico;
    // Builds a new editor for each call, so its code grids start empty. Carrega depends on that,
    // as it adds rows without clearing old ones.
    c.editor = [](QWidget *owner) -> TFrmCadPadrao * { return new TFrmCadMedico(owner); };
    c.perguntaExclusao = QStringLiteral("Deseja excluir esse médico ?");
    c.exclui = ExcluiMedico;
    return c;
}

}  // namespace

TFrmMedico::TFrmMedico(QWidget *owner) : TFrmPadrao(owner, listaMedicos())
{
    btDetalhe->setVisible(true);
    const QList<QLabel *> l =
        PaginaInformacoes(pcDetalhe, {QStringLiteral("Clinica"), QStringLiteral("Especialidade"), QStringLiteral("Fone"),
                                      QStringLiteral("Fone 2"), QStringLiteral("Fone 3"), QStringLiteral("Cidade")});
    // The labels are matched to the captions above by position, six of each, so both lists must
    // keep the same order.
    GuardaRotulos(l, {&lbClinica, &lbEspecialidade, &lbFone, &lbFone2, &lbFone3, &lbCidade});
    // The signal also fires when the current cell changes column within a row; the labels are then
    // filled with the same values again.
    connect(dbResultado->selectionModel(), &QItemSelectionModel::currentChanged, this, &TFrmMedico::MostraComplemento);
}

void TFrmMedico::MostraComplemento()
{
    // An invalid index answers row -1, as in an empty list. The lambda below then gives an empty
    // text for each name, which blanks the labels instead of leaving those of the former row.
    const int linha = dbResultado->currentIndex().row();
    const auto campo = [this, linha](const char *nome) {
        return linha < 0 ? QString() : valor(linha, QString::fromLatin1(nome));
    };
    lbClinica->setText(campo("CLI_NOME"));
    lbEspecialidade->setText(campo("ESP_DESCRICAO"));
    lbFone->setText(campo("CLI_FONE1"));
    lbFone2->setText(campo("CLI_FONE2"));
    lbFone3->setText(campo("CLI_FONE3"));
    lbCidade->setText(campo("CID_DESCRICAO"));
}

TFrmCadMedico::TFrmCadMedico(QWidget *owner) : TFrmCadPadrao(owner)
{
    setObjectName(QStringLiteral("FrmCadMedico"));
    setWindowTitle(QStringLiteral("Cadastro de médico"));
    auto *abas = new QTabWidget(corpo);
    auto *geral = new QWidget;
    auto *form = new QFormLayout(geral);
    edCodigo = CriaEdit(geral, QStringLiteral("edCodigo"));
    SomenteLeitura(edCodigo);
    edNome = CriaEdit(geral, QStringLiteral("edNome"), 100, true);
    edConselho = CriaEdit(geral, QStringLiteral("edConselho"), 10, true);
    edCrm = CriaEdit(geral, QStringLiteral("edCrm"), 20, true);
    edRqe = CriaEdit(geral, QStringLiteral("edRqe"), 20, true);
    edCelular = CriaEdit(geral, QStringLiteral("edCelular"));
    CampoFone(edCelular);  // a mobile has nine digits
    // The order of the texts matters: Prepara selects index 1 for a new doctor, which is ATIVO
    // here and DIVULGAR in the next combo.
    cbSituacao = CriaCombo(geral, QStringLiteral("cbSituacao"), {QStringLiteral("INATIVO"), QStringLiteral("ATIVO")});
    cbDivulgar = CriaCombo(geral, QStringLiteral("cbDivulgar"),
                           {QStringLiteral("NÃO DIVULGAR"), QStringLiteral("DIVULGAR")});
    edDtAtualizacao = CriaData(geral, QStringLiteral("edDtAtualizacao"));
    edVlrParticular = CriaEditDecimal(geral, QStringLiteral("edVlrParticular"));
    edVlrPlano = CriaEditDecimal(geral, QStringLiteral("edVlrPlano"));
    mmProcedimento = new TMemoFormatado(geral);
    mmProcedimento->setObjectName(QStringLiteral("mmProcedimento"));
    mmProcedimento->TextoMaiusculo = true;
    mmObs = new TMemoFormatado(geral);
    mmObs->setObjectName(QStringLiteral("mmObs"));
    mmObs->TextoMaiusculo = true;

    auto *lbNome = new QLabel(QStringLiteral("Nome"), geral);
    // addRow sets the buddy by itself when it is given a text, but not when it is given a ready
    // label, so it is set here.
    lbNome->setBuddy(edNome);
    DefineTag(lbNome, 1);
    // A form row takes one field, so the two combos are wrapped in a widget; without margins it
    // lines up with the other rows.
    auto *situacao = new QWidget(geral);
    auto *hs = new QHBoxLayout(situacao);
    hs->setContentsMargins(0, 0, 0, 0);
    hs->addWidget(cbSituacao);
    hs->addWidget(cbDivulgar);
    form->addRow(QStringLiteral("Código"), edCodigo);
    form->addRow(lbNome, edNome);
    form->addRow(QStringLiteral("Conselho"), edConselho);
    form->addRow(QStringLiteral("Número"), edCrm);
    form->addRow(QStringLiteral("RQE"), edRqe);
    form->addRow(QStringLiteral("Fone"), edCelular);
    form->addRow(QStringLiteral("Situação"), situacao);
    form->addRow(QStringLiteral("Dt.Atualização"), edDtAtualizacao);
    form->addRow(QStringLiteral("Vlr.Particular"), edVlrParticular);
    form->addRow(QStringLiteral("Vlr.Plano"), edVlrPlano);
    form->addRow(QStringLiteral("Obs. Valor"), mmProcedimento);
    form->addRow(QStringLiteral("Obs."), mmObs);
    abas->addTab(geral, QStringLiteral("&1 - Informações gerais"));

    auto *listas = new QTabWidget(corpo);
    // abaLista creates the search field, the button and the grid and stores them in these members
    // by reference. It must run before the GradeCodigos objects and the connections below, which
    // use those pointers.
    listas->addTab(abaLista(edEspecialidade, btIEspecialidade, stEspcialidade, QStringLiteral("Especialidade"),
                            QStringLiteral("Especialidade"), ConsultaEspecialidade),
                   QStringLiteral("&Especialidade"));
    listas->addTab(abaLista(edClinica, btIncClinica, stClinica, QStringLiteral("Clinica"), QStringLiteral("Clinica"),
                            ConsultaClinica),
                   QStringLiteral("&Clinica em que atende"));
    especialidades = new GradeCodigos(stEspcialidade, {QStringLiteral("Especialidade"),
                                                       QStringLiteral("Essa especialidade já está em sua lista."),
                                                       QStringLiteral("Selecione uma especialidade para excluir."),
                                                       QStringLiteral("Deseja remover essa especialidade desse médico ?")});
    clinicas = new GradeCodigos(stClinica, {QStringLiteral("Clínica"), QStringLiteral("Essa Clinica já está em sua lista."),
                                            QStringLiteral("Selecione uma clinica para excluir."),
                                            QStringLiteral("Deseja remover essa clinica desse médico ?")});
    connect(btIEspecialidade, &QPushButton::clicked, this, &TFrmCadMedico::btIEspecialidadeClick);
    connect(btIncClinica, &QPushButton::clicked, this, &TFrmCadMedico::btIncClinicaClick);

    auto *v = new QVBoxLayout(corpo);
    v->addWidget(abas, 1);
    v->addWidget(listas, 1);

    // Each line ties a widget to a member of DadosMedico, and mostra and le then work through
    // these ties, so a further plain field needs its line here and no change in Carrega or Grava.
    // The code and the two lists are not tied; those methods handle them by themselves.
    m_campos.liga(edNome, &DadosMedico::nome);
    m_campos.liga(edConselho, &DadosMedico::conselho);
    m_campos.liga(edCrm, &DadosMedico::crm);
    m_campos.liga(edRqe, &DadosMedico::rqe);
    m_campos.liga(edCelular, &DadosMedico::celular);
    m_campos.liga(cbSituacao, &DadosMedico::situacao);
    m_campos.liga(cbDivulgar, &DadosMedico::divulgar);
    m_campos.liga(edDtAtualizacao, &DadosMedico::dtAtualizacao);
    m_campos.liga(edVlrParticular, &DadosMedico::vlrParticular);
    m_campos.liga(edVlrPlano, &DadosMedico::vlrPlano);
    m_campos.liga(mmProcedimento, &DadosMedico::procedimento);
    m_campos.liga(mmObs, &DadosMedico::obs);
}

QWidget *TFrmCadMedico::abaLista(TCampoConsulta *&campo, QPushButton *&botao, TZNStg *&grade, const QString &nome,
                                 const QString &busca, int tipoF2)
{
    auto *w = new QWidget;
    auto *l = new QVBoxLayout(w);
    auto *linha = new QWidget(w);
    auto *h = new QHBoxLayout(linha);
    h->setContentsMargins(0, 0, 0, 0);
    // The object name is built from the prefix, so "Clinica" becomes "edClinica".
    campo = new TCampoConsulta(linha, QStringLiteral("ed") + nome, busca, tipoF2);
    h->addWidget(campo, 1);
    botao = new QPushButton(QStringLiteral("+"), linha);
    // In a dialog a push button is auto-default, and Enter pressed in a field could trigger the
    // include.
    botao->setAutoDefault(false);
    botao->setEnabled(false);
    h->addWidget(botao);
    l->addWidget(linha);
    grade = new TZNStg(w);
    l->addWidget(grade, 1);
    // A code found enables the include and takes the focus there.
    QPushButton *b = botao;
    connect(campo, &TCampoConsulta::conferido, this, [b](bool achou) {
        b->setEnabled(achou);
        if (achou) b->setFocus();
    });
    return w;
}

void TFrmCadMedico::incluiDaLista(TCampoConsulta *campo, QPushButton *botao, GradeCodigos *grade)
{
    // An empty description means there is no code resolved to a name, hence nothing to include.
    if (campo->edDescricao->text().isEmpty()) return;
    // When the grid refuses the code, it stays in the field to be corrected and the button stays
    // as it was. After an accepted one the field is cleared and the button is disabled until
    // another code is found. In both cases the focus returns to the code, so several can be
    // entered in a row.
    if (!grade->inclui(campo->codigo(), campo->edDescricao->text())) {
        campo->edCodigo->setFocus();
        return;
    }
    campo->limpa();
    botao->setEnabled(false);
    campo->edCodigo->setFocus();
}

void TFrmCadMedico::btIEspecialidadeClick() { incluiDaLista(edEspecialidade, btIEspecialidade, especialidades); }
void TFrmCadMedico::btIncClinicaClick() { incluiDaLista(edClinica, btIncClinica, clinicas); }

void TFrmCadMedico::Carrega()
{
    const auto m = CarregaMedico(Dm(), codigo());
    // Without a doctor for the code the fields and m_lido stay as they were built.
    if (!m) return;
    // Grava starts from this copy, so what the doctor holds outside the tied fields and the lists
    // is not lost when he is saved.
    m_lido = *m;
    m_campos.mostra(*m);
    edCodigo->setText(QString::number(m->codigo));
    for (const auto &v : EspecialidadesMedico(Dm(), codigo())) especialidades->inclui(v.codigo, v.descricao);
    for (const auto &v : ClinicasMedico(Dm(), codigo())) clinicas->inclui(v.codigo, v.descricao);
}

Desfecho TFrmCadMedico::Grava()
{
    DadosMedico m = m_lido;
    m.codigo = codigo();
    m_campos.le(m, alterados());
    // The lists go whole, as the grids show them now, and not as additions and removals; a code
    // taken out of a grid is simply absent here.
    m.especialidades = especialidades->codigos();
    m.clinicas = clinicas->codigos();
    const Desfecho d = GravaMedico(Dm(), modo(), m);
    if (d.ok()) {
        // The code is read back from m, so a number assigned during the save of a new doctor
        // reaches both the editor and its field. On failure neither is touched, and the outcome is
        // returned to the caller.
        DefineCodigo(m.codigo);
        edCodigo->setText(QString::number(m.codigo));
    }
    return d;
}

void TFrmCadMedico::Prepara()
{
    // These choices are for a new doctor; an existing one keeps the situation and disclosure that
    // were loaded.
    if (modo() == ModoCadastro::Inclusao) {
        cbSituacao->setCurrentIndex(1);
        cbDivulgar->setCurrentIndex(1);
    }
    edNome->setFocus();
}

}  // namespace velkor
