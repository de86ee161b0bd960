#pragma once
// Base of the edit screens of one record. The opener gives it a mode (1
// include, 2 alter, 3 read-only, 4 archive view) and the record key as two
// values; the caption shows the mode; F5 saves, Esc cancels (asking in include
// and alter mode), Enter moves on, F4 does nothing; a line at the bottom tells
// what the focused field offers.
//
// A descendant builds its controls into `corpo`, overrides FormShow (calling
// the base first, then loading the record in modes 2 and 3) and btGravarClick
// (save, set bConfirmou, accept()).

#include <QDialog>
#include <QPointer>

class QLabel;
class QPushButton;
class QVBoxLayout;

namespace velkor {

class TFrmCadPadrao : public QDialog {
    Q_OBJECT
public:
    explicit TFrmCadPadrao(QWidget *owner);
    ~TFrmCadPadrao() override;

    void DefineModo(int modo, qint64 chave);
    int modo() const { return sAcao; }
    qint64 codigo() const { return sCodigo; }
    QString GetCodigoInclusao() const { return QString::number(sCodigo); }

    bool bConfirmou = false;

    QWidget *corpo;
    QWidget *pnBotoes;
    QLabel *imAviso;
    QLabel *lbAviso;
    QPushButton *btGravar;
    QPushButton *btCancelar;

    // The hint of the control that took the focus (Tag 1 F2 lookup, 2 its
    // own tooltip, 3 postcode lookup, 4 the text the line holds).
    void MostraAviso(QWidget *controle);
    void OcultaAviso();
    // Read-only look: edits, memos, labels and grids disabled.
    void somenteLeituraFrm();

public slots:
    virtual void btGravarClick() {}
    virtual void btCancelarClick();

protected:
    virtual void FormShow();
    void MostraModo();
    void showEvent(QShowEvent *e) override;
    void reject() override;
    virtual bool FormKeyDown(QWidget *alvo, QKeyEvent *e);

    int sAcao = 0;
    qint64 sCodigo = 0;
    QPointer<QWidget> ultimoFocus;

private:
    void aoMudarFoco(QWidget *antigo, QWidget *novo);
    bool m_mostrado = false;
    bool m_fechando = false;
};

}  // namespace velkor
