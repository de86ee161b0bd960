#pragma once
// "Prontuário Médico": the patient's record text the doctor writes during the
// consultation, with the patient's header, a clock, and the patient's
// finished attendances. The function keys act wherever the focus is, and
// Enter in the text is always a new line. It is left through the finish
// dialog, which Esc opens after saving.

#include "clinic/cabecalhoprontuario.h"

#include <QByteArray>
#include <QDateTime>
#include <QDialog>

class QAction;
class QActionGroup;
class QLabel;
class QMenu;
class QPushButton;
class QTabWidget;
class QTextCharFormat;
class QTextEdit;
class QTimer;
class QToolButton;

namespace velkor {

class TAbaPrescricoes;
class TAbaExames;
class TAbaEncaminhamentos;
class TZNStg;

// The picture dialog's filter: only the formats this installation can load.
QString FiltroImagensProntuario();

class TFrmProntuario : public QDialog {
    Q_OBJECT
public:
    // The name, speciality and doctor the queue knows are not used: the name
    // comes from the registry, the last consultation is the logged user's.
    TFrmProntuario(QWidget *owner, const QString &paciente, qint64 agendamento, int especialidade, int medico,
                   int dependente, qint64 associado);

    QLabel *lbNome, *lbEndereco, *lbCidade, *lbProfissao, *lbUltConsulta, *lbConvenio, *lbDataHora, *lbDiaSemana,
        *lbPosicao;
    QLabel *imFoto;  // the patient's photo; "SEM FOTO" without one
    QTabWidget *pcProntuario;
    QWidget *tsAnamnese, *tsAtendimentos;
    QTextEdit *edProntuario;
    QAction *acRecortar, *acCopiar, *acColar, *acDesfazer, *acNegrito, *acItalico, *acSublinhado, *acEsquerda,
        *acCentro, *acDireita, *acJustificar, *acTopico, *acImagem, *acLocalizar, *acExportar, *acCopias;
    QToolButton *btCor;
    QMenu *pmCores;
    QPushButton *btGravar, *btImprimir, *btFim, *btData, *btAgenda, *btEncerrar;
    TZNStg *stAtendimentos;
    TAbaPrescricoes *tsPrescricoes;
    TAbaEncaminhamentos *tsEncaminhamentos;
    TAbaExames *tsExames;
    QTimer *tmProntuario;

    // Reads the record (creating it when missing), leaving its copy, in Courier New 11.
    void CarregaProntuario();
    // True when saved; what happened meanwhile elsewhere is told.
    bool GravaProntuario();
    void CarregaAtendimentos();
    void AtualizaDataHora(const QDateTime &agora);
    void MostraPosicaoCursor();

    // The photo at its size (at most 800 pixels a side).
    void imFotoClick();
    void btImprimirClick();
    void btFimClick();
    void btDataClick();
    void btAgendaClick();
    void btEncerrarClick();

    // The picture of the file goes through the clipboard to the caret; false when unreadable.
    bool CarregaImagem(const QString &arquivo);
    void AplicaCor(const QColor &cor);
    // The next occurrence after the caret (from the start when none); false when absent.
    bool Localiza(const QString &texto);
    // The text as it is stored; false when the file cannot be written.
    bool ExportaTexto(const QString &arquivo);

    qint64 codigoProntuario() const { return iCodProntuario; }

    // Every way out (Alt+F4, the window manager's close) goes the way Esc
    // goes: the text saved, then the finish dialog.
    void reject() override;

protected:
    void showEvent(QShowEvent *e) override;

private:
    QWidget *criaCabecalho();
    QWidget *criaAnamnese();
    void criaBarraEditor(QWidget *pai);
    bool teclaDoFormulario(QKeyEvent *e);
    void aplicaFormato(const QTextCharFormat &formato);
    void mostraEstadoSelecao();
    void alternaTopico();
    void mostraAlerta();
    // "Cópias do prontuário" with that copy shown (0: the newest).
    void abreCopias(qint64 selecionada);

    qint64 iCodtitular, iCodagenda, iCodProntuario = 0;
    int iCodDependente, iTipo;
    QString sNomeLimpo;
    clinica::CabecalhoProntuario m_cabecalho;
    QByteArray m_carregado;  // the stored text as last loaded or saved
    bool m_mostrado = false;
};

}  // namespace velkor
